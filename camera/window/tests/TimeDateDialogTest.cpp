// "Time And Date": wall times of a zone read as camera clock values and the zones' offset names,
// both against Python's zoneinfo, daylight-saving gaps refused, the zones offered, the time-server
// list kept only on OK, and texts longer than the camera keeps refused.

#include "CameraAsker.h"
#include "TimeDateDLG.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Takes the dialog's notices instead of showing them.
class TimeDateNotices final : public CameraAsker {
public:
    TimeDateNotices() { install(this); }
    ~TimeDateNotices() override { install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton fallback) override
    {
        return fallback;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    QStringList notices;
};

class TimeDateDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
    }
    static void set_wall(TimeDateDLG& dialog, const QDate& date, const QTime& time)
    {
        dialog.findChild<QDateEdit*>(QStringLiteral("dateEdit"))->setDate(date);
        dialog.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(time);
    }
    // Python's answer for each "zone date time" line: the UTC seconds (two, split by '|', for a
    // repeated wall time), or "gap".
    static QStringList zoneinfo(const QStringList& lines, const char* script)
    {
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral("-c"), QLatin1StringView(script) });
        if (!python.waitForStarted(5000))
            return {};
        python.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        python.closeWriteChannel();
        if (!python.waitForFinished(20000) || python.exitCode() != 0)
            return { QString::fromUtf8(python.readAllStandardError()) };
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    }

    QTemporaryDir settings_dir;
};

const char* const kWallToUtc = R"py(
import sys, datetime, zoneinfo
for line in sys.stdin.read().split("\n"):
    if not line.strip():
        continue
    zone, day, clock = line.split()
    tz = zoneinfo.ZoneInfo(zone)
    wall = datetime.datetime.fromisoformat(day + "T" + clock).replace(tzinfo=tz)
    back = wall.astimezone(datetime.timezone.utc).astimezone(tz)
    if back.replace(tzinfo=None) != wall.replace(tzinfo=None):
        print("gap")
    else:
        # a wall time repeated by an autumn change names two times: either will do
        times = sorted({int(wall.timestamp()), int(wall.replace(fold=1).timestamp())})
        print("|".join(str(t) for t in times))
)py";

const char* const kOffsetNow = R"py(
import sys, datetime, zoneinfo
for zone in sys.stdin.read().split():
    off = datetime.datetime.now(zoneinfo.ZoneInfo(zone)).utcoffset()
    minutes = int(off.total_seconds()) // 60
    sign = "+" if minutes >= 0 else "-"
    minutes = abs(minutes)
    print("%s;UTC%s%02d:%02d" % (zone, sign, minutes // 60, minutes % 60))
)py";

TEST_F(TimeDateDialogTest, WallTimesAndOffsetsAgreeWithZoneinfo)
{
    struct Case {
        const char* zone;
        QDate date;
        QTime time;
    };
    const QList<Case> cases {
        { "America/New_York", { 2026, 7, 1 }, { 12, 0 } },
        { "America/New_York", { 2026, 3, 8 }, { 2, 30 } },  // spring gap
        { "Europe/Berlin", { 2026, 3, 29 }, { 2, 59, 59 } }, // spring gap, last second
        { "Europe/Berlin", { 2026, 3, 29 }, { 3, 0 } },      // first time after it
        { "Europe/London", { 2026, 10, 25 }, { 1, 30 } },    // autumn: the earlier of two
        { "Asia/Kolkata", { 2026, 1, 1 }, { 0, 0 } },
        { "Australia/Lord_Howe", { 2026, 10, 4 }, { 2, 15 } }, // a half-hour gap
        { "Pacific/Chatham", { 2026, 12, 31 }, { 23, 59, 59 } },
    };
    QStringList lines;
    for (const Case& c : cases)
        lines << QStringLiteral("%1 %2 %3").arg(QLatin1StringView(c.zone), c.date.toString(Qt::ISODate),
            c.time.toString(QStringLiteral("HH:mm:ss")));
    const QStringList expected = zoneinfo(lines, kWallToUtc);
    ASSERT_EQ(expected.size(), cases.size()) << expected.join(QLatin1Char('\n')).toStdString();

    TimeDateDLG dialog;
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(lines.at(i).toStdString());
        dialog.set_time_zone(QLatin1StringView(cases.at(i).zone));
        ASSERT_EQ(dialog.current_zone_name(), QLatin1StringView(cases.at(i).zone));
        set_wall(dialog, cases.at(i).date, cases.at(i).time);
        const uint32_t utc = dialog.get_utc();
        if (expected.at(i) == QLatin1StringView("gap"))
            EXPECT_EQ(utc, 0u);
        else
            EXPECT_TRUE(expected.at(i).split(QLatin1Char('|')).contains(QString::number(utc)))
                << utc << " is none of " << expected.at(i).toStdString();
    }

    // The offset names now, as the camera keeps them after the zone.
    const QStringList zones { "America/New_York", "Asia/Kolkata", "Europe/London", "America/St_Johns",
        "Asia/Kathmandu", "Pacific/Kiritimati" };
    const QStringList offsets = zoneinfo({ zones.join(QLatin1Char(' ')) }, kOffsetNow);
    ASSERT_EQ(offsets.size(), zones.size()) << offsets.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < zones.size(); ++i) {
        dialog.set_time_zone(zones.at(i));
        EXPECT_EQ(dialog.current_zone_name() + QLatin1Char(';') + dialog.zone_offset_name(), offsets.at(i));
    }
}

