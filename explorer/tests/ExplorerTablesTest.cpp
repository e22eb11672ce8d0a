// The media explorer's tables: file numbers, metafile flags, the information text, the camera
// folders, the status word, state names, device captions, the buttons by selection, and the
// listing reader on the camera's documents and on hostile ones.
#include "ExplorerTables.h"
#include "LogCapture.h"
#include "MediaListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

using namespace CAM_EXPLORE;
using selvane_test::LogCapture;

namespace {

// A file name that counts the comparisons and hashes made of it, and a listing entry and a split
// part named by it.
struct CountedName {
    // The two counters are static, so all instances share them and a count covers a whole merge,
    // whichever copies of the names it works on. They keep growing until a test sets them back to
    // zero.
    QString text;
    static inline qsizetype compared = 0;
    static inline qsizetype hashed = 0;
    friend bool operator==(const CountedName& a, const CountedName& b)
    {
        ++compared;
        return a.text == b.text;
    }
    // As a friend found through its argument, this is the hash a Qt container keyed by CountedName
    // picks up, so look-ups are counted as well as comparisons. The seed is passed on to the
    // text's own hash, so equal names hash alike within one container.
    friend size_t qHash(const CountedName& name, size_t seed = 0)
    {
        ++hashed;
        return qHash(name.text, seed);
    }
};
// These two member names, with whole and size in the part type below, are what mergeSplitParts
// needs of its arguments. That lets the test run the same merge on counting names instead of on
// the reader's own types.
struct CountedEntry {
    CountedName name;
    QString size;
};
struct CountedPart {
    CountedName whole;
    uint64_t size = 0;
};

// Each call writes to the same path and truncates it, so a new document replaces the previous one
// and a test must read its listing before it writes the next. The QFile closes when the function
// returns, which flushes the text before the caller hands the path to a reader.
QString writeDocument(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("listing.xml"));
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so needs a
    // function returning void.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    return path;
}

// An entry made here has the elements the reader requires, so it counts as complete unless extra
// says otherwise. The name goes in without XML escaping, which the tests use to pass a character
// reference such as &#0; to the parser. The three arguments are filled in one pass, so a percent
// sign in a name is not taken for a placeholder.
QByteArray entry(const char* tag, const QString& name, const QString& extra = {})
{
    return QStringLiteral(R"(<%1 name="%2"><size>1000</size><width>64</width><height>48</height><frame_count>3</frame_count>)"
                          R"(<time_stamp>26:348:12:00:00</time_stamp><codec>JPEG</codec><metafile_count>0</metafile_count>)"
                          R"(<start_frame>0</start_frame><end_frame>2</end_frame>%3</%1>)")
        .arg(QLatin1StringView(tag), name, extra)
        .toUtf8();
}

// The capacity is passed as text and not as a number, so that a test can also give 0 or a word
// there. The other root attributes are fixed, and the tests compare against their values.
QByteArray document(const QByteArray& entries, const char* capacity = "64000000000")
{
    return QByteArray(R"(<?xml version="1.0"?><root target="/media/sdcard/DCIM/100tervk" capacity=")") + capacity
        + R"(" available="1000" inodes="12">)" + entries + "</root>";
}

// Keeps the listing's order, so comparing with a list of names checks the order of the entries as
// well as which ones are present.
QStringList names(const MediaListing& listing)
{
    QStringList found;
    for (const FILE_INFO& info : listing.entries)
        found << info.name;
    return found;
}

} // namespace

TEST(ExplorerTables, ParseIdReadsFileNumbersInsideTheName)
{
    struct Row {
        const char* name;
        uint32_t number;
        const char* log; // a warning or information line expected, or nullptr
    };
    // Three extensions without digits give results at the top of the 32-bit range, apart from the
    // 0 of a failed read. In 0001234_1.cap the _1 is taken as the mark of a split part and the
    // number is read before it, giving 1234. In a_1.avi an a stands before the mark, so the result
    // is 0 and not 1.
    const Row rows[] = {
        { "0001234.cap", 1234, nullptr },
        { "0001234_1.cap", 1234, "Split file detected" },
        { "img_000042.jpg", 42, nullptr },
        { "notes.txt", 0xFFFFFFFFu, nullptr },
        { "clip.cfg", 0xFFFFFFFEu, nullptr },
        { "clip.xml", 0xFFFFFFFDu, nullptr },
        { "noperiod", 0, "Expected suffix period not found:" },
        { "clip.mp4", 0, "Expected digit not found:" },
        // short names: read from the characters they have
        { "42.avi", 42, nullptr },
        { "7.avi", 7, nullptr },
        { ".avi", 0, "Expected digit not found:" },
        { "_1.avi", 0, "Expected digit not found:" },
        { "a_1.avi", 0, "Expected digit not found:" },
    };
    for (const Row& row : rows) {
        // A new capture for each row keeps a line logged for an earlier name from satisfying a
        // later one. The Debug level lets information lines through too, not just warnings.
        LogCapture log(KX_LOG::Level::Debug);
        EXPECT_EQ(parseID(QString::fromUtf8(row.name)), row.number) << row.name;
        // A row with nullptr leaves the log unchecked; it does not demand silence.
        if (row.log) {
            EXPECT_TRUE(log.contains(QString::fromUtf8(row.log))) << row.name;
        }
    }
}

TEST(ExplorerTables, MetafileFlagsMapInTableOrder)
{
    QMap<int, uint32_t> ids;
    // 0x5 sets bits 0 and 2. The map's keys are running positions and not bit numbers, so the
    // second kind found gets key 1 although its bit is 2.
    EXPECT_EQ(getMetafileCountFromFlag(0x5, ids), 2);
    EXPECT_EQ(ids, (QMap<int, uint32_t> { { 0, METADATA_TXT_SEQ_NUM }, { 1, METADATA_XML_SEQ_NUM } }));
    EXPECT_EQ(getMetafileCountFromFlag(0xF, ids), 4);
    EXPECT_EQ(ids.value(3), METADATA_RAW_SEQ_NUM);
    // The map still holds four items from the call before. It must come back empty, so a caller
    // can pass the same map again without clearing it.
    EXPECT_EQ(getMetafileCountFromFlag(0x10, ids), 0) << "bits above 3 mean nothing";
    EXPECT_TRUE(ids.isEmpty());
}

