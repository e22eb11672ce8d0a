// The update rules without widgets or network: version files, the schedule, server paths and
// local names, the download completeness rule and the camera update request (read back with
// Python's json module).

#include "UpdateRules.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace R = UPDATE_RULES;

// The version is the run of numbers at the start of the body: "3.2.1-rc" stops at the dash and
// gives 3.2.1, while "v3" does not start with a digit and gives a null version.
TEST(UpdateRules, VersionBodies)
{
    struct Case {
        QByteArray body;
        QString version; // empty: none offered
    };
    const Case cases[] = {
        { "3.2.1\n", "3.2.1" },
        { "3.2.1-rc", "3.2.1" },
        { "3.7.10\r\n", "3.7.10" },
        { "", "" },
        { "v3", "" },
        { "\n", "" },
    };
    for (const Case& c : cases) {
        const QVersionNumber v = R::parse_version_body(c.body);
        EXPECT_EQ(v.toString(), c.version) << c.body.constData();
        EXPECT_EQ(v.isNull(), c.version.isEmpty()) << c.body.constData();
    }
}

TEST(UpdateRules, NextCheckTimeAndClamp)
{
    const QDateTime jan31(QDate(2027, 1, 31), QTime(12, 0));
    EXPECT_EQ(R::next_check_time(0, jan31), QDateTime(QDate(2027, 2, 1), QTime(12, 0)));
    // 7, which is none of the frequencies 0 (a day), 1 (a week) and 2 (a month), gives the weekly
    // date as well.
    EXPECT_EQ(R::next_check_time(1, jan31), QDateTime(QDate(2027, 2, 7), QTime(12, 0)));
    EXPECT_EQ(R::next_check_time(7, jan31), QDateTime(QDate(2027, 2, 7), QTime(12, 0)));
    // one calendar month from 31 January ends on the last day of February
    EXPECT_EQ(R::next_check_time(2, jan31), QDateTime(QDate(2027, 2, 28), QTime(12, 0)));
    // 2028 is a leap year, so the same month step ends on the 29th.
    EXPECT_EQ(R::next_check_time(2, QDateTime(QDate(2028, 1, 31), QTime(0, 0))).date(), QDate(2028, 2, 29));

    EXPECT_EQ(R::clamp_timer_ms(1), 1);
    EXPECT_EQ(R::clamp_timer_ms(2147483647), 2147483647);
    // The largest int passes unchanged, but anything above it becomes one less than that maximum.
    // A wait of 31 days is 2678400000 ms, too long for an int timer, so it is cut to a little
    // under 25 days.
    EXPECT_EQ(R::clamp_timer_ms(2147483648LL), 2147483646);
    EXPECT_EQ(R::clamp_timer_ms(31LL * 24 * 3600 * 1000), 2147483646);
}

TEST(UpdateRules, PathsAndFileNames)
{
    const QVersionNumber v(3, 2, 1);
    EXPECT_EQ(R::package_path(1, v), "/win/Selvane/rev3.2.1/Selvane_3.2.1.exe");
    EXPECT_EQ(R::package_path(2, v), "/win/cameraVD/rev3.2.1/tervik_3.2.1.exe");
    EXPECT_EQ(R::package_path(4, v), "/linux/cameraQN/rev3.2.1/tervik_3.2.1.tar.xz");
    // Kinds are single bits (1, 2, 4). 3 is two kinds at once and 8 is none of them, so neither
    // names a package and the result is empty.
    EXPECT_EQ(R::package_path(3, v), "");
    EXPECT_EQ(R::package_file_path("/d", 1, v), "/d/Selvane_3.2.1.exe");
    EXPECT_EQ(R::package_file_path("/d", 2, v), "/d/tervik_3.2.1.exe");
    EXPECT_EQ(R::package_file_path("/d", 4, v), "/d/tervik_3.2.1.tar.xz");
    EXPECT_EQ(R::package_file_path("/d", 8, v), "");
    // a kind whose version is still empty
    EXPECT_EQ(R::package_path(1, {}), "/win/Selvane/rev/Selvane_.exe");
    EXPECT_EQ(R::package_file_path("/d", 1, {}), "/d/Selvane_.exe");
    // The argument here is a position in the check chain (0, 1, 2), not a kind bit: 1 is cameraVD
    // here but Selvane in package_path().
    EXPECT_EQ(R::latest_path(0), "/win/Selvane/latest");
    EXPECT_EQ(R::latest_path(1), "/win/cameraVD/latest");
    EXPECT_EQ(R::latest_path(2), "/linux/cameraQN/latest");
    // An empty setting falls back to the built-in address; any trailing slash of a given one is
    // kept.
    EXPECT_EQ(R::base_url(""), "http://updates.tervik.invalid");
    EXPECT_EQ(R::base_url("https://u.example/"), "https://u.example/");
}

