// The journal runners: the remote one against the camera's SSH side in the test network (commands,
// login, host keys, replacing and closing commands, the reader thread), the local one with the
// camera's journalctl stand-in.

#include "JournalRemote.h"
#include "JournalTestSupport.h"
#include "LogCapture.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include <chrono>
#include <memory>
#include <thread>

using namespace journal_test;

namespace {

// A value that isn't an array gives an empty list. An element that isn't a string becomes an empty
// one and keeps its place, so positions in the result match those in the JSON.
QStringList json_strings(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& v : value.toArray())
        out.append(v.toString());
    return out;
}

} // namespace

// Logs in to the camera's SSH side and collects what the journal signals. The tests hold their
// journals as locals, so these are gone before the fixture's collector is.
class JournalRunnerTest : public CameraSshTest {
protected:
    // A valid remote journal with the test account; the host key accepted beforehand.
    std::unique_ptr<KxJournalCtl> open()
    {
        // The settings end with this function while the journal goes on, so the pointer passed
        // below is good only during construction.
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        auto journal = std::make_unique<KxJournalCtl>(nullptr, &s);
        // A fatal assertion can't be used in a function that returns a value, so a failed login is
        // only reported here and the journal is returned all the same.
        EXPECT_TRUE(journal->isValid()) << journal->errorString().toStdString();
        // The collector is attached before any command runs, so it can't miss the first output.
        collector.follow(journal.get());
        return journal;
    }

    // A flood of `megabytes` from the camera, started; what it delivers is counted in `received`.
    std::unique_ptr<KxJournalCtl> start_flood(int megabytes, qint64& received)
    {
        // The burst is set before the login and the run, so the command finds it in place.
        // `received` is kept by reference and must outlive the journal: callers declare it first.
        ssh.set_burst(megabytes);
        auto journal = open();
        // size() counts UTF-16 units. The totals are later compared with bytes, which needs output
        // with one unit per byte. The journal as context ends the connection together with it.
        QObject::connect(journal.get(), &KxJournalCtl::dataAvailable, journal.get(),
            [&received](const QString& text) { received += text.size(); });
        EXPECT_TRUE(journal->run());
        return journal;
    }

    JournalCollector collector;
};

TEST_F(JournalRunnerTest, CommandTextsReachTheCameraExactly)
{
    struct Case {
        bool sudo;
        bool follow;
        QStringList identifiers;
        QStringList arguments;
        QByteArray raw;
    };
    // The expected texts fix the order: --no-pager, then -f, the identifiers, and last the free
    // arguments. With sudo the program is preceded by sudo -n, which fails rather than prompt for
    // a password.
    const QList<Case> cases {
        { false, false, {}, { "-b" }, "/usr/bin/journalctl --no-pager -b\n" },
        { true, false, {}, {}, "/usr/bin/sudo -n /usr/bin/journalctl --no-pager\n" },
        { true, true, { "update.sh" }, { "-b" },
            "/usr/bin/sudo -n /usr/bin/journalctl --no-pager -f --identifier=update.sh -b\n" },
        { true, false, { "Selvane", "camera_server" }, { "-a", "-p", "3", "--since=\"2026-12-13 10:00:00\"" },
            "/usr/bin/sudo -n /usr/bin/journalctl --no-pager --identifier=Selvane --identifier=camera_server -a -p 3 "
            "--since=\"2026-12-13 10:00:00\"\n" },
    };
    seed(QStringLiteral("Selvane"), QStringLiteral("hello"));
    auto journal = open();
    // One login serves several cases, so every option is set on each pass; a setting left out
    // would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        journal->setUseSudo(c.sudo);
        journal->setFollow(c.follow);
        journal->setIdentifiers(c.identifiers);
        journal->setArguments(c.arguments);
        ASSERT_TRUE(journal->run());
        const QString raw = QString::fromUtf8(c.raw);
        // a followed command is recorded once the next one has replaced it
        if (c.follow) {
            // Closing ends the follow, which would otherwise go on without end and leave no record
            // to wait for. The next case uses a new login.
            journal->close();
            journal = open();
        }
        // The four raw texts differ, so a record left by an earlier case can't satisfy this wait.
        const auto got = ssh.wait_for_command([&](const QJsonObject& o) { return o.value("raw").toString() == raw; }, 5000);
        ASSERT_TRUE(got.has_value()) << "received: " << QJsonDocument(QJsonArray::fromVariantList([&] {
            QVariantList l;
            for (const QJsonObject& o : ssh.commands())
                l.append(o.value("raw").toString());
            return l;
        }())).toJson().toStdString();
        // The quotes travel in the raw text and are removed on the camera. Without them the date
        // would split at its space into "--since=2026-12-13" and "10:00:00".
        if (c.arguments.contains(QStringLiteral("--since=\"2026-12-13 10:00:00\""))) {
            EXPECT_TRUE(json_strings(got->value("argv")).contains(QStringLiteral("--since=2026-12-13 10:00:00")))
                << "the quoted date is one argument";
        }
        EXPECT_EQ(got->value("exit").toInt(), 0);
    }
    EXPECT_EQ(KxJournalCtl::commandText(QStringLiteral("/usr/bin/journalctl"), { "--no-pager", "-b" }),
        QByteArray("/usr/bin/journalctl --no-pager -b\n"));
}

