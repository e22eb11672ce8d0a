/*
 * Runs the current test a second time in a child process and turns that run's outcome into this
 * test's result. An environment variable holding the test's full name tells the child that it is
 * the second run, which also ends the recursion.
 */
#include "OwnProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace selvane_test {

namespace {

// Names the test that a run of the program was started for.
constexpr auto kOwnProcessVariable = "SELVANE_TEST_OWN_PROCESS";

}  // namespace

bool runs_in_own_process(int timeout_ms)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) {
        ADD_FAILURE() << "runs_in_own_process is for the body of a test";
        return false;
    }
    const QString name = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
    if (qEnvironmentVariable(kOwnProcessVariable) == name)
        return true;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kOwnProcessVariable), name);
    // The child would otherwise write its report to the same place as the parent's run.
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + name });
    if (!run.waitForStarted(10000)) {
        ADD_FAILURE() << "the test's own run did not start: " << run.errorString().toStdString();
        return false;
    }
    if (!run.waitForFinished(timeout_ms)) {
        // Killed before its output is read, so the failure shows everything it printed up to then.
        run.kill();
        run.waitForFinished(5000);
        ADD_FAILURE() << "the test's own run did not end within " << timeout_ms << " ms:\n"
                      << run.readAll().toStdString();
        return false;
    }
    // Exit code 0 is not enough: GoogleTest also returns it for a skipped test or a filter that
    // matches nothing, so the summary must report one passed test and no skip.
    const QByteArray output = run.readAll();
    const bool passed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0
        && output.contains("[  PASSED  ] 1 test.") && !output.contains("[  SKIPPED ]");
    EXPECT_TRUE(passed) << "the test's own run (exit code " << run.exitCode() << "):\n" << output.toStdString();
    return false;
}

}  // namespace selvane_test
