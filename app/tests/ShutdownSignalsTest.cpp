// SIGINT (Ctrl-C) and SIGTERM (the run command's clean-up, `kill`) end the program as File > Exit
// does: against both emulated cameras, each camera window closes its stream channel and gives its
// camera back before the main window goes. (The real program's SIGTERM is in the single-instance
// tests.)

#include "CameraWindowTestSupport.h"

#include "ShutdownSignals.h"

#include <csignal>

#include <unistd.h>

using namespace camera_window_app_test;

namespace {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");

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
    ASSERT_EQ(::kill(::getpid(), SIGINT), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 15000)) << "the main window did not close";
    EXPECT_EQ(signals_.received(), SIGINT);
    for (const QString& ip : { OLDER, NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        // as File > Exit: the stream channel closed, then control given back
        EXPECT_EQ(written(ip, 0x0D00, mark), QList<uint32_t> { 0u }) << "the stream channel was not closed";
        EXPECT_EQ(written(ip, 0x0A00, mark), QList<uint32_t> { 0u }) << "control was not given back";
    }
}

} // namespace
