// What the camera does to its own media: the camera-side copies of both generations (older: path
// and 0x102/0x202/0x402; newer: the 0xC0B8 request), with their metafiles, room and absent
// devices; the newer camera's media actions in 0xC0B4 (eject, format) and the older camera's
// format code in 0xC06C with the reads that follow a format.
#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "EmulatorCommands.h"
#include "FileAccess.h"
#include "MediaActions.h"
#include "MediaTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

// The command helpers below all send as this requester, so the control taken at the end of make()
// holds for the later writes of a test.
const Requester media_client { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

constexpr uint16_t REFUSED = 0x8002;

// Builds one camera on a temporary folder and drives it through handle(), so the checks cover the
// command path as well as the files left under root().
class MediaActionsTest : public ::testing::Test {
protected:
    // `more` is spliced in as further members of the camera object: it must hold at least one
    // member and bring no comma at either end. The function returns void because the ASSERT macros
    // need that.
    void make(const char* generation, const char* more)
    {
        ASSERT_TRUE(folder.isValid());
        QString error;
        ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
        // One arg() call fills the three places in a single pass, so a percent sign inside the
        // path or `more` is not taken for another placeholder. The low counts keep polling short:
        // one busy read for file access, two for a format.
        const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "%1",
            "media_root": "%2", "fa_busy_reads": 1, "format_reads": 2, %3}]})")
                                    .arg(QLatin1StringView(generation), root(), QLatin1StringView(more))
                                    .toUtf8();
        const auto config = parse_config(json, &error);
        ASSERT_TRUE(config) << error.toStdString();
        const CameraConfig& setup = config->cameras.first();
        camera = std::make_unique<EmulatedCamera>(setup, 1.0, nullptr);
        // The pointer is not kept: the helpers are made with the camera as their parent, which
        // deletes them, and MediaActions::of() finds its object again from the camera.
        new FileAccess(camera.get(), log, setup.fa_busy_reads);
        tree = new MediaTree(camera.get(), log, setup);
        ASSERT_TRUE(tree->ready()) << tree->setup_error().toStdString();
        new MediaActions(camera.get(), log, setup.format_reads);
        // Takes control. It comes last, once the media objects are attached, and the writes of the
        // tests depend on it.
        ASSERT_EQ(write(0x0A00, 2), 0);
    }
    QString root() const { return folder.filePath(QStringLiteral("media")); }
    uint16_t write(uint32_t reg, uint32_t value)
    {
        // Register write: the register and its value as two words. The returned status tells only
        // whether the camera accepts the command; how an action ends is read later from 0xC794 or
        // 0xC06C.
        return camera->handle(emu_test::command(0x0082, emu_test::words({ reg, value })), media_client).status;
    }
    uint16_t write_memory(uint32_t address, const QByteArray& data)
    {
        // Memory write: one address word, then the bytes as they are, with no length or terminator
        // added.
        return camera->handle(emu_test::command(0x0086, emu_test::words({ address }) + data), media_client).status;
    }
    uint16_t write_json(uint32_t address, const QJsonObject& document)
    {
        return write_memory(address, QJsonDocument(document).toJson());
    }
    uint32_t read(uint32_t reg)
    {
        const EmulatedCamera::Reply reply = camera->handle(emu_test::command(0x0080, emu_test::words({ reg })), media_client);
        EXPECT_EQ(reply.status, 0);
        return qFromBigEndian<uint32_t>(reply.payload.constData());
    }
    // Polls while bit 31, the busy bit, is set. After ten reads it gives up and returns the busy
    // word, so a camera that never finishes fails the comparison instead of hanging the test.
    uint32_t final_status()
    {
        uint32_t status = 0x80000000u;
        for (int i = 0; i < 10 && (status & 0x80000000u); ++i)
            status = read(0xC794);
        return status;
    }
    // The reads of 0xC06C until it is no longer 0 (at most 20).
    QList<uint32_t> format_words()
    {
        // The loop reads before it tests, so last() has an element to look at. The zeros stay in
        // the result, which lets a test count how long the format ran.
        QList<uint32_t> words;
        do
            words << read(0xC06C);
        while (words.last() == 0 && words.size() < 20);
        return words;
    }
    QByteArray bytes(const QString& camera_path) const
    {
        // A missing file gives the same empty array as an empty one, so two absent files compare
        // equal; a test has to check separately that the source has content.
        QFile file(root() + camera_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Relative names of files and folders at every depth. They are sorted because the iterator
    // promises no order, and being relative they let a copy be compared with its source.
    QStringList entries(const QString& camera_path) const
    {
        QStringList names;
        QDirIterator it(root() + camera_path, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(root() + camera_path).relativeFilePath(it.next());
        names.sort();
        return names;
    }
    QJsonObject device(const char* array, int index = 0) const
    {
        // Taken afresh from the camera on each call, so a test sees the present state. An unknown
        // array or index gives an empty object, whose values read as an empty string or 0.
        return camera->media_devices().value(QLatin1StringView(array)).toArray().at(index).toObject();
    }

    QTemporaryDir folder;
    CommandLog log;
    std::unique_ptr<EmulatedCamera> camera;
    MediaTree* tree = nullptr;
};

// The sizes matter: the 6000-byte video cannot fit on the 5000-byte stick, but fits easily on the
// internal drive. "metafiles" is a set of flags here, 7 = 1 + 2 + 4 for txt, cfg and xml. The
// "avail" of 1 is not what the camera goes on to report; the tests expect the device size less the
// bytes of its files.
const char* const newer_media = R"("media": {
      "sdcard": [{"name": "mmcblk1p1", "label": "SD", "mountdir": "/media/sd0", "devsize": 64000000000, "avail": 1}],
      "nvme": [{"name": "nvme0n1p1", "label": "Internal", "mountdir": "/media/nvme0", "devsize": 1000000000, "avail": 1, "internal": true}],
      "usb": [{"name": "sda1", "label": "STICK", "mountdir": "/media/usb0", "devsize": 5000, "avail": 1}]},
    "media_files": {"/media/sd0": {"stacks": [{"name": "0000012", "codec": "JPEG", "width": 64, "height": 48, "frames": 3, "metafiles": 1}],
                                   "videos": [{"name": "0000016.mp4", "bytes": 6000, "metafiles": 7}]},
                    "/media/nvme0": {"videos": [{"name": "0000020.mp4", "bytes": 500}]}})";

} // namespace

