#include "ReviewNavigation.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace review;

TEST(ReviewNavigation, PositionRangeOfTheRecordingIncludingHostileValues)
{
    struct Row {
        uint32_t n, t;
        bool reviewable;
        int lower, upper;
    };
    const Row rows[] = {
        { 1000, 500, true, -500, 499 },
        { 1000, 0, true, 0, 999 },
        { 1, 0, true, 0, 0 },
        // The trigger at or after the last frame: every position lies before it.
        { 1000, 1000, true, -1000, -1 },
        { 10, 20, true, -20, -11 },
        { 0x7FFFFFFFu, 0, true, 0, 0x7FFFFFFE },
        { 0x7FFFFFFFu, 0x7FFFFFFFu, true, -0x7FFFFFFF, -1 },
        { 0, 0, false, 0, 0 },
        { 0, 5, false, 0, 0 },
        { 0x80000000u, 0, false, 0, 0 },
        { 100, 0x80000000u, false, 0, 0 },
        { 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0, 0 },
    };
    for (const Row& row : rows) {
        const auto range = position_range(row.n, row.t);
        ASSERT_EQ(range.has_value(), row.reviewable) << row.n << " " << row.t;
        if (range) {
            EXPECT_EQ(range->lower, row.lower) << row.n << " " << row.t;
            EXPECT_EQ(range->upper, row.upper) << row.n << " " << row.t;
            EXPECT_LE(range->lower, range->upper);
        }
    }
}

TEST(ReviewNavigation, PlaybackRateMaximumIsAtLeastOne)
{
    EXPECT_EQ(playback_rate_maximum(1000.0), 1000);
    EXPECT_EQ(playback_rate_maximum(29.97), 29);
    EXPECT_EQ(playback_rate_maximum(1.0), 1);
    EXPECT_EQ(playback_rate_maximum(0.5), 1);
    EXPECT_EQ(playback_rate_maximum(0.0), 1);
    EXPECT_EQ(playback_rate_maximum(-3.0), 1);
    EXPECT_EQ(playback_rate_maximum(std::nan("")), 1);
    EXPECT_EQ(playback_rate_maximum(1e12), 0x7FFFFFFF);
    EXPECT_DOUBLE_EQ(position_seconds(-500, 1000.0), -0.5);
    EXPECT_DOUBLE_EQ(position_seconds(10, 0.0), 0.0);
}

TEST(ReviewNavigation, JumpsStopAtMarksAndTheClipIncludingNegativeMarks)
{
    // Recording -500..499, clip -100..200, marks before and after the trigger.
    const QList<int> marks = { -300, -50, no_mark, 40, 150, 350 };
    struct Row {
        int v;
        int back, ahead;
    };
    const Row rows[] = {
        { 0, -50, 40 },      // between marks inside the clip
        { -50, -100, 40 },   // on a mark: the previous one is before the clip start, which holds
        { 100, 40, 150 },
        { 200, 150, 350 },   // at the clip end: the end no longer bounds the jump ahead
        { 300, 150, 350 },   // after the clip: the latest mark above the clip start
        { -200, -300, -50 }, // before the clip start: back goes to the slider minimum or a mark
        { -400, -500, -300 },
        { 450, 350, 499 },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(jump_back_target(row.v, -100, -500, marks), row.back) << row.v;
        EXPECT_EQ(jump_ahead_target(row.v, 200, 499, marks), row.ahead) << row.v;
    }
    // Without marks the jumps go to the clip ends, then to the recording's ends.
    EXPECT_EQ(jump_back_target(0, -100, -500, {}), -100);
    EXPECT_EQ(jump_back_target(-100, -100, -500, {}), -500);
    EXPECT_EQ(jump_ahead_target(0, 200, 499, {}), 200);
    EXPECT_EQ(jump_ahead_target(200, 200, 499, {}), 499);
}

TEST(ReviewNavigation, StepsStayInsideTheRange)
{
    const PositionRange range{ -2, 2 };
    EXPECT_EQ(step_target(0, 1, range), 1);
    EXPECT_EQ(step_target(0, -1, range), -1);
    EXPECT_FALSE(step_target(2, 1, range).has_value());
    EXPECT_FALSE(step_target(-2, -1, range).has_value());
    const PositionRange wide{ -0x7FFFFFFF - 1, 0x7FFFFFFF };
    EXPECT_FALSE(step_target(0x7FFFFFFF, 1, wide).has_value());
    EXPECT_FALSE(step_target(-0x7FFFFFFF - 1, -1, wide).has_value());
}
