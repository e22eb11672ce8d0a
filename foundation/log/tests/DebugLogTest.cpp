/*
 * Checks the log set-up against real files in temporary folders: rotation, file names, folder
 * ownership, size limit and level. The fixture points QSettings at a temporary folder, so a test
 * can store a count and let init_debug_log read it back. Tests that need a fixed start time or a
 * small size limit call openDebugLog or makeFileDestination directly. The logger is one object for
 * the whole process, so its level is reset after each test.
 */
#include "DebugLog.h"
#include "LogDestinations.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

#include <sys/stat.h>
#include <unistd.h>

using namespace KX_LOG;

namespace {

const QDateTime kOldest(QDate(2020, 1, 1), QTime(8, 0, 0));

// Rotation ranks logs by modification time, which is why callers pass one. A failed ASSERT leaves
// only this helper; the calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The marker keeps a file that cannot be opened distinct from an empty one when contents are
// compared.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Folders and symbolic links are filtered out even when they bear a valid log name, so the decoys
// planted by the rotation test do not appear in the result.
std::set<QString> logNames(const QString& folder)
{
    std::set<QString> names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::NoSymLinks)) {
        if (isDebugLogFileName(name))
            names.insert(name);
    }
    return names;
}

// An isolated settings store, and the logger put back as it was after each test.
class DebugLogTest : public ::testing::Test {
protected:
    // A default-constructed QSettings, as used by the code under test, finds its store by these
    // two names.
    static void SetUpTestSuite()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("SelvaneTest"));
        QCoreApplication::setApplicationName(QStringLiteral("test_log"));
    }
    void SetUp() override
    {
        ASSERT_TRUE(settingsDir.isValid() && tempDir.isValid());
        // The path must be set before a QSettings object is created, since existing objects keep
        // their old location. Both formats are redirected, so the user's real settings are left
        // alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    // init_debug_log leaves the level at trace; info is the level the logger starts with.
    void TearDown() override { Logger::instance().setLoggingLevel(Level::Info); }

    static void storeMaxCount(const QVariant& value)
    {
        QSettings settings;
        // An invalid value removes the key instead of storing something, because rows of one test
        // share the store and an earlier row's count would otherwise remain.
        if (value.isValid())
            settings.setValue(QStringLiteral("Preferences/max_log_file_count"), value);
        else
            settings.remove(QStringLiteral("Preferences/max_log_file_count"));
        // Writes the change out before the code under test opens its own QSettings object.
        settings.sync();
    }

    QTemporaryDir settingsDir;
    QTemporaryDir tempDir;
};

// One row of the rotation table. The new log counts towards the limit, so keptLogs is the smaller
// of existingLogs and count - 1: twelve logs with count 10 leave 9, while nine logs with count 10
// all stay.
struct RotationCase {
    const char* name;
    QVariant storedCount;  // invalid: key absent
    int existingLogs;
    int keptLogs;  // the newest existing ones that survive
};

}  // namespace

