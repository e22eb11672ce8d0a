/*
 * Pins down how image packages hold their bytes and how an image reacts to attaching good, bad,
 * empty and null packages. A small subclass stands in for a real format, so the tests pick the
 * geometry and the verdict on the data while the base class does the status and size work. One
 * image is carried through a whole chain of attachments, so the order of the steps in the status
 * test matters. The last test covers the factory and a frame request on an image that holds
 * nothing.
 */
#include "VideoTestSupport.h"
#include "kx_image.h"

#include <gtest/gtest.h>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;

namespace {

// An image whose check and geometry the test chooses.
class TestImage : public KxImage {
public:
    int CreateHeader(uint32_t, const pm_metadata_type*) override { return 0; }
    std::unique_ptr<std::vector<uint8_t>> GetHeader() override { return {}; }
    IMAGE_FORMAT GetImageType() const override { return KX_TIF_IMAGE; }
    // Reads the first byte without looking at the size, so an empty package has to be rejected
    // before this is called.
    bool VerifyImageData(const uint8_t* data, uint32_t) override { return data[0] != 'X'; }
    // Until the geometry is valid the getters answer from the test's fields, and afterwards from
    // the base class. Without this switch a later change to w would show through and the caching
    // check would fail.
    uint32_t GetWidth() const override { return IsGeometryValid() ? KxImage::GetWidth() : w; }
    uint32_t GetHeight() const override { return IsGeometryValid() ? KxImage::GetHeight() : h; }
    uint32_t GetBitsPerPixel() const override { return IsGeometryValid() ? KxImage::GetBitsPerPixel() : bits; }
    uint32_t GetRowAlignment() const override { return IsGeometryValid() ? KxImage::GetRowAlignment() : align; }
    uint32_t w = 3, h = 2, bits = 24, align = 4;
};

TEST(KxImagePkg, BorrowsOwnsOrIsEmpty)
{
    const uint8_t bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(KxImagePkg::CreateImagePkg(bytes, 4)->GetData(), bytes);
    EXPECT_EQ(KxImagePkg::CreateImagePkg(bytes, 4)->GetDataSize(), 4u);
    // A null pointer with a claimed size of 100 must also report size 0, so size and pointer
    // agree.
    std::unique_ptr<KxImagePkg> empties[] = {KxImagePkg::CreateImagePkg(nullptr, 100),
        KxImagePkg::CreateImagePkg(bytes, 0), KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>()),
        KxImagePkg::CreateImagePkg(std::unique_ptr<std::vector<uint8_t>>())};
    for (const auto& package : empties) {
        EXPECT_EQ(package->GetDataSize(), 0u);
        EXPECT_EQ(package->GetData(), nullptr);
    }
    auto vector = std::make_unique<std::vector<uint8_t>>(3, 9);
    // Taken before the move, because the unique_ptr is null afterwards. Equality below shows that
    // the buffer was taken over and not copied.
    const uint8_t* inside = vector->data();
    auto owning = KxImagePkg::CreateImagePkg(std::move(vector));
    EXPECT_FALSE(vector);
    EXPECT_EQ(owning->GetData(), inside);
    EXPECT_EQ(owning->GetDataSize(), 3u);
}

TEST(KxImage, StatusMachine)
{
    const uint8_t good[4] = {'G', 0, 0, 0};
    const uint8_t bad[4] = {'X', 0, 0, 0};
    TestImage image;
    {
        LogLines log;
        // Null leaves a new image at IMAGE_INITIAL; only after an attachment does it lead to
        // IMAGE_EMPTY, as checked further down.
        EXPECT_EQ(image.AttachImagePkg(nullptr), IMAGE_INITIAL);
        EXPECT_TRUE(log.has("imagePkgToAttach was a nullptr."));
    }
    EXPECT_FALSE(image.HasImageData());
    EXPECT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(nullptr, 100)), IMAGE_REJECTED);
    EXPECT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(good, 4)), IMAGE_ATTACHED);
    EXPECT_TRUE(image.HasImageData());
    EXPECT_EQ(image.GetImageData(), good);
    EXPECT_EQ(image.GetFullFramesize(), 24u); // rows of 9 bytes padded to 12
    // A rejected package also drops the good one attached before it.
    EXPECT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(bad, 4)), IMAGE_REJECTED);
    EXPECT_FALSE(image.HasImageData());
    EXPECT_EQ(image.GetImageDataSize(), 0u);
    EXPECT_EQ(image.GetImageData(), nullptr);
    EXPECT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(good, 4)), IMAGE_ATTACHED);
    {
        LogLines log;
        EXPECT_EQ(image.AttachImagePkg(nullptr), IMAGE_EMPTY);
    }
    EXPECT_EQ(image.GetImageData(), nullptr);
    // The geometry cached at the first attachment stays.
    image.w = 100;
    EXPECT_EQ(image.GetWidth(), 3u);
}

TEST(KxImage, GeometryNeedsAllFourValues)
{
    const uint8_t good[1] = {'G'};
    TestImage image;
    // One zero value is enough to make the geometry invalid, yet the attachment itself succeeds
    // because the data check passes.
    image.h = 0;
    EXPECT_EQ(image.AttachImagePkg(KxImagePkg::CreateImagePkg(good, 1)), IMAGE_ATTACHED);
    EXPECT_FALSE(image.IsGeometryValid());
    EXPECT_EQ(image.GetFullFramesize(), 0u);
}

TEST(KxImage, FactoryAndFrameDataWithoutPackage)
{
    for (uint32_t kind = 0; kind < 5; ++kind) {
        auto image = KxImage::CreateImage(static_cast<IMAGE_FORMAT>(kind));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetImageType(), kind);
        EXPECT_EQ(image->GetImageStatus(), IMAGE_INITIAL);
    }
    EXPECT_FALSE(KxImage::CreateImage(static_cast<IMAGE_FORMAT>(5)));
    auto tiff = KxImage::CreateImage(KX_TIF_IMAGE);
    // Nonzero start values, so the zeros below prove that the failing call resets both outputs.
    uint32_t size = 7;
    FRAME_PLANAR_DATA planes;
    planes.planeCount = 3;
    EXPECT_EQ(tiff->GetAttachedFrameData(size, planes, TOP_DOWN), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(planes.planeCount, 0u);
}

} // namespace
