/*
 * Checks packed streams from the rules up to the bytes on disk. Frame times and name splitting are
 * tested as plain functions; the remaining tests drive streams through the kx functions and
 * compare statuses, statistics, log lines and file contents. The usual path is create, add frames
 * or placeholders, replace the gaps, ask whether the stream is finished, then close. Expected
 * sizes all follow from a 16-byte frame header plus the packed pixels, one byte per pixel at 8
 * bits and one and a half at 12.
 */
#include "KxDUZPacked.h"
#include "KxDUZPackedStream.h"
#include "StreamFixture.h"
#include "tvk_internal.h"

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TVK_INTERNAL;
using TVK_DUZ::KxDUZPackedStream;
using tvk_test::makeConfig;
using tvk_test::readFile;
using tvk_test::tiffFrame;

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Builds the value byte by byte, so it does not depend on the host's byte order. The casts come
// before the shifts to keep a high top byte out of the sign bit of an int. The caller must ensure
// that four bytes exist at the offset.
uint32_t le32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

double f64(const Bytes& b, size_t at)
{
    // Copied because a double in the header need not be aligned: offset 156 is no multiple of 8.
    // Unlike le32, this takes the bytes in the host's own order.
    double value;
    std::memcpy(&value, b.data() + at, 8);
    return value;
}

TEST(StreamRules, FrameTimesInIntegerMicroseconds)
{
    struct Case {
        uint64_t startSeconds;
        uint32_t startMicroseconds;
        int32_t frameRate;
        uint32_t frame;
        uint64_t seconds;
        uint32_t microseconds;
    };
    // The fourth row carries into the seconds: 900000 + 300000 microseconds make 1 s and 200000.
    // The last row uses the highest frame number: 4294967295 / 7 is 613566756 with remainder 3,
    // and 3000000 / 7 truncates to 428571. Its product with a million needs 64 bits.
    const Case cases[] = {
        {100, 0, 1000, 2500, 102, 500000},
        {100, 0, 30, 1, 100, 33333},  // truncated, not rounded
        {1700000000, 0, 10, 3, 1700000000, 300000},  // doubles give 299999
        {1700000000, 900000, 10, 3, 1700000001, 200000},
        {0, 0, 7, 4294967295u, 613566756, 428571},
    };
    for (const Case& c : cases) {
        const TVK_DUZ::FrameTime time = TVK_DUZ::frameTimeOf(c.startSeconds, c.startMicroseconds, c.frameRate, c.frame);
        EXPECT_EQ(time.seconds, c.seconds) << c.frame << " at " << c.frameRate;
        EXPECT_EQ(time.microseconds, c.microseconds) << c.frame << " at " << c.frameRate;
    }
}

TEST(StreamRules, DivisionFolderFromTheFileNameOnly)
{
    struct Case {
        const char* name;
        bool valid;
        const char* divPath;
        const char* stem;
    };
    // Only the last dot of the last path component starts the extension, so run.2.duz keeps
    // "run.2". The division path is the full name without its extension plus a slash, while the
    // stem has no folder.
    const Case cases[] = {
        {"capture.duz", true, "capture/", "capture"},
        {"/save/capture.duz", true, "/save/capture/", "capture"},
        {"capture", false, "", ""},
        {"D:/my.data/capture", false, "", ""},  // the dot is in a folder name
        {"D:/my.data/capture.duz", true, "D:/my.data/capture/", "capture"},
        {"run1.duz", true, "run1/", "run1"},
        {"/save/run.2.duz", true, "/save/run.2/", "run.2"},
    };
    for (const Case& c : cases) {
        const auto parts = TVK_DUZ::splitStreamName(c.name);
        // Stops the test at the first wrong verdict; names rightly refused have no parts to
        // compare and skip the block below.
        ASSERT_EQ(parts.has_value(), c.valid) << c.name;
        if (parts) {
            EXPECT_EQ(parts->divPath, c.divPath) << c.name;
            EXPECT_EQ(parts->nameMinusExt, c.stem) << c.name;
        }
    }
}

