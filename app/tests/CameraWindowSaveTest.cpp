// Saving a reviewed capture through its camera window, against both emulated cameras: the set-up
// the camera sees (comment, capture record, JPEG quality, range, format, the other camera paused and
// resumed), and losses on the way (skipped, repeated and never-sent frames, a stream that stops, a
// lost session block, a cancel), each output compared with a lossless save.

#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "SelectItemDlg.h"
#include "SelectItemDlgForm.h"
#include "ZSPSocket.h"
#include "kxOverlay.h"
#include "CameraStream.h"
#include "KxMemoryBlock.h"
#include "SaveVideo.h"
#include "SaveAsker.h"
#include "SaveDialog.h"
#include "ui_SaveDialog.h"
#include "ScriptedAsker.h"
#include "kxProgressDialog.h"
#include "kxProgressStatusHook.h"
#include "Logger.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QJsonArray>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <optional>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace camera_window_save_test {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");
constexpr int kFrames = 40;

// Two cameras, each holding a recording of 40 frames of 320 x 240; 0xC010 small enough that a
// whole-capture session is a few blocks.
const char* const kSaveCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "held_recording": true,
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 40},
         "registers": {"0xD300": 320, "0xD304": 240}},
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 40},
         "registers": {"0xD300": 320, "0xD304": 240, "0xC010": 3145728}}
    ]})json";

class CameraSaveTest : public CameraWindowAppTest, public ::testing::WithParamInterface<bool> {
protected:
    static QString camera_ip() { return GetParam() ? OLDER : NEWER; }
    static QString other_ip() { return GetParam() ? NEWER : OLDER; }

    static void SetUpTestSuite()
    {
        // frames of 320 x 240 up to 16 bits a sample, and the session's 20 MiB blocks
        if (!KX_MEMPOOL::KxMemoryPool::PoolExists())
            KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(10, 0x1400000, 2);
        CameraWindowAppTest::SetUpTestSuite();
    }

    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
        ASSERT_TRUE(out.isValid());
        QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), false);
    }

    // Opens both cameras live (in that order: the last one opened is the active window, which the
    // control panels follow), then puts `ip` in review with its strip ready.
    CameraMDI* open_review(const QString& ip, const char* setup = kSaveCameras,
        const QStringList& order = { OLDER, NEWER }, const std::function<void()>& before_review = {})
    {
        start(setup, { OLDER, NEWER });
        for (const QString& each : order) {
            CameraMDI* camera = open(each, true);
            if (!camera || !wait_controlling(each)
                || !QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000)) {
                ADD_FAILURE() << "no live camera " << each.toStdString();
                return nullptr;
            }
            cameras.insert(each, camera);
        }
        CameraMDI* camera = cameras.value(ip);
        other = cameras.value(ip == OLDER ? NEWER : OLDER);
        EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000));
        if (before_review)
            before_review();
        QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
        const qint64 review_started = emulator.last_seq();
        camera->do_camera_review();
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 20000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_capture_record().size() == 648; }, 5000));
        // The review has shown its frame (a single frame asked of the camera, with the stream format
        // written): a slow build asks for it after the strip is ready, and the save must not meet it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return !written(ip, 0xC294, review_started).isEmpty()
                    && !camera->get_streamer()->is_single_frame_pending();
            },
            10000))
            << "the review did not show its frame";
        // The save's frame watch is the program's own: a save expected to finish must not fail on a
        // loaded machine because its first frame came later than a shortened watch (five watches of
        // 200 ms at a scale of 0.1). The cases that wait for a time-out shorten it themselves.
        camera->get_streamer()->set_timing_scale(1.0);
        return camera;
    }

    static bool streaming(CameraMDI* camera)
    {
        return camera && camera->get_camera_info() && camera->get_camera_info()->stream_running;
    }

    static KX_SAVER::SAVE_PARAMS params(KX_SAVER::STREAM_TYPE type, const QString& folder, int first = 0,
        int last = kFrames - 1)
    {
        KX_SAVER::SAVE_PARAMS p;
        p.stream_type = type;
        switch (type) {
        case KX_SAVER::BMP_STACK:
            p.image_input_type = p.image_output_type = KX_SAVER::BMP;
            break;
        case KX_SAVER::TIF_STACK:
            p.image_input_type = p.image_output_type = KX_SAVER::TIF;
            break;
        default:
            p.image_input_type = p.image_output_type = KX_SAVER::JPEG;
            break;
        }
        p.clip_start = first;
        p.clip_end = last;
        p.frame_start = uint32_t(first);
        p.frame_end = uint32_t(last);
        p.jpeg_quality = 80;
        p.playback_rate = 30;
        p.destination = KX_SAVER::DESTINATION_PC;
        p.comment = QStringLiteral("saved by the camera window test");
        p.dest_path = folder;
        p.tag = QStringLiteral("t");
        return p;
    }

    // Enters the save as the Save command does, and waits for its end (finished or reported).
    // False when the engine refused the configuration. The program's own frame watch ends a save
    // whose frames stop coming (with its report), so the wait ends with the save: the bound only
    // guards against a hang. A save whose frames keep coming takes as long as they take: on two
    // loaded cores the older camera's 40 frames (160 paced datagrams each), behind a late review
    // frame of 4 s, were at 29 of 40 after 20 s.
    bool run_save(CameraMDI* camera, const KX_SAVER::SAVE_PARAMS& p, int timeout_ms = 60000)
    {
        QDir().mkpath(p.dest_path);
        SaveVideo* engine = camera->get_save_video();
        if (!engine)
            return false;
        finished = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_finished);
        reported = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_timeout);
        errors = std::make_unique<QSignalSpy>(camera, &CameraMDI::save_error_reported);
        save_started = emulator.last_seq();
        if (!engine->start_overlay_render(p) || !engine->configure(p))
            return false;
        if (p.stream_type == KX_SAVER::CAP_PARTITION)
            camera->start_session_save();
        else
            camera->start_local_save(true);
        const bool ended = QTest::qWaitFor(
            [&] { return !finished->isEmpty() || !reported->isEmpty() || !errors->isEmpty(); }, timeout_ms);
        if (!ended) {
            QString info;
            uint32_t expected = 0, received = 0, saved = 0;
            bool ok = false, complete = false;
            engine->getSaveStatus(info, expected, received, saved, ok, complete);
            fprintf(stderr, "the save did not end: stream state %u, set up %d, finished %d; %s; the camera sent %lld frames\n",
                camera->get_streamer() ? camera->get_streamer()->get_state() : 0u, engine->isSetUpForSave(),
                engine->hasSavingFinished(), info.toStdString().c_str(),
                static_cast<long long>(stream_events(cameras.key(camera), QStringLiteral("frame_sent"), save_started).size()));
        }
        if (qEnvironmentVariableIsSet("SELVANE_TEST_LOG"))
            for (const QJsonObject& e : emulator.log())
                if (e.value("seq").toInteger() > save_started && e.value("kind").toString() != "command")
                    fprintf(stderr, "EMU %s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
        return ended;
    }

    // Every file below folder as "relative path sha256", sorted; notes and statistics left out.
    static QStringList digests(const QString& folder, const QStringList& suffixes)
    {
        QStringList rows;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!suffixes.contains(QFileInfo(path).suffix().toLower()))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            rows << QDir(folder).relativeFilePath(path) + QLatin1Char(' ')
                    + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        }
        rows.sort();
        return rows;
    }

    // The folder names carry the time of the save: compare the file names below the save folder.
    static QStringList leaf_digests(const QString& folder, const QStringList& suffixes)
    {
        QStringList rows;
        for (const QString& row : digests(folder, suffixes))
            rows << row.section(QLatin1Char('/'), -1);
        rows.sort();
        return rows;
    }

    // The note beside an incomplete CAP file in folder, once it names the missing blocks (written as
    // the save's output is closed, which may come after the box); what it says at the bound otherwise.
    static QString missing_blocks_note(const QString& folder, int timeout_ms = 10000)
    {
        QString note;
        // the caller checks what the note says, at the bound too
        static_cast<void>(QTest::qWaitFor(
            [&] {
                QDirIterator it(folder, { QStringLiteral("*.txt") }, QDir::Files, QDirIterator::Subdirectories);
                if (it.hasNext()) {
                    QFile file(it.next());
                    if (file.open(QIODevice::ReadOnly))
                        note = QString::fromUtf8(file.readAll());
                }
                return note.contains(QStringLiteral("Missing blocks"));
            },
            timeout_ms));
        return note;
    }

    void stream_fault(const QString& ip, QJsonObject rule)
    {
        rule.insert("op", "stream_fault");
        rule.insert("camera", ip);
        control(rule);
    }

    // Events of transfer frames (live frames are numbered 0; a review's single frame, which may come
    // late, is no transfer's).
    QList<QJsonObject> stream_events(const QString& ip, const QString& event, qint64 after, bool steps = false) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("camera").toString() == ip && e.value("event").toString() == event
                && e.value("seq").toInteger() > after && e.value("number").toInteger() != 0
                && e.value("step").toBool() == steps)
                found << e;
        return found;
    }

    QList<QByteArray> memory_writes(const QString& ip, uint32_t selector, qint64 after) const
    {
        QList<QByteArray> found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEMEM"), after))
            if (selvane_test::log_addresses(e).value(0) == selector)
                found << QByteArray::fromHex(e.value("data").toString().toLatin1());
        return found;
    }

    QTemporaryDir out;
    QHash<QString, CameraMDI*> cameras;
    CameraMDI* other = nullptr;
    qint64 save_started = 0;
    std::unique_ptr<QSignalSpy> finished, reported, errors;
    ScriptedAsker asker;
};

