#pragma once

// The frames section of the metadata XML document (root "TervikMetadata", its first "frames"
// element, one "frame" element per frame), read once into a compact table.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace METADATA {

struct XmlFrame {
    uint32_t number = 0;      // "number", 0 when not a number
    uint32_t markers = 0;     // "markers", hexadecimal
    int32_t irig = 0;         // "irig", signed decimal
    int8_t sync_mode = 0;     // "sync_mode", 0-3, anything else kept as 3 ("Unknown")
    int8_t time_state = 0;    // "time_state": 0, 1-3, 4 for anything from 4 on, -1 for negatives
    bool time_valid = false;  // "time" parsed
};
static_assert(sizeof(XmlFrame) <= 16);

class PerFrameXml {
public:
    // Reads the document. False when the file is missing or refused (a warning names it) or does
    // not parse (an error line with the parser's line, column and message, after `who`); the
    // table then keeps what it held.
    bool load(const QString& path);

    static constexpr std::size_t npos = std::size_t(-1);

    bool empty() const { return frames_.empty(); }
    std::size_t size() const { return frames_.size(); }
    const XmlFrame& frame(std::size_t i) const { return frames_[i]; }
    // The frame's "time" (0 when it does not parse).
    uint32_t seconds(std::size_t i) const { return uint32_t(times_[i] >> 20); }
    uint32_t microseconds(std::size_t i) const { return uint32_t(times_[i] & 0xFFFFF); }

    // The position of the first frame element (in document order) with this number, or npos.
    std::size_t findByNumber(uint32_t number) const;
    // The position of the first frame whose time is at or after (seconds, microseconds), or npos.
    std::size_t findByTime(uint32_t seconds, uint32_t microseconds) const;

    // Heap bytes held by the table (for the benchmark's figure).
    std::size_t heapBytes() const;

private:
    std::vector<XmlFrame> frames_;
    // Per frame: seconds << 20 | microseconds.
    std::vector<uint64_t> times_;
    // Every kStride-th time, while times never decrease: a small index that keeps a search within
    // a few cache lines of times_.
    static constexpr std::size_t kStride = 64;
    std::vector<uint64_t> coarse_;
    // Positions sorted by number (stable), only when numbers do not strictly increase.
    std::vector<uint32_t> by_number_;
    // Numbers run first_number_, first_number_ + 1, ... in document order: looked up directly.
    bool dense_ = false;
    uint32_t first_number_ = 0;
    bool times_sorted_ = true;
};

}  // namespace METADATA
