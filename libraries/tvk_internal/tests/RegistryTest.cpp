/*
 * Exercises the table of open streams behind the kx functions: how handles are given out, refused
 * and reused, and whether streams stay intact while others come and go. Each test creates streams
 * in the fixture's scratch folder and judges them by returned statuses, log lines and division
 * file sizes. The first test needs a registry without open streams, since it expects handles 1 and
 * 2, so a test must close whatever it opens.
 */
#include "StreamFixture.h"
#include "tvk_internal.h"

#include <atomic>
#include <thread>

using namespace TVK_INTERNAL;
using tvk_test::makeConfig;
using tvk_test::tiffFrame;

namespace {

class RegistryTest : public tvk_test::LibraryTest {};

TEST_F(RegistryTest, LowestFreeHandleIsReusedAndStaleHandlesAreRefused)
{
    const KXP_HANDLE a = kxCreatePackStreamer(path("a.duz"), makeConfig(2, 2, 8, 1));
    const KXP_HANDLE b = kxCreatePackStreamer(path("b.duz"), makeConfig(2, 2, 8, 1));
    ASSERT_EQ(a, 1u);
    ASSERT_EQ(b, 2u);
    EXPECT_EQ(kxClosePackStreamer(a), STREAM_INCOMPLETE);
    // Closing a freed slot 1 while b still holds slot 2, so the next create must fill the gap with
    // 1 and not go on to 3.
    const KXP_HANDLE c = kxCreatePackStreamer(path("c.duz"), makeConfig(2, 2, 8, 1));
    EXPECT_EQ(c, 1u);
    EXPECT_EQ(kxClosePackStreamer(c), STREAM_INCOMPLETE);  // c's slot is closed again: a stale handle

    const uint8_t frame[4 + 16] = {};
    uint32_t x = 0;
    // Three ways to be invalid: 0 is never a handle, 3 lies past the two slots used so far, and c
    // names slot 1, which is empty again.
    for (const KXP_HANDLE bad : {KXP_HANDLE(0), KXP_HANDLE(3), c}) {
        EXPECT_EQ(kxAddPackedData(bad, frame), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxAddTiffImageData(bad, frame), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxAddPlaceholder(bad), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxReplaceFrame(bad, 0, frame), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxReplacePackedData(bad, 0, frame), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxGetPackStatistics(bad, x, x, x), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxIsPackStreamerFinished(bad), INVALID_HANDLE) << bad;
        EXPECT_EQ(kxClosePackStreamer(bad), INVALID_HANDLE) << bad;
    }
    const std::string log = logText();
    // Zero has its own message, while other refused handles are logged with their number.
    EXPECT_NE(log.find("kxAddPackedData: streamHandle is 0!"), std::string::npos);
    EXPECT_NE(log.find("kxGetPackStatistics: streamHandle (3) is invalid!"), std::string::npos);
    EXPECT_NE(log.find("kxClosePackStreamer: streamHandle (1) is invalid!"), std::string::npos);
    // Stream b still closes normally, so the refused calls did not touch its slot.
    EXPECT_EQ(kxClosePackStreamer(b), STREAM_INCOMPLETE);
}

TEST_F(RegistryTest, TwoWritersBesideCreatesAndClosesStayIntact)
{
    // Two "cameras" write their streams while a third thread keeps creating and closing others (which
    // grows the registry and empties slots under them).
    constexpr uint32_t frames = 40;
    std::atomic<bool> writing{true};
    const auto write = [&](const std::string& name, int bits, KXP_STATUS* result) {
        const KXP_HANDLE handle = kxCreatePackStreamer(path(name), makeConfig(8, 4, bits, frames));
        KXP_STATUS last = BAD_RANGE;
        for (uint32_t k = 0; k < frames && handle != 0; ++k) {
            // Placeholders fall on frames 3, 10, 17, 24, 31 and 38; the second loop visits the
            // same six numbers and fills them.
            last = (k % 7 == 3) ? kxAddPlaceholder(handle) : kxAddTiffImageData(handle, tiffFrame(8, 4, bits, k).data());
            uint32_t c = 0, l = 0, e = 0;
            kxGetPackStatistics(handle, c, l, e);
        }
        for (uint32_t k = 3; k < frames && handle != 0; k += 7)
            last = kxReplaceFrame(handle, k, tiffFrame(8, 4, bits, k).data());
        *result = kxIsPackStreamerFinished(handle) == STREAM_COMPLETED ? kxClosePackStreamer(handle) : last;
    };
    KXP_STATUS first = KXP_OK;
    KXP_STATUS second = KXP_OK;
    std::thread churn([&] {
        // Keeps most of what it creates open, so the registry keeps growing under the writers.
        std::vector<KXP_HANDLE> opened;
        for (int i = 0; writing.load() && i < 300; ++i) {
            opened.push_back(kxCreatePackStreamer(path("churn" + std::to_string(i) + ".duz"), makeConfig(2, 2, 8, 2)));
            kxAddPlaceholder(opened.back());
            // At i = 2 this closes opened[1], at i = 5 opened[4], so slots empty in the middle of
            // the registry and not just at its end.
            if (i % 3 == 2)
                kxClosePackStreamer(opened[size_t(i) - 1]);
        }
        for (KXP_HANDLE handle : opened)
            kxClosePackStreamer(handle);
    });
    std::thread one(write, "one.duz", 8, &first);
    std::thread two(write, "two.duz", 12, &second);
    one.join();
    two.join();
    // Cleared only after both writers have joined, so the churn overlaps their work unless it
    // reaches its 300 rounds first.
    writing = false;
    churn.join();
    EXPECT_EQ(first, STREAM_CLOSED);
    EXPECT_EQ(second, STREAM_CLOSED);
    // An 8 x 4 frame takes 32 bytes at 8 bits and 48 at 12 bits, plus the 16-byte header: 40
    // frames give 1920 and 2560 bytes.
    EXPECT_EQ(std::filesystem::file_size(folder / "one" / "one_0001.div"), frames * (16 + 32u));
    EXPECT_EQ(std::filesystem::file_size(folder / "two" / "two_0001.div"), frames * (16 + 48u));
}

}  // namespace
