#pragma once

#include "CameraConfig.h"
#include "RecordedCapture.h"
#include "RegisterMap.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QObject>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// One recording held in the camera's image memory.
struct Partition {
    uint32_t frames = 0;
    uint32_t trigger = 0; // frames from the first frame to the trigger frame
    bool saved = false;
    QDateTime trigger_time; // UTC
    RecordWords record_words; // per-frame record words a test set
};

// The camera's recording memory: its partitions and the registers that show them.
//
//   0xA050  bits 15-8 partitions held, bits 7-0 those saved (never more), bit 31 autosave on (kept
//           as written); writing 0x20000000 frees the current (latest) partition, after which the
//           previous one is current. Freeing with none held is refused (0x8FFF).
//   0xC100  image-memory status: 0 nothing held, 3 unsaved recordings held, 1 all saved;
//           writing 0 frees every partition (any other value: 0x8002).
//   0xC140  frames of the current partition (0 without one); 0xC180 its trigger frame.
//   0xB814/0xB818  the current partition's cut-in and cut-out, 0 and frames − 1.
//   0xC0FC  writing f in LIVE with 0 < f < the current partition's frames keeps its frames 0..f−1
//           (else 0x8002).
//   0xC2A0  writing 0 prepares the current partition's 648-byte capture record in the memory
//           buffer 0xC2A0, whose READMEMs then return consecutive pieces of it (0x8FFF without a
//           partition, 0x8002 for any other value).
//
// Changes are the camera's own: each changed register is sent as an event (unchanged ones are
// not), and a `recording` line is logged.
class RecordingMemory : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_AUTOSAVE = 0xA050;
    static constexpr uint32_t FREE_CURRENT = 0x20000000;
    static constexpr uint32_t REG_FRAME_COUNT = 0xC140;
    static constexpr uint32_t REG_TRIGGER_FRAME = 0xC180;
    static constexpr uint32_t REG_CUT_IN = 0xB814;
    static constexpr uint32_t REG_CUT_OUT = 0xB818;
    static constexpr uint32_t REG_ACTIVE_METADATA = 0xC2A0;
    static constexpr uint32_t REG_TRUNCATE = 0xC0FC;

    // Made as a child of the camera (found again with of()).
    RecordingMemory(EmulatedCamera* camera, CommandLog& log);
    static RecordingMemory* of(EmulatedCamera* camera);

    // A new current partition.
    void add(const Partition& partition);
    // Frees the current partition; false when none is held.
    bool free_current();
    void free_all();
    // The current partition has been saved (an autosave cycle ended); false without one.
    bool mark_current_saved();
    // The oldest partition not yet saved has been saved (a long-record buffer written to the
    // medium); false when every partition is saved.
    bool mark_oldest_unsaved_saved();
    // Keeps the first `frames` frames of the current partition (its trigger frame stays when it is
    // below, else becomes the last kept frame); false unless 0 < frames < its frames.
    bool truncate(uint32_t frames);
    const QList<Partition>& partitions() const { return held; }
    std::optional<Partition> current() const;
    // The next preparation of the capture record serves these bytes instead (once).
    void serve_next_record(const QByteArray& bytes) { next_record = bytes; }
    // Lays words (index -> value) over the per-frame record of `frame` of the current partition;
    // false without a partition or for a frame it does not hold.
    bool set_record_words(uint32_t frame, const QMap<int, uint32_t>& words);
    // The partitions for the control channel's `state`.
    QJsonArray to_json() const;

    // Frames of width × height at the bit mode that fit into memory_bytes of image memory, by the
    // frame slots of the generation; and the distance between two slots (16-byte units for the
    // older generation, bytes for the newer).
    static uint64_t frame_bytes(uint32_t width, uint32_t height, uint32_t bit_mode);
    static uint32_t capacity_frames(
        uint64_t memory_bytes, uint32_t width, uint32_t height, uint32_t bit_mode, bool older);
    static uint32_t frame_stride(uint32_t width, uint32_t height, uint32_t bit_mode, bool older);

private:
    void register_written(uint32_t address, uint32_t value);
    // Brings the registers in line with the partitions; events for changed ones only.
    void publish(const char* what);
    void set_if_changed(uint32_t address, uint32_t value);
    void prepare_record();

    EmulatedCamera* camera;
    CommandLog& log;
    QList<Partition> held;
    std::optional<QByteArray> next_record;
};

// The registers of the recording memory (declared after the camera window's table).
QList<RegisterDecl> recording_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> recording_buffers(const CameraConfig& setup);

} // namespace emu
