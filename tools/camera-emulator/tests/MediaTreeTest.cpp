// The camera's media as files on disk and the file access on them: the media tree written from
// "media_files", the listing document of action 3 read back through 0xC590 in pieces (checked with
// Python's xml.etree), deletion, the status sequences of 0xC794, and the units a stream copy
// (mode 5) sends with their numbers.
#include "CameraCodec.h"
#include "EmulatorCommands.h"
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FileAccess.h"
#include "MediaTree.h"
#include "TransferSources.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

const Requester media_program { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// The blob size of the copy tests. clip.mp4 is one byte longer (5242881), so it needs a second
// blob that holds a single byte.
constexpr uint32_t FIVE_MIB = 0x500000;

// An older camera's SD card with stacks, a still and videos; a newer camera's SD card.
const char* const older_files = R"({
  "/media/sdcard": {
    "stacks": [
      {"name": "run_a", "codec": "JPEG", "width": 64, "height": 48, "frames": 3, "start_frame": 100, "metafiles": 3},
      {"name": "run_b", "codec": "BMP", "width": 32, "height": 24, "frames": 2, "incomplete": true},
      {"name": "run_c", "codec": "capstk", "frames": 2, "omit": ["time_stamp"]}
    ],
    "stills": [{"name": "shot.jpg"}],
    "videos": [
      {"name": "clip.mp4", "bytes": 5242881, "metafiles": 3},
      {"name": "0000042.avi", "bytes": 1000, "part_bytes": 300, "omit": ["width"]}
    ]
  }
})";

// Drives the file access through the same commands a client would send and compares the answers
// with the files under root(), which the tests also open directly.
class MediaTreeTest : public ::testing::Test {
protected:
    // `files` is the whole "media_files" object. `more` follows it directly, so it is either empty
    // or starts with its own comma.
    void make(const char* generation, const QString& files, const char* more = "")
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        // The log is opened once per test object, so another make() in the same test would go on
        // with the open log.
        if (!log_open) {
            ASSERT_TRUE(log_open = log.open(folder.filePath("log.jsonl"), &error));
        }
        // Two busy reads precede every outcome unless a fault rule says otherwise; the status
        // tests count on exactly that number.
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "media_root": "%2", "fa_busy_reads": 2, "media_files": %3%4}]})")
                                    .arg(QLatin1StringView(generation), root(), files, QLatin1StringView(more))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        camera = std::make_unique<EmulatedCamera>(config->cameras.first(), 1.0, nullptr);
        new FileAccess(camera.get(), log, config->cameras.first().fa_busy_reads);
        tree = new MediaTree(camera.get(), log, config->cameras.first());
        ASSERT_TRUE(tree->ready()) << tree->setup_error().toStdString();
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    QString root() const { return folder.filePath(QStringLiteral("media")); }
    uint16_t write(uint32_t reg, uint32_t value)
    {
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), media_program).status;
    }
    uint16_t write_path(const QByteArray& path)
    {
        // The path goes out as bare bytes after the address. It is kept for one action, so it has
        // to be written again before the next one.
        return camera->handle(emu_test::command(0x0086, emu_test::words({ 0xC590 }) + path), media_program).status;
    }
    uint32_t read(uint32_t reg)
    {
        const EmulatedCamera::Reply reply = camera->handle(emu_test::command(0x0080, emu_test::words({ reg })), media_program);
        EXPECT_EQ(reply.status, 0);
        return qFromBigEndian<uint32_t>(reply.payload.constData());
    }
    QByteArray read_piece(uint32_t count)
    {
        // Successive reads of the same address return successive parts of the document. The first
        // four bytes of the reply are not part of it.
        const auto reply = camera->handle(emu_test::command(0x0084, emu_test::words({ 0xC590, count })), media_program);
        EXPECT_EQ(reply.status, 0);
        return reply.payload.mid(4);
    }
    // The status word once the camera is no longer busy (at most ten reads).
    uint32_t final_status()
    {
        // Starts with the busy bit set so that the loop is entered. If ten reads are not enough
        // the busy word is returned, and the caller's comparison fails.
        uint32_t status = 0x80000000u;
        for (int i = 0; i < 10 && (status & 0x80000000u); ++i)
            status = read(0xC794);
        return status;
    }
    // Path, action 3, polls and reads of at most 512 bytes; the piece sizes go to `pieces`.
    QByteArray list(const QString& path, QList<qsizetype>* pieces = nullptr)
    {
        // The path has to come before the action: without a fresh path, action 3 is refused.
        EXPECT_EQ(write_path(path.toUtf8()), 0);
        EXPECT_EQ(write(0xC790, 3), 0);
        const uint32_t status = final_status();
        // Bit 31 is busy and bit 30 an error. With both clear, the low 30 bits are the length of
        // the document in bytes.
        EXPECT_EQ(status & 0xC0000000u, 0u) << std::hex << status;
        QByteArray document;
        // Counts down from that length: 1200 bytes would be read as 512, 512 and 176. An empty
        // piece ends the loop, which could otherwise run forever, and the min() keeps the unsigned
        // count from wrapping below 0 if a piece is longer than asked.
        for (uint32_t remaining = status & 0x3FFFFFFFu; remaining > 0;) {
            const QByteArray piece = read_piece(std::min<uint32_t>(remaining, 512));
            if (piece.isEmpty())
                break;
            if (pieces)
                pieces->append(piece.size());
            document += piece;
            remaining -= std::min<uint32_t>(remaining, static_cast<uint32_t>(piece.size()));
        }
        return document;
    }
    // Reads the log file from the start on each call, so the result covers the whole test so far.
    // The empty text after the last newline parses to an object without a kind and drops out.
    QList<QJsonObject> log_lines(const QString& kind)
    {
        QFile file(folder.filePath("log.jsonl"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QList<QJsonObject> lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QJsonObject entry = QJsonDocument::fromJson(line).object();
            if (entry.value("kind").toString() == kind)
                lines.append(entry);
        }
        return lines;
    }

    // Members are destroyed in reverse order, so the camera and the objects attached to it go
    // before the log they were given, and the folder goes last.
    QTemporaryDir folder;
    CommandLog log;
    bool log_open = false;
    std::unique_ptr<EmulatedCamera> camera;
    MediaTree* tree = nullptr; // child of the camera
};

