/*
 * Exercises the logger, its file destination and the log throttle. The fixture hooks an in-memory
 * destination into the process-wide Logger before each of its tests; afterwards it takes it out
 * and sets the level to Info, so that one test's level does not reach the next. The file tests
 * write to paths in a temporary directory and read the result back. The throttle test passes in
 * its own time points, so it neither sleeps nor depends on the real clock.
 */
#include "LogDestinations.h"
#include "LogThrottle.h"
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace KX_LOG;

namespace {

class Recorder final : public Destination {
public:
    void write(const QString& line, Level level) override { lines.push_back({level, line}); }
    bool isValid() const override { return true; }
    std::vector<std::pair<Level, QString>> lines;
};

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        recorder = std::make_shared<Recorder>();
        Logger::instance().addDestination(recorder);
    }
    void TearDown() override
    {
        Logger::instance().removeDestination(recorder);
        Logger::instance().setLoggingLevel(Level::Info);
    }
    std::shared_ptr<Recorder> recorder;
};

QString readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TEST_F(LoggerTest, LinesBelowTheLevelAreDroppedAndFatalAlwaysPasses)
{
    Logger::instance().setLoggingLevel(Level::Warn);
    KX_LOG_DEBUG() << "hidden";
    KX_LOG_WARN() << "shown" << 7;
    Logger::instance().setLoggingLevel(levelFromInt(99));  // clamps to fatal
    KX_LOG_ERROR() << "hidden too";
    KX_LOG_FATAL() << "always";
    // Two of the four lines remain: level Warn drops the debug line, and the fatal level drops the
    // error line but not the fatal one.
    ASSERT_EQ(recorder->lines.size(), 2u);
    EXPECT_EQ(recorder->lines[0].first, Level::Warn);
    EXPECT_TRUE(recorder->lines[0].second.startsWith(QStringLiteral("WARN ")));
    EXPECT_TRUE(recorder->lines[0].second.endsWith(QStringLiteral(" shown 7")));
    EXPECT_EQ(recorder->lines[1].first, Level::Fatal);
    EXPECT_TRUE(recorder->lines[1].second.endsWith(QStringLiteral("always")));
}

TEST_F(LoggerTest, QtMessagesAreRoutedIntoTheLog)
{
    Logger::installQtMessageHandler();
    qWarning("from qt %d", 3);
    // Null gives Qt its default handler back; the handler is process-wide and would otherwise stay
    // in place for later tests.
    qInstallMessageHandler(nullptr);
    ASSERT_EQ(recorder->lines.size(), 1u);
    EXPECT_TRUE(recorder->lines[0].second.endsWith(QStringLiteral("from qt 3")));
}

TEST(LogFileDestination, WritesLinesToANewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("svdebug_test.txt"));
    auto file = makeFileDestination(path);
    ASSERT_TRUE(file->isValid());
    file->write(QStringLiteral("one"), Level::Info);
    file->write(QStringLiteral("two"), Level::Fatal);
    // The destination still exists here, so both lines must be readable before it is destroyed.
    EXPECT_EQ(readAll(path), QStringLiteral("one\ntwo\n"));
}

TEST(LogFileDestination, NeverFollowsAnExistingFileOrLink)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    const QString link = dir.filePath(QStringLiteral("svdebug_link.txt"));
    ASSERT_TRUE(QFile::link(target, link));

    auto viaLink = makeFileDestination(link);
    EXPECT_FALSE(viaLink->isValid());
    // Writing to a refused destination must do no harm: the target is read back only after both
    // attempts, through the link and directly.
    viaLink->write(QStringLiteral("lost"), Level::Info);
    auto existing = makeFileDestination(target);
    EXPECT_FALSE(existing->isValid());
    existing->write(QStringLiteral("lost"), Level::Info);
    EXPECT_EQ(readAll(target), QStringLiteral("keep"));
}

TEST(LogThrottleTest, FirstLineThenOnePerIntervalWithTheCountLeftOut)
{
    using namespace std::chrono_literals;
    KX_LOG::LogThrottle throttle(1000ms);
    const auto start = KX_LOG::LogThrottle::Clock::time_point {} + 100h;
    struct Step {
        std::chrono::milliseconds at;
        bool written;
        uint64_t left_out;
    };
    // The line at 1000 ms reports the three held back at 1, 500 and 999 ms; the one at 5000 ms
    // reports the single one from 1001 ms.
    const Step steps[] = {
        {0ms, true, 0}, {1ms, false, 0}, {500ms, false, 0}, {999ms, false, 0},
        {1000ms, true, 3}, {1001ms, false, 3}, {5000ms, true, 1}, {9000ms, true, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at.count());
        EXPECT_EQ(throttle.admit(start + step.at), step.written);
        if (step.written) {
            EXPECT_EQ(throttle.left_out(), step.left_out);
        }
    }
    EXPECT_EQ(throttle.total(), 8u);
    EXPECT_TRUE(throttle.note().isEmpty());
    for (int i = 0; i < 5; ++i)
        throttle.admit(start + 9500ms);
    // Five lines are held back 500 ms after the one written at 9000 ms; with the 8 steps and this
    // line that makes 14.
    ASSERT_TRUE(throttle.admit(start + 11000ms));
    EXPECT_EQ(throttle.note(), QStringLiteral("(5 more like it since the last line, 14 in all)"));
}
