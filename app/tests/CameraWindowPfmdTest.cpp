// Per-frame metadata through a camera window in the main window, against both emulated cameras in
// review: the download of a capture's records over the image stream (equal to what the camera
// sent), the records of reviewed frames through 0xC304/0xC104 and 0xC7D4 in the status strip and
// the cache, refused and unanswered requests, and a download that keeps timing out.

#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraStream.h"
#include "JumpDialog.h"
#include "eventFilterDlg.h"
#include "kxSlider.h"
#include "SaveVideo.h"
#include "ScriptedAsker.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <QCryptographicHash>
#include <QApplication>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QComboBox>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtEndian>

using namespace camera_window_app_test;

namespace {

constexpr int kPfmdFrames = 40;

struct Generation {
    const char* name;
    const char* ip;
    int record_size;
};

const Generation kPfmdOlder { "older", "10.77.0.11", 32 };
const Generation kPfmdNewer { "newer", "10.77.0.12", 64 };

class CameraPfmdTest : public CameraWindowAppTest, public ::testing::WithParamInterface<Generation> {
protected:
    static void SetUpTestSuite()
    {
        CameraWindowAppTest::SetUpTestSuite();
        log_to_stderr_when_asked();
    }

    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        // a camera is marked missing after 80 unanswered scans: 4 s here, not 0.8 s, so that a
        // loaded machine does not take the camera away in the middle of a test
        CameraDock::set_time_scale(0.2);
        // acknowledges may take 1.5 s: a late one would drop the request the test waits for
        hub_timeout_scale = 0.25;
    }

    // With the program's log asked for, a failure shows the camera's command log too.
    void TearDown() override
    {
        if (HasFailure() && qEnvironmentVariableIsSet("SELVANE_TEST_LOG"))
            for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
                fprintf(stderr, "EMU %s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
        CameraWindowAppTest::TearDown();
    }

    QString ip() const { return QString::fromLatin1(GetParam().ip); }
    bool older() const { return GetParam().record_size == 32; }

    // The camera holds a recording of kPfmdFrames small frames; the window is in review with its strip
    // ready.
    CameraMDI* open_review()
    {
        start(QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
            {"address": "%1", "generation": "%2", "held_recording": true,
             "registers": {"0xE824": 50, "0xD300": 64, "0xD304": 48},
             "stream": {"width": 64, "height": 48, "frame_interval_ms": 20, "capture_frames": %3}}]})json")
                  .arg(ip(), QLatin1String(GetParam().name))
                  .arg(kPfmdFrames)
                  .toUtf8()
                  .constData(),
            { ip() });
        CameraMDI* camera = open(ip(), true);
        if (!camera || !wait_controlling(ip())
            || !QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000)) {
            ADD_FAILURE() << "no live video from " << ip().toStdString();
            return nullptr;
        }
        QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
        const qint64 before_review = emulator.last_seq();
        camera->do_camera_review();
        if (!QTest::qWaitFor([&] { return !ready.isEmpty(); }, 8000)
            || camera->get_camera_state() != CameraMDI::STATE_REVIEW) {
            ADD_FAILURE() << "no review";
            return nullptr;
        }
        CameraReview* strip = camera->get_review_strip();
        EXPECT_TRUE(QTest::qWaitFor([&] { return strip->has_reviewable_range() && strip->isEnabled(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC140, nullptr) == kPfmdFrames; }, 3000));
        // The review asks for its first frame 750 ms after it is ready: that single frame goes by
        // first (a stream fault a test sets next would otherwise meet it, not the transfer).
        EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip(), 0xD314, before_review).contains(4u); }, 10000))
            << "the review's first frame";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return camera->is_stream_paused() && !camera->is_single_frame_pending(); }, 10000));
        return camera;
    }

    // Downloads the whole capture's records as the event search does; true once they are in.
    bool download(CameraMDI* camera, int timeout_ms = 8000)
    {
        QSignalSpy received(camera, &CameraMDI::raw_metadata_received);
        camera->set_downloading_pfmd(true);
        camera->stream_metadata();
        return QTest::qWaitFor([&] { return !received.isEmpty(); }, timeout_ms);
    }

    // Digests of the blocks of records the camera streamed after seq (pictures have a format).
    QStringList sent_digests(qint64 after) const
    {
        QStringList digests;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("camera").toString() == ip() && e.value("event").toString() == "frame_sent"
                && e.value("seq").toInteger() > after && !e.contains("format"))
                digests << e.value("digest").toString();
        return digests;
    }

    // A record of the download as the camera serves single records (little-endian words).
    QByteArray served_form(const QByteArray& downloaded) const
    {
        if (!older())
            return downloaded;
        QByteArray record(downloaded.size(), '\0');
        for (int i = 0; i + 4 <= downloaded.size(); i += 4)
            qToLittleEndian(qFromBigEndian<uint32_t>(downloaded.constData() + i), record.data() + i);
        return record;
    }

    static uint32_t word(const QByteArray& record, int index)
    {
        return qFromLittleEndian<uint32_t>(record.constData() + 4 * index);
    }

    void fault(const char* address, const char* action, int count = 1)
    {
        control({ { "op", "fault" }, { "camera", ip() }, { "command", "WRITEREG" }, { "address", address },
            { "action", action }, { "status", "0x8002" }, { "count", count } });
    }

    ScriptedAsker asker;
};

} // namespace

