// The path history: standard folder for a new camera, normalised folders, duplicates and the
// least-recently-used replacement of a full history.

#include "PathRepository.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using SAVE_DLG::PathRepository;

namespace {

// Checks the path history through PathRepository's static calls and through the stored settings
// themselves. The fixture gives each test an empty settings file in a temporary folder and a clock
// that stands still, so access times can be compared as exact text. Tests write a history by hand
// where they need a given starting state, call loadPath or savePath, and then read the raw rows
// back.
class PathRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(dir.isValid());
        // The format and path must be set before the first QSettings object is made, since they do
        // not affect existing ones. They send the default-constructed QSettings of this test into
        // the temporary folder.
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
        QSettings().clear();
        set_time(QTime(10, 0));
    }
    // The clock belongs to the class, not to an object, so a time set here would otherwise carry
    // over into later tests.
    void TearDown() override { PathRepository::set_clock(nullptr); }

    void set_time(QTime t)
    {
        // Captures the time by value, as the function is called long after set_time has returned.
        PathRepository::set_clock([t] { return t; });
    }

    // Writes a history by hand: (ip, path, access time text).
    static void write_history(const QList<std::tuple<uint32_t, QString, QString>>& rows)
    {
        QSettings settings;
        settings.beginGroup("PathInfo");
        // Group, array and key names have to match those PathRepository uses, or it would not find
        // these rows.
        settings.beginWriteArray("download_list", static_cast<int>(rows.size()));
        for (int i = 0; i < rows.size(); ++i) {
            settings.setArrayIndex(i);
            settings.setValue("ip_addr", std::get<0>(rows[i]));
            settings.setValue("path", std::get<1>(rows[i]));
            settings.setValue("access_time", std::get<2>(rows[i]));
        }
        settings.endArray();
        settings.endGroup();
    }

    struct Row {
        uint32_t ip;
        QString path;
        QString time;
    };
    // Reads the storage directly because loadPath would itself change the access time of the entry
    // it finds.
    static QList<Row> read_history()
    {
        QSettings settings;
        QList<Row> rows;
        settings.beginGroup("PathInfo");
        const int size = settings.beginReadArray("download_list");
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            rows.append({ settings.value("ip_addr").toUInt(), settings.value("path").toString(),
                settings.value("access_time").toString() });
        }
        settings.endArray();
        return rows;
    }

    // Sixteen cameras 1..16 used at 08:00, 09:00, ... 23:00.
    static void write_full_history()
    {
        QList<std::tuple<uint32_t, QString, QString>> rows;
        // Sixteen entries from 08:00 end at 23:00, the last full hour of a day; a further one
        // would give an invalid QTime.
        for (int i = 0; i < 16; ++i)
            rows.append({ uint32_t(i + 1), QStringLiteral("/cam%1/").arg(i + 1),
                QTime(8 + i, 0).toString(Qt::ISODateWithMs) });
        write_history(rows);
    }

    QTemporaryDir dir;
};

TEST_F(PathRepositoryTest, NewCameraGetsTheStandardVideoFolderAndWritesNothing)
{
    const QString standard = QStandardPaths::standardLocations(QStandardPaths::MoviesLocation).value(0);
    ASSERT_FALSE(standard.isEmpty());
    EXPECT_EQ(PathRepository::loadPath(0x0A4D000B), standard);
    // Looking up an unknown camera must not create an entry for it.
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
    // A remembered but empty path also gives the standard folder.
    write_history({ { 7u, QString(), "09:00:00.000" } });
    EXPECT_EQ(PathRepository::loadPath(7), standard);
}

