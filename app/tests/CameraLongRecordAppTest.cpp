// Long record in the running program against the emulated newer camera: a recording made straight
// onto the camera's SD card, de-armed keeping it, is written, and its status opens the first CAP
// file of the recording in a playback window of the main window (the camera's own frames, in the
// colours the camera drew them), with the camera window minimised until that playback window
// closes. The captures the camera keeps on its media play in their colours too.

#include "CameraWindowTestSupport.h"

#include "CameraConfig.h"
#include "CameraEmulator.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "MediaTree.h"
#include "PlaybackCap.h"
#include "PlaybackMetaInfo.h"
#include "RecordedCapture.h"
#include "ScriptedAsker.h"
#include "kxPixmap.h"
#include "kxRawFile.h"
#include "pm_metadata.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

using namespace camera_window_app_test;

namespace {

const QString kLongRecordNewer = QStringLiteral("10.77.0.12");

// The samples of a frame as the playback window holds it (rows padded to 4 bytes; 8-bit samples
// one byte each, deeper ones 16-bit little-endian left-aligned), as the emulator's sample digest
// takes them: right-aligned 16-bit little-endian words, row after row.
QString lr_app_sample_digest(const QByteArray& frame, int width, int height, int bits)
{
    const int sample_bytes = bits == 8 ? 1 : 2;
    const int stride = (sample_bytes * width + 3) & ~3;
    if (frame.size() < qsizetype(stride) * height)
        return QStringLiteral("short frame of %1 bytes").arg(frame.size());
    QByteArray samples;
    samples.reserve(qsizetype(2) * width * height);
    const auto* bytes = reinterpret_cast<const uchar*>(frame.constData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uchar* at = bytes + qsizetype(y) * stride + qsizetype(sample_bytes) * x;
            const uint16_t value = bits == 8 ? at[0] : static_cast<uint16_t>((at[0] | (at[1] << 8)) >> (16 - bits));
            samples.append(static_cast<char>(value & 0xFF));
            samples.append(static_cast<char>(value >> 8));
        }
    return QString::fromLatin1(QCryptographicHash::hash(samples, QCryptographicHash::Sha256).toHex());
}

// The largest difference of one colour channel's mean over a block of 8 x 8 pixels between the
// picture a playback window shows and the picture the camera drew (its own demosaicing, as live
// view and review show it); -1 when the sizes differ. Two demosaicings differ at edges only, so
// the block means stay close; another scene, other colours or a black picture are far off.
int largest_block_difference(const QImage& shown, const QImage& drawn)
{
    if (shown.size() != drawn.size())
        return -1;
    const QImage a = shown.convertToFormat(QImage::Format_RGB888);
    const QImage b = drawn.convertToFormat(QImage::Format_RGB888);
    int largest = 0;
    for (int by = 0; by + 8 <= a.height(); by += 8)
        for (int bx = 0; bx + 8 <= a.width(); bx += 8)
            for (int c = 0; c < 3; ++c) {
                int sum_a = 0, sum_b = 0;
                for (int y = by; y < by + 8; ++y)
                    for (int x = bx; x < bx + 8; ++x) {
                        sum_a += a.constScanLine(y)[3 * x + c];
                        sum_b += b.constScanLine(y)[3 * x + c];
                    }
                largest = std::max(largest, std::abs(sum_a - sum_b) / 64);
            }
    return largest;
}

// Block means of a frame shown and the same frame drawn by the camera stay within this.
constexpr int kColourTolerance = 24;

class LongRecordAppTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
        // The camera list marks a camera missing after 80 unanswered scans: 4 s here, not 0.8 s, and
        // acknowledges may take 1.5 s. Nothing here is about a camera that goes away, and a slow
        // build or a loaded machine must not take the camera (and its window) away mid-recording.
        CameraDock::set_time_scale(0.2);
        hub_timeout_scale = 0.25;
        ASSERT_TRUE(share.isValid());
        // the camera's share as the program reaches it: the media root, one folder per camera
        qputenv("SELVANE_SHARE_ROOT", (share.path() + QStringLiteral("/%1")).toUtf8());
    }

    // With the program's log asked for, a failure shows the emulator's log too (commands, events
    // and the long record's own entries, with the emulator's times).
    void TearDown() override
    {
        if (HasFailure() && qEnvironmentVariableIsSet("SELVANE_TEST_LOG"))
            for (const QJsonObject& e : emulator.log())
                fprintf(stderr, "EMU %s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
        CameraWindowAppTest::TearDown();
        qunsetenv("SELVANE_SHARE_ROOT");
    }

    bool control(QJsonObject request)
    {
        request.insert("camera", kLongRecordNewer);
        return emulator.control(request).value("ok").toBool();
    }

    // The playback windows of CAP files in the main window's MDI area.
    QList<QMdiSubWindow*> cap_windows() const
    {
        QList<QMdiSubWindow*> found;
        for (QMdiSubWindow* sub : window->mdi_area()->subWindowList())
            if (qobject_cast<PlaybackCap*>(sub->widget()))
                found << sub;
        return found;
    }

    QTemporaryDir share;
    ScriptedAsker asker;
    BoxWatcher boxes;
};

} // namespace

