// The emulated cameras' storage media: the older cameras' presence bits in 0xC068, the newer
// cameras' media list document read in pieces from 0xC0B0, and the display gains.
#include "CameraConfig.h"
#include "EmulatedCamera.h"
#include "MediaList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace emu;

namespace {

const Requester holder { QHostAddress(QStringLiteral("10.77.0.1")), 5827 };

// A command as the codec hands it over.
Command command(uint16_t code, std::initializer_list<uint32_t> words)
{
    // Each word goes into the payload as four big-endian bytes, and the length is taken once they
    // are all in: two words give 8.
    Command c;
    c.flags = 1;
    c.code = code;
    for (const uint32_t word : words) {
        QByteArray bytes(4, '\0');
        qToBigEndian(word, bytes.data());
        c.payload += bytes;
    }
    c.length = static_cast<uint16_t>(c.payload.size());
    return c;
}

// Builds the bare camera, without file access or a media tree, so the answers tested here come
// from the camera and its media list alone. It returns a value and therefore has to use EXPECT,
// not ASSERT.
std::unique_ptr<EmulatedCamera> camera_of(const QByteArray& json)
{
    QString error;
    const auto config = parse_config(json, &error);
    EXPECT_TRUE(config) << error.toStdString();
    return std::make_unique<EmulatedCamera>(config->cameras.first(), config->time_scale, nullptr);
}

// Takes control, asks for the list and reads pieces until one of at most 510 bytes.
QList<QByteArray> read_list(EmulatedCamera& camera)
{
    EXPECT_EQ(camera.handle(command(0x0082, { 0x0A00, 2 }), holder).status, 0);
    // Writing to the list register prepares the document; the reads that follow continue from
    // piece to piece without naming an offset.
    EXPECT_EQ(camera.handle(command(0x0082, { REG_MEDIA_JSON, 0 }), holder).status, 0);
    QList<QByteArray> pieces;
    // The bound ends the loop even if no short piece ever comes.
    for (int i = 0; i < 20; ++i) {
        const auto reply = camera.handle(command(0x0084, { REG_MEDIA_JSON, 512 }), holder);
        EXPECT_EQ(reply.status, 0);
        // The first four bytes of the reply are not part of the document.
        pieces.append(reply.payload.mid(4));
        // The reader gets no total length: a short piece is the sole sign of the end. A final
        // piece of 511 or 512 bytes would therefore send it on to read past the end.
        if (pieces.last().size() <= MEDIA_LAST_PIECE_MAX)
            break;
    }
    return pieces;
}

} // namespace

TEST(MediaList, OlderCamerasReportPresenceBitsMirrored)
{
    struct Row {
        const char* media;
        uint32_t bits;
    };
    // SD is 1, SSD 2 and USB 4, and the low four bits are repeated in the next four. SSD and USB
    // together give 2 + 4 = 6, so 0x66. With no "media" entry the camera has just its SD card,
    // 0x11.
    const Row rows[] = { { "", 0x11 }, { R"(, "media": {"sd": false, "ssd": true, "usb": true})", 0x66 },
        { R"(, "media": {"sd": false})", 0x00 } };
    for (const Row& row : rows) {
        auto camera = camera_of(
            QStringLiteral(R"({"cameras": [{"address": "10.77.0.11", "generation": "older"%1}]})").arg(row.media).toUtf8());
        EXPECT_EQ(camera->register_value(REG_MEDIA_STATUS), row.bits) << row.media;
        for (const uint32_t gain : { 0xC040u, 0xC044u, 0xC048u })
            EXPECT_EQ(camera->register_value(gain), 0x100u);
    }
}

TEST(MediaList, DisplayGainsAreSettable)
{
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12"}]})");
    // Control comes first, as in read_list(); the gain is then read back from the camera directly.
    ASSERT_EQ(camera->handle(command(0x0082, { 0x0A00, 2 }), holder).status, 0);
    ASSERT_EQ(camera->handle(command(0x0082, { 0xC044, 0x180 }), holder).status, 0);
    EXPECT_EQ(camera->register_value(0xC044), 0x180u);
}

TEST(MediaList, DefaultListHasAMountedCardAndAnInternalDrive)
{
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12"}]})");
    const QList<QByteArray> pieces = read_list(*camera);
    ASSERT_EQ(pieces.size(), 1);
    const QJsonObject doc = QJsonDocument::fromJson(pieces.first()).object();
    EXPECT_EQ(doc.value("sdcard").toArray().size(), 1);
    EXPECT_EQ(doc.value("nvme").toArray().at(0).toObject().value("internal").toBool(), true);
    EXPECT_TRUE(doc.value("usb").toArray().isEmpty());
    // Past the end, and before any request, a read gives a single blank (never a lone NUL).
    EXPECT_EQ(camera->handle(command(0x0084, { REG_MEDIA_JSON, 512 }), holder).payload.mid(4), QByteArray(" "));
    // This camera has neither given control nor been asked for the list, and still answers the
    // read with the blank.
    auto fresh = camera_of(R"({"cameras": [{"address": "10.77.0.12"}]})");
    EXPECT_EQ(fresh->handle(command(0x0084, { REG_MEDIA_JSON, 512 }), holder).payload.mid(4), QByteArray(" "));
}

