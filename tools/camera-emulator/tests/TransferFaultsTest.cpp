// Transfer faults keyed by frame number over both transports, on the test network: a skipped frame
// stays skipped for its re-sends (a retry's one-frame range) until its count is used up, a repeated
// frame goes out twice, stop_after ends a transfer without transfer_complete; save and metadata
// transfers alike; a resized frame goes out cut short or drawn at another size. The camera answers
// its registers while it makes large frames and session blocks.
#include "CameraEmulator.h"
#include "RecordedCapture.h"
#include "SessionSource.h"
#include "TransferSources.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace transfer_faults_test {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");
const QHostAddress PROGRAM(QStringLiteral("10.77.0.1"));

// The program's side of register writes, as small as a test needs.
class RegisterWriter {
public:
    explicit RegisterWriter(const QString& camera)
        : camera(camera)
    {
        socket.bind(PROGRAM, 0);
    }

    // WRITEREG: the acknowledge's status, 0xFFFF when none came within `timeout_ms`.
    uint16_t write(uint32_t address, uint32_t value, int timeout_ms = 3000)
    {
        return command(0x0082, { address, value }, timeout_ms).first;
    }

    // READREG: the value, none when the camera refused or did not answer.
    std::optional<uint32_t> read(uint32_t address)
    {
        const auto [status, ack] = command(0x0080, { address });
        if (status != 0 || ack.size() < 12)
            return std::nullopt;
        return qFromBigEndian<uint32_t>(ack.constData() + 8);
    }

private:
    std::pair<uint16_t, QByteArray> command(uint16_t code, std::initializer_list<uint32_t> words, int timeout_ms = 3000)
    {
        QByteArray datagram(static_cast<qsizetype>(8 + 4 * words.size()), '\0');
        auto* bytes = reinterpret_cast<uchar*>(datagram.data());
        bytes[0] = 0x42;
        bytes[1] = 0x01;
        qToBigEndian<uint16_t>(code, bytes + 2);
        qToBigEndian<uint16_t>(static_cast<uint16_t>(4 * words.size()), bytes + 4);
        qToBigEndian<uint16_t>(++id, bytes + 6);
        int at = 8;
        for (const uint32_t word : words) {
            qToBigEndian<uint32_t>(word, bytes + at);
            at += 4;
        }
        socket.writeDatagram(datagram, QHostAddress(camera), 3956);
        QElapsedTimer waited;
        waited.start();
        while (socket.waitForReadyRead(static_cast<int>(std::max<qint64>(0, timeout_ms - waited.elapsed())))) {
            QByteArray ack(static_cast<qsizetype>(socket.pendingDatagramSize()), '\0');
            socket.readDatagram(ack.data(), ack.size());
            if (ack.size() >= 8 && qFromBigEndian<uint16_t>(ack.constData() + 6) == id)
                return { qFromBigEndian<uint16_t>(ack.constData()), ack };
        }
        return { 0xFFFF, {} };
    }

    QString camera;
    QUdpSocket socket;
    uint16_t id = 0;
};

