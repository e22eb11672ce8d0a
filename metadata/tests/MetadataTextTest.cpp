// The metadata text: the reader, the getters and the writer.

#include "LogCapture.h"
#include "MetadataTestSupport.h"
#include "PlaybackMetadata.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using METADATA::PlaybackMetadata;
using namespace metadata_test;
using selvane_test::LogCapture;

namespace {

// Gives each test its own temporary directory, which goes away with the fixture. Metadata text
// reaches the object through a real file, so a test covers setMetadataFile and the reader
// together.
class MetadataTextTest : public ::testing::Test {
protected:
    // Writes the text to a file and reads it.
    void load(PlaybackMetadata& m, const QByteArray& text)
    {
        // The counter gives each load a new name, m1.txt, then m2.txt, so a second load in one
        // test does not overwrite the file another object was read from.
        const QString path = dir.filePath(QStringLiteral("m%1.txt").arg(++files));
        writeAll(path, text);
        m.setMetadataFile(path);
    }

    QTemporaryDir dir;
    int files = 0;
};

// Pins the answers of an object that has read no file. Most are empty, 0 or false, but isVardo is
// true, and the record length of 32, the binning of 0x0101 and the bit mode code of 2 are defaults
// that callers see as well.
TEST_F(MetadataTextTest, NewObjectAnswersEmpty)
{
    LogCapture log(KX_LOG::Level::Trace);
    PlaybackMetadata m;
    EXPECT_EQ(m.getCameraName(), QString());
    EXPECT_EQ(m.getWidth(), 0u);
    EXPECT_EQ(m.getFrameCount(), 0u);
    EXPECT_EQ(m.getSensorType(), 0u);
    EXPECT_FALSE(m.isColor());
    EXPECT_FALSE(m.isRaw());
    EXPECT_FALSE(m.hasExport());
    EXPECT_FALSE(m.hasPfmd());
    EXPECT_TRUE(m.isVardo());
    EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("No camera model found!?")));
    EXPECT_EQ(m.getPfmdLength(), 32u);
    EXPECT_EQ(m.getBinning(), 0x0101u);
    EXPECT_EQ(m.getConvertedBitMode(), 2);
    // With no groups there is nothing to save: the call reports false and must not leave an empty
    // file behind.
    EXPECT_FALSE(m.saveMetadataFile(dir.filePath(QStringLiteral("none.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.txt"))));
    // Export setters do nothing without groups.
    m.setExportStartFrame(5);
    EXPECT_FALSE(m.hasExport());
    // The camera window's answer counts while no groups are loaded.
    m.setParentGeneration([] { return std::optional<bool>(false); });
    // The record length follows this answer: once the callback says false, it goes from 32 to 64.
    EXPECT_FALSE(m.isVardo());
    EXPECT_EQ(m.getPfmdLength(), 64u);
}

