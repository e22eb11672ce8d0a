// The main window's Camera, View and Window menus driven as the operator does, by their actions,
// against the emulated cameras: each command bound for the focused camera window reaches it and the
// camera, the Window menu moves between, arranges and closes camera windows (which give their cameras
// back), and a save whose capture record never comes tells the operator why.

#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "LogCapture.h"
#include "SaveVideo.h"
#include "ScriptedAsker.h"
#include "kxGraphicsView.h"

#include <QJsonArray>
#include <QMenu>
#include <QSignalSpy>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace camera_menu_rows_test {

const QString OLDER = QStringLiteral("10.77.0.11");
const QString NEWER = QStringLiteral("10.77.0.12");

class CameraMenuRowsTest : public CameraWindowAppTest {
protected:
    CameraMDI* open_live(const QString& ip, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        EXPECT_TRUE(wait_controlling(ip));
        EXPECT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
        return camera;
    }

    bool wait_state(CameraMDI* camera, uint32_t state, int timeout_ms = 5000)
    {
        return camera && QTest::qWaitFor([&] { return camera->get_camera_state() == state; }, timeout_ms);
    }

    // The operator clicks into the window: it binds the menus' commands to itself.
    void focus(CameraMDI* camera)
    {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        camera->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->get_active_camera() == camera; }, 2000));
        QTest::qWait(20);
    }

    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1StringView(name)); }

    // Chooses a menu row as the operator does: the menu opens (and sets its rows up for the focused
    // window), and the row must be offered.
    void choose(const char* name)
    {
        QAction* row = action(name);
        ASSERT_NE(row, nullptr) << name;
        for (QObject* object : row->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(object))
                emit menu->aboutToShow();
        ASSERT_TRUE(row->isEnabled()) << name << " is not offered";
        row->trigger();
    }

    int partitions(const QString& ip)
    {
        return control({ { "op", "state" }, { "camera", ip } }).value("partitions").toArray().size();
    }

    ScriptedAsker asker;
};

TEST_F(CameraMenuRowsTest, CameraAndViewRowsReachTheFocusedWindowAndItsCamera)
{
    start(kRecordingCameras, { OLDER, NEWER });
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    CameraMDI* other = open_live(OLDER);
    CameraMDI* camera = open_live(NEWER, true);
    ASSERT_TRUE(other && camera);
    focus(other);
    focus(camera);
    ASSERT_TRUE(wait_for_picture(camera));
    // opening and refreshing a window are no faults: nothing logged as one
    EXPECT_FALSE(log.contains(QStringLiteral("No comms pointer!")));
    EXPECT_FALSE(log.contains(QStringLiteral("No multicam dock")));
    const qint64 start_mark = emulator.last_seq();

    // View: zoom and the aiming cursor act on the focused window's view only
    auto scale = [](CameraMDI* window) { return window->video_player->graphics_view()->transform().m11(); };
    const double other_scale = scale(other);
    const double fitted = scale(camera);
    choose("action_zoom_in");
    const double zoomed_in = scale(camera);
    EXPECT_GT(zoomed_in, fitted);
    choose("action_zoom_out");
    EXPECT_LT(scale(camera), zoomed_in);
    choose("action_zoom_in");
    choose("action_zoom_to_fit");
    EXPECT_EQ(camera->video_player->get_zoom_type(), 3);
    EXPECT_DOUBLE_EQ(scale(other), other_scale) << "the other window's view was zoomed";
    choose("action_aiming_cursor");
    EXPECT_TRUE(camera->video_player->has_aiming_lines());
    EXPECT_FALSE(other->video_player->has_aiming_lines());
    choose("action_aiming_cursor");
    EXPECT_FALSE(camera->video_player->has_aiming_lines());

    // Arm, then Trigger: the camera records and the window reviews the recording
    choose("action_arm");
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_ARMED));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("action_trigger")->isEnabled(); }, 3000));
    QSignalSpy review_ready(camera, &CameraMDI::review_panel_ready_to_go);
    choose("action_trigger");
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !review_ready.isEmpty(); }, 8000));
    EXPECT_EQ(written(NEWER, 0xD310, start_mark), (QList<uint32_t> { 2u, 4u }));
    EXPECT_TRUE(written(OLDER, 0xD310, start_mark).isEmpty());
    ASSERT_EQ(partitions(NEWER), 1);

    // Review Controls, PFMD and Local Frame Time show and hide parts of the window
    CameraReview* strip = camera->get_review_strip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }, 3000));
    choose("action_review_controls");
    EXPECT_FALSE(strip->isVisible());
    choose("action_review_controls");
    EXPECT_TRUE(strip->isVisible());
    CameraInfo* info = camera->get_status_strip();
    const bool pfmd_shown = info->get_show_pfmd();
    choose("action_pfmd");
    EXPECT_NE(info->get_show_pfmd(), pfmd_shown);
    choose("action_pfmd");
    EXPECT_EQ(info->get_show_pfmd(), pfmd_shown);
    const bool local_shown = info->get_show_local_frame_time();
    choose("action_local_frametime");
    EXPECT_NE(info->get_show_local_frame_time(), local_shown);
    EXPECT_EQ(info->get_show_local_frame_time(), action("action_local_frametime")->isChecked());
    EXPECT_EQ(other->get_status_strip()->get_show_local_frame_time(), local_shown) << "the other window's strip changed";
    choose("action_local_frametime");

    // Live: the camera leaves review for live video
    const qint64 live_mark = emulator.last_seq();
    choose("action_live_mode");
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
    EXPECT_EQ(written(NEWER, 0xD310, live_mark), QList<uint32_t> { 1u });

    // Release frees the current partition, Release All the rest, each after its question
    for (int i = 0; i < 2; ++i)
        control({ { "op", "record" }, { "camera", NEWER }, { "frames", 30 + i }, { "trigger", 5 } });
    ASSERT_EQ(partitions(NEWER), 3);
    set_register(NEWER, 0xA050, 0x0300);
    hub()->invalidate_cache(camera->get_ip_addr(), 0xA050);
    camera->start_camera_read_reg(0xA050);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xA050, nullptr) == 0x0300u; }, 3000));
    review_ready.clear();
    choose("action_review_mode");
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !review_ready.isEmpty(); }, 8000));
    asker.answers = { QMessageBox::Yes };
    choose("action_release");
    ASSERT_EQ(asker.questions.size(), 1);
    EXPECT_TRUE(asker.questions.first().startsWith("Free Recording|")) << asker.questions.first().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return partitions(NEWER) == 2; }, 5000));
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    ASSERT_TRUE(QTest::qWaitFor([&] { return action("action_release_all")->isEnabled(); }, 5000));
    asker.answers = { QMessageBox::YesToAll };
    choose("action_release_all");
    ASSERT_TRUE(QTest::qWaitFor([&] { return partitions(NEWER) == 0; }, 5000));
    EXPECT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO));
    EXPECT_EQ(partitions(OLDER), 0);
    EXPECT_TRUE(asker.notices.isEmpty()) << asker.notices.join('\n').toStdString();
}