class TransferFaultsTest : public selvane_test::EmulatorTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        const QJsonObject stream { { "capture_frames", 20 }, { "frame_interval_ms", 1 } };
        // 0xC010: 48 MiB of image memory, a whole-capture session of three blocks
        const QJsonObject registers { { "0xD300", 32 }, { "0xD304", 24 }, { "0xC010", 0x300000 } };
        start_emulator(QJsonObject { { "time_scale", 1.0 },
            { "cameras",
                QJsonArray { QJsonObject { { "address", OLDER }, { "generation", "older" }, { "stream", stream },
                                 { "registers", registers } },
                    QJsonObject { { "address", NEWER }, { "generation", "newer" }, { "stream", stream },
                        { "registers", registers } } } } });
        writer = std::make_unique<RegisterWriter>(camera());
        ASSERT_EQ(writer->write(0x0A00, 2), 0);
        ASSERT_EQ(writer->write(0x0938, 60000), 0);
        if (udp()) {
            ASSERT_TRUE(receiver_udp.bind(PROGRAM, 0));
            ASSERT_EQ(writer->write(0x0D18, PROGRAM.toIPv4Address()), 0);
            ASSERT_EQ(writer->write(0x0D00, receiver_udp.localPort()), 0);
        } else {
            receiver_tcp.connectToHost(QHostAddress(NEWER), 3957);
            ASSERT_TRUE(receiver_tcp.waitForConnected(3000));
            QObject::connect(&receiver_tcp, &QTcpSocket::readyRead, &receiver_tcp, [this] {
                received_tcp += receiver_tcp.readAll().size();
            });
        }
    }

    bool udp() const { return GetParam(); }
    QString camera() const { return udp() ? OLDER : NEWER; }

    void fault(QJsonObject rule)
    {
        rule.insert("op", "stream_fault");
        rule.insert("camera", camera());
        ASSERT_TRUE(emulator.control(rule).value("ok").toBool()) << QJsonDocument(rule).toJson().toStdString();
    }

    // Starts a transfer of first..last in `mode` and waits for the event that ends it; returns the
    // stream events of this transfer as "sent N" / "skipped N" / "stopped N" / "complete".
    QStringList transfer(uint32_t mode, uint32_t first, uint32_t last, const char* end_event)
    {
        const qint64 start = emulator.last_seq();
        EXPECT_EQ(writer->write(0xE924, first), 0);
        EXPECT_EQ(writer->write(0xE928, last), 0);
        EXPECT_EQ(writer->write(0xE918, first), 0);
        EXPECT_EQ(writer->write(0xD314, mode), 0);
        const auto end = emulator.wait_for_log(
            [&](const QJsonObject& e) { return e.value("event").toString() == QLatin1StringView(end_event); }, 10000,
            start);
        EXPECT_TRUE(end) << end_event;
        QStringList events;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream"))) {
            if (e.value("seq").toInteger() <= start || e.value("camera").toString() != camera())
                continue;
            const QString event = e.value("event").toString();
            const QString number = QString::number(e.value("number").toInteger());
            if (event == "frame_sent")
                events << "sent " + number;
            else if (event == "frame_skipped")
                events << "skipped " + number;
            else if (event == "frame_resized")
                events << "resized " + number;
            else if (event == "stopped")
                events << "stopped " + number;
            else if (event == "transfer_complete")
                events << "complete";
        }
        EXPECT_EQ(writer->write(0xD314, 0), 0);
        return events;
    }

    // The frame_sent lines of this camera after `start`, by frame number.
    QMap<qint64, QJsonObject> sent_since(qint64 start) const
    {
        QMap<qint64, QJsonObject> sent;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("seq").toInteger() > start && e.value("camera").toString() == camera()
                && e.value("event").toString() == "frame_sent")
                sent.insert(e.value("number").toInteger(), e);
        return sent;
    }

    std::unique_ptr<RegisterWriter> writer;
    QUdpSocket receiver_udp;
    QTcpSocket receiver_tcp;
    qint64 received_tcp = 0;
};

TEST_P(TransferFaultsTest, SkipRepeatAndStopInASaveAndItsRetries)
{
    fault({ { "action", "skip" }, { "number", 5 }, { "count", 2 } });
    fault({ { "action", "repeat_frame" }, { "number", 8 } });
    fault({ { "action", "stop_after" }, { "number", 10 } });
    EXPECT_EQ(transfer(3, 2, 19, "stopped"),
        QStringList({ "sent 1", "sent 2", "sent 3", "sent 4", "skipped 5", "sent 6", "sent 7", "sent 8", "sent 8",
            "sent 9", "sent 10", "stopped 10" }));
    // the retry of frame 5 (index 6, number 1 in its one-frame range) is skipped once more, then sent
    EXPECT_EQ(transfer(3, 6, 6, "transfer_complete"), QStringList({ "skipped 1", "complete" }));
    EXPECT_EQ(transfer(3, 6, 6, "transfer_complete"), QStringList({ "sent 1", "complete" }));
    // used-up rules are gone: the whole range again, complete
    EXPECT_EQ(transfer(3, 0, 3, "transfer_complete"), QStringList({ "sent 1", "sent 2", "sent 3", "sent 4", "complete" }));
}

TEST_P(TransferFaultsTest, MetadataBlocksTakeTheFaultsToo)
{
    fault({ { "action", "skip" }, { "number", 1 } });
    EXPECT_EQ(transfer(7, 0, 19, "transfer_complete"), QStringList({ "skipped 1", "complete" }));
    fault({ { "action", "repeat_frame" }, { "number", 1 } });
    EXPECT_EQ(transfer(7, 0, 19, "transfer_complete"), QStringList({ "sent 1", "sent 1", "complete" }));
}