TEST_F(LongRecordAppTest, AKeptRecordingOpensItsFirstCapFileInAPlaybackWindow)
{
    // The recording's frames are as small as the stream's: the file the camera writes at the end
    // stays small (full-size frames took 0.4 s to write here, seconds in the sanitizer builds).
    const QJsonObject setup { { "time_scale", 1.0 }, { "media_root", share.path() },
        { "cameras",
            QJsonArray { QJsonObject { { "address", kLongRecordNewer }, { "generation", "newer" },
                { "registers", QJsonObject { { "0x0938", 120000 }, { "0xE824", 500 }, { "0xD300", 64 }, { "0xD304", 48 } } },
                { "lr_buffer_frames", 100 },
                { "lr_write_ms", 300 },
                { "stream", QJsonObject { { "width", 64 }, { "height", 48 }, { "frame_interval_ms", 20 } } } } } } };
    ASSERT_NO_FATAL_FAILURE(start(QJsonDocument(setup).toJson().constData(), { kLongRecordNewer }));
    QPointer<CameraMDI> camera = open(kLongRecordNewer, true);
    ASSERT_TRUE(camera);
    ASSERT_TRUE(wait_controlling(kLongRecordNewer, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
    // long record on, onto the SD card (what the capture-mode page sets)
    ASSERT_TRUE(control({ { "op", "set_register" }, { "address", "0xC7B0" }, { "value", "0x44000000" } }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        camera->start_camera_read_reg(0xC7B0);
        return camera->is_long_record_on();
    }, 10000));
    camera->set_zzlr_destination("SDCARD", "mmcblk1p1", "/media/sd0", "SDCARD", 1, 16);

    camera->do_camera_arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_ARMED; }, 10000));
    // a buffer of the recording has reached the medium's queue
    ASSERT_TRUE(QTest::qWaitFor([&] { return ((camera->read_camera_cache(0xA050, nullptr) >> 8) & 0xFF) >= 1; }, 15000));
    ASSERT_TRUE(camera->dearm_camera(true, false));

    // written, back to live video, the status opens the recording's first file
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cap_windows().isEmpty(); }, 20000))
        << "state " << (camera ? int(camera->get_camera_state()) : -1) << " (-1: the window went away); boxes: "
        << boxes.boxes.size()
        << (boxes.boxes.isEmpty() ? "" : boxes.boxes.first().text.toStdString());
    ASSERT_TRUE(camera) << "the camera window went away";
    EXPECT_EQ(camera->get_camera_state(), CameraMDI::STATE_LIVE_VIDEO);
    ASSERT_EQ(cap_windows().size(), 1);
    QMdiSubWindow* playback_sub = cap_windows().first();
    auto* playback = qobject_cast<PlaybackCap*>(playback_sub->widget());
    QMdiSubWindow* camera_sub = window->find_camera_window(camera_key(kLongRecordNewer));
    ASSERT_TRUE(camera_sub);
    EXPECT_TRUE(camera_sub->isMinimized());
    EXPECT_TRUE(playback_sub->isMaximized()) << "the review opens maximised";

    // the file the camera wrote for the recording, on the share
    const auto long_record_entry = [&](const char* what) {
        return emulator.wait_for_log(
            [&](const QJsonObject& e) {
                return e.value("kind").toString() == "long_record" && e.value("what").toString() == QLatin1StringView(what);
            },
            1000);
    };
    const std::optional<QJsonObject> armed = long_record_entry("armed");
    const std::optional<QJsonObject> ended = long_record_entry("ended");
    ASSERT_TRUE(armed && ended);
    EXPECT_EQ(ended->value("status").toInt(-1), 0);
    const QString camera_path = QStringLiteral("%1/%2.cap")
                                    .arg(armed->value("path").toString())
                                    .arg(armed->value("first").toInt(), 7, 10, QLatin1Char('0'));
    const QString file = share.path() + "/" + kLongRecordNewer + camera_path;
    kxRawFile reader;
    ASSERT_TRUE(reader.open(file)) << file.toStdString();
    pm_metadata_type record {};
    ASSERT_TRUE(reader.readPmMetadata(&record));
    const uint32_t frames = reader.getFrameCount();
    ASSERT_GE(frames, 1u);

    // the playback window shows that file's frames: their number, and the first one's samples are
    // those the camera drew for it
    EXPECT_EQ(QFileInfo(playback->getFileName()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    EXPECT_EQ(playback->frameCount(), frames);
    ASSERT_TRUE(playback->metaInfo());
    emu::RawGeometry geometry;
    geometry.width = int(record.width);
    geometry.height = int(record.height);
    geometry.bit_mode = record.bit_mode;
    geometry.sensor_code = record.sensor_type;
    geometry.bayer = (record.sensor_type & 0xFF) == 'C';
    EXPECT_GE(geometry.width, 8);
    // what the camera's sensor saw, as its live view and review show it
    const emu::RecordedCapture drawn(
        emu::camera_scene_seed(QHostAddress(kLongRecordNewer).toIPv4Address()), frames, false, geometry);
    kxPixmap pixmap;
    const uint32_t first = playback->metaInfo()->getStartFrame();
    (void)playback->loadFrame(first, &pixmap, true);
    EXPECT_EQ(lr_app_sample_digest(playback->getRawImageBuffer(), geometry.width, geometry.height, geometry.bits()),
        drawn.raw_frame(0).sample_digest());
    const int difference = largest_block_difference(pixmap.toImage(), drawn.raw_frame(0).picture());
    EXPECT_GE(difference, 0) << "sizes differ";
    EXPECT_LE(difference, kColourTolerance);

    // closing the playback window brings the camera window back
    playback_sub->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !camera_sub->isMinimized(); }, 10000));
    EXPECT_TRUE(asker.questions.isEmpty()) << asker.questions.join('\n').toStdString();
}

