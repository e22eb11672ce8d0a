// Shared helpers of the library's tests: a scratch folder, the library log captured in a file, stream
// configurations and seeded TIFF-strip frames.
#pragma once

#include "tvk_internal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tvk_test {

TVK_INTERNAL::KXP_STREAM_CONFIGURATION makeConfig(uint32_t width, uint32_t height, int32_t bitsPerPixel,
                                                  uint32_t frameCount, int32_t frameRate = 30);
// TIFF-strip pixels (rows padded to 4 bytes) with pseudo-random samples from the seed; padding 0xEE.
std::vector<uint8_t> tiffFrame(uint32_t width, uint32_t height, int32_t bitsPerPixel, uint32_t seed);
std::vector<uint8_t> readFile(const std::filesystem::path& path);

// A scratch folder and the library log redirected into a file for one test.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The log lines written since the test started.
    std::string logText() const;
    std::string path(const std::string& name) const { return (folder / name).string(); }

    std::filesystem::path folder;
    std::filesystem::path logPath;
};

}  // namespace tvk_test
