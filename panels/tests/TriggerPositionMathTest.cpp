// The trigger position's arithmetic: frames before and after the trigger in both units, the word a
// switch of unit writes, and the time texts.
#include "TriggerPositionMath.h"

#include <gtest/gtest.h>

using namespace TRIGGER_POSITION;

namespace {

// The rows run split_frames with the position in frames and in percent. The trigger frame itself
// counts on neither side, so before and after add up to frame_count - 1 in each row.
TEST(TriggerPositionMath, FramesBeforeAndAfter)
{
    struct Row {
        const char* what;
        bool in_frames;
        uint32_t v, frame_count;
        uint64_t before, after;
    };
    // A percentage is taken of frame_count - 1 and rounded down: 33 % of 999 is 329.67, so 329
    // frames lie before and 670 after. A position past the end is held at the last frame, as 1500
    // of 1000 gives 999 and 0.
    const Row rows[] = {
        { "frames 150 of 1000", true, 150, 1000, 150, 849 },
        { "50 % of 1001", false, 50, 1001, 500, 500 },
        { "percent rounds down", false, 33, 1000, 329, 670 },
        { "100 %", false, 100, 1000, 999, 0 },
        { "0 %", false, 0, 1000, 0, 999 },
        { "last frame", true, 999, 1000, 999, 0 },
        { "frames beyond a smaller recording", true, 1500, 1000, 999, 0 },
        { "one frame", false, 50, 1, 0, 0 },
        { "no overflow in 32 bits", false, 100, 0xFFFFFFFFu, 0xFFFFFFFEu, 0 },
    };
    for (const Row& row : rows) {
        const auto split = split_frames(row.in_frames, row.v, row.frame_count);
        // An empty result has to end the test here, because the next lines dereference it.
        ASSERT_TRUE(split) << row.what;
        EXPECT_EQ(split->before, row.before) << row.what;
        EXPECT_EQ(split->after, row.after) << row.what;
    }
    // without frames nothing is shown
    EXPECT_FALSE(split_frames(true, 0, 0));
    EXPECT_FALSE(split_frames(false, 50, 0));
}

// The word holds a plain percentage, or a frame number added to IN_FRAMES. Unlike the split above,
// the switch reckons with the full frame_count: 40 % of 1000 is 400.
TEST(TriggerPositionMath, SwitchOfUnit)
{
    struct Row {
        const char* what;
        uint32_t r;
        bool to_frames;
        uint32_t frame_count;
        // Empty when the word is already in the wanted unit or there are no frames to reckon with.
        std::optional<uint32_t> written;
    };
    const Row rows[] = {
        { "40 % to frames", 40, true, 1000, IN_FRAMES + 400 },
        { "33 % to frames rounds down", 33, true, 1001, IN_FRAMES + 330 },
        { "401 frames to percent rounds up", IN_FRAMES + 401, false, 1000, 41 },
        { "400 frames to percent exact", IN_FRAMES + 400, false, 1000, 40 },
        { "beyond the recording: at most 100", IN_FRAMES + 5000, false, 1000, 100 },
        { "no overflow in 32 bits", IN_FRAMES + 0x7FFFFFFF, false, 0xFFFFFFFFu, 50 },
        { "already in frames", IN_FRAMES + 10, true, 1000, std::nullopt },
        { "already in percent", 10, false, 1000, std::nullopt },
        { "no frames: nothing to frames", 40, true, 0, std::nullopt },
        { "no frames: nothing to percent", IN_FRAMES + 10, false, 0, std::nullopt },
    };
    for (const Row& row : rows)
        EXPECT_EQ(switch_unit(row.r, row.to_frames, row.frame_count), row.written) << row.what;
}

// Zero stays in seconds, while other values below one second move to milliseconds and those below
// one millisecond to microseconds. Below 1000 the text has three decimals; from 1000 on it has up
// to six significant digits, so 1234.5678 becomes 1234.57.
TEST(TriggerPositionMath, TimeTexts)
{
    struct Row {
        double seconds;
        const char* value;
        TimeText::Unit unit;
    };
    const Row rows[] = {
        { 1.0 / 1000.0, "1.000", TimeText::MSec }, // one frame at 1000 fps
        { 0.0, "0.000", TimeText::Sec },
        { 2000000.0, "2e+06", TimeText::Sec }, // two million frames at 1 fps
        { 1000.0, "1000", TimeText::Sec },
        { 999.9994, "999.999", TimeText::Sec },
        { 1.0, "1.000", TimeText::Sec },
        { 0.5, "500.000", TimeText::MSec },
        { 0.000999, "999.000", TimeText::USec },
        { 0.0000005, "0.500", TimeText::USec },
        { 1234.5678, "1234.57", TimeText::Sec },
    };
    for (const Row& row : rows) {
        const TimeText text = trigger_time(row.seconds);
        EXPECT_EQ(text.value.toStdString(), row.value) << row.seconds;
        EXPECT_EQ(text.unit, row.unit) << row.seconds;
    }
}

} // namespace