TEST_F(JournalRunnerTest, WrongPasswordIsRefused)
{
    // The password is random, so adding a character to it gives one that is wrong for certain.
    const KX_JOURNALCTL::SSH_SETTINGS s = settings(password + QStringLiteral("x"));
    KxJournalCtl journal(nullptr, &s);
    EXPECT_FALSE(journal.isValid());
    EXPECT_EQ(journal.errorString(), QStringLiteral("SSH Authentication on the remote host failed."));
    // A journal whose login failed can still be called: run() reports false and runAndWait()
    // returns at once with empty text, which needs no separate check by the caller.
    EXPECT_FALSE(journal.run());
    EXPECT_EQ(journal.runAndWait(QStringLiteral("/usr/bin/journalctl"), {}), QString());
}

TEST_F(JournalRunnerTest, EmptyStoredPasswordIsAskedOnceAndForgottenWhenWrong)
{
    // With nothing stored the login has to ask. The question count runs on over the three logins:
    // 1 after the wrong password, 2 after the right one, and still 2 for the third.
    QSettings().setValue(QStringLiteral("Preferences/cam_pass"), QString());
    // Capturing starts before the first login and at the most detailed level, so that a password
    // written anywhere along the way would be found.
    selvane_test::LogCapture log(KX_LOG::Level::Trace);
    const QString host = QString::fromLatin1(kCameraAddress);

    asker.passwords = { QStringLiteral("not-it") };
    std::unique_ptr<KxJournalCtl> first(JournalLogin::openRemote(nullptr, host, &asker));
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(asker.password_questions, 1);

    asker.passwords = { password };
    std::unique_ptr<KxJournalCtl> second(JournalLogin::openRemote(nullptr, host, &asker));
    EXPECT_TRUE(second->isValid()) << "a password that failed is asked for again";
    EXPECT_EQ(asker.password_questions, 2);
    second->setArguments({ QStringLiteral("-b") });
    ASSERT_TRUE(second->run());

    std::unique_ptr<KxJournalCtl> third(JournalLogin::openRemote(nullptr, host, &asker));
    EXPECT_TRUE(third->isValid());
    EXPECT_EQ(asker.password_questions, 2) << "a typed password is kept for the address";

    // Any finished command will do here; without one the loop below would have nothing to look at
    // and would pass emptily.
    ASSERT_TRUE(ssh.wait_for_command([](const QJsonObject&) { return true; }, 5000));
    for (const QJsonObject& c : ssh.commands())
        EXPECT_FALSE(QJsonDocument(c).toJson().contains(password.toUtf8()));
    // Zero hits mean something only if lines were captured at all.
    EXPECT_FALSE(log.lines().isEmpty());
    EXPECT_EQ(log.count(password), 0);
    EXPECT_EQ(log.count(QStringLiteral("not-it")), 0);
}

// Each block ends its journal before the next login. The question count goes 1 for the refusal,
// stays 1 without an asker, becomes 2 for the yes and stays 2 once the key is on record.
TEST_F(JournalRunnerTest, UnknownHostKeyIsTakenOnlyOnYes)
{
    asker.accept_key = false;
    {
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        KxJournalCtl journal(nullptr, &s);
        EXPECT_FALSE(journal.isValid());
        EXPECT_EQ(journal.errorString(), QStringLiteral("The camera's SSH host key was not accepted."));
        EXPECT_EQ(asker.key_questions, 1);
        // A refused key must leave no trace, or the next login would take it without asking.
        EXPECT_EQ(known_hosts_bytes(), QByteArray("<none>"));
    }
    {
        KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        s.asker = nullptr;
        KxJournalCtl journal(nullptr, &s);
        EXPECT_FALSE(journal.isValid()) << "nobody to ask refuses";
        EXPECT_EQ(known_hosts_bytes(), QByteArray("<none>"));
    }
    asker.accept_key = true;
    {
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        KxJournalCtl journal(nullptr, &s);
        EXPECT_TRUE(journal.isValid());
        EXPECT_EQ(asker.key_questions, 2);
        EXPECT_EQ(asker.asked_host, QString::fromLatin1(kCameraAddress));
        EXPECT_EQ(asker.asked_type, QStringLiteral("ED25519"));
        // The user can only compare what is shown, so the fingerprint in the question has to be
        // the one the camera really has.
        EXPECT_EQ(asker.asked_fingerprint, ssh.fingerprint());
        EXPECT_TRUE(known_hosts_bytes().contains("ssh-ed25519"));
    }
    {
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        KxJournalCtl journal(nullptr, &s);
        EXPECT_TRUE(journal.isValid());
        EXPECT_EQ(asker.key_questions, 2) << "a recorded key is not asked about again";
    }
}