TEST(ExplorerTables, InformationTextStateNamesAndStatusWords)
{
    FILE_INFO info;
    info.name = QStringLiteral("run_a");
    info.incomplete = QStringLiteral("1");
    info.width = QStringLiteral("64");
    info.comment = QStringLiteral("hi");
    // Fields left empty produce no line, but the status line is there whether or not the flag is
    // set. The text has its own fixed order, which does not depend on the order in which the
    // fields were filled.
    EXPECT_EQ(fileInfoText(&info), QStringLiteral("name: run_a\nstatus: Incomplete\nwidth: 64\ncomment: hi\n"));
    info.incomplete.clear();
    info.time_stamp = QStringLiteral("26:348:12:00:00");
    info.fps = QStringLiteral("1000");
    EXPECT_EQ(fileInfoText(&info),
        QStringLiteral("name: run_a\nstatus: Complete\ntime stamp: 26:348:12:00:00\nwidth: 64\nfps: 1000\ncomment: hi\n"));
    // A null pointer is accepted and gives an empty text.
    EXPECT_EQ(fileInfoText(nullptr), QString());

    EXPECT_EQ(stateName(REFRESH_STACKS), QStringLiteral("REFRESH_STACKS"));
    EXPECT_EQ(stateName(CAP_XFER_STARTUP), QStringLiteral("CAP_XFER_STARTUP"));
    EXPECT_EQ(stateName(REFRESH_DOWNLOAD_COMPLETE), QStringLiteral("REFRESH_DOWNLOAD_COMPLETE"));
    // NO_OPERATION has the value 25 and no name in the table, so it takes the same fallback as a
    // number outside the range, with the number written into the text.
    EXPECT_EQ(stateName(NO_OPERATION), QStringLiteral("UNKNOWN cur_state[25]"));
    EXPECT_EQ(stateName(-1), QStringLiteral("UNKNOWN cur_state[-1]"));

    struct Row {
        uint32_t word;
        FileActionStatus::Kind kind;
        uint32_t value;
    };
    // The top two bits choose the kind and the rest is the value. 0xC0000005 has both bits set and
    // 0x80000028 just the highest, and both are Busy, with 5 and 0x28 = 40. 0x40000002 has just
    // the second and is Error 2. With neither bit set the whole word is the value, so 1300 is Done
    // with 1300.
    const Row rows[] = { { 0xC0000005u, FileActionStatus::Busy, 5 }, { 0x80000028u, FileActionStatus::Busy, 40 },
        { 0x40000002u, FileActionStatus::Error, 2 }, { 1300, FileActionStatus::Done, 1300 }, { 0, FileActionStatus::Done, 0 } };
    for (const Row& row : rows) {
        const FileActionStatus status = parseFileActionStatus(row.word);
        EXPECT_EQ(status.kind, row.kind) << std::hex << row.word;
        EXPECT_EQ(status.value, row.value) << std::hex << row.word;
    }
}

TEST(ExplorerTables, MediaPathsCaptionsAndDuplicates)
{
    // An empty device object selects the fixed path for the media type, here 4 for USB, 1 for the
    // SD card and 2 for the SSD. The value_or text turns a missing path into a readable mismatch,
    // where reading an empty optional would not be defined.
    EXPECT_EQ(buildMediaPath({}, 4, ROW_VIDEO).value_or("-"), QStringLiteral("/media/usb/px_video"));
    EXPECT_EQ(buildMediaPath({}, 1, ROW_STILL).value_or("-"), QStringLiteral("/media/sdcard/DCIM/100tervk"));
    EXPECT_EQ(buildMediaPath({}, 2, ROW_CAPTURE).value_or("-"), QStringLiteral("/media/ssd/captures"));
    // A mount folder given by the device replaces the fixed root, and the row's own subfolder is
    // still appended: /media/sd0 plus /DCIM/100tervk.
    const QJsonObject mounted { { "name", "mmcblk1p1" }, { "mountdir", "/media/sd0" } };
    EXPECT_EQ(buildMediaPath(mounted, 1, ROW_STACK).value_or("-"), QStringLiteral("/media/sd0/DCIM/100tervk"));
    {
        LogCapture log;
        // A device that is present but has an empty mount folder gives no path. It does not fall
        // back to the fixed /media/usb, which belongs to the case of an empty object.
        EXPECT_FALSE(buildMediaPath(QJsonObject { { "name", "sdb1" }, { "mountdir", "" } }, 4, ROW_VIDEO));
        EXPECT_TRUE(log.contains(QStringLiteral("doesn't have a mount path!")));
        EXPECT_FALSE(buildMediaPath({}, 1, 4));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected row:")));
    }

    struct Caption {
        const char* array;
        QJsonObject device;
        const char* caption;
    };
    // Sizes are in units of 10^9 bytes, rounded: 63900000000 gives 64GB and 1000204886016 gives
    // 1000GB. A label takes the place of the kind's name and moves the size into brackets. For
    // nvme a missing internal key reads as External, and a missing devsize reads as 0GB.
    const Caption captions[] = {
        { "sdcard", { { "devsize", 63900000000.0 } }, "SDcard 64GB" },
        { "sdcard", { { "devsize", 63900000000.0 }, { "label", "CAM1" } }, "CAM1 [64GB]" },
        { "nvme", { { "devsize", 1000204886016.0 }, { "internal", true } }, "SSD 1000GB [Internal]" },
        { "nvme", { { "devsize", 2e12 }, { "label", "Ext" } }, "Ext [2000GB] [External]" },
        { "usb", { { "devsize", 32e9 } }, "USB 32GB" },
        { "usb", { { "label", "Stick" } }, "Stick [0GB]" },
    };
    for (const Caption& row : captions)
        EXPECT_EQ(deviceCaption(row.device, QString::fromLatin1(row.array)), QString::fromUtf8(row.caption)) << row.caption;

    // Two unlabelled SD cards end as one entry: the later replaces the earlier when mounted.
    const QJsonObject media { { "sdcard",
                                  QJsonArray { QJsonObject { { "devsize", 1e9 }, { "mountdir", "/media/sd0" } },
                                      QJsonObject { { "devsize", 2e9 }, { "mountdir", "/media/sd1" } },
                                      QJsonObject { { "devsize", 3e9 }, { "mountdir", "" } } } },
        { "nvme", QJsonArray { QJsonObject { { "label", "Internal" }, { "internal", true }, { "mountdir", "/media/nvme0" } } } },
        { "usb", QJsonArray { QJsonObject { { "mountdir", "" } } } } };
    // The three SD cards share one entry although their captions would show different sizes. The 2
    // GB card replaces the 1 GB one because it is mounted, and the 3 GB card, which has an empty
    // mount folder, does not replace it. The USB device has no mount folder either but is still
    // listed, which makes three devices.
    const QList<QJsonObject> devices = explorerDevices(media);
    ASSERT_EQ(devices.size(), 3);
    EXPECT_EQ(devices.at(0).value("mountdir").toString(), QStringLiteral("/media/sd1"));
    EXPECT_EQ(devices.at(0).value("tag").toString(), QStringLiteral("SDcard 2GB"));
    EXPECT_EQ(devices.at(1).value("mountdir").toString(), QStringLiteral("/media/nvme0"));
    // The type stored with a device uses the same numbers that buildMediaPath takes as its media
    // type: 2 for the SSD, 4 for USB.
    EXPECT_EQ(devices.at(1).value("type").toInt(), 2);
    EXPECT_EQ(devices.at(2).value("type").toInt(), 4);

    // 0x77 has the low three bits set in both halves of the byte, 0x07 in the lower half alone.
    // The second gives no captions, so the lower half is not enough to show a device.
    EXPECT_EQ(olderDeviceCaptions(0x77), (QStringList { "SDCard", "SSD", "USB Flash Drive" }));
    EXPECT_EQ(olderDeviceCaptions(0x07), QStringList {}) << "the mirrored bits are read";
    EXPECT_EQ(olderMediaType(QStringLiteral("USB Flash Drive")), 4);

    // These units step by 1024, unlike the device captions, which divide by powers of ten. 2^29
    // bytes are 512.0MB, 2^30 is the first value shown as GB, and 12 * 2^29 is 6.0GB. The blank at
    // the end belongs to the text.
    EXPECT_EQ(spaceText(1ull << 29, 1ull << 30, 7), QStringLiteral("Capacity: 512.0MB Free Space: 1.0GB INodes: 7 "));
    EXPECT_EQ(spaceText(12ull << 29, 1ull << 19, 0), QStringLiteral("Capacity: 6.0GB Free Space: 512.0KB INodes: 0 "));
}

