/*
 * Exercises the entry points of the library: building headers by codec, turning codes into text,
 * and opening the log file. The logger tests fill a temporary folder in the parent, call
 * InitializeLogger in a forked child, and then judge the result from the files left in the folder.
 * This split is needed because the logger can be opened only once per process. What the child
 * finds comes back as an exit status, and what it wrote is read from disk.
 */
#include "VideoTestSupport.h"
#include "kx_log_sink.h"
#include "kx_video.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using namespace TVK_VIDEO;
using tvk_video_test::LogLines;
using tvk_video_test::Record;
namespace fs = std::filesystem;

namespace {

TEST(KxVideo, CreateImageHeaderByCodec)
{
    Record record;
    // The calls are chained and place text and numbers at fixed offsets of one metadata record,
    // which all the codecs below share.
    record.size(640, 480).text(0, "CAMERA", 32).text(32, "M1", 32).u32(156, 0x414C3543);
    struct Case {
        uint32_t codec;
        uint32_t fourcc;
        // 0 and -1 are different outcomes: the raw codec returns a header that exists but is
        // empty, while a refusal returns null.
        long size; // -1: null
    };
    const Case cases[] = {
        {KX_RAW_CODEC, FOURCC_Y8, 0},
        {KX_BMP_CODEC, FOURCC_Y8, 8246},
        {KX_BMP_CODEC, FOURCC_RGB2, 54},
        {KX_BMP_CODEC, FOURCC_BYR2, -1},
        {KX_BMP_PLANAR_CODEC, FOURCC_NV12, 54},
        {KX_BMP_PLANAR_CODEC, FOURCC_RGB2, -1},
        {KX_TIFF_STACK_CODEC, FOURCC_Y8, 280},
        {KX_DNG_CODEC, FOURCC_BYR2, 580},
        {3, FOURCC_Y8, -1},
        {9, FOURCC_Y8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "codec " << c.codec << " " << FourccToString(c.fourcc));
        LogLines log;
        // The cast lets the table pass codec numbers such as 3 and 9, for which no header is made.
        auto header = KxVideo::CreateImageHeader(static_cast<VIDEO_CODEC>(c.codec), c.fourcc, record.pm());
        if (c.size < 0) {
            EXPECT_FALSE(header);
        } else {
            ASSERT_TRUE(header);
            EXPECT_EQ(header->size(), static_cast<size_t>(c.size));
        }
        // These codecs give null silently, so a caller gets no hint from the log.
        if (c.codec == 3 || c.codec == 9) {
            EXPECT_EQ(log.text(), "");
        }
    }
    LogLines log;
    // Missing metadata is refused even for the raw codec, whose header would be empty anyway.
    EXPECT_FALSE(KxVideo::CreateImageHeader(KX_RAW_CODEC, FOURCC_Y8, nullptr));
    EXPECT_TRUE(log.has("meta pointer is NULL!?"));
}

TEST(KxVideo, TextHelpers)
{
    std::string text;
    // The value 7 shows that a speed above the listed ones falls back to the fastest name.
    const std::pair<uint32_t, const char*> speeds[] = {{0, "Slow"}, {1, "Medium"}, {2, "Fast"}, {3, "Very Fast"}, {7, "Very Fast"}};
    for (const auto& [speed, name] : speeds) {
        // Both forms, the one filling a string and the one returning it, must agree.
        H264SpeedToString(text, static_cast<H264_SPEEDS>(speed));
        EXPECT_EQ(text, name);
        EXPECT_EQ(H264SpeedToString(static_cast<H264_SPEEDS>(speed)), name);
    }
    EXPECT_EQ(H264_SLOW, H264_SPEED_SLOW);
    EXPECT_EQ(H264_VERY_FAST, H264_SPEED_VERY_FAST);
    EXPECT_EQ(FourccToString(0), "");
    // The lowest byte is the first character: 0x42, 0x59, 0x52, 0x32 read as B, Y, R, 2.
    EXPECT_EQ(FourccToString(0x32525942), "BYR2");
    EXPECT_STREQ(AVPixelFormatToString(-1), "AV_PIX_FMT_NONE");
    EXPECT_STREQ(AVPixelFormatToString(172), "AV_PIX_FMT_D3D11");
    EXPECT_STREQ(AVPixelFormatToString(23), "AV_PIX_FMT_NV12");
    // Unlisted values get a text containing the number instead of a null pointer.
    EXPECT_STREQ(AVPixelFormatToString(6), "AvPixelFormat[6] Untranslated.");
    EXPECT_STREQ(AVCodecIDToString(27), "AV_CODEC_ID_H264");
    EXPECT_STREQ(AVCodecIDToString(28), "AVCodecID[28] Untranslated.");
    // Asks for the same two ids again, so a text composed for an unlisted id must not disturb
    // later lookups.
    EXPECT_STREQ(AVCodecIDToString(27), "AV_CODEC_ID_H264");
    EXPECT_STREQ(AVCodecIDToString(28), "AVCodecID[28] Untranslated.");
}

// The logger's flag is process-wide and never cleared, so each case runs in a child process.
// The child's result is its exit status: 0, or the line of the first failed check.
#define CHILD_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "child check failed at line %d: %s\n", __LINE__, #condition);         \
            return __LINE__;                                                                           \
        }                                                                                              \
    } while (0)