// Plants logs, similarly named files, a folder and a link in the log folder, then starts a log and
// compares what is left. Unusable counts must act like the default of 10, so eleven logs shrink to
// nine beside the new one.
TEST_F(DebugLogTest, RotationKeepsOnlyTheNewestOfOurOwnFiles)
{
    const RotationCase cases[] = {
        {"twelve files, count 10", 10, 12, 9},
        {"nine files, count 10", 10, 9, 9},
        {"ten files, count 10", 10, 10, 9},
        {"count 1 deletes every earlier log", 1, 4, 0},
        {"count 3", 3, 5, 2},
        {"setting absent: 10", QVariant(), 11, 9},
        {"count 0 is ignored: 10", 0, 11, 9},
        {"negative count is ignored: 10", -4, 11, 9},
        {"count that is no number is ignored: 10", QStringLiteral("many"), 11, 9},
        {"empty folder", 10, 0, 0},
    };
    for (const RotationCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh folder for each row, so logs left by one case are not counted in the next.
        QTemporaryDir temp;
        const QDir dir(userLogFolder(temp.path()));
        ASSERT_TRUE(dir.mkpath(QStringLiteral(".")));
        storeMaxCount(row.storedCount);

        // Our own logs, oldest first, each a minute newer than the one before.
        QStringList ours;
        for (int i = 0; i < row.existingLogs; ++i) {
            // The first log is stamped an hour after kOldest, at 09:00, and the foreign files at
            // 08:00. Rotation by age alone would therefore pick the foreign files first.
            const QDateTime stamp = kOldest.addSecs(3600 + 60 * i);
            ours.append(debugLogFileName(stamp));
            writeFile(dir.filePath(ours.last()), "old", stamp);
        }
        // Others' entries, all older than our logs: they would go first if they were ours.
        const QStringList foreignFiles = {QStringLiteral("svdebug_notes.txt"), QStringLiteral("svdebug_2020_0101_070000.log"),
                                          QStringLiteral("tvk_video_2020_0101_070000.txt"), QStringLiteral("readme.txt")};
        for (const QString& name : foreignFiles)
            writeFile(dir.filePath(name), "foreign", kOldest);
        // A folder with a valid log name: the name check alone would accept it, so this exercises
        // the restriction to regular files.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("svdebug_2019_0101_000000.txt")));
        QTemporaryDir elsewhere;
        writeFile(elsewhere.filePath(QStringLiteral("target.txt")), "target", kOldest);
        // The link also has a valid log name. Its target lies in a separate folder, so the checks
        // below can tell whether the link was removed or its target changed.
        const QString link = dir.filePath(QStringLiteral("svdebug_2018_0101_000000.txt"));
        ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target.txt")), link));

        const QString opened = init_debug_log(temp.path().toUtf8().constData());
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(QFileInfo(opened).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_EQ(QFileInfo(dir.path()).fileName(), QStringLiteral("selvane-%1").arg(::geteuid()));

        // The list runs from oldest to newest, so the survivors are its tail. For twelve logs with
        // nine kept, these are indices 3 to 11.
        std::set<QString> expected(ours.end() - row.keptLogs, ours.end());
        // The new file is named after the current time, which the test cannot predict, so its name
        // comes from the returned path.
        expected.insert(QFileInfo(opened).fileName());
        EXPECT_EQ(logNames(dir.path()), expected);

        for (const QString& name : foreignFiles)
            EXPECT_EQ(readAll(dir.filePath(name)), "foreign") << name.toStdString();
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("svdebug_2019_0101_000000.txt"))).isDir());
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(readAll(elsewhere.filePath(QStringLiteral("target.txt"))), "target");
    }
}

// A number stored as text is accepted when it converts to an integer, as "25" does. Zero, negative
// values and other text fall back to 10.
TEST_F(DebugLogTest, MaxLogFileCountReadsPreferencesWithADefault)
{
    const std::pair<QVariant, int> cases[] = {
        {QVariant(), 10}, {3, 3}, {1, 1}, {QStringLiteral("25"), 25}, {0, 10}, {-1, 10}, {QStringLiteral("x"), 10},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.toString().toStdString());
        storeMaxCount(stored);
        EXPECT_EQ(get_max_log_file_count(), expected);
    }
}

// Passes the parent folder with and without a trailing slash. userLogFolder adds a slash only
// where one is missing, so neither form may produce "//" in the path.
TEST_F(DebugLogTest, MissingFolderIsCreatedAndTheSeparatorNotDoubled)
{
    for (const QString& suffix : {QStringLiteral("logs"), QStringLiteral("logs2/")}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString folder = tempDir.filePath(suffix);
        // Only the parent is made here; creating the per-user folder inside it is left to
        // init_debug_log.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString opened = init_debug_log(folder.toUtf8().constData());
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_TRUE(QFileInfo(userLogFolder(folder)).isDir());
        EXPECT_FALSE(opened.contains(QStringLiteral("//")));
        EXPECT_TRUE(isDebugLogFileName(QFileInfo(opened).fileName())) << opened.toStdString();
        EXPECT_TRUE(opened.startsWith(userLogFolder(folder) + u'/'));
    }
}