TEST_P(TransferFaultsTest, SessionBlocksOfTheNewerCamera)
{
    if (udp())
        GTEST_SKIP() << "sessions are the newer generation's";
    QJsonObject record { { "op", "record" }, { "camera", NEWER }, { "frames", 20 }, { "trigger", 5 } };
    ASSERT_TRUE(emulator.control(record).value("ok").toBool());
    fault({ { "action", "skip" }, { "number", 2 } });
    const qint64 start = emulator.last_seq();
    EXPECT_EQ(transfer(8, 0, 19, "transfer_complete"), QStringList({ "sent 1", "skipped 2", "sent 3", "complete" }));
    const auto complete = emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "transfer_complete"; }, 1000, start);
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->value("bytes").toInteger(), 0x3000000);
    EXPECT_EQ(complete->value("blocks").toInteger(), 3);
    EXPECT_EQ(complete->value("frames").toInteger(), 20);
    EXPECT_EQ(complete->value("session_digest").toString().size(), 64);
    int packed = 0;
    for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
        packed += e.value("seq").toInteger() > start && e.value("event").toString() == "frame_packed";
    EXPECT_EQ(packed, 20);
}

TEST_P(TransferFaultsTest, ResizedFramesGoOutShortOrAtAnotherSize)
{
    for (const uint32_t format : { 11u, 0x80000003u }) {
        SCOPED_TRACE(format);
        ASSERT_EQ(writer->write(0xC294, format), 0);
        fault({ { "action", "resize" }, { "number", 2 } });
        fault({ { "action", "resize" }, { "number", 3 }, { "kind", "truncated" }, { "bytes", 100 } });
        fault({ { "action", "resize" }, { "number", 4 }, { "kind", "roi" }, { "width", 16 }, { "height", 12 } });
        const qint64 start = emulator.last_seq();
        EXPECT_EQ(transfer(3, 0, 3, "transfer_complete"),
            QStringList({ "sent 1", "resized 2", "sent 2", "resized 3", "sent 3", "resized 4", "sent 4", "complete" }));
        const auto sent = sent_since(start);
        ASSERT_EQ(sent.size(), 4);
        const qint64 whole = sent[1].value("size").toInteger();
        EXPECT_EQ(sent[2].value("size").toInteger(), whole / 2);
        EXPECT_EQ(sent[3].value("size").toInteger(), 100);
        // the frame of another ROI is the recorded frame (index 3) as the camera sends it at 16 x 12
        const auto roi = [this](int width, int height) {
            for (const auto& [address, value] : { std::pair { "0xD300", width }, std::pair { "0xD304", height } })
                ASSERT_TRUE(emulator
                                .control({ { "op", "set_register" }, { "camera", camera() }, { "address", address },
                                    { "value", value } })
                                .value("ok")
                                .toBool());
        };
        roi(16, 12);
        const qint64 small_start = emulator.last_seq();
        EXPECT_EQ(transfer(3, 3, 3, "transfer_complete"), QStringList({ "sent 1", "complete" }));
        const QJsonObject small = sent_since(small_start).value(1);
        EXPECT_LT(small.value("size").toInteger(), whole);
        EXPECT_EQ(sent[4].value("size").toInteger(), small.value("size").toInteger());
        EXPECT_EQ(sent[4].value("sample_digest").toString(), small.value("sample_digest").toString());
        EXPECT_FALSE(small.value("sample_digest").toString().isEmpty());
        roi(32, 24);
    }
    // a block of records has no picture to draw again: it is cut short
    fault({ { "action", "resize" }, { "number", 1 }, { "kind", "roi" } });
    const qint64 start = emulator.last_seq();
    EXPECT_EQ(transfer(7, 0, 19, "transfer_complete"), QStringList({ "resized 1", "sent 1", "complete" }));
    const auto resized = emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("event").toString() == "frame_resized"; }, 1000, start);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->value("resize").toString(), QStringLiteral("truncated"));
    const int records = udp() ? 32 : 64;
    EXPECT_EQ(resized->value("from_size").toInteger(), 20 * records);
    EXPECT_EQ(sent_since(start).value(1).value("size").toInteger(), 10 * records);
    // a rule the emulator cannot use is refused
    QJsonObject bad { { "op", "stream_fault" }, { "camera", camera() }, { "action", "resize" }, { "number", 1 },
        { "kind", "wider" } };
    EXPECT_FALSE(emulator.control(bad).value("ok").toBool());
}

