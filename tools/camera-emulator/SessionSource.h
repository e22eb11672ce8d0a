#pragma once

// Stream mode 8 of the newer camera generation: a recording session as the camera's memory holds
// it, sent in blocks of 20 MiB (numbered from 1) that the program writes one after the other into a
// CAP file:
//   header     0xC01C x 16 bytes: the capture record (648 bytes) at 0, zeros behind it
//   slot s     the raw frame first + s packed as the camera stores it (8-bit samples as they are,
//              10-bit three to a big-endian 32-bit word, 12-bit five to a big-endian 64-bit word;
//              rows padded to whole words), then its 64-byte per-frame record in big-endian words
// A range from frame k sends header + n x slot bytes, its record saying frame_count n,
// skip_count = start_frame = k and trigger_frame = the trigger's frame number (frames counted as
// the recording counts them); the whole capture (the range 0 .. last recorded frame) sends the
// whole memory, 0xC010 x 16 bytes, no more than 0xC07C x 256 MiB when 0xC07C is set, with zeros
// behind the last slot, its record giving start_frame and trigger_frame as the slots of the oldest
// and of the trigger frame. Blocks are made on demand; the session's SHA-256 is kept as it goes.
// With FPN tables the header also holds a seeded correction table at CT_OFFSET and a gain table at
// CT_OFFSET + ct_length rounded up to 64, each (width rounded up to 4) x height bytes in big-endian
// 32-bit words, and the record sets ct_offset, ct_length and fpn_flags bit 2; tables that would
// reach data_offset, or of more than 64 MiB, are left out (none at all, no flag).
//
// A capture of the older generation (its 32-byte records) is laid out as that generation's CAP
// files are: the placement fields count 16-byte units (header and slots rounded up to them), every
// 32-bit word of a stored frame is byte-reversed (little-endian), the 32-byte record follows at the
// slot's end, and there is no skip count and no FPN table. Sessions are the newer generation's; the
// older layout serves the camera's own capture files on its media (write_capture_file).

#include "FrameDigest.h"
#include "FrameSource.h"
#include "RecordedCapture.h"

#include <QJsonArray>
#include <QJsonObject>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace emu {

// Bytes of one frame as the camera stores it (the program's frame-size arithmetic): rows of whole
// 32-bit words of four 8-bit samples or three 10-bit samples, or of 64-bit words of five 12-bit
// samples (mode 48; other modes outside the table get words of four).
uint64_t stored_frame_bytes(uint32_t width, uint32_t height, uint32_t bit_mode);
// The frame packed that way.
QByteArray pack_stored_frame(const RawFrame& frame);

// A camera's session options, from "stream": {"session": {...}} of its configuration:
//   {"fpn": false,       // the header carries seeded FPN correction and gain tables
//    "fpn_seed": 1,      // their seed
//    "ring_start": 0}    // a whole capture: the slot of the oldest frame (start_frame)
struct SessionOptions {
    static constexpr uint64_t BLOCK_BYTES = 20 * 1024 * 1024;

    bool fpn = false;
    uint32_t fpn_seed = 1;
    uint32_t ring_start = 0;
    // The camera sends 20 MiB blocks; tests may choose smaller ones.
    uint64_t block_bytes = BLOCK_BYTES;

    static std::optional<SessionOptions> from_json(const QJsonObject& json, QString* error);
};

// The FPN tables of a session as they are applied: (width rounded up to 4) x height bytes, the
// correction table's values below 48, the gain table's any byte.
QByteArray session_fpn_table(uint32_t seed, uint32_t width, uint32_t height, bool gain);

struct SessionLayout {
    static constexpr uint64_t BLOCK_BYTES = SessionOptions::BLOCK_BYTES;
    static constexpr uint64_t CT_OFFSET = 1024;

    uint64_t header_bytes = 0;
    uint64_t frame_bytes = 0;
    uint64_t slot_bytes = 0;
    uint32_t first = 0;
    uint32_t frames = 0;
    bool whole = false;
    uint64_t total_bytes = 0;
    SessionOptions options;
    // slot of the oldest frame of a whole capture
    uint32_t ring_start = 0;
    // bytes of each FPN table (0: none) and the gain table's position
    uint64_t table_bytes = 0;
    uint64_t gain_offset = 0;
    // the older generation's layout (16-byte units, 32-byte records)
    bool older = false;
    uint64_t record_bytes = 64;

    // header_units = 0xC01C, memory_end_units = 0xC010, length_units = 0xC07C (0: no cap).
    static SessionLayout make(const RecordedCapture& capture, uint32_t first, uint32_t last, uint32_t header_units,
        uint32_t memory_end_units, uint32_t length_units, const SessionOptions& options = {});
    uint32_t blocks() const
    {
        return static_cast<uint32_t>((total_bytes + options.block_bytes - 1) / options.block_bytes);
    }
    // The recording's frame index in a slot.
    uint64_t frame_in_slot(uint32_t slot) const;
};

class SessionFrameSource : public FrameSource {
public:
    // `record` is the capture record the camera serves (0xC2A0); its placement fields are set here.
    SessionFrameSource(const RecordedCapture& capture, const SessionLayout& layout, const QByteArray& record);

    bool next(StreamFrame& frame) override;
    // Each block is made from the layout alone, so the stream's workers make several at once; the
    // session's digest takes them in order as they are done.
    bool independent_frames() const override { return true; }
    Work claim() override;
    QJsonObject summary() const override;

    // The capture record at the head of the session.
    const QByteArray& header_record() const { return shared->record; }

private:
    // What every block's making reads (never changed once made, the tables made once) and the
    // session's digest, which the blocks reach in their order.
    struct Shared {
        Shared(const RecordedCapture& capture, const SessionLayout& layout)
            : capture(capture)
            , layout(layout)
        {
        }

        const RecordedCapture capture;
        const SessionLayout layout;
        QByteArray record;
        std::once_flag tables_made;
        QByteArray tables; // correction table, padding, gain table: stored at CT_OFFSET

        std::mutex lock;
        std::condition_variable digested_one;
        std::map<uint32_t, QByteArray> waiting; // blocks done ahead of their turn
        uint32_t digested = 0; // blocks in the digest
        RunningDigest digest;
        QString session_digest; // when the last block is in

        void make_tables();
        bool make_block(uint32_t block, StreamFrame& frame);
        void add_to_digest(uint32_t block, const QByteArray& bytes);
        void wait_for_digest(uint32_t blocks);
    };

    std::shared_ptr<Shared> shared;
    uint32_t next_block = 0;
};

// Writes the whole capture as one CAP file of its generation, as the camera writes its captures
// onto its media: the record (`record`, placement fields set here) at the head of a header of
// `header_bytes`, then every frame, and zeros behind up to `min_bytes` when that is more. False
// with an error text when the file cannot be written.
bool write_capture_file(const QString& host_file, const RecordedCapture& capture, const QByteArray& record,
    uint64_t header_bytes, uint64_t min_bytes, QString* error);

} // namespace emu