// The listing's entries as Python's xml.etree reads them: {name: {tag, element: text...}}.
QJsonObject python_entries(const QByteArray& document, QJsonObject* root_attributes)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), QStringLiteral(R"(import sys, json, xml.etree.ElementTree as ET
root = ET.fromstring(sys.stdin.buffer.read())
assert root.tag == "root", root.tag
out = {"@root": dict(root.attrib)}
for e in root:
    d = {"tag": e.tag}
    for c in e:
        d[c.tag] = c.text or ""
    out[e.get("name")] = d
print(json.dumps(out))
)") });
    python.write(document);
    // The script reads its input to the end before it parses; without closing the channel it would
    // wait until the timeout.
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(20000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // take() also removes the extra key, so what remains is one key per listed entry, in sorted
    // order.
    QJsonObject entries = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    *root_attributes = entries.take(QStringLiteral("@root")).toObject();
    return entries;
}

} // namespace

TEST_F(MediaTreeTest, ListingsDescribeTheFilesOnDisk)
{
    make("older", QLatin1StringView(older_files));
    // The files on disk, as the test finds them.
    QStringList stacks_on_disk = QDir(root() + "/media/sdcard/DCIM/100tervk").entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Stacks and stills share this folder: a stack is a folder of its own, a still a plain file.
    EXPECT_EQ(stacks_on_disk, (QStringList { "run_a", "run_b", "run_c", "shot.jpg" }));
    // Frames are named by number with seven digits, counted from "start_frame": 100, 101, 102. For
    // this older camera the 3 in "metafiles" is a count, giving txt, cfg and xml.
    EXPECT_EQ(QDir(root() + "/media/sdcard/DCIM/100tervk/run_a").entryList(QDir::Files),
        (QStringList { "0000100.jpg", "0000101.jpg", "0000102.jpg", "run_a.cfg", "run_a.txt", "run_a.xml" }));
    EXPECT_EQ(QFileInfo(root() + "/media/sdcard/px_video/clip.mp4").size(), 5242881);
    EXPECT_TRUE(QFileInfo::exists(root() + "/media/sdcard/px_video/clip.txt"));
    // "part_bytes" makes a second file with _1 after the name; "bytes" is the size of the first
    // part alone.
    EXPECT_EQ(QFileInfo(root() + "/media/sdcard/px_video/0000042_1.avi").size(), 300);
    QFile video(root() + "/media/sdcard/px_video/clip.mp4");
    ASSERT_TRUE(video.open(QIODevice::ReadOnly));
    ASSERT_TRUE(video.seek(FIVE_MIB));
    // The content follows from path and offset, so any byte can be checked without a stored copy.
    // This offset is the last byte of the file.
    EXPECT_EQ(video.read(1).at(0), MediaFolder::byte_at("/media/sdcard/px_video/clip.mp4", FIVE_MIB));

    QList<qsizetype> pieces;
    const QByteArray stacks = list("/media/sdcard/DCIM/100tervk", &pieces);
    QJsonObject attributes;
    const QJsonObject entries = python_entries(stacks, &attributes);
    // Both sides are sorted by name, so the plain comparison also shows that nothing is missing or
    // extra.
    EXPECT_EQ(entries.keys(), stacks_on_disk);
    EXPECT_EQ(attributes.value("capacity").toString(), "64000000000");
    EXPECT_EQ(attributes.value("target").toString(), "/media/sdcard/DCIM/100tervk");
    const uint64_t used = tree->used_bytes("/media/sdcard");
    // The room is worked out from the files on disk, not taken from the configuration.
    EXPECT_EQ(attributes.value("available").toString().toULongLong(), 64000000000ull - used);
    const QJsonObject run_a = entries.value("run_a").toObject();
    EXPECT_EQ(run_a.value("tag").toString(), "folder");
    EXPECT_EQ(run_a.value("frame_count").toString(), "3");
    EXPECT_EQ(run_a.value("start_frame").toString(), "100");
    // The last frame is start plus count less one: 100 + 3 - 1.
    EXPECT_EQ(run_a.value("end_frame").toString(), "102");
    EXPECT_EQ(run_a.value("metafile_count").toString(), "3");
    EXPECT_EQ(run_a.value("codec").toString(), "JPEG");
    // The element is left out for a complete stack; it is not written as 0.
    EXPECT_FALSE(run_a.contains("incomplete"));
    EXPECT_EQ(entries.value("run_b").toObject().value("incomplete").toString(), "1");
    EXPECT_FALSE(entries.value("run_c").toObject().contains("time_stamp"));
    EXPECT_EQ(entries.value("run_c").toObject().value("end_cap").toString(), "1");
    EXPECT_EQ(entries.value("shot.jpg").toObject().value("tag").toString(), "file");
    // Every piece but the last is the full 512 bytes.
    ASSERT_GE(pieces.size(), 2);
    // The last piece may be shorter, so the loop stops one before it.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces.at(i), 512);

    const QJsonObject videos = python_entries(list("/media/sdcard/px_video"), &attributes);
    // The second part of the split video is an entry of its own, with its own 300 bytes below.
    EXPECT_EQ(videos.keys(), (QStringList { "0000042.avi", "0000042_1.avi", "clip.mp4" })) << "metafiles are not listed";
    EXPECT_EQ(videos.value("clip.mp4").toObject().value("size").toString(), "5242881");
    EXPECT_EQ(videos.value("0000042_1.avi").toObject().value("size").toString(), "300");
    EXPECT_FALSE(videos.value("0000042.avi").toObject().contains("width"));
    // A folder the camera made itself lists by what it holds.
    QDir().mkpath(root() + "/media/sdcard/captures");
    // This file is written behind the camera's back and is unknown to "media_files", so size and
    // time can come only from the disk.
    QFile own(root() + "/media/sdcard/captures/0000007.cap");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(QByteArray(77, 'c'));
    own.close();
    const QJsonObject captures = python_entries(list("/media/sdcard/captures"), &attributes);
    EXPECT_EQ(captures.value("0000007.cap").toObject().value("size").toString(), "77");
    EXPECT_FALSE(captures.value("0000007.cap").toObject().value("time_stamp").toString().isEmpty());

    const QList<QJsonObject> lines = log_lines("file_access");
    // One line for each of the three listings above: an action is logged once, not for every poll
    // or piece read.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).value("action").toString(), "0x00000003");
    EXPECT_EQ(lines.at(0).value("path").toString(), "/media/sdcard/DCIM/100tervk");
    EXPECT_EQ(lines.at(0).value("outcome").toString(), "done");
}