TEST_P(CameraPfmdTest, DownloadedRecordsAreTheCamerasAndReviewedRecordsFillTheStrip)
{
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    const int size = GetParam().record_size;

    // the download: one block of kPfmdFrames records, exactly what the camera streamed
    const qint64 mark = emulator.last_seq();
    ASSERT_TRUE(download(camera));
    EXPECT_TRUE(camera->raw_metadata_ok());
    const QByteArray raw = camera->get_raw_metadata();
    ASSERT_EQ(raw.size(), kPfmdFrames * size);
    EXPECT_EQ(written(ip(), 0xD314, mark).count(7u), 1) << "mode 7";
    // the camera logs a block once it has gone out: the download may have ended first
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sent_digests(mark).isEmpty(); }, 10000));
    EXPECT_EQ(sent_digests(mark),
        QStringList { QString::fromLatin1(QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toHex()) });
    for (int i = 0; i < kPfmdFrames; ++i)
        ASSERT_EQ(word(served_form(raw.mid(i * size, size)), 3), static_cast<uint32_t>(i)) << "hardware frame number";
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->is_stream_paused(); }, 3000));

    // a reviewed frame's record, asked for twice while queued: one 0xC304 write, then the 0xC104
    // block in the cache and the strip
    const qint64 review_mark = emulator.last_seq();
    camera->request_frame_metadata(7, true);
    camera->request_frame_metadata(7, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_cached(7) && camera->pfmd_display_queue().isEmpty(); }, 3000));
    EXPECT_EQ(written(ip(), 0xC304, review_mark), QList<uint32_t> { 7u });
    EXPECT_EQ(camera->pfmd_cached_record(7), served_form(raw.mid(7 * size, size)));
    CameraInfo* info = camera->get_status_strip();
    const QString markers = info->get_markers_text();
    EXPECT_FALSE(markers.isEmpty());

    // shown again from the cache without asking the camera; frame 15 has other markers
    camera->get_review_strip()->set_current_frame(15);
    camera->request_frame_metadata(15, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_cached(15) && camera->pfmd_display_queue().isEmpty(); }, 3000));
    EXPECT_NE(info->get_markers_text(), markers) << "marker 0 toggles every 10 frames";
    const qint64 cached_mark = emulator.last_seq();
    camera->get_review_strip()->set_current_frame(7);
    // the menu toggle shows the strip's per-frame row and the reviewed frame's record at once
    const bool shown_before = info->get_show_pfmd();
    camera->do_camera_pfmd();
    EXPECT_NE(info->get_show_pfmd(), shown_before);
    if (shown_before)
        camera->do_camera_pfmd();
    EXPECT_TRUE(info->get_show_pfmd());
    EXPECT_EQ(info->get_markers_text(), markers);
    shot(camera, QStringLiteral("pfmd-") + QLatin1String(GetParam().name));
    QTest::qWait(100);
    EXPECT_TRUE(written(ip(), 0xC304, cached_mark).isEmpty());

    // frame times: from the download while it is there, then from the camera (0xC7D4 on the newer
    // generation, 0xC304 on the older)
    const double t12 = CameraMDI::raw_record_time(raw, 0, 12, size, older());
    EXPECT_GT(t12, 0.0);
    EXPECT_DOUBLE_EQ(camera->get_frame_time(12), t12);
    camera->clear_raw_metadata();
    const qint64 time_mark = emulator.last_seq();
    EXPECT_EQ(camera->get_frame_time(12), 0.0) << "asked for, not yet here";
    EXPECT_EQ(camera->get_frame_time(12), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_cached(12); }, 3000));
    EXPECT_DOUBLE_EQ(camera->get_frame_time(12), t12);
    EXPECT_EQ(written(ip(), older() ? 0xC304 : 0xC7D4, time_mark), QList<uint32_t> { 12u });
    EXPECT_TRUE(asker.questions.isEmpty()) << asker.questions.join('\n').toStdString();
}

