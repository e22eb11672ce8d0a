/*
 * Exercises the log sink against real files: opening and closing, the split of lines between file
 * and standard output, the errno and stamped helpers, and concurrent writers. The sink keeps one
 * open file for the whole process, so state would leak from test to test if the fixture did not
 * close it. Tests capture the standard output around their writes, and close the log before they
 * read its contents back.
 */
#include "kx_log_sink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void write_file(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Each test gets a folder of its own; the sink's file is closed again whatever the test did.
class LogSink : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string.
        std::string pattern = (fs::temp_directory_path() / "tvk_log_sink_XXXXXX").string();
        // A fatal failure in SetUp keeps the test body from running without its folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        // Closing comes first: the sink outlives the fixture, and a file left open would make the
        // next test's open return -1.
        open_log_file(nullptr);
        fs::remove_all(folder);
    }
    // Writes lines while capturing the echo on the standard output.
    std::string write_captured(const std::vector<std::string>& lines)
    {
        ::testing::internal::CaptureStdout();
        // Copies each element on purpose: the sink appends the newline to the string it is given,
        // and the vector is const.
        for (std::string line : lines)
            write_log_line(4, line); // a warning: the terminal and the file
        return ::testing::internal::GetCapturedStdout();
    }

    fs::path folder;
};

