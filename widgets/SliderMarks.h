#pragma once

// The event-mark lists of the review sliders: flat lists of frame values in which a, 0x7FFFFFFF, b
// stands for a range from a to b and every other entry for a single mark. A 0x7FFFFFFF without a
// value before and after it is skipped.

#include <QList>

#include <cstdint>

namespace SliderMarks {

constexpr uint32_t RANGE_MARKER = 0x7FFFFFFF;

struct Mark {
    int first = 0;
    int last = 0; // equal to first for a single mark
    bool isRange = false;
};

QList<Mark> parse(const QList<uint32_t>& marks);

} // namespace SliderMarks
