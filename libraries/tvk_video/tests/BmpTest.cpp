/*
 * Checks the BMP and planar BMP images in both roles: building a header from frame metadata, and
 * reading packages that carry a header of their own. On the writing side CreateHeader comes first
 * and bare pixels are attached after it; on the reading side the attached file supplies the
 * geometry. GetAttachedFrameData then hands out the rows in place or as a reversed copy, depending
 * on the order asked for. The helpers build whole files in memory, and since in-place frames point
 * into those vectors, the vectors must outlive every use of the frame.
 */
#include "VideoTestSupport.h"
#include "kx_bmp.h"

#include <gtest/gtest.h>

using namespace TVK_VIDEO;
using KX_BMP::KxBMP;
using KX_BMP::KxBMPPlanar;
using tvk_video_test::Le16;
using tvk_video_test::Le32;
using tvk_video_test::LogLines;
using tvk_video_test::Record;

namespace {

// One row of the header table. A result of -1 marks a refused size, and the fields after it are
// then not compared. imageSize is the value stored in the header, while fullFramesize is what the
// image object reports; for planar images the two differ.
struct HeaderCase {
    const char* name;
    bool planar;
    uint32_t fourcc;
    uint16_t w, h;
    int result;
    const char* signature;
    uint32_t fileSize, pixelOffset;
    int32_t height;
    uint16_t depth;
    uint32_t imageSize;
    uint32_t fullFramesize;
};

// Every worked value of the BMP headers, and the rows the size checks change.
TEST(KxBMP, HeaderTable)
{
    // Rows are padded to 4 bytes: RGB2 at width 641 needs 1923 bytes, stored as 1924, and three
    // rows make 5772. An 8-bit file places its pixels at 54 + 2048 * 4 = 8246. The largest Y8 case
    // still fits, since 65536 * 65535 + 8246 = 4294910006 is below 2^32. Planar NV12 at 1282x720
    // stores 1284 * 720 = 924480 in the header, yet its full frame is 1384592 because it also
    // holds the chroma.
    const HeaderCase cases[] = {
        {"RGB2 1280x1024", false, FOURCC_RGB2, 1280, 1024, 54, "BM", 3932214, 54, -1024, 24, 3932160, 3932160},
        {"Y8 1280x1024", false, FOURCC_Y8, 1280, 1024, 8246, "BM", 1318966, 8246, -1024, 8, 1310720, 1310720},
        {"BYR1 as Y8", false, FOURCC_BYR1, 1280, 1024, 8246, "BM", 1318966, 8246, -1024, 8, 1310720, 1310720},
        {"Y8 1282x4 rows of 1284", false, FOURCC_Y8, 1282, 4, 8246, "BM", 8246 + 5136, 8246, -4, 8, 5136, 5136},
        {"RGB2 641x3", false, FOURCC_RGB2, 641, 3, 54, "BM", 54 + 5772, 54, -3, 24, 5772, 5772},
        {"width 0", false, FOURCC_Y8, 0, 480, 8246, "BM", 8246, 8246, -480, 8, 0, 0},
        {"largest Y8", false, FOURCC_Y8, 65535, 65535, 8246, "BM", 8246 + 65536u * 65535u, 8246, -65535, 8,
            65536u * 65535u, 65536u * 65535u},
        {"RGB2 beyond 32 bits", false, FOURCC_RGB2, 65535, 65535, -1, nullptr, 0, 0, 0, 0, 0, 0},
        {"planar NV12 1282x720", true, FOURCC_NV12, 1282, 720, 54, "NV", 924534, 54, 720, 8, 924480, 1384592},
        {"planar Y8 641x3", true, FOURCC_Y8, 641, 3, 54, "Y8", 54 + 1932, 54, 3, 8, 1932, 1923},
        {"planar NV12 beyond 32 bits", true, FOURCC_NV12, 65535, 65535, -1, nullptr, 0, 0, 0, 0, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        record.size(c.w, c.h);
        // Both kinds are driven through the KxImage interface, so one loop serves the plain and
        // the planar rows.
        std::unique_ptr<KxImage> image = c.planar ? std::unique_ptr<KxImage>(std::make_unique<KxBMPPlanar>())
                                                  : std::unique_ptr<KxImage>(std::make_unique<KxBMP>());
        LogLines log;
        ASSERT_EQ(image->CreateHeader(c.fourcc, record.pm()), c.result);
        if (c.result < 0) {
            EXPECT_TRUE(log.has("does not fit 32 bits")) << log.text();
            // The planar row that is refused also reaches this cast, so it holds only while
            // KxBMPPlanar derives from KxBMP.
            EXPECT_EQ(static_cast<KxBMP*>(image.get())->GetHeaderSize(), -1);
            continue;
        }
        auto header = image->GetHeader();
        // A fatal check, because the lines below dereference the header and index into it.
        ASSERT_TRUE(header);
        ASSERT_EQ(header->size(), static_cast<size_t>(c.result));
        const auto& b = *header;
        EXPECT_EQ(std::string(b.begin(), b.begin() + 2), c.signature);
        EXPECT_EQ(Le32(b, 2), c.fileSize);
        EXPECT_EQ(Le32(b, 6), 0u);
        EXPECT_EQ(Le32(b, 10), c.pixelOffset);
        EXPECT_EQ(Le32(b, 14), 40u);
        EXPECT_EQ(Le32(b, 18), c.w);
        // The stored height is read as signed: plain BMP headers carry it negative, which means
        // top row first, while planar ones carry it positive.
        EXPECT_EQ(static_cast<int32_t>(Le32(b, 22)), c.height);
        EXPECT_EQ(Le16(b, 26), 1);
        EXPECT_EQ(Le16(b, 28), c.depth);
        EXPECT_EQ(Le32(b, 30), 0u);
        EXPECT_EQ(Le32(b, 34), c.imageSize);
        // The remaining 16 bytes of the 40-byte info header, which starts at offset 14, must all
        // be zero.
        for (size_t o = 38; o < 54; ++o)
            EXPECT_EQ(b[o], 0) << o;
        EXPECT_EQ(image->GetFullFramesize(), c.fullFramesize);
        if (c.depth == 8 && !c.planar) {
            // 2048 grey entries: entry 256 is 0, entry 257 repeats entry 1.
            EXPECT_EQ(std::vector<uint8_t>(b.begin() + 54 + 1024, b.begin() + 54 + 1032),
                (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 1, 0}));
            // The last entry is number 2047, and 2047 mod 256 = 255, so the table ends in full
            // white.
            EXPECT_EQ(std::vector<uint8_t>(b.end() - 4, b.end()), (std::vector<uint8_t>{255, 255, 255, 0}));
        }
    }
}

// A refusal leaves different traces in the two classes: KxBMP keeps the fourcc it was asked for
// but reports a header size of -1, while KxBMPPlanar still reports fourcc 0. Each attempt has its
// own LogLines block, so the message of one cannot satisfy the check of the other.
TEST(KxBMP, RefusedFourccs)
{
    Record record;
    record.size(640, 480);
    KxBMP bmp;
    {
        LogLines log;
        EXPECT_EQ(bmp.CreateHeader(FOURCC_BYR2, record.pm()), -1);
        EXPECT_TRUE(log.has("KX_BMP::KxBMP::CreateHeader(uint32_t, const pm_metadata_type*): Invalid fourcc (0x32525942)"))
            << log.text();
    }
    EXPECT_EQ(bmp.GetFourcc(), FOURCC_BYR2);
    EXPECT_EQ(bmp.GetHeaderSize(), -1);
    KxBMPPlanar planar;
    {
        LogLines log;
        EXPECT_EQ(planar.CreateHeader(FOURCC_RGB2, record.pm()), -1);
        EXPECT_TRUE(log.has("KxBMPPlanar::CreateHeader(uint32_t, const pm_metadata_type*): Invalid fourcc (0x32424752)"))
            << log.text();
    }
    EXPECT_EQ(planar.GetFourcc(), 0u);
    LogLines log;
    // Asking for a header after a refused CreateHeader gives an empty result and a log message.
    EXPECT_FALSE(planar.GetHeader());
    EXPECT_TRUE(log.has("The image header must be created before you can ask for it."));
    // Missing metadata is refused even with a fourcc that KxBMP accepts.
    EXPECT_EQ(bmp.CreateHeader(FOURCC_Y8, nullptr), -1);
}

// A complete BMP file in memory: header, optional colour table, rows of the given order.
std::vector<uint8_t> PaletteBmpFile(int32_t width, int32_t height, uint16_t depth, uint32_t tableBytes, uint8_t seed)
{
    const uint32_t bytesPerPixel = depth / 8;
    // Rounds the row up to a multiple of 4 bytes: 641 pixels at 24 bits give (1923 + 3) / 4 * 4 =
    // 1924. The absolute value is taken because a BMP height or width may be stored with a sign.
    const uint32_t row = (bytesPerPixel * static_cast<uint32_t>(std::abs(width)) + 3) / 4 * 4;
    const uint32_t rows = static_cast<uint32_t>(std::abs(height));
    // The vector starts out zeroed, so the colour table and every header field not set below stay
    // 0.
    std::vector<uint8_t> file(54 + tableBytes + row * rows);
    // Copies the value in the machine's own byte order, which matches the BMP format on a
    // little-endian host. memcpy is needed because offsets such as 2 and 10 are not aligned for a
    // 32-bit write.
    auto put32 = [&](size_t o, uint32_t v) { std::memcpy(file.data() + o, &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54 + tableBytes);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<uint8_t>(depth);
    put32(34, row * rows);
    // Starts after the header and table, so only pixels get the pattern. With rows of 1920 bytes,
    // neighbouring rows differ by 1920 * 7 mod 256 = 128, which lets a comparison notice a changed
    // row order.
    for (size_t i = 54 + tableBytes; i < file.size(); ++i)
        file[i] = static_cast<uint8_t>(i * 7 + seed);
    return file;
}

// Builds the expected result of a row flip independently of the library. The unsigned counter is
// tested before it is decreased, so the loop ends after row 0 and a count of 0 gives an empty
// vector.
std::vector<uint8_t> Reversed(const uint8_t* rows, uint32_t rowSize, uint32_t count)
{
    std::vector<uint8_t> out;
    for (uint32_t r = count; r-- > 0;)
        out.insert(out.end(), rows + r * rowSize, rows + (r + 1) * rowSize);
    return out;
}

TEST(KxBMP, ReaderSideRowOrders)
{
    // 640 pixels of 3 bytes make rows of 1920 bytes without padding, and 480 rows make 921600
    // bytes.
    const auto file = PaletteBmpFile(640, 480, 24, 0, 1);
    KxBMP bmp;
    ASSERT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(file.data(), static_cast<uint32_t>(file.size()))), IMAGE_ATTACHED);
    EXPECT_EQ(bmp.GetWidth(), 640u);
    EXPECT_EQ(bmp.GetHeight(), 480u);
    EXPECT_EQ(bmp.GetBitsPerPixel(), 24u);
    EXPECT_EQ(bmp.GetFourcc(), FOURCC_RGB2);
    EXPECT_EQ(bmp.GetFullFramesize(), 921600u);
    uint32_t size = 0;
    FRAME_PLANAR_DATA planes;
    // Positive height: stored bottom row first, so BOTTOM_UP is the direct path.
    const uint8_t* direct = bmp.GetAttachedFrameData(size, planes, BOTTOM_UP);
    EXPECT_EQ(direct, file.data() + 54);
    EXPECT_EQ(size, 921600u);
    EXPECT_EQ(planes.planeCount, 1u);
    EXPECT_EQ(planes.rowSize[0], 1920u);
    EXPECT_EQ(planes.plane[0], direct);
    // The other order cannot be served in place, so this pointer leads to a separate buffer whose
    // rows must mirror the stored ones.
    const uint8_t* reversed = bmp.GetAttachedFrameData(size, planes, TOP_DOWN);
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(size, 921600u);
    EXPECT_EQ(std::vector<uint8_t>(reversed, reversed + size), Reversed(file.data() + 54, 1920, 480));