// Remembers each handle it creates, so a test may leave streams open or stop at a failed assertion
// without leaking slots into the next test.
class StreamTest : public tvk_test::LibraryTest {
protected:
    KXP_HANDLE create(const std::string& name, const KXP_STREAM_CONFIGURATION& config)
    {
        const KXP_HANDLE handle = kxCreatePackStreamer(path(name), config);
        // A failed create returns 0, which has nothing to close.
        if (handle != 0)
            handles.push_back(handle);
        return handle;
    }
    void TearDown() override
    {
        // Tests may have closed some of these already, and a reused slot puts the same number in
        // the list twice; the surplus close is just refused with INVALID_HANDLE.
        for (KXP_HANDLE handle : handles)
            kxClosePackStreamer(handle);
        // Must come last: closing an unfinished stream writes its note into the folder that the
        // base class removes.
        LibraryTest::TearDown();
    }
    std::string division(const std::string& stem, int number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%04d.div", stem.c_str(), number);
        return (folder / stem / name).string();
    }
    // Writes frames 0..count-1 of seeded TIFF frames; returns each add's status.
    std::vector<KXP_STATUS> addFrames(KXP_HANDLE handle, uint32_t width, uint32_t height, int bits, uint32_t from,
                                      uint32_t to)
    {
        // Covers from up to, but not including, to. The number k only chooses the pixels; the
        // stream appends at its own next position, so from must equal the count already queued if
        // frame k is to hold the pixels of seed k.
        std::vector<KXP_STATUS> statuses;
        for (uint32_t k = from; k < to; ++k)
            statuses.push_back(kxAddTiffImageData(handle, tiffFrame(width, height, bits, k).data()));
        return statuses;
    }

    std::vector<KXP_HANDLE> handles;
};

TEST_F(StreamTest, HeaderFileHoldsTheConfiguration)
{
    KXP_STREAM_CONFIGURATION config = makeConfig(1920, 1080, 8, 10, 250);
    config.cameraModel = std::string(70, 'M');  // cut to 60
    config.sensorBinningOpt = BINNING_4X;
    ASSERT_NE(create("a.duz", config), 0u);
    ASSERT_NE(create("b.duz", makeConfig(1280, 1024, 12, 5)), 0u);

    // The header is complete on disk as soon as the stream is created, before a frame is added or
    // the stream closed.
    const Bytes a = readFile(path("a.duz"));
    ASSERT_EQ(a.size(), 2998u);
    // Both strings are built with an explicit length of 5, so the terminating zero is compared as
    // well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data()), 5), std::string("v3.0\0", 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data() + 5)), "test stream");
    EXPECT_EQ(f64(a, 156), 35.0);
    EXPECT_EQ(a[176] | a[177] << 8, 1920);
    EXPECT_EQ(a[178] | a[179] << 8, 1080);
    // This field tells the pixel depth apart: 0 for the 8-bit stream, 1 for the 12-bit stream
    // below.
    EXPECT_EQ(le32(a, 180), 0u);
    EXPECT_EQ(f64(a, 184), 250.0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.data() + 324), 60), std::string(60, 'M'));
    // The camera model fills bytes 324 to 383; the cut letters must not spill into the field that
    // starts at 384.
    EXPECT_EQ(a[384], 'C');
    // The divisor is 1920 * 1080 + 16. The quotient, about 1035.6, is rounded down so that a
    // division stays within the limit.
    EXPECT_EQ(le32(a, 464), 1035u);  // 2147483647 / 2073616
    EXPECT_EQ(le32(a, 468), 10u);
    EXPECT_EQ(le32(a, 1806), 2u);
    // The 16-byte identifier is stored twice in a row, and both copies must agree.
    EXPECT_TRUE(std::equal(a.begin() + 1698, a.begin() + 1714, a.begin() + 1714));

    const Bytes b = readFile(path("b.duz"));
    EXPECT_EQ(le32(b, 180), 1u);
    EXPECT_EQ(le32(b, 464), 1092u);  // 2147483647 / (1966080 + 16)
    // Streams prepared within the same second get different identifiers, each value in 0..32767.
    EXPECT_FALSE(std::equal(a.begin() + 1698, a.begin() + 1714, b.begin() + 1698));
    for (size_t at = 1698; at < 1714; at += 4)
        EXPECT_LE(le32(a, at), 32767u);
    // The folder for the divisions exists before the first frame arrives.
    EXPECT_TRUE(fs::is_directory(folder / "a"));
}