TEST_P(CameraSaveTest, AReviewFrameThatComesLateIsNotTakenForTheSavesFirst)
{
    // The review's single frame is 4 s on its way: its timer runs out, the save begins, and the
    // camera sends the frame ahead of the save's, numbered 1 as the save's first frame is.
    const QString ip = camera_ip();
    CameraMDI* camera = open_review(ip, kSaveCameras, { OLDER, NEWER }, [&] {
        stream_fault(ip, QJsonObject { { "action", "stall" }, { "stall_ms", 4000 }, { "step", true } });
    });
    ASSERT_NE(camera, nullptr);
    // the save's watch must outlast the late frame
    camera->get_streamer()->set_timing_scale(1.0);

    const QString late = out.path() + QStringLiteral("/late");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, late)));
    EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    // the write that starts the save's stream (0xD314 := 3)
    qint64 save_command = 0;
    for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), save_started)) {
        const QList<uint32_t> addresses = selvane_test::log_addresses(e);
        for (int i = 0; i < addresses.size() && save_command == 0; ++i)
            if (addresses.at(i) == 0xD314 && selvane_test::log_values(e).value(i) == 3)
                save_command = e.value("seq").toInteger();
    }
    // the camera logs a frame once it has gone out: the save may have ended first
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return stream_events(ip, "frame_sent", save_started).size() >= kFrames
            && !stream_events(ip, "frame_sent", save_started, true).isEmpty();
    }, 10000));
    EXPECT_EQ(stream_events(ip, "frame_sent", save_started).size(), kFrames);
    const QList<QJsonObject> late_frame = stream_events(ip, "frame_sent", save_started, true);
    ASSERT_EQ(late_frame.size(), 1);
    ASSERT_GT(save_command, 0);
    ASSERT_GT(late_frame.first().value("seq").toInteger(), save_command)
        << "the late frame went out before the save began: nothing staged";
    const std::string with_late_frame = leaf_digests(late, { "bmp" }).join('\n').toStdString();

    const QString clean = out.path() + QStringLiteral("/clean");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, clean)));
    EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream_events(ip, "frame_sent", save_started).size() >= kFrames; }, 10000));
    EXPECT_EQ(stream_events(ip, "frame_sent", save_started).size(), kFrames);
    EXPECT_EQ(with_late_frame, leaf_digests(clean, { "bmp" }).join('\n').toStdString());
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_P(CameraSaveTest, ABmpStackAndAnAviRunEndToEndWithTheCamerasSetUp)
{
    const QString ip = camera_ip();
    CameraMDI* camera = open_review(ip);
    ASSERT_NE(camera, nullptr);
    const uint32_t quality_before = camera->read_camera_cache(0xC0AC, nullptr);

    const QString bmp = out.path() + QStringLiteral("/bmp");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, bmp)));
    EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    EXPECT_EQ(leaf_digests(bmp, { "bmp" }).size(), kFrames);
    EXPECT_EQ(written(ip, 0xC2A0, save_started), QList<uint32_t> { 0u });
    EXPECT_EQ(written(ip, 0xC294, save_started).value(0), 2u) << "BMP frames";
    EXPECT_TRUE(written(ip, 0xD314, save_started).contains(3u));
    EXPECT_EQ(written(ip, 0xE924, save_started).value(0), 0u);
    EXPECT_EQ(written(ip, 0xE928, save_started).value(0), uint32_t(kFrames - 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream_events(ip, "frame_sent", save_started).size() >= kFrames; }, 10000));
    EXPECT_EQ(stream_events(ip, "frame_sent", save_started).size(), kFrames);
    EXPECT_TRUE(camera->get_capture_record().mid(352, 31).startsWith("saved by the camera window test"));
    EXPECT_FALSE(memory_writes(ip, 0xC2BC, save_started).isEmpty());
    // the quality is the save's, then the camera's own again
    QList<uint32_t> quality;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (quality = written(ip, 0xC0AC, save_started)).size() >= 2; }, 3000));
    ASSERT_EQ(quality.size(), 2);
    EXPECT_EQ(quality.first(), 80u);
    EXPECT_EQ(quality.last(), quality_before);
    // the other camera paused for the save and streams again after it
    EXPECT_TRUE(written(other_ip(), 0xD314, save_started).contains(0u));
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000));
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();

    const QString avi = out.path() + QStringLiteral("/avi");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::AVI, avi)));
    EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    EXPECT_EQ(leaf_digests(avi, { "avi" }).size(), 1);
    // every frame went out; on a loaded machine a frame the program did not get in time is asked again
    EXPECT_TRUE(QTest::qWaitFor([&] { return stream_events(ip, "frame_sent", save_started).size() >= kFrames; }, 10000))
        << stream_events(ip, "frame_sent", save_started).size();
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}


