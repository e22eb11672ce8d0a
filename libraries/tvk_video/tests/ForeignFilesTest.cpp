// BMP and JPEG files written by other programs (ImageMagick, exiftool, Python), read back through
// the images and compared with what Python parses from the same files.
#include "VideoTestSupport.h"
#include "kx_bmp.h"
#include "kx_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace TVK_VIDEO;
namespace fs = std::filesystem;

namespace {

// Reads a whole file in binary mode. A file that cannot be opened gives an empty vector rather
// than an error, so callers notice it only through their own checks.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One line of the manifest. The meaning of extra depends on kind: for "bmp" it is the number of
// bits per pixel, for "jpeg" it is "accept" or another word for a file that must be refused.
struct Foreign {
    std::string name, kind;
    uint32_t width = 0, height = 0;
    std::string extra;
    uint32_t components = 0;
};

// Runs the script once for the whole suite and shares its files among the tests, which only read
// them. The members are static because SetUpTestSuite is static and runs before any test object
// exists.
class ForeignFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = (fs::temp_directory_path() / "tvk_video_foreign_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const std::string command = std::string("/usr/bin/python3 ") + SELVANE_FOREIGN_SCRIPT + " " + folder.string();
        // The script must exit with 0; otherwise the suite stops here with the command in the
        // message.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream manifest(folder / "manifest.txt");
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream fields(line);
            Foreign f;
            // Fields are separated by white space, so names cannot contain any. A line without the
            // last field leaves components at 0.
            fields >> f.name >> f.kind >> f.width >> f.height >> f.extra >> f.components;
            files.push_back(f);
        }
        // Guards the loops below, which would pass without checking anything if the manifest were
        // empty.
        ASSERT_EQ(files.size(), 7u);
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static fs::path folder;
    static std::vector<Foreign> files;
};

fs::path ForeignFiles::folder;
std::vector<Foreign> ForeignFiles::files;

// Computes the expected bottom-up rows. rowSize must not be 0, and a partial row at the end would
// be dropped.
std::vector<uint8_t> ReverseRows(const std::vector<uint8_t>& rows, size_t rowSize)
{
    std::vector<uint8_t> out;
    for (size_t r = rows.size() / rowSize; r-- > 0;)
        out.insert(out.end(), rows.begin() + r * rowSize, rows.begin() + (r + 1) * rowSize);
    return out;
}

TEST_F(ForeignFiles, BmpInBothRowOrders)
{
    for (const Foreign& f : files) {
        if (f.kind != "bmp")
            continue;
        SCOPED_TRACE(f.name);
        auto bytes = std::make_unique<std::vector<uint8_t>>(ReadBytes(folder / f.name));
        // Moving the owning pointer into the package does not move the bytes, so this address
        // stays valid for the in-place checks. The header values below are read before the move,
        // as bytes is null afterwards.
        const uint8_t* package = bytes->data();
        const std::vector<uint8_t> topDown = ReadBytes(folder / (f.name + ".topdown"));
        // The row size follows from the reference file, so it includes whatever padding that file
        // holds.
        const size_t rowSize = topDown.size() / f.height;
        const uint32_t offset = tvk_video_test::Le32(*bytes, 10);
        // A negative height in the header means that the top row is stored first.
        const bool storedTopDown = static_cast<int32_t>(tvk_video_test::Le32(*bytes, 22)) < 0;

        KX_BMP::KxBMP bmp;
        ASSERT_EQ(bmp.AttachImagePkg(KxImagePkg::CreateImagePkg(std::move(bytes))), IMAGE_ATTACHED);
        EXPECT_EQ(bmp.GetWidth(), f.width);
        EXPECT_EQ(bmp.GetHeight(), f.height);
        EXPECT_EQ(bmp.GetBitsPerPixel(), std::stoul(f.extra));
        EXPECT_EQ(bmp.GetFullFramesize(), topDown.size());
        uint32_t size = 0;
        FRAME_PLANAR_DATA planes;
        const uint8_t* top = bmp.GetAttachedFrameData(size, planes, TOP_DOWN);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(top, top + size), topDown);
        EXPECT_EQ(planes.rowSize[0], rowSize);
        EXPECT_EQ(top == package + offset, storedTopDown); // the stored order is handed out in place
        const uint8_t* bottom = bmp.GetAttachedFrameData(size, planes, BOTTOM_UP);
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(std::vector<uint8_t>(bottom, bottom + size), ReverseRows(topDown, rowSize));
        // Exactly one of the two orders may point into the package; the other must come from a
        // separate buffer.
        EXPECT_EQ(bottom == package + offset, !storedTopDown);
    }
}

TEST_F(ForeignFiles, JpegCheck)
{
    for (const Foreign& f : files) {
        if (f.kind != "jpeg")
            continue;
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> bytes = ReadBytes(folder / f.name);
        KX_JPEG::KxJPEG jpeg;
        tvk_video_test::LogLines log;
        const IMAGE_STATUS status = jpeg.AttachImagePkg(KxImagePkg::CreateImagePkg(bytes.data(), static_cast<uint32_t>(bytes.size())));
        // An accepted file must match the manifest, with 8 bits for each component, so 3
        // components give 24 bits per pixel.
        if (f.extra == "accept") {
            ASSERT_EQ(status, IMAGE_ATTACHED) << log.text();
            EXPECT_EQ(jpeg.GetWidth(), f.width);
            EXPECT_EQ(jpeg.GetHeight(), f.height);
            EXPECT_EQ(jpeg.GetBitsPerPixel(), 8 * f.components);
        } else {
            EXPECT_EQ(status, IMAGE_REJECTED);
            // A refusal has to leave some message, though its wording is not fixed here.
            EXPECT_FALSE(log.text().empty());
        }
    }
}

} // namespace
