#pragma once

#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
class RecordingMemory;

// The camera loads a CAP file back into its image memory.
//
//   0xC2C4  memory buffer "load_filepath" (512 bytes): the file's name, written by WRITEMEM.
//   0xC2E4  1 starts the load (LIVE, 0xC100 = 0 and a name); 0 while busy cancels it (status 0,
//           no partition). Read as the status word: bit 31 busy with bits 0-29 rising from 0 to
//           100 over "load_ms" (time-scaled); then 100 and a new partition of the record's
//           frame_count frames with its trigger at the ring distance from start_frame to
//           trigger_frame (0xC140, 0xC180, 0xC100 := 3 with its event, 0xA050 bits 15-8 + 1).
//           Errors read bit 30 | code with busy clear: 2 a missing file or no CAP file, 18 a record
//           whose sensor code or size does not fit the camera, 5 0xC100 not 0 or the camera not
//           LIVE.
//
// Fault switches ("load" in the camera's configuration, or the control op load_fault):
// {"error": code, "at_percent": p} fails the next loads at p per cent; {"stuck": true} keeps them
// busy (with "at_percent": p, busy at p per cent). Every load logs `"kind": "load"` lines: its name, each progress step and its outcome,
// and once `"stuck": p` when a stuck load first stays at p per cent.
class CaptureLoad : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t BUFFER_PATH = 0xC2C4;
    static constexpr uint32_t REG_CONTROL = 0xC2E4;
    static constexpr uint32_t BUSY = 0x80000000u;
    static constexpr uint32_t FAILED = 0x40000000u;
    static constexpr uint32_t ERROR_NO_FILE = 2;
    static constexpr uint32_t ERROR_NOT_READY = 5;
    static constexpr uint32_t ERROR_WRONG_SENSOR = 18;
    static constexpr int PATH_BYTES = 512;

    struct Fault {
        uint32_t error = 0;      // 0: none
        uint32_t at_percent = 0;
        bool stuck = false;
        static std::optional<Fault> from_json(const QJsonObject& json, QString* error);
    };

    // Made as a child of the camera (found again with of()); load_ms already time-scaled.
    CaptureLoad(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, int load_ms, const QJsonObject& faults);
    static CaptureLoad* of(EmulatedCamera* camera);

    // Replaces the fault switches (an empty object clears them); false with an error text.
    bool set_fault(const QJsonObject& json, QString* error);

private:
    void register_written(uint32_t address, uint32_t value);
    void start();
    void cancel();
    void step();
    void end(uint32_t status, const QString& outcome);
    void note(const QJsonObject& fields);

    EmulatedCamera* camera;
    RecordingMemory* memory;
    CommandLog& log;
    int load_ms;
    Fault fault;
    QString name;
    uint32_t frames = 0;
    uint32_t trigger = 0;
    uint32_t percent = 0;
    bool busy = false;
    bool stuck_noted = false;
    QTimer ticker;
};

// Where a load finds the file a name gives. A name in a device's camera folder (/media/sdcard,
// /media/ssd and /media/usb on the older camera, a device's "mountdir" on the newer) and, on the
// older camera, /captures/<name> (its SSD's captures folder) are files of the emulated media
// below the media root; any other absolute name is a file of the PC. Without a media root every
// name is a file of the PC.
QString capture_load_path(const QString& name, Generation generation, const QStringList& mount_folders,
                          const std::optional<QString>& media_root);

QList<RegisterDecl> capture_load_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> capture_load_buffers(const CameraConfig& setup);

} // namespace emu
