/*
 * Drives the motion amplifier through the exported calls: create, add frames, fetch the reference
 * or the amplified frame, close. The tests use frames of one uniform value, so the expected mean
 * and output can be worked out by hand. Frames come from malloc and belong to the amplifier once
 * kxMAAddFrame accepts them; after INVALID_HANDLE they are still the test's to free. Refused calls
 * are checked by their status and by the lines they leave in the log. The last two tests cover
 * memory use and fetching while another thread adds.
 */
#include "StreamFixture.h"
#include "tvk_internal.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <thread>

using namespace TVK_INTERNAL;

namespace {

KXP_MA_CONFIGURATION maConfig(double framerate, double minFreq, int32_t width, int32_t height, double factor = 1)
{
    KXP_MA_CONFIGURATION config;
    config.framerate = framerate;
    config.minFreqOfInterest = minFreq;
    config.width = width;
    config.height = height;
    config.factor = factor;
    return config;
}

// A malloc'ed frame of one value, handed over to the amplifier.
uint8_t* filled(size_t pixels, uint8_t value)
{
    auto* frame = static_cast<uint8_t*>(std::malloc(pixels));
    std::memset(frame, value, pixels);
    return frame;
}

class MotionAmplifierTest : public tvk_test::LibraryTest {};

TEST_F(MotionAmplifierTest, WindowLengthFromRateAndFrequency)
{
    // The expected lengths are three times the whole quotient of rate and frequency, and at least
    // 1: 100/30 counts as 3 and gives 9, not 10, and 30/60 counts as 0 and is raised to 1.
    const struct {
        double framerate, minFreq;
        int window;
    } cases[] = {{1000, 10, 300}, {30, 60, 1}, {100, 30, 9}};
    for (const auto& c : cases) {
        const KXP_HANDLE handle = kxCreateMotionAmplifier(maConfig(c.framerate, c.minFreq, 4, 4));
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(kxMAGetRefWindowSize(handle), c.window) << c.framerate << "/" << c.minFreq;
        EXPECT_EQ(kxCloseMotionAmplifier(handle), MA_CLOSED);
        // The closed handle no longer finds an amplifier, so the size falls back to 0.
        EXPECT_EQ(kxMAGetRefWindowSize(handle), 0);
    }
}

TEST_F(MotionAmplifierTest, UnusableParametersCreateNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row spoils one thing and keeps the rest usable, so a refusal can be traced to that
    // value.
    const KXP_MA_CONFIGURATION cases[] = {
        maConfig(0, 10, 4, 4),   maConfig(-30, 10, 4, 4),  maConfig(nan, 10, 4, 4), maConfig(inf, 10, 4, 4),
        maConfig(30, 0, 4, 4),   maConfig(30, -1, 4, 4),   maConfig(30, nan, 4, 4),
        maConfig(30, 10, 0, 4),  maConfig(30, 10, 4, -2),
        maConfig(1e10, 1, 4, 4),           // window 3 x 10^10 frames does not fit in 31 bits
        maConfig(30, 10, 65536, 32768),    // 2^31 pixels
    };
    for (const KXP_MA_CONFIGURATION& c : cases)
        EXPECT_EQ(kxCreateMotionAmplifier(c), 0u) << c.framerate << " " << c.minFreqOfInterest << " " << c.width
                                                  << "x" << c.height;
    // A factor of 0 is accepted: it switches amplification off rather than making the parameters
    // unusable.
    const KXP_HANDLE zeroFactor = kxCreateMotionAmplifier(maConfig(30, 10, 4, 4, 0));
    EXPECT_NE(zeroFactor, 0u);
    kxCloseMotionAmplifier(zeroFactor);
}

// The reference is the mean of the window, and a pixel above it becomes newest + factor x (newest
// - reference), at most 255. First row: (105 + 105 + 120) / 3 = 110, then 120 + 4 x 10 = 160.
// Second row: 200 + 3 x 100 = 500, cut to 255.
TEST_F(MotionAmplifierTest, WorkedExamples)
{
    // framerate 10, minimum frequency 10: window 3. Each row: three frames, factor, expected output.
    const struct {
        uint8_t frames[3];
        int factor;
        uint8_t reference, expected;
    } cases[] = {
        {{105, 105, 120}, 4, 110, 160},
        {{50, 50, 200}, 3, 100, 255},  // clipped
        {{200, 200, 50}, 5, 150, 50},  // below the reference: unchanged
        {{10, 20, 90}, 0, 40, 90},     // factor 0: the newest frame
    };
    for (const auto& c : cases) {
        // Created with factor 1, so the expected values also prove that kxMAUpdateAmpFactor took
        // effect.
        const KXP_HANDLE handle = kxCreateMotionAmplifier(maConfig(10, 10, 3, 2, 1));
        kxMAUpdateAmpFactor(handle, c.factor);
        uint8_t out[6];
        std::memset(out, 0x5A, sizeof out);
        // Until the third frame is in, both fetches must fail and leave the marker bytes in the
        // buffer alone.
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(kxMAAvailable(handle));
            EXPECT_EQ(kxMAGetRefFrame(handle, out), MA_FAULT);
            EXPECT_EQ(kxMAGetFrame(handle, out), MA_FAULT);
            EXPECT_EQ(out[0], 0x5A);  // untouched
            ASSERT_EQ(kxMAAddFrame(handle, filled(6, c.frames[k])), KXP_OK);
        }
        ASSERT_TRUE(kxMAAvailable(handle));
        ASSERT_EQ(kxMAGetRefFrame(handle, out), KXP_OK);
        EXPECT_EQ(out[5], c.reference);
        ASSERT_EQ(kxMAGetFrame(handle, out), KXP_OK);
        // First and last of the 3 x 2 pixels, to show that the whole frame was written.
        EXPECT_EQ(out[0], c.expected);
        EXPECT_EQ(out[5], c.expected);
        // A fourth frame displaces the first.
        ASSERT_EQ(kxMAAddFrame(handle, filled(6, c.frames[0])), KXP_OK);
        ASSERT_EQ(kxMAGetRefFrame(handle, out), KXP_OK);
        // The new frame equals the one it displaces, so the mean stays as it was: 110 in the first
        // row. A window that had grown to four frames would give 435 / 4 = 108.
        EXPECT_EQ(out[0], (c.frames[1] + c.frames[2] + c.frames[0]) / 3);
        EXPECT_EQ(kxCloseMotionAmplifier(handle), MA_CLOSED);
    }
}

