// The newer camera's long record, on the test network: a save request names the destination, the
// armed camera counts its capture buffers in 0xA050 and writes them (busy, then done), the end goes
// DEARMING -> LIVE with the recording's CAP file and its status document in 0xC0E0 (read in pieces
// with the NUL rules); an underflow stops the recording in REVIEW and a recovery request writes the
// buffers left.
#include "CameraEmulator.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>

namespace {

const QString NEWER = QStringLiteral("10.77.0.12");
const QHostAddress PROGRAM(QStringLiteral("10.77.0.1"));
constexpr uint32_t IDLE = 0x80000000u;
constexpr uint32_t AUTOSAVE_ON = 0x80000000u;

// The program's side of the control protocol, as small as these tests need.
class GvcpClient {
public:
    explicit GvcpClient(const QString& camera)
        : camera(camera)
    {
        socket.bind(PROGRAM, 0);
    }

    // WRITEREG: the acknowledge's status, 0xFFFF when none came.
    uint16_t write(uint32_t address, uint32_t value) { return command(0x0082, words({ address, value })).first; }

    std::optional<uint32_t> read(uint32_t address)
    {
        const auto [status, ack] = command(0x0080, words({ address }));
        if (status != 0 || ack.size() < 12)
            return std::nullopt;
        return qFromBigEndian<uint32_t>(ack.constData() + 8);
    }

    // WRITEMEM: the acknowledge's status.
    uint16_t write_memory(uint32_t address, const QByteArray& data)
    {
        return command(0x0086, words({ address }) + data).first;
    }

    // READMEM of `count` bytes: the data that came back, none when refused.
    std::optional<QByteArray> read_memory(uint32_t address, uint16_t count = 512)
    {
        QByteArray payload = words({ address });
        payload += QByteArray(2, '\0');
        QByteArray length(2, '\0');
        qToBigEndian(count, length.data());
        const auto [status, ack] = command(0x0084, payload + length);
        if (status != 0 || ack.size() < 12)
            return std::nullopt;
        return ack.mid(12);
    }

private:
    static QByteArray words(std::initializer_list<uint32_t> values)
    {
        QByteArray bytes;
        for (const uint32_t value : values) {
            QByteArray word(4, '\0');
            qToBigEndian(value, word.data());
            bytes += word;
        }
        return bytes;
    }

    std::pair<uint16_t, QByteArray> command(uint16_t code, const QByteArray& payload)
    {
        QByteArray datagram(8, '\0');
        datagram[0] = char(0x42);
        datagram[1] = char(0x01);
        qToBigEndian(code, datagram.data() + 2);
        qToBigEndian(static_cast<uint16_t>(payload.size()), datagram.data() + 4);
        qToBigEndian(++id, datagram.data() + 6);
        // a datagram lost under load is sent again, as the program does
        for (int attempt = 0; attempt < 3; ++attempt) {
            socket.writeDatagram(datagram + payload, QHostAddress(camera), 3956);
            while (socket.waitForReadyRead(3000)) {
                QByteArray ack(static_cast<qsizetype>(socket.pendingDatagramSize()), '\0');
                socket.readDatagram(ack.data(), ack.size());
                if (ack.size() >= 8 && qFromBigEndian<uint16_t>(ack.constData() + 6) == id)
                    return { qFromBigEndian<uint16_t>(ack.constData()), ack };
            }
        }
        return { 0xFFFF, {} };
    }