// A key of the same type or of another one than the key on record is refused without a question.
TEST_F(JournalRunnerTest, ChangedHostKeyIsRefusedAndTheFileKept)
{
    {
        // The first login puts the ed25519 key on record and uses up the one question that the
        // count below allows.
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        KxJournalCtl journal(nullptr, &s);
        ASSERT_TRUE(journal.isValid());
    }
    const QByteArray recorded = known_hosts_bytes();
    ASSERT_TRUE(recorded.contains("ssh-ed25519"));
    // The second pass offers a type with no entry in the file. Looking up that type alone would
    // make the host seem unknown and lead to a question; the entry of the other type must lead to
    // a refusal instead.
    for (const char* type : { "ed25519", "ecdsa" }) {
        SCOPED_TRACE(type);
        QString error;
        ASSERT_TRUE(ssh.replace_host_key(&error, QString::fromLatin1(type))) << error.toStdString();
        const KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        KxJournalCtl journal(nullptr, &s);
        EXPECT_FALSE(journal.isValid());
        EXPECT_EQ(journal.loginFailure(), KX_JOURNALCTL::LoginFailure::HostKeyChanged);
        EXPECT_EQ(journal.errorString(), QStringLiteral("Remote Host Identification has changed."));
        // The old entry has to survive byte for byte; if the new key replaced it, the next login
        // would accept the changed camera.
        EXPECT_EQ(known_hosts_bytes(), recorded);
        EXPECT_EQ(asker.key_questions, 1);
    }
}

// One pass pauses the SSH side at the usual address, the other sends the login to a different
// address. Both must end in the same error.
TEST_F(JournalRunnerTest, UnansweredCameraFailsWithinSixSeconds)
{
    for (const char* host : { "paused", "10.77.0.14" }) {
        SCOPED_TRACE(host);
        KX_JOURNALCTL::SSH_SETTINGS s = settings(password);
        if (QByteArray(host) == "paused")
            ssh.pause();
        else
            s.host = QString::fromLatin1(host);
        QElapsedTimer clock;
        // The login happens inside the constructor, so timing the construction times the whole
        // attempt.
        clock.start();
        KxJournalCtl journal(nullptr, &s);
        const qint64 took = clock.elapsed();
        // Resumed after the time is read and before the checks, so a failed check can't leave the
        // camera paused for the next pass.
        ssh.resume();
        EXPECT_FALSE(journal.isValid());
        EXPECT_EQ(journal.errorString(), QStringLiteral("Establishing a connection to the remote host failed."));
        EXPECT_LT(took, 6000);
    }
}

TEST_F(JournalRunnerTest, RunReplacesTheCommand)
{
    for (int i = 0; i < 50; ++i)
        seed(QStringLiteral("camera_server"), QStringLiteral("first %1").arg(i));
    seed(QStringLiteral("Selvane"), QStringLiteral("second"));
    auto journal = open();
    journal->setFollow(true);
    journal->setIdentifiers({ QStringLiteral("camera_server") });
    ASSERT_TRUE(journal->run());
    // Seeing the last of the 50 old entries shows that the follow has caught up, so the late entry
    // below is output of a live command.
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.text.contains(QStringLiteral("first 49")); }, 5000));
    seed(QStringLiteral("camera_server"), QStringLiteral("first late"), 6, 0);
    journal->setIdentifiers({ QStringLiteral("Selvane") });
    ASSERT_TRUE(journal->run());
    // Cleared only after run() has returned: what came earlier is legitimate, while text of the
    // old command that was still queued must not be delivered from here on.
    collector.text.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.text.contains(QStringLiteral("second")); }, 5000));
    // "second" may arrive before a straggler of the first command, so the test listens a little
    // longer before it checks.
    QTest::qWait(300);
    EXPECT_FALSE(collector.text.contains(QStringLiteral("first"))) << collector.text.toStdString();
    EXPECT_TRUE(ssh.wait_for_command(
        [](const QJsonObject& o) { return o.value("raw").toString().contains("--identifier=camera_server"); }, 3000))
        << "the first command ended";
}