    // A later frame of another height is refused; bare pixels are taken.
    const auto taller = PaletteBmpFile(640, 482, 24, 0, 2);
    {
        LogLines log;
        EXPECT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(taller.data(), static_cast<uint32_t>(taller.size()))),
            IMAGE_REJECTED);
        EXPECT_TRUE(log.has("The image's height[482] does not match stored header's height[480]."));
    }
    std::vector<uint8_t> bare(921600, 5);
    // These bytes have no header, so they are read with the geometry kept from the first file,
    // which the refused 482-row file has not replaced. The stored row order is kept as well, so
    // BOTTOM_UP is still the in-place path.
    EXPECT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(bare.data(), 921600)), IMAGE_ATTACHED);
    EXPECT_EQ(bmp.GetAttachedFrameData(size, BOTTOM_UP), bare.data());
}

TEST(KxBMP, WriterSideRowOrders)
{
    Record record;
    record.size(641, 3);
    KxBMP bmp;
    ASSERT_EQ(bmp.CreateHeader(FOURCC_RGB2, record.pm()), 54);
    std::vector<uint8_t> pixels(5772);
    // Fills each 1924-byte row with its own number, 1 to 3, so the first and last byte of a
    // flipped frame show which row ended up there.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i / 1924 + 1);
    ASSERT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(pixels.data(), 5772)), IMAGE_ATTACHED);
    uint32_t size = 0;
    // CreateHeader writes a negative height, so here TOP_DOWN is the in-place order, the reverse
    // of the file with a positive height above.
    EXPECT_EQ(bmp.GetAttachedFrameData(size, TOP_DOWN), pixels.data());
    const uint8_t* flipped = bmp.GetAttachedFrameData(size, BOTTOM_UP);
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped[0], 3);
    EXPECT_EQ(flipped[5771], 1);
    // The next frame reuses the reversed rows' buffer; every byte is written again.
    std::vector<uint8_t> next(5772);
    // A pattern that changes from byte to byte, padding included, so bytes left over from the
    // previous frame would show up in the comparison.
    for (size_t i = 0; i < next.size(); ++i)
        next[i] = static_cast<uint8_t>(i * 31);
    ASSERT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(next.data(), 5772)), IMAGE_ATTACHED);
    const uint8_t* again = bmp.GetAttachedFrameData(size, BOTTOM_UP);
    ASSERT_NE(again, nullptr);
    // Row 0 of the flipped frame must equal source row 2, row 1 stays in the middle, and row 2
    // equals source row 0.
    for (uint32_t row = 0; row < 3; ++row)
        EXPECT_EQ(std::memcmp(again + row * 1924, next.data() + (2 - row) * 1924, 1924), 0) << row;

    // 54 bytes of anything are taken as bare pixels, but are not one frame.
    std::vector<uint8_t> short_package(54, 'B');
    EXPECT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(short_package.data(), 54)), IMAGE_ATTACHED);
    LogLines log;
    // One frame needs 5772 bytes, so 54 bytes fail in either order. The log is read after both
    // calls, so the two messages are looked for together.
    EXPECT_EQ(bmp.GetAttachedFrameData(size, TOP_DOWN), nullptr);
    EXPECT_EQ(bmp.GetAttachedFrameData(size, BOTTOM_UP), nullptr);
    EXPECT_TRUE(log.has("KxFrame::CreateFrame() failed."));
    EXPECT_TRUE(log.has("Unable to copy frame data for KxFrame."));
}

