/*
 * Runs KxFile::copyFile on real files in a temporary folder and checks what it returns, what it
 * leaves on disk and what it logs. Each test gets a fresh fixture, whose recorder is hooked into
 * the process-wide logger before the body and taken out after it. Slots on copyPercentComplete run
 * in the middle of the copy, which lets a test cancel it or create the destination at a known
 * block. The umask and the file-size limit belong to the whole process, so the tests that change
 * them put them back right after the copy.
 */
#include "KxFile.h"

#include "Logger.h"

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <future>
#include <thread>
#include <utility>
#include <sys/resource.h>

using namespace KX_LOG;

namespace {

// Keeps log lines in memory so that a test can count and search them. The list has no lock: the
// tests read it on their own thread once copyFile has returned, and rely on the line having
// arrived by then.
class Recorder final : public Destination {
public:
    void write(const QString& line, Level) override { lines.append(line); }
    bool isValid() const override { return true; }
    QStringList lines;
};

// The i / 251 term makes blocks differ. With i * 7 alone the bytes would repeat every 256, so each
// 4096-byte block would be the same and a swapped or repeated one would go unnoticed; with it,
// byte 0 is 0 and byte 4096 is 16.
QByteArray pattern(qint64 sizeBytes)
{
    QByteArray bytes(sizeBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < sizeBytes; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

class KxFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Logger::instance().addDestination(log);
    }
    // The logger outlives the fixture, so without this the recorder would go on receiving the
    // lines of later tests.
    void TearDown() override { Logger::instance().removeDestination(log); }

    QString path(const QString& name) const { return dir.filePath(name); }

    QString makeFile(const QString& name, const QByteArray& bytes,
                     QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // Set explicitly after writing, so the source's mode does not depend on the umask the
        // tests run under.
        EXPECT_TRUE(file.setPermissions(permissions));
        return file.fileName();
    }

    static QByteArray contentOf(const QString& filePath)
    {
        QFile file(filePath);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Temporary copies left in a folder.
    static QStringList leftovers(const QString& folder)
    {
        // The pattern follows the name template in copyFile and must change with it, or the checks
        // for leftovers would pass without finding anything.
        return QDir(folder).entryList({QStringLiteral("kx_temp.*")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    QStringList progress(const QSignalSpy& spy) const
    {
        QStringList values;
        for (const QList<QVariant>& signal : spy)
            values.append(signal.at(0).toString());
        return values;
    }

    QTemporaryDir dir;
    std::shared_ptr<Recorder> log = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(KxFileTest, CopiesContentWithTheDefaultModeThroughATemporaryFile)
{
    // 24 full blocks of 4096 bytes and a last one of 1696, so a short final block is covered too.
    const QByteArray bytes = pattern(100'000);
    // The source's bits (here 0705) are not copied: a new file's default mode under the umask is.
    const QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
        | QFile::ExeOther;
    KxFile source(makeFile(QStringLiteral("capture.cap"), bytes, permissions));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString destination = path(QStringLiteral("out/capture.cap"));

    // copyFile works out the mode from the umask in force during the copy: 0666 less 027 is 0640,
    // which differs from the source's 0705.
    const mode_t umaskBefore = ::umask(027);
    EXPECT_TRUE(source.copyFile(destination, 10));
    ::umask(umaskBefore);
    EXPECT_EQ(contentOf(destination), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(destination).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_TRUE(leftovers(path(QStringLiteral("out"))).isEmpty());
    EXPECT_FALSE(source.isOpen());
    EXPECT_TRUE(log->lines.isEmpty()) << log->lines.join(u'\n').toStdString();
}

TEST_F(KxFileTest, ProgressIsReportedInSteps)
{
    struct Row {
        qint64 sizeBytes;
        uint32_t step;
        QStringList expected;
    };
    // A signal needs the percentage to have grown by the step since the last signal, not since the
    // last block. With 12,288 bytes and step 40, 33 is too little, 66 is reported, and the
    // remaining 34 is too little again.
    const Row rows[] = {
        {10'000, 10, {"40", "81", "100"}},       // blocks of 4096, 4096 and 1808 bytes
        {10'000, 0, {"40", "81", "100"}},        // 0 is taken as 1
        {12'288, 30, {"33", "66", "100"}},
        {12'288, 40, {"66"}},                    // 100 - 66 is below the step: no final signal
        {12'288, 500, {"100"}},                  // above 100 is taken as 100
        {100, 1, {"100"}},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.sizeBytes << " bytes, step " << row.step);
        KxFile source(makeFile(QStringLiteral("source%1").arg(n), pattern(row.sizeBytes)));
        QSignalSpy spy(&source, &KxFile::copyPercentComplete);
        // The counter moves on here, after both names of the row have used it; a repeated copy
        // name would be refused as an existing destination.
        EXPECT_TRUE(source.copyFile(path(QStringLiteral("copy%1").arg(n++)), row.step));
        EXPECT_EQ(progress(spy), row.expected);
        for (const QList<QVariant>& signal : spy)
            EXPECT_EQ(signal.at(1).toString(), source.fileName());
    }
}

TEST_F(KxFileTest, FailuresLeaveTheDestinationUntouchedAndNoTemporary)
{
    struct Row {
        const char* name;
        QString source;
        QString destination;
        const char* warning;
    };
    const QString existing = makeFile(QStringLiteral("existing"), "keep me", QFile::ReadOwner | QFile::WriteOwner);
    const QFile::Permissions existingPermissions = QFileInfo(existing).permissions();
    const QString dangling = path(QStringLiteral("dangling"));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), dangling));
    const QString data = makeFile(QStringLiteral("data"), pattern(5000), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A link at the source's name may lead anywhere (here to a file that does exist), a pipe never ends.
    const QString link = path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(data, link));
    const QString pipe = path(QStringLiteral("pipe"));
    // No process opens the pipe for writing, so a plain blocking open for reading would hang the
    // test; copyFile opens with O_NONBLOCK and then rejects the file by its type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Row rows[] = {
        {"source is a link", link, path(QStringLiteral("d4")), "Too many levels of symbolic links"},
        {"source is a pipe", pipe, path(QStringLiteral("d5")), "not a regular file"},
        {"source missing", path(QStringLiteral("absent")), path(QStringLiteral("d1")), "file doesn't exist."},
        {"destination exists", data, existing, "file already exists."},
        {"destination is a dangling link", data, dangling, "file already exists."},
        {"source empty", makeFile(QStringLiteral("empty"), QByteArray()), path(QStringLiteral("d2")), "is empty."},
        {"destination folder missing", data, path(QStringLiteral("no/such/folder/d3")), "Cannot open for output:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log->lines.clear();
        // exists() follows links and is false for a dangling one, hence the second question.
        const bool destinationExisted = QFileInfo(row.destination).exists() || QFileInfo(row.destination).isSymLink();
        KxFile source(row.source);
        EXPECT_FALSE(source.copyFile(row.destination, 10));
        ASSERT_EQ(log->lines.size(), 1);
        EXPECT_TRUE(log->lines[0].contains(QString::fromLatin1(row.warning))) << log->lines[0].toStdString();
        // The signature must be that of copyFile itself, although the warnings are logged from a
        // lambda inside it.
        EXPECT_TRUE(log->lines[0].contains(QStringLiteral("bool KxFile::copyFile(const QString&, uint32_t)")));
        if (!destinationExisted) {
            EXPECT_FALSE(QFileInfo::exists(row.destination));
        }
        EXPECT_TRUE(leftovers(dir.path()).isEmpty());
    }
    QFile::remove(pipe);
    EXPECT_EQ(contentOf(existing), "keep me");
    EXPECT_EQ(QFileInfo(existing).permissions(), existingPermissions);
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
}

TEST_F(KxFileTest, CancelEndsTheCopyAfterTheBlockInProgress)
{
    KxFile source(makeFile(QStringLiteral("long"), pattern(40'960)));
    {
        // The holder count goes from 1 to 2 and back to 1. Were the entry erased here, the cancel
        // below would find no name to mark and the copy would run to its end.
        KxFile sameName(source.fileName());  // a second holder of the name going first
    }
    const QString destination = path(QStringLiteral("copy"));
    QObject context;
    QSignalSpy spy(&source, &KxFile::copyPercentComplete);
    QObject::connect(&source, &KxFile::copyPercentComplete, &context,
                     [](int, const QString& name) { KxFile::cancelCopy(name); });

    EXPECT_FALSE(source.copyFile(destination, 1));
    // One block of 4096 out of 40,960 bytes is 10%. The slot runs inside the emit, before the loop
    // looks at the flag, so no second block is read.
    EXPECT_EQ(progress(spy), QStringList{QStringLiteral("10")});
    ASSERT_EQ(log->lines.size(), 1);
    EXPECT_TRUE(log->lines[0].contains(QStringLiteral("\"Copy incomplete(canceled by user), had transferred 10% before stopping.\"")))
        << log->lines[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(KxFileTest, CancelFromAnotherThreadStopsACopyOnAWorker)
{
    KxFile source(makeFile(QStringLiteral("long"), pattern(409'600)));
    const QString destination = path(QStringLiteral("copy"));
    std::promise<void> started;
    std::promise<void> cancelled;
    std::shared_future<void> cancelledFuture = cancelled.get_future().share();
    QObject context;
    bool first = true;
    // The context object belongs to the test's thread while the signal comes from the worker. The
    // default connection would queue the call for an event loop that is not running here, and the
    // wait for started would not end.
    QObject::connect(
        &source, &KxFile::copyPercentComplete, &context,
        [&](int, const QString&) {
            // A promise can be set once; a second set_value would throw if the copy went on
            // despite the cancel.
            if (!std::exchange(first, false))
                return;
            started.set_value();
            cancelledFuture.wait();  // the copy goes on only after the cancel
        },
        Qt::DirectConnection);

    // Starts as true so that the check below fails unless copyFile really returned false; join
    // makes the worker's write visible here.
    bool copied = true;
    std::thread worker([&] { copied = source.copyFile(destination, 1); });
    // copyFile clears the flag before its first block, so a cancel sent earlier could be lost.
    started.get_future().wait();
    KxFile::cancelCopy(source.fileName());
    cancelled.set_value();
    worker.join();

    EXPECT_FALSE(copied);
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

// The early cancel does mark the entry, since source already holds the name, but copyFile resets
// it before the loop.
TEST_F(KxFileTest, ACancelBeforeTheCopyIsForgottenAndUnknownNamesIgnored)
{
    KxFile source(makeFile(QStringLiteral("file"), pattern(9000)));
    KxFile::cancelCopy(source.fileName());
    KxFile::cancelCopy(path(QStringLiteral("nobody holds this")));
    EXPECT_TRUE(source.copyFile(path(QStringLiteral("copy")), 10));
    EXPECT_EQ(contentOf(path(QStringLiteral("copy"))), pattern(9000));
}

// The first signal comes at 20%, after copyFile has found the destination free, so it is the final
// rename that has to refuse.
TEST_F(KxFileTest, ADestinationThatAppearsDuringTheCopyIsNotReplaced)
{
    KxFile source(makeFile(QStringLiteral("file"), pattern(20'000)));
    const QString destination = path(QStringLiteral("copy"));
    QObject context;
    QObject::connect(&source, &KxFile::copyPercentComplete, &context, [&](int, const QString&) {
        if (!QFileInfo::exists(destination))
            makeFile(QStringLiteral("copy"), "someone else's");
    });

    EXPECT_FALSE(source.copyFile(destination, 10));
    EXPECT_EQ(contentOf(destination), "someone else's");
    ASSERT_EQ(log->lines.size(), 1);
    EXPECT_TRUE(log->lines[0].contains(QStringLiteral("Unable to rename temporary copy to")));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}

TEST_F(KxFileTest, AWriteFailureIsReportedAndCleanedUp)
{
    // The file-size limit makes the temporary file's writes fail as a full disk would.
    KxFile source(makeFile(QStringLiteral("big"), pattern(200'000)));
    const QString destination = path(QStringLiteral("copy"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with an
    // error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The
    // 200,000-byte source was written before, as it would not fit under 50,000.
    limited.rlim_cur = 50'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool copied = source.copyFile(destination, 10);
    // Restored before the checks, since an ASSERT that fails leaves the test at once.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(copied);
    ASSERT_EQ(log->lines.size(), 1);
    EXPECT_TRUE(log->lines[0].contains(QStringLiteral("Failure to write block"))) << log->lines[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(destination));
    EXPECT_TRUE(leftovers(dir.path()).isEmpty());
}