TEST_F(PathRepositoryTest, FoldersAreNormalisedAndRoundTrip)
{
    // The backslash becomes a slash and a closing slash is added. The second path already has its
    // slash and must not gain another, and its percent sign must survive storage.
    PathRepository::savePath(0x0A4D000B, "C:\\Captures");
    PathRepository::savePath(0x0A4D000C, "/data/50% speed/");
    EXPECT_EQ(PathRepository::loadPath(0x0A4D000B), "C:/Captures/");
    EXPECT_EQ(PathRepository::loadPath(0x0A4D000C), "/data/50% speed/");
    const QList<Row> rows = read_history();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].ip, 0x0A4D000Bu);
    EXPECT_EQ(rows[0].time, "10:00:00.000");
    // Saving again for the same camera updates its entry in place.
    set_time(QTime(11, 15));
    PathRepository::savePath(0x0A4D000B, "/other");
    // The count stays at 2, so the second save for this camera changed its row and added none.
    EXPECT_EQ(read_history().size(), 2);
    EXPECT_EQ(read_history()[0].path, "/other/");
    EXPECT_EQ(read_history()[0].time, "11:15:00.000");
}

TEST_F(PathRepositoryTest, DuplicateAddressesUseTheLaterEntry)
{
    write_history({ { 5u, "/first/", "08:00:00.000" }, { 5u, "/second/", "09:00:00.000" } });
    set_time(QTime(12, 0));
    // Loading counts as use: the later entry gets the new time 12:00, while the earlier one keeps
    // 08:00.
    EXPECT_EQ(PathRepository::loadPath(5), "/second/");
    QList<Row> rows = read_history();
    EXPECT_EQ(rows[0].time, "08:00:00.000");
    EXPECT_EQ(rows[1].time, "12:00:00.000");
    // Saving has to pick the same entry as loading, or the next load would still return the old
    // folder.
    PathRepository::savePath(5, "/third");
    rows = read_history();
    EXPECT_EQ(rows[0].path, "/first/");
    EXPECT_EQ(rows[1].path, "/third/");
}

TEST_F(PathRepositoryTest, FullHistoryReplacesTheLeastRecentlyUsed)
{
    struct Case {
        QTime now;
        QString unreadable_at_5; // access_time text of entry 5, or empty for 13:00
        // Index of the row, counted from 0, that the new camera must take over.
        int replaced;
    };
    const QList<Case> cases {
        { QTime(12, 30), {}, 0 }, // 08:00 is the oldest earlier than 12:30
        { QTime(7, 0), {}, 0 }, // none earlier: entry 0
        { QTime(12, 30), "not a time", 5 }, // an unreadable time goes first
        { QTime(7, 0), "25:99", 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.now.toString() + " " + c.unreadable_at_5).toStdString());
        // Each case needs the full history afresh, as the save of the case before has replaced a
        // row.
        QSettings().clear();
        write_full_history();
        if (!c.unreadable_at_5.isEmpty()) {
            QSettings settings;
            // QSettings numbers stored array entries from 1, so key 6 is the row with index 5.
            settings.setValue("PathInfo/download_list/6/access_time", c.unreadable_at_5);
        }
        set_time(c.now);
        PathRepository::savePath(100, "/new");
        const QList<Row> rows = read_history();
        ASSERT_EQ(rows.size(), 16);
        for (int i = 0; i < 16; ++i) {
            if (i == c.replaced) {
                EXPECT_EQ(rows[i].ip, 100u);
                EXPECT_EQ(rows[i].path, "/new/");
                EXPECT_EQ(rows[i].time, c.now.toString(Qt::ISODateWithMs));
            } else {
                // The other rows must keep their camera and their place, so the replacement may
                // not reorder the history.
                EXPECT_EQ(rows[i].ip, uint32_t(i + 1)) << i;
            }
        }
    }
}

TEST_F(PathRepositoryTest, EntriesBeyondSixteenAreKept)
{
    QList<std::tuple<uint32_t, QString, QString>> rows;
    for (int i = 0; i < 18; ++i)
        rows.append({ uint32_t(i + 1), QStringLiteral("/cam%1/").arg(i + 1), "09:00:00.000" });
    // All 18 times are equal and earlier than the fixture's 10:00, so the tie falls to entry 0. A
    // history longer than sixteen is neither cut nor extended by the save.
    write_history(rows);
    PathRepository::savePath(50, "/x");
    const QList<Row> after = read_history();
    ASSERT_EQ(after.size(), 18);
    EXPECT_EQ(after[0].ip, 50u);
    EXPECT_EQ(after[17].ip, 18u);
}

} // namespace
