// Recording through a camera window in the main window, against both emulated cameras: arm (the
// progress bar's maximum and trigger marker equal the camera's own figures), trigger, review with
// the capture record downloaded from 0xC2A0, and freeing the recording back to live video.

#include "CameraWindowTestSupport.h"

#include "ScriptedAsker.h"
#include "CameraReview.h"
#include "kxProgBar.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include "CameraActions.h"
#include "CameraInfo.h"

using namespace camera_window_app_test;

namespace {

class CameraRecordingTest : public CameraWindowAppTest {
protected:
    static void SetUpTestSuite()
    {
        CameraWindowAppTest::SetUpTestSuite();
        log_to_stderr_when_asked();
    }

    QJsonObject camera_state(const QString& ip) { return control({ { "op", "state" }, { "camera", ip } }); }

    // The writes of 0xA050 but the window's turning the camera's autosave off (0xA050 := 0, at
    // every autosave word without bit 31 that it reads): the freeing ones.
    QList<uint32_t> freeing_writes(const QString& ip, qint64 after = 0) const
    {
        QList<uint32_t> values = written(ip, 0xA050, after);
        values.removeAll(0u);
        return values;
    }

    // The camera's last prepared capture record, as its log shows it.
    QByteArray served_record(const QString& ip) const
    {
        QByteArray bytes;
        for (const QJsonObject& e : emulator.log(QStringLiteral("recording")))
            if (e.value("camera").toString() == ip && e.value("what").toString() == "record")
                bytes = QByteArray::fromHex(e.value("bytes").toString().toLatin1());
        return bytes;
    }

    QList<int> memory_reads(const QString& ip, uint32_t selector) const
    {
        QList<int> counts;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM")))
            if (selvane_test::log_addresses(e).value(0) == selector)
                counts << e.value("count").toInt();
        return counts;
    }

    // Opens the camera and waits for live video.
    CameraMDI* open_live(const QString& ip, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        EXPECT_TRUE(wait_controlling(ip));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return camera && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 3000));
        return camera;
    }

    // The camera changes a register by itself; the window's cache follows.
    void cache(CameraMDI* camera, const QString& ip, uint32_t reg, uint32_t value)
    {
        set_register(ip, reg, value);
        hub()->invalidate_cache(camera->get_ip_addr(), reg);
        camera->start_camera_read_reg(reg);
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(reg, nullptr) == value; }, 3000)) << reg;
    }

    bool wait_state(CameraMDI* camera, uint32_t state, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return camera->get_camera_state() == state; }, timeout_ms);
    }

    // Arms and waits until the camera records.
    // Arms and waits until the progress bar has polled the camera once.
    void arm(CameraMDI* camera)
    {
        camera->do_camera_arm();
        ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_ARMED));
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_rec_progress()->maximum() > 100 || camera->get_rec_progress()->value() > 0; }, 3000))
            << "the bar: " << camera->get_rec_progress()->value() << " of " << camera->get_rec_progress()->maximum()
            << ", polling " << camera->get_rec_progress()->isUpdateTimerActive() << ", state 0x" << std::hex
            << camera->read_camera_cache(0xE854, nullptr);
    }

    // A newer camera holding a recording of 40 small frames, opened and in review with its strip
    // ready (the recording played back every 20 ms). The recording's frames have the camera's region
    // of interest: a small one keeps the emulator's encoding quick enough to answer every request in
    // time also in the sanitizer builds.
    CameraMDI* open_held_review(const QString& ip)
    {
        start(QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
            {"address": "%1", "generation": "newer", "held_recording": true,
             "registers": {"0xD300": 128, "0xD304": 16},
             "stream": {"width": 64, "height": 48, "frame_interval_ms": 20, "capture_frames": 40}}]})json")
                  .arg(ip)
                  .toUtf8()
                  .constData(),
            { ip });
        CameraMDI* camera = open(ip, true);
        EXPECT_NE(camera, nullptr);
        if (!camera || !wait_controlling(ip) || !wait_state(camera, CameraMDI::STATE_LIVE_VIDEO)) {
            ADD_FAILURE() << "no live video from " << ip.toStdString();
            return nullptr;
        }
        QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
        camera->do_camera_review();
        EXPECT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 8000));
        return camera;
    }

    ScriptedAsker asker;
};

} // namespace

