// Hostile input: headers that claim frames of gigabytes in a few hundred bytes, then seeded
// truncations, boundary values in every header field and random bytes over BMP, planar BMP and
// JPEG seeds. Each case runs on a fresh image and on one that holds a good
// frame, asks for both row orders and the getters, and must end accepted and sound, or rejected
// or null with a log line. Run under ASan/UBSan as well.
#include "AddressSpaceCeiling.h"
#include "VideoTestSupport.h"
#include "kx_bmp.h"
#include "kx_jpeg.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <random>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;
using tvk_video_test::Record;

namespace {

using Bytes = std::vector<uint8_t>;
using Factory = std::function<std::unique_ptr<KxImage>()>;

Bytes BmpSeed(uint16_t depth)
{
    Record record;
    record.size(5, 3);
    KX_BMP::KxBMP writer;
    writer.CreateHeader(depth == 8 ? FOURCC_Y8 : FOURCC_RGB2, record.pm());
    Bytes file = *writer.GetHeader();
    const size_t pixels = depth == 8 ? 8 * 3 : 16 * 3;
    for (size_t i = 0; i < pixels; ++i)
        file.push_back(static_cast<uint8_t>(i * 11));
    return file;
}

Bytes PlanarSeed(uint32_t fourcc)
{
    Record record;
    record.size(6, 4);
    KX_BMP::KxBMPPlanar writer;
    writer.CreateHeader(fourcc, record.pm());
    Bytes file = *writer.GetHeader();
    file.resize(54 + writer.GetFullFramesize(), 0x5A);
    return file;
}

Bytes JpegSeed()
{
    Bytes d = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    d.resize(d.size() + 14, 0);
    d.insert(d.end(), {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'});
    d.insert(d.end(), {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x20, 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    d.insert(d.end(), {0xFF, 0xD9});
    return d;
}

uint64_t Touch(const uint8_t* data, uint32_t size)
{
    uint64_t sum = 0;
    for (uint32_t i = 0; i < size; ++i)
        sum += data[i];
    return sum;
}

// Log lines are checked case by case, or (for long loops, where capturing each case costs more
// than the case) counted over a batch: every refusal must add at least one line.
struct LogCheck {
    bool perCase = true;
    size_t refusals = 0;
};

// One hostile package on one image: every answer must be sound.
void Exercise(KxImage& image, const Bytes& data, const std::string& what, LogCheck& check)
{
    const uint32_t size = static_cast<uint32_t>(data.size());
    IMAGE_STATUS status;
    {
        std::optional<LogLines> log;
        if (check.perCase)
            log.emplace();
        status = image.AttachImagePkg(KxImagePkg::CreateImagePkg(data.data(), size));
        if (status == IMAGE_REJECTED && size > 0) {
            ++check.refusals;
            if (log) {
                ASSERT_FALSE(log->text().empty()) << what << ": rejected without a log line";
            }
        }
    }
    image.GetWidth();
    image.GetHeight();
    image.GetBitsPerPixel();
    image.GetRowAlignment();
    const uint32_t full = image.GetFullFramesize();
    for (const FRAME_ORIENTATION orientation : {TOP_DOWN, BOTTOM_UP}) {
        std::optional<LogLines> log;
        if (check.perCase)
            log.emplace();
        uint32_t frameSize = 0;
        FRAME_PLANAR_DATA planes;
        const uint8_t* frame = image.GetAttachedFrameData(frameSize, planes, orientation);
        if (frame == nullptr) {
            // Every null logs, except a frame asked of an image that holds nothing (JPEG: no frame).
            if (status == IMAGE_ATTACHED && image.GetImageType() != KX_JPEG_IMAGE) {
                ++check.refusals;
                if (log) {
                    ASSERT_FALSE(log->text().empty()) << what << ": null without a log line";
                }
            }
            continue;
        }
        ASSERT_EQ(status, IMAGE_ATTACHED) << what;
        Touch(frame, frameSize);
        if (image.GetImageType() != KX_JPEG_IMAGE) {
            ASSERT_EQ(frameSize, full) << what;
            for (uint32_t p = 0; p < planes.planeCount; ++p)
                ASSERT_NE(planes.plane[p], nullptr) << what;
        } else {
            ASSERT_EQ(frameSize, size) << what;
        }
    }
}

void RunCase(const Factory& make, const Bytes& seed, const Bytes& data, const std::string& what, LogCheck& check)
{
    auto fresh = make();
    Exercise(*fresh, data, what + " (fresh)", check);
    auto attached = make();
    ASSERT_EQ(attached->AttachImagePkg(KxImagePkg::CreateImagePkg(seed.data(), static_cast<uint32_t>(seed.size()))),
        IMAGE_ATTACHED);
    Exercise(*attached, data, what + " (attached)", check);
}

void RunCase(const Factory& make, const Bytes& seed, const Bytes& data, const std::string& what)
{
    LogCheck check;
    RunCase(make, seed, data, what, check);
}

void Put32(Bytes& d, size_t offset, uint32_t value)
{
    if (offset + 4 <= d.size())
        std::memcpy(d.data() + offset, &value, 4);
}

struct Seed {
    const char* name;
    Factory make;
    Bytes bytes;
    bool bmpHeader;
};

std::vector<Seed> Seeds()
{
    return {
        {"BMP 24-bit", [] { return std::make_unique<KX_BMP::KxBMP>(); }, BmpSeed(24), true},
        {"BMP 8-bit", [] { return std::make_unique<KX_BMP::KxBMP>(); }, BmpSeed(8), true},
        {"planar Y8", [] { return std::make_unique<KX_BMP::KxBMPPlanar>(); }, PlanarSeed(FOURCC_Y8), true},
        {"planar NV12", [] { return std::make_unique<KX_BMP::KxBMPPlanar>(); }, PlanarSeed(FOURCC_NV12), true},
        {"JPEG", [] { return std::make_unique<KX_JPEG::KxJPEG>(); }, JpegSeed(), false},
    };
}

// Headers that claim frames of up to 4 GiB over a few hundred bytes of pixels: the frame is refused
// with a line before anything of the claimed size is allocated (the address-space ceiling turns
// such an allocation into a failure at once), in both row orders and both row orders on file.
TEST(HostileInput, ClaimedFrameSizeIsCheckedBeforeAllocation)
{
    struct Claim {
        const char* what;
        uint32_t fourcc;
        uint16_t width;
        uint16_t height;
        size_t pixelBytes;
    };
    const Claim claims[] = {
        {"24-bit 21845 x 65535 in 369 bytes", FOURCC_RGB2, 21845, 65535, 369 - 54},
        {"8-bit 65535 x 65535", FOURCC_Y8, 65535, 65535, 400},
        {"24-bit 34640 x 34640", FOURCC_RGB2, 34640, 34640, 96},
    };
    for (const Claim& claim : claims) {
        Record record;
        record.size(claim.width, claim.height);
        KX_BMP::KxBMP writer;
        ASSERT_GT(writer.CreateHeader(claim.fourcc, record.pm()), 0) << claim.what;
        Bytes file = *writer.GetHeader();
        file.resize(file.size() + claim.pixelBytes, 0x42);
        for (const bool bottomRowFirst : {false, true}) {
            Bytes stored = file;
            if (bottomRowFirst)
                Put32(stored, 22, claim.height);  // a positive height: rows stored bottom-up
            for (const FRAME_ORIENTATION orientation : {TOP_DOWN, BOTTOM_UP}) {
                const std::string what = std::string(claim.what) + (bottomRowFirst ? ", bottom-up" : ", top-down")
                    + (orientation == TOP_DOWN ? ", asked top-down" : ", asked bottom-up");
                KX_BMP::KxBMP image;
                ASSERT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(stored.data(), static_cast<uint32_t>(stored.size()))),
                    IMAGE_ATTACHED) << what;
                const uint8_t* frame = nullptr;
                uint32_t frameSize = 0;
                FRAME_PLANAR_DATA planes;
                bool capped = false;
                bool allocated = false;
                LogLines log;  // also takes gtest's own lines until text(): checks come after it
                {
                    const selvane_test::AddressSpaceCeiling ceiling;
                    capped = ceiling.active();
                    try {
                        frame = image.GetAttachedFrameData(frameSize, planes, orientation);
                    } catch (const std::bad_alloc&) {
                        allocated = true;
                    }
                }
                const bool logged = !log.text().empty();
                ASSERT_TRUE(capped);
                EXPECT_FALSE(allocated) << what << ": allocated the claimed frame";
                EXPECT_EQ(frame, nullptr) << what;
                EXPECT_TRUE(logged) << what << ": refused without a line";
            }
        }
    }
}

TEST(HostileInput, EveryTruncation)
{
    for (const Seed& seed : Seeds()) {
        LogCheck check{false, 0};
        LogLines log;
        for (size_t length = 0; length <= seed.bytes.size(); ++length) {
            const Bytes cut(seed.bytes.begin(), seed.bytes.begin() + static_cast<std::ptrdiff_t>(length));
            RunCase(seed.make, seed.bytes, cut, std::string(seed.name) + " cut to " + std::to_string(length), check);
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(check.refusals, seed.bytes.size());
        EXPECT_GE(log.lines(), check.refusals) << seed.name;
    }
}

TEST(HostileInput, HeaderFieldBoundaries)
{
    const uint32_t values[] = {0xFFFFFFFFu, 0, 1, 53, 54, 65535, 65536, 0x7FFFFFFF, 0x80000000u};
    for (const Seed& seed : Seeds()) {
        if (!seed.bmpHeader)
            continue;
        const uint32_t size = static_cast<uint32_t>(seed.bytes.size());
        // File size, pixel offset, DIB size, width, height, planes and depth, compression, image size.
        for (const size_t field : {2u, 10u, 14u, 18u, 22u, 26u, 28u, 30u, 34u}) {
            std::vector<uint32_t> tried(std::begin(values), std::end(values));
            tried.insert(tried.end(), {size, size + 1, 0xFFFF0000u /* height -65536 */});
            for (const uint32_t value : tried) {
                Bytes mutated = seed.bytes;
                Put32(mutated, field, value);
                RunCase(seed.make, seed.bytes, mutated,
                    std::string(seed.name) + " field " + std::to_string(field) + " = " + std::to_string(value));
                if (HasFatalFailure())
                    return;
            }
        }
    }
}

TEST(HostileInput, JpegSegments)
{
    const Seed jpeg = Seeds().back();
    // The positions of the segment lengths and of the start-of-frame fields in the seed.
    for (const size_t at : {4u, 22u, 29u, 33u, 34u, 36u, 38u}) {
        for (const uint16_t value : {0, 1, 2, 3, 0xFF, 0xFFFF}) {
            Bytes mutated = jpeg.bytes;
            mutated[at] = static_cast<uint8_t>(value >> 8);
            mutated[at + 1] = static_cast<uint8_t>(value);
            RunCase(jpeg.make, jpeg.bytes, mutated, "JPEG bytes " + std::to_string(at) + " = " + std::to_string(value));
            if (HasFatalFailure())
                return;
        }
    }
    for (const Bytes& tiny : {Bytes{}, Bytes{0xFF}, Bytes{0xFF, 0xD8, 0xFF}, Bytes{0xFF, 0xD8, 0xFF, 0xC0}}) {
        RunCase(jpeg.make, jpeg.bytes, tiny, "JPEG of " + std::to_string(tiny.size()) + " bytes");
        if (HasFatalFailure())
            return;
    }
}

TEST(HostileInput, RandomBytes)
{
    std::mt19937 random(20261213);
    for (const Seed& seed : Seeds()) {
        // Mutations stay in the first 64 bytes (the headers); the 8-bit table is not interpreted.
        for (int round = 0; round < 400; ++round) {
            Bytes mutated = seed.bytes;
            const int flips = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < flips; ++i)
                mutated[random() % std::min<size_t>(64, mutated.size())] = static_cast<uint8_t>(random());
            if (random() % 4 == 0)
                mutated.resize(random() % (mutated.size() + 1));
            RunCase(seed.make, seed.bytes, mutated, std::string(seed.name) + " round " + std::to_string(round));
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(HostileInput, RandomCreateFrame)
{
    std::mt19937 random(7);
    const uint32_t fourccs[] = {FOURCC_Y8, FOURCC_BYR1, FOURCC_BYR2, FOURCC_Y16, FOURCC_RGB2, FOURCC_ARGB, FOURCC_NV12, 0, 0x12345678};
    const uint32_t sizes[] = {0, 1, 2, 3, 7, 64, 641, 65535, 65536, 0x7FFFFFFF, 0xFFFFFFFF};
    Bytes buffer(1 << 16, 0x33);
    for (int round = 0; round < 3000; ++round) {
        const uint32_t fourcc = fourccs[random() % std::size(fourccs)];
        const uint32_t w = random() % 2 ? sizes[random() % std::size(sizes)] : random() % 300;
        const uint32_t h = random() % 2 ? sizes[random() % std::size(sizes)] : random() % 300;
        const uint32_t align = random() % 10;
        const uint32_t length = random() % 2 ? static_cast<uint32_t>(random() % buffer.size())
                                             : static_cast<uint32_t>(KxFrame::FrameSize64(fourcc, KxFrame::RowSize64(w, 1, 1), h));
        bool ok = false;
        LogLines log;
        auto frame = KxFrame::CreateFrame(ok, fourcc, w, h, align, TOP_DOWN, buffer.data(),
            std::min<uint32_t>(length, static_cast<uint32_t>(buffer.size())));
        ASSERT_TRUE(frame);
        if (!ok) {
            ASSERT_FALSE(log.text().empty());
            ASSERT_EQ(frame->GetFrameData(), nullptr);
            continue;
        }
        ASSERT_LE(frame->GetFrameDataSize(), buffer.size());
        ASSERT_EQ(frame->GetFrameDataSize(), frame->GetFrameSize());
        FRAME_PLANAR_DATA planes;
        frame->GetPlanarData(planes);
        if (planes.plane[1] != nullptr) {
            ASSERT_LE(planes.plane[1], buffer.data() + frame->GetFrameDataSize());
        }
    }
}

} // namespace