TEST_P(CameraPfmdTest, TheReviewPanelReadyAgainLeavesADownloadAloneAndLeavesNoRetryBehind)
{
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
    QSignalSpy received(camera, &CameraMDI::raw_metadata_received);
    // the records come 1.5 s late; meanwhile the strip reads its panel again (it does so when the
    // recording's state changes) and the window gets its review ready once more
    control({ { "op", "stream_fault" }, { "camera", ip() }, { "action", "stall" }, { "stall_ms", 1500 },
        { "count", 1 } });
    camera->set_downloading_pfmd(true);
    camera->stream_metadata();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return camera->get_streamer()->get_state() == CAMERA_STREAM::STATE_SAVE_METADATA; }, 3000));
    camera->review_panel_ready();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, 6000)) << "the download was stopped";
    EXPECT_TRUE(camera->raw_metadata_ok());
    // the download is over (the event search's completion clears the flag; nobody searches here):
    // until then review_panel_ready waits for the search
    camera->set_downloading_pfmd(false);
    // the window waited for the pause with a retry; made ready now by another way (as when the
    // capture record arrives), no retry is left to make it ready again later and pause whatever
    // the stream then does
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_stream_paused(); }, 3000));
    camera->review_panel_ready();
    ASSERT_FALSE(ready.isEmpty());
    ready.clear();
    QTest::qWait(2500);
    EXPECT_TRUE(ready.isEmpty());
}

TEST_P(CameraPfmdTest, ARefusedOrUnansweredRequestDropsItsFrameAndTheNextOneIsServed)
{
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);

    // 0xC304 refused for frame 3: frame 4, queued behind it, is still written and shown
    qint64 mark = emulator.last_seq();
    fault("0xC304", "status");
    camera->request_frame_metadata(3, true);
    camera->request_frame_metadata(4, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_cached(4) && camera->pfmd_display_queue().isEmpty(); }, 3000))
        << camera->pfmd_display_queue().size();
    EXPECT_FALSE(camera->pfmd_cached(3));
    EXPECT_EQ(written(ip(), 0xC304, mark), (QList<uint32_t> { 3u, 4u }));
    EXPECT_EQ(word(camera->pfmd_cached_record(4), 3), 4u);

    // an unanswered 0xC304 write: after the acknowledge time-out the queue goes on
    mark = emulator.last_seq();
    fault("0xC304", "drop");
    camera->request_frame_metadata(5, true);
    camera->request_frame_metadata(6, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_display_queue().isEmpty(); }, 5000));
    EXPECT_FALSE(camera->pfmd_cached(5));
    ASSERT_TRUE(camera->pfmd_cached(6));
    EXPECT_EQ(word(camera->pfmd_cached_record(6), 3), 6u);
    EXPECT_EQ(written(ip(), 0xC304, mark), (QList<uint32_t> { 5u, 6u }));

    if (older())
        return;
    // 0xC7D4 refused for frame 24: frame 25's record is filed under 25, not under 24
    mark = emulator.last_seq();
    fault("0xC7D4", "status");
    EXPECT_EQ(camera->get_frame_time(24), 0.0);
    EXPECT_EQ(camera->get_frame_time(25), 0.0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->pfmd_time_queue().isEmpty(); }, 3000));
    QTest::qWait(100);
    EXPECT_FALSE(camera->pfmd_cached(24));
    ASSERT_TRUE(camera->pfmd_cached(25));
    EXPECT_EQ(word(camera->pfmd_cached_record(25), 3), 25u);
    EXPECT_EQ(written(ip(), 0xC7D4, mark), (QList<uint32_t> { 24u, 25u }));
}

TEST_P(CameraPfmdTest, FourMetadataTimeOutsEndWithCameraNetworkProblem)
{
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    camera->get_streamer()->set_timing_scale(0.1);
    // every attempt loses the download's only block
    control({ { "op", "stream_fault" }, { "camera", ip() }, { "action", "skip" }, { "number", 1 }, { "count", 100 }, { "step", false } });
    const qint64 mark = emulator.last_seq();
    EXPECT_FALSE(download(camera, 1500));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.questions.isEmpty(); }, 20000));
    EXPECT_EQ(asker.questions, QStringList { QStringLiteral("Camera Network Problem|There were too many network "
                                                            "related errors to download the metadata.") });
    EXPECT_EQ(camera->get_metadata_retry_count(), 3u);
    EXPECT_EQ(written(ip(), 0xD314, mark).count(7u), 4) << "the first attempt and three restarts";
    QTest::qWait(500);
    EXPECT_EQ(written(ip(), 0xD314, mark).count(7u), 4) << "and no more";
    EXPECT_EQ(asker.questions.size(), 1);
}