TEST_F(CameraRecordingTest, ArmTriggerReviewTheCaptureRecordAndFreeBackToLive)
{
    start(kRecordingCameras, { "10.77.0.11", "10.77.0.12" });
    for (const QString& ip : { QStringLiteral("10.77.0.11"), QStringLiteral("10.77.0.12") }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open(ip);
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(wait_controlling(ip));
        ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));

        // arm: nothing recorded, so no question; 0xD310 := 2 after 250 ms, behind the writes queued
        // before it (each a camera round trip, which on two loaded cores can take most of a second)
        camera->do_camera_arm();
        ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_ARMED));
        EXPECT_TRUE(asker.questions.isEmpty());
        kxProgBar* bar = camera->get_rec_progress();
        ASSERT_NE(bar, nullptr);
        const QJsonObject recording = camera_state(ip).value("recording").toObject();
        const int capacity = recording.value("capacity").toInt();
        const int position = recording.value("trigger_position").toInt();
        ASSERT_GT(capacity, 50);
        EXPECT_EQ(position, capacity * 30 / 100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->value() == position; }, 10000))
            << bar->value() << " of " << bar->maximum();
        EXPECT_EQ(bar->maximum(), capacity) << "the window's capacity is the camera's";
        EXPECT_EQ(bar->triggerPosition(), position);
        shot(camera, QStringLiteral("armed-") + ip);

        // trigger: the rest is recorded, then review with a new partition of the whole memory
        camera->do_camera_trigger();
        ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
        EXPECT_FALSE(bar->isVisible());
        EXPECT_EQ(camera->read_camera_cache(0xC140, nullptr), static_cast<uint32_t>(capacity)) << "N = T + C - P";

        // the capture record: 0xC2A0 := 0, then 512 and 136 bytes, equal to what the camera served
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_capture_record().size() == 648; }, 10000));
        EXPECT_EQ(written(ip, 0xC2A0), QList<uint32_t> { 0u });
        EXPECT_EQ(memory_reads(ip, 0xC2A0), (QList<int> { 512, 136 }));
        EXPECT_EQ(camera->get_capture_record(), served_record(ip));
        CameraReview* strip = camera->get_review_strip();
        ASSERT_TRUE(QTest::qWaitFor([&] { return strip->has_reviewable_range(); }, 10000));
        EXPECT_EQ(camera->get_clip_start(), 0u);
        EXPECT_EQ(camera->get_clip_end(), static_cast<uint32_t>(capacity - 1));
        QTest::qWait(300);
        shot(camera, QStringLiteral("review-") + ip);

        // free it: the only partition goes, the memory is empty, the camera returns to live
        camera->do_truncate_release();
        ASSERT_EQ(asker.questions.size(), 1);
        EXPECT_TRUE(asker.questions.first().startsWith("Free Recording|"));
        ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
        EXPECT_TRUE(camera_state(ip).value("partitions").toArray().isEmpty());
        EXPECT_EQ(freeing_writes(ip), QList<uint32_t> { 0x20000000u });
        EXPECT_TRUE(written(ip, 0xA050).contains(0u)) << "the window keeps the camera's autosave off";
        EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
        asker.questions.clear();
    }
}