TEST(ExplorerTables, ButtonsFollowTheSelection)
{
    struct Row {
        const char* what;
        // Filled by position in the table below, so a change in the order of the members of
        // SelectionCounts or in their number would shift the rows' meaning, possibly without a
        // compile error.
        SelectionCounts counts;
        SelectionContext context;
        // refresh, load, open, copy, move, delete, convert, use name
        std::array<bool, 8> expected;
    };
    const SelectionContext newer;
    SelectionContext older;
    older.older = true;
    // Copied after older was set, so this context has both flags.
    SelectionContext older_ssd = older;
    older_ssd.older_ssd_captures = true;
    SelectionContext newer_stack;
    newer_stack.single_stack = true;
    SelectionContext load_mode;
    load_mode.load_mode = true;
    // A selected root leaves refresh alone, and two roots leave nothing. An incomplete stack, or a
    // stack mixed with a video, still allows delete and the name choice. A DNG stack among others
    // takes away convert and nothing else. A capture has neither convert nor the name choice; on
    // an older camera's SSD it also loses move and delete, and in load mode just load remains.
    const Row rows[] = {
        { "nothing", { 0 }, newer, {} },
        { "one root and files", { 3, 1, 0, 2 }, newer, { true } },
        { "two roots", { 2, 2 }, newer, {} },
        { "two stacks, one incomplete", { 2, 0, 0, 2, 0, 0, true, true }, older,
            { false, false, false, false, false, true, false, true } },
        { "a stack and a video", { 2, 0, 0, 1, 1, 0, false, false }, older,
            { false, false, false, false, false, true, false, true } },
        { "JPEG and BMP stacks", { 2, 0, 0, 2, 0, 0, true, false }, older,
            { false, false, false, true, true, true, true, true } },
        { "a DNG stack among them", { 3, 0, 0, 3, 0, 0, false, false }, older,
            { false, false, false, true, true, true, false, true } },
        { "one stack, newer camera", { 1, 0, 0, 1, 0, 0, true, false }, newer_stack,
            { false, true, true, true, true, true, true, true } },
        { "one capture", { 1, 0, 0, 0, 0, 1, false, false }, newer,
            { false, true, false, true, true, true, false, false } },
        { "one capture, older SSD", { 1, 0, 0, 0, 0, 1, false, false }, older_ssd,
            { false, true, false, true, false, false, false, false } },
        { "one capture, load mode", { 1, 0, 0, 0, 0, 1, false, false }, load_mode,
            { false, true, false, false, false, false, false, false } },
    };
    for (const Row& row : rows) {
        const SelectionButtons b = selectionButtons(row.counts, row.context);
        // The order here must match the order of the expected flags in Row, as the arrays are
        // compared element by element. Elements a row does not list are false, so { true } means
        // refresh alone.
        const std::array<bool, 8> got { b.refresh, b.load, b.load_is_open, b.copy, b.move, b.del, b.convert, b.use_name };
        EXPECT_EQ(got, row.expected) << row.what;
    }
}

