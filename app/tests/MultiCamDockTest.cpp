// The multi-camera dock in a real main window against three emulated cameras: joining the group
// (current, all open, a dropped camera-list row, the camera list's command), the group commands in
// list order, the lock, the strike-out of an offline camera, the synchronised clip, "Save Videos"
// one camera after another, and the autosave queue.

#include "CameraWindowTestSupport.h"

#include "CameraInfo.h"
#include "ForceIPDialog.h"
#include "ShellAsker.h"
#include "CameraReview.h"
#include "kxSpanSlider.h"
#include "MultiCamDock.h"
#include "SaveDialog.h"
#include "SaveShell.h"
#include "SaveVideo.h"
#include "ScriptedAsker.h"
#include "kxTableView.h"
#include "kxOverlay.h"
#include "CameraVideo.h"
#include "SelectItemDlg.h"
#include "SelectItemDlgForm.h"
#include "ui_SaveDialog.h"

#include <QDirIterator>
#include <QDropEvent>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QDesktopServices>
#include <QInputDialog>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

using namespace camera_window_app_test;

namespace {

const QString kLeft = QStringLiteral("10.77.0.11");
const QString kRight = QStringLiteral("10.77.0.12");
const QString kCentre = QStringLiteral("10.77.0.13");

// Three cameras with small frames in a little memory at 400 fps; .12 and .13 are of one model and
// version. %1 and %2 are the names of .12 and .13.
QByteArray three_cameras(const QString& right_name = QStringLiteral("Bench right"),
    const QString& centre_name = QStringLiteral("Bench centre"))
{
    return QStringLiteral(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older", "user_name": "Bench left",
         "registers": {"0xC010": 78536, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xC080": 30}},
        {"address": "10.77.0.12", "generation": "newer", "user_name": "%1",
         "registers": {"0xC010": 78992, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xC080": 30}},
        {"address": "10.77.0.13", "generation": "newer", "user_name": "%2",
         "registers": {"0xC010": 78992, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xC080": 30}}
    ]})json")
        .arg(right_name, centre_name)
        .toUtf8();
}

class MultiCamDockTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
    }

    // The three cameras open in live view; the dock of the main window.
    void open_three(const QByteArray& json = three_cameras())
    {
        start(json.constData(), { kLeft, kRight, kCentre });
        for (const QString& ip : { kLeft, kRight, kCentre }) {
            CameraMDI* camera = open(ip);
            ASSERT_NE(camera, nullptr) << ip.toStdString();
            ASSERT_TRUE(wait_controlling(ip)) << ip.toStdString();
            ASSERT_TRUE(wait_state(camera, CameraMDI::STATE_LIVE_VIDEO)) << ip.toStdString();
            cameras[ip] = camera;
        }
        dock = window->multicam_dock();
        ASSERT_NE(dock, nullptr);
    }

    static bool wait_state(CameraMDI* camera, uint32_t state, int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] { return camera && camera->get_camera_state() == state; }, timeout_ms);
    }

    // The camera reviews its recording of `frames` frames and the review's own download of the
    // capture record is over: a camera whose save turn comes while that download runs does not
    // start its save.
    bool wait_review_loaded(const QString& ip, uint32_t frames, int timeout_ms = 15000)
    {
        const QPointer<CameraMDI> camera = cameras.value(ip);
        return QTest::qWaitFor(
            [&] {
                return camera && camera->get_camera_state() == CameraMDI::STATE_REVIEW
                    && camera->read_camera_cache(0xC140, nullptr) == frames && !camera->get_capture_record().isEmpty()
                    && !camera->pm_download_in_progress();
            },
            timeout_ms);
    }

    // The writes of 0xD310 := value after seq, as (camera, seq) in log order.
    QList<QString> state_writes(uint32_t value, qint64 after) const
    {
        QList<QString> order;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command"))) {
            if (e.value("cmd").toString() != "WRITEREG" || e.value("seq").toInteger() <= after)
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if (addresses.at(i) == 0xD310 && values.value(i) == value)
                    order << e.value("camera").toString();
        }
        return order;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    qint64 last_seq() const
    {
        qint64 seq = 0;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
            seq = std::max(seq, e.value("seq").toInteger());
        return seq;
    }

    // The group's addresses in list order.
    QStringList list_order() const
    {
        QStringList order;
        for (CameraMDI* camera : dock->group_windows())
            order << (camera ? camera->get_ip_string() : QString());
        return order;
    }

    // Every camera of the group reaches a state.
    bool all_in(uint32_t state, int timeout_ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                return std::all_of(cameras.begin(), cameras.end(),
                    [&](CameraMDI* c) { return c && c->get_camera_state() == state; });
            },
            timeout_ms);
    }

    // The two newer cameras as a group, reviewing a recording of `frames` frames with its trigger at
    // `trigger`; the older camera stays open but out of `cameras`.
    void review_the_newer_pair(int frames = 60, int trigger = 30)
    {
        ASSERT_NO_FATAL_FAILURE(open_three());
        for (const QString& ip : { kRight, kCentre })
            control({ { "op", "record" }, { "camera", ip }, { "frames", frames }, { "trigger", trigger } });
        dock->add_camera(cameras[kRight]);
        dock->add_camera(cameras[kCentre]);
        dock->switch_to_review();
        cameras.remove(kLeft);
        ASSERT_TRUE(all_in(CameraMDI::STATE_REVIEW, 15000));
        for (const QString& ip : { kRight, kCentre })
            ASSERT_TRUE(wait_review_loaded(ip, uint32_t(frames))) << ip.toStdString();
    }

    QMap<QString, QPointer<CameraMDI>> cameras;
    QPointer<MultiCamDock> dock;
    ScriptedAsker asker;
};

// Puts back the group save dialog's runner and the folder chooser at the end of a case.
struct SaveHooksReset {
    ~SaveHooksReset()
    {
        MultiCamDock::set_save_dialog_runner(nullptr);
        SaveDialog::set_folder_chooser(nullptr);
    }
};

// Fills the group save dialog as a user saving to this computer does: the type asked for, the camera
// names in the file names, the range typed in (not the cameras' own), no side files. False when the
// dialog does not offer the type.
bool fill_save_to_pc(Ui::SaveDialog* f, int type, int32_t start, int32_t end)
{
    f->rb_pc->click();
    f->pb_browse->click();
    const int index = f->cb_save_type->findData(type);
    f->cb_save_type->setCurrentIndex(index);
    f->chk_cam_name->setChecked(true);
    f->chk_use_camera_range->setChecked(false);
    f->chk_xml->setChecked(false);
    f->chk_pfmd->setChecked(false);
    f->cb_metadata_cfg->setChecked(false);
    f->spin_clip_start->setValue(start);
    f->spin_clip_end->setValue(end);
    return index >= 0;
}

} // namespace