TEST_P(CameraPfmdTest, ASaveDownloadsTheRecordsBeforeTheFramesAndKeepsThem)
{
    QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), true);
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString folder = out.filePath(QStringLiteral("save"));
    QDir().mkpath(folder);

    // frames 10..29 as a BMP stack with the per-frame records
    KX_SAVER::SAVE_PARAMS p;
    p.stream_type = KX_SAVER::BMP_STACK;
    p.image_input_type = p.image_output_type = KX_SAVER::BMP;
    p.clip_start = 10;
    p.clip_end = 29;
    p.frame_start = 10;
    p.frame_end = 29;
    p.jpeg_quality = 80;
    p.playback_rate = 30;
    p.destination = KX_SAVER::DESTINATION_PC;
    p.dest_path = folder;
    p.tag = QStringLiteral("t");
    p.save_pfmd = true;
    QSignalSpy finished(camera, &CameraMDI::save_finished);
    QSignalSpy errors(camera, &CameraMDI::save_error_reported);
    const qint64 mark = emulator.last_seq();
    ASSERT_TRUE(engine->configure(p));
    camera->start_local_save(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty() || !errors.isEmpty(); }, 20000))
        << asker.notices.join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty());

    // mode 7 over the saved range, then the frames (mode 3)
    const QList<uint32_t> modes = written(ip(), 0xD314, mark);
    const qsizetype records_at = modes.indexOf(7u);
    ASSERT_GE(records_at, 0);
    EXPECT_GT(modes.indexOf(3u, records_at), records_at) << "the records come before the frames";
    const QByteArray raw = camera->get_raw_metadata();
    const int size = GetParam().record_size;
    ASSERT_EQ(raw.size(), 20 * size);
    EXPECT_EQ(camera->get_raw_metadata_first(), 10u);
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(word(served_form(raw.mid(i * size, size)), 3), static_cast<uint32_t>(10 + i));

    // the records file beside the frames holds them as downloaded
    QStringList pm;
    QDirIterator it(folder, { QStringLiteral("*.pm") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pm << it.next();
    ASSERT_EQ(pm.size(), 1) << pm.join(' ').toStdString();
    QFile file(pm.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), raw);

    // the trigger (frame 20) lies inside the range: its time is its own record's
    const double trigger = CameraMDI::raw_record_time(raw, 10, 20, size, older());
    EXPECT_GT(trigger, 0.0);
    EXPECT_DOUBLE_EQ(camera->get_trigger_time(), trigger);
    EXPECT_TRUE(asker.questions.isEmpty()) << asker.questions.join('\n').toStdString();
}

TEST_P(CameraPfmdTest, ASaveWhoseRecordsKeepTimingOutIsCancelled)
{
    QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), true);
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    camera->get_streamer()->set_timing_scale(0.1);
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    KX_SAVER::SAVE_PARAMS p;
    p.stream_type = KX_SAVER::BMP_STACK;
    p.image_input_type = p.image_output_type = KX_SAVER::BMP;
    p.clip_end = kPfmdFrames - 1;
    p.frame_end = kPfmdFrames - 1;
    p.jpeg_quality = 80;
    p.destination = KX_SAVER::DESTINATION_PC;
    p.dest_path = out.path();
    p.tag = QStringLiteral("t");
    control({ { "op", "stream_fault" }, { "camera", ip() }, { "action", "skip" }, { "number", 1 }, { "count", 100 }, { "step", false } });
    const qint64 mark = emulator.last_seq();
    // The engine's cancel holds only until the camera reports its save idle again (its
    // save-state poll reads 0xC298): it is looked at when the operator is told.
    bool cancelled_when_told = false;
    asker.while_asking = [&] { cancelled_when_told = engine->isUserCancelled(); };
    ASSERT_TRUE(engine->configure(p));
    camera->start_local_save(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.questions.isEmpty(); }, 20000));
    asker.while_asking = nullptr;
    EXPECT_EQ(asker.questions.first(), QStringLiteral("Camera Network Problem|There were too many network "
                                                      "related errors to download the metadata."));
    // each attempt fetched the capture record again, then the records; no frames were asked for
    EXPECT_EQ(written(ip(), 0xC2A0, mark).size(), 4);
    EXPECT_EQ(written(ip(), 0xD314, mark).count(7u), 4);
    EXPECT_FALSE(written(ip(), 0xD314, mark).contains(3u));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip(), 0xC298, mark).contains(0u); }, 10000))
        << "the save is cancelled in the camera";
    EXPECT_TRUE(cancelled_when_told) << "the save is cancelled in the engine";
}

