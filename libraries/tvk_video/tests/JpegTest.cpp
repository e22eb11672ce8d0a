/*
 * Feeds small hand-built JPEG streams to the reader and checks the verdict, the log line and the
 * geometry taken from the start of frame. The builder makes one valid stream, and the tests damage
 * it by overwriting or cutting bytes at fixed offsets, so a change to its layout moves all of
 * those offsets. Geometry here follows the current attachment: it is read again on each attach and
 * falls to zero on rejection or detachment.
 */
#include "VideoTestSupport.h"
#include "kx_jpeg.h"

#include <gtest/gtest.h>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

// FF D8, an APP0 segment of length 16, then a baseline start of frame.
std::vector<uint8_t> Jpeg(uint8_t precision, uint8_t components, uint8_t sofMarker = 0xC0)
{
    // The length 16 counts its own two bytes, so 14 more follow and the start of frame begins at
    // offset 20.
    std::vector<uint8_t> d = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    d.resize(d.size() + 14, 0);
    // Height 0x01E0 is 480 and width 0x0280 is 640. The length 0x11 covers 8 fixed bytes and three
    // component entries of 3 bytes; it stays 17 whatever count is passed in.
    const std::vector<uint8_t> sof = {0xFF, sofMarker, 0x00, 0x11, precision, 0x01, 0xE0, 0x02, 0x80, components,
        1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    d.insert(d.end(), sof.begin(), sof.end());
    d.insert(d.end(), {0xFF, 0xD9});
    return d;
}

TEST(KxJPEG, SegmentTable)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        bool accepted;
        uint32_t bits;
        const char* logged;
    };
    auto zeroLength = Jpeg(8, 3);
    zeroLength[4] = 0;
    zeroLength[5] = 0;
    auto pastEnd = Jpeg(8, 3);
    // The length becomes 0x00F0, or 240, in a stream of 41 bytes.
    pastEnd[5] = 0xF0;
    auto cutSof = Jpeg(8, 3);
    // Keeps the segment up to the width and cuts it just before the component count at offset 29.
    cutSof.resize(20 + 9);
    const Case cases[] = {
        {"colour", Jpeg(8, 3), true, 24, nullptr},
        {"grey", Jpeg(8, 1), true, 8, nullptr},
        {"12-bit", Jpeg(12, 3), false, 0, "SOF0 Components Information[3] expecting 1 or 3."},
        {"2 components", Jpeg(8, 2), false, 0, "SOF0 Components Information[2] expecting 1 or 3."},
        {"progressive", Jpeg(8, 3, 0xC2), false, 0, "Invalid JPEG Image Data, SOF0 not found."},
        {"end of image first", {0xFF, 0xD9, 0, 0}, false, 0, "JPEG_SOI number not found."},
        {"one byte", {0xFF}, false, 0, "JPEG_SOI number not found."},
        {"start of image only", {0xFF, 0xD8}, false, 0, "Invalid JPEG Image Data, SOF0 not found."},
        {"segment length 0", zeroLength, false, 0, "Invalid JPEG Image Data, SOF0 not found."},
        {"segment past the end", pastEnd, false, 0, "Invalid JPEG Image Data, SOF0 not found."},
        {"start of frame cut short", cutSof, false, 0, "Invalid JPEG Image Data, SOF0 not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KX_JPEG::KxJPEG jpeg;
        LogLines log;
        const IMAGE_STATUS status = jpeg.AttachImagePkg(
            KxImagePkg::CreateImagePkg(c.data.data(), static_cast<uint32_t>(c.data.size())));
        EXPECT_EQ(status, c.accepted ? IMAGE_ATTACHED : IMAGE_REJECTED);
        if (c.accepted) {
            EXPECT_EQ(jpeg.GetWidth(), 640u);
            EXPECT_EQ(jpeg.GetHeight(), 480u);
            EXPECT_EQ(jpeg.GetBitsPerPixel(), c.bits);
            EXPECT_EQ(jpeg.GetFullFramesize(), 640u * 480u * c.bits / 8);
            EXPECT_EQ(jpeg.GetRowAlignment(), 1u);
            uint32_t size = 0;
            // The frame of a JPEG is the attached stream itself, not a copy, and its size is the
            // stream's, not the decoded size from GetFullFramesize.
            EXPECT_EQ(jpeg.GetAttachedFrameData(size, TOP_DOWN), c.data.data());
            EXPECT_EQ(size, c.data.size());
            EXPECT_EQ(log.text(), "");
        } else {
            EXPECT_TRUE(log.has(c.logged)) << log.text();
            EXPECT_EQ(jpeg.GetWidth(), 0u);
        }
    }
}

TEST(KxJPEG, FullFramesizeBeyond32Bits)
{
    auto big = Jpeg(8, 3);
    const size_t sof = 20;
    // With 3 bytes per pixel this needs 12884508675 bytes, more than 32 bits hold, so the size is
    // reported as 0 while the width stays readable.
    big[sof + 5] = big[sof + 6] = big[sof + 7] = big[sof + 8] = 0xFF; // 65535 x 65535
    KX_JPEG::KxJPEG jpeg;
    ASSERT_EQ(jpeg.AttachImagePkg(KxImagePkg::CreateImagePkg(big.data(), static_cast<uint32_t>(big.size()))),
        IMAGE_ATTACHED);
    EXPECT_EQ(jpeg.GetWidth(), 65535u);
    EXPECT_EQ(jpeg.GetFullFramesize(), 0u);
    // One component needs 4294836225 bytes, which just fits. The same object must read the header
    // again to get there.
    big[sof + 9] = 1;
    ASSERT_EQ(jpeg.AttachImagePkg(KxImagePkg::CreateImagePkg(big.data(), static_cast<uint32_t>(big.size()))),
        IMAGE_ATTACHED);
    EXPECT_EQ(jpeg.GetFullFramesize(), 65535u * 65535u);
}

TEST(KxJPEG, GeometryOnlyWhileAttached)
{
    const auto good = Jpeg(8, 3);
    KX_JPEG::KxJPEG jpeg;
    ASSERT_EQ(jpeg.AttachImagePkg(KxImagePkg::CreateImagePkg(good.data(), static_cast<uint32_t>(good.size()))),
        IMAGE_ATTACHED);
    LogLines log;
    EXPECT_EQ(jpeg.AttachImagePkg(nullptr), IMAGE_EMPTY);
    EXPECT_EQ(jpeg.GetWidth(), 0u);
    EXPECT_EQ(jpeg.GetHeight(), 0u);
    EXPECT_EQ(jpeg.GetBitsPerPixel(), 0u);
    EXPECT_EQ(jpeg.GetFullFramesize(), 0u);
    EXPECT_EQ(jpeg.CreateHeader(FOURCC_Y8, nullptr), 0);
    // The header is an empty vector and not a null pointer, since it is dereferenced here.
    EXPECT_TRUE(jpeg.GetHeader()->empty());
}

} // namespace