TEST_F(MultiCamDockTest, JoinCommandInListOrderAndLock)
{
    ASSERT_NO_FATAL_FAILURE(open_three());

    // the active window (the last opened) joins; again changes nothing
    dock->add_current();
    dock->add_current();
    ASSERT_EQ(dock->get_camera_list_widget()->count(), 1);
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kCentre]));
    EXPECT_FALSE(dock->is_camera_grouped(cameras[kLeft]));
    EXPECT_FALSE(dock->tb_lock->isEnabled()); // a group of one

    // a drop of two camera-list rows: only the first row's camera joins
    {
        QMimeData* rows = kxTableView::make_drag_data(0, kRight);
        QMimeData* second = kxTableView::make_drag_data(1, kLeft);
        rows->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"),
            rows->data(QStringLiteral("application/x-qabstractitemmodeldatalist"))
                + second->data(QStringLiteral("application/x-qabstractitemmodeldatalist")));
        delete second;
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, rows, Qt::LeftButton, Qt::NoModifier);
        dock->list_cam->dropEvent(&drop);
        EXPECT_TRUE(drop.isAccepted());
        delete rows;
    }
    ASSERT_EQ(dock->get_camera_list_widget()->count(), 2);
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kRight]));
    EXPECT_TRUE(dock->tb_lock->isEnabled()) << "two newer cameras of one model and version";

    // another format, or a text that is no address: nothing, not accepted
    for (const QString& text : { QStringLiteral("Bench left"), QStringLiteral("10.77") }) {
        QMimeData* rows = kxTableView::make_drag_data(0, text);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, rows, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        dock->list_cam->dropEvent(&drop);
        EXPECT_FALSE(drop.isAccepted()) << text.toStdString();
        delete rows;
    }
    {
        auto* plain = new QMimeData;
        plain->setText(kLeft);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, plain, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        dock->list_cam->dropEvent(&drop);
        EXPECT_FALSE(drop.isAccepted());
        delete plain;
    }
    EXPECT_EQ(dock->get_camera_list_widget()->count(), 2);

    // all open: the older camera joins, the lock goes off (another model)
    dock->add_all_open();
    ASSERT_EQ(dock->get_camera_list_widget()->count(), 3);
    EXPECT_FALSE(dock->tb_lock->isEnabled());
    // sorted by label: centre, left, right
    EXPECT_EQ(list_order(), (QStringList { kCentre, kLeft, kRight }));
    // the windows show their "In Group" box at their next refresh
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return cameras[kLeft]->is_grouped() && cameras[kRight]->is_grouped() && cameras[kCentre]->is_grouped(); },
        10000));

    // one camera offline: nothing is armed at all
    qint64 mark = last_seq();
    cameras[kLeft]->get_camera_info()->offline = 1;
    dock->arm_cameras();
    QTest::qWait(600); // the arm write follows 250 ms after the check: give it time to (not) come
    EXPECT_TRUE(state_writes(2, mark).isEmpty());
    cameras[kLeft]->get_camera_info()->offline = 0;

    // arm: 0xD310 := 2 to each of the three once (the dock walks the list in order; each camera's
    // socket then carries its own write, so the cameras' logs may interleave)
    mark = last_seq();
    dock->arm_cameras();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(2, mark).size() >= 3; }, 10000));
    EXPECT_EQ(sorted(state_writes(2, mark)), sorted(list_order()));
    ASSERT_TRUE(all_in(CameraMDI::STATE_ARMED));

    // all armed: the command de-arms the three (each camera asks; No leaves the empty recording
    // for live view), then arms them again
    asker.answer = QMessageBox::No;
    mark = last_seq();
    dock->arm_cameras();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(1, mark).size() >= 3; }, 10000));
    EXPECT_EQ(sorted(state_writes(1, mark)), sorted(list_order()));
    EXPECT_TRUE(state_writes(2, mark).isEmpty());
    ASSERT_TRUE(all_in(CameraMDI::STATE_LIVE_VIDEO));
    asker.answer = QMessageBox::Yes;
    mark = last_seq();
    dock->arm_cameras();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(2, mark).size() >= 3; }, 10000));
    ASSERT_TRUE(all_in(CameraMDI::STATE_ARMED));

    // trigger: 0xD310 := 4 to the three in list order, then review and live
    mark = last_seq();
    dock->trigger_cameras();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(4, mark).size() >= 3; }, 10000));
    EXPECT_EQ(sorted(state_writes(4, mark)), sorted(list_order()));
    dock->switch_to_review();
    ASSERT_TRUE(all_in(CameraMDI::STATE_REVIEW, 15000));
    dock->update_controls();
    EXPECT_TRUE(dock->tb_save->isVisibleTo(dock));
    EXPECT_TRUE(dock->frm_review->isVisibleTo(dock));

    // the playback buttons move every online camera from its own position, never an offline one
    for (const QString& ip : { kLeft, kRight, kCentre })
        ASSERT_TRUE(QTest::qWaitFor([&] { return cameras[ip]->get_review_strip() != nullptr; }, 10000));
    cameras[kRight]->get_camera_info()->offline = 1;
    const uint32_t right_before = cameras[kRight]->get_review_strip()->get_current_frame();
    dock->jump_forward();
    QMap<QString, uint32_t> first;
    for (const QString& ip : { kLeft, kCentre })
        first[ip] = cameras[ip]->get_review_strip()->get_current_frame();
    dock->stepping_forward();
    for (const QString& ip : { kLeft, kCentre })
        EXPECT_EQ(cameras[ip]->get_review_strip()->get_current_frame(), first[ip] + 1) << ip.toStdString();
    dock->jump_trigger();
    dock->stepping_reverse();
    dock->playback_stop();
    dock->jump_reverse();
    EXPECT_EQ(cameras[kRight]->get_review_strip()->get_current_frame(), right_before);
    cameras[kRight]->get_camera_info()->offline = 0;

    dock->switch_to_live();
    ASSERT_TRUE(all_in(CameraMDI::STATE_LIVE_VIDEO, 15000));

    // SELVANE_TRIGGER_SPREAD=n: n more group triggers, and the spread of the three 0xD310 := 4 writes
    // of each as the emulator logged them (t_ms); a figure for a person, nothing asserted on it
    const int rounds = qEnvironmentVariableIntValue("SELVANE_TRIGGER_SPREAD");
    QList<qint64> spreads;
    for (int round = 0; round < rounds; ++round) {
        dock->arm_cameras();
        ASSERT_TRUE(all_in(CameraMDI::STATE_ARMED));
        const qint64 before = last_seq();
        dock->trigger_cameras();
        ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(4, before).size() >= 3; }, 10000));
        QList<qint64> times;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
            if (e.value("seq").toInteger() > before && e.value("cmd").toString() == "WRITEREG"
                && selvane_test::log_addresses(e).contains(0xD310) && selvane_test::log_values(e).contains(4u))
                times << e.value("t_ms").toInteger();
        spreads << (*std::max_element(times.begin(), times.end()) - *std::min_element(times.begin(), times.end()));
        dock->switch_to_live();
        ASSERT_TRUE(all_in(CameraMDI::STATE_LIVE_VIDEO, 15000));
    }
    if (!spreads.isEmpty()) {
        std::sort(spreads.begin(), spreads.end());
        std::printf("group trigger spread over %d triggers (ms): min %lld, median %lld, max %lld\n", int(spreads.size()),
            spreads.first(), spreads.at(spreads.size() / 2), spreads.last());
    }
}

TEST_F(MultiCamDockTest, LockRepeatsPageWritesAndOfflineStrikesThrough)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    dock->add_camera(cameras[kRight]);
    dock->add_camera(cameras[kCentre]);
    ASSERT_TRUE(dock->tb_lock->isEnabled());
    dock->tb_lock->setChecked(true);
    EXPECT_TRUE(dock->is_locked());
    EXPECT_EQ(window->multicam_dock(), dock.data());

    // an offline report strikes the item through, and back (a camera window that the report closes
    // leaves the group instead; one kept open stays in it)
    dock->camera_offline(cameras[kRight]->get_ip_addr(), true);
    auto struck = [&](CameraMDI* camera) {
        for (int row = 0; row < dock->list_cam->count(); ++row) {
            auto* item = static_cast<MULTICAM_DOCK::kxListItem*>(dock->list_cam->item(row));
            if (item->camera_ptr == camera)
                return item->data(Qt::FontRole).value<QFont>().strikeOut();
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return struck(cameras[kRight]); }, 10000));
    EXPECT_FALSE(struck(cameras[kCentre]));
    dock->camera_offline(cameras[kRight]->get_ip_addr(), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !struck(cameras[kRight]); }, 10000));

    // removing the last but one camera turns the lock off; a closed window leaves the group
    dock->remove_camera(cameras[kCentre]);
    EXPECT_FALSE(dock->tb_lock->isEnabled());
    EXPECT_FALSE(dock->is_locked());
    window->close_mdi_child(cameras[kRight]);
    EXPECT_EQ(dock->list_cam->count(), 0);
}

TEST_F(MultiCamDockTest, CamerasWithOneNameAreTwoMembersAndBothArm)
{
    ASSERT_NO_FATAL_FAILURE(open_three(three_cameras(QStringLiteral("Twin"), QStringLiteral("Twin"))));
    dock->add_camera(cameras[kRight]);
    dock->add_camera(cameras[kCentre]);
    ASSERT_EQ(dock->list_cam->count(), 2);
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kRight]));
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kCentre]));
    const qint64 mark = last_seq();
    dock->arm_cameras();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state_writes(2, mark).size() >= 2; }, 10000));
    QStringList armed = state_writes(2, mark);
    armed.sort();
    EXPECT_EQ(armed, (QStringList { kRight, kCentre }));
    // removing one leaves the other grouped; turning multi-camera support off empties the group
    dock->remove_camera(cameras[kRight]);
    EXPECT_FALSE(dock->is_camera_grouped(cameras[kRight]));
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kCentre]));
    window->set_multicam_support(true);
    window->set_multicam_support(false);
    EXPECT_EQ(dock->list_cam->count(), 0);
    EXPECT_FALSE(dock->is_camera_grouped(cameras[kCentre]));
}

