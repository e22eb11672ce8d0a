// One running instance per user and program: starts the real Selvane program, each test in its own
// settings, runtime and temporary folders on the offscreen platform.

#include "DebugLog.h"
#include "SingleInstanceApplication.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Generous: every start allocates the image pool (40 blocks of 21 MB), slow on a loaded machine.
constexpr int kWait_ms = 40000;

bool wait_until(const std::function<bool()>& condition, int timeout_ms = kWait_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        QDir root(root_.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("config")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("runtime")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("tmp")));
        QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        tmp_ = root.filePath(QStringLiteral("tmp"));
        program_ = QFileInfo(QStringLiteral(SELVANE_PROGRAM)).canonicalFilePath();
        ASSERT_FALSE(program_.isEmpty());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
        environment_.insert(QStringLiteral("TMPDIR"), tmp_);
        environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    void TearDown() override
    {
        for (const auto& process : processes_) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QProcess* start(const QStringList& args = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        process->setProgram(program_);
        process->setArguments(args);
        process->start();
        EXPECT_TRUE(process->waitForStarted(kWait_ms));
        processes_.push_back(std::move(process));
        return processes_.back().get();
    }

    // The program's socket as the children see it (their runtime folder is ours to choose).
    QString server_path() const
    {
        return QDir(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")))
            .filePath(SingleInstanceApplication::instanceNameFor(program_));
    }

    // True while some instance accepts connections on the program's socket.
    bool instance_listening() const
    {
        QLocalSocket socket;
        socket.connectToServer(server_path());
        const bool connected = socket.waitForConnected(1000);
        socket.abort();
        return connected;
    }

    int log_file_count() const
    {
        return static_cast<int>(
            QDir(KX_LOG::userLogFolder(tmp_)).entryList({QStringLiteral("svdebug_*.txt")}, QDir::Files).size());
    }

    // Starts a plain instance and waits until it answers and has opened its log.
    QProcess* start_primary()
    {
        QProcess* primary = start();
        EXPECT_TRUE(wait_until([&] { return instance_listening(); })) << "the first instance never listened";
        EXPECT_TRUE(wait_until([&] { return log_file_count() >= 1; }));
        EXPECT_EQ(primary->state(), QProcess::Running);
        return primary;
    }

    // A plain start while an instance runs: leaves at once, says why, opens no log.
    void expect_turned_away()
    {
        const int logs_before = log_file_count();
        QProcess* second = start();
        ASSERT_TRUE(second->waitForFinished(kWait_ms)) << second->readAllStandardError().toStdString();
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 0);
        EXPECT_TRUE(second->readAllStandardError().contains("Exiting: Another instance is already running."));
        EXPECT_EQ(log_file_count(), logs_before);
    }

    static bool wait_for_stderr(QProcess* process, const QByteArray& text, QByteArray& seen)
    {
        return wait_until([&] {
            process->waitForReadyRead(50);
            seen += process->readAllStandardError();
            return seen.contains(text) || process->state() == QProcess::NotRunning;
        }) && seen.contains(text);
    }

    QTemporaryDir root_;
    QString tmp_;
    QString program_;
    QProcessEnvironment environment_;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

TEST_F(SingleInstanceTest, SecondPlainStartExitsAtOnce)
{
    QProcess* primary = start_primary();
    expect_turned_away();
    EXPECT_EQ(primary->state(), QProcess::Running);
    EXPECT_EQ(log_file_count(), 1);
}

TEST_F(SingleInstanceTest, MultiInstanceKeepsRunning)
{
    QProcess* primary = start_primary();
    QProcess* second = start({QStringLiteral("-m")});
    QByteArray seen;
    EXPECT_TRUE(wait_for_stderr(second, "Another instance is already running, allowing multi-instance.", seen))
        << seen.toStdString();
    EXPECT_TRUE(wait_until([&] { return log_file_count() == 2; }));
    EXPECT_EQ(second->state(), QProcess::Running);
    EXPECT_EQ(primary->state(), QProcess::Running);
    EXPECT_FALSE(seen.contains("Exiting"));
}

TEST_F(SingleInstanceTest, KilledFirstInstanceDoesNotBlockTheNextStart)
{
    QProcess* first = start_primary();
    first->kill();
    ASSERT_TRUE(first->waitForFinished(kWait_ms));
    ASSERT_FALSE(instance_listening());  // its socket file is left behind, dead

    QProcess* next = start();
    EXPECT_TRUE(wait_until([&] { return instance_listening() || next->state() == QProcess::NotRunning; }));
    ASSERT_EQ(next->state(), QProcess::Running) << next->readAllStandardError().toStdString();
    EXPECT_TRUE(instance_listening());
    EXPECT_TRUE(wait_until([&] { return log_file_count() == 2; }));
    expect_turned_away();  // and the new one answers for the program now
}

TEST_F(SingleInstanceTest, RestartedCopyTakesOverWhenTheOldOneHasQuit)
{
    QProcess* old_instance = start_primary();
    QProcess* restarted = start({QStringLiteral("--restart")});
    EXPECT_TRUE(wait_until([&] { return log_file_count() == 2 || restarted->state() == QProcess::NotRunning; }));
    ASSERT_EQ(restarted->state(), QProcess::Running);
    EXPECT_FALSE(restarted->readAllStandardError().contains("Exiting"));

    old_instance->terminate();
    ASSERT_TRUE(old_instance->waitForFinished(kWait_ms));
    EXPECT_TRUE(wait_until([&] { return instance_listening(); })) << "the restarted copy never took over";
    EXPECT_EQ(restarted->state(), QProcess::Running);
    expect_turned_away();
}

}  // namespace