    QString camera;
    QUdpSocket socket;
    uint16_t id = 0;
};

// One register event of the camera, as the command log has it.
struct Event {
    uint32_t address;
    uint32_t value;
};

class LongRecordTest : public selvane_test::EmulatorTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(media.isValid());
        // 128 x 16 frames at 1000 fps: a buffer of 50 frames fills in 50 ms and is written in 30 ms;
        // the trigger position at 100 % ends a triggered recording at once
        const QJsonObject registers { { "0xD300", 128 }, { "0xD304", 16 }, { "0xE824", 1000 }, { "0xC080", 100 } };
        start_emulator(QJsonObject { { "time_scale", 1.0 },
            { "cameras",
                QJsonArray { QJsonObject { { "address", NEWER }, { "generation", "newer" }, { "media_root", media.path() },
                    { "ltr_switch_ms", 0 }, { "lr_buffer_frames", 50 }, { "lr_write_ms", 30 },
                    { "registers", registers } } } } });
        client = std::make_unique<GvcpClient>(NEWER);
        ASSERT_EQ(client->write(0x0A00, 2), 0);
        ASSERT_EQ(client->write(0x0938, 60000), 0);
        // long record on: the mode word shows bit 26 a moment after the write
        ASSERT_EQ(client->write(0xC7B0, 0x44000000u), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC7B0) == 0x44000000u; }, 10000));
        ASSERT_EQ(client->write(0xC0E0, 0), 0);
    }

    uint32_t reg(uint32_t address) { return client->read(address).value_or(0xDEADBEEF); }

    // The program's long-record set-up: CAP stack (10) with the autosave bit onto the SD card.
    uint16_t name_destination(const QString& folder)
    {
        const uint32_t word = 0x04000000u | 0x100u | 10u;
        const QJsonObject request { { "dstpath", folder }, { "frame_start", 0 }, { "frame_end", 0 }, { "frame_count", 1 },
            { "format", 10 }, { "avi_codec", 1 }, { "dst_info", qint64(word) }, { "save_metadata_cfg", false },
            { "save_pfmd", false } };
        return client->write_memory(0xC0BC, QJsonDocument(request).toJson(QJsonDocument::Indented));
    }

    uint16_t ask_recovery()
    {
        const QJsonObject request { { "write_buffers", true }, { "save_metadata", true } };
        return client->write_memory(0xC0BC, QJsonDocument(request).toJson(QJsonDocument::Indented));
    }

    void arm()
    {
        ASSERT_EQ(client->write(0xA050, AUTOSAVE_ON), 0);
        ASSERT_EQ(client->write(0xD310, 2), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 2; }, 10000));
    }

    // The camera's register events after the log entry `after`.
    QList<Event> events_since(qint64 after) const
    {
        QList<Event> events;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("event")))
            if (entry.value("seq").toInteger() > after && entry.value("camera").toString() == NEWER)
                events.append({ entry.value("register").toString().toUInt(nullptr, 16),
                    entry.value("value").toString().toUInt(nullptr, 16) });
        return events;
    }

    static QList<uint32_t> values_of(const QList<Event>& events, uint32_t address)
    {
        QList<uint32_t> values;
        for (const Event& event : events)
            if (event.address == address)
                values << event.value;
        return values;
    }

    // Reads the status document whole: pieces until one of at most 510 bytes or a lone NUL.
    QByteArray read_document()
    {
        QByteArray text;
        for (int piece = 0; piece < 20; ++piece) {
            const auto data = client->read_memory(0xC0E0);
            EXPECT_TRUE(data);
            if (!data || *data == QByteArray(1, '\0'))
                break;
            text += *data;
            if (data->size() <= 510)
                break;
        }
        return text;
    }

    QJsonObject control(QJsonObject request)
    {
        request.insert("camera", NEWER);
        const QJsonObject reply = emulator.control(request);
        EXPECT_TRUE(reply.value("ok").toBool()) << QJsonDocument(reply).toJson().toStdString();
        return reply;
    }

    void TearDown() override
    {
        if (HasFailure())
            for (const QJsonObject& entry : emulator.log(QStringLiteral("long_record")))
                std::cerr << QJsonDocument(entry).toJson(QJsonDocument::Compact).toStdString() << "\n";
        selvane_test::EmulatorTest::TearDown();
    }

    QTemporaryDir media;
    std::unique_ptr<GvcpClient> client;
};

} // namespace