TEST_F(CameraMenuRowsTest, WindowMenuMovesArrangesAndClosesCameraWindows)
{
    const QString third = QStringLiteral("10.77.0.13");
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer"},
        {"address": "10.77.0.13", "generation": "newer", "mac": "02:53:56:00:00:0d"}]})json",
        { OLDER, NEWER, third });
    QPointer<CameraMDI> older = open_live(OLDER);
    QPointer<CameraMDI> newer = open_live(NEWER);
    ASSERT_TRUE(older && newer);
    QMdiArea* area = window->mdi_area();
    focus(newer);

    // Next and Previous go round the two windows
    choose("action_next_window");
    EXPECT_EQ(window->get_active_camera(), older);
    choose("action_next_window");
    EXPECT_EQ(window->get_active_camera(), newer);
    choose("action_prev_window");
    EXPECT_EQ(window->get_active_camera(), older);

    // Cascade sets the windows apart, neither maximised
    area->activeSubWindow()->showMaximized();
    choose("action_cascade");
    const QList<QMdiSubWindow*> subs = area->subWindowList();
    ASSERT_EQ(subs.size(), 2);
    EXPECT_FALSE(subs.at(0)->isMaximized() || subs.at(1)->isMaximized());
    EXPECT_NE(subs.at(0)->geometry().topLeft(), subs.at(1)->geometry().topLeft());

    // Close closes the active window only, which gives its camera back
    QPointer<CameraMDI> last = open_live(third);
    ASSERT_TRUE(last);
    focus(older);
    const qint64 mark = emulator.last_seq();
    choose("action_close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return older.isNull(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0x0A00, mark) == QList<uint32_t> { 0u }; }, 3000));
    EXPECT_TRUE(newer && last);
    EXPECT_TRUE(written(NEWER, 0x0A00, mark).isEmpty());
    EXPECT_TRUE(written(third, 0x0A00, mark).isEmpty());

    // Close All closes the rest, and the main window stays
    const qint64 all_mark = emulator.last_seq();
    choose("action_close_all_windows");
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->subWindowList().isEmpty(); }, 5000));
    for (const QString& ip : { NEWER, third })
        EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0x0A00, all_mark) == QList<uint32_t> { 0u }; }, 3000))
            << ip.toStdString();
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(boxes.boxes.isEmpty());
}

// A save needs the capture record first; a camera that refuses to prepare it ends the save with a
// message that names the cause.
TEST_F(CameraMenuRowsTest, SaveWithoutItsCaptureRecordTellsWhyAndEnds)
{
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.12", "generation": "newer", "held_recording": true,
         "registers": {"0xD300": 128, "0xD304": 16},
         "stream": {"width": 64, "height": 48, "frame_interval_ms": 20, "capture_frames": 40}}]})json",
        { NEWER });
    CameraMDI* camera = open_live(NEWER, true);
    ASSERT_NE(camera, nullptr);
    focus(camera);
    choose("action_review_mode");
    ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_REVIEW));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_capture_record().size() == 648; }, 8000));

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    KX_SAVER::SAVE_PARAMS p;
    p.stream_type = KX_SAVER::BMP_STACK;
    p.image_input_type = p.image_output_type = KX_SAVER::BMP;
    p.clip_end = 9;
    p.frame_end = 9;
    p.playback_rate = 30;
    p.destination = KX_SAVER::DESTINATION_PC;
    p.dest_path = out.path();
    p.tag = QStringLiteral("t");
    SaveVideo* engine = camera->get_save_video();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(engine->configure(p));
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xC2A0" },
        { "action", "status" }, { "status", "0x8FFF" } });
    asker.notices.clear();
    camera->start_local_save(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
    ASSERT_EQ(asker.notices.size(), 1) << asker.notices.join('\n').toStdString();
    const QString notice = asker.notices.first();
    EXPECT_TRUE(notice.contains("The save could not start: the capture record was not received."))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains("refused to prepare the capture record")) << notice.toStdString();
    EXPECT_FALSE(camera->is_saving());
    QTest::qWait(300);
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace camera_menu_rows_test
} // namespace