TEST_F(JournalRunnerTest, CloseEndsAFollowedCommandAtOnce)
{
    seed(QStringLiteral("Selvane"), QStringLiteral("hello"));
    auto journal = open();
    journal->setFollow(true);
    ASSERT_TRUE(journal->run());
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.text.contains(QStringLiteral("hello")); }, 5000));
    EXPECT_TRUE(journal->isRunning());
    journal->close();
    // the command ended by our end of its input, not by a dropped connection or a timeout
    const auto ended = ssh.wait_for_command([](const QJsonObject& o) { return o.contains("end"); }, 3000);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->value("how").toString(), QStringLiteral("eof"));
    EXPECT_FALSE(journal->isRunning());
    EXPECT_TRUE(journal->isIdle());
}

TEST_F(JournalRunnerTest, ReaderLeavesTheGlobalPoolAndRestsWhenIdle)
{
    seed(QStringLiteral("Selvane"), QStringLiteral("hello"));
    // Counted before the login, so a pool thread taken by the connection or by the command would
    // show up in the comparison.
    const int pool_before = QThreadPool::globalInstance()->activeThreadCount();
    auto journal = open();
    journal->setArguments({ QStringLiteral("-b") });
    ASSERT_TRUE(journal->run());
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.ended == 1; }, 5000));
    EXPECT_TRUE(collector.text.endsWith(QStringLiteral("hello\n")));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), pool_before);
    ASSERT_TRUE(QTest::qWaitFor([&] { return journal->isIdle(); }, 2000));
    // an idle reader sleeps until the next command: it does not look at its channel at all
    const quint64 polls = journal->readerPolls();
    // A count above zero proves that the counter works; otherwise its standing still below would
    // prove nothing.
    EXPECT_GT(polls, 0u);
    QTest::qWait(300);
    EXPECT_EQ(journal->readerPolls(), polls);
}

// A camera that writes faster than the program takes its output is held back: no more than the
// in-flight bound waits for a busy consumer, and nothing is lost.
TEST_F(JournalRunnerTest, AFloodWaitsForABusyConsumer)
{
    constexpr int kMegabytes = 40;
    qint64 received = 0;
    auto journal = start_flood(kMegabytes, received);
    // busy: no event is handled while the reader fills what may be on its way
    const auto busy_until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Sleeping instead of QTest::qWait keeps this thread's events unhandled, so deliveries pile
    // up. The margin of 65536 allows for a reader that stops a little short of its full room.
    while (journal->inFlight() < KX_JOURNALCTL::jcRemote::IN_FLIGHT_BYTES - 65536
        && std::chrono::steady_clock::now() < busy_until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(journal->inFlight(), KX_JOURNALCTL::jcRemote::IN_FLIGHT_BYTES - 65536);
    // The reader gets time to overshoot, which a check made right on reaching the threshold would
    // miss.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_LE(journal->inFlight(), KX_JOURNALCTL::jcRemote::IN_FLIGHT_BYTES);
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.ended == 1; }, 60000)) << received;
    EXPECT_EQ(received, qint64(kMegabytes) * 1000 * 1000);
    // The peak covers the draining as well, when room is given back and refilled many times, and
    // not just the moment sampled above.
    EXPECT_LE(journal->mostInFlight(), KX_JOURNALCTL::jcRemote::IN_FLIGHT_BYTES);
    // the last room is given back once the loop turns after the last delivery
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal->inFlight() == 0; }, 2000)) << journal->inFlight();
}

// Room is given back to the reader only once the event loop turns: a thread that handles nothing but
// the reader's deliveries (as a flood would keep it) receives at most what may be on its way, and
// its timers, input and painting get their turn before more comes.
TEST_F(JournalRunnerTest, AFloodLeavesTheEventLoopItsTurns)
{
    constexpr int kMegabytes = 40;
    qint64 received = 0;
    auto journal = start_flood(kMegabytes, received);
    const qint64 bound = KX_JOURNALCTL::jcRemote::IN_FLIGHT_BYTES + 65536;
    // posted deliveries only, for as long as the reader could fill its room several times over
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // sendPostedEvents() hands over queued deliveries without a turn of the event loop. Passing
    // the bound ends the loop early; otherwise it lasts the full three seconds.
    while (received <= bound && std::chrono::steady_clock::now() < until) {
        QCoreApplication::sendPostedEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Without this, a reader that delivered nothing would meet the upper bound too.
    EXPECT_GT(received, 0);
    EXPECT_LE(received, bound) << "the reader went on while the event loop never turned";
    // and with the loop turning the whole flood arrives
    ASSERT_TRUE(QTest::qWaitFor([&] { return collector.ended == 1; }, 60000)) << received;
    EXPECT_EQ(received, qint64(kMegabytes) * 1000 * 1000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal->inFlight() == 0; }, 2000)) << journal->inFlight();
}