QT_BEGIN_NAMESPACE
// Readable JSON in failure messages.
inline void PrintTo(const QJsonObject& object, std::ostream* out)
{
    *out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
QT_END_NAMESPACE

TEST_F(LongRecordTest, BuffersAreCountedWrittenAndTheEndServesTheRecordingsDocument)
{
    EXPECT_EQ(ask_recovery(), 0x8002) << "no underflow to recover from";
    ASSERT_EQ(name_destination("/media/sd0"), 0);
    EXPECT_TRUE(emulator.log(QStringLiteral("camera_save")).isEmpty()) << "the request saves nothing yet";
    const qint64 start = emulator.last_seq();
    arm();
    EXPECT_EQ(client->read_memory(0xC0E0), QByteArray(1, '\0')) << "no document while recording";
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0xFF) >= 2; }, 10000)) << std::hex << reg(0xA050);
    ASSERT_EQ(client->write(0xD310, 0x40), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 1; }, 10000)) << reg(0xE854);

    const uint32_t autosave = reg(0xA050);
    const uint32_t total = (autosave >> 8) & 0xFF;
    EXPECT_GE(total, 2u);
    EXPECT_EQ(autosave, AUTOSAVE_ON | (total << 8) | total) << std::hex << autosave << ": every buffer written";
    EXPECT_EQ(reg(0xC298), IDLE);

    const QList<Event> events = events_since(start);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().address, 0xE854u) << "the state last";
    EXPECT_EQ(values_of(events, 0xE854), QList<uint32_t>({ 2u, 0x40u, 1u }));
    // 0xA050: total and done each go up by one, done never ahead of total
    uint32_t last_total = 0, last_done = 0, written_at_100 = 0;
    for (const uint32_t word : values_of(events, 0xA050)) {
        const uint32_t t = (word >> 8) & 0xFF, d = word & 0xFF;
        if (t == 0 && d == 0)
            continue; // the previous recording's buffers freed at arming
        EXPECT_LE(d, t);
        EXPECT_LE(t - last_total + d - last_done, 1u) << std::hex << word << ": one step per event";
        last_total = t;
        last_done = d;
    }
    // 0xC298: each buffer busy up to 100, then the next from 0 or idle; idle at the end
    const QList<uint32_t> states = values_of(events, 0xC298);
    for (const uint32_t state : states) {
        EXPECT_TRUE(state == IDLE || state <= 100) << std::hex << state;
        written_at_100 += state == 100 ? 1 : 0;
    }
    EXPECT_EQ(written_at_100, total);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), IDLE);

    const QJsonObject document = QJsonDocument::fromJson(read_document()).object();
    EXPECT_EQ(document, QJsonObject({ { "first", 1 }, { "path", "/media/sd0/LR_0000001" }, { "status", 0 } }));
    const QFileInfo file(media.path() + "/media/sd0/LR_0000001/0000001.cap");
    EXPECT_TRUE(file.isFile()) << file.filePath().toStdString();
    EXPECT_GT(file.size(), 4096) << "header and frames";
    {
        // the file's capture record carries the camera's colour gains (8.8, 0x100 each by default):
        // a record without them shows a black picture
        QFile cap(file.filePath());
        ASSERT_TRUE(cap.open(QIODevice::ReadOnly));
        const QByteArray record = cap.read(648);
        ASSERT_EQ(record.size(), 648);
        for (const int offset : { 428, 430, 432 })
            EXPECT_EQ(qFromLittleEndian<uint16_t>(record.constData() + offset), 0x100) << offset;
    }
    EXPECT_EQ(QJsonDocument::fromJson(read_document()).object(), document) << "read again from its start";
    ASSERT_EQ(client->write(0xC0E0, 0), 0);
    EXPECT_EQ(client->read_memory(0xC0E0), QByteArray(1, '\0')) << "discarded";
    EXPECT_EQ(client->write(0xC0E0, 1), 0x8002);
}

// The recording's file of large frames takes a while to write: the camera answers its registers
// meanwhile, and reports the end (the document, LIVE) only once the file is whole.
TEST_F(LongRecordTest, RegistersAreAnsweredWhileALargeRecordingsFileIsWritten)
{
    ASSERT_EQ(name_destination("/media/sd0"), 0);
    arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0xFF) >= 1; }, 10000));
    // the file's frames: 2048 x 1536 at two bytes a sample, a file that takes the camera a while to
    // make (the frames are drawn from its scene)
    constexpr int width = 2048, height = 1536;
    control({ { "op", "set_register" }, { "address", "0xD300" }, { "value", width } });
    control({ { "op", "set_register" }, { "address", "0xD304" }, { "value", height } });
    const qint64 mark = emulator.last_seq();
    ASSERT_EQ(client->write(0xD310, 0x40), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 1; }, 60000)) << reg(0xE854);

    std::optional<qint64> writing, ended;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("long_record"))) {
        const qint64 seq = entry.value("seq").toInteger();
        if (seq <= mark)
            continue;
        if (entry.value("what").toString() == "writing" && !writing)
            writing = seq;
        if (entry.value("what").toString() == "ended" && !ended)
            ended = seq;
    }
    ASSERT_TRUE(writing && ended);
    ASSERT_LT(*writing, *ended);
    int answered = 0;
    for (const QJsonObject& entry : emulator.log(QStringLiteral("command"))) {
        const qint64 seq = entry.value("seq").toInteger();
        answered += seq > *writing && seq < *ended && entry.value("cmd").toString() == "READREG" ? 1 : 0;
    }
    EXPECT_GT(answered, 0) << "register reads answered while the file was written";

    // the end came with the whole file
    const QJsonObject document = QJsonDocument::fromJson(read_document()).object();
    EXPECT_EQ(document.value("status").toInt(-1), 0);
    const QFileInfo file(media.path() + "/media/sd0/LR_0000001/0000001.cap");
    EXPECT_GE(file.size(), qint64(2) * width * height) << "two frames, at least a byte a sample";
}