// Losses on the way, each save compared with a lossless one: frames skipped once, the last frame
// (found by the time-out), a frame skipped three times, a repeated frame (written once, in its
// place), then a stream that stops and a frame never sent (the failure box after eight requests).
TEST_P(CameraSaveTest, LostFramesAreSentAgainAndWrittenInPlace)
{
    const QString ip = camera_ip();
    CameraMDI* camera = open_review(ip);
    ASSERT_NE(camera, nullptr);
    const QString reference_folder = out.path() + QStringLiteral("/lossless");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, reference_folder)));
    ASSERT_EQ(finished->size(), 1);
    const QStringList reference = leaf_digests(reference_folder, { "bmp" });
    ASSERT_EQ(reference.size(), kFrames);

    // The first frame that a retry asks for in each request: the writes of 0xE924 after this save's
    // main pass set its range (0xE924 := 0). Only writes the camera took count: one it refused (a
    // window whose control lapsed on a loaded machine and is being taken back) asked for nothing,
    // and the hub sends it again up to four times, each logged. A request of the case before
    // that went out only after this save began (its frame was on its way when the watch ran out,
    // and the answer is a late copy) comes before this save's main pass and is not this case's.
    const auto requests = [&] {
        QList<uint32_t> firsts;
        bool main_pass = false;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), save_started)) {
            if (e.value("status").toString() != QLatin1String("0x0000"))
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i) {
                if (addresses.at(i) != 0xE924)
                    continue;
                if (main_pass)
                    firsts << values.value(i);
                else
                    main_pass = values.value(i) == 0;
            }
        }
        return firsts;
    };
    struct Case {
        const char* what;
        QList<QJsonObject> faults;
        QList<uint32_t> requested; // re-requested frames in order
        QStringList retries; // "frame: index of total ..." as the transfer dialog shows each retry
        // the frame watch runs out while the first re-sent frame is on its way (a loaded machine):
        // the frame is asked for again, both copies come, and the second, numbered 1 as every
        // re-sent frame is, arrives after the next request
        bool late_copy = false;
    };
    const QList<Case> cases = {
        { "skips of 5 and 9",
            { { { "action", "skip" }, { "number", 6 }, { "count", 1 } },
                { { "action", "skip" }, { "number", 10 }, { "count", 1 } } },
            { 5, 9 }, { "5: 0 of 2 missed frames.", "9: 1 of 2 missed frames." } },
        { "the last frame skipped", { { { "action", "skip" }, { "number", kFrames }, { "count", 1 } } },
            { uint32_t(kFrames - 1) }, { QStringLiteral("%1: 0 of 1 missed frame.").arg(kFrames - 1) } },
        { "a frame skipped three times", { { { "action", "skip" }, { "number", 21 }, { "count", 3 } } },
            { 20, 20, 20 }, { "20: 0 of 1 missed frame." } },
        { "a repeated frame", { { { "action", "repeat_frame" }, { "number", 15 } } }, {} },
        { "a re-sent frame asked for again while on its way",
            { { { "action", "skip" }, { "number", 6 }, { "count", 1 } },
                { { "action", "skip" }, { "number", 10 }, { "count", 1 } } },
            { 5, 5, 9 }, { "5: 0 of 2 missed frames.", "9: 1 of 2 missed frames." }, true },
    };
    // each frame handed to the engine's retry, with its place in the retry pass as the transfer
    // dialog tells it (taken as the text is set; the frame is the one the window has just asked for)
    QStringList retries;
    KX_PROGRESS::set_status_text_hook([&](const QString& text) {
        const QList<uint32_t>& asked = camera->get_retry_frames_requested();
        if (asked.isEmpty() || !text.startsWith(QLatin1String("Resending frame")))
            return;
        const QString shown = QStringLiteral("%1: %2").arg(asked.last()).arg(text.section("received ", 1));
        if (!retries.endsWith(shown))
            retries << shown;
    });
    struct HookReset {
        ~HookReset() { KX_PROGRESS::set_status_text_hook({}); }
    } hook_reset;
    QTimer retry_watch;
    retry_watch.setTimerType(Qt::PreciseTimer);
    // The cases below compare the requests made, and a frame watch that runs out while a re-sent
    // frame is merely late (a loaded machine) adds one: they are about losses, not slowness, so
    // the watch gets three times its test length (the time-outs they expect come after 3 s, not 1 s).
    camera->get_streamer()->set_timing_scale(0.3);
    bool late_copy = false;
    QObject::connect(&retry_watch, &QTimer::timeout, [&] {
        const QList<uint32_t>& asked = camera->get_retry_frames_requested();
        if (!late_copy || asked.size() != 1 || camera->get_last_received_frame() != asked.first())
            return;
        late_copy = false;
        // The watch runs out right after the request: the request goes out and is answered
        // (the camera sends the frame as soon as its range starts), then the same request again.
        camera->save_video_timeout();
    });
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QJsonObject& rule : c.faults)
            stream_fault(ip, rule);
        const QString folder = out.path() + QStringLiteral("/case%1").arg(++n);
        retries.clear();
        late_copy = c.late_copy;
        retry_watch.start(1);
        ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, folder)));
        retry_watch.stop();
        EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
        const QStringList written_frames = leaf_digests(folder, { "bmp" });
        QStringList differing; // (the lists are longer than a failure message shows)
        for (qsizetype i = 0; i < std::max(written_frames.size(), reference.size()); ++i)
            if (written_frames.value(i) != reference.value(i))
                differing << QStringLiteral("%1: written '%2', expected '%3'").arg(i).arg(written_frames.value(i), reference.value(i));
        EXPECT_TRUE(differing.isEmpty()) << differing.join('\n').toStdString();
        EXPECT_EQ(requests(), c.requested);
        EXPECT_EQ(retries, c.retries);
        QList<uint32_t> distinct;
        for (uint32_t f : c.requested)
            if (!distinct.contains(f))
                distinct << f;
        EXPECT_EQ(camera->get_retry_frames_requested(), distinct);
        EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
        if (HasFailure()) {
            // what the camera sent for this case, and the stream writes it took or refused (with
            // their status), for a failure seen only on a loaded machine
            for (const QJsonObject& e : emulator.log()) {
                if (e.value("seq").toInteger() <= save_started)
                    continue;
                const QString kind = e.value("kind").toString();
                const QList<uint32_t> addresses = selvane_test::log_addresses(e);
                if (kind == "stream" || kind == "lock_lost"
                    || (kind == "command" && e.value("camera").toString() == ip
                        && (addresses.contains(0xD314) || addresses.contains(0xE924))))
                    fprintf(stderr, "EMU %s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
            }
        }
        control({ { "op", "clear_stream_faults" }, { "camera", ip } });
    }

    camera->get_streamer()->set_timing_scale(0.1);

    // a stream that stops three frames before the end: the failure box, the output marked
    stream_fault(ip, { { "action", "stop_after" }, { "number", kFrames - 3 } });
    const QString stopped = out.path() + QStringLiteral("/stopped");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, stopped)));
    EXPECT_EQ(reported->size(), 1);
    EXPECT_TRUE(finished->isEmpty());
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("The save operations failed due to a timeout waiting for frames."))
        << asker.notices.first().toStdString();
    EXPECT_TRUE(asker.notices.first().contains(QStringLiteral("frame number=%1").arg(kFrames - 4)))
        << asker.notices.first().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC298, save_started) == QList<uint32_t> { 0u }; }, 3000))
        << "the save is cancelled";
    EXPECT_EQ(leaf_digests(stopped, { "bmp" }), reference.mid(0, kFrames - 3));
    EXPECT_EQ(leaf_digests(stopped, { "txt" }).filter(QStringLiteral("incomplete")).size(), 1)
        << leaf_digests(stopped, { "txt" }).join(' ').toStdString();
    control({ { "op", "clear_stream_faults" }, { "camera", ip } });
    asker.notices.clear();

    // a frame never sent: asked for eight times, then the failure box
    stream_fault(ip, { { "action", "skip" }, { "number", 26 }, { "count", 1000 } });
    const QString never = out.path() + QStringLiteral("/never");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, never)));
    EXPECT_EQ(reported->size(), 1);
    EXPECT_EQ(requests(), QList<uint32_t>(8, 25u));
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("The save operations failed due to a timeout waiting for frames."));
    QStringList without = reference;
    without.removeAt(25);
    EXPECT_EQ(leaf_digests(never, { "bmp" }), without);
    // the other camera streams again after the failure
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000));
}