TEST_F(StreamTest, RefusedConfigurationsNameTheFieldAndCreateNothing)
{
    struct Case {
        const char* name;
        KXP_STREAM_CONFIGURATION config;
        KXP_STATUS status;
        const char* fieldLine;
    };
    // Takes the configuration by value, so each row changes its own copy and the shared good one
    // stays as it is.
    auto with = [](KXP_STREAM_CONFIGURATION c, auto change) {
        change(c);
        return c;
    };
    const KXP_STREAM_CONFIGURATION good = makeConfig(4, 4, 8, 10);
    // Each row spoils one thing, so the logged line can be tied to it. 65535 is the largest side
    // allowed, yet 65535 * 65535 * 1.5 is about 6442254337 bytes: wrapped to 32 bits that would be
    // about 2147287041 and slip under the limit of 2147483647, so the size must be computed in 64
    // bits.
    const Case cases[] = {
        {"count 0", with(good, [](auto& c) { c.frameCount = 0; }), BAD_RANGE, "frameCount set to zero."},
        {"width 0", with(good, [](auto& c) { c.width = 0; }), BAD_PARAMETER, "width 0 is out of range"},
        {"width 65536", with(good, [](auto& c) { c.width = 65536; }), BAD_PARAMETER, "width 65536 is out of range"},
        {"height 0", with(good, [](auto& c) { c.height = 0; }), BAD_PARAMETER, "height 0 is out of range"},
        {"rate 0", with(good, [](auto& c) { c.frameRate = 0; }), BAD_PARAMETER, "frameRate 0 must be above 0"},
        {"rate -5", with(good, [](auto& c) { c.frameRate = -5; }), BAD_PARAMETER, "frameRate -5 must be above 0"},
        {"wrapping size", with(good, [](auto& c) { c.width = c.height = 65535; c.bitsPerPixel = 12; }),
         BAD_PARAMETER, "exceed a division file"},
        {"no extension", good, CODEC_SETUP_ERROR, "streamName is missing a file extension!"},
    };
    for (const Case& c : cases) {
        // The last row has a good configuration; its fault is in the name, which therefore lacks
        // an extension.
        const std::string name = std::string(c.name) == "no extension" ? "capture" : "refused.duz";
        EXPECT_EQ(create(name, c.config), 0u) << c.name;
        const std::string log = logText();
        const std::string failed =
            "kxCreatePackStreamer: prepareForWriting() failed [status=" + std::to_string(c.status) + "]";
        const size_t field = log.find(c.fieldLine);
        EXPECT_NE(field, std::string::npos) << c.name << "\n" << log;
        // The line naming the field has to come before the summary line with the status.
        EXPECT_GT(log.find(failed), field) << c.name << "\n" << log;
        EXPECT_FALSE(fs::exists(path(name))) << c.name;
        EXPECT_FALSE(fs::exists(path(name + ".incomplete.txt"))) << c.name;
        // Empties the log so that the next row cannot match a line left by this one.
        fs::resize_file(logPath, 0);
    }
}