TEST_F(LongRecordTest, EachEndOfARecordingHasItsStatus)
{
    struct Row {
        const char* what;
        const char* destination; // nullptr: none named yet
        uint32_t end_request;
        QJsonObject document;
        uint32_t state_after;
    };
    // recordings are numbered on: the first has no destination
    const QList<Row> rows {
        { "no destination", nullptr, 0x40, { { "status", 2 } }, 1 },
        { "trigger", "/media/sd0/", 4, { { "first", 2 }, { "path", "/media/sd0/LR_0000002" }, { "status", 0 } }, 1 },
        { "discarded", "/media/sd0", 1, { { "first", 3 }, { "path", "/media/sd0/LR_0000003" }, { "status", 32 } }, 1 },
    };
    for (const Row& row : rows) {
        if (row.destination) {
            ASSERT_EQ(name_destination(row.destination), 0) << row.what;
        }
        ASSERT_EQ(client->write(0xC0E0, 0), 0);
        arm();
        ASSERT_TRUE(QTest::qWaitFor([&] { return (reg(0xA050) & 0xFF) >= 1; }, 10000)) << row.what;
        ASSERT_EQ(client->write(0xD310, row.end_request), 0) << row.what;
        ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == row.state_after; }, 10000)) << row.what;
        QByteArray text;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (text = read_document()).size() > 0; }, 10000)) << row.what;
        EXPECT_EQ(QJsonDocument::fromJson(text).object(), row.document) << row.what << ": " << text.toStdString();
        const QString path = row.document.value("path").toString();
        if (!path.isEmpty()) {
            const QString file = QStringLiteral("%1%2/%3.cap").arg(media.path(), path).arg(row.document.value("first").toInt(), 7, 10, QLatin1Char('0'));
            EXPECT_TRUE(QFileInfo(file).isFile()) << row.what << ": " << file.toStdString();
        }
    }
}

TEST_F(LongRecordTest, TheDocumentComesInPiecesWithANulAfterAFullOne)
{
    struct Row {
        int bytes;
        QList<int> pieces; // sizes read in turn; 0 is the lone NUL
    };
    const QList<Row> rows {
        { 510, { 510, 510 } },
        { 511, { 511, 0, 511 } },
        { 512, { 512, 0, 512 } },
        { 1023, { 512, 511, 0, 512 } },
        { 1030, { 512, 512, 6, 512 } },
    };
    for (const Row& row : rows) {
        control({ { "op", "lr_status" }, { "status", 0 }, { "bytes", row.bytes }, { "now", true } });
        QByteArray whole;
        for (qsizetype i = 0; i < row.pieces.size(); ++i) {
            const auto piece = client->read_memory(0xC0E0);
            ASSERT_TRUE(piece);
            if (row.pieces[i] == 0) {
                EXPECT_EQ(*piece, QByteArray(1, '\0')) << row.bytes << " piece " << i;
                continue;
            }
            EXPECT_EQ(piece->size(), row.pieces[i]) << row.bytes << " piece " << i;
            if (whole.size() < row.bytes)
                whole += *piece;
        }
        EXPECT_EQ(QJsonDocument::fromJson(whole).object(), QJsonObject({ { "status", 0 } })) << row.bytes;
    }

    // a document made of given bytes, one without its status, and one that shows late
    control({ { "op", "lr_status" }, { "bytes", "7b2266697273" }, { "now", true } });
    EXPECT_EQ(client->read_memory(0xC0E0), QByteArray("{\"firs"));
    control({ { "op", "lr_status" }, { "status", QJsonValue::Null }, { "first", 7 }, { "now", true } });
    EXPECT_EQ(client->read_memory(0xC0E0), QByteArray("{\"first\":7}"));
    ASSERT_EQ(client->write(0xC0E0, 0), 0);
    control({ { "op", "lr_status" }, { "status", 28 }, { "delay_ms", 300 }, { "now", true } });
    EXPECT_EQ(client->read_memory(0xC0E0), QByteArray(1, '\0')) << "not yet";
    QByteArray text;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (text = read_document()).size() > 0; }, 10000));
    EXPECT_EQ(text, QByteArray("{\"status\":28}"));

    const QJsonObject refused = emulator.control({ { "op", "lr_status" }, { "camera", NEWER }, { "bytes", "7x" } });
    EXPECT_FALSE(refused.value("ok").toBool());
}

