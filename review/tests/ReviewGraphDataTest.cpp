/*
 * Checks how one flag byte per frame becomes six channels of 0.0 or 1.0 plotted against the frame
 * index, and how long captures are thinned for drawing. Each test builds a buffer, gives up its
 * ownership to set_flags together with a separate sample count, then reads the result back through
 * x(), channel() or thin().
 */
#include "ReviewGraphData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::unique_ptr<uint8_t[]> flags(std::initializer_list<uint8_t> bytes)
{
    auto data = std::make_unique<uint8_t[]>(bytes.size());
    std::memcpy(data.get(), bytes.begin(), bytes.size());
    return data;
}

std::unique_ptr<uint8_t[]> zero_flags(int count)
{
    // make_unique value-initializes the array, so a test only has to set the bytes that matter to
    // it.
    return std::make_unique<uint8_t[]>(static_cast<size_t>(count));
}

} // namespace

TEST(ReviewGraphData, MapsFlagBitsToChannelsPerGeneration)
{
    struct Row {
        bool older;
        double expected[ReviewGraphData::channel_count];
    };
    // Flag byte 0x05: channels 0 and 2 on the older generation, 3 and 5 on the newer.
    const Row rows[] = {
        { true, { 1, 0, 1, 0, 0, 0 } },
        { false, { 0, 0, 0, 1, 0, 1 } },
    };
    for (const Row& row : rows) {
        ReviewGraphData data;
        ASSERT_TRUE(data.set_flags(flags({ 0x00, 0x05, 0xFF }), 3, row.older));
        EXPECT_EQ(data.sample_count(), 3);
        for (int k = 0; k < ReviewGraphData::channel_count; ++k) {
            EXPECT_EQ(data.channel(k)[1], row.expected[k]) << k;
            EXPECT_EQ(data.channel(k)[0], 0.0);
        }
        EXPECT_EQ(data.x()[2], 2.0);
        // 0xFF sets all six on the older generation, bits 0..2 only on the newer.
        EXPECT_EQ(data.channel(0)[2], row.older ? 1.0 : 0.0);
        EXPECT_EQ(data.channel(5)[2], 1.0);
    }
}

TEST(ReviewGraphData, ExtraPointTakesTheOppositeOfTheFirstSample)
{
    ReviewGraphData data;
    ASSERT_TRUE(data.set_flags(flags({ 0x01, 0x00 }), 2, true));
    // Index 2 is one past the two samples: the plot arrays hold an extra closing point at x =
    // sample count.
    EXPECT_EQ(data.x()[2], 2.0);
    EXPECT_EQ(data.channel(0)[2], 0.0) << "first sample 1 ends with 0";
    EXPECT_EQ(data.channel(1)[2], 1.0) << "first sample 0 ends with 1";

    // With no samples the closing point is all that remains, at x 0 and with the channel at 0
    // because there is no first sample to invert.
    ASSERT_TRUE(data.set_flags(zero_flags(0), 0, false));
    EXPECT_EQ(data.sample_count(), 0);
    EXPECT_EQ(data.x()[0], 0.0);
    EXPECT_EQ(data.channel(3)[0], 0.0);
}

TEST(ReviewGraphData, NullFlagsKeepTheOldData)
{
    ReviewGraphData data;
    ASSERT_TRUE(data.set_flags(flags({ 0x01 }), 1, true));
    // Comparing the pointer as well as the count shows that a rejected call leaves the existing
    // buffer in place.
    const double* x = data.x();
    EXPECT_FALSE(data.set_flags(nullptr, 5, true));
    EXPECT_EQ(data.sample_count(), 1);
    EXPECT_EQ(data.x(), x);
}

TEST(ReviewGraphData, ThinsOnlyLongCapturesAndKeepsTheWindowsRemainder)
{
    ReviewGraphData data;
    ASSERT_TRUE(data.set_flags(zero_flags(30000), 30000, true));
    EXPECT_EQ(data.thin(0, 29999).count(), 0) << "30000 frames are drawn in place";

    auto fifty = zero_flags(50000);
    // Must be set before the move below, which leaves fifty null. Frame 40000 is the first of the
    // unthinned remainder, so its 1 appears at output index 10000.
    fifty[40000] = 1;
    ASSERT_TRUE(data.set_flags(std::move(fifty), 50000, true));
    // The step is the window length divided by 10000, rounded down: 49999 gives 4, leaving 9999
    // frames over.
    const auto thinned = data.thin(0, 49999);
    // Step 4 over frames 0..39996, then 40000..49998 one by one: room 10000 + 9999.
    ASSERT_EQ(thinned.count(), 19999);
    EXPECT_EQ(thinned.x[1], 4.0);
    EXPECT_EQ(thinned.x[9999], 39996.0);
    EXPECT_EQ(thinned.x[10000], 40000.0);
    EXPECT_EQ(thinned.ch[0][10000], 1.0);
    EXPECT_EQ(thinned.x.back(), 49998.0);
    for (const auto& channel : thinned.ch)
        EXPECT_EQ(channel.size(), thinned.x.size());

    // A zoomed window under 10000 frames is copied at full resolution from its start.
    const auto window = data.thin(45000, 2000);
    ASSERT_EQ(window.count(), 5000) << "copying stops at the end of the samples";
    EXPECT_EQ(window.x.front(), 45000.0);
    EXPECT_EQ(window.x.back(), 49999.0);

    // A window of exactly 10000 multiples needs no remainder.
    EXPECT_EQ(data.thin(0, 20000).count(), 10000);
}
