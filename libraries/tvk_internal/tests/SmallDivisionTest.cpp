// Built against the library with division files of 84 bytes: three frames of 4 x 2 pixels each (24
// bytes at 8 bits, 28 bytes at 12 bits, frame header included).
#include "KxDUZPackedStream.h"
#include "StreamFixture.h"
#include "tvk_internal.h"

using namespace TVK_INTERNAL;
using tvk_test::makeConfig;
using tvk_test::readFile;
using tvk_test::tiffFrame;

namespace {

using Bytes = std::vector<uint8_t>;

// Works with divisions so small that eight frames need three files, which makes the roll-over
// testable without gigabytes of data.
class SmallDivisionTest : public tvk_test::LibraryTest {
protected:
    // Divisions are numbered from 1 with four digits, in a folder named like the stream:
    // roll8/roll8_0002.div is the second one.
    std::filesystem::path division(const std::string& stem, int number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%04d.div", stem.c_str(), number);
        return folder / stem / name;
    }
    // Eight frames, with placeholders at the given positions; closes the stream when asked.
    KXP_HANDLE write(const std::string& stem, int bits, std::initializer_list<uint32_t> gaps)
    {
        // The stream is returned open, so the caller has to close the handle.
        const KXP_HANDLE handle = kxCreatePackStreamer(path(stem + ".duz"), makeConfig(4, 2, bits, 8));
        for (uint32_t k = 0; k < 8; ++k) {
            const bool gap = std::find(gaps.begin(), gaps.end(), k) != gaps.end();
            // The comparison is numeric and relies on the order of the status values. The
            // temporary frame lives until the call has returned, so passing its data pointer is
            // valid.
            EXPECT_LE(gap ? kxAddPlaceholder(handle) : kxAddTiffImageData(handle, tiffFrame(4, 2, bits, k).data()),
                      STREAM_COMPLETED);
        }
        return handle;
    }
};

TEST_F(SmallDivisionTest, FramesRollOverIntoNewDivisionFiles)
{
    TVK_DUZ::KxDUZPackedStream probe;
    ASSERT_EQ(probe.prepareForWriting(path("probe.duz"), makeConfig(4, 2, 8, 8)), STREAM_READY);
    // 84 / 24 rounds down to 3: a frame is never split, and the last 12 bytes stay unused.
    EXPECT_EQ(probe.getImagesPerDiv(), 3u);
    // A stream can be prepared once; the refused second call must leave the first preparation
    // usable.
    EXPECT_EQ(probe.prepareForWriting(path("again.duz"), makeConfig(4, 2, 8, 8)), REQUEST_DENIED);
    EXPECT_EQ(probe.getStatus(), STREAM_READY);
    const struct {
        uint32_t frame, division, slot;
    } cases[] = {{0, 1, 0}, {2, 1, 2}, {3, 2, 0}, {7, 3, 1}};
    // With three frames per file, frame 7 lands in division 7 / 3 + 1 = 3 at slot 7 % 3 = 1.
    // Divisions count from 1, slots from 0.
    for (const auto& c : cases) {
        uint32_t division = 0, slot = 0;
        probe.calcDivFileInfo(c.frame, division, slot);
        EXPECT_EQ(division, c.division) << c.frame;
        EXPECT_EQ(slot, c.slot) << c.frame;
    }

    for (int bits : {8, 12}) {
        const std::string stem = "roll" + std::to_string(bits);
        const KXP_HANDLE handle = write(stem, bits, {});
        EXPECT_EQ(kxClosePackStreamer(handle), STREAM_CLOSED);
        const uint64_t frameBytes = kxGetPackedSize(4, 2, bits);
        // Eight frames split as 3 + 3 + 2, so the last file is shorter and no fourth one may
        // appear.
        EXPECT_EQ(std::filesystem::file_size(division(stem, 1)), 3 * frameBytes);
        EXPECT_EQ(std::filesystem::file_size(division(stem, 2)), 3 * frameBytes);
        EXPECT_EQ(std::filesystem::file_size(division(stem, 3)), 2 * frameBytes);
        EXPECT_FALSE(std::filesystem::exists(division(stem, 4)));
        const Bytes second = readFile(division(stem, 2));
        EXPECT_EQ(second[0], 3);  // frame 3 opens division 2 at offset 0
        const Bytes header = readFile(path(stem + ".duz"));
        EXPECT_EQ(header[464], 3);  // numImagesEachFile
    }
}

TEST_F(SmallDivisionTest, ReplacementInAClosedEarlierDivisionUpdatesItInPlace)
{
    for (int bits : {8, 12}) {
        const std::string reference = "ref" + std::to_string(bits);
        EXPECT_EQ(kxClosePackStreamer(write(reference, bits, {})), STREAM_CLOSED);

        const std::string edited = "edit" + std::to_string(bits);
        const KXP_HANDLE handle = write(edited, bits, {1, 4, 7});
        EXPECT_EQ(kxIsPackStreamerFinished(handle), PLACEHOLDER_WAIT);
        // Each replacement reports STREAM_COMPLETED even while other gaps remain; only
        // kxIsPackStreamerFinished tells about outstanding placeholders. The order 1, 7, 4 jumps
        // from the first division to the last and back to the middle one.
        EXPECT_EQ(kxReplaceFrame(handle, 1, tiffFrame(4, 2, bits, 1).data()), STREAM_COMPLETED);  // division 1
        EXPECT_EQ(kxReplaceFrame(handle, 7, tiffFrame(4, 2, bits, 7).data()), STREAM_COMPLETED);  // division 3
        EXPECT_EQ(kxReplaceFrame(handle, 4, tiffFrame(4, 2, bits, 4).data()), STREAM_COMPLETED);  // division 2
        EXPECT_EQ(kxIsPackStreamerFinished(handle), STREAM_COMPLETED);
        EXPECT_EQ(kxClosePackStreamer(handle), STREAM_CLOSED);
        // Equal bytes are possible because pixels depend only on the frame number used as seed,
        // and frame times on the fixed start time and rate.
        for (int d = 1; d <= 3; ++d)
            EXPECT_EQ(readFile(division(edited, d)), readFile(division(reference, d))) << bits << " bits, division " << d;
    }
}

}  // namespace
