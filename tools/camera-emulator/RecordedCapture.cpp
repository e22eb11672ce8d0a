/*
 * Derives the pictures, time stamps and metadata of a recording from the frame index and a few
 * stored values. Both the stamp and words 0 and 1 of the metadata record take their time from
 * CaptureTiming::time_us(), so they agree for a frame. The index is not checked against the frame
 * count here; contains() answers that.
 */
#include "RecordedCapture.h"

#include "SyntheticScene.h"

#include <QtEndian>

#include <cmath>

namespace emu {

double CaptureTiming::frames_per_second() const
{
    // With bit 31 set the low bits count 1/65536 frames, so 0x80008000 gives 0.5 frames per
    // second.
    if (rate_register & 0x80000000u)
        return static_cast<double>(rate_register & 0x7FFFFFFFu) / 65536.0;
    return static_cast<double>(rate_register);
}

int64_t CaptureTiming::time_us(uint64_t index) const
{
    const int64_t trigger_us = static_cast<int64_t>(trigger_seconds) * 1000000 + trigger_ns / 1000;
    const double rate = frames_per_second();
    if (rate <= 0)
        return trigger_us;
    // Signed before subtracting, so frames ahead of the trigger get negative offsets: at 200
    // frames per second, frame 3 with the trigger at 5 lies -10000 µs away.
    const double frames = static_cast<double>(static_cast<int64_t>(index) - static_cast<int64_t>(trigger_frame));
    return std::max<int64_t>(0, trigger_us + std::llround(frames * 1e6 / rate));
}

RecordedCapture::RecordedCapture(
    uint32_t seed, uint32_t frame_count, bool older, const RawGeometry& geometry, const CaptureTiming& timing)
    : seed(seed)
    , count(frame_count)
    , older(older)
    , raw_geometry(geometry)
    , times(timing)
{
}

RawFrame RecordedCapture::raw_frame(uint64_t index) const
{
    // Recorded frames differ from live ones: the scene of a recording runs 1000 frames ahead.
    const SyntheticScene scene(raw_geometry.width, raw_geometry.height, seed, !raw_geometry.bayer);
    return RawFrame::from_picture(scene.render(index + 1000), raw_geometry, index);
}

RecordedCapture RecordedCapture::at_size(int width, int height) const
{
    RecordedCapture other = *this;
    other.raw_geometry.width = width;
    other.raw_geometry.height = height;
    return other;
}

FrameStamp RecordedCapture::stamp(uint64_t index, uint32_t number) const
{
    const int64_t us = times.time_us(index);
    return { number, static_cast<uint32_t>(us / 1000000), static_cast<uint32_t>(us % 1000000) };
}

QByteArray RecordedCapture::metadata_record(uint64_t index, bool big_endian) const
{
    QByteArray record(record_bytes(), '\0');
    auto* bytes = reinterpret_cast<uchar*>(record.data());
    const int64_t us = times.time_us(index);
    const uint32_t level = (index / 10) & 1;
    // Frame 0 has no earlier level to differ from, so the first edge is at frame 10, where the
    // level goes from 0 to 1.
    const uint32_t edge = (index > 0 && index % 10 == 0) ? 1 : 0;
    uint32_t words[16] = {};
    words[0] = static_cast<uint32_t>(us / 1000000);
    // The microseconds stay below 1000000 and so fit in bits 0-19, clear of the flags.
    words[1] = static_cast<uint32_t>(us % 1000000) | (1u << 20) | (2u << 24);
    words[2] = level | (edge << 8) | (edge << 16) | (level << 24);
    words[3] = static_cast<uint32_t>(index);
    words[7] = static_cast<uint32_t>((index * 37) & 0x1FFFF) | (index == times.trigger_frame ? (1u << 20) : 0);
    const int word_count = record_bytes() / 4;
    // An index beyond 32 bits would wrap in the cast and pick up another frame's words.
    const auto set = index <= UINT32_MAX ? record_words.constFind(static_cast<uint32_t>(index)) : record_words.cend();
    if (set != record_words.cend())
        for (auto it = set->cbegin(); it != set->cend(); ++it)
            if (it.key() >= 0 && it.key() < word_count)
                words[it.key()] = it.value();
    for (int word = 0; word < word_count; ++word) {
        if (big_endian)
            qToBigEndian<uint32_t>(words[word], bytes + 4 * word);
        else
            qToLittleEndian<uint32_t>(words[word], bytes + 4 * word);
    }
    return record;
}

} // namespace emu