// A cancel in the middle of a save: the camera's save state is cleared, every buffer goes back to
// the pool, the other camera streams again, and the camera's own live video returns after Live.
TEST_P(CameraSaveTest, ACancelMidSaveLeavesEveryCameraAbleToStream)
{
    const QString ip = camera_ip();
    // the pool before any camera streams, once the frames of the test before have come back
    ASSERT_TRUE(QTest::qWaitFor([&] { return reservations_in_use() == 0; }, 5000))
        << reservations_in_use() << " reservations still held from before";
    const uint32_t pool_free = KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount();
    CameraMDI* camera = open_review(ip);
    ASSERT_NE(camera, nullptr);
    // slow frames, so that the cancel comes in the middle; the cancel, not a time-out, ends this
    // save, so the frame watch keeps its own length (a slow build may take longer than a
    // shortened watch for the first stalled frame)
    camera->get_streamer()->set_timing_scale(1.0);
    stream_fault(ip, { { "action", "stall" }, { "count", 1000 }, { "stall_ms", 60 } });
    const QString folder = out.path() + QStringLiteral("/cancelled");
    QDir().mkpath(folder);
    SaveVideo* engine = camera->get_save_video();
    save_started = emulator.last_seq();
    ASSERT_TRUE(engine->configure(params(KX_SAVER::BMP_STACK, folder)));
    camera->start_local_save(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stream_events(ip, "frame_sent", save_started).size() >= 5; }, 10000));
    engine->userHasCancelled(); // the transfer dialog's Cancel
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(ip, 0xC298, save_started).isEmpty(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC298, save_started) == QList<uint32_t> { 0u }; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_streamer()->is_paused(); }, 5000));
    EXPECT_FALSE(engine->isSetUpForSave());
    EXPECT_LT(leaf_digests(folder, { "bmp" }).size(), kFrames);
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000))
        << "the other camera resumes";
    control({ { "op", "clear_stream_faults" }, { "camera", ip } });
    camera->do_camera_live();
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(camera); }, 5000))
        << "live video returns";
    EXPECT_TRUE(wait_for_picture(camera));
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
    // Both windows closed as the operator closes them: every block is back in the pool.
    for (CameraMDI* each : window->get_camera_list())
        window->close_mdi_child(each);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return reservations_in_use() == 0 && KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount() == pool_free;
    }, 5000)) << reservations_in_use() << " reservations held, " << KX_MEMPOOL::KxMemoryPool::GetFreeBlockCount()
              << " of " << pool_free << " blocks free";
}

class CameraSaveSessionTest : public CameraSaveTest {};

INSTANTIATE_TEST_SUITE_P(BothGenerations, CameraSaveTest, ::testing::Values(true, false),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "older" : "newer"; });

// The newer camera holds 240 frames of 320 x 240 in its default 12-bit mode, so that 200 frames take
// two blocks where 8 bits would take one.
const char* const kLongCaptureCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "held_recording": true,
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 40},
         "registers": {"0xD300": 320, "0xD304": 240}},
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 240},
         "registers": {"0xD300": 320, "0xD304": 240}}
    ]})json";

// The save engine's boxes, written down.
class SaveBoxLog final : public KX_SAVER::SaveAsker {
public:
    SaveBoxLog() { install(this); }
    ~SaveBoxLog() override { install(nullptr); }
    void show(Kind, QWidget*, const QString& title, const QString& text) override
    {
        boxes << title + QLatin1Char('|') + text;
    }
    QStringList boxes;
};

// A session block of 20 MiB can take the emulated camera longer to make than the program's own 10 s
// watch on a loaded machine or in an instrumented build: the watch of the session saves below is
// three times as long, which leaves what they check as it was; the range saves keep the program's
// own watch, but in the instrumented builds, where the emulated camera makes their 200-frame session
// several times slower (its first block some 7 s after the start under TSan), the longer one.
constexpr double kSlowSessionScale = 3.0;
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr double kRangeSessionScale = kSlowSessionScale;
#else
constexpr double kRangeSessionScale = 1.0;
#endif

// The panels follow the active window, and may read the bit mode of the camera opened first while
// it was the only one (whether they do depends on how slow the start-up is): forgotten, the save
// meets the bit mode as a window that never read it has it.
void forget_bit_mode(KX_comm* hub, CameraMDI* camera)
{
    hub->invalidate_cache(camera->get_ip_addr(), 0xC020);
}

// How many of these logged reads asked for 0xC020.
int bit_mode_reads(const QList<QJsonObject>& reads)
{
    int n = 0;
    for (const QJsonObject& e : reads)
        n += selvane_test::log_addresses(e).contains(0xC020) ? 1 : 0;
    return n;
}

// A CAP (Partition) save of part of a recording made from the camera's own window while the control
// panels follow the other camera (opened after it), so the window has never read the bit mode: the
// save asks the camera for it and waits for the answer instead of sizing the range as 8-bit (a
// short file reported complete). The file holds the whole session the camera sent, within the
// program's own watch of its blocks.
TEST_F(CameraSaveSessionTest, ACapOfARangeWaitsForTheBitModeTheCameraHasNotReported)
{
    SaveBoxLog save_boxes;
    CameraMDI* camera = open_review(NEWER, kLongCaptureCameras, { NEWER, OLDER });
    ASSERT_NE(camera, nullptr);
    camera->get_streamer()->set_timing_scale(kRangeSessionScale);
    constexpr int kLast = 199;
    forget_bit_mode(hub(), camera);
    ASSERT_FALSE(camera->camera_cache_holds(0xC020));
    const QString folder = out.path() + QStringLiteral("/range");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::CAP_PARTITION, folder, 0, kLast), 120000));
    ASSERT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    EXPECT_TRUE(save_boxes.boxes.isEmpty()) << save_boxes.boxes.join('\n').toStdString();
    EXPECT_GE(bit_mode_reads(commands(NEWER, QStringLiteral("READREG"), save_started)), 1);
    // the end of the transfer is logged after its last block went out: the save may have ended first
    const QList<QJsonObject> transfers = emulator.wait_for_logs(
        [](const QJsonObject& e) {
            return e.value("camera").toString() == NEWER && e.value("event").toString() == "transfer_complete";
        },
        1, 10000, save_started);
    ASSERT_FALSE(transfers.isEmpty());
    const QJsonObject done = transfers.last();
    EXPECT_EQ(done.value("blocks").toInteger(), 2);
    EXPECT_EQ(camera->get_save_video()->getExpectedFrames(), 2u);
    QDirIterator it(folder, { QStringLiteral("*.cap") }, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    QFile file(it.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), done.value("bytes").toInteger());
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString(),
        done.value("session_digest").toString().toStdString());
}

