#pragma once

// Helpers of the AVI tests: frames made in memory, a scratch folder in the build tree, the
// Python walker and ffmpeg/ffprobe run as child processes.

#include "kx_avi_stream.h"
#include "kx_bmp.h"
#include "kx_jpeg.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace avi_test {

namespace fs = std::filesystem;
using TVK_VIDEO::KxImage;
using TVK_VIDEO::KxImagePkg;

// A whole BMP file of w x h at 8 (grey table of 2048 entries, as the cameras send) or 24 bits;
// rows bottom-up, padded to 4 bytes. pixels, when given, receives the top-down unpadded pixels.
inline std::vector<uint8_t> BmpFile(uint32_t w, uint32_t h, uint32_t bits, uint32_t seed,
    std::vector<uint8_t>* pixels = nullptr)
{
    const uint32_t bpp = bits / 8;
    const uint32_t row = (w * bpp + 3) / 4 * 4;
    const uint32_t table = bits == 8 ? 8192 : 0;
    const uint32_t offset = 54 + table;
    std::vector<uint8_t> b(offset + static_cast<size_t>(row) * h, 0);
    auto put = [&](size_t o, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b[o + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, static_cast<uint32_t>(b.size()), 4);
    put(10, offset, 4);
    put(14, 40, 4);
    put(18, w, 4);
    put(22, h, 4);
    put(26, 1, 2);
    put(28, bits, 2);
    put(34, row * h, 4);
    put(46, bits == 8 ? 256 : 0, 4);
    for (uint32_t n = 0; n < table / 4; ++n)
        put(54 + 4 * n, (n % 256) * 0x010101u, 4);
    std::mt19937 rng(seed);
    if (pixels != nullptr)
        pixels->assign(static_cast<size_t>(w) * h * bpp, 0);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w * bpp; ++x) {
            const auto v = static_cast<uint8_t>(rng());
            b[offset + static_cast<size_t>(h - 1 - y) * row + x] = v; // y counts from the top
            if (pixels != nullptr)
                (*pixels)[static_cast<size_t>(y) * w * bpp + x] = v;
        }
    }
    return b;
}

inline std::shared_ptr<KxImage> Attach(std::shared_ptr<KxImage> image, const std::vector<uint8_t>& bytes)
{
    image->AttachImagePkg(KxImagePkg::CreateImagePkg(std::make_unique<std::vector<uint8_t>>(bytes)));
    return image;
}

inline std::shared_ptr<KxImage> Bmp(uint32_t w, uint32_t h, uint32_t bits, uint32_t seed)
{
    return Attach(std::make_shared<KX_BMP::KxBMP>(), BmpFile(w, h, bits, seed));
}

inline std::shared_ptr<KxImage> Jpeg(const std::vector<uint8_t>& bytes)
{
    return Attach(std::make_shared<KX_JPEG::KxJPEG>(), bytes);
}

inline std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs a shell command; its standard output, and its exit status in status.
inline std::string Shell(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    const int rc = pclose(pipe);
    if (status != nullptr)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

inline std::string Quote(const fs::path& p)
{
    return "'" + p.string() + "'";
}

inline std::string Tool()
{
    return std::string("/usr/bin/python3 ") + SELVANE_AVI_TOOL;
}

// The walker's summary of a file; fails the test when the walker finds the file inconsistent.
inline QJsonObject Walk(const fs::path& file)
{
    int status = 0;
    const std::string out = Shell(Tool() + " walk " + Quote(file) + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
}

inline std::string Probe(const fs::path& file, const std::string& entries)
{
    return Shell("ffprobe -v error -select_streams v -show_entries " + entries + " -of default=nw=1 " + Quote(file));
}

// A scratch folder in the build tree, removed with everything in it.
class Scratch {
public:
    explicit Scratch(const std::string& name)
        : path_(fs::path(SELVANE_AVI_TMP) / (name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Whether the folder's file system keeps holes: a 64 MiB sparse probe file that takes little space.
inline bool KeepsHoles(const fs::path& folder)
{
    const fs::path probe = folder / "hole-probe";
    {
        std::ofstream out(probe, std::ios::binary);
        out.seekp(64 << 20);
        out.put(1);
    }
    struct stat st {};
    const bool sparse = ::stat(probe.c_str(), &st) == 0 && st.st_blocks * 512 < (1 << 20);
    fs::remove(probe);
    return sparse;
}

} // namespace avi_test