// The getters' edge cases: (text of the file, check).
TEST_F(MetadataTextTest, GetterTable)
{
    // A row holds a complete metadata file and the checks to run on the object that has read it.
    // The check also gets the log, because several fallbacks can be told from a real value only by
    // the line they write.
    struct Case {
        const char* text;
        std::function<void(PlaybackMetadata&, LogCapture&)> check;
    };
    const Case cases[] = {
        {"[Image]\nstart_frame=0\ntrigger_frame=7\n[Export]\nstart_frame=100\ntrigger_frame=9\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // Both groups hold start_frame, and the Export value 100 wins over the Image value 0.
             // Switching export values off brings the 0 back without removing the group.
             EXPECT_EQ(m.getStartFrame(), 100u);
             EXPECT_EQ(m.getTriggerFrame(), 7u);  // never from Export
             m.setUseExportValues(false);
             EXPECT_EQ(m.getStartFrame(), 0u);
         }},
        {"[Image]\nwidth=640\n",
         [](PlaybackMetadata& m, LogCapture&) {
             EXPECT_FALSE(m.hasExport());
             // These two codecs store nothing, so no Export group comes into being; AVI below is
             // the first call that starts one.
             m.setExportCodec(KX_SAVER::DNG_STACK);
             m.setExportCodec(KX_SAVER::MP4);
             EXPECT_FALSE(m.hasExport());
             m.setExportCodec(KX_SAVER::AVI);
             EXPECT_EQ(m.getGroupValue("Export", "codec").toString(), "AVI");
             m.setExportCodec(KX_SAVER::JPG_STACK);
             EXPECT_EQ(m.getGroupValue("Export", "codec").toString(), "JPG Stack");
             // A null comment adds no key, so reading it back gives an invalid value and not an
             // empty string.
             m.setExportComment(QString());
             EXPECT_FALSE(m.getGroupValue("Export", "comment").isValid());
             m.setExportStartFrame(-3);  // not an unsigned number: 0
             EXPECT_EQ(m.getStartFrame(), 0u);
             m.setExportFrameCount(12);
             EXPECT_EQ(m.getFrameCount(), 12u);
             // The Export group exists by now but has no width, so the Image value still answers.
             EXPECT_EQ(m.getWidth(), 640u);
             m.clearExport();
             EXPECT_FALSE(m.hasExport());
         }},
        {"[Image]\nbit_mode=11:2\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // The file counts bits from 0 and the text shown counts from 1, so 11:2 reads as
             // 12:3.
             EXPECT_EQ(m.getBitModeText(), "12:3");
             // The high digit of the code goes with the number of bits spanned: 11:2 covers 10
             // bits and gives 2, 7:0 covers 8 and gives 1, 11:0 covers 12 and gives 3. The low
             // digit is 0 where the lower bit is 0, and 3 here, where it is 2.
             EXPECT_EQ(m.getConvertedBitMode(), 0x23);
         }},
        {"[Image]\nbit_mode=7:0\n",
         [](PlaybackMetadata& m, LogCapture&) {
             EXPECT_EQ(m.getBitModeText(), "8:1");
             EXPECT_EQ(m.getConvertedBitMode(), 0x10);
         }},
        {"[Image]\nbit_mode=11:0\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getConvertedBitMode(), 0x30); }},
        // Named selections keep their codes, without a line.
        {"[Image]\nbit_mode=low 8\n",
         [](PlaybackMetadata& m, LogCapture& log) {
             EXPECT_EQ(m.getBitModeText(), "low 8");
             EXPECT_EQ(m.getConvertedBitMode(), 0);
             EXPECT_FALSE(log.contains(QStringLiteral("I expected a bit mode")));
         }},
        {"[Image]\nbit_mode=full 10\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getConvertedBitMode(), 3); }},
        {"[Image]\nbit_mode=unknown\n",
         [](PlaybackMetadata& m, LogCapture& log) {
             // Text that is neither a known name nor a pair falls back to 2, the same code a new
             // object gives, so the log line is what tells the two apart.
             EXPECT_EQ(m.getConvertedBitMode(), 2);
             EXPECT_TRUE(log.contains(KX_LOG::Level::Debug, QStringLiteral("I expected a bit mode of <m:n>, but I got:")));
             EXPECT_TRUE(log.contains(QStringLiteral("unknown")));
         }},
        {"[Image]\nbit_mode=12:0\n",
         [](PlaybackMetadata& m, LogCapture& log) {
             // A pair that is well formed but out of the accepted values also falls back to 2. The
             // line names the side that was refused: the upper 12 here, the lower 9 in the next
             // case.
             EXPECT_EQ(m.getConvertedBitMode(), 2);
             EXPECT_TRUE(log.contains(QStringLiteral("Unexpected upper bit-mode:")));
         }},
        {"[Image]\nbit_mode=10:9\n",
         [](PlaybackMetadata& m, LogCapture& log) {
             EXPECT_EQ(m.getConvertedBitMode(), 2);
             EXPECT_TRUE(log.contains(QStringLiteral("Unexpected lower bit-mode:")));
         }},
        {"[Image]\nsensor_options=BIN2X:subs4x\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getBinning(), 0x0402u); }},
        {"[Image]\nsensor_options=bin2x\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getBinning(), 0x0101u); }},
        {"[Normalization]\nsensor_gain=44\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getSensorGain(), 300u); }},
        {"[Normalization]\nsensor_gain=144\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_EQ(m.getSensorGain(), 400u); }},
        {"[Normalization]\nsensor_gain=45\nraw=1\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // Gains 44 and 144 in the cases above are translated to 300 and 400, while 45 comes
             // back unchanged.
             EXPECT_EQ(m.getSensorGain(), 45u);
             // Raw is decided by the text "1"; the next case shows that "1.0" does not count,
             // although it is the same number.
             EXPECT_TRUE(m.isRaw());
         }},
        {"[Normalization]\nraw=1.0\n", [](PlaybackMetadata& m, LogCapture&) { EXPECT_FALSE(m.isRaw()); }},
        {"[Camera]\nsensor_type=CH9X\n[Normalization]\nred_matrix=[1,2]\ngreen_matrix=[0,4096,0]\nblue_matrix=[0,0,4096]\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // The red row has two numbers in place of three, so the call must fail. The array
             // starts out filled with 7 to show that a failed call leaves the caller's first
             // element alone.
             double mat[3][4] = {{7, 7, 7, 7}, {7, 7, 7, 7}, {7, 7, 7, 7}};
             EXPECT_FALSE(m.getColorMatrix(mat));
             EXPECT_EQ(mat[0][0], 7.0);
             EXPECT_FALSE(m.isUnityMatrix());
         }},
        {"[Camera]\nsensor_type=CH9X\n[Normalization]\nred_matrix=[4096, 0, 0]\ngreen_matrix=[0,4096,0]\n"
         "blue_matrix=[0,0,4096]\nred_offset=-4096\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // Each row is the offset followed by three factors, all divided by 4096. The red
             // offset of -4096 becomes -1.0 in column 0, and the diagonal 4096 values become 1.0
             // in columns 1, 2 and 3 of their rows.
             double mat[3][4] = {};
             ASSERT_TRUE(m.getColorMatrix(mat));
             EXPECT_EQ(mat[0][0], -1.0);
             EXPECT_EQ(mat[0][1], 1.0);
             EXPECT_EQ(mat[1][2], 1.0);
             EXPECT_EQ(mat[2][3], 1.0);
             EXPECT_EQ(mat[2][1], 0.0);
             // The offset plays no part in this answer: the matrix counts as unity although the
             // red offset is -1.0.
             EXPECT_TRUE(m.isUnityMatrix());
         }},
        {"[Camera]\nsensor_type=X9\n[Normalization]\nred_matrix=[4096,0,0]\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // The characters fill the number from its low byte up: 'X' is 0x58 and '9' is 0x39,
             // which gives 0x3958 with the two upper bytes 0.
             EXPECT_EQ(m.getSensorType(), 0x3958u);  // padded with 0 bytes
             EXPECT_FALSE(m.isColor());
             double mat[3][4] = {};
             EXPECT_FALSE(m.getColorMatrix(mat));
             EXPECT_FALSE(m.isUnityMatrix());
         }},
        {"[Image]\ntime_stamp=01:001:00:00:01.000005\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // Starts at a value the text does not contain, so the check below proves that the
             // call wrote it.
             uint32_t us = 9;
             // The fields are year, day of year, hours, minutes and seconds, with days counted
             // from 1. Year 1 adds 365 * 86,400 = 31,536,000 seconds, day 1 adds none, and the
             // last field adds 1.
             EXPECT_EQ(m.getTimeStamp(us), 31'536'001u);
             EXPECT_EQ(us, 5u);
         }},
        {"[Image]\ntime_stamp=00:000:00:00:00.0\n",
         [](PlaybackMetadata& m, LogCapture&) {
             uint32_t us = 9;
             // Day 0 is one day before day 1, so the sum is -86,400, which as an unsigned 32-bit
             // number is 4,294,967,296 - 86,400 = 4,294,880,896.
             EXPECT_EQ(m.getTimeStamp(us), 4'294'880'896u);  // day 0 wraps
             EXPECT_EQ(us, 0u);
         }},
        {"[Image]\ntime_stamp=00:001:00:00:07\n",
         [](PlaybackMetadata& m, LogCapture&) {
             uint32_t us = 9;
             EXPECT_EQ(m.getTimeStamp(us), 7u);
             EXPECT_EQ(us, 0u);  // no "." gives 0 microseconds
         }},
        {"[Image]\ntime_stamp=1:2:3\n",
         [](PlaybackMetadata& m, LogCapture& log) {
             uint32_t us = 9;
             EXPECT_EQ(m.getTimeStamp(us), 0u);
             // With too few fields the microseconds keep the caller's value, unlike the case
             // above, where a missing fraction sets them to 0.
             EXPECT_EQ(us, 9u);
             EXPECT_TRUE(log.contains(KX_LOG::Level::Error, QStringLiteral("split failed, only produced")));
         }},
        {"[Camera]\nmodel=Pyrel WD4\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // The model is compared with case: the same name in lower case gives false below, and
             // the record length changes from 32 to 64 with it.
             EXPECT_TRUE(m.isVardo());
             EXPECT_EQ(m.getPfmdLength(), 32u);
         }},
        {"[Camera]\nmodel=pyrel wd4\n",
         [](PlaybackMetadata& m, LogCapture&) {
             EXPECT_FALSE(m.isVardo());
             EXPECT_EQ(m.getPfmdLength(), 64u);
         }},
        {"[Image]\nwidth=-5\nheight=4294967296\nroi_x= 12\n",
         [](PlaybackMetadata& m, LogCapture&) {
             // Numbers that do not fit an unsigned 32-bit value read as 0; they are neither
             // wrapped nor clamped. -5 is below the range and 4294967296 is one above its top. The
             // blank before 12 does no harm.
             EXPECT_EQ(m.getWidth(), 0u);
             EXPECT_EQ(m.getHeight(), 0u);
             EXPECT_EQ(m.getRoiX(), 12u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, opened before the load, sees the lines of the reading too
        // and none from earlier cases, which the checks for an absent line depend on.
        LogCapture log(KX_LOG::Level::Trace);
        PlaybackMetadata m;
        load(m, c.text);
        c.check(m, log);
    }
}

// Every getter equals what the oracle computes from the record the golden text describes.
TEST_F(MetadataTextTest, GoldenTextMatchesItsRecord)
{
    const QJsonObject want = oracleJson({"getters", dataPath("golden_record.pm"), "0", "999"});
    // Stops here if the oracle gave nothing, since missing JSON values read as empty strings and 0
    // and would bury the cause under a long list of mismatches.
    ASSERT_FALSE(want.isEmpty());
    PlaybackMetadata m;
    m.setMetadataFile(dataPath("golden_metadata.txt"));
    EXPECT_EQ(m.getCameraName(), want["camera_name"].toString());
    EXPECT_EQ(m.getMake(), want["make"].toString());
    EXPECT_EQ(m.getModel(), want["model"].toString());
    EXPECT_EQ(m.getMacAddress(), want["mac"].toString());
    EXPECT_EQ(m.getSoftwareVersion(), want["software_version"].toString());
    // Taken as a double because toInt gives 0 for a value beyond the range of int, while a double
    // holds every 32-bit unsigned number exactly. The time stamp below is read the same way.
    EXPECT_EQ(m.getSensorType(), uint32_t(want["sensor_type"].toDouble()));
    EXPECT_EQ(m.isColor(), want["is_color"].toBool());
    EXPECT_EQ(m.isVardo(), want["is_vardo"].toBool());
    EXPECT_EQ(m.getSensorOptions(), want["sensor_options"].toString());
    EXPECT_EQ(m.getBinning(), uint32_t(want["binning"].toInt()));
    EXPECT_EQ(m.getComment(), want["comment"].toString());
    EXPECT_EQ(m.getTimeStampText(), want["time_stamp_text"].toString());
    uint32_t us = 0;
    EXPECT_EQ(m.getTimeStamp(us), uint32_t(want["time_stamp"].toDouble()));
    EXPECT_EQ(us, uint32_t(want["time_stamp_usec"].toInt()));
    EXPECT_EQ(m.getBitModeText(), want["bit_mode_text"].toString());
    EXPECT_EQ(m.getConvertedBitMode(), want["bit_mode_code"].toInt());
    EXPECT_EQ(m.getWidth(), uint32_t(want["width"].toInt()));
    EXPECT_EQ(m.getHeight(), uint32_t(want["height"].toInt()));
    EXPECT_EQ(m.getRoiX(), uint32_t(want["roi_x"].toInt()));
    EXPECT_EQ(m.getRoiY(), uint32_t(want["roi_y"].toInt()));
    EXPECT_EQ(m.getStartFrame(), uint32_t(want["start_frame"].toInt()));
    EXPECT_EQ(m.getEndFrame(), uint32_t(want["end_frame"].toInt()));
    EXPECT_EQ(m.getFrameCount(), uint32_t(want["frame_count"].toInt()));
    EXPECT_EQ(m.getTriggerFrame(), uint32_t(want["trigger_frame"].toInt()));
    EXPECT_EQ(m.getShutterSpeed(), uint32_t(want["shutter_speed"].toInt()));
    EXPECT_EQ(m.getFps(), uint32_t(want["fps"].toInt()));
    EXPECT_EQ(m.getSensorGain(), uint32_t(want["sensor_gain"].toInt()));
    EXPECT_EQ(m.getRedBalance(), uint32_t(want["red_balance"].toInt()));
    EXPECT_EQ(m.getGreenBalance(), uint32_t(want["green_balance"].toInt()));
    EXPECT_EQ(m.getBlueBalance(), uint32_t(want["blue_balance"].toInt()));
    // This answer and the unity check below are fixed here and not taken from the oracle, so they
    // have to be changed by hand if the golden text changes.
    EXPECT_TRUE(m.isRaw());
    double mat[3][4] = {};
    ASSERT_TRUE(m.getColorMatrix(mat));
    const QJsonArray rows = want["matrix"].toArray();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(mat[r][c], rows[r].toArray()[c].toDouble()) << r << "," << c;
    EXPECT_FALSE(m.isUnityMatrix());
    // The text shown is the file as stored.
    EXPECT_EQ(m.metadataText(), readAll(dataPath("golden_metadata.txt")));
}

// Free text stays as written: no lists, escapes, quotes or "@" forms.
TEST_F(MetadataTextTest, ReaderKeepsFreeText)
{
    struct Case {
        QByteArray text;
        const char* group;
        const char* key;
        QVariant want;  // invalid: the key is not stored
    };
    // The later rows pin the line rules. A byte order mark, CRLF ends and blanks around a name or
    // value are dropped. A heading that lacks its bracket, differs in case or is unknown opens no
    // group, and keys before the first heading are lost. A group that appears twice is merged: the
    // later width=3 replaces 1, but without a second width the 1 stays. The first "=" splits the
    // line, so a=b=c gives "b=c". Comments, lines without "=" and lines without a key store
    // nothing, and a backslash at the end does not join the next line.
    const Case cases[] = {
        {"[Image]\ncomment=Run 3, lens A; take 2\n", "Image", "comment", "Run 3, lens A; take 2"},
        {"[Image]\ncomment=C:\\new\\test\n", "Image", "comment", "C:\\new\\test"},
        {"[Camera]\ncamera_name=@Rect(1 2 3 4)\n", "Camera", "camera_name", "@Rect(1 2 3 4)"},
        {"[Camera]\ncamera_name=@Variant(\\0\\0\\0\\x7f)\n", "Camera", "camera_name", "@Variant(\\0\\0\\0\\x7f)"},
        {"[Camera]\ncamera_name=\"quoted\"\n", "Camera", "camera_name", "\"quoted\""},
        {"\xEF\xBB\xBF[Image]\r\nwidth = 12 \r\n", "Image", "width", "12"},
        {"[ Image ]\nwidth=1\n", "Image", "width", "1"},
        {"[Image\nwidth=1\n", "Image", "width", QVariant()},
        {"[image]\nwidth=1\n", "Image", "width", QVariant()},
        {"[Other]\nwidth=1\n", "Image", "width", QVariant()},
        {"width=1\n[Image]\n", "Image", "width", QVariant()},
        {"[Image]\nwidth=1\n[Camera]\nmake=x\n[Image]\nheight=2\nwidth=3\n", "Image", "width", "3"},
        {"[Image]\nwidth=1\n[Camera]\nmake=x\n[Image]\nheight=2\n", "Image", "width", "1"},
        {"[Image]\n; width=5\nwidth\n=7\na=b=c\n", "Image", "a", "b=c"},
        {"[Image]\n; width=5\nwidth\n=7\na=b=c\n", "Image", "width", QVariant()},
        {"[Image]\ncomment=line\\\nnext=1\n", "Image", "comment", "line\\"},
        {"[Image]\ncomment=caf\xC3\xA9 \xE2\x82\xAC\n", "Image", "comment", QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        PlaybackMetadata m;
        load(m, c.text);
        // A key that was not stored comes back as an invalid QVariant, which equals the QVariant()
        // of the table.
        EXPECT_EQ(m.getGroupValue(c.group, c.key), c.want);
    }

    // A file without any of the five groups: no groups, nothing shown.
    PlaybackMetadata none;
    load(none, "[Other]\na=1\n");
    EXPECT_FALSE(none.hasGroups());
    EXPECT_TRUE(none.metadataText().isEmpty());
    // An empty group is not stored; setGroupValue starts it afresh.
    PlaybackMetadata empty;
    load(empty, "[Image]\nwidth=1\n[Camera]\n");
    EXPECT_FALSE(empty.getGroups().contains("Camera"));
    empty.setGroupValue("Camera", "make", "m");
    EXPECT_EQ(empty.getGroups()["Camera"].size(), 1);
}

// Names and comments with the characters the settings writer used to mangle survive a read and a
// write, and configparser reads the written file: group order, keys ascending, values equal.
TEST_F(MetadataTextTest, SavedFileReadsBackInConfigParser)
{
    const QString comment = QString::fromUtf8("Run 3, lens A; take 2 % \"q\" \\n @Rect(1) \xC3\xA9\xE2\x82\xAC");
    // Groups and keys are out of order here, Normalization first and zeta before alpha, so the
    // order checks below cannot pass for a writer that copies its input.
    const QByteArray text = "[Normalization]\nzeta=1\nalpha=[1, 2,3]\n[Camera]\ncamera_name=B\xC3\xBChne, \"links\"\n"
                            "[Image]\ncomment=" + comment.toUtf8() + "\nwidth=5\nnew_key=x\n[Record]\nfps=9\n";
    PlaybackMetadata m;
    load(m, text);
    m.setExportStartFrame(3);
    // The tab is the one character here that does not survive: the saved value is expected as "tab
    // here", with a space.
    m.setExportComment(QStringLiteral("tab\there"));
    const QString out = dir.filePath("out.txt");
    ASSERT_TRUE(m.saveMetadataFile(out));

    const QJsonObject ini = oracleJson({"ini", out});
    ASSERT_FALSE(ini.isEmpty());
    // The writer uses a fixed group order, whatever the order in the file read, and puts Export
    // last.
    EXPECT_EQ(ini["sections"].toArray(), QJsonArray({"Image", "Camera", "Record", "Normalization", "Export"}));
    // The oracle lists the keys of each group in an array because a QJsonObject sorts its own keys
    // and would hide the order in the file.
    const QJsonObject keys = ini["keys"].toObject();
    for (const QString& s : keys.keys()) {
        QStringList k;
        for (const auto& v : keys[s].toArray())
            k << v.toString();
        QStringList sorted = k;
        sorted.sort();
        EXPECT_EQ(k, sorted) << s.toStdString();
    }
    const QJsonObject values = ini["values"].toObject();
    EXPECT_EQ(values["Image"].toObject()["comment"].toString(), comment);
    EXPECT_EQ(values["Camera"].toObject()["camera_name"].toString(), QString::fromUtf8("B\xC3\xBChne, \"links\""));
    // The uneven blanks must stay, which shows that the list is kept as text and not parsed and
    // formatted again.
    EXPECT_EQ(values["Normalization"].toObject()["alpha"].toString(), "[1, 2,3]");
    EXPECT_EQ(values["Export"].toObject()["start_frame"].toString(), "3");
    EXPECT_EQ(values["Export"].toObject()["comment"].toString(), "tab here");

    // And our reader gives back the same groups.
    PlaybackMetadata again;
    again.setMetadataFile(out);
    EXPECT_EQ(again.getComment(), comment);
    EXPECT_EQ(again.getGroupValue("Normalization", "alpha").toString(), "[1, 2,3]");
    EXPECT_EQ(again.getGroupValue("Image", "new_key").toString(), "x");
    // Image has no start_frame here, so the 3 can come from the saved Export group alone.
    EXPECT_EQ(again.getStartFrame(), 3u);
}

// A write that fails (the disk is full) returns false, says so and keeps the old file.
TEST_F(MetadataTextTest, FailedSaveKeepsOldFile)
{
    PlaybackMetadata m;
    // The comment alone is 4096 bytes, well over the 1024 allowed below. Text short enough to fit
    // would be saved normally and the test would show nothing.
    load(m, "[Image]\ncomment=" + QByteArray(4096, 'x') + "\n");
    const QString out = dir.filePath("keep.txt");
    // Written before the limit is set, so that there is an old file to lose.
    writeAll(out, "old contents\n");

    LogCapture log;
    // Starts as true so that the false checked below has to come from the call.
    bool saved = true;
    {
        // The limit holds for every file the process writes, so the scope ends right after the
        // save, before the checks run and any failure is reported.
        FileSizeLimit full(1024);
        saved = m.saveMetadataFile(out);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(out), "old contents\n");
    EXPECT_TRUE(log.contains(KX_LOG::Level::Error, out));
    // One match means keep.txt stands alone: a failed save may not leave a partial file with a
    // similar name beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter("keep").size(), 1);
}

}  // namespace
