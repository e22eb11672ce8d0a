// The video view on live streams from the camera emulator, both generations, colour and
// monochrome sensors: the view shows the scene, every frame the camera sends is received and
// handed back, the receiver's buffers and the image pool are whole after a pause, and frames whose
// bytes are not a picture keep the last picture.
#include "EmulatedStream.h"
#include "ViewTestSupport.h"

#include "KxMemoryPool.h"
#include "LogCapture.h"
#include "ZSPSocket.h"

#include <QFile>
#include <QJsonDocument>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

using namespace view_test;

namespace {

QJsonObject cameras()
{
    return QJsonDocument::fromJson(R"({
        "time_scale": 1.0,
        "cameras": [
            {"address": "10.77.0.11", "generation": "older", "sensor": "L13C",
             "stream": {"width": 160, "height": 120, "frame_interval_ms": 5}},
            {"address": "10.77.0.12", "generation": "newer", "sensor": "AL5M",
             "stream": {"width": 192, "height": 144, "frame_interval_ms": 5}},
            {"address": "10.77.0.13", "generation": "older", "sensor": "L13M",
             "stream": {"width": 160, "height": 120, "frame_interval_ms": 5}},
            {"address": "10.77.0.14", "generation": "newer", "sensor": "AL5C",
             "stream": {"width": 192, "height": 144, "frame_interval_ms": 5}}
        ]})")
        .object();
}

// Datagrams this network namespace's UDP sockets dropped for want of receive buffer
// (RcvbufErrors of /proc/net/snmp).
uint64_t udp_receive_buffer_drops()
{
    QFile file(QStringLiteral("/proc/net/snmp"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QList<QByteArray> names;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("Udp:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (names.isEmpty()) {
            names = fields;
            continue;
        }
        const qsizetype column = names.indexOf("RcvbufErrors");
        return column > 0 ? fields.value(column).toULongLong() : 0;
    }
    return 0;
}

struct Camera {
    const char* name;
    uint32_t host;
    const char* address;
    int index;
    bool udp;
    bool grey;
    QSize size;
};

const Camera cameras_under_test[] = {
    { "older colour", 0x0A4D000B, "10.77.0.11", 0, true, false, QSize(160, 120) },
    { "newer mono", 0x0A4D000C, "10.77.0.12", 1, false, true, QSize(192, 144) },
    { "older mono", 0x0A4D000D, "10.77.0.13", 2, true, true, QSize(160, 120) },
    { "newer colour", 0x0A4D000E, "10.77.0.14", 3, false, false, QSize(192, 144) },
};

class ViewStreamTest : public selvane_test::EmulatorTest, public ::testing::WithParamInterface<Camera> {
protected:
    static void SetUpTestSuite() { make_image_pool(); }

    int frames_sent(const QString& camera, qint64 after) const
    {
        int count = 0;
        for (const QJsonObject& entry : emulator.log(QStringLiteral("stream")))
            if (entry.value("event").toString() == "frame_sent" && entry.value("camera").toString() == camera
                && entry.value("seq").toInteger() > after)
                ++count;
        return count;
    }

    bool wait_stopped(qint64 after)
    {
        return emulator
            .wait_for_log([](const QJsonObject& e) { return e.value("event").toString() == "stop"; }, 5000, after)
            .has_value();
    }

    TempSettings settings;
};

TEST_P(ViewStreamTest, LiveFramesAreShownAndEveryBufferComesBack)
{
    const Camera& camera = GetParam();
    start_emulator(cameras());
    const QString address = QString::fromLatin1(camera.address);
    StreamWindow window;
    window.show();
    QString error;
    ASSERT_TRUE(window.open(camera.host, camera.udp, &error)) << error.toStdString();

    // live at 5 ms frames
    const qint64 mark = emulator.last_seq();
    const uint64_t drops_before = udp_receive_buffer_drops();
    ASSERT_TRUE(window.start_live(5, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.received >= 100; }, 10000));
    ASSERT_TRUE(window.stop_live(&error)) << error.toStdString();
    ASSERT_TRUE(wait_stopped(mark));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !window.video->holds_frame() && window.streamer->get_received_count() == 0; }, 3000));
    // Every frame the camera sent is received (datagrams may still be on their way), but for the
    // counted losses: a datagram the kernel dropped for want of receive buffer costs at most two
    // frames (a lost trailer takes the next frame's leader with it), a short frame one.
    // (the camera logs a frame once it has gone out: the one under way at the stop may be logged
    // after the program has it)
    (void)QTest::qWaitFor([&] { return frames_sent(address, mark) >= window.received; }, 3000);
    const int sent = frames_sent(address, mark);
    const auto lost_at_most = [&] {
        return 2 * int(udp_receive_buffer_drops() - drops_before) + int(window.streamer->get_short_frame_count());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.received + lost_at_most() >= sent; }, 3000))
        << window.received << " of " << sent;
    EXPECT_LE(window.received, sent);
    EXPECT_GE(window.received + lost_at_most(), sent);
    if (lost_at_most() == 0) {
        EXPECT_EQ(window.received, sent);
    }

    // after the pause the receiver's stock and the pool are whole (a frame still on its way when
    // the camera stopped is taken in first)
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window.streamer->get_free_buffer_count() == window.streamer->get_num_buffers()
                && !window.video->holds_frame();
        },
        3000))
        << window.streamer->get_free_buffer_count() << " of " << window.streamer->get_num_buffers();

    // the scene is shown, grey for a monochrome sensor
    QPixmap shown;
    window.video->get_pixmap(shown);
    ASSERT_EQ(shown.size(), camera.size);
    EXPECT_EQ(shown.toImage().isGrayscale(), camera.grey);

    const auto pool = KX_MEMPOOL::KxMemoryPool::GetStatus();
    EXPECT_GE(pool.memoryBlocksFree.size() + 1, std::size_t(pool.existingBlocks));

    // frames that are no picture keep the last one
    for (const char* kind : { "png", "garbage", "truncated" }) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(emulator
                        .control({ { "op", "stream_fault" }, { "camera", camera.index }, { "action", "content" },
                            { "kind", kind }, { "count", -1 } })
                        .value("ok")
                        .toBool());
        selvane_test::LogCapture log;
        const qint64 before = shown.cacheKey();
        const int received = window.received;
        const qint64 fault_mark = emulator.last_seq();
        ASSERT_TRUE(window.start_live(5, &error));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.received >= received + 20; }, 10000));
        ASSERT_TRUE(window.stop_live(&error));
        ASSERT_TRUE(wait_stopped(fault_mark));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.video->holds_frame(); }, 3000));
        QPixmap now;
        window.video->get_pixmap(now);
        EXPECT_EQ(now.cacheKey(), before);
        EXPECT_TRUE(log.contains(KX_LOG::Level::Error, "LoadFromData() failed."));
        ASSERT_TRUE(emulator.control({ { "op", "clear_stream_faults" } }).value("ok").toBool());
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.streamer->get_free_buffer_count() == window.streamer->get_num_buffers(); }, 3000))
        << window.streamer->get_free_buffer_count() << " of " << window.streamer->get_num_buffers();
}

INSTANTIATE_TEST_SUITE_P(Cameras, ViewStreamTest, ::testing::ValuesIn(cameras_under_test),
    [](const ::testing::TestParamInfo<Camera>& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

} // namespace