// A session block shorter than its place (as a review frame is that the camera sent after the
// review's watch ran out: numbered 1 like the session's first block, and read only once the session
// has begun) is not written in the block's place, which would end the save reported complete with
// the block missing from its file: the block counts as lost, and the save ends as with a lost block.
TEST_F(CameraSaveSessionTest, ABlockShorterThanItsPlaceEndsTheSaveAsALostBlockDoes)
{
    CameraMDI* camera = open_review(NEWER, kLongCaptureCameras, { NEWER, OLDER });
    ASSERT_NE(camera, nullptr);
    camera->get_streamer()->set_timing_scale(kRangeSessionScale);
    stream_fault(NEWER, { { "action", "resize" }, { "number", 1 }, { "bytes", 10963 }, { "count", 1 }, { "step", false } });
    const QString folder = out.path() + QStringLiteral("/short");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::CAP_PARTITION, folder, 0, 199), 90000));
    EXPECT_TRUE(finished->isEmpty());
    EXPECT_EQ(reported->size(), 1);
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("The save operations failed due to a timeout waiting for frames."))
        << asker.notices.first().toStdString();
    int resized = 0;
    for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
        resized += e.value("seq").toInteger() > save_started && e.value("camera").toString() == NEWER
            && e.value("event").toString() == "frame_resized";
    EXPECT_EQ(resized, 1);
}

// The same save when the camera answers the read of the bit mode with an error: the save ends at
// once with the box, asks for no session and leaves no file.
TEST_F(CameraSaveSessionTest, ACapOfARangeEndsWithTheBoxWhenTheCameraDoesNotReportItsBitMode)
{
    SaveBoxLog save_boxes;
    CameraMDI* camera = open_review(NEWER, kLongCaptureCameras, { NEWER, OLDER });
    ASSERT_NE(camera, nullptr);
    forget_bit_mode(hub(), camera);
    ASSERT_FALSE(camera->camera_cache_holds(0xC020));
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "READREG" }, { "address", "0xC020" },
        { "action", "status" }, { "status", "0x8002" } });
    const QString folder = out.path() + QStringLiteral("/refused");
    EXPECT_FALSE(run_save(camera, params(KX_SAVER::CAP_PARTITION, folder, 0, 199)));
    ASSERT_EQ(save_boxes.boxes.size(), 1);
    EXPECT_TRUE(save_boxes.boxes.first().startsWith("Save Error|")) << save_boxes.boxes.first().toStdString();
    EXPECT_TRUE(save_boxes.boxes.first().contains("CAP file cannot be sized")) << save_boxes.boxes.first().toStdString();
    EXPECT_GE(bit_mode_reads(commands(NEWER, QStringLiteral("READREG"), save_started)), 1);
    EXPECT_FALSE(written(NEWER, 0xD314, save_started).contains(8u)) << "no session";
    EXPECT_TRUE(leaf_digests(folder, { "cap" }).isEmpty());
    EXPECT_FALSE(camera->get_save_video()->isSetUpForSave());
}

// A save whose set-up fails after every window was paused for it (a folder of a name no file system
// takes): after the box the other camera streams live again, as after a finished save, and the
// reviewing camera stays in its review, not set up for a save.
TEST_F(CameraSaveSessionTest, AFailedSetUpLetsTheOtherCameraStreamAgain)
{
    SaveBoxLog save_boxes;
    CameraMDI* camera = open_review(NEWER);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(streaming(other));
    KX_SAVER::SAVE_PARAMS p = params(KX_SAVER::BMP_STACK, out.path() + QStringLiteral("/failed"));
    p.tag = QString(300, QLatin1Char('t'));
    EXPECT_FALSE(run_save(camera, p));
    ASSERT_EQ(save_boxes.boxes.size(), 1);
    EXPECT_TRUE(save_boxes.boxes.first().startsWith("Save Setup Failed|")) << save_boxes.boxes.first().toStdString();
    // the other camera's stream control: stopped by the set-up, then live again
    QList<uint32_t> control;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            control = written(OLDER, 0xD314, save_started);
            return control.contains(0u) && control.last() != 0u && streaming(other);
        },
        10000))
        << "0xD314 written " << control.size() << " times, last " << control.value(control.size() - 1)
        << ", streaming " << streaming(other);
    EXPECT_EQ(camera->get_camera_state(), CameraMDI::STATE_REVIEW);
    EXPECT_FALSE(camera->get_save_video()->isSetUpForSave());
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

// The newer camera's image memory (0xC010: 24 MiB) makes a whole partition's session two blocks
// of 20 MiB; the trigger in the middle of the memory.
const char* const kAutosaveCapCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "stream": {"width": 160, "height": 120, "frame_interval_ms": 3},
         "registers": {"0xD300": 160, "0xD304": 120}},
        {"address": "10.77.0.12", "generation": "newer",
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 2},
         "registers": {"0xD300": 320, "0xD304": 240, "0xC01C": 0, "0xC010": 1572864}}
    ]})json";