namespace {

TEST_F(SingleInstanceTest, OversizedMessageIsDroppedAndThePrimaryCarriesOn)
{
    QProcess* primary = start_primary();
    QLocalSocket peer;
    peer.connectToServer(server_path());
    ASSERT_TRUE(peer.waitForConnected(kWait_ms));
    peer.write(QByteArray("\xff\xff\xff\xff", 4) + QByteArray(64, 'x'));
    ASSERT_TRUE(peer.waitForBytesWritten(kWait_ms));
    EXPECT_TRUE(wait_until([&] {
        peer.waitForReadyRead(50);
        return peer.state() == QLocalSocket::UnconnectedState;
    }));
    EXPECT_TRUE(peer.readAll().isEmpty());  // no receipt for a message that was not read
    EXPECT_EQ(primary->state(), QProcess::Running);
    expect_turned_away();
}

}  // namespace

namespace {

// Bad start-up values (a stored negative block count, a negative back-off on the command line,
// halved against that count first)
// never leave the program without its image pool.
TEST_F(SingleInstanceTest, BadStartupValuesStillGiveAnImagePool)
{
    const QString config = environment_.value(QStringLiteral("XDG_CONFIG_HOME"));
    ASSERT_TRUE(QDir(config).mkpath(QStringLiteral("Tervik")));
    QFile store(QDir(config).filePath(QStringLiteral("Tervik/Selvane.conf")));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("[Preferences]\nnetwork_bufs=-20\n");
    store.close();

    QProcess* program = start({QStringLiteral("--backoff=-3")});
    QString log;
    const bool pool_reported = wait_until([&] {
        const QDir logs(KX_LOG::userLogFolder(tmp_));
        const QStringList files = logs.entryList({QStringLiteral("svdebug_*.txt")}, QDir::Files);
        if (files.isEmpty())
            return false;
        QFile file(logs.filePath(files.first()));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        log = QString::fromUtf8(file.readAll());
        return log.contains(QStringLiteral("numberOfMemBuffers:")) || program->state() == QProcess::NotRunning;
    });
    ASSERT_TRUE(pool_reported) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("network_bufs -20 is negative; using 10.")));
    EXPECT_TRUE(log.contains(QStringLiteral("backoff_bufs -10 is negative; using 0.")));
    EXPECT_TRUE(log.contains(QStringLiteral("numberOfMemBuffers: 40 backoff: 0")));
    EXPECT_FALSE(log.contains(QStringLiteral("Unable to create the image pool!")));
    EXPECT_EQ(program->state(), QProcess::Running);
}

}  // namespace

namespace {

// SIGTERM (what the run command sends) ends the real program as File > Exit does, within a bound:
// it exits by itself with status 0 and says why in its log. (The cameras it gives back on the way,
// and SIGINT, are checked in the camera window tests.)
TEST_F(SingleInstanceTest, TerminationClosesTheProgramWithinABound)
{
    QProcess* program = start();
    QString log;
    auto read_log = [&] {
        const QDir logs(KX_LOG::userLogFolder(tmp_));
        log.clear();
        for (const QString& name : logs.entryList({QStringLiteral("svdebug_*.txt")}, QDir::Files)) {
            QFile file(logs.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                log += QString::fromUtf8(file.readAll());
        }
    };
    // the handlers are in place once the program says so
    ASSERT_TRUE(wait_until([&] {
        read_log();
        return log.contains(QStringLiteral("These signals close the program as File > Exit does:"))
            || program->state() == QProcess::NotRunning;
    })) << log.toStdString();
    ASSERT_EQ(program->state(), QProcess::Running) << program->readAllStandardError().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("SIGTERM"))) << log.toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(program->processId()), SIGTERM), 0);
    // It ends by itself (the close is bounded at 10 s; on a loaded machine the rest of the exit may
    // take a while longer).
    ASSERT_TRUE(program->waitForFinished(kWait_ms)) << "still running after the signal";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit) << "ended by the signal, not by its own close";
    EXPECT_EQ(program->exitCode(), 0);
    read_log();
    EXPECT_TRUE(log.contains(QStringLiteral("received: closing as File > Exit does"))) << log.toStdString();
}

}  // namespace