TEST_P(TransferFaultsTest, ClosingTheStreamChannelStopsTheLiveStream)
{
    // The program closes the channel (0x0D00 := 0) when it lets the camera go; a channel opened
    // again later must not find the earlier live stream still running.
    const qint64 start = emulator.last_seq();
    const auto event_is = [this](const char* name) {
        return [this, name](const QJsonObject& e) {
            return e.value("camera").toString() == camera() && e.value("event").toString() == QLatin1StringView(name);
        };
    };
    ASSERT_EQ(writer->write(0xD314, 1), 0);
    ASSERT_TRUE(emulator.wait_for_log(event_is("frame_sent"), 5000, start));
    ASSERT_EQ(writer->write(0x0D00, 0), 0);
    const auto stop = emulator.wait_for_log(event_is("stop"), 3000, start);
    ASSERT_TRUE(stop);
    EXPECT_EQ(writer->read(0xD314), std::optional<uint32_t>(0));
    // A frame every millisecond while live: at most the frame on its way at the stop follows it.
    QTest::qWait(200);
    EXPECT_LE(sent_since(stop->value("seq").toInteger()).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothTransports, TransferFaultsTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "udp" : "tcp"; });


// ---- answers during a transfer -----------------------------------------------------------------

// A camera answers its registers whatever its stream is doing: while the older camera makes raw
// frames of 2048 x 1536 for a save (UDP) and the newer one a session block of four 1536 x 1024
// frames (TCP), the longest answer to a register read, and to the stop that ends the transfer, stays
// far below the time one such payload takes to make.
class AnswersDuringTransferTest : public selvane_test::EmulatorTest, public ::testing::WithParamInterface<bool> {
protected:
    static constexpr uint32_t FRAMES = 12;
    static constexpr uint32_t BIT_MODE = 48; // 12 bits
    static constexpr uint32_t RAW_TIFF = 0x80000003;

    bool udp() const { return GetParam(); }
    QString camera() const { return udp() ? OLDER : NEWER; }
    int width() const { return udp() ? 2048 : 1536; }
    int height() const { return udp() ? 1536 : 1024; }
    // the transfer: a save of frames 1..11, three of them watched; a session of frames 1..4, one block
    uint32_t last() const { return udp() ? FRAMES - 1 : 4; }
    int payloads() const { return udp() ? 3 : 1; }

    // Milliseconds this process takes to make the transfer's first payload the way the camera does:
    // the same source, and the payload's SHA-256.
    double payload_ms() const
    {
        emu::RawGeometry geometry;
        geometry.width = width();
        geometry.height = height();
        geometry.bit_mode = BIT_MODE;
        const emu::RecordedCapture capture(udp() ? 11 : 12, FRAMES, udp(), geometry);
        std::unique_ptr<emu::FrameSource> source;
        if (udp())
            source = std::make_unique<emu::RangeFrameSource>(capture, emu::FrameRange::from_registers(1, last(), 1, 1),
                emu::RangeFrameSource::Run::Once, RAW_TIFF, 90);
        else
            source = std::make_unique<emu::SessionFrameSource>(
                capture, emu::SessionLayout::make(capture, 1, last(), 0x10000, 0, 0), QByteArray());
        QElapsedTimer clock;
        clock.start();
        emu::StreamFrame frame;
        EXPECT_TRUE(source->next(frame));
        EXPECT_FALSE(QCryptographicHash::hash(frame.bytes, QCryptographicHash::Sha256).isEmpty());
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }

    int frames_sent_since(qint64 start) const
    {
        int sent = 0;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            sent += e.value("seq").toInteger() > start && e.value("event").toString() == "frame_sent";
        return sent;
    }

    // The camera with large raw frames, streaming to this process: UDP datagrams are never read
    // (the kernel drops what overflows), a TCP connection is drained on a thread of its own.
    void open_camera()
    {
        const QJsonObject registers { { "0xD300", width() }, { "0xD304", height() },
            { "0xC020", static_cast<int>(BIT_MODE) }, { "0xC294", static_cast<qint64>(RAW_TIFF) } };
        const QJsonObject stream { { "capture_frames", static_cast<int>(FRAMES) }, { "frame_interval_ms", 1 } };
        start_emulator(QJsonObject { { "time_scale", 1.0 },
            { "cameras",
                QJsonArray { QJsonObject { { "address", camera() }, { "generation", udp() ? "older" : "newer" },
                    { "stream", stream }, { "registers", registers } } } } });
        control.emplace(camera());
        ASSERT_EQ(control->write(0x0A00, 2), 0);
        ASSERT_EQ(control->write(0x0938, 60000), 0);
        if (udp()) {
            ASSERT_TRUE(receiver_udp.bind(PROGRAM, 0));
            ASSERT_EQ(control->write(0x0D18, PROGRAM.toIPv4Address()), 0);
            ASSERT_EQ(control->write(0x0D00, receiver_udp.localPort()), 0);
            return;
        }
        const qint64 before = emulator.last_seq();
        drain = std::thread([this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress(NEWER), 3957);
            if (!socket.waitForConnected(3000))
                return;
            std::vector<char> buffer(1 << 20);
            while (draining)
                if (socket.waitForReadyRead(20))
                    while (socket.read(buffer.data(), static_cast<qint64>(buffer.size())) > 0) {
                    }
        });
        ASSERT_TRUE(emulator.wait_for_log(
            [](const QJsonObject& e) { return e.value("event").toString() == "connected"; }, 5000, before));
    }

    void TearDown() override
    {
        draining = false;
        if (drain.joinable())
            drain.join();
        selvane_test::EmulatorTest::TearDown();
    }

    std::optional<RegisterWriter> control;
    QUdpSocket receiver_udp;
    std::atomic<bool> draining = true;
    std::thread drain;
};