// Runs the body in a forked copy of the process and returns its exit status, or 255 if the child
// did not exit normally, for example after a crash. Standard output is flushed before the fork,
// since otherwise text still in the buffer could be printed by both processes. The child leaves
// through _exit, so it does not go on to run the remaining tests or the exit handlers of the
// parent.
int RunInChild(const std::function<int()>& body)
{
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
        _exit(body() & 0xFF ? 1 : 0);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// Gives each test its own empty folder and removes it afterwards, so files counted in one test
// cannot come from another.
class InitializeLogger : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tvk_video_log_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    void touch(const std::string& name) const { std::ofstream(folder / name) << "x"; }
    // The set makes the names independent of the order in which the directory is listed, which is
    // unspecified.
    std::set<std::string> names() const
    {
        std::set<std::string> all;
        for (const auto& entry : fs::directory_iterator(folder))
            all.insert(entry.path().filename().string());
        return all;
    }
    static bool isNewName(const std::string& name)
    {
        // The whole name must match, so a trailing ".bak" fails. Names from old() do match, which
        // is why one test also excludes the 2020 prefix.
        return std::regex_match(name, std::regex(R"(tvk_video_\d{4}_\d{4}_\d{6}\.txt)"));
    }
    static std::string old(int i)
    {
        char name[64];
        // Two digits for i keep the time part at six digits for 0 to 99, and make the order of
        // names the order of age.
        std::snprintf(name, sizeof name, "tvk_video_2020_0101_0000%02d.txt", i);
        return name;
    }

    fs::path folder;
};

TEST_F(InitializeLogger, KeepsAtMostMaxFiles)
{
    for (int i = 0; i < 12; ++i)
        touch(old(i));
    // Near misses of the log name, one by its ending and one by its first letter. Both must
    // survive the clean-up.
    touch("tvk_video_2024_0315_134501.txt.bak");
    touch("xvk_video_2020_0101_000000.txt");
    // The link carries a valid log name but leads nowhere, so it tests that the clean-up judges
    // the entry itself and not only its name.
    fs::create_symlink("/nonexistent", folder / old(99));
    const fs::path dir = folder;
    EXPECT_EQ(RunInChild([&] {
        std::string empty;
        // An empty folder name is refused, and the success just below shows that this does not use
        // up the one allowed opening.
        CHILD_CHECK(!KxVideo::InitializeLogger(empty, 10));
        std::string d = dir.string(); // without a trailing '/'
        CHILD_CHECK(KxVideo::InitializeLogger(d, 10));
        // The folder is passed as a string variable, and the call must leave the caller's text
        // unchanged.
        CHILD_CHECK(d == dir.string());
        std::string again = dir.string() + "/";
        // Refused only because the log is already open; the folder itself is valid.
        CHILD_CHECK(!KxVideo::InitializeLogger(again, 10));
        std::string line = "a line for the library log";
        // The child ends with _exit, which flushes no buffers, so the parent can find this line
        // only if it was already written to the file by then.
        write_log_line(6, line);
        return 0;
    }), 0);
    const auto left = names();
    int oldLeft = 0;
    int newFiles = 0;
    for (const auto& name : left) {
        // The search is anchored at position 0, so this condition means that the name does not
        // start with the 2020 prefix.
        if (isNewName(name) && name.rfind("tvk_video_2020", 0) != 0) {
            ++newFiles;
            std::ifstream file(folder / name);
            std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content, "a line for the library log\n");
        }
    }
    for (int i = 0; i < 12; ++i)
        oldLeft += left.count(old(i));
    EXPECT_EQ(newFiles, 1);
    // The limit of 10 includes the new file, so 12 old files shrink to 9. The link is not among
    // those counted.
    EXPECT_EQ(oldLeft, 9);
    EXPECT_EQ(left.count(old(0)) + left.count(old(1)) + left.count(old(2)), 0u); // the three oldest
    EXPECT_EQ(left.count("tvk_video_2024_0315_134501.txt.bak"), 1u);
    EXPECT_EQ(left.count("xvk_video_2020_0101_000000.txt"), 1u);
    EXPECT_EQ(left.count(old(99)), 1u); // a link is never removed
}