TEST_F(CameraRecordingTest, ArmQuestionsAndDearmChoices)
{
    const QString ip = QStringLiteral("10.77.0.12");
    start(kRecordingCameras, { ip });
    CameraMDI* camera = open_live(ip);
    ASSERT_NE(camera, nullptr);

    // what arming asks in LIVE, by the memory status and the partitions held
    struct Row {
        uint32_t recording, autosave, ltr_mode;
        const char* question; // empty: none
        bool answer_yes, go_on;
    };
    const Row rows[] = {
        { 0, 0x0000, 0, "", false, true },
        { 3, 0x0301, 0, "There are 2 unsaved partitions.", false, false },
        { 3, 0x0302, 0, "Arming the camera will result", true, true },
        { 1, 0x0303, 0, "Arming the camera will result", true, true },
        { 3, 0x0301, 0xA0000000u, "", false, true }, // a ROC session asks nothing
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.autosave);
        cache(camera, ip, 0xC100, row.recording);
        cache(camera, ip, 0xA050, row.autosave);
        cache(camera, ip, 0xC7B0, row.ltr_mode);
        asker.questions.clear();
        asker.answers = { row.answer_yes ? QMessageBox::Yes : QMessageBox::No };
        bool confirmed = false;
        bool normal_mode = true;
        EXPECT_EQ(camera->safe_to_arm(confirmed, normal_mode), row.go_on);
        EXPECT_EQ(normal_mode, row.ltr_mode == 0);
        if (*row.question == '\0') {
            EXPECT_TRUE(asker.questions.isEmpty());
        } else {
            ASSERT_EQ(asker.questions.size(), 1);
            EXPECT_TRUE(asker.questions.first().contains(QLatin1StringView(row.question)))
                << asker.questions.first().toStdString();
            EXPECT_TRUE(confirmed) << "asked once per command";
            EXPECT_TRUE(camera->safe_to_arm(confirmed, normal_mode)) << "no second question";
        }
    }
    // The ROC session was seen by the recording-controls page in the dock too: a long-record
    // sub-mode records from the first frame, so the page set the camera's trigger position to 0.
    // That position stays when the session ends; the captures below need the camera's 30 % again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC080).contains(0u); }, 3000))
        << "the page did not zero the trigger position of the ROC session";
    cache(camera, ip, 0xC100, 0);
    cache(camera, ip, 0xA050, 0);
    cache(camera, ip, 0xC7B0, 0);
    cache(camera, ip, 0xC080, 30);

    // de-arming from ARMED by the answer: Cancel stays, No discards, Yes keeps
    arm(camera);
    const qint64 mark = emulator.last_seq();
    asker.questions.clear();
    asker.answers = { QMessageBox::Cancel };
    camera->do_camera_arm();
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().contains("'No' to discard the current session"));
    QTest::qWait(300);
    EXPECT_TRUE(written(ip, 0xD310, mark).isEmpty());
    EXPECT_TRUE(camera->get_status_strip()->isEnabled());

    asker.answers = { QMessageBox::No };
    camera->do_camera_arm();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
    EXPECT_EQ(written(ip, 0xD310, mark), QList<uint32_t> { 1u });
    EXPECT_TRUE(camera_state(ip).value("partitions").toArray().isEmpty());

    arm(camera);
    QTest::qWait(50);
    asker.answers = { QMessageBox::Yes };
    QSignalSpy kept(camera, &CameraMDI::dearm_session_keep);
    camera->do_camera_arm();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    EXPECT_EQ(kept.count(), 1);
    const QJsonArray partitions = camera_state(ip).value("partitions").toArray();
    ASSERT_EQ(partitions.size(), 1);
    const int frames = partitions.at(0).toObject().value("frames").toInt();
    EXPECT_GT(frames, 0);
    EXPECT_EQ(partitions.at(0).toObject().value("trigger").toInt(), frames - 1);

    // arming from REVIEW over the kept recording asks, then frees it first
    asker.questions.clear();
    asker.answers = { QMessageBox::Yes };
    const qint64 rearm = emulator.last_seq();
    const uint32_t recording_status = camera->read_camera_cache(0xC100, nullptr);
    arm(camera);
    EXPECT_EQ(asker.questions.size(), 1) << "the window's recording status was " << recording_status
                                         << ", the camera's "
                                         << control({ { "op", "get_register" }, { "camera", ip }, { "address", "0xc100" } })
                                                .value("value")
                                                .toInteger();
    EXPECT_EQ(freeing_writes(ip, rearm), QList<uint32_t> { 0x20000000u });

    // an empty capture (trigger position 0): Yes discards
    cache(camera, ip, 0xC080, 0);
    asker.questions.clear();
    asker.answers = { QMessageBox::Yes };
    camera->do_camera_arm();
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().contains("exit the empty video capture"));
    EXPECT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
}