// (Whether a download is complete is tested through the updater against the test server, whose
// replies reach that rule: UpdaterTest.DownloadsAreKeptOnlyWhole, and with replies that end
// cleanly short: UpdaterTest.APackageEndingCleanlyShortIsNotKept.)
// A package body is taken only from a 200 that announces at most 4 GiB.
TEST(UpdateRules, PackageRefusalAtTheHeaders)
{
    struct Case {
        int status;
        qint64 announced;
        R::PackageRefusal why;
    };
    // 0 is an acceptable length, while -1 means that none was announced. The last two rows carry a
    // good length, so only their status can refuse them. The sizes above 4 GiB need a 64-bit
    // comparison: cut to 32 bits, 4294967297 would be 1 and pass.
    const Case cases[] = {
        { 200, 0, R::PackageRefusal::None },
        { 200, 4294967296LL, R::PackageRefusal::None }, // 4 GiB, the ceiling itself
        { 200, 4294967297LL, R::PackageRefusal::TooLarge },
        { 200, 9223372036854775807LL, R::PackageRefusal::TooLarge },
        { 200, -1, R::PackageRefusal::NoLength },
        { 206, 100, R::PackageRefusal::Status },
        { 0, 100, R::PackageRefusal::Status },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.announced);
        EXPECT_EQ(R::package_refusal(c.status, c.announced), c.why);
    }
    EXPECT_EQ(R::package_refusal_text(R::PackageRefusal::TooLarge, 200, 4294967297LL),
        "the server announced 4294967297 bytes, more than the 4294967296 a download may have");
}

TEST(UpdateRules, Progress)
{
    // A total of zero or less gives -1, for an unknown share, instead of a division by zero.
    EXPECT_EQ(R::per_mille(0, 0), -1);
    EXPECT_EQ(R::per_mille(5, -1), -1);
    // 1000 / 3 is rounded down, so 1000 is reached only when everything has arrived.
    EXPECT_EQ(R::per_mille(1, 3), 333);
    // beyond 32 bits: 3 GiB of 6 GiB
    EXPECT_EQ(R::per_mille(3LL << 30, 6LL << 30), 500);
    EXPECT_EQ(R::per_mille(7, 7), 1000);
}

TEST(UpdateRules, DocumentErrorTexts)
{
    // The codes are QNetworkReply::NetworkError values, not HTTP statuses: 1 is a refused
    // connection, 11 an insecure redirect and 203 content not found, which gets the general
    // sentence.
    EXPECT_EQ(R::document_error_text(1, "U"), "Connection refused to U");
    EXPECT_EQ(R::document_error_text(11, "U"), "U detected redirect from https to http.");
    EXPECT_EQ(R::document_error_text(203, "U"), "Unable to download from U.");
    // The order counts too: DocDialogTest.AllSevenInOrder expects the server to be asked in the
    // order of this list.
    EXPECT_EQ(R::document_names().size(), 7);
    EXPECT_EQ(R::document_names().first(), "Selvane.pdf");
    EXPECT_EQ(R::document_names().last(), "WD_QSG.pdf");
}

TEST(UpdateRules, UpdateRequestReadBackByPython)
{
    // EXPECT is used throughout because the ASSERT macros return without a value, which a lambda
    // returning a QString does not allow.
    auto read_back = [](const QByteArray& json) {
        QProcess python;
        // Sorting the keys makes the printed text independent of the order in which the request
        // was written.
        python.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-c"),
                QStringLiteral("import json,sys; d=json.load(sys.stdin); print(json.dumps(d, sort_keys=True))") });
        EXPECT_TRUE(python.waitForStarted(10000));
        python.write(json);
        // json.load() reads to the end of its input, so Python would not finish while this channel
        // stays open.
        python.closeWriteChannel();
        EXPECT_TRUE(python.waitForFinished(20000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
    };
    const QByteArray net = R::update_request_json(true, "/media/sd0", "tervik_9.9.9.tar.xz", "9.9.9");
    // Checked on the raw bytes, since reading back through Python loses the layout.
    EXPECT_TRUE(net.contains("\n    \"net\": true")) << net.constData(); // indented
    // A network update leaves out the device and the package even though both were passed in. The
    // other form below writes all four members, an empty version included.
    EXPECT_EQ(read_back(net), R"({"net": true, "version": "9.9.9"})");
    EXPECT_EQ(read_back(R::update_request_json(false, "/media/sd0", "tervik_9.9.9.tar.xz", "")),
        R"({"device": "/media/sd0", "net": false, "package": "tervik_9.9.9.tar.xz", "version": ""})");
}

TEST(UpdateRules, CameraUpdateOffer)
{
    struct Case {
        int flags;
        bool older;
        const char* camera;
        bool offered;
    };
    // packages: older 3.4.1, newer 9.9.9
    const Case cases[] = {
        { 7, false, "3.4.2", true },
        { 7, false, "9.9.9", false },
        { 7, true, "3.4.2", false },   // the camera is newer than the package
        { 7, true, "3.4.0", true },
        { 7, true, "1.9.9", false },   // below 2.0.0: never offered
        { 7, true, "2.0.0", true },
        { 0, false, "1.0.0", false },  // nothing found
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::camera_update_offered(c.flags, c.older, QVersionNumber(3, 4, 1), QVersionNumber(9, 9, 9),
                      QVersionNumber::fromString(QString::fromLatin1(c.camera))),
            c.offered)
            << c.camera << " older " << c.older;
}