// The newer camera copies a stack's folder and a video with its metafiles to the paths asked for;
// the copies are listed with what the files tell and "avail" falls by their bytes. A device
// without room, an absent destination and bad documents end as the camera says.
TEST_F(MediaActionsTest, NewerCameraCopiesByRequest)
{
    make("newer", newer_media);
    const double avail_before = device("nvme").value("avail").toDouble();
    // Action 2 is the copy. The result is just the acknowledgement of the document, so each
    // accepted copy is followed by final_status().
    const auto copy = [&](const QString& from, const QString& to) {
        return write_json(0xC0B8, { { "srcpath", from }, { "dstpath", to }, { "action", 2 } });
    };
    ASSERT_EQ(copy("/media/sd0/DCIM/100tervk/0000012", "/media/nvme0/DCIM/100tervk/0000012"), 0);
    // With "fa_busy_reads" at 1 this read uses up the one busy answer, and the poll on the next
    // line finds the outcome at once.
    EXPECT_EQ(read(0xC794) & 0x80000000u, 0x80000000u) << "busy first";
    EXPECT_EQ(final_status(), 0u);
    ASSERT_EQ(copy("/media/sd0/px_video/0000016.mp4", "/media/nvme0/px_video/0000016.mp4"), 0);
    EXPECT_EQ(final_status(), 0u);
    EXPECT_EQ(entries("/media/nvme0/DCIM/100tervk/0000012"), entries("/media/sd0/DCIM/100tervk/0000012"));
    for (const char* name : { "0000016.mp4", "0000016.txt", "0000016.cfg", "0000016.xml" }) {
        // Without this check the comparison below would also pass if neither file existed.
        EXPECT_FALSE(bytes(QStringLiteral("/media/sd0/px_video/") + name).isEmpty()) << name;
        EXPECT_EQ(bytes(QStringLiteral("/media/nvme0/px_video/") + name), bytes(QStringLiteral("/media/sd0/px_video/") + name)) << name;
    }
    // Sums everything on the drive, including the 500-byte video that was there before the copies,
    // because the room is the device size less all its files.
    uint64_t copied = 0;
    QDirIterator it(root() + "/media/nvme0", QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        copied += static_cast<uint64_t>(it.nextFileInfo().size());
    EXPECT_DOUBLE_EQ(device("nvme").value("avail").toDouble(), 1000000000.0 - static_cast<double>(copied));
    EXPECT_LT(device("nvme").value("avail").toDouble(), avail_before);
    // the listing of the copy: what the file tells
    uint32_t error = 0;
    // Asks the tree directly, without the path and action registers. The copy was not in
    // "media_files", so its 6000 bytes have to come from the file on disk.
    const auto listing = tree->listing(QStringLiteral("/media/nvme0/px_video"), &error);
    ASSERT_TRUE(listing);
    EXPECT_TRUE(listing->contains("<size>6000</size>")) << listing->toStdString();

    // A request is judged twice: `acknowledge` is the immediate answer to the document, `status`
    // the later word in 0xC794. For a refused document `status` is not looked at.
    struct Row {
        const char* what;
        QByteArray document;
        uint16_t acknowledge;
        uint32_t status;
    };
    const auto json = [](const QJsonObject& object) { return QJsonDocument(object).toJson(); };
    // Bit 30 marks a failure and the low bits carry the errno: 28 is no space, 2 no such file, 22
    // an invalid argument. The 6000-byte video for the 5000-byte stick thus ends as 0x4000001C.
    // Problems with the media still get acknowledge 0; a document that is incomplete, unknown or
    // unreadable is refused outright.
    const Row rows[] = {
        { "no room (5000 bytes)", json({ { "srcpath", "/media/sd0/px_video/0000016.mp4" }, { "dstpath", "/media/usb0/px_video/0000016.mp4" }, { "action", 2 } }), 0, 0x40000000u | 28 },
        { "no such device", json({ { "srcpath", "/media/sd0/px_video/0000016.mp4" }, { "dstpath", "/media/usb1/0000016.mp4" }, { "action", 2 } }), 0, 0x40000000u | 2 },
        { "no such source", json({ { "srcpath", "/media/sd0/px_video/0000099.mp4" }, { "dstpath", "/media/nvme0/px_video/0000099.mp4" }, { "action", 2 } }), 0, 0x40000000u | 2 },
        { "into itself", json({ { "srcpath", "/media/sd0/DCIM" }, { "dstpath", "/media/sd0/DCIM/inner" }, { "action", 2 } }), 0, 0x40000000u | 22 },
        { "a path missing", json({ { "srcpath", "/media/sd0/px_video/0000016.mp4" }, { "action", 2 } }), REFUSED, 0 },
        { "unknown action", json({ { "srcpath", "/media/sd0/DCIM" }, { "dstpath", "/media/nvme0/DCIM" }, { "action", 9 } }), REFUSED, 0 },
        { "no JSON", QByteArray("{\"srcpath\": "), REFUSED, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(write_memory(0xC0B8, row.document), row.acknowledge);
        // A refused document starts no action, so there is no new outcome to poll for.
        if (row.acknowledge == 0) {
            EXPECT_EQ(final_status(), row.status);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/usb0/px_video/0000016.mp4")) << "nothing of a copy without room";
    // the log saving stays
    EXPECT_EQ(write_json(0xC0B8, { { "dstpath", "/media/sd0" }, { "action", 4 } }), 0);
}

// The older camera copies the file or folder at the path to the same place on another device.
TEST_F(MediaActionsTest, OlderCameraCopiesByActionCode)
{
    // For an older camera "metafiles" is a count, not flags: 2 gives the txt and the cfg file, 3
    // adds the xml. No USB drive is configured, which the 0x402 case relies on.
    make("older", R"("media": {"sd": true, "ssd": true},
        "media_files": {"/media/sdcard": {"videos": [{"name": "0000016.mp4", "bytes": 3000, "metafiles": 2}],
                                          "stacks": [{"name": "0000012", "codec": "BMP", "width": 16, "height": 8, "frames": 2, "metafiles": 3}]}})");
    // The order is fixed: path first, then the action code, which uses the path up. The
    // destination is never written; the code selects the device and the rest of the path stays the
    // same.
    const auto copy = [&](const char* path, uint32_t action) {
        EXPECT_EQ(write_memory(0xC590, QByteArray(path)), 0);
        EXPECT_EQ(write(0xC790, action), 0);
        return final_status();
    };
    EXPECT_EQ(copy("/media/sdcard/px_video/0000016.mp4", 0x202), 0u);
    EXPECT_EQ(bytes("/media/ssd/px_video/0000016.mp4"), bytes("/media/sdcard/px_video/0000016.mp4"));
    EXPECT_EQ(bytes("/media/ssd/px_video/0000016.cfg"), bytes("/media/sdcard/px_video/0000016.cfg"));
    // The copy takes along the metafiles the source has and invents none.
    EXPECT_FALSE(QFileInfo::exists(root() + "/media/ssd/px_video/0000016.xml")) << "two metafiles only";
    EXPECT_EQ(copy("/media/sdcard/DCIM/100tervk/0000012", 0x202), 0u);
    EXPECT_EQ(entries("/media/ssd/DCIM/100tervk/0000012"), entries("/media/sdcard/DCIM/100tervk/0000012"));
    // The action is accepted and the absent drive shows up only in the status: bit 30 with errno
    // 2.
    EXPECT_EQ(copy("/media/sdcard/px_video/0000016.mp4", 0x402), 0x40000002u) << "no USB drive";
    // The failed copy above used up its path as well, so this code finds none and is refused at
    // once instead of ending in an error status.
    EXPECT_EQ(write(0xC790, 0x202), REFUSED) << "no path written";
}

// Eject and format of a newer camera: refusals, the eject's media list and event, the format's
// reads of 0xC06C (x4 sanitizing), the emptied tree, the label and the room.
TEST_F(MediaActionsTest, NewerCameraEjectsAndFormats)
{
    make("newer", newer_media);
    const auto action = [&](const QJsonObject& document) { return write_json(0xC0B4, document); };
    // Devices are addressed by their "name" in the media list, not by their mount folder. This
    // card exists, so the refusal is due to its kind, whereas the next line names no device at
    // all.
    EXPECT_EQ(action({ { "action", 1 }, { "device", "mmcblk1p1" } }), REFUSED) << "only a USB drive ejects";
    EXPECT_EQ(action({ { "action", 1 }, { "device", "nosuch" } }), REFUSED);
    EXPECT_EQ(action({ { "action", 2 }, { "device", "mmcblk1p1" } }), REFUSED) << "no format code";
    EXPECT_EQ(action({ { "action", 3 }, { "device", "mmcblk1p1" } }), REFUSED);
    EXPECT_EQ(write_memory(0xC0B4, "not json"), REFUSED);
    // 1 means that no format has run. 0 means one is running, and bit 31 that one has ended, with
    // its error code in the low bits.
    EXPECT_EQ(read(0xC06C), 1u) << "at rest";

    // Created after the refusals and just before the eject, so the single event counted below
    // belongs to the eject.
    QSignalSpy events(camera.get(), &EmulatedCamera::event_raised);
    EXPECT_EQ(action({ { "action", 1 }, { "device", "sda1" } }), 0);
    EXPECT_EQ(device("usb").value("mountdir").toString(), QString());
    ASSERT_EQ(events.size(), 1);
    // The first argument of the event is the address of the register that changed, here the media
    // status word.
    EXPECT_EQ(events.first().at(0).toUInt(), 0xC068u);

    // Makes sure there is something to erase, so that the bare folder list after the format means
    // something.
    ASSERT_TRUE(QFileInfo::exists(root() + "/media/sd0/px_video/0000016.mp4"));
    EXPECT_EQ(action({ { "action", 2 }, { "device", "mmcblk1p1" }, { "format", 0x1001 }, { "label", "FRESH" } }), 0);
    // Two zeros for the configured "format_reads" of 2, then bit 31 with error 0.
    EXPECT_EQ(format_words(), (QList<uint32_t> { 0, 0, 0x80000000u }));
    // The format does not leave an empty device: the standard folders are there again, without
    // their former content.
    EXPECT_EQ(entries("/media/sd0"), (QStringList { "DCIM", "DCIM/100tervk", "captures", "px_video" }));
    EXPECT_EQ(device("sdcard").value("label").toString(), QStringLiteral("FRESH"));
    EXPECT_EQ(device("sdcard").value("avail").toDouble(), 64000000000.0);
    EXPECT_EQ(read(0xC06C), 0x80000000u) << "the outcome stays";

    QString error;
    // The rule makes the coming format end with error 5, which appears as 0x80000005 after the
    // usual waiting reads.
    ASSERT_TRUE(MediaActions::of(camera.get())->add_fault(QJsonObject { { "code", 5 } }, &error));
    EXPECT_EQ(action({ { "action", 2 }, { "device", "nvme0n1p1" }, { "format", 0xC02 }, { "label", "TervikSSD" } }), 0);
    const QList<uint32_t> words = format_words();
    // Sanitizing takes four times the configured reads: 2 x 4 = 8 zeros, and the ninth word is the
    // outcome.
    EXPECT_EQ(words.size(), 9) << "eight reads at 0 while sanitizing";
    EXPECT_EQ(words.last(), 0x80000005u);
}

// The older camera formats the device of the code's bits 0-2; an absent one ends in error 2.
// 0xC7C8 is read only, with its value from the configuration.
TEST_F(MediaActionsTest, OlderCameraFormatsByItsFormatRegister)
{
    make("older", R"("media": {"sd": true, "ssd": false}, "registers": {"0xC7C8": 1},
        "media_files": {"/media/sdcard": {"videos": [{"name": "0000016.mp4", "bytes": 3000}]}})");
    EXPECT_EQ(read(0xC06C), 1u);
    // The low three bits choose the device: 0x101 & 7 is 1, the SD card, and 0x104 & 7 further
    // down is 4, the USB drive.
    EXPECT_EQ(write(0xC06C, 0x101), 0);
    EXPECT_EQ(format_words(), (QList<uint32_t> { 0, 0, 0x80000000u }));
    EXPECT_EQ(entries("/media/sdcard"), (QStringList { "DCIM", "DCIM/100tervk", "captures", "px_video" }));
    EXPECT_EQ(write(0xC06C, 0x104), 0);
    // The write itself was accepted, and the absent drive is reported only after the same two
    // zeros as in a good format.
    EXPECT_EQ(format_words(), (QList<uint32_t> { 0, 0, 0x80000002u })) << "no USB drive";
    EXPECT_EQ(read(0xC7C8), 1u);
    // A read-only register answers with a status of its own, different from the REFUSED of a bad
    // request.
    EXPECT_EQ(write(0xC7C8, 0), 0x8004);
}