// Autosave of CAP (Partition) whose cycle meets the image memory's size (0xC010) invalidated for a
// re-read at the moment it sizes the session (as a panel's refresh does): the cycle asks the camera
// for it and waits, and the file is the whole two-block session the camera sent, not one block of
// it reported complete. A later cycle that cannot be set up (the camera refuses the read) is set up
// again by the camera's next autosave word.
TEST_F(CameraSaveSessionTest, ACapAutosaveCycleMeetingAnInvalidatedRegisterWritesTheWholeSession)
{
    start(kAutosaveCapCameras, { OLDER, NEWER });
    for (const QString& each : { OLDER, NEWER }) {
        CameraMDI* opened = open(each, true);
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(wait_controlling(each));
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
        cameras.insert(each, opened);
    }
    QPointer<CameraMDI> camera = cameras.value(NEWER);
    camera->get_streamer()->set_timing_scale(kSlowSessionScale);
    // a register as the emulated camera holds it
    const auto emulated = [&](uint32_t address) {
        return uint32_t(control({ { "op", "get_register" }, { "camera", NEWER },
                                    { "address", QStringLiteral("0x%1").arg(address, 0, 16) } })
                .value("value")
                .toInteger());
    };
    window->activateWindow();
    QApplication::setActiveWindow(window);
    window->mdi_area()->setActiveSubWindow(window->find_camera_window(camera_key(NEWER)));
    camera->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();

    // the set-up's dialog: CAP (Partition) of the whole recording into the test's folder
    const QString folder = out.path() + QStringLiteral("/auto");
    QDir().mkpath(folder);
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return folder; });
    SaveVideo::set_dialog_runner([&](SaveDialog& d) {
        Ui::SaveDialog* f = d.form();
        if (!d.initialised)
            d.init_controls(true);
        if (!d.camera_connected)
            d.connect_camera();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.camera_connected; }, 10000)) << "the media list";
        f->pb_browse->click();
        f->cb_save_type->setCurrentIndex(f->cb_save_type->findData(int(KX_SAVER::CAP_PARTITION)));
        f->chk_cam_name->setChecked(false);
        f->chk_tag_name->setChecked(false);
        f->cb_metadata_cfg->setChecked(false);
        f->chk_pfmd->setChecked(false);
        f->chk_xml->setChecked(false);
        f->spin_clip_start->setValue(f->spin_clip_start->minimum());
        f->spin_clip_end->setValue(f->spin_clip_end->maximum());
        d.accept();
        return int(QDialog::Accepted);
    });
    struct Restore {
        ~Restore()
        {
            SaveVideo::set_dialog_runner(nullptr);
            SaveDialog::set_folder_chooser(nullptr);
        }
    } restore;
    const qint64 set_up = emulator.last_seq();
    camera->do_autosave_setup();
    ASSERT_TRUE(camera->is_autosave_setup());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (emulated(0xA050) & 0x80000000u) != 0; }, 10000));

    // each read of the cycle's range (0xC180 last) drops 0xC010 from the cache before the window
    // hears of it and sizes the session
    int invalidated = 0;
    const uint32_t key = camera->get_ip_addr();
    QMetaObject::Connection expire = QObject::connect(hub(), &KX_comm::read_reg_complete, hub(), [&](uint32_t ip, uint32_t reg) {
        if (ip == key && reg == 0xC180) {
            hub()->invalidate_cache(key, 0xC010);
            ++invalidated;
        }
    }, Qt::DirectConnection);
    QSignalSpy saved(camera.data(), &CameraMDI::save_finished);
    QAction* arm = window->findChild<QAction*>(QStringLiteral("action_arm"));
    ASSERT_NE(arm, nullptr);
    arm->setEnabled(true);
    arm->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return emulated(0xE854) == 2 && emulated(0xC08C) >= 5; }, 10000));
    ASSERT_TRUE(control({ { "op", "trigger" }, { "camera", NEWER } }).value("ok").toBool());
    std::optional<QJsonObject> done;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("seq").toInteger() > set_up && e.value("camera").toString() == NEWER
                && e.value("event").toString() == "transfer_complete")
                done = e;
        return done.has_value() && !saved.isEmpty();
    }, 90000)) << asker.notices.join('\n').toStdString();
    EXPECT_GE(invalidated, 1);
    EXPECT_TRUE(done->value("whole").toBool());
    EXPECT_EQ(done->value("blocks").toInteger(), 2);
    QList<QJsonObject> reads = commands(NEWER, QStringLiteral("READREG"), set_up);
    EXPECT_TRUE(std::any_of(reads.begin(), reads.end(),
        [](const QJsonObject& e) { return selvane_test::log_addresses(e).contains(0xC010); }))
        << "0xC010 asked for again";
    QStringList files;
    QDirIterator it(folder, { QStringLiteral("*.cap") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    ASSERT_EQ(files.size(), 1) << files.join(' ').toStdString();
    QFile file(files.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), done->value("bytes").toInteger());
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex().toStdString(),
        done->value("session_digest").toString().toStdString());
    file.close();

    // the next recording's cycle meets the camera refusing that read once: the cycle cannot be set
    // up, and is not left pending for good; the camera's next autosave word sets it up again and
    // the second session is written whole
    const qint64 second = emulator.last_seq();
    ASSERT_TRUE(control({ { "op", "fault" }, { "camera", NEWER }, { "command", "READREG" }, { "address", "0xC010" },
                            { "action", "status" }, { "status", "0x8002" }, { "count", 1 } })
                    .value("ok")
                    .toBool());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return emulated(0xE854) == 2 && emulated(0xC08C) >= 5; }, 10000));
    ASSERT_TRUE(control({ { "op", "trigger" }, { "camera", NEWER } }).value("ok").toBool());
    done.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            if (e.value("seq").toInteger() > second && e.value("camera").toString() == NEWER
                && e.value("event").toString() == "transfer_complete")
                done = e;
        return done.has_value() && saved.size() >= 2;
    }, 90000)) << "the second recording was not saved; " << asker.notices.join('\n').toStdString();
    QObject::disconnect(expire);
    EXPECT_TRUE(done->value("whole").toBool());
    EXPECT_EQ(done->value("blocks").toInteger(), 2);
    files.clear();
    QDirIterator again(folder, { QStringLiteral("*.cap") }, QDir::Files, QDirIterator::Subdirectories);
    while (again.hasNext())
        files << again.next();
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    QStringList digests;
    for (const QString& path : std::as_const(files)) {
        QFile each(path);
        ASSERT_TRUE(each.open(QIODevice::ReadOnly));
        digests << QString::fromLatin1(QCryptographicHash::hash(each.readAll(), QCryptographicHash::Sha256).toHex());
    }
    EXPECT_TRUE(digests.contains(done->value("session_digest").toString())) << digests.join(' ').toStdString();
}

// A CAP (Partition) save of the newer camera whose session loses a block: the failure box after the
// session's time-out, the save cancelled and the CAP file marked incomplete.
TEST_F(CameraSaveSessionTest, ALostSessionBlockEndsTheSaveWithTheBox)
{
    CameraMDI* camera = open_review(NEWER);
    ASSERT_NE(camera, nullptr);
    // the session takes the camera a moment to prepare: the program's own 10 s watch (longer for a
    // slow camera)
    camera->get_streamer()->set_timing_scale(kSlowSessionScale);
    // a whole capture: 0xC010 x 16 bytes (48 MiB, three blocks), capped at 256 MiB
    set_register(NEWER, 0xC07C, 1);
    for (uint32_t reg : { 0xC07Cu, 0xC140u, 0xC010u })
        camera->start_camera_read_reg(reg);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC07C, nullptr) == 1
        && camera->read_camera_cache(0xC140, nullptr) == uint32_t(kFrames); }, 3000));
    const QString whole = out.path() + QStringLiteral("/whole");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::CAP_PARTITION, whole), 90000));
    ASSERT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    EXPECT_EQ(written(NEWER, 0xD314, save_started).contains(8u), true);
    const QStringList caps = leaf_digests(whole, { "cap" });
    ASSERT_EQ(caps.size(), 1);
    EXPECT_EQ(camera->get_save_video()->getExpectedFrames(), 3u);

    stream_fault(NEWER, { { "action", "skip" }, { "number", 2 }, { "count", 1000 } });
    camera->get_streamer()->set_timing_scale(0.7 * kSlowSessionScale);
    const QString lossy = out.path() + QStringLiteral("/lossy");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::CAP_PARTITION, lossy), 90000));
    EXPECT_EQ(reported->size(), 1);
    EXPECT_TRUE(finished->isEmpty());
    ASSERT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.first().contains("The save operations failed due to a timeout waiting for frames."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(NEWER, 0xC298, save_started) == QList<uint32_t> { 0u }; }, 3000));
    // the note beside the CAP file names what is missing
    const QString note = missing_blocks_note(lossy);
    EXPECT_FALSE(note.isEmpty());
    EXPECT_TRUE(note.contains(QStringLiteral("Missing blocks: 2"))) << note.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000));
    if (HasFailure()) {
        // what the camera was asked and sent for the lossy save, for a failure seen only on a
        // loaded machine
        for (const QJsonObject& e : emulator.log())
            if (e.value("seq").toInteger() > save_started
                && (e.value("kind").toString() == "stream" || selvane_test::log_addresses(e).contains(0xD314)
                    || selvane_test::log_addresses(e).contains(0xE924)))
                fprintf(stderr, "EMU %s\n", QJsonDocument(e).toJson(QJsonDocument::Compact).constData());
    }
}

