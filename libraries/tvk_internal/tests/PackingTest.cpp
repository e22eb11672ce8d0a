/*
 * Checks frame sizes, the packing of 8-bit and 12-bit pixels, and the 16-byte frame header, partly
 * on KxDUZPacked itself and partly through the exports. Packed output is compared with
 * hand-written bytes and with referencePack, a plain version of the rule that shares no code with
 * the library. The vector switch and the thread count outlast the test that sets them, so that
 * test puts them back at its end.
 */
#include "KxDUZPacked.h"
#include "StreamFixture.h"
#include "tvk_internal.h"

#include <chrono>
#include <cstring>
#include <random>
#include <tuple>

#ifdef _OPENMP
#include <omp.h>
#endif

using KX_DUZ_PACKED::KxDUZPacked;
using namespace TVK_INTERNAL;

namespace {

using Bytes = std::vector<uint8_t>;

// Sizes are the packed pixels plus 16 header bytes, with 0 for a frame that does not fit in 32
// bits. The last row has no pixels and gives the bare header, which keeps it distinct from 0.
TEST(PackedSize, Table)
{
    EXPECT_EQ(kxGetPackedSize(2, 2, 8), 20u);
    EXPECT_EQ(kxGetPackedSize(2, 2, 12), 22u);
    EXPECT_EQ(kxGetPackedSize(3, 1, 16), 20u);  // 9 / 2 = 4
    EXPECT_EQ(kxGetPackedSize(65536, 65536, 8), 0u);    // 2^32 + 16 does not fit
    EXPECT_EQ(kxGetPackedSize(65535, 65535, 12), 0u);   // 6.4 GB
    EXPECT_EQ(kxGetPackedSize(65535, 65535, 8), 4294836241u);
    EXPECT_EQ(kxGetPackedSize(65536, 43690, 12), 4294901776u);  // the largest 65536-wide 12-bit frame
    // Sizes whose pixels x 3 passes 2^64: 1431998437 x 4293939527 once came out as 3156 bytes.
    EXPECT_EQ(kxGetPackedSize(1431998437u, 4293939527u, 12), 0u);
    EXPECT_EQ(kxGetPackedSize(0xFFFFFFFFu, 0xFFFFFFFFu, 12), 0u);
    EXPECT_EQ(kxGetPackedSize(0xFFFFFFFFu, 0xFFFFFFFFu, 8), 0u);
    EXPECT_EQ(kxGetPackedSize(0xFFFFFFFFu, 0, 12), 16u);
}

// The packing rule as laid down for the file format, pixel by pixel.
Bytes referencePack(const Bytes& in, uint32_t width, uint32_t height, int bits)
{
    if (bits == 8) {
        // Input rows are padded to a multiple of 4 bytes: width 3 takes 4, width 5 takes 8. The
        // packed rows have no padding.
        const size_t stride = width + (4 - width % 4) % 4;
        Bytes out(size_t(width) * height);
        for (size_t r = 0; r < height; ++r)
            for (size_t c = 0; c < width; ++c)
                out[r * width + c] = in[r * stride + c];
        return out;
    }
    // Samples are 16 bits wide here, and an odd width adds one padding sample: width 3 takes 8
    // bytes.
    const size_t stride = 2 * width + 2 * (width % 2);
    // Zero-filled because the loop skips the last pixel of an odd row; the bytes it would have
    // used must come out as 0.
    Bytes out(size_t(width) * height * 3 / 2, 0);
    for (size_t r = 0; r < height; ++r) {
        for (size_t p = 0; p < width / 2; ++p) {
            const unsigned s0 = in[r * stride + 4 * p] | in[r * stride + 4 * p + 1] << 8;
            const unsigned s1 = in[r * stride + 4 * p + 2] | in[r * stride + 4 * p + 3] << 8;
            // A row starts at its pixel index times 3/2, rounded down. At width 3 the second row
            // starts at 9 / 2 = 4, which leaves byte 3 as a zero between the rows.
            const size_t at = 3 * (width * r + 2 * p) / 2;
            out[at] = uint8_t(s0 >> 8);
            // The middle byte is shared: bits 4 to 7 of the second sample on top, those of the
            // first below. 0xABC0 and 0x1230 give AB 3C 12; the lowest four bits of both samples
            // are lost.
            out[at + 1] = uint8_t((s1 & 0xF0) | ((s0 >> 4) & 0x0F));
            out[at + 2] = uint8_t(s1 >> 8);
        }
    }
    return out;
}

Bytes pack(const Bytes& in, uint32_t width, uint32_t height, int bits)
{
    KxDUZPacked frame;
    frame.setTiffImageData(in.data(), width, height, bits);
    EXPECT_FALSE(frame.isHeaderInitialized());
    // A failed packing comes back as an empty vector, which then differs from the expected bytes.
    if (!frame.getPackedData())
        return {};
    return {frame.getPackedData(), frame.getPackedData() + frame.getPackedDataSize()};
}

TEST(Packing, TableOfLayouts)
{
    struct Case {
        const char* name;
        uint32_t width, height;
        int bits;
        Bytes in, expected;
    };
    // In the odd-width rows the skipped pixels are non-zero, so a packer that touched them would
    // show. Width 1 and height 3 give 3 x 3 / 2 = 4 bytes, all zero because no row has a pair.
    const Case cases[] = {
        {"12-bit pair ABC0 1230", 2, 1, 12, {0xC0, 0xAB, 0x30, 0x12}, {0xAB, 0x3C, 0x12}},
        {"12-bit width 3: last pixel unpacked", 3, 1, 12, {0xC0, 0xAB, 0x30, 0x12, 0xFF, 0xFF, 0xEE, 0xEE},
         {0xAB, 0x3C, 0x12, 0x00}},
        {"12-bit width 1: nothing packed", 1, 3, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {0, 0, 0, 0}},
        {"8-bit stride: pad byte dropped", 3, 2, 8, {1, 2, 3, 0xEE, 4, 5, 6, 0xEE}, {1, 2, 3, 4, 5, 6}},
        {"0x0FFF loses its low bits", 2, 1, 12, {0xFF, 0x0F, 0xFF, 0x0F}, {0x0F, 0xFF, 0x0F}},
        {"16 bits pack as 12", 2, 1, 16, {0xC0, 0xAB, 0x30, 0x12}, {0xAB, 0x3C, 0x12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pack(c.in, c.width, c.height, c.bits), c.expected) << c.name;
}

TEST(Packing, MatchesTheRuleForOddAndEvenSizesOnEveryThreadCount)
{
    // Odd widths leave bytes between rows that packing must zero itself (the output is not cleared);
    // row lengths that are no multiple of four pairs end in the byte-wise tail.
    const uint32_t sizes[][2] = {{1, 1},   {2, 2},    {3, 5},     {5, 3},    {17, 9},  {64, 33},
                                 {255, 7}, {1921, 3}, {1921, 41}, {4096, 9}, {4102, 5}};
    const struct {
        bool vector;
        int threads;
    } settings[] = {{true, 1}, {true, 3}, {true, 8}, {false, 1}, {false, 3}};
    for (const auto& setting : settings) {
        KX_DUZ_PACKED::setVectorPacking(setting.vector);
#ifdef _OPENMP
        // In a build without OpenMP the thread counts have no effect, and the rows differ only by
        // the vector switch.
        omp_set_num_threads(setting.threads);
#endif
        for (const auto& size : sizes) {
            for (int bits : {8, 12}) {
                const Bytes in = tvk_test::tiffFrame(size[0], size[1], bits, size[0] * 31 + size[1]);
                EXPECT_EQ(pack(in, size[0], size[1], bits), referencePack(in, size[0], size[1], bits))
                    << size[0] << "x" << size[1] << " at " << bits << " bits, " << setting.threads << " threads"
                    << (setting.vector ? ", vector" : ", scalar");
            }
        }
    }
    KX_DUZ_PACKED::setVectorPacking(true);
#ifdef _OPENMP
    omp_set_num_threads(omp_get_num_procs());
#endif
}

TEST(Packing, HeaderAndPackedDataIntake)
{
    KxDUZPacked frame;
    EXPECT_EQ(frame.getHeader(), nullptr);
    // The seconds value needs more than 32 bits, so the bytes 2 0 0 0 1 0 0 0 show an 8-byte field
    // with the low byte first, between the 4-byte number and the 4-byte microseconds.
    frame.setHeader(7, 0x100000002, 5);
    const Bytes header(frame.getHeader(), frame.getHeader() + 16);
    EXPECT_EQ(header, (Bytes{7, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}));

    KxDUZPacked zero;
    // Null stands for a frame of zeros. The length decides the data size: 5 bytes here, although 2
    // x 2 pixels at 12 bits would pack to 6.
    ASSERT_TRUE(zero.setPackedData(nullptr, 16 + 5, 2, 2, 12));
    EXPECT_EQ(Bytes(zero.getHeader(), zero.getHeader() + 16), Bytes(16, 0));
    EXPECT_EQ(Bytes(zero.getPackedData(), zero.getPackedData() + zero.getPackedDataSize()), Bytes(5, 0));

    KxDUZPacked shortFrame;
    // One byte less than a header is refused, and the frame stays empty.
    EXPECT_FALSE(shortFrame.setPackedData(header.data(), 15, 2, 2, 8));
    EXPECT_EQ(shortFrame.getPackedData(), nullptr);
    EXPECT_EQ(shortFrame.getPackedDataSize(), 0u);
}

TEST(Packing, ConvertWritesHeaderAndPackedPixels)
{
    const Bytes in = tvk_test::tiffFrame(7, 3, 12, 99);
    // 7 x 3 pixels at 12 bits pack to 63 / 2 = 31 bytes, so the buffer is 16 + 31 + 1 = 48 bytes
    // long. The last byte must survive the conversion.
    Bytes out(kxGetPackedSize(7, 3, 12) + 1, 0xAA);  // one guard byte
    const auto before = std::chrono::system_clock::now();
    ASSERT_EQ(kxConvertTiffImageData(const_cast<uint8_t*>(in.data()), out.data(), 41, 7, 3, 12), KXP_OK);
    EXPECT_EQ(Bytes(out.begin() + 16, out.end() - 1), referencePack(in, 7, 3, 12));
    EXPECT_EQ(out.back(), 0xAA);
    uint32_t number = 0;
    int64_t seconds = 0;
    uint32_t microseconds = 0;
    // Copied out because the 8-byte seconds start at offset 4, where a direct read could be
    // misaligned.
    std::memcpy(&number, out.data(), 4);
    std::memcpy(&seconds, out.data() + 4, 8);
    std::memcpy(&microseconds, out.data() + 12, 4);
    EXPECT_EQ(number, 41u);
    EXPECT_NEAR(double(seconds), double(std::chrono::system_clock::to_time_t(before)), 2.0);
    EXPECT_LT(microseconds, 1000000u);

    EXPECT_EQ(kxConvertTiffImageData(nullptr, out.data(), 0, 7, 3, 12), NO_STREAM_IMAGE);
    EXPECT_EQ(kxConvertTiffImageData(const_cast<uint8_t*>(in.data()), nullptr, 0, 7, 3, 12), NO_STREAM_IMAGE);
    // Frames whose packed size does not fit 32 bits are refused before a byte is written.
    Bytes guard(64, 0xAA);
    for (const auto& [width, height, bits] : {std::tuple{65536u, 65536u, 8}, std::tuple{1431998437u, 4293939527u, 12},
                                              std::tuple{0xFFFFFFFFu, 0xFFFFFFFFu, 12}}) {
        // The input is still the small 7 x 3 frame and the output 64 bytes, so the refusal has to
        // come before any pixel is read or written.
        EXPECT_EQ(kxConvertTiffImageData(const_cast<uint8_t*>(in.data()), guard.data(), 0, width, height, bits),
                  BAD_PARAMETER)
            << width << " x " << height << " at " << bits << " bits";
        EXPECT_EQ(guard, Bytes(64, 0xAA));
    }
}

}  // namespace