TEST_P(AnswersDuringTransferTest, RegisterReadsAndTheStopAreAnsweredWhileLargePayloadsAreMade)
{
    ASSERT_NO_FATAL_FAILURE(open_camera());
    const double made_ms = payload_ms();
    ASSERT_GT(made_ms, 20.0) << "payloads this small show nothing";

    ASSERT_EQ(control->write(0xE924, 1), 0);
    ASSERT_EQ(control->write(0xE928, last()), 0);
    ASSERT_EQ(control->write(0xE918, 1), 0);
    const qint64 start = emulator.last_seq();
    std::vector<double> answer_ms;
    const auto answered = [&answer_ms](auto&& ask) {
        QElapsedTimer clock;
        clock.start();
        const bool ok = ask();
        answer_ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        return ok;
    };
    ASSERT_TRUE(answered([&] { return control->write(0xD314, udp() ? 3 : 8) == 0; }));
    // reads, one every 2 ms, while the camera makes and sends its payloads
    QElapsedTimer clock;
    clock.start();
    int reads = 0;
    int sent = 0;
    while (sent < payloads() && clock.elapsed() < 10000 + 20 * static_cast<qint64>(made_ms)) {
        ASSERT_TRUE(answered([&] { return control->read(0xD300) == static_cast<uint32_t>(width()); }));
        if (++reads % 16 == 0)
            sent = frames_sent_since(start);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GE(frames_sent_since(start), payloads());
    // a stop while the next payload is being made is answered as promptly
    ASSERT_TRUE(answered([&] { return control->write(0xD314, 0) == 0; }));
    // An answer that waited for the payload being made would make most answers slow (the payloads
    // are made one after another); on busy cores a few answers are late whatever the cause: nine in
    // ten must come within a quarter of a payload's making.
    std::sort(answer_ms.begin(), answer_ms.end());
    const double ninth_decile_ms = answer_ms.at(answer_ms.size() * 9 / 10);
    std::cout << "one payload made in " << made_ms << " ms; of " << answer_ms.size() << " answers nine in ten within "
              << ninth_decile_ms << " ms, the longest " << answer_ms.back() << " ms\n";
    EXPECT_LT(ninth_decile_ms, made_ms / 4);
}

// A single-frame step followed by a stop while its large frame is still being made (the program
// gives up on a step that is late): the frame goes out before the stream stops, with nothing after
// it. The same for a pause.
TEST_P(AnswersDuringTransferTest, AStepAskedForJustBeforeAStopOrPauseIsStillSent)
{
    ASSERT_NO_FATAL_FAILURE(open_camera());
    for (const uint32_t halt : { 0u, 16u }) {
        SCOPED_TRACE(halt == 0 ? "stop" : "pause");
        ASSERT_EQ(control->write(0xE918, 3), 0);
        const qint64 start = emulator.last_seq();
        ASSERT_EQ(control->write(0xD314, 4), 0);
        // the halt follows once the camera has taken the step, while its frame is being made; the
        // camera answers it once that frame is out, as long as the frame takes to make (the camera
        // itself gives up on the frame after 30 s)
        ASSERT_TRUE(emulator.wait_for_log(
            [](const QJsonObject& e) { return e.value("event").toString() == "start"; }, 5000, start));
        ASSERT_EQ(control->write(0xD314, halt, 30000), 0);
        ASSERT_TRUE(emulator.wait_for_log(
            [](const QJsonObject& e) { return e.value("event").toString() == "frame_sent"; }, 10000, start));
        QTest::qWait(200);
        QList<qint64> indexes;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("seq").toInteger() > start && e.value("event").toString() == "frame_sent")
                indexes.append(e.value("index").toInteger());
        EXPECT_EQ(indexes, QList<qint64> { 3 });
    }
}

INSTANTIATE_TEST_SUITE_P(BothTransports, AnswersDuringTransferTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "udp" : "tcp"; });

} // namespace transfer_faults_test
} // namespace