// A refused capture record: the failure is shown, then the save ends through its cancel, and the
// other camera streams again.
TEST_F(CameraSaveSessionTest, ARefusedCaptureRecordEndsTheSaveAfterItsNotice)
{
    CameraMDI* camera = open_review(NEWER);
    ASSERT_NE(camera, nullptr);
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xC2A0" },
        { "action", "status" }, { "status", "0x8FFF" }, { "count", 1 } });
    const QString folder = out.path() + QStringLiteral("/refused");
    QDir().mkpath(folder);
    save_started = emulator.last_seq();
    ASSERT_TRUE(camera->get_save_video()->configure(params(KX_SAVER::BMP_STACK, folder)));
    camera->start_local_save(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
    EXPECT_TRUE(asker.notices.first().contains("capture record")) << asker.notices.first().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(NEWER, 0xC298, save_started) == QList<uint32_t> { 0u }; }, 3000));
    EXPECT_FALSE(camera->get_save_video()->isSetUpForSave());
    EXPECT_FALSE(written(NEWER, 0xD314, save_started).contains(3u)) << "no frames asked for";
    EXPECT_TRUE(QTest::qWaitFor([&] { return streaming(other); }, 5000));
}

// With "autodownload_metadata" on, the per-frame records come before the frames (mode 7), and the
// save then runs as before.
TEST_F(CameraSaveSessionTest, PerFrameRecordsComeFirstWhenAsked)
{
    QSettings().setValue(QStringLiteral("SaveSettings/autodownload_metadata"), true);
    CameraMDI* camera = open_review(NEWER);
    ASSERT_NE(camera, nullptr);
    const QString folder = out.path() + QStringLiteral("/records");
    ASSERT_TRUE(run_save(camera, params(KX_SAVER::BMP_STACK, folder)));
    EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
    const QList<uint32_t> modes = written(NEWER, 0xD314, save_started);
    ASSERT_TRUE(modes.contains(7u) && modes.contains(3u));
    EXPECT_LT(modes.indexOf(7u), modes.indexOf(3u)) << "records before frames";
    EXPECT_EQ(leaf_digests(folder, { "bmp" }).size(), kFrames);
    EXPECT_EQ(camera->get_raw_metadata().size(), kFrames * 64);
}


// ---- information overlays burnt into saved frames -------------------------------------------------

// The newer camera of the save set-up with a manufacturer name that fills its 32-byte field.
const char* const kOverlayCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "held_recording": true,
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 40},
         "registers": {"0xD300": 320, "0xD304": 240}},
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "manufacturer": "Selvane High-Speed Imaging Works",
         "stream": {"width": 320, "height": 240, "frame_interval_ms": 5, "capture_frames": 40},
         "registers": {"0xD300": 320, "0xD304": 240, "0xC010": 3145728}}
    ]})json";

class CameraOverlayBurnTest : public CameraSaveTest {
protected:
    // Adds an overlay to the camera window's view with the chooser answered: the named items.
    static kxOverlay* add_overlay(CameraVideo* view, const QStringList& names)
    {
        auto saved = kxOverlay::dialog_hooks().chooser;
        kxOverlay::dialog_hooks().chooser = [names](SelectItemDlg& dialog) {
            Ui::SelectItemDlg& ui = dialog.form();
            ui.avail_items_list->clearSelection();
            for (const QString& name : names)
                for (QListWidgetItem* item : ui.avail_items_list->findItems(name, Qt::MatchExactly))
                    item->setSelected(true);
            dialog.do_add();
            dialog.accept();
            return static_cast<int>(QDialog::Accepted);
        };
        view->action_overlay->trigger();
        kxOverlay::dialog_hooks().chooser = saved;
        return view->get_overlays().isEmpty() ? nullptr : view->get_overlays().last();
    }

    static QString run(const QString& program, const QStringList& arguments, bool* ok = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // The event loop runs meanwhile: the windows keep their cameras' heartbeats (a tool that
        // takes long on a loaded machine would otherwise cost them their control of the cameras).
        const bool done = QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)
            && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (ok)
            *ok = done;
        if (!done)
            ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The frames of a written video or stack, in order, as images.
    QList<QImage> frames_of(const QString& folder, KX_SAVER::STREAM_TYPE type)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        QList<QImage> images;
        if (type == KX_SAVER::BMP_STACK) {
            for (const QString& file : files)
                if (file.endsWith(QStringLiteral(".bmp")))
                    images << QImage(file);
            return images;
        }
        const QStringList videos = files.filter(type == KX_SAVER::AVI ? QStringLiteral(".avi") : QStringLiteral(".mp4"));
        if (videos.size() != 1) {
            ADD_FAILURE() << "no single video in " << folder.toStdString();
            return images;
        }
        const QString pictures = folder + QStringLiteral("/decoded");
        QDir().mkpath(pictures);
        run(QStringLiteral("ffmpeg"), { "-v", "error", "-i", videos.first(), "-vsync", "0", pictures + "/%03d.png" });
        QStringList decoded = QDir(pictures).entryList({ "*.png" }, QDir::Files, QDir::Name);
        for (const QString& name : decoded)
            images << QImage(pictures + QLatin1Char('/') + name);
        // ffprobe's count of the stream's frames and their size
        const QString probe = run(QStringLiteral("ffprobe"), { "-v", "error", "-count_frames", "-select_streams", "v:0",
            "-show_entries", "stream=width,height,nb_read_frames", "-of", "csv=p=0", videos.first() });
        probed = probe;
        return images;
    }

    // Reads one line of text out of an image with tesseract.
    QString ocr(const QImage& image, const QString& name)
    {
        // dark text on the light strip made black on white (no codec noise), with a white margin and
        // at twice the size
        QImage canvas(image.width() * 2 + 40, image.height() * 2 + 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(20, 20, image.width() * 2, image.height() * 2), image);
        painter.end();
        for (int y = 0; y < canvas.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = 0; x < canvas.width(); ++x)
                row[x] = qGray(row[x]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        }
        const QString path = out.filePath(name + QStringLiteral(".png"));
        canvas.save(path);
        return run(QStringLiteral("tesseract"), { path, "stdout", "--psm", "7" });
    }

    QString probed;
};