TEST_F(CameraRecordingTest, TimeTriggerTriggersOnlyWhileArmed)
{
    const QString ip = QStringLiteral("10.77.0.11");
    start(kRecordingCameras, { ip });
    CameraMDI* camera = open_live(ip);
    ASSERT_NE(camera, nullptr);
    QSignalSpy expired(camera, &CameraMDI::tt_expired);
    const qint64 mark = emulator.last_seq();
    camera->time_trigger(1);
    // (a one-second timer: on a loaded machine its expiry may come late)
    ASSERT_TRUE(QTest::qWaitFor([&] { return expired.count() >= 1; }, 10000));
    EXPECT_TRUE(written(ip, 0xD310, mark).isEmpty()) << "live: nothing to trigger";
    // The next expiry may come before the progress bar has polled: only the state is waited for.
    camera->do_camera_arm();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW, 15000));
    const QList<uint32_t> requests = written(ip, 0xD310, mark);
    ASSERT_TRUE(requests.contains(2u));
    EXPECT_GT(requests.indexOf(4u), requests.indexOf(2u)) << "triggered once armed";
    camera->time_trigger(0);
    EXPECT_FALSE(camera->get_time_trigger_timer()->isActive());
}

TEST_F(CameraRecordingTest, TruncateKeepsTheFramesBeforeTheCurrentOneAndARefusalEndsIt)
{
    const QString ip = QStringLiteral("10.77.0.12");
    start(kRecordingCameras, { ip });
    CameraMDI* camera = open_live(ip);
    ASSERT_NE(camera, nullptr);
    arm(camera);
    camera->do_camera_trigger();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    CameraReview* strip = camera->get_review_strip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->has_reviewable_range() && strip->isEnabled(); }, 5000));

    // frame 2 or earlier cannot be truncated
    strip->set_current_frame(2);
    asker.questions.clear();
    camera->do_truncate_clip();
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().contains("You cannot truncate from frame #2!"));

    // a camera that refuses to leave review ends the truncation with one message
    control({ { "op", "fault" }, { "camera", ip }, { "command", "WRITEREG" }, { "address", "0xD310" },
        { "action", "status" }, { "status", "0x8FFF" } });
    strip->set_current_frame(10);
    const qint64 refused = emulator.last_seq();
    asker.questions.clear();
    camera->do_truncate_clip();
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().contains("current frame (#10)"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->is_truncating(); }, 3000));
    QTest::qWait(600);
    EXPECT_EQ(written(ip, 0xD310, refused).size(), 1);
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(boxes.boxes.isEmpty()) << "no error box per refusal";
    control({ { "op", "clear_faults" }, { "camera", ip } });

    // truncated at frame 10: back in review with frames 0..9
    const qint64 mark = emulator.last_seq();
    asker.notices.clear();
    camera->do_truncate_clip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xC0FC, mark) == QList<uint32_t> { 10u }; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD310, mark) == QList<uint32_t> { 1u, 8u }; }, 5000));
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    const QJsonArray partitions = camera_state(ip).value("partitions").toArray();
    ASSERT_EQ(partitions.size(), 1);
    EXPECT_EQ(partitions.at(0).toObject().value("frames").toInt(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->get_clip_end() == 9u; }, 5000)) << strip->get_clip_end();
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(CameraRecordingTest, FreeOneOfThreeThenAll)
{
    const QString ip = QStringLiteral("10.77.0.11");
    start(kRecordingCameras, { ip });
    for (int i = 0; i < 3; ++i)
        control({ { "op", "record" }, { "camera", ip }, { "frames", 30 + i }, { "trigger", 5 } });
    CameraMDI* camera = open_live(ip);
    ASSERT_NE(camera, nullptr);
    cache(camera, ip, 0xA050, 0x0300);
    camera->do_camera_review();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_clip_end() == 31u; }, 5000)) << camera->get_clip_end();

    // one: the camera goes live and comes back to review the previous partition
    asker.answers = { QMessageBox::Yes };
    const qint64 mark = emulator.last_seq();
    camera->do_release_buffer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_state(ip).value("partitions").toArray().size() == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD310, mark) == QList<uint32_t> { 1u, 8u }; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return camera->get_camera_state() == CameraMDI::STATE_REVIEW && camera->get_clip_end() == 30u;
    }, 5000)) << camera->get_clip_end();

    // all that is left, then live video
    asker.answers = { QMessageBox::YesToAll };
    camera->do_release_all_buffers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_state(ip).value("partitions").toArray().isEmpty(); }, 5000))
        << asker.notices.join('\n').toStdString();
    EXPECT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
    EXPECT_EQ(freeing_writes(ip).size(), 3);
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