TEST(ExplorerListing, ReadsTheCamerasDocuments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Folders A and B and a file C.jpg: three stack entries; the videos row skips the folders.
    const QByteArray stacks = document(entry("folder", "B") + entry("file", "C.jpg") + entry("folder", "A"));
    auto listing = readListing(writeDocument(dir, stacks), ROW_STACK, &error);
    ASSERT_TRUE(listing) << error.toStdString();
    EXPECT_EQ(names(*listing), (QStringList { "B", "A", "C.jpg" }));
    EXPECT_EQ(listing->target, QStringLiteral("/media/sdcard/DCIM/100tervk"));
    EXPECT_EQ(listing->capacity, 64000000000ull);
    EXPECT_EQ(listing->available, 1000u);
    EXPECT_EQ(listing->inodes, 12u);
    // The same document read for the videos row. The file stays in the list in spite of its .jpg
    // extension, so here it is the tag that decides and not the extension.
    listing = readListing(writeDocument(dir, stacks), ROW_VIDEO, &error);
    ASSERT_TRUE(listing);
    EXPECT_EQ(names(*listing), QStringList { "C.jpg" });

    // Split parts add their size wherever they are listed (also before their whole file).
    const QByteArray videos = document(QByteArray(R"(<file name="clip_1.avi"><size>100</size></file>)")
        + entry("file", "clip.avi") + R"(<file name="other_1.mp4"><size>5</size></file>)");
    listing = readListing(writeDocument(dir, videos), ROW_VIDEO, &error);
    ASSERT_TRUE(listing);
    // clip_1.avi has vanished as an entry of its own and its 100 bytes are added to the 1000 of
    // clip.avi. other_1.mp4 has no other.mp4 to join, so it is neither listed nor added to
    // anything.
    ASSERT_EQ(names(*listing), QStringList { "clip.avi" });
    EXPECT_EQ(listing->entries.at(0).size, QStringLiteral("1100"));

    // Completeness: a missing required element or the flag; CAPSTK in any case reads its captures.
    const QByteArray mixed = document(QByteArray(R"(<file name="nowidth.avi"><size>1</size></file>)")
        + entry("folder", "flagged", "<incomplete>1</incomplete>")
        + QStringLiteral(R"(<folder name="caps"><size>1</size><width>1</width><height>1</height><frame_count>1</frame_count>)"
                         R"(<time_stamp>t</time_stamp><codec>capstk</codec><metafile_count>0</metafile_count>)"
                         R"(<start_frame>0</start_frame><end_frame>0</end_frame><start_cap>3</start_cap><end_cap>9</end_cap></folder>)")
              .toUtf8());
    listing = readListing(writeDocument(dir, mixed), ROW_STACK, &error);
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->entries.size(), 3);
    EXPECT_EQ(listing->entries.at(0).name, QStringLiteral("flagged"));
    EXPECT_EQ(listing->entries.at(0).incomplete, QStringLiteral("1"));
    // Completeness is stored as an empty text, not as 0. fileInfoText follows the same convention.
    EXPECT_EQ(listing->entries.at(1).incomplete, QString());
    EXPECT_EQ(listing->entries.at(1).start_cap, QStringLiteral("3"));
    EXPECT_EQ(listing->entries.at(1).end_cap, QStringLiteral("9"));
    EXPECT_EQ(listing->entries.at(2).incomplete, QStringLiteral("1"));
    EXPECT_TRUE(listing->entries.at(2).width.isEmpty());
}