TEST_F(MotionAmplifierTest, WindowOfOneFrameAndRefusedArguments)
{
    // With a window of one, the reference is the newest frame itself. The difference is 0, so even
    // factor 9 returns the 77 unchanged.
    const KXP_HANDLE handle = kxCreateMotionAmplifier(maConfig(30, 60, 2, 2, 9));
    uint8_t out[4];
    EXPECT_EQ(kxMAGetFrame(handle, out), MA_FAULT);  // an empty window has no newest frame
    EXPECT_EQ(kxMAAddFrame(handle, filled(4, 77)), KXP_OK);
    EXPECT_EQ(kxMAGetFrame(handle, out), KXP_OK);
    EXPECT_EQ(out[3], 77);
    EXPECT_EQ(kxMAGetFrame(handle, nullptr), NO_STREAM_IMAGE);
    EXPECT_EQ(kxMAGetRefFrame(handle, nullptr), NO_STREAM_IMAGE);
    EXPECT_EQ(kxMAAddFrame(handle, nullptr), BAD_PARAMETER);

    // With an invalid handle the caller keeps its frame.
    uint8_t* kept = filled(4, 1);
    EXPECT_EQ(kxMAAddFrame(0, kept), INVALID_HANDLE);
    // handle + 100 was not given out in this test, so it stands for a non-zero handle without an
    // amplifier.
    EXPECT_EQ(kxMAAddFrame(handle + 100, kept), INVALID_HANDLE);
    std::free(kept);
    EXPECT_FALSE(kxMAAvailable(handle + 100));
    EXPECT_EQ(kxMAGetRefWindowSize(0), 0);
    kxMAUpdateAmpFactor(handle + 100, 3);
    EXPECT_EQ(kxCloseMotionAmplifier(handle), MA_CLOSED);
    EXPECT_EQ(kxCloseMotionAmplifier(handle), INVALID_HANDLE);
    const std::string log = logText();
    EXPECT_NE(log.find("kxMAAddFrame: maHandle is 0!"), std::string::npos);
    EXPECT_NE(log.find("kxMAAddFrame: maHandle (" + std::to_string(handle + 100) + ") is invalid!"), std::string::npos);
    EXPECT_NE(log.find("kxMAGetRefWindowSize: maHandle is nullptr!"), std::string::npos);
    EXPECT_NE(log.find("kxMAAvailable: maHandle (0x"), std::string::npos);
    EXPECT_NE(log.find("kxMAGetFrame: amplifyFrame() failed!"), std::string::npos);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
TEST_F(MotionAmplifierTest, EveryFrameHandedOverIsFreed)
{
    // (The sanitizer builds find leaks and double frees on their own.)
    constexpr size_t pixels = 64 * 1024;
    // Bytes in use in malloc's arena. Frames of 64 KiB stay below glibc's default threshold for
    // separate mappings, so they are counted here.
    const size_t before = mallinfo2().uordblks;
    for (int round = 0; round < 3; ++round) {
        const KXP_HANDLE handle = kxCreateMotionAmplifier(maConfig(100, 30, 256, 256));
        // The window is 9 frames, so 31 of the 40 are displaced while adding and the last 9 must
        // go when the amplifier is closed.
        for (int k = 0; k < 40; ++k)
            kxMAAddFrame(handle, filled(pixels, uint8_t(k)));
        kxCloseMotionAmplifier(handle);
    }
    // The margin is one frame, so a single leaked frame out of the 120 is enough to fail.
    EXPECT_LT(mallinfo2().uordblks, before + pixels);
}
#endif

TEST_F(MotionAmplifierTest, FramesAddedWhileAnotherThreadFetches)
{
    constexpr int pixels = 32 * 16;
    const KXP_HANDLE handle = kxCreateMotionAmplifier(maConfig(100, 30, 32, 16, 2));
    std::atomic<bool> adding{true};
    std::thread producer([&] {
        for (int k = 0; k < 300; ++k)
            kxMAAddFrame(handle, filled(pixels, uint8_t(k)));
        adding = false;
    });
    std::vector<uint8_t> out(pixels);
    // What these fetches return depends on timing and is not checked; the loop is there to overlap
    // them with the adds. It may not run at all if the producer finishes first.
    while (adding.load()) {
        if (kxMAAvailable(handle)) {
            kxMAGetFrame(handle, out.data());
            kxMAGetRefFrame(handle, out.data());
        }
    }
    producer.join();
    EXPECT_EQ(kxMAGetRefWindowSize(handle), 9);
    ASSERT_EQ(kxMAGetRefFrame(handle, out.data()), KXP_OK);
    int sum = 0;
    // The window now holds frames 291 to 299, whose values wrapped to 35 to 43 in a byte: the sum
    // is 351 and the mean 39.
    for (int k = 291; k < 300; ++k)
        sum += k % 256;
    EXPECT_EQ(out[0], sum / 9);
    kxCloseMotionAmplifier(handle);
}

}  // namespace