TEST_F(MultiCamDockTest, AddByAddressWaitsForThatCameraOnly)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    // a camera not open: the dock waits for its window; another camera's activation adds nothing
    const uint32_t absent = camera_key(QStringLiteral("10.77.0.14"));
    dock->add_ip_addr(absent);
    EXPECT_EQ(dock->pending_add_address(), absent);
    window->change_mdi_child(cameras[kLeft]);
    QTest::qWait(50);
    EXPECT_EQ(dock->list_cam->count(), 0);
    EXPECT_EQ(dock->pending_add_address(), absent) << "the link is kept";
    // the MultiCamera menu offers "Add <label>" for the camera list's selected camera (the last
    // opened, .13) only while its window is not the active one
    CameraDock* list = window->camera_dock();
    list->table()->setCurrentIndex(list->table_model()->index(list->find_in_table(cameras[kCentre]->get_ip_addr()), 0));
    window->change_mdi_child(cameras[kLeft]);
    auto* menu = window->findChild<QMenu*>(QStringLiteral("menu_multicam"));
    ASSERT_NE(menu, nullptr);
    QAction* add = window->get_multicam_action();
    window->multicam_menu_showing();
    EXPECT_TRUE(menu->actions().contains(add));
    EXPECT_EQ(add->text(), QStringLiteral("Add Bench centre"));
    window->change_mdi_child(cameras[kCentre]);
    window->multicam_menu_showing();
    EXPECT_FALSE(menu->actions().contains(add));
    EXPECT_FALSE(menu->actions().isEmpty()) << "the dock's own entries";
    // The same with .13's window activated by the MDI area alone while another top-level window is the
    // active one (no window manager gives the main window the focus): no focus event reaches it.
    window->change_mdi_child(cameras[kLeft]);
    QMdiSubWindow* centre_window = window->find_camera_window(cameras[kCentre]->get_ip_addr());
    ASSERT_NE(centre_window, nullptr);
    window->mdi_area()->setActiveSubWindow(centre_window);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window->multicam_menu_showing();
    EXPECT_FALSE(menu->actions().contains(add)) << add->text().toStdString();
    // The "Add Bench centre" still offered is the dock's own "Add Current" for the active window, not
    // yet grouped; once it is grouped no entry offers it.
    const auto adds = [&] {
        QStringList texts;
        for (const QAction* entry : menu->actions())
            if (entry->text().startsWith(QStringLiteral("Add ")) && entry != dock->action_add_all_open)
                texts << entry->text();
        return texts;
    };
    EXPECT_EQ(adds(), QStringList { QStringLiteral("Add Bench centre") });
    EXPECT_TRUE(menu->actions().contains(dock->action_add_current));
    dock->add_camera(cameras[kCentre]);
    window->multicam_menu_showing();
    EXPECT_TRUE(adds().isEmpty()) << adds().join(',').toStdString();
    dock->remove_camera(cameras[kCentre]);

    // the next request replaces it; a camera with a window joins at once
    dock->add_ip_addr(cameras[kRight]->get_ip_addr());
    EXPECT_EQ(dock->list_cam->count(), 1);
    EXPECT_TRUE(dock->is_camera_grouped(cameras[kRight]));
}

namespace {
int mc_probe_frames(const QString& path);
} // namespace

TEST_F(MultiCamDockTest, SyncClipPlacesTheActiveClipOnTheSelectedCameras)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    // recordings of 1000 frames: the active camera's trigger at 150, the others' at 400 and 20
    control({ { "op", "record" }, { "camera", kRight }, { "frames", 1000 }, { "trigger", 150 } });
    control({ { "op", "record" }, { "camera", kLeft }, { "frames", 1000 }, { "trigger", 400 } });
    control({ { "op", "record" }, { "camera", kCentre }, { "frames", 1000 }, { "trigger", 20 } });
    dock->add_all_open();
    for (const QString& ip : { kLeft, kRight, kCentre })
        ASSERT_TRUE(QTest::qWaitFor([&] { return cameras[ip]->read_camera_cache(0xC100, nullptr) == 3; }, 10000));

    // unsaved recordings on the three: one question for the group; No arms none
    asker.answer = QMessageBox::No;
    const qint64 before_arm = last_seq();
    dock->arm_cameras();
    EXPECT_EQ(asker.questions.size(), 1) << asker.questions.join('\n').toStdString();
    QTest::qWait(400); // an arm write follows 250 ms after the check: give it time to (not) come
    EXPECT_TRUE(state_writes(2, before_arm).isEmpty());

    dock->switch_to_review();
    ASSERT_TRUE(all_in(CameraMDI::STATE_REVIEW, 15000));
    for (const QString& ip : { kLeft, kRight, kCentre })
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return cameras[ip]->get_review_strip() && cameras[ip]->read_camera_cache(0xC100, nullptr) == 3
                    && cameras[ip]->read_camera_cache(0xC140, nullptr) == 1000;
            },
            10000))
            << ip.toStdString();
    window->change_mdi_child(cameras[kRight]);
    CameraReview* active_strip = cameras[kRight]->get_review_strip();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return active_strip->has_reviewable_range() && active_strip->clip_end_box()->maximum() >= 199; }, 10000));
    // the operator's clip on the active camera's strip (positions relative to its trigger at 150).
    // The strip writes its clip to its camera from the event loop, once for each change of its
    // boxes, with the values it holds then; the writes of earlier changes go out first.
    QCoreApplication::sendPostedEvents(active_strip, QEvent::MetaCall);
    const qint64 before_span = last_seq();
    QSignalSpy start_changes(active_strip->clip_start_box(), &QSpinBox::valueChanged);
    QSignalSpy end_changes(active_strip->clip_end_box(), &QSpinBox::valueChanged);
    active_strip->clip_slider()->setSpan(100 - 150, 199 - 150);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return active_strip->get_clip_start() == 100u && active_strip->get_clip_end() == 199u; }, 10000))
        << active_strip->get_clip_start() << " " << active_strip->get_clip_end() << " slider "
        << active_strip->clip_slider()->minimum() << ".." << active_strip->clip_slider()->maximum() << " base "
        << active_strip->get_frame_base();
    // Every write of the operator's clip reaches the active camera (behind whatever its link has in
    // flight) before the placement is counted: only what is written after that can be its.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return written(kRight, 0xB814, before_span).count(100u) >= start_changes.size()
                && written(kRight, 0xB818, before_span).count(199u) >= end_changes.size();
        },
        10000))
        << "the active strip's own clip did not reach its camera";

    // the active camera not selected: nothing written, no message
    dock->list_cam->clearSelection();
    for (int row = 0; row < dock->list_cam->count(); ++row) {
        auto* item = static_cast<MULTICAM_DOCK::kxListItem*>(dock->list_cam->item(row));
        item->setSelected(item->camera_ptr != cameras[kRight]);
    }
    qint64 mark = last_seq();
    dock->sync_clip();
    QTest::qWait(300);
    // (a camera's own strip may write its clip as it settles: only the placed values count)
    EXPECT_FALSE(written(kLeft, 0xB814, mark).contains(350u));
    EXPECT_FALSE(written(kCentre, 0xB818, mark).contains(99u));
    EXPECT_TRUE(boxes.boxes.isEmpty());

    // all selected: .11 gets 350 to 449; .13 (trigger 20) gets 0 to 99 and is named
    dock->list_cam->selectAll();
    mark = last_seq();
    dock->sync_clip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(kLeft, 0xB818, mark).isEmpty() && !written(kCentre, 0xB818, mark).isEmpty(); }, 10000));
    EXPECT_EQ(written(kLeft, 0xB814, mark).value(0), 350u);
    EXPECT_EQ(written(kLeft, 0xB818, mark).value(0), 449u);
    EXPECT_EQ(written(kCentre, 0xB814, mark).value(0), 0u);
    EXPECT_EQ(written(kCentre, 0xB818, mark).value(0), 99u);
    EXPECT_TRUE(written(kRight, 0xB814, mark).isEmpty()) << "nothing to the active camera";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }, 10000));
    EXPECT_EQ(boxes.boxes.first().title, QStringLiteral("Synchronize Clip"));
    EXPECT_TRUE(boxes.boxes.first().text.contains(QStringLiteral("Bench centre\n")));
    EXPECT_FALSE(boxes.boxes.first().text.contains(QStringLiteral("Bench left")));

    // each window shows the clip placed on its camera (positions from its own trigger) ...
    struct Placed {
        QString ip;
        uint32_t trigger, clip_in, clip_out;
    };
    // (the older camera's window sets up its link a second later than the others: the sync
    // reaches it before or between its reads of the recording, which must not undo it)
    const Placed placed[] = { { kLeft, 400, 350, 449 }, { kCentre, 20, 0, 99 } };
    for (const Placed& p : placed) {
        CameraReview* strip = cameras[p.ip]->get_review_strip();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return strip->get_clip_start() == p.clip_in && strip->get_clip_end() == p.clip_out; }, 5000))
            << p.ip.toStdString() << ": " << strip->get_clip_start() << ".." << strip->get_clip_end() << " written "
            << QStringList([&] { QStringList t; for (uint32_t v : written(p.ip, 0xB814, mark)) t << QString::number(v); return t; }()).join(',').toStdString()
            << " / " << QStringList([&] { QStringList t; for (uint32_t v : written(p.ip, 0xB818, mark)) t << QString::number(v); return t; }()).join(',').toStdString()
            << " cache " << cameras[p.ip]->read_camera_cache(0xB814, nullptr);
        EXPECT_EQ(strip->clip_start_box()->value(), int(p.clip_in) - int(p.trigger)) << p.ip.toStdString();
        EXPECT_EQ(strip->clip_end_box()->value(), int(p.clip_out) - int(p.trigger)) << p.ip.toStdString();
    }
    QTest::qWait(300); // the strips' own queued reactions, had the placement set any off
    for (const Placed& p : placed) {
        EXPECT_EQ(written(p.ip, 0xB814, mark).value(written(p.ip, 0xB814, mark).size() - 1), p.clip_in)
            << p.ip.toStdString() << " the placed clip is not written over";
        EXPECT_EQ(written(p.ip, 0xB818, mark).value(written(p.ip, 0xB818, mark).size() - 1), p.clip_out)
            << p.ip.toStdString();
    }

    // ... and a group save with "Use Camera's Clip Range" saves those 100 frames on each
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const SaveHooksReset cleanup;
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        fill_save_to_pc(d.form(), int(KX_SAVER::AVI), -10, 10);
        d.form()->chk_use_camera_range->setChecked(true);
        d.accept();
        return int(QDialog::Accepted);
    });
    int saved = 0;
    for (const Placed& p : placed)
        QObject::connect(cameras[p.ip], &CameraMDI::save_finished, dock, [&] { ++saved; });
    dock->list_cam->clearSelection();
    for (int row = 0; row < dock->list_cam->count(); ++row) {
        auto* item = static_cast<MULTICAM_DOCK::kxListItem*>(dock->list_cam->item(row));
        item->setSelected(item->camera_ptr == cameras[kLeft] || item->camera_ptr == cameras[kCentre]);
    }
    dock->save_video_start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved == 2 && !dock->is_saving_group(); }, 60000)) << saved;
    const QStringList videos = QDir(out.path()).entryList({ QStringLiteral("*.avi") }, QDir::Files, QDir::Name);
    ASSERT_EQ(videos.size(), 2) << videos.join(',').toStdString();
    for (const QString& video : videos)
        EXPECT_EQ(mc_probe_frames(out.path() + QLatin1Char('/') + video), 100) << video.toStdString();
}