TEST(MediaList, LongListWithNonAsciiLabelIsReadInPieces)
{
    // About 1300 bytes; the name of the first drive is lengthened until the 512-byte boundary cuts a
    // two-byte character of a label.
    QJsonObject media;
    // Each added x moves the rest of the text by one byte, so some padding puts a two-byte
    // character across the boundary. The search stops at the first that does.
    for (int pad = 0; pad < 200 && media.isEmpty(); ++pad) {
        QJsonArray usb;
        for (int i = 0; i < 11; ++i)
            usb.append(QJsonObject { { "name", QString(QStringLiteral("sdb%1").arg(i) + QString(i == 0 ? pad : 0, QLatin1Char(0x78))) },
                { "label", QStringLiteral("Müller Straße äöü %1").arg(i) },
                { "mountdir", QStringLiteral("/media/usb%1").arg(i) }, { "devsize", 32000000000.0 },
                { "avail", 1000.0 } });
        const QJsonObject candidate { { "sdcard", QJsonArray {} }, { "nvme", QJsonArray {} }, { "usb", usb } };
        const QByteArray text = media_document(candidate);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If byte 512, the first of the
        // second piece, is one, its character began in the first piece: ü is C3 BC, and BC & C0 is
        // 80.
        if ((static_cast<unsigned char>(text.at(512)) & 0xC0) == 0x80)
            media = candidate;
    }
    // If no padding had hit the boundary, the rest of the test would prove nothing.
    ASSERT_FALSE(media.isEmpty());
    const QJsonObject camera_json { { "address", "10.77.0.12" }, { "media", media } };
    auto camera = camera_of(QJsonDocument(QJsonObject { { "cameras", QJsonArray { camera_json } } }).toJson());
    const QList<QByteArray> pieces = read_list(*camera);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].size(), 512);
    EXPECT_EQ(pieces[1].size(), 512);
    // The first piece alone is not valid UTF-8 at its end.
    EXPECT_NE(QString::fromUtf8(pieces[0]).toUtf8(), pieces[0]);
    const QByteArray all = pieces[0] + pieces[1] + pieces[2];
    EXPECT_GT(all.size(), 1200);
    EXPECT_LT(all.size(), 1500);
    const QJsonDocument doc = QJsonDocument::fromJson(all);
    ASSERT_TRUE(doc.isObject());
    EXPECT_EQ(doc.object().value("usb").toArray().at(10).toObject().value("label").toString(),
        QStringLiteral("Müller Straße äöü 10"));
}

TEST(MediaList, LastPieceIsNeverLongerThan510Bytes)
{
    // Each step makes the document one byte longer, and 600 steps are more than one round of 512,
    // so every possible remainder comes up.
    for (int extra = 0; extra < 600; extra += 1) {
        const QJsonObject sd { { "name", QString(extra, QLatin1Char('n')) }, { "label", "L" }, { "mountdir", "/m" },
            { "devsize", 1.0 }, { "avail", 1.0 } };
        MediaListBuffer buffer(QJsonObject { { "sdcard", QJsonArray { sd } } });
        buffer.prepare();
        // A remainder of 0 would mean a full last piece and 511 one too long to count as the end;
        // prepare() has to avoid both.
        const qsizetype rest = buffer.prepared().size() % 512;
        ASSERT_TRUE(rest >= 1 && rest <= 510) << extra;
    }
}

TEST(MediaList, NewerCamerasReportTheirMountedDevicesInTheMediaWord)
{
    struct Row {
        const char* media;
        uint32_t bits;
    };
    // The bits are those of the older cameras, but a device counts only when it is mounted. The
    // default card and internal drive give 1 + 2 = 3, so 0x33; in the second row the card has an
    // empty "mountdir" and only the USB drive's 4 remains.
    const Row rows[] = { { "", 0x33 },
        { R"(, "media": {"sdcard": [{"name": "a", "mountdir": ""}], "nvme": [], "usb": [{"name": "b", "mountdir": "/media/usb0"}]})",
            0x44 } };
    for (const Row& row : rows) {
        auto camera = camera_of(
            QStringLiteral(R"({"cameras": [{"address": "10.77.0.12", "generation": "newer"%1}]})").arg(row.media).toUtf8());
        EXPECT_EQ(camera->register_value(REG_MEDIA_STATUS), row.bits) << row.media;
    }
    auto camera = camera_of(R"({"cameras": [{"address": "10.77.0.12", "generation": "newer"}]})");
    QList<uint32_t> events;
    QObject::connect(camera.get(), &EmulatedCamera::event_raised, [&](uint32_t address, uint32_t) { events << address; });
    // Drops the default internal drive, so the word goes from 0x33 to 0x11 and the event is
    // raised.
    camera->replace_media(QJsonDocument::fromJson(R"({"sdcard": [{"name": "a", "mountdir": "/media/sd0"}]})").object());
    EXPECT_EQ(camera->register_value(REG_MEDIA_STATUS), 0x11u);
    // Only the mount folder differs. The word stays 0x11, so this replacement must raise no second
    // event.
    camera->replace_media(QJsonDocument::fromJson(R"({"sdcard": [{"name": "a", "mountdir": "/media/sd1"}]})").object());
    EXPECT_EQ(events, QList<uint32_t> { REG_MEDIA_STATUS }) << "one event, for the change";
}