TEST_F(MediaTreeTest, StatusSequencesAndRefusals)
{
    make("older", QLatin1StringView(older_files));
    EXPECT_EQ(read(0xC794), 0u) << "nothing done yet";
    // 1 and 3 need a path written since the last action; other codes are not offered.
    EXPECT_EQ(write(0xC790, 3), 0x8002);
    EXPECT_EQ(write(0xC790, 1), 0x8002);
    // No path has been written and no MediaActions is attached in this fixture, so the copy codes
    // that work in the media action tests are refused here.
    for (const uint32_t code : { 2u, 0x102u, 0x202u, 0x402u, 0x105u })
        EXPECT_EQ(write(0xC790, code), 0x8002) << code;
    // A refused action leaves no line in the log.
    EXPECT_TRUE(log_lines("file_access").isEmpty());
    // A path over the buffer is refused.
    EXPECT_NE(write_path(QByteArray(513, 'a')), 0);
    EXPECT_EQ(write(0xC790, 3), 0x8002);

    // busy (progress in bits 0-29) for two reads, then done with the length
    ASSERT_EQ(write_path("/media/sdcard/px_video"), 0);
    ASSERT_EQ(write(0xC790, 3), 0);
    // The top two bits tell the state: 10 is busy, 01 an error, 00 done. While busy, the low bits
    // are progress and must not be taken for a length.
    const uint32_t first = read(0xC794);
    EXPECT_EQ(first & 0xC0000000u, 0x80000000u);
    EXPECT_EQ(read(0xC794) & 0xC0000000u, 0x80000000u);
    // The third read is the first after the two busy ones; its low bits now hold the length of the
    // listing.
    const uint32_t done = read(0xC794);
    EXPECT_EQ(done & 0xC0000000u, 0u);
    EXPECT_GT(done, 100u);
    EXPECT_EQ(write(0xC790, 3), 0x8002) << "the path goes with its action";

    struct Row {
        const char* path;
        uint32_t action;
        uint32_t status;
    };
    // In each row the path and the action are accepted and the failure comes through the status:
    // bit 30 plus the errno. 0x14 is 20, not a directory, for listing a plain file; the others are
    // 2, no such file. A path with ".." gets 2 even though the folder it leads to exists.
    const Row rows[] = {
        { "/media/sdcard/nothing", 3, 0x40000002u },
        { "/media/ssd/DCIM", 3, 0x40000002u }, // no SSD in this camera
        { "/media/sdcard/px_video/clip.mp4", 3, 0x40000014u },
        { "/media/sdcard/../sdcard/px_video", 3, 0x40000002u },
        { "/media/sdcard/px_video/none.mp4", 1, 0x40000002u },
        { "/media/sdcard", 1, 0x40000002u }, // the device itself is no file
    };
    for (const Row& row : rows) {
        ASSERT_EQ(write_path(row.path), 0);
        ASSERT_EQ(write(0xC790, row.action), 0) << row.path;
        EXPECT_EQ(final_status(), row.status) << row.path;
    }

    // fa_fault: the next listing of the path fails with 28; the next delete stays busy longer.
    QString error;
    // The folder exists and listed well above, so the 28 (0x1C) can come only from the rule.
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "action", 3 }, { "errno", 28 } }, &error));
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "action", 1 }, { "busy_reads", 5 } }, &error));
    ASSERT_EQ(write_path("/media/sdcard/px_video"), 0);
    ASSERT_EQ(write(0xC790, 3), 0);
    EXPECT_EQ(final_status(), 0x4000001Cu);
    ASSERT_EQ(write_path("/media/sdcard/DCIM/100tervk/shot.jpg"), 0);
    ASSERT_EQ(write(0xC790, 1), 0);
    // Five busy answers instead of the configured two; the sixth read gives the outcome.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(read(0xC794) & 0x80000000u, 0u) << i;
    EXPECT_EQ(read(0xC794), 0u);

    // 0x104 takes no path; 0 cancels a running action at once.
    ASSERT_EQ(write(0xC790, 0x104), 0);
    EXPECT_EQ(final_status(), 0u);
    ASSERT_EQ(write_path("/media/sdcard/px_video"), 0);
    ASSERT_EQ(write(0xC790, 3), 0);
    // The listing has just started and would still have two busy reads to go; after the cancel the
    // very next read is 0.
    ASSERT_EQ(write(0xC790, 0), 0);
    EXPECT_EQ(read(0xC794), 0u);
    EXPECT_EQ(log_lines("file_access").last().value("outcome").toString(), "cancelled");
    EXPECT_EQ(log_lines("system_logs").size(), 1);

    // Not without control.
    ASSERT_EQ(write(0x0A00, 0), 0);
    EXPECT_NE(write_path("/media/sdcard/px_video"), 0);
    EXPECT_NE(write(0xC790, 0x104), 0);
}