TEST_F(MultiCamDockTest, AutosaveTurnsPassInAskingOrder)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    dock->add_all_open();
    CameraMDI* a = cameras[kLeft];
    CameraMDI* b = cameras[kRight];
    CameraMDI* c = cameras[kCentre];
    // turns in asking order: the first to ask goes, the others wait, asking again changes nothing
    EXPECT_TRUE(dock->autosave_ready(a));
    EXPECT_FALSE(dock->autosave_ready(b));
    EXPECT_FALSE(dock->autosave_ready(c));
    EXPECT_FALSE(dock->autosave_ready(b));
    EXPECT_TRUE(dock->autosave_ready(a));
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { a, b, c }));
    a->multicam_save_allowed = true;

    // the head's save ends (as cleanup_save does after each save): the next head's turn starts
    qint64 mark = last_seq();
    a->cleanup_save();
    EXPECT_FALSE(a->multicam_save_allowed);
    EXPECT_TRUE(b->multicam_save_allowed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(kRight, 0xC28C, mark) == QList<uint32_t> { 1 }; }, 10000));
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { b, c }));

    // the head's window closes: its turn passes on
    mark = last_seq();
    window->close_mdi_child(b);
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { c }));
    EXPECT_TRUE(c->multicam_save_allowed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(kCentre, 0xC28C, mark) == QList<uint32_t> { 1 }; }, 10000));

    // a camera that is not the head completing changes nothing; the last one leaving empties the
    // queue and every camera's video resumes (its stream is asked to go live again)
    dock->autosave_complete(a);
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { c }));
    a->get_camera_info()->auto_live = 1;
    a->get_camera_info()->stream_running = 0;
    mark = last_seq();
    dock->autosave_dequeue(c);
    EXPECT_TRUE(dock->autosave_queue_empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !written(kLeft, 0xD314, mark).isEmpty(); }, 10000))
        << "the resumed camera sets its stream up";
}

TEST_F(MultiCamDockTest, WaitingCameraThatClosesLeavesTheQueueAndTheNextStartsOnce)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    dock->add_all_open();
    CameraMDI* head = cameras[kLeft];
    CameraMDI* waiting = cameras[kRight];
    CameraMDI* next = cameras[kCentre];
    ASSERT_TRUE(dock->autosave_ready(head));
    head->multicam_save_allowed = true;
    EXPECT_FALSE(dock->autosave_ready(waiting));
    EXPECT_FALSE(dock->autosave_ready(next));

    // the waiting camera closes while the head saves: it leaves the queue, nobody else starts
    qint64 mark = last_seq();
    window->close_mdi_child(waiting);
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { head, next }));
    EXPECT_FALSE(next->multicam_save_allowed);
    EXPECT_TRUE(head->multicam_save_allowed);

    // the head's save ends: the next camera starts its turn exactly once
    head->cleanup_save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(kCentre, 0xC28C, mark).isEmpty(); }, 10000));
    EXPECT_TRUE(next->multicam_save_allowed);
    EXPECT_EQ(dock->autosave_queue(), (QList<CameraMDI*> { next }));
    // (a second start would follow within the same turn of the event loop: give it time to come)
    QTest::qWait(300);
    EXPECT_EQ(written(kCentre, 0xC28C, mark), QList<uint32_t> { 1 });
    EXPECT_TRUE(written(kLeft, 0xC28C, mark).isEmpty());
}

namespace {

// Frames of a video counted by decoding (ffprobe -count_frames); -1 when unreadable.
int mc_probe_frames(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), { "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                                               "stream=nb_read_frames", "-of", "csv=p=0", path });
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return -1;
    bool ok = false;
    const int frames = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt(&ok);
    return ok ? frames : -1;
}

} // namespace

