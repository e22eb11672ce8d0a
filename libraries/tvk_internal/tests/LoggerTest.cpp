#include "KxLogger.h"
#include "StreamFixture.h"
#include "tvk_internal.h"

#include <fstream>
#include <regex>

using KX_LOG::KxLogger;

namespace {

class LoggerTest : public tvk_test::LibraryTest {};

TEST_F(LoggerTest, LinesAreStampedCutAt1023CharactersAndAppended)
{
    KxLogger* log = KxLogger::factory();
    const std::string longMessage(2000, 'x');
    log->kx_log(7, "%s", longMessage.c_str());
    kxAddPackedData(3000, nullptr);  // an invalid handle, logged by the export

    const std::string text = logText();
    const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (x{1023})\n)"
                             R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d kxAddPackedData: streamHandle \(3000\) is invalid!\n$)");
    EXPECT_TRUE(std::regex_match(text, stamped)) << text.substr(0, 80);

    // Reopening the file (as after log rotation) keeps what is there and appends.
    log->loggerReopen();
    log->kx_log(7, "after reopen");
    EXPECT_EQ(logText().rfind(text, 0), 0u);
    EXPECT_NE(logText().find(" after reopen\n"), std::string::npos);
}

TEST_F(LoggerTest, SecondFileIsRefusedAndOldLinesAreKept)
{
    KxLogger* log = KxLogger::factory();
    log->kx_log(7, "first line");
    const std::string other = path("other.log");
    EXPECT_EQ(log->loggerFile(other.c_str()), -1);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(log->loggerFile(other.c_str()), -1);

    // Setting the same file again after closing it appends to it rather than overwriting it.
    EXPECT_EQ(log->loggerFile(nullptr), 0);
    EXPECT_EQ(log->loggerFile(nullptr), 0);  // nothing open: still 0
    log->loggerReopen();                     // no name: nothing happens
    ASSERT_EQ(log->loggerFile(logPath.c_str()), 0);
    log->kx_log(7, "second line");
    const std::string text = logText();
    EXPECT_NE(text.find(" first line\n"), std::string::npos);
    EXPECT_NE(text.find(" second line\n"), std::string::npos);

    EXPECT_EQ(log->loggerFile(nullptr), 0);
    EXPECT_EQ(log->loggerFile((folder / "missing" / "x.log").c_str()), ENOENT);
}

}  // namespace