TEST(KxBMP, ReaderSideRefusals)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        // Length to announce as the package size; 0 stands for the file's own size.
        size_t cut;
        const char* logged;
    };
    std::vector<Case> cases;
    cases.push_back({"8-bit without a whole colour table", PaletteBmpFile(4, 1, 8, 0, 0), 54 + 8191, "curImageDataSize[8191] color_table.size()[8192]."});
    // One byte less than the 54 bytes of a BMP header.
    cases.push_back({"shorter than a header", PaletteBmpFile(4, 1, 24, 0, 0), 53, "less than minHdrSize[54]."});
    // 65536 x 65536 at 8 bits wraps the row count to 0 bytes; it is refused by its width.
    cases.push_back({"8-bit 65536 x 65536", PaletteBmpFile(4, 1, 8, 8192, 0), 0, "width[65536]"});
    // Drops the 4 pixel bytes, from 8250 to 8246, so the package holds just header and table. A
    // size wrapped to 0 would therefore agree with it, and only the width check can refuse the
    // file.
    cases.back().file.resize(8246);
    // Writes width and height together, both 65536 in little-endian order. The length is given
    // explicitly because the literal contains zero bytes.
    std::memcpy(cases.back().file.data() + 18, "\x00\x00\x01\x00\x00\x00\x01\x00", 8);
    cases.push_back({"width 0", PaletteBmpFile(4, 1, 24, 0, 0), 0, "width[0]"});
    std::memset(cases.back().file.data() + 18, 0, 4);
    cases.push_back({"negative width", PaletteBmpFile(4, 1, 24, 0, 0), 0, "width[-4]"});
    // These four bytes are -4 as a little-endian signed value.
    std::memcpy(cases.back().file.data() + 18, "\xfc\xff\xff\xff", 4);
    cases.push_back({"height 0", PaletteBmpFile(4, 1, 24, 0, 0), 0, "height[0]"});
    std::memset(cases.back().file.data() + 22, 0, 4);
    cases.push_back({"height -65536", PaletteBmpFile(4, 1, 24, 0, 0), 0, "height[-65536]"});
    // Little-endian 0xFFFF0000, which is -65536 when read as signed.
    std::memcpy(cases.back().file.data() + 22, "\x00\x00\xff\xff", 4);
    cases.push_back({"offset 53", PaletteBmpFile(4, 1, 24, 0, 0), 0, "pixel data offset[53]"});
    // Points one byte into the header. Changing the low byte is enough, as the offset was 54 and
    // its upper bytes are 0.
    cases.back().file[10] = 53;
    cases.push_back({"offset beyond the package", PaletteBmpFile(4, 1, 24, 0, 0), 0, "pixel data offset[4294967295]"});
    // All bits set give 4294967295, an offset that would wrap if a size were added to it in 32
    // bits.
    std::memset(cases.back().file.data() + 10, 0xFF, 4);
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t size = static_cast<uint32_t>(c.cut != 0 ? c.cut : c.file.size());
        KxBMP bmp;
        LogLines log;
        EXPECT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(c.file.data(), size)), IMAGE_REJECTED);
        EXPECT_TRUE(log.has(c.logged)) << log.text();
        uint32_t frameSize = 1;
        // A refused package must not leave a frame behind.
        EXPECT_EQ(bmp.GetAttachedFrameData(frameSize, TOP_DOWN), nullptr);
    }
    // A 16-bit BMP is taken, but no frame is made of it.
    {
        // Depth is checked later than geometry: attaching succeeds, and the depth of 16 is turned
        // down only when a frame is requested.
        auto deep = PaletteBmpFile(4, 2, 16, 0, 0);
        KxBMP bmp;
        ASSERT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(deep.data(), static_cast<uint32_t>(deep.size()))),
            IMAGE_ATTACHED);
        LogLines log;
        uint32_t frameSize = 0;
        EXPECT_EQ(bmp.GetAttachedFrameData(frameSize, TOP_DOWN), nullptr);
        EXPECT_TRUE(log.has("The header.dib.depth was set to unsupported value[16]."));
    }
    // Bare pixels before any header.
    std::vector<uint8_t> bare(100, 1);
    // A new image has no geometry to apply to bare pixels, unlike the ones above that already had
    // a header.
    KxBMP bmp;
    LogLines log;
    EXPECT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(bare.data(), 100)), IMAGE_REJECTED);
    EXPECT_TRUE(log.has("Must create Bitmap Header prior to writing raw image frames hdr_size[0] expected [52]."));
}