TEST_F(InitializeLogger, OneOrNoFileKeepsOnlyTheNewOne)
{
    // A limit of 0 behaves like 1: the file just opened is kept and the old ones go.
    for (const int maxFiles : {1, 0}) {
        SCOPED_TRACE(maxFiles);
        for (int i = 0; i < 3; ++i)
            touch(old(i));
        const fs::path dir = folder;
        EXPECT_EQ(RunInChild([&] {
            std::string d = dir.string() + "/";
            CHILD_CHECK(KxVideo::InitializeLogger(d, maxFiles));
            return 0;
        }), 0);
        const auto left = names();
        EXPECT_EQ(left.size(), 1u);
        EXPECT_TRUE(isNewName(*left.begin()));
        // Clears the folder so the second round again starts with just its three old files.
        fs::remove(folder / *left.begin());
    }
}

TEST_F(InitializeLogger, FailedOpenLeavesTheFlagClear)
{
    // This folder is never created, so opening a log inside it has to fail.
    const fs::path missing = folder / "missing";
    const fs::path dir = folder;
    EXPECT_EQ(RunInChild([&] {
        ::testing::internal::CaptureStdout();
        std::string d = missing.string();
        const bool first = KxVideo::InitializeLogger(d, 10);
        const std::string log = ::testing::internal::GetCapturedStdout();
        CHILD_CHECK(!first);
        // The path was given without a trailing slash, yet the message shows one, so the library
        // adds it before using the folder.
        CHILD_CHECK(log.find("Unable to query information for directory " + missing.string() + "/.") != std::string::npos);
        CHILD_CHECK(log.find("Unable to create loggerFile using log file: " + missing.string() + "/tvk_video_") != std::string::npos);
        std::string good = dir.string();
        // A second attempt in the same process succeeds, which it could not if the failed one had
        // set the flag.
        CHILD_CHECK(KxVideo::InitializeLogger(good, 10));
        // Once the log is open the library's failures (here a file that is no AVI) go to it alone.
        std::ofstream(dir / "text.avi") << std::string(100, 'x');
        ::testing::internal::CaptureStdout();
        // The reader object is returned even for a bad file and reports its failure through
        // IsStreamReady.
        CHILD_CHECK(!KxVideo::CreateAVIVideoStreamReader((dir / "text.avi").string())->IsStreamReady());
        CHILD_CHECK(::testing::internal::GetCapturedStdout().empty());
        return 0;
    }), 0);
    // Removes the fake AVI file so the log is the only name left and can be opened without knowing
    // its time stamp.
    fs::remove(folder / "text.avi");
    ASSERT_EQ(names().size(), 1u);
    std::ifstream file(folder / *names().begin());
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("First header missing RIFF tag, is this an AVI file?"), std::string::npos) << content;
}

} // namespace