// Event markers switched on in review through the Event Marker Control dialog: the window downloads
// the capture's records, marks the frames of the emulated marker line (high for frames 10-19 and
// 30-39) relative to the trigger frame and draws the I/O graphs; Jump To Time then moves the strip
// to the frame chosen.
TEST_P(CameraPfmdTest, EventMarkersFromTheMarkerLineGraphsAndJumpToTime)
{
    CameraMDI* camera = open_review();
    ASSERT_NE(camera, nullptr);
    CameraReview* strip = camera->get_review_strip();
    QSignalSpy complete(camera, &CameraMDI::event_search_complete);
    // the marker line also high for frames 0-4, set for the range in one request
    const QJsonObject words = control({ { "op", "record_words" }, { "camera", ip() }, { "first", 0 }, { "last", 4 },
        { "words", QJsonObject { { "2", "0x01000001" } } } });
    ASSERT_TRUE(words.value("ok").toBool()) << QJsonDocument(words).toJson().constData();
    EXPECT_FALSE(emulator.control({ { "op", "record_words" }, { "camera", ip() }, { "first", 38 }, { "last", 40 },
                     { "words", QJsonObject { { "2", "0x01000001" } } } })
                     .value("ok")
                     .toBool())
        << "a range past the recording is refused";
    const qint64 mark = emulator.last_seq();
    // the dialog answered: markers on, graphs on, the marker line "high"
    QTimer::singleShot(300, camera, [&] {
        auto* dialog = qobject_cast<eventFilterDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("event_enable"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("graph_display"))->setChecked(true);
        dialog->select(older() ? "ao" : "si")->setCurrentIndex(3);
        dialog->accept();
    });
    camera->do_camera_events();
    ASSERT_TRUE(camera->uses_event_markers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !complete.isEmpty(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sent_digests(mark).isEmpty(); }, 10000))
        << "the records came over the image stream";
    EXPECT_EQ(camera->get_raw_metadata().size(), kPfmdFrames * GetParam().record_size);
    const int base = int(camera->read_camera_cache(0xC180, nullptr));
    const QList<int> expected { 0 - base, 0x7FFFFFFF, 4 - base, 10 - base, 0x7FFFFFFF, 19 - base, 30 - base,
        0x7FFFFFFF, 39 - base };
    EXPECT_EQ(camera->get_event_marks(), expected);
    EXPECT_EQ(strip->event_marks(), expected);
    ASSERT_TRUE(strip->io_graphs_shown());
    const ReviewGraphData& graphs = strip->graph_data();
    ASSERT_EQ(graphs.sample_count(), kPfmdFrames);
    // the older graph byte holds the levels, the newer one (byte 9) the edge flags
    const int channel = older() ? 0 : 3;
    for (int k = 0; k < kPfmdFrames; ++k) {
        const int want = older() ? (k < 5 || ((k / 10) & 1)) : (k > 0 && k % 10 == 0);
        ASSERT_EQ(int(graphs.channel(channel)[k]), want) << k;
    }
    // the picture wide enough for the whole strip (the shot helper's 1000 pixels cut it)
    if (const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR"); !folder.isEmpty()) {
        window->resize(1500, 950);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(camera->parentWidget()))
            sub->showMaximized();
        QTest::qWait(300);
        window->grab().save(folder + QStringLiteral("/event-markers-") + QLatin1String(GetParam().name) + ".png");
    }

    // Jump To Time: the dialog answered with frame 25 of the clip
    ASSERT_TRUE(strip->isEnabled());
    QTimer::singleShot(300, camera, [&] {
        auto* dialog = qobject_cast<JumpDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->slider()->setValue(int(camera->get_clip_start()) + 25);
        dialog->accept();
    });
    strip->findChild<QToolButton*>(QStringLiteral("tb_time_jump"))->click();
    EXPECT_EQ(camera->get_current_frame(), camera->get_clip_start() + 25);

    // markers off: the strip's marks go
    QTimer::singleShot(300, camera, [&] {
        auto* dialog = qobject_cast<eventFilterDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QCheckBox*>(QStringLiteral("event_enable"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("graph_display"))->setChecked(false);
        dialog->accept();
    });
    camera->do_camera_events();
    EXPECT_TRUE(strip->event_marks().isEmpty());
    EXPECT_FALSE(strip->io_graphs_shown());
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, CameraPfmdTest, ::testing::Values(kPfmdOlder, kPfmdNewer),
    [](const ::testing::TestParamInfo<Generation>& info) { return std::string(info.param.name); });