TEST_F(MultiCamDockTest, SaveVideosSavesOneCameraAfterAnother)
{
    ASSERT_NO_FATAL_FAILURE(open_three());
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // the two newer cameras, in list order (by name):
    // centre (the reference: its trigger at 50 limits the dialog's start to -50), right (a trigger at
    // 390 of 400 frames: the end is pulled in to its last frame)
    const QMap<QString, QPair<int, int>> recordings { { kCentre, { 400, 50 } }, { kRight, { 400, 390 } } };
    for (auto it = recordings.begin(); it != recordings.end(); ++it)
        control({ { "op", "record" }, { "camera", it.key() }, { "frames", it.value().first }, { "trigger", it.value().second } });
    dock->add_camera(cameras[kRight]);
    dock->add_camera(cameras[kCentre]);
    dock->switch_to_review();
    cameras.remove(kLeft);
    ASSERT_TRUE(all_in(CameraMDI::STATE_REVIEW, 15000));
    for (const QString& ip : { kRight, kCentre })
        ASSERT_TRUE(wait_review_loaded(ip, uint32_t(recordings[ip].first))) << ip.toStdString();

    const SaveHooksReset cleanup;
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });

    // cancel: nothing
    int dialogs = 0;
    MultiCamDock::set_save_dialog_runner([&](SaveDialog&) { ++dialogs; return int(QDialog::Rejected); });
    dock->save_video_start();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(dock->is_saving_group());

    // an empty folder: the message, nothing saved
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        d.form()->rb_pc->click();
        d.form()->txt_path->setText(QString());
        d.accept();
        return int(QDialog::Accepted);
    });
    dock->save_video_start();
    EXPECT_FALSE(dock->is_saving_group());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::any_of(boxes.boxes.begin(), boxes.boxes.end(), [](const BoxWatcher::Box& b) {
            return b.title == QStringLiteral("Configuration Error") && b.text == QStringLiteral("The download path must not be empty!");
        });
    }, 10000));

    // AVI of -100 .. 100 around each camera's trigger, no selection: all three, one after another
    int32_t chosen_start = 0;
    int32_t chosen_end = 0;
    dialogs = 0;
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        ++dialogs;
        Ui::SaveDialog* f = d.form();
        fill_save_to_pc(f, int(KX_SAVER::AVI), -100, 100);
        chosen_start = f->spin_clip_start->value();
        chosen_end = f->spin_clip_end->value();
        d.accept();
        return int(QDialog::Accepted);
    });
    QList<QString> finished;
    QMap<QString, qint64> finished_at;
    for (const QString& ip : { kRight, kCentre })
        QObject::connect(cameras[ip], &CameraMDI::save_finished, dock, [&, ip] {
            finished << ip;
            finished_at[ip] = last_seq();
        });
    dock->list_cam->clearSelection();
    const qint64 mark = last_seq();
    dock->save_video_start();
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(dock->is_saving_group());
    // a second command while the chain runs is refused: no dialog, the chain goes on
    dock->save_video_start();
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2 && !dock->is_saving_group(); }, 90000))
        << finished.size();
    EXPECT_EQ(finished, list_order());
    // each camera's transfer (0xD314 := 3) starts after the previous camera finished
    auto first_transfer = [&](const QString& ip) {
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), mark)) {
            const QList<uint32_t> a = selvane_test::log_addresses(e);
            const QList<uint32_t> v = selvane_test::log_values(e);
            for (int i = 0; i < a.size(); ++i)
                if (a.at(i) == 0xD314 && v.value(i) == 3)
                    return e.value("seq").toInteger();
        }
        return qint64(-1);
    };
    const QStringList order = list_order();
    for (int i = 1; i < order.size(); ++i)
        EXPECT_GT(first_transfer(order.at(i)), finished_at[order.at(i - 1)]) << order.at(i).toStdString();

    // ffprobe's frame counts equal each camera's range placed on its recording
    const QStringList videos = QDir(out.path()).entryList({ QStringLiteral("*.avi") }, QDir::Files, QDir::Name);
    ASSERT_EQ(videos.size(), 2) << videos.join(',').toStdString();
    for (const QString& ip : order) {
        const QString name = cameras[ip]->get_camera_name();
        const QStringList mine = videos.filter(name.section(' ', 1));
        ASSERT_EQ(mine.size(), 1) << name.toStdString();
        const MULTICAM_DOCK::SaveRange range = MULTICAM_DOCK::clamp_save_range(
            chosen_start, chosen_end, uint32_t(recordings[ip].second), uint32_t(recordings[ip].first));
        EXPECT_EQ(mc_probe_frames(out.path() + QLatin1Char('/') + mine.first()), range.clip_end - range.clip_start + 1)
            << name.toStdString();
    }

    // the destination refuses the first camera (no room): its configuration fails, the chain ends
    // with one message that names it and the camera not saved
    struct RefusingShell final : KX_SAVER::SaveShell {
        explicit RefusingShell(KX_SAVER::SaveShell* inner) : inner(inner) { install(this); }
        ~RefusingShell() override { install(inner); }
        bool check_avail_space(const QString&, uint32_t, KX_SAVER::STREAM_TYPE, uint32_t, uint32_t, uint32_t, bool,
            uint64_t*) override
        {
            return false;
        }
        bool fs_supports_large_files(const QString& path) override { return inner->fs_supports_large_files(path); }
        void stop_camera_scan() override { inner->stop_camera_scan(); }
        void start_camera_scan() override { inner->start_camera_scan(); }
        void show_status_message(const QString& text, int ms) override { inner->show_status_message(text, ms); }
        void pause_other_cameras(QObject* except) override { inner->pause_other_cameras(except); }
        bool save_stats_enabled() const override { return false; }
        KX_SAVER::SaveShell* inner;
    };
    ASSERT_NE(KX_SAVER::SaveShell::instance(), nullptr);
    RefusingShell refusing(KX_SAVER::SaveShell::instance());
    boxes.boxes.clear();
    dock->save_video_start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }, 10000));
    EXPECT_FALSE(dock->is_saving_group());
    ASSERT_EQ(boxes.boxes.size(), 1);
    EXPECT_EQ(boxes.boxes.first().text, QStringLiteral("Error saving from camera %1").arg(cameras[order.first()]->get_camera_name()));
    EXPECT_TRUE(boxes.boxes.first().informative.contains(QStringLiteral("Configuration failed.")))
        << boxes.boxes.first().informative.toStdString();
    EXPECT_TRUE(boxes.boxes.first().informative.contains(
        QStringLiteral("Not saved: %1").arg(cameras[order.last()]->get_camera_name())))
        << boxes.boxes.first().informative.toStdString();
}


// A camera whose turn comes while it still fetches its capture record for its review (the
// camera's answer to the record request is late) is saved once that download has ended, and the
// camera after it too: the chain does not stop at it. A save cancelled in the chain ends it.
TEST_F(MultiCamDockTest, SaveVideosWaitsForABusyCameraAndEndsAtACancelledSave)
{
    ASSERT_NO_FATAL_FAILURE(review_the_newer_pair(120, 60));
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());

    const SaveHooksReset cleanup;
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    int dialogs = 0;
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        ++dialogs;
        fill_save_to_pc(d.form(), int(KX_SAVER::AVI), -10, 10);
        d.accept();
        return int(QDialog::Accepted);
    });

    // the first camera of the list fetches its record again; the camera answers the request late
    const QStringList order = list_order();
    ASSERT_EQ(order.size(), 2);
    QPointer<CameraMDI> first = cameras[order.first()];
    control({ { "op", "fault" }, { "camera", order.first() }, { "command", "WRITEREG" }, { "address", "0xC2A0" },
        { "action", "delay" }, { "delay_ms", 1500 }, { "count", 1 } });
    first->request_active_metadata(QStringLiteral("test"));
    ASSERT_TRUE(first->pm_download_in_progress());

    QList<QString> finished;
    for (const QString& ip : order)
        QObject::connect(cameras[ip], &CameraMDI::save_finished, dock, [&, ip] { finished << ip; });
    dock->list_cam->clearSelection();
    dock->save_video_start();
    ASSERT_TRUE(dock->is_saving_group());
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2 && !dock->is_saving_group(); }, 60000))
        << "saved: " << finished.join(',').toStdString() << "; the first still fetching: "
        << (first && first->pm_download_in_progress());
    EXPECT_EQ(finished, order);
    const QStringList videos = QDir(out.path()).entryList({ QStringLiteral("*.avi") }, QDir::Files, QDir::Name);
    ASSERT_EQ(videos.size(), 2) << videos.join(',').toStdString();
    for (const QString& ip : order) {
        const QString name = cameras[ip]->get_camera_name();
        const QStringList mine = videos.filter(name.section(' ', 1));
        ASSERT_EQ(mine.size(), 1) << name.toStdString();
        EXPECT_EQ(mc_probe_frames(out.path() + QLatin1Char('/') + mine.first()), 21) << name.toStdString();
    }

    // a save that is cancelled ends the chain at its camera (the camera after it is not saved), and
    // the next Save Videos is taken
    finished.clear();
    dock->save_video_start();
    ASSERT_EQ(dialogs, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->is_saving(); }, 10000));
    first->cancel_save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dock->is_saving_group(); }, 20000));
    EXPECT_TRUE(finished.isEmpty()) << finished.join(',').toStdString();
    EXPECT_FALSE(cameras[order.last()]->is_saving());
    dock->save_video_start();
    EXPECT_EQ(dialogs, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2 && !dock->is_saving_group(); }, 60000))
        << finished.join(',').toStdString();

    // a second event for a turn under way (one left over from the chain before, say) starts no
    // second save of its camera
    finished.clear();
    dock->save_video_start();
    ASSERT_EQ(dialogs, 4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first && first->is_saving(); }, 10000));
    QCoreApplication::postEvent(dock, new QEvent(QEvent::Type(MultiCamDock::save_event_type)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() >= 2 && !dock->is_saving_group(); }, 60000))
        << finished.join(',').toStdString();
    EXPECT_EQ(finished, order);
}