TEST_F(DebugLogTest, FileNameFollowsTheStartTime)
{
    const QDateTime start(QDate(2024, 1, 31), QTime(23, 59, 59));
    EXPECT_EQ(debugLogFileName(start), QStringLiteral("svdebug_2024_0131_235959.txt"));
    EXPECT_EQ(debugLogFileName(start, 2), QStringLiteral("svdebug_2024_0131_235959_2.txt"));
    EXPECT_TRUE(isDebugLogFileName(QStringLiteral("svdebug_2024_0131_235959_2.txt")));
    // The pattern is anchored at both ends, so an extra extension fails. The next name fails
    // because it lacks the date and time digits.
    EXPECT_FALSE(isDebugLogFileName(QStringLiteral("svdebug_2024_0131_235959.txt.bak")));
    EXPECT_FALSE(isDebugLogFileName(QStringLiteral("svdebug_.txt")));
    EXPECT_TRUE(isDebugLogFileName(QStringLiteral("svdebug_2024_0131_235959_2.1.txt")));
    EXPECT_EQ(earlierPartPath(QStringLiteral("/t/svdebug_2024_0131_235959.txt")), QStringLiteral("/t/svdebug_2024_0131_235959.1.txt"));
}

// The temporary folder is shared by every user: the logs live in the user's own private folder, and
// clean-up never touches a file this user did not create, even when run as root.
TEST_F(DebugLogTest, LogsStayInAPrivateFolderAndOthersFilesAreKept)
{
    const QString shared = tempDir.path();
    const QString folder = userLogFolder(shared);
    ASSERT_TRUE(QDir().mkpath(folder));
    // Opened to other users on purpose, so that the start has to tighten an existing folder and
    // not merely create a private one.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString others = folder + QStringLiteral("/") + debugLogFileName(kOldest);
    writeFile(others, "someone else's", kOldest);
    // Giving a file to another user id takes root privileges on Linux; without them the test stops
    // here. The offset just yields an id different from the current one.
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), ::geteuid() + 4242, ::getegid()), 0);
    const QString mine = folder + QStringLiteral("/") + debugLogFileName(kOldest.addSecs(60));
    writeFile(mine, "mine", kOldest.addSecs(60));

    // With count 1 no earlier log may stay, so age and count would remove both files. Ownership is
    // then the one thing that spares the first.
    storeMaxCount(1);
    const QString opened = init_debug_log(shared.toUtf8().constData());
    ASSERT_FALSE(opened.isEmpty());
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_EQ(readAll(others), "someone else's");
    EXPECT_FALSE(QFileInfo::exists(mine));

    // a folder of that name that is a link, or another user's, is refused: no log file at all
    QTemporaryDir elsewhere;
    // The two refusals have different causes. The link fails because lstat looks at the link
    // itself, which is not a folder, and the real folder fails on its owner id.
    for (const bool as_link : {true, false}) {
        QTemporaryDir other;
        const QString target = userLogFolder(other.path());
        if (as_link) {
            ASSERT_TRUE(QFile::link(elsewhere.path(), target));
        } else {
            ASSERT_TRUE(QDir().mkpath(target));
            ASSERT_EQ(::chown(QFile::encodeName(target).constData(), ::geteuid() + 4242, ::getegid()), 0);
        }
        EXPECT_TRUE(init_debug_log(other.path().toUtf8().constData()).isEmpty()) << as_link;
        // Still empty, which shows that no log was created through the link.
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    }
}

TEST_F(DebugLogTest, AFullFileBecomesTheEarlierPartAndANewOneStarts)
{
    const QString path = tempDir.filePath(debugLogFileName(kOldest));
    const QString earlier = earlierPartPath(path);
    // Occupies the earlier part's name beforehand, to show that the first rename replaces such a
    // file instead of failing.
    writeFile(earlier, "part of an earlier run", kOldest);
    DestinationPtr file = makeFileDestination(path, 100, earlier);
    ASSERT_TRUE(file->isValid());
    for (int i = 0; i < 25; ++i)
        file->write(QStringLiteral("line %1 of ten bytes").arg(i, 2, 10, QLatin1Char('0')), Level::Info);
    const QByteArray current = readAll(path);
    const QByteArray previous = readAll(earlier);
    EXPECT_LE(current.size(), 100);
    EXPECT_LE(previous.size(), 100);
    EXPECT_TRUE(current.endsWith("line 24 of ten bytes\n"));
    EXPECT_TRUE(previous.startsWith("line ")) << previous.constData();
    EXPECT_FALSE(previous.contains("earlier run"));
}

