/*
 * Checks how a frame is sized, laid out in planes and filled. CreateFrame either borrows the
 * caller's bytes or, given null and length 0, allocates a buffer of its own, and only the second
 * kind accepts CopyFrameData. Creation hands back an object even when it fails, so success has to
 * be read from the flag passed in, with the status telling why a geometry was refused.
 */
#include "VideoTestSupport.h"
#include "kx_frame.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

struct FrameCase {
    const char* name;
    uint32_t fourcc;
    uint32_t w, h, align;
    // In the table 1 means the geometry was accepted, 2 an unknown fourcc, 3 a bad row alignment
    // and 4 a size beyond 32 bits.
    int32_t status;
    uint32_t rowSize;
    uint32_t frameSize;
    const char* logged;
};

TEST(KxFrame, CreateFrameTable)
{
    // Alignment 4 turns a 1923-byte row into 1924, so three rows take 5772 bytes instead of 5769.
    // RGB2 at 65536 x 21846 needs 196608 * 21846 = 4295098368 bytes, and one row less would fit.
    // For NV12 at 65536 x 45000 the luma is 2949120000 bytes, which fits, but half as much again
    // for chroma makes 4423680000. Width 0 is accepted as a frame of 0 bytes.
    const FrameCase cases[] = {
        {"RGB2 aligned 4", FOURCC_RGB2, 641, 3, 4, 1, 1924, 5772, nullptr},
        {"RGB2 aligned 1", FOURCC_RGB2, 641, 3, 1, 1, 1923, 5769, nullptr},
        {"NV12 642x3", FOURCC_NV12, 642, 3, 1, 1, 642, 2947, nullptr},
        {"Y16 aligned 8", FOURCC_Y16, 640, 480, 8, 1, 1280, 614400, nullptr},
        {"ARGB", FOURCC_ARGB, 3, 2, 1, 1, 12, 24, nullptr},
        {"width 0", FOURCC_Y8, 0, 5, 4, 1, 0, 0, nullptr},
        {"alignment 0", FOURCC_Y8, 4, 4, 0, 3, 0, 0, "Invalid row alignment[0]."},
        {"alignment 3", FOURCC_Y8, 4, 4, 3, 3, 0, 0, "Invalid row alignment[3]."},
        {"alignment 16", FOURCC_Y8, 4, 4, 16, 3, 0, 0, "Invalid row alignment[16]."},
        {"unknown fourcc", 0x34333231, 4, 4, 1, 2, 0, 0, "Unable to create KxFrame status[2]."},
        // 65536 x 65536 bytes wrap a 32-bit product to 0: refused, not a 0-byte frame.
        {"Y8 wraps 32 bits", FOURCC_Y8, 65536, 65536, 1, 4, 0, 0, "Fourcc[Y8  ] w[65536] h[65536] rowAlign[1]"},
        {"RGB2 just too big", FOURCC_RGB2, 65536, 21846, 4, 4, 0, 0, "does not fit 32 bits"},
        {"NV12 luma fits, frame not", FOURCC_NV12, 65536, 45000, 1, 4, 0, 0, "Fourcc[NV12]"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        bool ok = true;
        const uint32_t size = c.status == 1 ? c.frameSize : 0;
        // Holds at least one byte, so data() is not null for the width 0 case; null would ask for
        // an allocated frame instead of a borrowed one.
        std::vector<uint8_t> bytes(size == 0 ? 1 : size);
        auto frame = KxFrame::CreateFrame(ok, c.fourcc, c.w, c.h, c.align, TOP_DOWN, c.status == 1 ? bytes.data() : nullptr, size);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->GetStatus(), c.status);
        EXPECT_EQ(ok, c.status == 1);
        EXPECT_EQ(frame->GetRowSize(), c.rowSize);
        EXPECT_EQ(frame->GetFrameSize(), c.frameSize);
        if (c.status == 1) {
            EXPECT_EQ(frame->GetFrameData(), bytes.data());
            EXPECT_EQ(frame->GetFrameDataSize(), c.frameSize);
        } else {
            EXPECT_EQ(frame->GetFrameData(), nullptr);
            EXPECT_EQ(frame->GetFrameDataSize(), 0u);
        }
        if (c.status == 2) {
            // An unknown fourcc is not kept in the frame.
            EXPECT_EQ(frame->GetFourcc(), 0u);
        }
        if (c.logged != nullptr)
            EXPECT_TRUE(log.has(c.logged)) << log.text();
        else
            EXPECT_EQ(log.text(), "");
    }
}