TEST_F(LongRecordTest, AnUnderflowStopsInReviewAndARecoveryWritesTheBuffersLeft)
{
    ASSERT_EQ(name_destination("/media/sd0"), 0);
    control({ { "op", "lr_underflow" }, { "after_buffers", 1 }, { "unsaved", 2 } });
    const qint64 start = emulator.last_seq();
    arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xE854) == 8; }, 10000)) << reg(0xE854);
    EXPECT_EQ(reg(0xC298), 0x40000000u | 12u);
    EXPECT_EQ(reg(0xA050), AUTOSAVE_ON | 0x0301u) << std::hex << reg(0xA050) << ": one written, two left";
    QList<Event> events = events_since(start);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().address, 0xE854u);
    EXPECT_EQ(values_of(events, 0xC298).last(), 0x40000000u | 12u);
    EXPECT_EQ(control({ { "op", "state" } }).value("long_record").toObject().value("phase").toString(),
        QStringLiteral("underflow"));
    EXPECT_EQ(QJsonDocument::fromJson(read_document()).object(),
        QJsonObject({ { "first", 1 }, { "path", "/media/sd0/LR_0000001" }, { "status", 12 } }));

    // acknowledged: idle, still in review with the partial recording
    ASSERT_EQ(client->write(0xC298, 0x40000000u), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xC298) == IDLE; }, 10000));
    EXPECT_EQ(reg(0xE854), 8u);
    EXPECT_GT(reg(0xC140), 0u);

    // another answer: nothing written
    control({ { "op", "recovery_status" }, { "status", 0 } });
    const qint64 answered = emulator.last_seq();
    EXPECT_EQ(ask_recovery(), 0);
    // the camera's note of the answer: the request ends there
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QJsonObject& entry : emulator.log(QStringLiteral("long_record")))
                if (entry.value("seq").toInteger() > answered && entry.value("what").toString() == "recovery")
                    return entry.value("outcome").toString() == "answered";
            return false;
        },
        10000));
    EXPECT_EQ(reg(0xA050), AUTOSAVE_ON | 0x0301u);

    const qint64 asked = emulator.last_seq();
    ASSERT_EQ(ask_recovery(), 0x8007) << "accepted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return reg(0xA050) == (AUTOSAVE_ON | 0x0303u) && reg(0xC298) == IDLE; }, 10000))
        << std::hex << reg(0xA050) << " " << reg(0xC298);
    events = events_since(asked);
    const QList<uint32_t> states = values_of(events, 0xC298);
    EXPECT_EQ(states.count(100u), 2) << "busy per buffer";
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last(), IDLE);
    EXPECT_EQ(values_of(events, 0xA050), QList<uint32_t>({ AUTOSAVE_ON | 0x0302u, AUTOSAVE_ON | 0x0303u }));
    EXPECT_EQ(ask_recovery(), 0x8002) << "nothing left to recover";
    EXPECT_EQ(QJsonDocument::fromJson(read_document()).object().value("status").toInt(), 12);
    EXPECT_TRUE(QFileInfo(media.path() + "/media/sd0/LR_0000001/0000001.cap").isFile());
}