// The plain name is taken by a file and suffix 1 by a link, so the attempts run 0, 1, 2 and the
// third one opens. Both obstacles must keep their contents.
TEST_F(DebugLogTest, TakenNamesAreNeverOpenedOrFollowed)
{
    const QDateTime start(QDate(2024, 1, 31), QTime(23, 59, 59));
    const QString folder = tempDir.path();
    writeFile(tempDir.filePath(debugLogFileName(start)), "earlier instance", start);
    writeFile(tempDir.filePath(QStringLiteral("victim")), "victim", start);
    ASSERT_TRUE(QFile::link(tempDir.filePath(QStringLiteral("victim")), tempDir.filePath(debugLogFileName(start, 1))));

    // Called directly because the planted names depend on a fixed start time. A count of 10 leaves
    // room for the planted log, so rotation does not free its name.
    const QString opened = openDebugLog(folder, start, 10);
    EXPECT_EQ(opened, tempDir.filePath(debugLogFileName(start, 2)));
    KX_LOG_ERROR() << "into the new file";

    EXPECT_EQ(readAll(tempDir.filePath(debugLogFileName(start))), "earlier instance");
    EXPECT_EQ(readAll(tempDir.filePath(QStringLiteral("victim"))), "victim");
    EXPECT_TRUE(readAll(opened).contains("into the new file"));
}

// Separate folders keep the two starts apart: even within one second their names cannot clash, and
// the second start's rotation does not look at the first log. The files can be read straight after
// logging because the destination writes without a buffer of its own.
TEST_F(DebugLogTest, ANewLogFileReplacesTheEarlierOne)
{
    const QString first = init_debug_log(tempDir.filePath(QStringLiteral("a")).toUtf8().constData());
    KX_LOG_INFO() << "line one";
    const QString second = init_debug_log(tempDir.filePath(QStringLiteral("b")).toUtf8().constData());
    KX_LOG_INFO() << "line two";
    EXPECT_TRUE(readAll(first).contains("line one"));
    // Would fail if the second start merely added its file, since the first destination would then
    // receive this line too.
    EXPECT_FALSE(readAll(first).contains("line two"));
    EXPECT_TRUE(readAll(second).contains("line two"));
    EXPECT_FALSE(readAll(second).contains("line one"));
}

TEST_F(DebugLogTest, LevelIsTraceUntilSetAndThenClamped)
{
    // Starts from a level other than trace, so the check below proves that the call changed it. A
    // null folder returns right after that step, without reading the settings or opening a file.
    Logger::instance().setLoggingLevel(Level::Error);
    EXPECT_TRUE(init_debug_log(nullptr).isEmpty());
    EXPECT_EQ(Logger::instance().loggingLevel(), Level::Trace);

    // The last two pairs lie outside the range: -1 is clamped to trace and 9 to fatal.
    const std::pair<int, Level> cases[] = {{0, Level::Trace}, {1, Level::Debug}, {2, Level::Info}, {3, Level::Warn},
                                           {4, Level::Error}, {5, Level::Fatal}, {-1, Level::Trace}, {9, Level::Fatal}};
    for (const auto& [value, level] : cases) {
        set_log_level(value);
        EXPECT_EQ(Logger::instance().loggingLevel(), level) << value;
    }
    // Level 3 is warning, so this checks both sides of the threshold: info is dropped, and warning
    // itself still passes.
    set_log_level(3);
    EXPECT_FALSE(Logger::instance().isEnabled(Level::Info));
    EXPECT_TRUE(Logger::instance().isEnabled(Level::Warn));
}