// The captures the camera keeps on its media (8-bit and 12-bit) play with the colours they were
// recorded in; a capture record without the camera's colour normalisation showed them black.
TEST(CameraMediaCapturePlayback, CapturesOnTheCamerasMediaPlayInTheirColours)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray json = QStringLiteral(R"({"cameras": [{"address": "10.77.0.12", "generation": "newer",
        "media_root": "%1", "media_files": {"/media/sd0": {"captures": [
            {"number": 3, "width": 64, "height": 48, "frames": 2},
            {"number": 2, "width": 64, "height": 48, "frames": 2, "bit_mode": 48}]}}}]})")
                                .arg(folder.filePath("media"))
                                .toUtf8();
    QString error;
    const auto config = emu::parse_config(json, &error);
    ASSERT_TRUE(config) << error.toStdString();
    emu::CommandLog log;
    ASSERT_TRUE(log.open(folder.filePath("log.jsonl"), &error));
    emu::EmulatedCamera camera(config->cameras.first(), 1.0, nullptr);
    const emu::MediaTree tree(&camera, log, config->cameras.first());
    ASSERT_TRUE(tree.ready()) << tree.setup_error().toStdString();
    for (const char* name : { "0000003.cap", "0000002.cap" }) {
        SCOPED_TRACE(name);
        const QString camera_path = QStringLiteral("/media/sd0/captures/") + QLatin1StringView(name);
        PlaybackCap playback;
        ASSERT_TRUE(playback.setFile(*tree.host_path(camera_path)));
        ASSERT_TRUE(playback.metaInfo());
        kxRawFile reader;
        ASSERT_TRUE(reader.open(*tree.host_path(camera_path)));
        pm_metadata_type record {};
        ASSERT_TRUE(reader.readPmMetadata(&record));
        emu::RawGeometry geometry;
        geometry.width = int(record.width);
        geometry.height = int(record.height);
        geometry.bit_mode = record.bit_mode;
        geometry.sensor_code = record.sensor_type;
        geometry.bayer = (record.sensor_type & 0xFF) == 'C';
        ASSERT_TRUE(geometry.bayer);
        const emu::RecordedCapture drawn(emu::media_file_seed(camera_path), 2, false, geometry);
        for (uint32_t i = 0; i < 2; ++i) {
            kxPixmap pixmap;
            ASSERT_TRUE(playback.loadFrame(playback.metaInfo()->getStartFrame() + i, &pixmap, true)) << i;
            const int difference = largest_block_difference(pixmap.toImage(), drawn.raw_frame(i).picture());
            EXPECT_GE(difference, 0) << "sizes differ, frame " << i;
            EXPECT_LE(difference, kColourTolerance) << "frame " << i;
        }
    }
}