TEST(KxFrame, ExternalBytesMustBeExactlyOneFrame)
{
    std::vector<uint8_t> bytes(5772);
    bool ok = true;
    {
        LogLines log;
        // 5769 is the size without row padding, while alignment 4 requires 5772.
        auto frame = KxFrame::CreateFrame(ok, FOURCC_RGB2, 641, 3, 4, TOP_DOWN, bytes.data(), 5769);
        EXPECT_FALSE(ok);
        // The geometry is valid, so the status stays 1 although the frame has no data. Checking
        // the status alone is therefore not enough.
        EXPECT_EQ(frame->GetStatus(), 1);
        EXPECT_EQ(frame->GetFrameData(), nullptr);
        EXPECT_TRUE(log.has("Calculated frameSize[5772] != extFrameDataLenToUse[5769]. Fourcc[RGB2] w[641] h[3] rowAlign[4]"));
    }
    auto frame = KxFrame::CreateFrame(ok, FOURCC_RGB2, 641, 3, 4, BOTTOM_UP, bytes.data(), 5772);
    EXPECT_TRUE(ok);
    EXPECT_EQ(frame->GetFrameData(), bytes.data());
    EXPECT_EQ(frame->GetOrientation(), BOTTOM_UP);
    EXPECT_FALSE(frame->CanReceiveData());
}

TEST(KxFrame, PlanesByFormat)
{
    bool ok = false;
    auto nv12 = KxFrame::CreateFrame(ok, FOURCC_NV12, 642, 3, 1, TOP_DOWN, nullptr, 0);
    ASSERT_TRUE(ok);
    EXPECT_EQ(nv12->GetFrameDataSize(), 2947u);
    const uint8_t* data = nv12->GetFrameData();
    // An allocated frame starts out zeroed.
    EXPECT_TRUE(std::all_of(data, data + 2947, [](uint8_t b) { return b == 0; }));
    FRAME_PLANAR_DATA planes;
    EXPECT_TRUE(nv12->GetPlanarData(planes));
    EXPECT_EQ(planes.planeCount, 2u);
    EXPECT_EQ(planes.rowSize[0], 642u);
    EXPECT_EQ(planes.rowSize[1], 642u);
    EXPECT_EQ(planes.plane[0], data);
    // The luma takes 642 * 3 = 1926 bytes, and the chroma starts at 1984, the next multiple of 64.
    EXPECT_EQ(planes.plane[1], data + 1984);
    EXPECT_EQ(planes.plane[2], nullptr);

    auto bayer = KxFrame::CreateFrame(ok, FOURCC_BYR1, 8, 2, 1, TOP_DOWN, nullptr, 0);
    ASSERT_TRUE(ok);
    // False here means the format is not planar. The structure is filled all the same, with the
    // whole frame as plane 0, and the second plane left from the NV12 call is cleared.
    EXPECT_FALSE(bayer->GetPlanarData(planes));
    EXPECT_EQ(planes.planeCount, 0u);
    EXPECT_EQ(planes.rowSize[0], 8u);
    EXPECT_EQ(planes.plane[0], bayer->GetFrameData());
    EXPECT_EQ(planes.plane[1], nullptr);

    EXPECT_FALSE(bayer->IsValidRowAlignment(9));
    EXPECT_FALSE(bayer->IsValidRowAlignment(0));
    EXPECT_TRUE(bayer->IsValidRowAlignment(8));
}

TEST(KxFrame, CopyFrameDataKeepsOrFlipsRows)
{
    const std::vector<uint8_t> rows = {'A', 'A', 'A', 'A', 'B', 'B', 'B', 'B', 'C', 'C', 'C', 'C'};
    for (const bool flip : {false, true}) {
        bool ok = false;
        auto frame = KxFrame::CreateFrame(ok, FOURCC_Y8, 4, 3, 1, TOP_DOWN, nullptr, 0);
        ASSERT_TRUE(frame->CanReceiveData());
        // The last argument reverses the row order during the copy, while the bytes within a row
        // keep theirs.
        ASSERT_TRUE(frame->CopyFrameData(rows.data(), 12, flip));
        const std::string got(frame->GetFrameData(), frame->GetFrameData() + 12);
        EXPECT_EQ(got, flip ? "CCCCBBBBAAAA" : "AAAABBBBCCCC");
    }
}

TEST(KxFrame, CopyFrameDataRefusals)
{
    // 13 bytes, so that even the length that is one too long stays inside the source.
    std::vector<uint8_t> source(13, 7);
    bool ok = false;
    auto borrowed = KxFrame::CreateFrame(ok, FOURCC_Y8, 4, 3, 1, TOP_DOWN, source.data(), 12);
    {
        LogLines log;
        EXPECT_FALSE(borrowed->CopyFrameData(source.data(), 12, false));
        EXPECT_TRUE(log.has("Frame is unable to receive data."));
    }
    auto owned = KxFrame::CreateFrame(ok, FOURCC_Y8, 4, 3, 1, TOP_DOWN, nullptr, 0);
    for (const uint32_t length : {11u, 13u}) {
        LogLines log;
        EXPECT_FALSE(owned->CopyFrameData(source.data(), length, true));
        EXPECT_TRUE(log.has("SrcFrameSize[" + std::to_string(length) + "] != DstFrameSize[12]."));
        // Still 0 rather than 7, so a refused copy has not started writing.
        EXPECT_EQ(owned->GetFrameData()[0], 0);
    }
    auto refused = KxFrame::CreateFrame(ok, FOURCC_Y8, 4, 3, 3, TOP_DOWN, nullptr, 0);
    LogLines log;
    // A refused frame has size 0, so a length of 0 would match it, and the copy must still fail.
    EXPECT_FALSE(refused->CopyFrameData(source.data(), 0, false));
}

} // namespace