namespace {

// Adds an overlay with one item to a camera window's view, the chooser answered ("Add Overlay"
// acts on the window that has the commands).
kxOverlay* add_frame_overlay(CameraMDI* camera)
{
    camera->take_command_focus();
    CameraVideo* view = camera->video_player;
    auto saved = kxOverlay::dialog_hooks().chooser;
    kxOverlay::dialog_hooks().chooser = [](SelectItemDlg& dialog) {
        Ui::SelectItemDlg& ui = dialog.form();
        ui.avail_items_list->clearSelection();
        for (QListWidgetItem* item : ui.avail_items_list->findItems(QStringLiteral("Frame"), Qt::MatchExactly))
            item->setSelected(true);
        dialog.do_add();
        dialog.accept();
        return static_cast<int>(QDialog::Accepted);
    };
    view->action_overlay->trigger();
    kxOverlay::dialog_hooks().chooser = saved;
    return view->get_overlays().isEmpty() ? nullptr : view->get_overlays().last();
}

} // namespace

// "Merge Overlays" in a group save: offered once a camera of the group has overlays, and each
// camera's frames carry its own view's overlays (two strips on one camera: its frames are the
// camera's frame and both strips); a camera without overlays saves its frames as they are.
TEST_F(MultiCamDockTest, SaveVideosBurnsEachCamerasOwnOverlays)
{
    ASSERT_NO_FATAL_FAILURE(review_the_newer_pair());

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const SaveHooksReset cleanup;
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    bool offered = true;
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        offered = d.form()->chk_overlay->isEnabled();
        return int(QDialog::Rejected);
    });
    dock->save_video_start();
    EXPECT_FALSE(offered) << "no camera has overlays";

    // the camera after the reference in list order gets overlays first: the group offers them
    const QStringList order = list_order();
    ASSERT_EQ(order.size(), 2);
    QMap<QString, QList<kxOverlay*>> overlays;
    overlays[order.last()] << add_frame_overlay(cameras[order.last()]);
    ASSERT_NE(overlays[order.last()].first(), nullptr);
    dock->save_video_start();
    EXPECT_TRUE(offered) << "a camera of the group has overlays";
    overlays[order.first()] << add_frame_overlay(cameras[order.first()]);
    overlays[order.first()] << add_frame_overlay(cameras[order.first()]);
    ASSERT_NE(overlays[order.first()].last(), nullptr);
    overlays[order.first()].last()->action("action_pin_bottom")->trigger();
    // the camera that had overlays first has none when the group is saved
    overlays[order.last()].takeFirst()->action("action_delete")->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(cameras[order.last()]->has_overlays());
    // each camera's burnt frame: its frame (128 x 16) between its strips, as wide as the widest
    QMap<QString, QSize> burnt_size;
    QMap<QString, int> frame_top;
    for (const QString& ip : order) {
        QSize size(128, 16);
        for (const kxOverlay* overlay : std::as_const(overlays[ip])) {
            size.setWidth(std::max(size.width(), qRound(overlay->boundingRect().width())));
            size.rheight() += qRound(overlay->boundingRect().height());
            if (overlay->pinned && overlay->pin_to_top_border)
                frame_top[ip] += qRound(overlay->boundingRect().height());
        }
        burnt_size[ip] = size;
    }

    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        Ui::SaveDialog* f = d.form();
        offered = fill_save_to_pc(f, int(KX_SAVER::BMP_STACK), -3, 3) && f->chk_overlay->isEnabled();
        f->chk_overlay->setChecked(true);
        d.accept();
        return int(QDialog::Accepted);
    });
    QStringList finished;
    for (const QString& ip : order)
        QObject::connect(cameras[ip], &CameraMDI::save_finished, dock, [&, ip] { finished << ip; });
    dock->list_cam->clearSelection();
    dock->save_video_start();
    ASSERT_TRUE(offered);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2 && !dock->is_saving_group(); }, 60000))
        << finished.join(',').toStdString();

    QStringList files;
    QDirIterator it(out.path(), { QStringLiteral("*.bmp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    for (const QString& ip : order) {
        SCOPED_TRACE(ip.toStdString());
        const QStringList mine = files.filter(cameras[ip]->get_camera_name().section(' ', 1));
        ASSERT_EQ(mine.size(), 7) << files.join(',').toStdString();
        const QSize expected = burnt_size[ip];
        const bool burnt = !overlays[ip].isEmpty();
        EXPECT_EQ(cameras[ip]->get_save_video()->getBurnOverlay(), burnt) << "saved as the camera sent them";
        for (const QString& file : mine) {
            const QImage image(file);
            ASSERT_EQ(image.size(), expected) << file.toStdString();
            if (burnt) {
                EXPECT_EQ(image.pixelColor(image.width() - 2, 1), QColor(243, 255, 216)) << "the top strip";
            }
            // the camera's frame below the top strip, not covered by a strip
            int strip_pixels = 0;
            for (int x = 0; x < 128; ++x)
                strip_pixels += image.pixelColor(x, frame_top[ip] + 8) == QColor(243, 255, 216) ? 1 : 0;
            EXPECT_LT(strip_pixels, 64) << file.toStdString();
        }
    }
}

// The group's record fitted to each camera's generation.
TEST(MultiCamSaveParams, FitsTheFramesToTheCamerasGeneration)
{
    using namespace KX_SAVER;
    struct Row {
        STREAM_TYPE type;
        IMAGE_TYPE in, out;
        bool older;
        bool saves;
        IMAGE_TYPE want_in, want_out;
        uint32_t want_quality; // asked of the camera's JPEG frames (the record's own is 80)
    };
    const Row rows[] = {
        // an older camera's MP4 is made from its JPEG frames, which must lose nothing more
        { MP4, BMP_PLANAR, BMP_PLANAR, true, true, JPEG, BMP, 100 },
        { MP4, BMP_PLANAR, BMP_PLANAR, false, true, BMP_PLANAR, BMP_PLANAR, 80 },
        { MP4, JPEG, BMP, true, true, JPEG, BMP, 80 },
        { DUZ_PACKED, PACKED, PACKED, true, true, TIF_RAW, TIF_RAW, 80 },
        { DUZ_PACKED, TIF_RAW, TIF_RAW, false, true, PACKED, PACKED, 80 },
        { AVI, BMP, BMP, true, true, BMP, BMP, 80 },
        { DNG_STACK, DNG, DNG, true, true, DNG, DNG, 80 },
        { CAP_PARTITION, NO_IMAGE, NO_IMAGE, true, false, NO_IMAGE, NO_IMAGE, 80 },
        { CAP_STACK, NO_IMAGE, NO_IMAGE, true, false, NO_IMAGE, NO_IMAGE, 80 },
        { CAP_PARTITION, NO_IMAGE, NO_IMAGE, false, true, NO_IMAGE, NO_IMAGE, 80 },
    };
    for (const Row& row : rows) {
        SAVE_PARAMS p;
        p.stream_type = row.type;
        p.image_input_type = row.in;
        p.image_output_type = row.out;
        p.jpeg_quality = 80;
        p.clip_start = -5;
        p.clip_end = 7;
        SCOPED_TRACE(testing::Message() << row.type << (row.older ? " older" : " newer"));
        EXPECT_EQ(MULTICAM_DOCK::fit_save_params(p, row.older), row.saves);
        if (!row.saves)
            continue;
        EXPECT_EQ(p.image_input_type, row.want_in);
        EXPECT_EQ(p.image_output_type, row.want_out);
        EXPECT_EQ(p.jpeg_quality, row.want_quality);
        EXPECT_EQ(p.stream_type, row.type);
        EXPECT_EQ(p.clip_start, -5);
        EXPECT_EQ(p.clip_end, 7);
    }
}

// A CAP save of the group is sized from the first camera's registers; that camera goes offline while
// the save waits for one of them. The wait ends with the camera (not at its own bound), the group's
// save ends, and the window closes after the save's call has returned.
TEST_F(MultiCamDockTest, ACameraGoneOfflineWhileItsCapWaitsForItsSizeEndsTheGroupSaveAndThenCloses)
{
    ASSERT_NO_FATAL_FAILURE(review_the_newer_pair());

    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const SaveHooksReset cleanup;
    SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
    bool offered = false;
    MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
        offered = fill_save_to_pc(d.form(), int(KX_SAVER::CAP_PARTITION), -3, 3);
        d.accept();
        return int(QDialog::Accepted);
    });
    // a part of a capture is sized from where the capture starts (0xC01C), asked of the first
    // camera, which no longer answers reads of it
    const QString first = list_order().value(0);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(control({ { "op", "fault" }, { "camera", first }, { "command", "READREG" }, { "address", "0xC01C" },
                            { "action", "drop" } })
                    .value("ok")
                    .toBool());
    const uint32_t ip = camera_key(first);
    hub()->invalidate_cache(ip, 0xC01C);
    const QPointer<CameraMDI> gone = cameras[first];
    SaveVideo* engine = gone->get_save_video();
    // the wait's own bound is out of reach: only the camera's going offline ends it (else, after
    // the watch's 400 further turns, the test ends it as a time-out of the read would)
    SaveVideo::setRegisterWaitBound(600000);
    const auto bound_back = qScopeGuard([] { SaveVideo::setRegisterWaitBound(0); });
    bool lost = false;
    int turns_after = 0;
    bool ended_by_test = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (!gone || !engine->isAwaitingRegisters())
            return;
        if (lost) {
            if (++turns_after == 400) {
                ended_by_test = true;
                engine->read_timed_out(0xC01C);
            }
            return;
        }
        // as the camera list does when the camera falls silent
        lost = true;
        window->camera_dock()->mark_camera_offline(ip);
        hub()->set_offline(ip, true);
    });
    watch.start();
    dock->list_cam->clearSelection();
    dock->save_video_start();
    ASSERT_TRUE(offered) << "the group dialog offers CAP";
    EXPECT_TRUE(QTest::qWaitFor([&] { return lost; }, 20000)) << "the save did not wait for the camera";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone || !engine->isAwaitingRegisters(); }, 20000));
    watch.stop();
    EXPECT_FALSE(ended_by_test) << "the wait did not end when the camera went offline";
    // the wait ends with the camera, the group's save ends, and the window closes after it
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull() && !dock->is_saving_group(); }, 20000));
    cameras.remove(first);
}