TEST_F(StreamTest, CloseReportsIncompleteStreamsAndDropsFramesBeyondTheCount)
{
    const KXP_HANDLE partial = create("partial.duz", makeConfig(4, 3, 12, 10));
    EXPECT_EQ(addFrames(partial, 4, 3, 12, 0, 3), (std::vector<KXP_STATUS>{STREAM_READY, STREAM_READY, STREAM_READY}));
    uint32_t count = 0, last = 0, encoded = 0;
    ASSERT_EQ(kxGetPackStatistics(partial, count, last, encoded), KXP_OK);
    // The order is frames configured, frames queued, frames encoded.
    EXPECT_EQ(std::tie(count, last, encoded), std::make_tuple(10u, 3u, 3u));
    EXPECT_EQ(kxIsPackStreamerFinished(partial), STREAM_READY);
    EXPECT_EQ(kxClosePackStreamer(partial), STREAM_INCOMPLETE);
    EXPECT_EQ(kxClosePackStreamer(partial), INVALID_HANDLE);
    const std::string note = "Packed stream is incomplete and was not fully processed.\n"
                             "Please review log data for possible error conditions.\nStatus:\n";
    // Compared byte for byte, so the note has to end right after the "Status:" line.
    EXPECT_EQ(readFile(path("partial.duz.incomplete.txt")), Bytes(note.begin(), note.end()));
    EXPECT_NE(logText().find("closeStream: DUZ Packed streamStatus is not marked complete.  Writing " +
                             path("partial.duz.incomplete.txt") + " to document incomplete status."),
              std::string::npos);
    // Twelve pixels at 12 bits take 18 bytes, so three frames make 102 bytes.
    EXPECT_EQ(fs::file_size(division("partial", 1)), 3u * (16 + 18));

    const KXP_HANDLE full = create("full.duz", makeConfig(4, 3, 8, 10));
    const std::vector<KXP_STATUS> statuses = addFrames(full, 4, 3, 8, 0, 10);
    EXPECT_EQ(statuses.back(), STREAM_COMPLETED);
    // Read while the stream is still open: the ten frames must have reached the file by the time
    // the adds return.
    const Bytes before = readFile(division("full", 1));
    EXPECT_EQ(before.size(), 10u * (16 + 12));
    // An eleventh frame is no error for the caller, who still gets STREAM_COMPLETED; only the log
    // and the unchanged file show that it was dropped.
    EXPECT_EQ(addFrames(full, 4, 3, 8, 10, 11), (std::vector<KXP_STATUS>{STREAM_COMPLETED}));
    EXPECT_EQ(kxAddPlaceholder(full), STREAM_COMPLETED);
    EXPECT_NE(logText().find("queueFrame: seqNum=10 but frame_count=10"), std::string::npos);
    EXPECT_EQ(readFile(division("full", 1)), before);
    EXPECT_EQ(kxIsPackStreamerFinished(full), STREAM_COMPLETED);
    EXPECT_EQ(kxClosePackStreamer(full), STREAM_CLOSED);
    EXPECT_FALSE(fs::exists(path("full.duz.incomplete.txt")));

    // Frames carry their number and time; a caller-packed frame keeps its own header.
    for (uint32_t k : {0u, 9u}) {
        // Frames lie back to back, 16 + 12 = 28 bytes apart, so frame 9 starts at 252. At 30
        // frames per second its time is 300000 microseconds after the start.
        const size_t at = k * 28;
        EXPECT_EQ(le32(before, at), k);
        const TVK_DUZ::FrameTime time = TVK_DUZ::frameTimeOf(1700000000, 0, 30, k);
        EXPECT_EQ(le32(before, at + 4), uint32_t(time.seconds));
        EXPECT_EQ(le32(before, at + 12), time.microseconds);
    }
}

TEST_F(StreamTest, PlaceholdersReplacedFromTiffAndPackedFramesMatchAGapFreeStream)
{
    for (int bits : {8, 12}) {
        const std::string stem = "gapfree" + std::to_string(bits);
        const KXP_HANDLE reference = create(stem + ".duz", makeConfig(6, 4, bits, 10));
        addFrames(reference, 6, 4, bits, 0, 10);
        ASSERT_EQ(kxClosePackStreamer(reference), STREAM_CLOSED);

        const std::string gapStem = "gaps" + std::to_string(bits);
        const KXP_HANDLE gaps = create(gapStem + ".duz", makeConfig(6, 4, bits, 10));
        for (uint32_t k = 0; k < 10; ++k) {
            // The last add reports STREAM_COMPLETED although two gaps are open, because that
            // status follows the number of frames queued.
            const KXP_STATUS status = (k == 3 || k == 7) ? kxAddPlaceholder(gaps)
                                                         : kxAddTiffImageData(gaps, tiffFrame(6, 4, bits, k).data());
            EXPECT_EQ(status, k == 9 ? STREAM_COMPLETED : STREAM_READY) << k;
        }
        uint32_t count = 0, last = 0, encoded = 0;
        kxGetPackStatistics(gaps, count, last, encoded);
        // Placeholders count as queued but not as encoded: 10 against 10 - 2 = 8.
        EXPECT_EQ(std::tie(last, encoded), std::make_tuple(10u, 8u));
        EXPECT_EQ(kxIsPackStreamerFinished(gaps), PLACEHOLDER_WAIT);
        // Valid positions are 0 to 9, so 10 is the first one refused.
        EXPECT_EQ(kxReplaceFrame(gaps, 10, tiffFrame(6, 4, bits, 10).data()), BAD_RANGE);

        EXPECT_EQ(kxReplaceFrame(gaps, 7, tiffFrame(6, 4, bits, 7).data()), STREAM_COMPLETED);
        EXPECT_EQ(kxIsPackStreamerFinished(gaps), PLACEHOLDER_WAIT);
        // Frame 3 comes back packed by the caller, with the header the stream would have given it.
        const Bytes reference3 = readFile(division(stem, 1));
        const size_t frameBytes = kxGetPackedSize(6, 4, bits);
        // Cuts out frame 3 with its header: bytes 120 to 159 at 8 bits (40 per frame), 156 to 207
        // at 12 bits (52 per frame).
        const Bytes packed3(reference3.begin() + long(3 * frameBytes), reference3.begin() + long(4 * frameBytes));
        EXPECT_EQ(kxReplacePackedData(gaps, 3, packed3.data()), STREAM_COMPLETED);
        kxGetPackStatistics(gaps, count, last, encoded);
        // Each filled gap raises the encoded count by one, whichever of the two replace functions
        // filled it.
        EXPECT_EQ(std::tie(last, encoded), std::make_tuple(10u, 10u));
        EXPECT_EQ(kxIsPackStreamerFinished(gaps), STREAM_COMPLETED);
        EXPECT_EQ(kxClosePackStreamer(gaps), STREAM_CLOSED);
        // Comparing the whole file also proves that the replacements left the neighbouring frames
        // alone. Rows are 6 pixels wide, so at 8 bits the two padding bytes of each row must be
        // dropped too.
        EXPECT_EQ(readFile(division(gapStem, 1)), reference3) << bits << " bits";
    }
}

