/*
 * Makes a transfer's frames one per next() call, which returns false once nothing is left. One
 * source encodes recorded frames along a range, one packs metadata records into blocks, and one
 * reads pieces of files from disk. The first two need a FrameRange whose start lies between first
 * and last, because their unsigned distance checks rest on it.
 */
#include "TransferSources.h"

#include <QFile>

#include <algorithm>

namespace emu {

// Orders and clamps the register values so that first <= start <= last and step >= 1: first 20,
// last 10, start 5 and step 0x80000000 become 10 to 20 from 10, step 1, reverse.
FrameRange FrameRange::from_registers(uint32_t first, uint32_t last, uint32_t start, uint32_t step_register)
{
    FrameRange range;
    range.first = std::min(first, last);
    range.last = std::max(first, last);
    range.start = std::clamp(start, range.first, range.last);
    range.step = std::max<uint32_t>(step_register & 0xFFFF, 1);
    range.reverse = (step_register & 0x80000000u) != 0;
    return range;
}

// ---- frame ranges ----------------------------------------------------------------------------------

RangeFrameSource::RangeFrameSource(
    const RecordedCapture& capture, const FrameRange& range, Run run, uint32_t format, int quality,
    const QByteArray& record)
    : capture(capture)
    , range(range)
    , run(run)
    , format(format)
    , quality(quality)
    , record(record)
    , current(range.start)
{
}

// Compares the remaining distance before stepping, so current neither passes the range's end nor
// wraps around zero. A loop restarts at the range's edge, not at the start frame: 10 to 20 from 15
// by 4 gives 15, 19, 10, 14, 18, 10.
bool RangeFrameSource::advance()
{
    if (run == Run::Single)
        return false;
    if (!range.reverse) {
        if (range.last - current >= range.step) {
            current += range.step;
            return true;
        }
        if (run == Run::Loop) {
            current = range.first;
            return true;
        }
        return false;
    }
    if (current - range.first >= range.step) {
        current -= range.step;
        return true;
    }
    if (run == Run::Loop) {
        current = range.last;
        return true;
    }
    return false;
}

bool RangeFrameSource::next(StreamFrame& frame)
{
    if (done || !capture.contains(current))
        return false;
    frame.number = current - range.first + 1;
    frame.index = current;
    const RawFrame raw = capture.raw_frame(current);
    QString error;
    // A frame that cannot be encoded still goes out under its number, with empty bytes.
    frame.bytes = encode_transfer_frame(format, raw, quality, capture.stamp(current, frame.number), &error, record)
                      .value_or(QByteArray());
    frame.format = transfer_format_name(format);
    frame.sample_digest = raw.sample_digest();
    // Advancing only now lets position() name the frame to come; after the last one it stays
    // there.
    done = !advance();
    return true;
}

// Encodes a frame again at another size, keeping its number and index and leaving current alone. A
// width or height of 0 or less means half the recording's, rounded down to even: 1926 gives 963,
// then 962.
std::optional<StreamFrame> RangeFrameSource::resized(const StreamFrame& frame, int width, int height) const
{
    if (!capture.contains(frame.index))
        return std::nullopt;
    RawGeometry geometry = capture.geometry();
    // even sizes keep the colour mosaic whole
    geometry.width = width > 0 ? width : std::max(2, geometry.width / 2 & ~1);
    geometry.height = height > 0 ? height : std::max(2, geometry.height / 2 & ~1);
    const RecordedCapture other = capture.at_size(geometry.width, geometry.height);
    const RawFrame raw = other.raw_frame(frame.index);
    QString error;
    const auto bytes
        = encode_transfer_frame(format, raw, quality, other.stamp(frame.index, frame.number), &error, record);
    if (!bytes)
        return std::nullopt;
    StreamFrame made = frame;
    made.bytes = *bytes;
    made.sample_digest = raw.sample_digest();
    return made;
}

// ---- raw metadata ----------------------------------------------------------------------------------

MetadataFrameSource::MetadataFrameSource(const RecordedCapture& capture, const FrameRange& range)
    : capture(capture)
{
    // Every record of the range in streaming order, from the start frame, once.
    uint32_t index = range.start;
    // The list ends at the first index the capture lacks, and stays empty if that is the start.
    while (capture.contains(index)) {
        indices.push_back(index);
        if (!range.reverse) {
            if (range.last - index < range.step)
                break;
            index += range.step;
        } else {
            if (index - range.first < range.step)
                break;
            index -= range.step;
        }
    }
}

// The last block holds what remains: 300 records go out as 128, 128 and 44. The frame's index is
// that of its first record.
bool MetadataFrameSource::next(StreamFrame& frame)
{
    if (at >= indices.size())
        return false;
    QByteArray block;
    const std::size_t end = std::min(indices.size(), at + RECORDS_PER_BLOCK);
    block.reserve(static_cast<qsizetype>((end - at) * static_cast<std::size_t>(capture.record_bytes())));
    frame.index = indices[at];
    for (; at < end; ++at)
        block.append(capture.streamed_record(indices[at]));
    frame.bytes = block;
    frame.number = ++this->block;
    return true;
}

// ---- file copies -----------------------------------------------------------------------------------

CopyFrameSource::CopyFrameSource(QList<CopyUnit> units)
    : units(std::move(units))
{
}

bool CopyFrameSource::next(StreamFrame& frame)
{
    while (at < units.size()) {
        // Moving on before the file is opened means an unreadable unit is skipped, not retried,
        // yet still counts in frame.index.
        const CopyUnit& unit = units.at(at++);
        QFile file(unit.host_file);
        if (!file.open(QIODevice::ReadOnly))
            continue; // gone meanwhile: the program misses it
        const auto first_size = static_cast<uint64_t>(file.size());
        frame.bytes.clear();
        if (unit.offset < first_size) {
            if (!file.seek(static_cast<qint64>(unit.offset)))
                continue;
            frame.bytes = file.read(unit.length);
        }
        if (static_cast<uint32_t>(frame.bytes.size()) < unit.length && !unit.continuation.isEmpty()) {
            // the rest of a split file comes from its second part
            QFile second(unit.continuation);
            // Position in the second part: with 100 bytes in the first, a unit at 80 of length 50
            // reads 20 there, then 30 from 0; a unit at 120 starts at 20.
            const uint64_t from = unit.offset + static_cast<uint64_t>(frame.bytes.size()) - first_size;
            // Without the second part the whole unit is skipped, including bytes already read.
            if (!second.open(QIODevice::ReadOnly) || !second.seek(static_cast<qint64>(from)))
                continue;
            frame.bytes += second.read(unit.length - static_cast<uint32_t>(frame.bytes.size()));
        }
        frame.number = unit.number;
        frame.index = static_cast<uint64_t>(at - 1);
        return true;
    }
    return false;
}

} // namespace emu