// Lets the library write the header and appends a counting byte pattern as the frame. Only the
// first letter of the signature matters: 'N' selects NV12, anything else Y8. Sizes must fit 16
// bits because the record takes them as uint16_t.
std::vector<uint8_t> PlanarFile(const char* signature, uint32_t w, uint32_t h)
{
    Record record;
    record.size(static_cast<uint16_t>(w), static_cast<uint16_t>(h));
    KxBMPPlanar writer;
    writer.CreateHeader(signature[0] == 'N' ? FOURCC_NV12 : FOURCC_Y8, record.pm());
    auto file = *writer.GetHeader();
    // Uses the full frame size, not the padded image size in the header: for Y8 641x3 that is 1923
    // bytes rather than 1932.
    file.resize(54 + writer.GetFullFramesize());
    for (size_t i = 54; i < file.size(); ++i)
        file[i] = static_cast<uint8_t>(i);
    return file;
}

TEST(KxBMPPlanar, AttachedFrames)
{
    const auto nv12 = PlanarFile("NV", 642, 3);
    // The luma plane is 642 * 3 = 1926 bytes, followed by padding up to 1984, the next multiple of
    // 64. The chroma adds 1926 / 2 = 963, which makes 2947.
    ASSERT_EQ(nv12.size(), 54u + 2947u);
    KxBMPPlanar planar;
    ASSERT_EQ(planar.AttachImagePkg(KxImagePkg::CreateImagePkg(nv12.data(), static_cast<uint32_t>(nv12.size()))),
        IMAGE_ATTACHED);
    EXPECT_EQ(planar.GetFourcc(), FOURCC_NV12);
    EXPECT_EQ(planar.GetFullFramesize(), 2947u);
    uint32_t size = 0;
    FRAME_PLANAR_DATA planes;
    const uint8_t* data = planar.GetAttachedFrameData(size, planes, TOP_DOWN);
    EXPECT_EQ(data, nv12.data() + 54);
    EXPECT_EQ(size, 2947u);
    EXPECT_EQ(planes.planeCount, 2u);
    EXPECT_EQ(planes.plane[0], data);
    // The second plane starts after the padded luma, not directly at 1926.
    EXPECT_EQ(planes.plane[1], data + 1984);
    EXPECT_EQ(planes.rowSize[1], 642u);
    {
        LogLines log;
        // There is no flipped copy for planar frames; the other order is refused with a message.
        EXPECT_EQ(planar.GetAttachedFrameData(size, planes, BOTTOM_UP), nullptr);
        EXPECT_TRUE(log.has("Planar data orientation must be TOP_DOWN!"));
    }
    // Each planar package brings its own header.
    const auto y8 = PlanarFile("Y8", 641, 3);
    // The same object changes from NV12 to Y8 and to another width here, whereas KxBMP refuses a
    // package whose height differs from its stored header.
    ASSERT_EQ(planar.AttachImagePkg(KxImagePkg::CreateImagePkg(y8.data(), static_cast<uint32_t>(y8.size()))),
        IMAGE_ATTACHED);
    EXPECT_EQ(planar.GetFourcc(), FOURCC_Y8);
    EXPECT_EQ(planar.GetAttachedFrameData(size, planes, TOP_DOWN), y8.data() + 54);
    EXPECT_EQ(size, 1923u);

    // A negative height, which KxBMP reads as top row first, is refused for planar files.
    auto bad = y8;
    std::memset(bad.data() + 22, 0xFF, 4); // height -1
    LogLines log;
    EXPECT_EQ(planar.AttachImagePkg(KxImagePkg::CreateImagePkg(bad.data(), static_cast<uint32_t>(bad.size()))),
        IMAGE_REJECTED);
    EXPECT_TRUE(log.has("height[-1]")) << log.text();
}

} // namespace