TEST_F(StreamTest, ReplacingARealFrameOverwritesItAndAnOutstandingPlaceholderStaysAtClose)
{
    const KXP_HANDLE handle = create("edit.duz", makeConfig(4, 2, 8, 4));
    addFrames(handle, 4, 2, 8, 0, 2);
    EXPECT_EQ(kxAddPlaceholder(handle), STREAM_READY);
    // Seed 50 makes pixels that differ from the original frame 0, so the overwrite can be seen in
    // the file.
    EXPECT_EQ(kxReplaceFrame(handle, 0, tiffFrame(4, 2, 8, 50).data()), STREAM_READY);
    uint32_t count = 0, last = 0, encoded = 0;
    kxGetPackStatistics(handle, count, last, encoded);
    // Frame 0 was already counted, so replacing it leaves the encoded count at 2; the placeholder
    // accounts for the third queued frame.
    EXPECT_EQ(std::tie(last, encoded), std::make_tuple(3u, 2u));
    EXPECT_EQ(addFrames(handle, 4, 2, 8, 3, 4), (std::vector<KXP_STATUS>{STREAM_COMPLETED}));
    EXPECT_EQ(kxAddPlaceholder(handle), STREAM_COMPLETED);  // beyond the count: dropped
    EXPECT_EQ(kxIsPackStreamerFinished(handle), PLACEHOLDER_WAIT);
    // All four positions are taken, but one gap is open, so the close counts the stream as
    // incomplete.
    EXPECT_EQ(kxClosePackStreamer(handle), STREAM_INCOMPLETE);
    EXPECT_TRUE(fs::exists(path("edit.duz.incomplete.txt")));

    const Bytes frames = readFile(division("edit", 1));
    ASSERT_EQ(frames.size(), 4u * 24);
    const Bytes in50 = tiffFrame(4, 2, 8, 50);
    // The first row only: four pixels right after the header of frame 0.
    EXPECT_TRUE(std::equal(frames.begin() + 16, frames.begin() + 20, in50.begin()));
    EXPECT_EQ(le32(frames, 0), 0u);
    EXPECT_EQ(le32(frames, 48), 2u);  // the placeholder's number, zero time and pixels
    // Frame 2 starts at 48. After its four-byte number come 12 more header bytes and 8 pixels, all
    // zero.
    EXPECT_EQ(Bytes(frames.begin() + 52, frames.begin() + 72), Bytes(20, 0));
}

TEST_F(StreamTest, NullFramesAreRefusedExceptAZeroPackedFrame)
{
    const KXP_HANDLE handle = create("null.duz", makeConfig(4, 2, 12, 3));
    EXPECT_EQ(kxAddTiffImageData(handle, nullptr), NO_STREAM_IMAGE);
    // A null packed frame is taken as a frame of zeros and uses up a position, whereas a null TIFF
    // frame is refused without using one.
    EXPECT_EQ(kxAddPackedData(handle, nullptr), STREAM_READY);
    EXPECT_EQ(kxReplaceFrame(handle, 0, nullptr), NO_STREAM_IMAGE);
    EXPECT_EQ(kxReplacePackedData(handle, 0, nullptr), NO_STREAM_IMAGE);
    uint32_t count = 0, last = 0, encoded = 0;
    kxGetPackStatistics(handle, count, last, encoded);
    // Of the four calls only the packed add counted, and as the refused TIFF frame took no number,
    // it became frame 0.
    EXPECT_EQ(std::tie(last, encoded), std::make_tuple(1u, 1u));
    EXPECT_EQ(readFile(division("null", 1)), Bytes(16 + 12, 0));
}

