// image-samples <folder>: writes still images through the video library's facade (header, then
// the pixels of a test pattern) and a manifest that tells a checker what each file holds.
//
// BMP, planar BMP and TIFF files for every pixel format each accepts at widths 641 and 1282, DNG
// files for 8- and 16-bit Bayer frames of several sensors, and the metadata text and X_CFG record
// of the capture record the files were made from.

#include "kx_dng.h"
#include "kx_image_file.h"
#include "kx_video.h"
#include "pm_metadata.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace TVK_VIDEO;

namespace {

// The test pattern: sample c of pixel (x, y). Python's checker computes the same values.
uint32_t Pattern(uint32_t x, uint32_t y, uint32_t c, uint32_t bits)
{
    // The mask wraps the value into 16 bits. For x = 100, y = 10, c = 1 the sum is 8809, times 13
    // is 114517, and 48981 remains. A change to either formula has to be made in the checker as
    // well.
    if (bits == 16)
        return ((x * 37 + y * 101 + c * 4099) * 13) & 0xFFFF;
    return (x * 3 + y * 7 + c * 50) & 0xFF;
}

// One file to write. The same entry drives the capture record, the header, the pixels and the
// manifest line, so these four cannot disagree about format or size. sensor is 0 for the files
// that are not DNG.
struct Sample {
    std::string name;
    VIDEO_CODEC codec;
    uint32_t fourcc;
    uint32_t width;
    uint32_t height;
    uint32_t sensor;
};

pm_metadata_type Record(const Sample& s)
{
    // The braces zero the whole record, so fields that are not set below have a fixed value and
    // record.pm comes out the same on each run.
    pm_metadata_type r{};
    TVK_METADATA::setFieldText(r.make, "Tervik");
    TVK_METADATA::setFieldText(r.model, "Pyrel X9");
    TVK_METADATA::setFieldText(r.software_version, "2.4.1");
    TVK_METADATA::setFieldText(r.camera_name, "samples");
    // 64 characters: the comment field without a terminator.
    TVK_METADATA::setFieldText(r.comment, "Image samples: a test pattern written through the video library");
    // The record holds sizes in 16 bits; the largest sample side is 1282, so the casts lose
    // nothing.
    r.width = static_cast<uint16_t>(s.width);
    r.height = static_cast<uint16_t>(s.height);
    r.sensor_type = s.sensor;
    r.as_shot_red = 0x10000000;
    r.as_shot_green = 0x0C000000;
    r.as_shot_blue = 0x18000000;
    r.fps = 1000;
    r.shutter_speed = 500;
    r.frame_count = 1000;
    r.start_frame = 900;
    r.trigger_frame = 100;
    r.bit_mode = 17;
    r.red_gain = r.green_gain = r.blue_gain = 256;
    r.binning = r.subsampling = 1;
    r.trigger_percent = 50;
    return r;
}

// The pixels that follow the header, in the layout of the file's format.
std::vector<uint8_t> Pixels(const Sample& s)
{
    std::vector<uint8_t> out;
    const uint32_t w = s.width;
    const uint32_t h = s.height;
    // These two formats take two bytes for a sample, the others here take one. The flag matters
    // only in the last branch, since the BMP branches write 8-bit samples.
    const bool sixteen = s.fourcc == FOURCC_BYR2 || s.fourcc == FOURCC_Y16;
    const bool rgb = s.fourcc == FOURCC_RGB2 || s.fourcc == FOURCC_ARGB;
    if (s.codec == KX_BMP_CODEC) {
        const uint32_t samples = rgb ? 3 : 1;
        // BMP rows are padded to a multiple of 4 bytes. At width 641 a grey row grows from 641 to
        // 644 bytes and an RGB row from 1923 to 1924.
        const uint32_t row = (samples * w + 3) / 4 * 4;
        for (uint32_t y = 0; y < h; ++y) { // the header's negative height: top row first
            for (uint32_t x = 0; x < w; ++x) {
                for (uint32_t c = 0; c < samples; ++c) // stored B, G, R: sample c is written at 2 - c
                    out.push_back(static_cast<uint8_t>(Pattern(x, y, rgb ? 2 - c : 0, 8)));
            }
            // Appends the zero bytes that complete the row, for example 3 for a grey row of 641
            // pixels.
            out.resize(out.size() + (row - samples * w), 0);
        }
        return out;
    }
    if (s.codec == KX_BMP_PLANAR_CODEC) {
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                out.push_back(static_cast<uint8_t>(Pattern(x, y, 0, 8)));
        if (s.fourcc == FOURCC_NV12) {
            // The second plane starts at a multiple of 64 bytes. At 641 x 23 the first plane has
            // 14743 bytes, so 41 zeros bring it to 14784.
            out.resize((out.size() + 63) / 64 * 64, 0);
            // The second plane has half as many bytes as the first, rounded down: 7371 for 14743.
            // It is filled as one run of bytes, w to a row, with the pattern of sample 1 so that
            // it differs from the first plane.
            for (uint32_t i = 0; i < w * h / 2; ++i)
                out.push_back(static_cast<uint8_t>(Pattern(i % w, i / w, 1, 8)));
        }
        return out;
    }
    const uint32_t samples = rgb ? 3 : 1;
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            for (uint32_t c = 0; c < samples; ++c) {
                const uint32_t v = Pattern(x, y, c, sixteen ? 16 : 8);
                // Low byte first: 0x1234 is stored as 34 12. Rows follow each other without
                // padding in this branch, which serves both TIFF and DNG.
                out.push_back(static_cast<uint8_t>(v));
                if (sixteen)
                    out.push_back(static_cast<uint8_t>(v >> 8));
            }
        }
    }
    return out;
}

