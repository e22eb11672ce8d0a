/*
 * Supplies repeatable input and a private folder for the stream tests. Configurations use a fixed
 * start time and frames come from a seeded generator, so two streams written alike can be compared
 * byte by byte. SetUp makes the folder before it points the log there, and TearDown goes the other
 * way round.
 */
#include "StreamFixture.h"

#include "KxLogger.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace tvk_test {

TVK_INTERNAL::KXP_STREAM_CONFIGURATION makeConfig(uint32_t width, uint32_t height, int32_t bitsPerPixel,
                                                  uint32_t frameCount, int32_t frameRate)
{
    TVK_INTERNAL::KXP_STREAM_CONFIGURATION config;
    config.cameraModel = "Test model";
    config.userComment = "test stream";
    config.width = width;
    config.height = height;
    config.frameRate = frameRate;
    config.exposure = 1000;
    config.bitsPerPixel = bitsPerPixel;
    config.frameCount = frameCount;
    config.focalLength = 35;
    config.timeStartOfStreamSeconds = 1700000000;
    config.timeStartOfStreamMicrosec = 0;
    return config;
}

std::vector<uint8_t> tiffFrame(uint32_t width, uint32_t height, int32_t bitsPerPixel, uint32_t seed)
{
    // At 8 bits a width of 6 gives 6 + 2 = 8 bytes; the outer % 4 keeps a width of 4 from gaining
    // 4 more. At 12 bits a sample takes two bytes, so only odd widths need padding: 3 gives 6 + 2
    // = 8.
    const size_t stride = bitsPerPixel == 8 ? width + (4 - width % 4) % 4 : 2 * width + 2 * (width % 2);
    std::vector<uint8_t> pixels(stride * height, 0xEE);
    std::mt19937 random(seed);
    const size_t bytesPerPixel = bitsPerPixel == 8 ? 1 : 2;
    for (size_t r = 0; r < height; ++r)
        for (size_t i = 0; i < width * bytesPerPixel; ++i)
            pixels[r * stride + i] = uint8_t(random());
    return pixels;
}

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened yields an empty vector, not an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LibraryTest::SetUp()
{
    // mkdtemp overwrites the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tvk_internal_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    logPath = folder / "library.log";
    KX_LOG::KxLogger::factory()->loggerFile(nullptr);
    ASSERT_EQ(KX_LOG::KxLogger::factory()->loggerFile(logPath.c_str()), 0);
}

void LibraryTest::TearDown()
{
    KX_LOG::KxLogger::factory()->loggerFile(nullptr);
    // With an error_code, remove_all does not throw, so a failed clean-up does not fail the test.
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

std::string LibraryTest::logText() const
{
    const std::vector<uint8_t> bytes = readFile(logPath);
    return {bytes.begin(), bytes.end()};
}

}  // namespace tvk_test