// One save dialog for cameras of both generations: each camera gets the stream and frame formats
// its generation sends (the older camera streams no planar frames and packs no raw frames), and
// every camera's video holds the range placed on its own recording. The reference camera is the
// first in list order: Bench centre (newer) before Bench left (older), Bench left before Bench right.
// Bench right has a monochrome sensor: saved with a colour camera, the operator is warned and the
// dialog offers no DNG.
TEST_F(MultiCamDockTest, SaveVideosFitsEachCameraOfBothGenerations)
{
    QByteArray json = three_cameras();
    json.replace(R"("user_name": "Bench right")", R"("user_name": "Bench right", "sensor": "AL5M")");
    ASSERT_NO_FATAL_FAILURE(open_three(json));
    // the older camera has found its packet size (its last length written without the test bit)
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<uint32_t> sizes = written(kLeft, 0x0D04);
            return std::any_of(sizes.begin(), sizes.end(), [](uint32_t v) { return (v & 0x80000000u) == 0; });
        },
        10000));
    const QMap<QString, QPair<int, int>> recordings { { kLeft, { 300, 120 } }, { kRight, { 400, 60 } },
        { kCentre, { 400, 350 } } };
    for (auto it = recordings.begin(); it != recordings.end(); ++it)
        control({ { "op", "record" }, { "camera", it.key() }, { "frames", it.value().first }, { "trigger", it.value().second } });
    const SaveHooksReset cleanup;
    struct Case {
        QString newer; // the newer camera saved with the older one
        KX_SAVER::STREAM_TYPE type;
        const char* suffix;
        bool mixed_sensors;
        QList<uint32_t> older_quality; // the older camera's JPEG quality written during the save
    };
    // a newer reference offers MP4 from planar frames (the older camera's JPEG frames are asked at
    // quality 100, its own 90 put back after); an older reference AVI at the dialog's quality
    const Case cases[] = { { kCentre, KX_SAVER::MP4, "*.mp4", false, { 100u, 90u } },
        { kRight, KX_SAVER::AVI, "*.avi", true, {} } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newer.toStdString());
        while (dock->list_cam->count() > 0)
            dock->remove_camera(static_cast<MULTICAM_DOCK::kxListItem*>(dock->list_cam->item(0))->camera_ptr);
        dock->add_camera(cameras[kLeft]);
        dock->add_camera(cameras[c.newer]);
        dock->switch_to_review();
        for (const QString& ip : { kLeft, c.newer })
            ASSERT_TRUE(wait_review_loaded(ip, uint32_t(recordings[ip].first))) << ip.toStdString();
        QTemporaryDir out;
        ASSERT_TRUE(out.isValid());
        SaveDialog::set_folder_chooser([&](QWidget*, const QString&, const QString&) { return out.path(); });
        bool offered = false;
        bool dng = false;
        QPair<int32_t, int32_t> chosen;
        boxes.boxes.clear();
        MultiCamDock::set_save_dialog_runner([&](SaveDialog& d) {
            Ui::SaveDialog* f = d.form();
            offered = fill_save_to_pc(f, int(c.type), -100, 100);
            dng = f->cb_save_type->findData(int(KX_SAVER::DNG_STACK)) >= 0;
            // (the dialog limits the range to the reference camera's recording)
            chosen = { f->spin_clip_start->value(), f->spin_clip_end->value() };
            d.accept();
            return int(QDialog::Accepted);
        });
        QStringList finished;
        QList<QMetaObject::Connection> links;
        for (const QString& ip : { kLeft, c.newer })
            links << QObject::connect(cameras[ip], &CameraMDI::save_finished, dock, [&, ip] { finished << ip; });
        dock->list_cam->clearSelection();
        const qint64 before_save = last_seq();
        dock->save_video_start();
        ASSERT_TRUE(offered);
        EXPECT_EQ(dng, !c.mixed_sensors);
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 2 && !dock->is_saving_group(); }, 90000))
            << finished.join(',').toStdString();
        for (const QMetaObject::Connection& link : links)
            QObject::disconnect(link);
        // (the camera's own quality is put back once the save has ended)
        if (!c.older_quality.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return written(kLeft, 0xC0AC, before_save) == c.older_quality; }, 5000))
                << written(kLeft, 0xC0AC, before_save).size();
        }
        QStringList shown;
        for (const BoxWatcher::Box& box : boxes.boxes)
            shown << box.title + QLatin1Char('|') + box.text;
        EXPECT_EQ(shown, c.mixed_sensors ? QStringList { QStringLiteral("MultiCamera Save|You have selected a mixture of "
                                                                        "color and monochrome cameras. You will not be "
                                                                        "able to select DNG as a save type.") }
                                         : QStringList {});

        const QStringList videos = QDir(out.path()).entryList({ QString::fromLatin1(c.suffix) }, QDir::Files, QDir::Name);
        ASSERT_EQ(videos.size(), 2) << videos.join(',').toStdString();
        for (const QString& ip : { kLeft, c.newer }) {
            const QString name = cameras[ip]->get_camera_name();
            const QStringList mine = videos.filter(name.section(' ', 1));
            ASSERT_EQ(mine.size(), 1) << name.toStdString();
            const MULTICAM_DOCK::SaveRange range = MULTICAM_DOCK::clamp_save_range(
                chosen.first, chosen.second, uint32_t(recordings[ip].second), uint32_t(recordings[ip].first));
            EXPECT_EQ(mc_probe_frames(out.path() + QLatin1Char('/') + mine.first()), range.clip_end - range.clip_start + 1)
                << name.toStdString();
        }
    }
}

