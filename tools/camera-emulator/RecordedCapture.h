#pragma once

#include "RawFrame.h"
#include "TransferEncoders.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// When the frames of a recording were taken: the trigger frame's time is the capture record's
// trigger time, every other frame lies (index - trigger) frame periods of the recording rate
// (0xE824; bit 31 set: 16.16 fixed point) away from it.
struct CaptureTiming {
    // 13 December 2026 12:00 in camera seconds (365-day years from 2000)
    static constexpr uint32_t DEFAULT_SECONDS = 26u * 31536000u + 346u * 86400u + 12u * 3600u;

    uint32_t trigger_frame = 0;
    uint32_t trigger_seconds = DEFAULT_SECONDS;
    uint32_t trigger_ns = 0;
    uint32_t rate_register = 200;

    double frames_per_second() const;
    // Microseconds since 2000 of frame `index`.
    int64_t time_us(uint64_t index) const;
};

// The recording in the camera's memory: `frame_count` frames with indices from 0, each rendered on
// demand from the synthetic scene at the recording's geometry (no recording is ever held), and the
// per-frame metadata record of each frame (32 bytes on the older generation, 64 on the newer), a row
// of 32-bit words:
//   0  seconds since 2000 (365-day years)
//   1  microseconds (bits 0-19), time state 1PPS (bit 20), sync mode 1PPS (bits 24-25)
//   2  markers: line 0's level in bit 0 and bit 24 (it toggles every 10 frames), its edge in bits 8
//      and 16 on the frame where it toggles
//   3  hardware frame number (the index)
//   7  video trigger: area in bits 0-16, bit 20 on the trigger frame
// Words a test set for one frame (`RecordWords`: frame -> word index -> value) replace these.
// A recording is a value made from the registers when a transfer starts.
using RecordWords = QMap<uint32_t, QMap<int, uint32_t>>;

// The seed of the scene a camera's own sensor sees (its live view, the recordings it makes): the
// last byte of its address (`ip` as Identity holds it).
inline uint32_t camera_scene_seed(uint32_t ip)
{
    return ip & 0xFF;
}

class RecordedCapture {
public:
    RecordedCapture(uint32_t seed, uint32_t frame_count, bool older, const RawGeometry& geometry,
        const CaptureTiming& timing = {});

    uint32_t frame_count() const { return count; }
    bool contains(uint64_t index) const { return index < count; }
    const RawGeometry& geometry() const { return raw_geometry; }
    const CaptureTiming& timing() const { return times; }

    RawFrame raw_frame(uint64_t index) const;
    // The same recording drawn at another size.
    RecordedCapture at_size(int width, int height) const;
    // The time of a frame as the packed format's frame header carries it.
    FrameStamp stamp(uint64_t index, uint32_t number) const;

    int record_bytes() const { return older ? 32 : 64; }
    // The record with every word big-endian (the older generation's metadata stream) or
    // little-endian (the newer one's, and the single records of 0xC104 and 0xC7D4).
    QByteArray metadata_record(uint64_t index, bool big_endian) const;
    // As the metadata stream of this generation sends it.
    QByteArray streamed_record(uint64_t index) const { return metadata_record(index, older); }
    // Words of single records that replace the computed ones (indices past the record are ignored).
    void set_record_words(const RecordWords& words) { record_words = words; }

private:
    uint32_t seed;
    uint32_t count;
    bool older;
    RawGeometry raw_geometry;
    CaptureTiming times;
    RecordWords record_words;
};

} // namespace emu