TEST_F(TimeDateDialogTest, ZonesServersAndCameraTime)
{
    TimeDateDLG dialog;
    auto* zones = dialog.findChild<QComboBox*>(QStringLiteral("timeZoneComboBox"));
    auto* servers = dialog.findChild<QComboBox*>(QStringLiteral("ntpServerComboBox"));
    ASSERT_GT(zones->count(), 300);
    for (int i = 0; i < zones->count(); ++i)
        ASSERT_FALSE(zones->itemText(i).startsWith(QLatin1StringView("UTC"))) << zones->itemText(i).toStdString();
    EXPECT_EQ(servers->count(), 7);

    // An unknown or inexact zone changes nothing.
    dialog.set_time_zone(QStringLiteral("Europe/Oslo"));
    dialog.set_time_zone(QStringLiteral("europe/berlin"));
    dialog.set_time_zone(QStringLiteral("Europe/Berlin;UTC+01:00"));
    EXPECT_EQ(dialog.current_zone_name(), QStringLiteral("Europe/Oslo"));

    // The camera clock shown as the zone's wall time, and read back.
    dialog.set_camera_time(1781006400); // 2026-06-09 12:00:00 UTC
    EXPECT_EQ(dialog.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->time(), QTime(14, 0));
    EXPECT_EQ(dialog.get_utc(), 1781006400u);

    // A server from the camera is selected, appended when it is not listed; NTP off clears it.
    dialog.set_ntp_server(QStringLiteral("ntp.camera.example"));
    EXPECT_EQ(servers->count(), 8);
    EXPECT_EQ(dialog.get_ntp_server(), QStringLiteral("ntp.camera.example"));
    EXPECT_FALSE(dialog.findChild<QFrame*>(QStringLiteral("time_and_date"))->isEnabled());
    dialog.set_ntp_server(QString());
    EXPECT_TRUE(dialog.get_ntp_server().isEmpty());
    EXPECT_TRUE(dialog.findChild<QFrame*>(QStringLiteral("time_and_date"))->isEnabled());

    // The list reaches the settings only with OK.
    servers->addItem(QStringLiteral("typed.example"));
    dialog.reject();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("NTPServers/serverList")));
    TimeDateNotices notices;
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << notices.notices.join(QLatin1Char('\n')).toStdString();
    const QStringList stored = QSettings().value(QStringLiteral("NTPServers/serverList")).toStringList();
    EXPECT_EQ(stored.size(), 9);
    EXPECT_EQ(stored.last(), QStringLiteral("typed.example"));
    TimeDateDLG again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("ntpServerComboBox"))->count(), 9);
}

// OK is refused, with a notice and nothing accepted, while the camera could not keep what the
// dialog would write or the fields hold no time.
TEST_F(TimeDateDialogTest, OkRefusedForTextsTooLongAndTimesThatDoNotExist)
{
    TimeDateNotices notices;
    struct Case {
        const char* name;
        QString server; // empty: NTP off
        QDate date;
        QTime time;
        bool accepted;
    };
    const QList<Case> cases {
        { "63-byte server", QString(63, QLatin1Char('s')), {}, {}, true },
        { "64-byte server", QString(64, QLatin1Char('s')), {}, {}, false },
        { "32 two-byte characters", QString(32, QChar(0x00E9)), {}, {}, false },
        { "21 three-byte characters", QString(21, QChar(0x20AC)), {}, {}, true },
        { "clock in the gap", {}, { 2026, 3, 8 }, { 2, 30 }, false },
        { "clock after the gap", {}, { 2026, 3, 8 }, { 3, 30 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notices.notices.clear();
        TimeDateDLG dialog;
        dialog.set_time_zone(QStringLiteral("America/New_York"));
        dialog.set_ntp_server(c.server);
        if (c.date.isValid())
            set_wall(dialog, c.date, c.time);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        EXPECT_EQ(notices.notices.size(), c.accepted ? 0 : 1);
        if (!c.accepted && c.server.size() > 0) {
            EXPECT_TRUE(notices.notices.value(0).contains(QStringLiteral("at most 63 bytes")))
                << notices.notices.value(0).toStdString();
        }
    }
    // The zone text the camera keeps is "<zone>;<offset name>": no zone of the list is that long, so
    // the list is given one (not a zone Qt knows, hence no offset name: the text is "<zone>;").
    for (const int zone_bytes : { 62, 63 }) {
        SCOPED_TRACE(zone_bytes);
        notices.notices.clear();
        TimeDateDLG dialog;
        auto* zones = dialog.findChild<QComboBox*>(QStringLiteral("timeZoneComboBox"));
        ASSERT_NE(zones, nullptr);
        const QString zone = QStringLiteral("Europe/") + QString(zone_bytes - 7, QLatin1Char('z'));
        zones->addItem(zone);
        dialog.set_time_zone(zone);
        ASSERT_EQ(dialog.current_zone_name(), zone);
        dialog.set_ntp_server(QStringLiteral("pool.ntp.org"));
        dialog.accept();
        const bool fits = zone_bytes + 1 <= 63;
        EXPECT_EQ(dialog.result() == QDialog::Accepted, fits);
        ASSERT_EQ(notices.notices.size(), fits ? 0 : 1);
        if (!fits) {
            EXPECT_TRUE(notices.notices.first().contains(QStringLiteral("The time zone text \"%1;\" is 64 bytes").arg(zone)))
                << notices.notices.first().toStdString();
        }
    }
}

} // namespace