namespace {

// Catches the URLs the program hands to the web browser.
class DockUrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Answers the prompt for a number with `value` as soon as it shows.
void answer_int_prompt(int value)
{
    QTimer::singleShot(50, [value] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* prompt = qobject_cast<QInputDialog*>(w); prompt && prompt->isVisible()) {
                prompt->setIntValue(value);
                prompt->accept();
                return;
            }
        answer_int_prompt(value);
    });
}

// Answers the main window's dialogs: the network question with `answer`, and the network
// configuration dialog by choosing DHCP (or keeping its static values) and accepting.
class NetworkAsker final : public ShellAsker {
public:
    NetworkAsker() { install(this); }
    ~NetworkAsker() override { install(nullptr); }
    int exec(QDialog& dialog) override
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            questions << box->text();
            return answer;
        }
        if (auto* network = qobject_cast<ForceIPDialog*>(&dialog)) {
            opened_on_dhcp << network->is_dhcp();
            if (choose_dhcp)
                network->rb_dhcp->setChecked(true);
            network->accept();
            return network->result();
        }
        return QDialog::Rejected;
    }
    int answer = QMessageBox::No;
    bool choose_dhcp = true;
    QStringList questions;
    QList<bool> opened_on_dhcp;
};

} // namespace

TEST_F(MultiCamDockTest, CameraListChangesAddressesAndOffersItsCommands)
{
    start(three_cameras().constData(), { kLeft, kRight, kCentre });
    NetworkAsker asker_of_shell;
    CameraDock* list = window->camera_dock();
    auto select = [&](const QString& ip) {
        int row = -1;
        (void)QTest::qWaitFor([&] { return (row = list->find_in_table(camera_key(ip))) >= 0; }, 10000);
        list->table()->setCurrentIndex(list->table_model()->index(row, 0));
        return row >= 0;
    };
    auto entries = [&] {
        QMenu menu;
        list->fill_context_menu(&menu);
        QStringList texts;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                texts << a->text();
        return texts;
    };

    // the menu by case: packet delay for the older camera only, the console in factory mode only
    ASSERT_TRUE(select(kLeft));
    EXPECT_TRUE(entries().contains(QStringLiteral("Packet Delay (%1us)...").arg(list->get_info_by_row(-1)->pkt_delay)));
    EXPECT_TRUE(entries().contains(QStringLiteral("Change IP Address...")));
    EXPECT_FALSE(entries().contains(QStringLiteral("Open Console")));
    EXPECT_FALSE(entries().contains(QStringLiteral("Dock")));
    ASSERT_TRUE(select(kRight));
    EXPECT_TRUE(entries().filter(QStringLiteral("Packet Delay")).isEmpty());
    window->set_factory_mode(true);
    EXPECT_TRUE(entries().contains(QStringLiteral("Open Console")));
    window->set_factory_mode(false);

    // packet delay 500 on .11: stored only while its window is not the active one, written at once
    // (0x0D08) while it is
    ASSERT_TRUE(select(kLeft));
    qint64 mark = last_seq();
    answer_int_prompt(500);
    list->do_set_packet_delay();
    EXPECT_EQ(list->get_info_by_row(-1)->pkt_delay, 500u);
    QTest::qWait(200);
    EXPECT_TRUE(written(kLeft, 0x0D08, mark).isEmpty());

    // the console: the older camera's page in the web browser, the newer camera's SSH program
    DockUrlCatcher browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    list->do_factory_console();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(browser.urls.size(), 1);
    EXPECT_EQ(browser.urls.first(), QUrl(QStringLiteral("http://10.77.0.11:4200")));
    QTemporaryDir scratch;
    const QString script = scratch.filePath(QStringLiteral("ssh.sh"));
    const QString record = scratch.filePath(QStringLiteral("args"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" > %1\n").arg(record).toUtf8());
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSettings().setValue(QStringLiteral("Preferences/putty_path"), script);
    ASSERT_TRUE(select(kRight));
    list->do_factory_console();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record) && QFileInfo(record).size() > 0; }, 10000));
    {
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), QStringLiteral("-ssh 10.77.0.12"));
    }

    // .13 to .14, static: No sends nothing and keeps the list
    ASSERT_TRUE(select(kCentre));
    const KX_COMM::KX_CAMERA_INFO centre = *list->get_info_by_row(-1);
    QHostAddress ip(QStringLiteral("10.77.0.14"));
    QHostAddress mask(QStringLiteral("255.255.255.0"));
    QHostAddress gateway(QStringLiteral("10.77.0.1"));
    mark = last_seq();
    list->apply_network_config(false, ip, mask, gateway, centre.mac);
    EXPECT_EQ(asker_of_shell.questions.size(), 1);
    EXPECT_TRUE(commands(kCentre, QStringLiteral("FORCEIP"), mark).isEmpty());
    EXPECT_GE(list->find_in_table(camera_key(kCentre)), 0);
    // Yes: FORCEIP with the MAC, address, mask and gateway; the camera moves; the list shows .14
    asker_of_shell.answer = QMessageBox::Yes;
    list->apply_network_config(false, ip, mask, gateway, centre.mac);
    const auto moved = emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("kind").toString() == "moved"; }, 10000);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->value("camera").toString(), QStringLiteral("10.77.0.14"));
    EXPECT_EQ(moved->value("old").toString(), kCentre);
    QJsonObject force;
    for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
        if (e.value("cmd").toString() == "FORCEIP")
            force = e;
    EXPECT_EQ(force.value("mac").toString(), QStringLiteral("02:53:56:00:00:0d"));
    EXPECT_EQ(force.value("new_address").toString(), QStringLiteral("10.77.0.14"));
    EXPECT_EQ(force.value("new_mask").toString(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(force.value("new_gateway").toString(), QStringLiteral("10.77.0.1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->find_in_table(camera_key(QStringLiteral("10.77.0.14"))) >= 0; }, 10000));

    // DHCP for .12: 0x0014 := 0x02000000, and the next dialog opens on DHCP
    ASSERT_TRUE(select(kRight));
    mark = last_seq();
    list->apply_network_config(true, ip, mask, gateway, list->get_info_by_row(-1)->mac);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(kRight, 0x0014, mark) == QList<uint32_t> { 0x02000000 }; }, 10000));
    // the camera now answers discovery with ip_config 6 (DHCP | LLA), from which the dialog opens on
    // DHCP (both checked on their own: the emulator's and the dialog's tests)
    EXPECT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("kind").toString() == "network" && e.value("ip_config").toInt() == 6; },
        10000).has_value());

    // the Network command on the active window: No keeps the window; a change closes it
    CameraMDI* left = open(kLeft, true);
    ASSERT_NE(left, nullptr);
    ASSERT_TRUE(wait_controlling(kLeft));
    ASSERT_TRUE(wait_for_picture(left));
    window->change_mdi_child(left);
    ASSERT_TRUE(select(kLeft));
    mark = last_seq();
    answer_int_prompt(600);
    list->do_set_packet_delay();
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(kLeft, 0x0D08, mark).contains(600u); }, 10000));
    // No: the window stays, and its live video, paused for the question, runs again
    asker_of_shell.answer = QMessageBox::No;
    mark = last_seq();
    window->network_config();
    EXPECT_NE(window->find_camera_window(camera_key(kLeft)), nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<uint32_t> stream = written(kLeft, 0xD314, mark);
            return stream.size() >= 2 && stream.last() == 1u;
        },
        10000))
        << QDebug::toString(written(kLeft, 0xD314, mark)).toStdString();
    asker_of_shell.answer = QMessageBox::Yes;
    mark = last_seq();
    window->network_config();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->find_camera_window(camera_key(kLeft)) == nullptr; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(kLeft, 0x0014, mark) == QList<uint32_t> { 0x02000000 }; }, 10000));
}

#include "MultiCamDockTest.moc"
