// tvk-internal-check: loads libtvk_internal.so with dlopen(), resolves every export and writes two
// packed streams of frames made from a seed:
//
//   tvk-internal-check <libtvk_internal.so> <output folder> [seed]
//
// <folder>/check8.duz (8 bits, 13 x 7 pixels) and <folder>/check12.duz (12 bits, 14 x 6 pixels), eight
// frames each at 30 fps from 1700000000 s + 250000 us. Frames 0-2, 4, 6 and 7 are added as TIFF-strip
// pixels, frame 5 as a caller-packed frame (packed by kxConvertTiffImageData, its header set to the
// frame's own number and time), and frame 3 as a placeholder replaced afterwards from TIFF-strip pixels.
//
// Pixel i (= row x width + column) of frame k is sample(seed, bits, k, i): the low 8 bits (8-bit
// stream) or low 16 bits (12-bit stream) of lowbias32(seed x 0x9E3779B1 + bits x 0x85EBCA77 +
// k x 0xC2B2AE3D + i), all in 32-bit arithmetic. Exit status 0 when everything was written.
#include "tvk_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

using namespace TVK_INTERNAL;

namespace {

// Checks a shared library through function pointers found at run time, so the program needs no
// link to it. main loads the library and fills one Exports table, which is then passed by const
// reference to the two stream runs and the amplifier run. writeStream feeds reproducible pixels
// through one stream handle from creation to close, checking the status at each stage.
// runAmplifier pushes flat frames through an amplifier handle and compares the result with values
// worked out by hand. A failed step prints its reason and returns false, which ends the remaining
// runs and becomes exit status 1.
struct Exports {
    kxGetPackedSizeFn getPackedSize = nullptr;
    kxCreatePackStreamerFn createPackStreamer = nullptr;
    kxAddPackedDataFn addPackedData = nullptr;
    kxAddTiffImageDataFn addTiffImageData = nullptr;
    kxAddPlaceholderFn addPlaceholder = nullptr;
    kxReplaceFrameFn replaceFrame = nullptr;
    kxReplacePackedDataFn replacePackedData = nullptr;
    kxGetPackStatisticsFn getPackStatistics = nullptr;
    kxIsPackStreamerFinishedFn isPackStreamerFinished = nullptr;
    kxClosePackStreamerFn closePackStreamer = nullptr;
    kxConvertTiffImageDataFn convertTiffImageData = nullptr;
    kxCreateMotionAmplifierFn createMotionAmplifier = nullptr;
    kxMAAddFrameFn maAddFrame = nullptr;
    kxMAAvailableFn maAvailable = nullptr;
    kxMAGetFrameFn maGetFrame = nullptr;
    kxMAGetRefFrameFn maGetRefFrame = nullptr;
    kxMAGetRefWindowSizeFn maGetRefWindowSize = nullptr;
    kxMAUpdateAmpFactorFn maUpdateAmpFactor = nullptr;
    kxCloseMotionAmplifierFn closeMotionAmplifier = nullptr;
};

// Fn is deduced from the field passed in. dlsym knows nothing of types, so the compiler cannot
// notice a name paired with the wrong field; the call would then go through a wrong signature.
template <typename Fn>
bool resolve(void* library, const char* name, Fn& function)
{
    function = reinterpret_cast<Fn>(dlsym(library, name));
    if (!function)
        std::fprintf(stderr, "tvk-internal-check: %s is not exported\n", name);
    return function != nullptr;
}

// The &= operator does not short-circuit, so the lookups go on after a failure and one run lists
// every missing name.
bool resolveAll(void* library, Exports& e)
{
    bool ok = true;
    ok &= resolve(library, "kxGetPackedSize", e.getPackedSize);
    ok &= resolve(library, "kxCreatePackStreamer", e.createPackStreamer);
    ok &= resolve(library, "kxAddPackedData", e.addPackedData);
    ok &= resolve(library, "kxAddTiffImageData", e.addTiffImageData);
    ok &= resolve(library, "kxAddPlaceholder", e.addPlaceholder);
    ok &= resolve(library, "kxReplaceFrame", e.replaceFrame);
    ok &= resolve(library, "kxReplacePackedData", e.replacePackedData);
    ok &= resolve(library, "kxGetPackStatistics", e.getPackStatistics);
    ok &= resolve(library, "kxIsPackStreamerFinished", e.isPackStreamerFinished);
    ok &= resolve(library, "kxClosePackStreamer", e.closePackStreamer);
    ok &= resolve(library, "kxConvertTiffImageData", e.convertTiffImageData);
    ok &= resolve(library, "kxCreateMotionAmplifier", e.createMotionAmplifier);
    ok &= resolve(library, "kxMAAddFrame", e.maAddFrame);
    ok &= resolve(library, "kxMAAvailable", e.maAvailable);
    ok &= resolve(library, "kxMAGetFrame", e.maGetFrame);
    ok &= resolve(library, "kxMAGetRefFrame", e.maGetRefFrame);
    ok &= resolve(library, "kxMAGetRefWindowSize", e.maGetRefWindowSize);
    ok &= resolve(library, "kxMAUpdateAmpFactor", e.maUpdateAmpFactor);
    ok &= resolve(library, "kxCloseMotionAmplifier", e.closeMotionAmplifier);
    return ok;
}

// Each step can be undone (a xor with a shifted copy, or a multiplication by an odd number modulo
// 2^32), so different inputs give different outputs. An input of 0 gives 0. The unsigned type
// makes the overflow wrap as intended.
uint32_t lowbias32(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Returns the full 32 bits; tiffFrame keeps the low 8 or 16. In the 12-bit stream the values
// therefore fill all 16 bits and are not limited to 4095.
uint32_t sample(uint32_t seed, uint32_t bits, uint32_t frame, uint32_t pixel)
{
    return lowbias32(seed * 0x9E3779B1U + bits * 0x85EBCA77U + frame * 0xC2B2AE3DU + pixel);
}

// TIFF-strip pixels: rows padded to 4 bytes; 8 bits one byte per pixel, else little-endian uint16.
std::vector<uint8_t> tiffFrame(uint32_t seed, int bits, uint32_t frame, uint32_t width, uint32_t height)
{
    // The outer modulo keeps a width that is already a multiple of 4 from gaining four padding
    // bytes. At 8 bits, 13 pixels give 13 + 3 = 16 bytes. At 16 bits an odd width gains one 2-byte
    // pad, while 14 pixels give 28 bytes with none.
    const size_t stride = bits == 8 ? width + (4 - width % 4) % 4 : 2 * width + 2 * (width % 2);
    std::vector<uint8_t> pixels(stride * height, 0xEE);  // padding bytes that must not reach the stream
    for (uint32_t r = 0; r < height; ++r) {
        for (uint32_t c = 0; c < width; ++c) {
            // The pixel number counts width, not stride, so row padding does not shift the values:
            // at 13 pixels a row, the first pixel of row 1 is number 13.
            const uint32_t value = sample(seed, uint32_t(bits), frame, r * width + c);
            if (bits == 8) {
                pixels[r * stride + c] = uint8_t(value);
            } else {
                // The bytes are split by hand, low one first, so the layout does not depend on the
                // machine's byte order.
                pixels[r * stride + 2 * c] = uint8_t(value);
                pixels[r * stride + 2 * c + 1] = uint8_t(value >> 8);
            }
        }
    }
    return pixels;
}

// The stream configuration and the header time of frame 5 both use these values; they must agree
// or that frame's time would not fit its neighbours.
constexpr uint64_t START_SECONDS = 1700000000;
constexpr uint32_t START_MICROSECONDS = 250000;
constexpr int32_t FRAME_RATE = 30;
constexpr uint32_t FRAME_COUNT = 8;

// Always returns false, so a bool function can report and leave in one return statement.
bool fail(const char* what, uint32_t value)
{
    std::fprintf(stderr, "tvk-internal-check: %s (%u)\n", what, value);
    return false;
}

// The order of calls matters: all eight slots are added first, then the open placeholder is
// checked, then it is filled, and only then are the statistics, completion and close checked. The
// file name carries the bit depth, which keeps the two streams apart.
bool writeStream(const Exports& e, const std::string& folder, uint32_t seed, int bits, uint32_t width,
                 uint32_t height)
{
    KXP_STREAM_CONFIGURATION config;
    config.manufacturer = "Selvane";
    config.cameraModel = "tvk-internal-check";
    config.userComment = "frames made from seed " + std::to_string(seed);
    config.width = width;
    config.height = height;
    config.frameRate = FRAME_RATE;
    config.exposure = 500;
    config.bitsPerPixel = bits;
    config.frameCount = FRAME_COUNT;
    config.sensorBinningOpt = BINNING_2X;
    config.focalLength = 35;
    config.timeStartOfStreamSeconds = START_SECONDS;
    config.timeStartOfStreamMicrosec = START_MICROSECONDS;
    const std::string name = folder + "/check" + std::to_string(bits) + ".duz";
    const KXP_HANDLE handle = e.createPackStreamer(name, config);
    if (handle == 0)
        return fail("kxCreatePackStreamer failed", 0);

    // Sizes the buffer of the one frame that is packed here; the other frames are handed over as
    // pixels.
    const uint32_t packedSize = e.getPackedSize(width, height, bits);
    for (uint32_t k = 0; k < FRAME_COUNT; ++k) {
        KXP_STATUS status;
        std::vector<uint8_t> tiff = tiffFrame(seed, bits, k, width, height);
        if (k == 3) {
            status = e.addPlaceholder(handle);
        } else if (k == 5) {
            std::vector<uint8_t> packed(packedSize);
            if (e.convertTiffImageData(tiff.data(), packed.data(), int(k), width, height, bits) != KXP_OK)
                return fail("kxConvertTiffImageData failed", k);
            // The stream keeps a caller-packed frame's header: give it the frame's own time.
            const uint64_t offset_us = START_MICROSECONDS + uint64_t(k) * 1000000 / FRAME_RATE;
            // For frame 5 the offset is 250000 + 5000000 / 30 = 416666 us, with the fraction
            // dropped, so the seconds stay at 1700000000. The division carries whole seconds,
            // which would first happen at frame 23 (1016666 us).
            const uint64_t seconds = START_SECONDS + offset_us / 1000000;
            const uint32_t microseconds = uint32_t(offset_us % 1000000);
            // The header holds the seconds in bytes 4 to 11 and the microseconds in bytes 12 to
            // 15, written in the machine's byte order. Both are set after the conversion, which
            // works on the same buffer.
            std::memcpy(packed.data() + 4, &seconds, 8);
            std::memcpy(packed.data() + 12, &microseconds, 4);
            status = e.addPackedData(handle, packed.data());
        } else {
            status = e.addTiffImageData(handle, tiff.data());
        }
        if (status != STREAM_READY && status != STREAM_COMPLETED)
            return fail("adding a frame failed", k);
    }
    // All eight slots are taken by now, but frame 3 has no pixels, so the stream must not count as
    // finished yet.
    if (e.isPackStreamerFinished(handle) != PLACEHOLDER_WAIT)
        return fail("the placeholder is not reported outstanding", 3);
    // The pixels depend just on seed, bits, frame and position, so the late frame 3 gets the same
    // content it would have had if added in turn.
    std::vector<uint8_t> tiff3 = tiffFrame(seed, bits, 3, width, height);
    if (e.replaceFrame(handle, 3, tiff3.data()) != STREAM_COMPLETED)
        return fail("kxReplaceFrame failed", 3);
    uint32_t frameCount = 0, lastFrame = 0, encodedFrames = 0;
    // The count must reach 8, which shows that the replaced placeholder is counted as an encoded
    // frame.
    if (e.getPackStatistics(handle, frameCount, lastFrame, encodedFrames) != KXP_OK || encodedFrames != FRAME_COUNT)
        return fail("statistics show missing frames", encodedFrames);
    if (e.isPackStreamerFinished(handle) != STREAM_COMPLETED)
        return fail("the stream is not complete", 0);
    const KXP_STATUS closed = e.closePackStreamer(handle);
    if (closed != STREAM_CLOSED)
        return fail("kxClosePackStreamer did not close a complete stream", closed);
    std::printf("wrote %s\n", name.c_str());
    return true;
}

// The frames are flat, with each byte of a frame equal, so one byte of each result is enough to
// check the arithmetic.
bool runAmplifier(const Exports& e)
{
    KXP_MA_CONFIGURATION config;
    config.framerate = 100;
    config.minFreqOfInterest = 30;  // window 9 frames
    config.width = 8;
    config.height = 4;
    config.factor = 2;
    const KXP_HANDLE handle = e.createMotionAmplifier(config);
    if (handle == 0)
        return fail("kxCreateMotionAmplifier failed", 0);
    const int window = e.maGetRefWindowSize(handle);
    for (int k = 0; k < window; ++k) {
        // 32 bytes are 8 x 4 pixels of one byte. Each frame gets its own buffer, so filling the
        // next one does not alter those already added.
        auto* frame = static_cast<uint8_t*>(std::malloc(32));
        std::memset(frame, 100 + k, 32);
        if (e.maAddFrame(handle, frame) != KXP_OK)
            return fail("kxMAAddFrame failed", uint32_t(k));
    }
    // Raises the factor from the configured 2 to 3 before a frame is fetched. With the old factor
    // the result would be 108 + 2 x 4 = 116, so the expected 120 also proves that the update took
    // effect.
    e.maUpdateAmpFactor(handle, 3);
    uint8_t amplified[32];
    uint8_t reference[32];
    if (!e.maAvailable(handle) || e.maGetFrame(handle, amplified) != KXP_OK ||
        e.maGetRefFrame(handle, reference) != KXP_OK)
        return fail("the amplifier gave no frame", 0);
    // Reference (100 + ... + 108) / 9 = 104; newest 108 + 3 x 4 = 120.
    if (reference[0] != 104 || amplified[0] != 120)
        return fail("the amplifier's result is wrong", amplified[0]);
    return e.closeMotionAmplifier(handle) == MA_CLOSED || fail("kxCloseMotionAmplifier failed", 0);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tvk-internal-check <libtvk_internal.so> <output folder> [seed]\n");
        return 2;
    }
    // Base 0 accepts decimal, 0x for hexadecimal and a leading 0 for octal. Text that is not a
    // number gives seed 0, while a missing argument gives 1.
    const uint32_t seed = argc > 3 ? uint32_t(std::strtoul(argv[3], nullptr, 0)) : 1;
    // RTLD_NOW makes an unresolved symbol fail here with a message and not at some later call. A
    // path without a slash is looked up in the library search path, so a file in the current
    // folder needs a leading ./ here.
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "tvk-internal-check: %s\n", dlerror());
        return 1;
    }
    Exports exports;
    if (!resolveAll(library, exports))
        return 1;
    // The runs are chained with &&, so a failure in the 8-bit stream means the 12-bit stream and
    // the amplifier are not tried.
    const bool ok = writeStream(exports, argv[2], seed, 8, 13, 7) && writeStream(exports, argv[2], seed, 12, 14, 6) &&
                    runAmplifier(exports);
    return ok ? 0 : 1;
}
