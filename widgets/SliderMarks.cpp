/*
 * Turns the flat list into marks in one pass, looking up to two entries ahead to recognise a
 * range.
 */
#include "SliderMarks.h"

namespace SliderMarks {

QList<Mark> parse(const QList<uint32_t>& marks)
{
    QList<Mark> result;
    const qsizetype count = marks.size();
    for (qsizetype i = 0; i < count; ++i) {
        const uint32_t value = marks[i];
        if (value == RANGE_MARKER)
            continue;
        // With M as the marker, 10, M, 20, M, 30 gives the range 10 to 20 and a single 30.
        if (i + 2 < count && marks[i + 1] == RANGE_MARKER && marks[i + 2] != RANGE_MARKER) {
            result.append(Mark { static_cast<int>(value), static_cast<int>(marks[i + 2]), true });
            i += 2;
            continue;
        }
        result.append(Mark { static_cast<int>(value), static_cast<int>(value), false });
    }
    return result;
}

} // namespace SliderMarks