TEST_F(MediaTreeTest, DeletionTakesFilesFoldersAndMetafilesAndFreesSpace)
{
    // For a newer camera "metafiles" is a set of flags: 1 txt, 2 cfg, 4 xml, 8 pm. 15 asks for all
    // four, while 5 = 1 + 4 gives txt and xml but no cfg. No "avail" is given, so the value read
    // is the camera's own.
    make("newer", QStringLiteral(R"({"/media/sd0": {
        "stacks": [{"name": "s1", "frames": 2, "metafiles": 15}],
        "videos": [{"name": "v.mp4", "bytes": 4000, "metafiles": 5}]}})"),
        R"(, "media": {"sdcard": [{"name": "mmcblk1p1", "label": "SD", "mountdir": "/media/sd0", "devsize": 1000000}]})");
    // Fetches the device list on each call, because the camera updates it when files go.
    const auto avail = [&] {
        return camera->media_devices().value("sdcard").toArray().at(0).toObject().value("avail").toDouble();
    };
    const double before = avail();
    EXPECT_EQ(before, 1000000.0 - static_cast<double>(tree->used_bytes("/media/sd0")));
    EXPECT_TRUE(QFileInfo::exists(root() + "/media/sd0/DCIM/100tervk/s1/s1.pm")) << "newer: flag 8 is the pm file";
    EXPECT_TRUE(QFileInfo::exists(root() + "/media/sd0/px_video/v.xml"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/sd0/px_video/v.cfg"));

    // A delete that an errno rule fails leaves the file where it is.
    QString error;
    // The file is there, so the error comes from the rule; the rule must act before anything is
    // removed.
    ASSERT_TRUE(FileAccess::of(camera.get())->add_fault(QJsonObject { { "action", 1 }, { "errno", 2 } }, &error));
    ASSERT_EQ(write_path("/media/sd0/px_video/v.mp4"), 0);
    ASSERT_EQ(write(0xC790, 1), 0);
    EXPECT_EQ(final_status(), 0x40000002u);
    EXPECT_TRUE(QFileInfo::exists(root() + "/media/sd0/px_video/v.mp4"));

    // The failed delete used up its path and its rule, so the path is written again and the same
    // action now succeeds.
    ASSERT_EQ(write_path("/media/sd0/px_video/v.mp4"), 0);
    ASSERT_EQ(write(0xC790, 1), 0);
    EXPECT_EQ(final_status(), 0u);
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/sd0/px_video/v.mp4"));
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/sd0/px_video/v.txt"));
    // At least 4000, not exactly: the metafiles deleted with the video free their bytes as well.
    EXPECT_GE(avail(), before + 4000);

    ASSERT_EQ(write_path("/media/sd0/DCIM/100tervk/s1"), 0);
    ASSERT_EQ(write(0xC790, 1), 0);
    EXPECT_EQ(final_status(), 0u);
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/sd0/DCIM/100tervk/s1"));
    // The write of the path is accepted although nothing is there any more; existence is checked
    // when the action runs.
    ASSERT_EQ(write_path("/media/sd0/DCIM/100tervk/s1"), 0);
    ASSERT_EQ(write(0xC790, 1), 0);
    EXPECT_EQ(final_status(), 0x40000002u) << "gone already";
    // With video and stack gone the whole device size is free again, so the folders that remain
    // count for nothing.
    EXPECT_EQ(avail(), 1000000.0);
}

TEST_F(MediaTreeTest, CopyUnitsAndTheirNumbers)
{
    make("older", QLatin1StringView(older_files));
    // Returns the numbers of the units that a copy from `position` would send. 0 asks for
    // everything, another value for a single unit, and bit 31 marks the value as a single unit
    // even when the rest is 0.
    const auto numbers = [&](const QString& path, uint32_t position) {
        QString reason;
        QList<uint32_t> found;
        for (const CopyUnit& unit : tree->copy_units(path, FIVE_MIB, position, &reason))
            found << unit.number;
        return found;
    };
    const QString stack = "/media/sdcard/DCIM/100tervk/run_a";
    // frames by number + 1, then txt, cfg, xml
    EXPECT_EQ(numbers(stack, 0), (QList<uint32_t> { 101, 102, 103, 0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFDu }));
    // The position is the frame's own number, the result that number plus one: 101 gives 102.
    EXPECT_EQ(numbers(stack, 101), QList<uint32_t> { 102 }) << "a frame by its number";
    EXPECT_EQ(numbers(stack, 0x80000000u | 100), QList<uint32_t> { 101 });
    // The stack has frames 100 to 102, so 7 matches nothing and the result is empty, not the whole
    // stack.
    EXPECT_TRUE(numbers(stack, 7).isEmpty());
    const QString video = "/media/sdcard/px_video/clip.mp4";
    // 5242881 bytes in blobs of 5242880 make two units, numbered from 1.
    EXPECT_EQ(numbers(video, 0), (QList<uint32_t> { 1, 2 }));
    EXPECT_EQ(numbers(video, 1), QList<uint32_t> { 2 }) << "a blob by its 0-based index";
    // A plain 0 already means the whole file, so the first blob can be asked for alone only with
    // bit 31.
    EXPECT_EQ(numbers(video, 0x80000000u), QList<uint32_t> { 1 }) << "bit 31 asks for blob 0 alone";
    // A file that fits in one blob is numbered like a frame, from its name: 0000042 gives 42 + 1.
    EXPECT_EQ(numbers("/media/sdcard/px_video/0000042.avi", 0), QList<uint32_t> { 43 }) << "one blob: its file number + 1";
    // A metafile copied on its own keeps the number it has within a stack.
    EXPECT_EQ(numbers("/media/sdcard/px_video/clip.cfg", 0), QList<uint32_t> { 0xFFFFFFFEu });
    EXPECT_TRUE(numbers("/media/sdcard/DCIM/100tervk/run_c", 0).isEmpty()) << "CAP stacks are not played";
    EXPECT_TRUE(numbers("/media/sdcard/px_video/none.mp4", 0).isEmpty());

    // The source reads the units from disk: the blobs put together are the file.
    QString reason;
    CopyFrameSource source(tree->copy_units(video, FIVE_MIB, 0, &reason));
    QByteArray copied;
    StreamFrame frame;
    // next() fills the same frame again each time and returns false after the last unit, so the
    // bytes have to be appended within the loop.
    while (source.next(frame))
        copied += frame.bytes;
    QFile file(root() + video);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A bare comparison, so a failure does not print two arrays of five megabytes.
    EXPECT_TRUE(copied == file.readAll());

    // A split video goes out whole, its second part after the first, as the listing counts it
    // (before, only the first part went out and the copy on the PC came out short), also when
    // a blob straddles the two parts.
    const QString split = "/media/sdcard/px_video/0000042.avi";
    QFile first(root() + split), second(root() + "/media/sdcard/px_video/0000042_1.avi");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray whole = first.readAll() + second.readAll();
    ASSERT_EQ(whole.size(), 1300);
    // The large blob takes all 1300 bytes in one unit. With 512 there are three, of 512, 512 and
    // 276 bytes; the second covers bytes 512 to 1023 and so takes 488 from the first part and 24
    // from the second.
    for (const uint32_t blob : { FIVE_MIB, 512u }) {
        CopyFrameSource parts(tree->copy_units(split, blob, 0, &reason));
        QByteArray got;
        int count = 0;
        while (parts.next(frame)) {
            got += frame.bytes;
            ++count;
        }
        EXPECT_EQ(count, blob == FIVE_MIB ? 1 : 3) << blob;
        EXPECT_TRUE(got == whole) << blob << " bytes a blob: " << got.size() << " of " << whole.size();
    }
}

TEST(MediaTreeNames, HostPathsAndFileNumbers)
{
    struct PathRow {
        const char* camera_path;
        const char* host; // nullptr: refused
    };
    // One trailing slash is dropped. Relative paths, "." and ".." segments, empty segments and
    // backslashes are refused, not tidied up, so a camera path cannot lead out of the host folder.
    const PathRow paths[] = {
        { "/media/sd0/a.mp4", "/r/media/sd0/a.mp4" },
        { "/media/sd0/", "/r/media/sd0" },
        { "media/sd0", nullptr },
        { "/media/../etc", nullptr },
        { "/media/./sd0", nullptr },
        { "/media//sd0", nullptr },
        { "/media/sd0\\x", nullptr },
        { "", nullptr },
    };
    for (const PathRow& row : paths) {
        const auto host = media_host_path("/r", QString::fromUtf8(row.camera_path));
        // value_or() turns an unexpected refusal into a readable mismatch instead of reading an
        // empty optional.
        if (row.host)
            EXPECT_EQ(host.value_or("-"), QString::fromUtf8(row.host)) << row.camera_path;
        else
            EXPECT_FALSE(host) << row.camera_path;
    }
    // Stands outside the table because a C string would end at the NUL, and the row would then
    // test the harmless "/a".
    EXPECT_FALSE(media_host_path("/r", QStringLiteral("/a") + QChar(0) + QStringLiteral("b")));

    struct NumberRow {
        const char* name;
        uint32_t number;
    };
    // The number is the digit run of the name proper: a part suffix such as _1 does not count, a
    // prefix such as img_ is skipped, and a name without digits gives 0.
    const NumberRow numbers[] = { { "0001234.cap", 1234 }, { "0001234_1.cap", 1234 }, { "img_000042.jpg", 42 },
        { "clip.mp4", 0 }, { "7.avi", 7 }, { "noext", 0 } };
    for (const NumberRow& row : numbers)
        EXPECT_EQ(media_file_number(QString::fromUtf8(row.name)), row.number) << row.name;
}

TEST(MediaTreeDemo, TheRunScriptsCamerasWriteTheirMedia)
{
    // Uses the real configuration from the source tree, so a change there that the media tree
    // cannot write fails here.
    QFile file(QStringLiteral(SELVANE_SOURCE_DIR "/scripts/cameras.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString error;
    const auto config = parse_config(file.readAll(), &error);
    ASSERT_TRUE(config) << error.toStdString();
    QTemporaryDir folder;
    CommandLog log;
    // A copy, not a reference, because the media root is replaced below.
    for (CameraConfig setup : config->cameras) {
        // A folder per address keeps cameras with equal device paths from writing into each
        // other's files.
        setup.media_root = folder.filePath(QHostAddress(setup.identity.ip).toString());
        EmulatedCamera camera(setup, 1.0, nullptr);
        // Declared after the camera and so destroyed before it; a child that goes first takes
        // itself off its parent, which then does not delete it again.
        const MediaTree tree(&camera, log, setup);
        EXPECT_TRUE(tree.ready()) << tree.setup_error().toStdString();
        for (const QString& device : setup.media_files.keys()) {
            EXPECT_TRUE(tree.device_folders().contains(device)) << device.toStdString();
            EXPECT_GT(tree.used_bytes(device), 0u) << device.toStdString();
        }
    }
}