TEST(ExplorerListing, HostileDocumentsLoseNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // Not XML, or cut short: an error with the log's text.
    for (const QByteArray& text : { QByteArray("not xml at all"), document(entry("file", "a.avi")).left(120), QByteArray() }) {
        // The cut at 120 bytes keeps the whole root tag, with a valid capacity, and just the first
        // characters of the entry after it. The document is still refused as a whole; what was
        // read before the break is not returned.
        EXPECT_FALSE(readListing(writeDocument(dir, text), ROW_VIDEO, &error)) << text.constData();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error parsing returned XML directory listing"))) << error.toStdString();
    }
    // A file that cannot be opened gives a different message from one that cannot be parsed.
    EXPECT_FALSE(readListing(dir.filePath(QStringLiteral("missing.xml")), ROW_VIDEO, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error opening returned XML directory listing")));

    // Another root element, no capacity or capacity 0: an empty row.
    const QByteArray empty_rows[] = { QByteArray("<dir_list capacity=\"5\">") + entry("file", "a.avi") + "</dir_list>",
        document(entry("file", "a.avi"), "0"), document(entry("file", "a.avi"), "lots") };
    // These documents are well formed, so the reader returns a listing with no entries and not an
    // empty optional. The caller can thus tell an empty row from a failure. A capacity that is not
    // a number counts like 0.
    for (const QByteArray& text : empty_rows) {
        const auto listing = readListing(writeDocument(dir, text), ROW_VIDEO, &error);
        ASSERT_TRUE(listing) << error.toStdString();
        EXPECT_TRUE(listing->entries.isEmpty()) << text.constData();
    }

    // Names that would leave the folder are dropped with a log line; the others stay.
    const QByteArray bad = document(entry("file", "..") + entry("file", "a/b.avi") + entry("file", ".")
        + entry("file", "x\\y.avi") + entry("file", "") + entry("file", "ok.avi") + entry("folder", ".."));
    {
        LogCapture log;
        // Read as the stacks row because that row takes folders too; the videos row would skip the
        // folder named .. before its name mattered.
        const auto kept = readListing(writeDocument(dir, bad), ROW_STACK, &error);
        ASSERT_TRUE(kept) << error.toStdString();
        EXPECT_EQ(names(*kept), QStringList { "ok.avi" });
        // The five are the file .., a/b.avi, the single dot, x\y.avi and the folder .. at the end.
        EXPECT_EQ(log.count(QStringLiteral("no plain name")), 5) << "the empty name is skipped silently";
    }
    // A NUL character is no XML at all.
    EXPECT_FALSE(readListing(writeDocument(dir, document(entry("file", "&#0;.avi"))), ROW_VIDEO, &error));

    // Ten thousand entries are read.
    QByteArray many;
    // Padding to seven digits gives each file a name of its own that does not end in _1, so none
    // is taken for a split part and the count must be exactly 10000.
    for (int i = 0; i < 10000; ++i)
        many += entry("file", QStringLiteral("%1.avi").arg(i, 7, 10, QLatin1Char('0')));
    const auto listing = readListing(writeDocument(dir, document(many)), ROW_VIDEO, &error);
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->entries.size(), 10000);
}

// Split parts are merged through an index of the entries: each part joins one entry of its whole
// file's name (the parts of a repeated name one entry each, in list order), a part of nothing
// adds to nothing; thousands of parts of thousands of files merge in one pass. The work is
// counted by the names themselves (their comparisons and hashes): repeated names once made each
// part add to every entry of its name (N copies of v.mp4 and N of v_1.mp4: N * N additions;
// 199,000 of them took 38 minutes on the GUI thread), and a part that looks for its entry along
// the list is as slow.
TEST(ExplorerListing, SplitPartsJoinOneEntryOfTheirName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // A folder and a file share the name same.jpg, so there are two entries for the three parts of
    // that name. The sizes 7, 3 and 5 differ so that the sums show which part went where.
    const QByteArray stacks = document(entry("folder", "same.jpg") + entry("file", "same.jpg")
        + R"(<file name="same_1.jpg"><size>7</size></file><file name="same_1.jpg"><size>3</size></file>)"
        + R"(<file name="same_1.jpg"><size>5</size></file><file name="lonely_1.jpg"><size>9</size></file>)");
    auto listing = readListing(writeDocument(dir, stacks), ROW_STACK, &error);
    ASSERT_TRUE(listing) << error.toStdString();
    ASSERT_EQ(names(*listing), (QStringList { "same.jpg", "same.jpg" }));
    // The first part joins the first entry (1000 + 7) and the second part the second (1000 + 3).
    // The third part, of 5 bytes, finds no entry left and is dropped; it does not start again at
    // the first entry, which would give 1012.
    EXPECT_EQ(listing->entries.at(0).size, QStringLiteral("1007"));
    EXPECT_EQ(listing->entries.at(1).size, QStringLiteral("1003"));

    QByteArray many;
    for (int i = 0; i < 20000; ++i) {
        const QString base = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
        many += entry("file", base + QStringLiteral(".avi"));
        // The size of each part is its file's index, so each sum differs from the others. A part
        // added to a neighbour's entry would show in the last file, which must hold 1000 + 19999 =
        // 20999.
        many += QStringLiteral(R"(<file name="%1_1.avi"><size>%2</size></file>)").arg(base).arg(i).toUtf8();
    }
    listing = readListing(writeDocument(dir, document(many)), ROW_VIDEO, &error);
    ASSERT_TRUE(listing) << error.toStdString();
    ASSERT_EQ(listing->entries.size(), 20000);
    EXPECT_EQ(listing->entries.at(19999).size, QString::number(1000 + 19999));

    // The work counted by the names (every comparison and hash the merge makes of them), against
    // N copies of one name with N parts of it, and N names whose parts come in the reverse order: N
    // sizes added, one to each entry, with work in proportion to N.
    constexpr qsizetype count = 5000;
    // Merges one part of size 1 for each name in wholes into entries of size 1000, and returns how
    // many entries end at exactly 1001. An entry that took two parts would hold 1002 and not be
    // counted, so a result equal to count means one part for each entry.
    const auto merged = [&](const QList<QString>& names, const QList<QString>& wholes) {
        QList<CountedEntry> entries;
        for (const QString& name : names)
            entries.append(CountedEntry { CountedName { name }, QStringLiteral("1000") });
        QList<CountedPart> parts;
        for (const QString& whole : wholes)
            parts.append(CountedPart { CountedName { whole }, 1 });
        // Reset after both lists are built and directly before the merge, so that the total holds
        // the merge's work and nothing done in setting up.
        CountedName::compared = CountedName::hashed = 0;
        mergeSplitParts(entries, parts);
        // The limit is 10 operations per name, 50,000 here, which leaves room for inserting,
        // looking up and some hash collisions. Comparing each part with each entry would take 5000
        // * 5000 = 25,000,000.
        EXPECT_LE(CountedName::compared + CountedName::hashed, 10 * count)
            << CountedName::compared << " comparisons and " << CountedName::hashed
            << " hashes of names: more than an index of the entries and a look-up per part";
        return std::count_if(
            entries.cbegin(), entries.cend(), [](const CountedEntry& e) { return e.size == QStringLiteral("1001"); });
    };
    const QList<QString> copies(count, QStringLiteral("v.mp4"));
    EXPECT_EQ(merged(copies, copies), count) << "one name";
    QList<QString> distinct;
    for (qsizetype i = 0; i < count; ++i)
        distinct.append(QStringLiteral("%1.mp4").arg(i, 7, 10, QLatin1Char('0')));
    // The reversed order defeats two shortcuts: assuming that parts come in the order of their
    // files, and searching from the front of the list. That search would need about 5000 * 5000 /
    // 2 = 12,500,000 comparisons.
    QList<QString> reversed(distinct.crbegin(), distinct.crend());
    EXPECT_EQ(merged(distinct, reversed), count) << "names of their own";
}

// The private folder is this user's own: a link or a folder of another user in its place is
// refused (nothing is kept there), a folder that others may read is closed to them.
TEST(ExplorerListing, ThePrivateFolderIsThisUsersOwn)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The end of the test uses this difference to put back exactly the state found
    // here.
    const QByteArray saved = qgetenv("TMPDIR");
    // From here on privateFolder works below this test's own directory, so the user's real folder
    // is not touched by the changes and removals that follow.
    qputenv("TMPDIR", temp.path().toUtf8());
    // The name carries the effective user id, the same identity that the ownership check further
    // down goes by.
    const QString own = temp.path() + QStringLiteral("/selvane-") + QString::number(::geteuid());

    // Made with 0700 when missing, and closed again when opened up.
    ASSERT_EQ(privateFolder(), own);
    ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // The folder is already there, so this call has to tighten its permissions and not merely
    // create it. The returned path is the same as on the first call.
    EXPECT_EQ(privateFolder(), own);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(own).constData(), &info), 0);
    // The mask removes the file type bits that st_mode also holds and leaves the permission bits
    // to compare.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A link planted in its place, to a folder anyone can write.
    ASSERT_TRUE(QDir(own).removeRecursively());
    QTemporaryDir planted;
    // The link points to a folder this same user has just made, so a check of the owner that
    // followed the link would be satisfied. The refusal has to come from the path being a link.
    ASSERT_TRUE(QFile::link(planted.path(), own));
    EXPECT_TRUE(privateFolder().isEmpty());
    // Without a private folder there is no listing path at all, so a caller must treat an empty
    // path as a failure and not as a relative name.
    EXPECT_TRUE(listingFilePath(ROW_STACK).isEmpty());
    // This removes the link and not the folder it points to, which frees the name for the next
    // case.
    ASSERT_TRUE(QFile::remove(own));

    // A folder of another user (only root can make one here).
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(own));
        // Gives the folder away while the process stays root. Root could still write there, so it
        // is the owner's id that must cause the refusal.
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 12345, 12345), 0);
        EXPECT_TRUE(privateFolder().isEmpty());
    }
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
}

TEST(ExplorerListing, ListingFilesLiveInThePrivateFolder)
{
    const QString path = listingFilePath(ROW_STACK);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/camera_stacks.xml")));
    EXPECT_NE(QFileInfo(path).absolutePath(), QDir::tempPath()) << "not the shared temporary folder";
    // The mask covers the rights of the group and of others. Those of the owner are not part of
    // this check.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup
                                                                          | QFileDevice::WriteOther | QFileDevice::WriteGroup),
        QFileDevice::Permissions {});
    EXPECT_TRUE(listingFilePath(ROW_VIDEO).endsWith(QStringLiteral("/camera_videos.xml")));
    EXPECT_TRUE(listingFilePath(ROW_CAPTURE).endsWith(QStringLiteral("/camera_captures.xml")));
    // The stills row has no listing file, so its path is empty even though the private folder
    // exists.
    EXPECT_TRUE(listingFilePath(ROW_STILL).isEmpty());
}