// An autosave run de-armed without keeping its session leaves its saved recordings in the image
// memory (0xC100 = 1, every partition saved) and the camera live. The strip offers their review,
// not an arm over them; the review shows the current one as any other (its frames asked of the
// camera, stepped, played); in review the menu's Free Buffer frees them (Free All Buffers stays
// off: no partition is unsaved), and the camera is armed again.
TEST_F(CameraRecordingTest, SavedRecordingsHeldInLiveAreReviewedFreedAndArmedAgain)
{
    const QString ip = QStringLiteral("10.77.0.12");
    start(kRecordingCameras, { ip });
    for (int i = 0; i < 2; ++i)
        control({ { "op", "record" }, { "camera", ip }, { "frames", 30 + i }, { "trigger", 5 }, { "saved", true } });
    CameraMDI* camera = open_live(ip, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return camera->read_camera_cache(0xC100, nullptr) == 1u && (camera->read_camera_cache(0xA050, nullptr) & 0xFFFFu) == 0x0202u;
    }, 3000));
    CameraActions* actions = camera->get_status_strip()->actions_strip();
    const auto on = [](QToolButton* button) { return !button->testAttribute(Qt::WA_ForceDisabled); };
    const auto action = [&](const char* name) { return window->findChild<QAction*>(QLatin1StringView(name)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return on(actions->review_button()); }, 3000)) << "no way on from here";
    EXPECT_TRUE(action("action_review_mode")->isEnabled());
    EXPECT_FALSE(on(actions->arm_button())) << "armed over the saved recordings unasked";
    EXPECT_FALSE(action("action_release")->isEnabled());

    QSignalSpy ready(camera, &CameraMDI::review_panel_ready_to_go);
    const qint64 review_mark = emulator.last_seq();
    actions->review_button()->click();
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    EXPECT_TRUE(QTest::qWaitFor([&] { return action("action_release")->isEnabled(); }, 3000));
    EXPECT_FALSE(action("action_release_all")->isEnabled());
    EXPECT_EQ(camera_state(ip).value("partitions").toArray().size(), 2) << "reviewing erases nothing";

    // the current recording (31 frames, trigger frame 5), from its trigger frame on
    const QPointer<CameraReview> strip = camera->get_review_strip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ready.isEmpty(); }, 8000));
    ASSERT_TRUE(strip) << "the camera window closed";
    EXPECT_TRUE(strip->has_reviewable_range());
    EXPECT_TRUE(strip->isEnabled());
    EXPECT_EQ(strip->frames_label()->text(), QStringLiteral("31"));
    EXPECT_EQ(strip->get_frame_base(), 5u);
    EXPECT_EQ(camera->get_clip_start(), 0u);
    EXPECT_EQ(camera->get_clip_end(), 30u);
    EXPECT_EQ(strip->time_label()->text(), QStringLiteral("Time 0.0000 sec"));
    const auto asked = [&] { return written(ip, 0xE918, review_mark); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().contains(5u); }, 5000)) << "no frame asked of the camera";
    strip->button("tb_step_forward")->click();
    EXPECT_EQ(camera->get_current_frame(), 6u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked().contains(6u); }, 5000));
    strip->button("tb_trigger")->click();
    EXPECT_EQ(camera->get_current_frame(), 5u);
    strip->button("tb_play_forward")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD314, review_mark).contains(2u); }, 5000))
        << "the recording is not played";
    EXPECT_EQ(written(ip, 0xE924, review_mark).last(), 0u);
    EXPECT_EQ(written(ip, 0xE928, review_mark).last(), 30u);
    EXPECT_EQ(written(ip, 0xE918, review_mark).last(), 5u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip || strip->is_playing(); }, 5000));
    ASSERT_TRUE(strip) << "the camera window closed";
    strip->playback_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip || (!strip->is_playing() && strip->button("tb_play_forward")->isEnabled()); }, 5000));
    ASSERT_TRUE(strip) << "the camera window closed";

    asker.questions.clear();
    asker.answers = { QMessageBox::Yes };
    const qint64 mark = emulator.last_seq();
    action("action_release")->trigger();
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().startsWith("Free Recording|")) << asker.questions.first().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_state(ip).value("partitions").toArray().isEmpty(); }, 5000));
    EXPECT_EQ(written(ip, 0xC100, mark), QList<uint32_t> { 0u });
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
    EXPECT_TRUE(QTest::qWaitFor([&] { return on(actions->arm_button()); }, 3000));
    asker.questions.clear();
    arm(camera);
    EXPECT_TRUE(asker.questions.isEmpty()) << "nothing is held any more";
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(CameraRecordingTest, PlayForwardAndReverseAskTheCameraForTheClip)
{
    const QString ip = QStringLiteral("10.77.0.12");
    CameraMDI* camera = nullptr;
    ASSERT_NO_FATAL_FAILURE(camera = open_held_review(ip));
    ASSERT_NE(camera, nullptr);
    CameraReview* strip = camera->get_review_strip();
    EXPECT_EQ(camera->get_clip_end(), 39u);
    EXPECT_EQ(camera->get_capture_record().size(), 648);

    const qint64 mark = emulator.last_seq();
    strip->set_current_frame(5);
    camera->play_video(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD314, mark).contains(2u); }, 5000));
    // the step to frame 5 asked for that one frame first (range 5..5), then the playback
    EXPECT_EQ(written(ip, 0xE924, mark).value(0), 5u);
    EXPECT_EQ(written(ip, 0xE924, mark).last(), 0u);
    EXPECT_EQ(written(ip, 0xE928, mark).last(), 39u);
    EXPECT_EQ(written(ip, 0xE918, mark).last(), 5u);
    EXPECT_EQ(written(ip, 0xE92C, mark).last(), 0xC0000001u) << "reverse, bit 30, every frame";
    EXPECT_EQ(written(ip, 0xB808, mark), QList<uint32_t> { 50u }) << "20 fps";
}