const char* Kind(VIDEO_CODEC codec)
{
    switch (codec) {
    case KX_BMP_CODEC:
        return "bmp";
    case KX_BMP_PLANAR_CODEC:
        return "planar";
    case KX_DNG_CODEC:
        return "dng";
    // The only codec in the sample list that gets here is the TIFF one; a new codec needs its own
    // case or the manifest will call it tiff.
    default:
        return "tiff";
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: image-samples <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    std::vector<Sample> samples;
    // Neither width is a multiple of 4, so each BMP sample exercises the row padding, and 641 adds
    // an odd width.
    for (const uint32_t width : {641u, 1282u}) {
        const uint32_t height = 23;
        const std::string w = std::to_string(width);
        // One entry names std::pair so that the element type of the list can be deduced; the plain
        // braces after it are converted to that type.
        for (const auto& [fourcc, name] : {std::pair{FOURCC_Y8, "Y8"}, {FOURCC_BYR1, "BYR1"}, {FOURCC_RGB2, "RGB2"}})
            samples.push_back({std::string("bmp_") + name + "_" + w + ".bmp", KX_BMP_CODEC, fourcc, width, height, 0});
        for (const auto& [fourcc, name] : {std::pair{FOURCC_Y8, "Y8"}, {FOURCC_NV12, "NV12"}})
            samples.push_back({std::string("planar_") + name + "_" + w + ".planar", KX_BMP_PLANAR_CODEC, fourcc, width, height, 0});
        for (const auto& [fourcc, name] : {std::pair{FOURCC_Y8, "Y8"}, {FOURCC_BYR1, "BYR1"}, {FOURCC_BYR2, "BYR2"},
                 {FOURCC_Y16, "Y16"}, {FOURCC_RGB2, "RGB2"}, {FOURCC_ARGB, "ARGB"}})
            samples.push_back({std::string("tiff_") + name + "_" + w + ".tif", KX_TIFF_STACK_CODEC, fourcc, width, height, 0});
    }
    for (const auto& [sensor, name] : {std::pair{KX_DNG::SENSOR_AL5C, "AL5C"}, {KX_DNG::SENSOR_X9HC, "X9HC"},
             {KX_DNG::SENSOR_X3HC, "X3HC"}, {0x4C313343u, "L13C"}}) {
        // bits holds the name of the format, not a number, and goes into the file name. Four
        // sensors with two formats give eight DNG files.
        for (const auto& [fourcc, bits] : {std::pair{FOURCC_BYR1, "BYR1"}, {FOURCC_BYR2, "BYR2"}})
            samples.push_back({std::string("dng_") + name + "_" + bits + ".dng", KX_DNG_CODEC, fourcc, 64, 48, sensor});
    }

    std::ofstream manifest(folder / "manifest.txt");
    int failures = 0;
    for (const Sample& s : samples) {
        const pm_metadata_type record = Record(s);
        // An empty result means that no header could be made for this codec and format. The sample
        // is then counted as failed and gets no manifest line.
        const auto header = KxVideo::CreateImageHeader(s.codec, s.fourcc, &record);
        if (!header) {
            std::fprintf(stderr, "image-samples: no header for %s\n", s.name.c_str());
            ++failures;
            continue;
        }
        const std::vector<uint8_t> pixels = Pixels(s);
        const std::string path = (folder / s.name).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // errno is read only when open failed, and before any other call can change it. Otherwise
        // the writer's result is taken, where 0 means success and other values are printed as
        // errno codes.
        const int error = fd < 0 ? errno : WriteStillImage(fd, *header, pixels.data(), pixels.size());
        if (fd >= 0)
            ::close(fd);
        if (error != 0) {
            std::fprintf(stderr, "image-samples: cannot write %s: %s\n", path.c_str(), std::strerror(error));
            ++failures;
        }
        // The header size comes last in the line because it tells the checker where the pixels
        // begin. The order of the columns is a contract with that checker.
        manifest << s.name << ' ' << Kind(s.codec) << ' ' << FourccToString(s.fourcc) << ' ' << s.width << ' '
                 << s.height << ' ' << s.sensor << ' ' << header->size() << '\n';
    }

    // The metadata text and X_CFG record of the record the samples were made from.
    Sample base{"", KX_TIFF_STACK_CODEC, FOURCC_Y8, 641, 23, KX_DNG::SENSOR_X9HC};
    const pm_metadata_type record = Record(base);
    // The record is written as its raw bytes, so the file follows the struct's layout in memory.
    // The temporary stream closes at the end of the statement.
    std::ofstream(folder / "record.pm", std::ios::binary).write(reinterpret_cast<const char*>(&record), sizeof record);
    std::string text;
    if (KxVideo::CreateMetadataString(text, &record, sizeof record, 10, 19, nullptr) > 0)
        std::ofstream(folder / "metadata.txt", std::ios::binary) << text;
    else
        ++failures;
    std::unique_ptr<std::vector<uint8_t>> xcfg;
    // Only a result of exactly 49 is accepted, so a change in the length of this record shows up
    // as a failure. xcfg is dereferenced only after that test.
    if (KxVideo::CreateX_CFG_MetadataString(xcfg, &record, sizeof record, 10, 19) == 49)
        std::ofstream(folder / "metadata.xcfg", std::ios::binary)
            .write(reinterpret_cast<const char*>(xcfg->data()), static_cast<std::streamsize>(xcfg->size()));
    else
        ++failures;
    std::printf("image-samples: %zu files in %s\n", samples.size(), folder.c_str());
    return failures == 0 ? 0 : 1;
}