// A metafile's camera path replaces the extension after the name's last '.'; a name without one
// gets the extension appended, and a '.' in a folder name is not the name's.
TEST(ExplorerCopy, MetafilePathsReplaceTheNamesExtension)
{
    const struct {
        const char* file;
        const char* extension;
        const char* expected;
    } rows[] = {
        { "/media/sdcard/px_video/clip.mp4", "txt", "/media/sdcard/px_video/clip.txt" },
        { "/media/sdcard/px_video/clip.mp4", "cfg", "/media/sdcard/px_video/clip.cfg" },
        { "/media/sd0/px_video/0000016_1.avi", "pm", "/media/sd0/px_video/0000016_1.pm" },
        { "/media/sd0/px_video/archive.old.mp4", "xml", "/media/sd0/px_video/archive.old.xml" },
        { "/media/v1.2/px_video/clip", "txt", "/media/v1.2/px_video/clip.txt" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(metafilePath(QString::fromUtf8(row.file), QString::fromUtf8(row.extension)), QString::fromUtf8(row.expected))
            << row.file;
    // The second argument is true for an older camera. The raw metafile has an extension on a
    // newer camera alone, and a number that is no known kind gives an empty text, not a default
    // extension.
    EXPECT_EQ(metafileExtension(METADATA_TXT_SEQ_NUM, true), QStringLiteral("txt"));
    EXPECT_EQ(metafileExtension(METADATA_RAW_SEQ_NUM, false), QStringLiteral("pm"));
    EXPECT_TRUE(metafileExtension(METADATA_RAW_SEQ_NUM, true).isEmpty()) << "no pm file on an older camera";
    EXPECT_TRUE(metafileExtension(5, false).isEmpty());
}

// What each file start expects: blocks for videos and captures (one for a file within a block),
// frames for stacks, a CAPSTK stack's size in blocks with 0 blocks; metafiles by count (older) or
// flags (newer; a CAPSTK set per capture plus one).
TEST(ExplorerCopy, FileStartsExpectTheirOwnCounts)
{
    constexpr uint32_t five_mib = 0x500000;
    // The numbers are passed as text because FILE_INFO holds them as text, as the listing reader
    // delivers them. The captures 4 to 6 are set for each file here, but they count in the CAPSTK
    // case alone, as three captures.
    const auto file = [](const char* codec, const char* size, const char* frames, const char* metafiles) {
        FILE_INFO info;
        info.name = QStringLiteral("0000016.mp4");
        info.codec = QString::fromUtf8(codec);
        info.size = QString::fromUtf8(size);
        info.frame_count = QString::fromUtf8(frames);
        info.metafile_count = QString::fromUtf8(metafiles);
        info.start_cap = QStringLiteral("4");
        info.end_cap = QStringLiteral("6");
        return info;
    };
    const struct {
        int row;
        FILE_INFO info;
        bool older;
        // Given in the order blob_count, expected, by_frames, metafile_total. The member fits is
        // left out here and has a test of its own.
        CopyExpectation expected;
    } rows[] = {
        { ROW_VIDEO, file("H264", "5242881", "0", "3"), true, { 2, 2, false, 3 } },
        { ROW_VIDEO, file("H264", "5242880", "0", "0"), true, { 1, 1, false, 0 } },
        { ROW_VIDEO, file("H264", "0", "0", "5"), false, { 1, 1, false, 2 } },
        { ROW_CAPTURE, file("CAP", "15728641", "0", "0"), true, { 4, 4, false, 0 } },
        { ROW_STACK, file("JPEG", "9000", "300", "3"), true, { 0, 300, true, 3 } },
        { ROW_STACK, file("CAPSTK", "10485761", "20", "1"), false, { 0, 3, true, 4 } },
        { ROW_STILL, file("JPEG", "900", "1", "0"), true, { 0, 1, true, 0 } },
    };
    // A block is 5242880 bytes. One byte more needs 2 blocks, 15728641 bytes (three blocks and a
    // byte) need 4, and a size of 0 still expects 1. The newer video's metafile field 5 is read as
    // flags, bits 0 and 2, so 2 metafiles. The CAPSTK stack has 10485761 bytes, so 3 blocks
    // expected, and one flag for each of 3 captures plus one gives 4 metafiles.
    for (const auto& row : rows) {
        QMap<int, uint32_t> ids;
        const CopyExpectation e = copyExpectation(row.row, row.info, five_mib, row.older, ids);
        SCOPED_TRACE(row.info.codec.toStdString() + " " + row.info.size.toStdString());
        EXPECT_EQ(e.blob_count, row.expected.blob_count);
        EXPECT_EQ(e.expected, row.expected.expected);
        EXPECT_EQ(e.by_frames, row.expected.by_frames);
        EXPECT_EQ(e.metafile_total, row.expected.metafile_total);
    }
}

// Counts from the listing that no file has are refused, computed without overflow (a capture range
// of INT_MIN..INT_MAX overflowed an int).
TEST(ExplorerCopy, CountsThatDoNotFitAreRefused)
{
    // The metafile field 15 sets all four flags, so a range of n captures expects 4 * n + 1
    // metafiles. Captures 4 to 6 give 4 * 3 + 1 = 13.
    const auto capstk = [](const char* size, const char* start_cap, const char* end_cap) {
        FILE_INFO info;
        info.name = QStringLiteral("0000020");
        info.codec = QStringLiteral("CAPSTK");
        info.size = QString::fromUtf8(size);
        info.frame_count = QStringLiteral("2");
        info.metafile_count = QStringLiteral("15");
        info.start_cap = QString::fromUtf8(start_cap);
        info.end_cap = QString::fromUtf8(end_cap);
        return info;
    };
    // The same metafile text means different things by camera: a plain count when older is set, a
    // set of flags when it is not.
    const auto video = [](const char* size, const char* metafiles) {
        FILE_INFO info;
        info.name = QStringLiteral("0000016.avi");
        info.codec = QStringLiteral("AVI");
        info.size = QString::fromUtf8(size);
        info.metafile_count = QString::fromUtf8(metafiles);
        return info;
    };
    const struct {
        const char* name;
        int row;
        bool older;
        FILE_INFO info;
        bool fits;
        // The total is reported beside fits and is not 0 in each refused row: when the blocks
        // alone are too many, the 13 metafiles already worked out are still there. A caller must
        // therefore go by fits and not by the total.
        int metafiles;
    } rows[] = {
        { "whole int range", ROW_STACK, false, capstk("1000", "-2147483648", "2147483647"), false, 0 },
        // 2147483647 - (-2147483648) + 1 is +2 in 32 bits
        { "range that wraps to two", ROW_STACK, false, capstk("1000", "2147483647", "-2147483648"), false, 0 },
        { "backwards", ROW_STACK, false, capstk("1000", "9", "3"), false, 0 },
        { "too many metafiles", ROW_STACK, false, capstk("1000", "0", "600000000"), false, 0 },
        { "blocks past an int", ROW_STACK, false, capstk("18446744073709551615", "4", "6"), false, 13 },
        { "sound", ROW_STACK, false, capstk("1000", "4", "6"), true, 13 },
        // An older camera counts its metafiles (txt, cfg, xml): 1 + 2147483647 overflowed.
        { "older count of 2147483647", ROW_VIDEO, true, video("1000", "2147483647"), false, 0 },
        { "older count of 2^32 + 3", ROW_VIDEO, true, video("1000", "4294967299"), false, 0 },
        { "older count of four", ROW_VIDEO, true, video("1000", "4"), false, 0 },
        { "older count of three", ROW_VIDEO, true, video("1000", "3"), true, 3 },
        // An int of blocks is taken, with a metafile beside it not (blocks of 16 bytes).
        { "an int of blocks", ROW_VIDEO, false, video("34359738352", "0"), true, 0 },
        { "an int of blocks and a metafile", ROW_VIDEO, false, video("34359738352", "1"), false, 0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QMap<int, uint32_t> ids;
        // With blocks of 16 bytes the limit can be hit exactly: 34359738352 / 16 = 2147483647, the
        // largest int, and one metafile more exceeds it. Captures 0 to 600000000 would expect 4 *
        // 600000001 + 1 = 2400000005 metafiles. An older count of 4294967299 would become a
        // valid-looking 3 if it were cut to 32 bits, so it must be checked before it is narrowed.
        const CopyExpectation e = copyExpectation(row.row, row.info, 16, row.older, ids);
        EXPECT_EQ(e.fits, row.fits);
        EXPECT_EQ(e.metafile_total, row.metafiles);
    }
}

// A stack's frame range must agree with its frame count before anything is made for it: a 3-frame
// stack listed up to frame 4294937295 made 143,166 folders and 524 MB of bookkeeping.
TEST(ExplorerCopy, StackRangesAreCheckedAgainstTheirFrameCount)
{
    // When no captures are given, the capture range repeats the frame range, so a CAPSTK row can
    // vary one range while the other stays sound. A null pointer means not given, which differs
    // from an empty text.
    const auto stack = [](const char* start, const char* end, const char* frames, const char* codec = "JPEG",
                           const char* start_cap = nullptr, const char* end_cap = nullptr) {
        FILE_INFO info;
        info.name = QStringLiteral("0000012");
        info.codec = QString::fromUtf8(codec);
        info.start_frame = QString::fromUtf8(start);
        info.end_frame = QString::fromUtf8(end);
        info.frame_count = QString::fromUtf8(frames);
        info.start_cap = start_cap ? QString::fromUtf8(start_cap) : info.start_frame;
        info.end_cap = end_cap ? QString::fromUtf8(end_cap) : info.end_frame;
        return info;
    };
    const struct {
        const char* name;
        FILE_INFO info;
        bool sound;
    } rows[] = {
        { "three frames", stack("0", "2", "3"), true },
        { "from 5000", stack("5000", "5099", "100"), true },
        { "a still", stack("0", "0", "1"), true },
        { "end far past the count", stack("0", "4294937295", "3"), false },
        { "end before start", stack("9", "2", "3"), false },
        { "one frame short", stack("0", "2", "4"), false },
        { "no count", stack("0", "2", ""), false },
        { "negative", stack("-1", "1", "3"), false },
        { "past the frame limit", stack("0", "33554432", "33554433"), false },
        { "whole 64-bit range", stack("0", "18446744073709551615", "0"), false },
        { "caps", stack("4", "6", "3", "CAPSTK"), true },
        // (the frames sound, the captures not) one before the start: no capture at all
        { "captures backwards", stack("0", "2", "3", "CAPSTK", "3", "2"), false },
        { "captures past the limit", stack("0", "2", "3", "CAPSTK", "0", "33554432"), false },
        { "captures at the limit", stack("0", "2", "3", "CAPSTK", "1", "33554432"), true },
    };
    // A range is sound when end - start + 1 equals the frame count and stays within 33554432. The
    // row 0 to 33554432 has a matching count and fails by the limit alone, while captures 1 to
    // 33554432 just fit. The whole 64-bit range would wrap to a length of 0 and agree with its
    // count of 0, so the wrap itself has to be caught.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No value means that the stack can be copied; otherwise the text is a message for the
        // user that names the stack.
        const std::optional<QString> problem = stackRangeProblem(row.info);
        EXPECT_EQ(!problem, row.sound);
        if (problem) {
            EXPECT_TRUE(problem->contains(QStringLiteral("The stack 0000012 cannot be copied"))) << problem->toStdString();
        }
    }
}

// The copy record per row and for a metafile.
TEST(ExplorerCopy, CopyRecordsPerRowAndMetafile)
{
    FILE_INFO info;
    info.name = QStringLiteral("lab_0000016.mp4");
    info.codec = QStringLiteral("H264");
    info.start_frame = QStringLiteral("100");
    info.end_frame = QStringLiteral("399");
    CopyChoices choices;
    // The choices are reused and changed step by step through this test, as is info, so a new case
    // has to take account of what earlier lines left in them.
    choices.use_camera_name = true;
    choices.blob_count = 2;
    choices.metafile_total = 3;
    choices.download_path = QStringLiteral("/pc");
    choices.src_path = QStringLiteral("/media/sdcard/px_video/lab_0000016.mp4");

    auto video = copyParams(ROW_VIDEO, info, choices);
    ASSERT_TRUE(video);
    // With more than one block the numbers count blocks from 0 to blob_count - 1, here 0 and 1.
    // The listing's frames 100 to 399 play no part for a video.
    EXPECT_EQ(video->first_frame_num, 0u);
    EXPECT_EQ(video->last_frame_num, 1u);
    // A video is stored as a partition stream; its container type is kept separately in videoType.
    EXPECT_EQ(video->streamType, KX_SAVER::CAP_PARTITION);
    EXPECT_EQ(video->videoType, KX_SAVER::MP4);
    EXPECT_EQ(video->metafile_count, 3u);
    EXPECT_EQ(video->tag_label, QStringLiteral("lab"));
    EXPECT_TRUE(video->use_camera_name);
    EXPECT_FALSE(video->use_existing_name);
    choices.blob_count = 1;
    video = copyParams(ROW_VIDEO, info, choices);
    EXPECT_EQ(video->first_frame_num, 16u) << "one block: numbered by the file number";
    EXPECT_EQ(video->last_frame_num, 16u);

    info.name = QStringLiteral("kx_0000012");
    info.codec = QStringLiteral("jpg");
    auto stack = copyParams(ROW_STACK, info, choices);
    ASSERT_TRUE(stack);
    // A stack takes its numbers from the listing's frame range, and the blob_count of 1 still set
    // in the choices has no effect on it.
    EXPECT_EQ(stack->first_frame_num, 100u);
    EXPECT_EQ(stack->last_frame_num, 399u);
    EXPECT_EQ(stack->streamType, KX_SAVER::JPG_STACK);
    EXPECT_EQ(stack->imageInputType, KX_SAVER::JPEG);
    EXPECT_TRUE(stack->tag_label.isEmpty()) << "the kx tag is none";
    info.codec = QStringLiteral("BMP");
    choices.convert = true;
    stack = copyParams(ROW_STACK, info, choices);
    // Conversion changes the stream type from a stack of images to AVI, while both image types
    // still follow the codec.
    EXPECT_EQ(stack->streamType, KX_SAVER::AVI);
    EXPECT_EQ(stack->imageInputType, KX_SAVER::BMP);
    EXPECT_EQ(stack->imageOutputType, KX_SAVER::BMP);
    // A row number that has no kind of copy gives no record, so the result must be checked before
    // use.
    EXPECT_FALSE(copyParams(7, info, choices));

    // A metafile is copied as a single file under the name it already has, so it counts as one
    // metafile, starts at 0 and has no image type. The video's type is still carried along in the
    // record.
    const SAVE_VIDEO::COPY_PARAMS meta = metafileCopyParams(false, QStringLiteral("mp4"), QStringLiteral("/pc/x.mp4"),
        QStringLiteral("/media/sdcard/px_video/clip.cfg"), QStringLiteral("cfg"));
    EXPECT_TRUE(meta.use_existing_name);
    EXPECT_EQ(meta.metafile_count, 1u);
    EXPECT_EQ(meta.first_frame_num, 0u);
    EXPECT_EQ(meta.streamType, KX_SAVER::CAP_PARTITION);
    EXPECT_EQ(meta.videoType, KX_SAVER::MP4);
    EXPECT_EQ(meta.imageInputType, KX_SAVER::NO_IMAGE);
    EXPECT_EQ(meta.metaFileExt, QStringLiteral("cfg"));
    EXPECT_EQ(metafileCopyParams(false, QStringLiteral("AVI"), {}, {}, {}).videoType, KX_SAVER::UNKNOWN) << "exact case";

    // The video type of a codec.
    const struct {
        const char* codec;
        KX_SAVER::STREAM_TYPE type;
    } codecs[] = { { "H264", KX_SAVER::MP4 }, { "mp4v", KX_SAVER::MP4 }, { "avi", KX_SAVER::AVI }, { "MJPG", KX_SAVER::AVI },
        { "DIB ", KX_SAVER::AVI }, { "HEVC", KX_SAVER::UNKNOWN }, { "H2", KX_SAVER::UNKNOWN } };
    // Case does not matter here, unlike in metafileCopyParams, where AVI in capitals is unknown.
    // The blank at the end of the DIB code is part of its four characters, and a beginning such as
    // H2 does not count as H264.
    for (const auto& row : codecs)
        EXPECT_EQ(videoTypeOfCodec(QString::fromUtf8(row.codec)), row.type) << row.codec;
}

// The folder chooser's reader: folders only, whatever their values; no completeness rule and no
// capacity check; a folder named to leave the stacks folder is dropped.
TEST(ExplorerListing, FolderChooserReadsFoldersOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    // The capacity is 0, which makes readListing return an empty row but must not matter to this
    // reader. Folder A has the incomplete flag and lacks most elements, and the file, the folder
    // .. and the folder without a name must all be missing from the result.
    const QByteArray text = document(entry("folder", "B", "<comment>flat field</comment>") + entry("file", "C.jpg")
            + QByteArray(R"(<folder name="A"><size>7</size><incomplete>1</incomplete></folder>)")
            + entry("folder", "..") + QByteArray(R"(<folder name=""><size>1</size></folder>)"),
        "0");
    const auto folders = readFolderListing(writeDocument(dir, text), &error);
    ASSERT_TRUE(folders) << error.toStdString();
    ASSERT_EQ(folders->size(), 2);
    EXPECT_EQ(folders->at(0).name, QStringLiteral("B"));
    EXPECT_EQ(folders->at(0).comment, QStringLiteral("flat field"));
    EXPECT_EQ(folders->at(0).end_frame, QStringLiteral("2"));
    EXPECT_EQ(folders->at(1).name, QStringLiteral("A"));
    EXPECT_EQ(folders->at(1).size, QStringLiteral("7"));
    // The document sets this flag to 1 for the folder A, and the field still stays empty: the
    // folder reader neither takes over the flag nor derives it from the missing width.
    EXPECT_TRUE(folders->at(1).incomplete.isEmpty());
    EXPECT_TRUE(folders->at(1).width.isEmpty());

    // The second document is the good one cut after 60 bytes, which ends inside the root tag. It
    // has to fail with the same message as text that is not XML.
    for (const QByteArray& bad : { QByteArray("not xml"), text.left(60) }) {
        EXPECT_FALSE(readFolderListing(writeDocument(dir, bad), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("Error parsing returned XML directory listing"))) << error.toStdString();
    }
    EXPECT_FALSE(readFolderListing(dir.filePath(QStringLiteral("missing.xml")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error opening returned XML directory listing")));
}