TEST_F(CameraRecordingTest, ReviewPlayMovesThePlayedFrameAndTheStripUntilStopped)
{
    const QString ip = QStringLiteral("10.77.0.12");
    const auto reg = [&](const char* address) {
        return control({ { "op", "get_register" }, { "camera", ip }, { "address", address } }).value("value").toInteger();
    };
    CameraMDI* camera = nullptr;
    ASSERT_NO_FATAL_FAILURE(camera = open_held_review(ip));
    ASSERT_NE(camera, nullptr);
    // a window that goes offline meanwhile fails the test rather than leaving a dangling strip
    const QPointer<CameraReview> strip = camera->get_review_strip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip || (strip->has_reviewable_range() && strip->isEnabled()); }, 5000));
    ASSERT_TRUE(strip) << "the camera window closed";

    // playing: the camera's played frame and the strip's position move together
    camera->play_video(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg("0xB800") & 1) == 1 && reg("0xB804") == 1; }, 5000));
    QSet<qint64> played;
    QSet<uint32_t> shown;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!strip)
            return true;
        played.insert(reg("0xB824"));
        shown.insert(strip->get_current_frame());
        return played.size() >= 3 && shown.size() >= 3;
    }, 8000)) << played.size() << " " << shown.size() << " (strip playing " << (strip && strip->is_playing())
               << ", stream paused " << (strip && camera->is_stream_paused()) << ")";
    ASSERT_TRUE(strip) << "the camera window closed";
    EXPECT_TRUE(strip->is_playing());
    EXPECT_FALSE(strip->button("tb_play_forward")->isEnabled());
    for (const uint32_t frame : std::as_const(shown))
        EXPECT_LE(frame, 39u);

    // stopped: bit 0 cleared, the status follows, the played frame and the strip stand still; the
    // strip reads the play state again after the acknowledge and gives the controls back
    strip->playback_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reg("0xB800") & 1) == 0 && reg("0xB804") == 0; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !strip || (!strip->is_playing() && strip->button("tb_play_forward")->isEnabled()); }, 5000));
    ASSERT_TRUE(strip) << "the camera window closed";
    // the position is the frame the camera played last (the picture), not the last poll's
    EXPECT_TRUE(QTest::qWaitFor([&] { return !strip || strip->get_current_frame() == reg("0xB824"); }, 3000))
        << (strip ? strip->get_current_frame() : 0) << " shown " << reg("0xB824");
    ASSERT_TRUE(strip) << "the camera window closed";
    QTest::qWait(100);
    const qint64 last = reg("0xB824");
    const uint32_t position = strip->get_current_frame();
    QTest::qWait(200);
    ASSERT_TRUE(strip) << "the camera window closed";
    EXPECT_EQ(reg("0xB824"), last);
    EXPECT_EQ(strip->get_current_frame(), position);
    EXPECT_FALSE(strip->is_playing());
}
