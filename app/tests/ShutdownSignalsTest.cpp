// SIGINT (Ctrl-C) and SIGTERM (the run command's clean-up, `kill`) end the program as File > Exit
// does: against both emulated cameras, each camera window closes its stream channel and gives its
// camera back before the main window goes, with nothing to warn of. (The real program's SIGTERM is
// in the single-instance tests.)

#include "CameraWindowTestSupport.h"

#include "ShutdownSignals.h"

#include <QMutex>
#include <QMutexLocker>

#include <csignal>

#include <unistd.h>

using namespace camera_window_app_test;

namespace {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");

// The log's warnings and errors, from whichever thread writes them.
struct Warnings : KX_LOG::Destination {
    void write(const QString& line, KX_LOG::Level level) override
    {
        if (level < KX_LOG::Level::Warn)
            return;
        const QMutexLocker lock(&mutex);
        lines.append(line);
    }
    bool isValid() const override { return true; }
    QStringList taken()
    {
        const QMutexLocker lock(&mutex);
        return lines;
    }
    QMutex mutex;
    QStringList lines;
};

TEST_F(CameraWindowAppTest, InterruptSignalClosesAsExitDoesAndGivesTheCamerasBack)
{
    start(kTwoCameras, { OLDER, NEWER });
    for (const QString& ip : { OLDER, NEWER }) {
        CameraMDI* camera = open(ip, true);
        ASSERT_NE(camera, nullptr) << ip.toStdString();
        ASSERT_TRUE(wait_controlling(ip)) << ip.toStdString();
        ASSERT_TRUE(wait_for_picture(camera)) << "no stream from " << ip.toStdString();
    }

    // Ctrl-C, as in a terminal (a test runner may have started this program with SIGINT ignored,
    // which the handlers would keep so)
    ::signal(SIGINT, SIG_DFL);
    // a bound far above the close's own time: reaching it would end this test program
    const ShutdownSignals signals_(window.data(), std::chrono::seconds(60));
    ASSERT_TRUE(signals_.installed());
    const qint64 mark = emulator.last_seq();
    const auto warnings = std::make_shared<Warnings>();
    KX_LOG::Logger::instance().addDestination(warnings);
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    const bool closed = QTest::qWaitFor([&] { return window.isNull(); }, 15000);
    KX_LOG::Logger::instance().removeDestination(warnings);
    ASSERT_TRUE(closed) << "the main window did not close";
    // The windows' registers read 0 as they close: the control panel's pages count nothing then,
    // and the close is no fault to warn of.
    EXPECT_TRUE(warnings->taken().isEmpty()) << warnings->taken().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(signals_.received(), SIGINT);
    for (const QString& ip : { OLDER, NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        // as File > Exit: the stream channel closed, then control given back (the release reaches the
        // emulator's log when it will on a loaded machine)
        EXPECT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0x0A00, mark).isEmpty(); }, 10000));
        EXPECT_EQ(written(ip, 0x0D00, mark), QList<uint32_t> { 0u }) << "the stream channel was not closed";
        EXPECT_EQ(written(ip, 0x0A00, mark), QList<uint32_t> { 0u }) << "control was not given back";
    }
}

} // namespace