TEST_F(LogSink, OpensANewFileOnceAndClosesOnNull)
{
    const fs::path path = folder / "tvk_video_20240131_235959.txt";
    EXPECT_EQ(open_log_file(path.c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(path));
    struct stat info { };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask 0007 picks the read, write and execute bits for others; owner and group bits are
    // not checked.
    EXPECT_EQ(info.st_mode & 0007, 0u) << "others must have no access";

    // While one file is open, a second open is refused with -1, and it must not create the new
    // file as a side effect.
    EXPECT_EQ(open_log_file((folder / "second.txt").c_str()), -1);
    EXPECT_FALSE(fs::exists(folder / "second.txt"));

    EXPECT_EQ(open_log_file(nullptr), 0);
    EXPECT_EQ(open_log_file((folder / "second.txt").c_str()), 0);
}

TEST_F(LogSink, NeverFollowsOrReusesAnExistingName)
{
    const fs::path existing = folder / "existing.txt";
    write_file(existing, "keep me\n");
    const fs::path target = folder / "target.txt";
    write_file(target, "target\n");
    const fs::path link = folder / "link.txt";
    fs::create_symlink(target, link);
    // The link's target does not exist, so an open that followed the link would create
    // would_be_created.txt. The EEXIST expected below means that the link itself counts as the
    // existing name.
    const fs::path dangling = folder / "dangling.txt";
    fs::create_symlink(folder / "would_be_created.txt", dangling);

    EXPECT_EQ(open_log_file(existing.c_str()), EEXIST);
    EXPECT_EQ(open_log_file(link.c_str()), EEXIST);
    EXPECT_EQ(open_log_file(dangling.c_str()), EEXIST);
    // System failures come back as their errno value, here for a missing parent folder; -1 stands
    // for a file that is already open.
    EXPECT_EQ(open_log_file((folder / "missing" / "log.txt").c_str()), ENOENT);

    // A failed open leaves the sink without a file: lines reach nothing on disk.
    write_captured({ "not for any file" });
    EXPECT_EQ(read_file(existing), "keep me\n");
    EXPECT_EQ(read_file(target), "target\n");
    EXPECT_FALSE(fs::exists(folder / "would_be_created.txt"));

    // ... and a later open of a new name still works.
    EXPECT_EQ(open_log_file((folder / "fresh.txt").c_str()), 0);
}

TEST_F(LogSink, LinesGoToStandardOutputAndOnceOpenToTheFile)
{
    EXPECT_EQ(write_captured({ "before the file" }), "before the file\n");

    const fs::path path = folder / "log.txt";
    ASSERT_EQ(open_log_file(path.c_str()), 0);
    EXPECT_EQ(write_captured({ "one", "two" }), "one\ntwo\n");
    // A named string, so that the test can see the newline arrive in the caller's own object while
    // the file still gets just one.
    std::string kept = "caller's line";
    ::testing::internal::CaptureStdout();
    write_log_line(3, kept);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(kept, "caller's line\n");
    open_log_file(nullptr);

    EXPECT_EQ(read_file(path), "one\ntwo\ncaller's line\n");
}

// Notices and debug lines (every video save writes some) go to the file only once it is open;
// without a file they still reach the standard output. Warnings and failures go to both.
TEST_F(LogSink, NoticesAndDebugLinesStayOffTheStandardOutputOnceTheFileIsOpen)
{
    // The line is taken by value, which gives the sink a modifiable string even though the calls
    // below pass literals.
    auto write = [](int severity, std::string line) {
        ::testing::internal::CaptureStdout();
        write_log_line(severity, line);
        return ::testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(write(7, "debug before the file"), "debug before the file\n");

    const fs::path path = folder / "log.txt";
    ASSERT_EQ(open_log_file(path.c_str()), 0);
    EXPECT_EQ(write(7, "encoder detail"), "");
    EXPECT_EQ(write(3, "encoder error"), "encoder error\n");
    EXPECT_EQ(write(4, "a warning"), "a warning\n");
    EXPECT_EQ(write(6, "a notice"), "");
    open_log_file(nullptr);
    EXPECT_EQ(read_file(path), "encoder detail\nencoder error\na warning\na notice\n");

    // Closing the file brings both severities back to the standard output. The file has been read
    // by now, so these two lines are judged by the echo alone.
    EXPECT_EQ(write(7, "debug after the file"), "debug after the file\n");
    EXPECT_EQ(write(6, "a notice after the file"), "a notice after the file\n");
}

// A library whose lines are all for the file (the video library's) writes even its failures there
// alone once the file is open, and to the standard output while none is.
TEST_F(LogSink, FileLinesOfEverySeverityStayOffTheStandardOutputOnceTheFileIsOpen)
{
    auto write = [](int severity, std::string line) {
        ::testing::internal::CaptureStdout();
        write_file_log_line(severity, line);
        return ::testing::internal::GetCapturedStdout();
    };
    EXPECT_EQ(write(3, "an error before the file"), "an error before the file\n");
    const fs::path path = folder / "log.txt";
    ASSERT_EQ(open_log_file(path.c_str()), 0);
    EXPECT_EQ(write(3, "a cut-off video"), "");
    EXPECT_EQ(write(4, "a warning"), "");
    EXPECT_EQ(write(7, "a detail"), "");
    open_log_file(nullptr);
    EXPECT_EQ(read_file(path), "a cut-off video\na warning\na detail\n");
}

TEST_F(LogSink, LogErrnoWritesTheSystemTextAndAnEmptyLine)
{
    const fs::path path = folder / "log.txt";
    ASSERT_EQ(open_log_file(path.c_str()), 0);
    ::testing::internal::CaptureStdout();
    log_errno("fs_worker.cpp", 10, ENOENT);
    ::testing::internal::GetCapturedStdout();
    open_log_file(nullptr);
    // ENOENT has the value 2 on Linux, hence "ERROR#2". The first newline ends the line and the
    // second makes the empty one.
    EXPECT_EQ(read_file(path), "ERROR#2 at fs_worker.cpp#10: No such file or directory\n\n");
}

TEST_F(LogSink, LogStampedWritesTimeStampLocationAndText)
{
    ::testing::internal::CaptureStdout();
    log_stamped("tvk_thread.cpp", 55, "start: detaching and cleaningup the thread");
    const std::string output = ::testing::internal::GetCapturedStdout();
    // regex_match must cover the whole output, so an extra line or a missing newline fails the
    // test too.
    EXPECT_TRUE(std::regex_match(output,
        std::regex(
            R"(\d{8} \d{6}\.\d{6}: tvk_thread\.cpp, 55: start: detaching and cleaningup the thread\n)")))
        << output;
}

TEST_F(LogSink, ConcurrentWritersKeepEveryLineWhole)
{
    const fs::path path = folder / "log.txt";
    ASSERT_EQ(open_log_file(path.c_str()), 0);
    constexpr int writers = 4;
    // Indexes run from 0 to 99, which is why the pattern below accepts one or two digits.
    constexpr int lines_each = 100;
    ::testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer)
        threads.emplace_back([writer] {
            for (int index = 0; index < lines_each; ++index)
                write_log_line(7, "writer " + std::to_string(writer) + " line " + std::to_string(index));
        });
    for (auto& thread : threads)
        thread.join();
    ::testing::internal::GetCapturedStdout();
    open_log_file(nullptr);

    std::istringstream content(read_file(path));
    std::string line;
    int count = 0;
    const std::regex whole(R"(writer [0-3] line \d{1,2})");
    while (std::getline(content, line)) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        ++count;
    }
    // The pattern alone would not notice a lost line; 4 writers with 100 lines each must leave
    // 400.
    EXPECT_EQ(count, writers * lines_each);
}

} // namespace