TEST_F(StreamTest, FailuresToCreateTheFiles)
{
    EXPECT_EQ(create("missing/x.duz", makeConfig(4, 2, 8, 3)), 0u);
    EXPECT_NE(logText().find("prepareForWriting() failed [status=15]"), std::string::npos);

    // An ordinary file now occupies the name that the division folder needs, so the folder cannot
    // be made.
    std::FILE* blocker = std::fopen(path("blocked").c_str(), "w");
    std::fclose(blocker);
    EXPECT_EQ(create("blocked.duz", makeConfig(4, 2, 8, 3)), 0u);
    EXPECT_NE(logText().find("Unable to create subfolder " + path("blocked/") + " for DIV files!"), std::string::npos);
    EXPECT_NE(logText().find("prepareForWriting() failed [status=22]"), std::string::npos);
}

TEST_F(StreamTest, DiskFullGivesNoIoStreamAndAnIncompleteClose)
{
    // Child processes with a file-size limit and SIGXFSZ ignored: writes beyond the limit fail with
    // EFBIG, as on a full disk. (The log file is limited too, so the children check their results. They
    // add caller-packed frames: OpenMP's thread team does not survive fork().)
    const auto runChild = [](auto body) {
        const pid_t child = fork();
        if (child == 0) {
            // By default SIGXFSZ ends the process; ignored, it lets the failing write return an
            // error to the library.
            std::signal(SIGXFSZ, SIG_IGN);
            // _exit skips the exit handlers and stream buffers inherited from the parent. The
            // body's result becomes the exit code, so a distinct number tells which check failed.
            _exit(body());
        }
        int status = -1;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit code and gives -1, which matches no expected
        // value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto limitFileSize = [](rlim_t bytes) {
        // Only the soft limit is lowered; the hard one stays unlimited so that the child can raise
        // the soft one again. The limit belongs to the child and ends with it.
        const rlimit limit{bytes, RLIM_INFINITY};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    };

    // The 2998-byte header does not fit under 100 bytes.
    EXPECT_EQ(runChild([&] {
                  limitFileSize(100);
                  return kxCreatePackStreamer(path("header.duz"), makeConfig(4, 2, 8, 10)) == 0 ? 0 : 1;
              }),
              0);

    EXPECT_EQ(runChild([&] {
                  const KXP_HANDLE handle = kxCreatePackStreamer(path("div.duz"), makeConfig(4, 2, 8, 10));
                  // Set only after the create, since the header alone is larger than 60 bytes. The
                  // third frame would end at 72.
                  if (handle == 0 || !limitFileSize(60))  // two 24-byte frames fit, the third is cut
                      return 10;
                  const uint8_t frame[24] = {};
                  std::vector<KXP_STATUS> statuses;
                  for (int k = 0; k < 4; ++k)
                      statuses.push_back(kxAddPackedData(handle, frame));
                  // The fourth add fails as well: once a write has failed, the stream keeps
                  // reporting NO_IO_STREAM.
                  if (statuses != std::vector<KXP_STATUS>{STREAM_READY, STREAM_READY, NO_IO_STREAM, NO_IO_STREAM})
                      return 11;
                  // Even frame 0, which lies within the limit, can no longer be replaced, so the
                  // refusal comes from the stream's state and not from a new write.
                  if (kxAddPlaceholder(handle) != NO_IO_STREAM || kxIsPackStreamerFinished(handle) != NO_IO_STREAM ||
                      kxReplacePackedData(handle, 0, frame) != NO_IO_STREAM)
                      return 12;
                  uint32_t count = 0, last = 0, encoded = 0;
                  kxGetPackStatistics(handle, count, last, encoded);
                  // The frame that was cut short is counted neither as queued nor as encoded.
                  if (last != 2 || encoded != 2)
                      return 13;
                  limitFileSize(RLIM_INFINITY);  // room for the note again
                  return kxClosePackStreamer(handle) == STREAM_INCOMPLETE ? 0 : 14;
              }),
              0);
    EXPECT_EQ(readFile(path("div.duz.incomplete.txt")).size(), 57u + 54u + 8u);  // the note's three lines
}

}  // namespace