TEST_P(CameraOverlayBurnTest, ReviewItemsAndFramesSavedWithPinnedOverlays)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty())
        << "tesseract is missing: scripts/install-deps.sh installs tesseract-ocr";
    CameraMDI* camera = open_review(NEWER, kOverlayCameras);
    ASSERT_NE(camera, nullptr);
    CameraVideo* view = camera->video_player;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { QPixmap p; view->get_pixmap(p); return !p.isNull() && view->is_image_active(); }, 8000));
    EXPECT_TRUE(view->action_overlay->isEnabled());

    kxOverlay* top = add_overlay(view, { QStringLiteral("Frame") });
    ASSERT_NE(top, nullptr);
    // the stream reserves room for the burnt-in frames while the view has overlays
    ZSPSocket* receiver = camera->hub()->get_streamer(camera->get_ip_addr());
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->get_overlay_padding(), 0x8000u);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    top->item_font = font;
    top->clear_items();
    kxOverlay* bottom = add_overlay(view, { QStringLiteral("Manufacturer"), QStringLiteral("Name"),
        QStringLiteral("Frame Count"), QStringLiteral("Frame (rel)"), QStringLiteral("Bit Selection"),
        QStringLiteral("Bin/subsample") });
    ASSERT_NE(bottom, nullptr);
    bottom->action("action_pin_bottom")->trigger();
    QCoreApplication::processEvents();

    // the items of the reviewed frame, from the camera's registers and record
    const uint32_t frame = camera->get_current_frame();
    const auto trigger = static_cast<int64_t>(camera->read_camera_cache(0xC180, nullptr));
    const QStringList expected_bottom = {
        // the discovery record keeps a name of the 32-byte field zero-terminated: 31 characters
        QStringLiteral("Manufacturer: Selvane High-Speed Imaging Work"),
        QStringLiteral("Name: ") + camera->get_status_strip()->get_camera_name(),
        QStringLiteral("Frame Count: %1").arg(camera->read_camera_cache(0xC140, nullptr)),
        QStringLiteral("Frame (rel): %1").arg(static_cast<int64_t>(frame) - trigger),
        QStringLiteral("Bit Selection: ") + kxOverlay::bit_selection_text(camera->read_camera_cache(0xC020, nullptr)),
        QStringLiteral("Bin/subsample: ") + kxOverlay::bin_sample_text(camera),
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return bottom->item_texts() == expected_bottom; }, 3000))
        << bottom->item_texts().join(" | ").toStdString();
    EXPECT_EQ(top->item_texts(), QStringList { QStringLiteral("Frame: %1").arg(frame) });
    // with overlays the reviewed frame's record is asked for, also while the strip hides it
    ASSERT_FALSE(camera->get_status_strip()->get_show_pfmd());
    const qint64 mark = emulator.last_seq();
    camera->update_pfmd();
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(NEWER, 0xC304, mark).contains(frame); }, 10000));
    view->rezoom();
    QCoreApplication::processEvents();

    for (const KX_SAVER::STREAM_TYPE type : { KX_SAVER::AVI, KX_SAVER::MP4, KX_SAVER::BMP_STACK }) {
        SCOPED_TRACE(int(type));
        const QString folder = out.path() + QStringLiteral("/burnt-%1").arg(int(type));
        KX_SAVER::SAVE_PARAMS p = params(type, folder);
        if (type == KX_SAVER::MP4) // the H.264 writer takes BMP frames
            p.image_input_type = p.image_output_type = KX_SAVER::BMP;
        p.burn_overlay = true;
        ASSERT_TRUE(run_save(camera, p, 60000));
        EXPECT_EQ(finished->size(), 1) << asker.notices.join('\n').toStdString();
        SaveVideo* engine = camera->get_save_video();
        const QSize size(int(engine->getRenderWidth()), int(engine->getRenderHeight()));
        EXPECT_EQ(size, QSize(320, 240 + int(top->strip_height) + int(bottom->strip_height)));
        EXPECT_EQ(view->get_render_scene(), nullptr) << "dismantled by the clean-up";
        probed.clear();
        const QList<QImage> images = frames_of(folder, type);
        ASSERT_EQ(images.size(), kFrames);
        if (type != KX_SAVER::BMP_STACK) {
            EXPECT_EQ(probed, QStringLiteral("%1,%2,%3").arg(size.width()).arg(size.height()).arg(kFrames));
        }
        const int tolerance = type == KX_SAVER::BMP_STACK ? 0 : 14;
        auto near = [tolerance](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
                && std::abs(a.blue() - b.blue()) <= tolerance;
        };
        const QRect top_strip(0, 0, size.width(), int(top->strip_height));
        // the item's text, a few pixels round it and room for more digits than the shown frame has
        QRectF text_rect;
        for (QGraphicsItem* child : top->get_item_area()->childItems())
            text_rect = text_rect.united(child->mapRectToItem(top, child->boundingRect()));
        const QRect item = text_rect.toAlignedRect().adjusted(-4, -4, 80, 4).intersected(top_strip);
        for (const int i : { 0, kFrames / 2, kFrames - 1 }) {
            const QImage& image = images[i];
            ASSERT_EQ(image.size(), size);
            EXPECT_TRUE(near(image.pixelColor(size.width() - 4, 3), QColor(243, 255, 216))) << i;
            EXPECT_TRUE(near(image.pixelColor(size.width() - 4, size.height() - 4), QColor(243, 255, 216))) << i;
            EXPECT_EQ(ocr(image.copy(item), QStringLiteral("ocr-%1-%2").arg(int(type)).arg(i)),
                QStringLiteral("Frame: %1").arg(i));
        }
        EXPECT_NE(images.first().copy(top_strip), images.last().copy(top_strip)) << "the text changes";
    }

    // A frame shown after the last fit, with a strip pinned only at the top: the frame lies below the
    // strip, and the saved frames hold it whole. Each of the two steps holds it on its own: the view
    // places a new frame at once (not at its next event), and a save takes the rectangle anew.
    bottom->action("action_delete")->trigger();
    {
        const QSize whole(320, 240 + int(top->strip_height));
        QPixmap shown;
        view->get_pixmap(shown);
        QPixmap next = shown.copy();
        view->show_pixmap(next);
        EXPECT_EQ(view->get_scene()->sceneRect().toAlignedRect().size(), whole)
            << "the scene's rectangle holds the new frame below the strip before any event";
        // a rectangle left at the frame's own size (as a frame placed only at the next event left
        // it): the save still burns the frame whole
        view->get_scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(shown.size())));
        const QString folder = out.path() + QStringLiteral("/top-only");
        KX_SAVER::SAVE_PARAMS p = params(KX_SAVER::BMP_STACK, folder);
        p.burn_overlay = true;
        ASSERT_TRUE(run_save(camera, p, 60000));
        SaveVideo* engine = camera->get_save_video();
        EXPECT_EQ(QSize(int(engine->getRenderWidth()), int(engine->getRenderHeight())), whole);
    }

    // the last overlay deleted: no padding
    top->action("action_delete")->trigger();
    EXPECT_EQ(receiver->get_overlay_padding(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Newer, CameraOverlayBurnTest, ::testing::Values(false),
    [](const testing::TestParamInfo<bool>&) { return std::string("newer"); });

} // namespace camera_window_save_test
} // namespace