TEST_F(JournalRunnerTest, LostConnectionLeavesTheReaderIdle)
{
    auto journal = open();
    journal->setFollow(true);
    ASSERT_TRUE(journal->run());
    // run() returns before the reader need have started. Waiting until it is busy makes sure that
    // the connection is lost in the middle of a command.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isIdle(); }, 2000));
    ssh.drop_connections();
    // The reader goes idle on its own thread; the end of the command reaches this one after that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return journal->isIdle() && collector.ended > 0; }, 10000));
    // The lost connection must be reported as one end, not once for the connection and again for
    // the command.
    EXPECT_EQ(collector.ended, 1);
}

// ---- the local runner --------------------------------------------------------------------------

class LocalJournalTest : public CameraSshTest {
protected:
    // The programs are set for the whole class, not for one journal, so they would otherwise reach
    // into the tests that follow.
    void TearDown() override
    {
        KxJournalCtl::setLocalPrograms({}, {});
        CameraSshTest::TearDown();
    }
    // Meant for one call per test: the name is fixed and the file is left without write
    // permission.
    QString script(const QByteArray& body)
    {
        const QString path = folder.filePath(QStringLiteral("stand-in"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        // Closed before it is used, which writes out the buffer; a file still open for writing
        // can't be executed on Linux.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return path;
    }
};

// "é" is the bytes C3 A9, octal 303 and 251. The first write ends with C3, so decoding each chunk
// by itself would spoil the letter; the half has to wait for the next chunk. "abc" is likewise
// split into "ab" and "c".
TEST_F(LocalJournalTest, OutputArrivesExactlyAcrossChunks)
{
    // "é" split between two writes, and chunks that end inside a line
    KxJournalCtl::setLocalPrograms(
        script("printf 'caf\\303'; sleep 0.3; printf '\\251\\nab'; sleep 0.3; printf 'c\\nd\\n'\n"), {});
    KxJournalCtl journal(nullptr);
    JournalCollector got;
    int chunks = 0;
    QObject::connect(&journal, &KxJournalCtl::dataAvailable, [&] { ++chunks; });
    got.follow(&journal);
    ASSERT_TRUE(journal.run());
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.ended == 1; }, 5000));
    EXPECT_EQ(got.text, QString::fromUtf8("café\nabc\nd\n"));
    // The pauses keep the three writes apart. A write may still arrive in several parts, hence no
    // exact count.
    EXPECT_GE(chunks, 3);
}

TEST_F(LocalJournalTest, CloseEndsOnlyOurOwnChild)
{
    seed(QStringLiteral("Selvane"), QStringLiteral("hello"));
    const QString fixture = ssh.folder() + QStringLiteral("/camera-journal");
    QProcess sibling;
    sibling.start(fixture, { QStringLiteral("--no-pager"), QStringLiteral("-f") }, QIODevice::ReadWrite);
    ASSERT_TRUE(sibling.waitForStarted());
    KxJournalCtl::setLocalPrograms(fixture, fixture);
    KxJournalCtl journal(nullptr);
    JournalCollector got;
    got.follow(&journal);
    journal.setUseSudo(true);
    journal.setFollow(true);
    ASSERT_TRUE(journal.run());
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.text.contains(QStringLiteral("hello")); }, 5000));
    journal.close();
    EXPECT_FALSE(journal.isRunning());
    const auto ended = ssh.wait_for_command([](const QJsonObject& o) { return o.value("how").toString().startsWith("signal"); }, 3000);
    ASSERT_TRUE(ended.has_value());
    // Were the sibling the one that got the signal, its record would match the wait as well; the
    // "-n" shows that it was ours.
    EXPECT_EQ(json_strings(ended->value("argv")).value(1), QStringLiteral("-n"));
    // Gives a stray signal time to act, and turns the event loop so that QProcess can notice an
    // exit before its state is read.
    QTest::qWait(200);
    EXPECT_EQ(sibling.state(), QProcess::Running) << "another journalctl of the computer lives on";
    sibling.terminate();
    sibling.waitForFinished(3000);
}
