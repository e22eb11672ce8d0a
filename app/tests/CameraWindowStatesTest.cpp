// Camera windows following their cameras: states and the main window's actions, refused state
// requests, unsolicited messages (name, head, calibration), the menus bound to the focused window.

#include "CameraWindowTestSupport.h"

#include "CameraActions.h"
#include "CameraInfo.h"
#include "CameraVideo.h"
#include "kxGraphicsView.h"
#include "kxOverlay.h"
#include "SelectItemDlg.h"
#include "KX_comm.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <map>

using namespace camera_window_app_test;
using selvane_test::log_addresses;

namespace {

constexpr auto OLDER = "10.77.0.11";
constexpr auto NEWER = "10.77.0.12";

class CameraStatesTest : public CameraWindowAppTest {
protected:
    CameraMDI* connect_camera(const QString& ip, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        EXPECT_TRUE(wait_controlling(ip, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 10000));
        return camera;
    }

    // The camera reports a state by itself (event 0xE854); the window follows.
    void report_state(CameraMDI* camera, const QString& ip, uint32_t state)
    {
        set_register(ip, 0xE854, state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == state; }, 10000)) << state;
    }

    // A register value the window reads into its cache.
    void cache(CameraMDI* camera, const QString& ip, uint32_t reg, uint32_t value)
    {
        set_register(ip, reg, value);
        hub()->invalidate_cache(camera->get_ip_addr(), reg);
        camera->start_camera_read_reg(reg);
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(reg, nullptr) == value; }, 10000))
            << std::hex << reg;
    }

    // The camera's autosave on (0xA050 bit 31), turned on as the window's own switch does it. The
    // window answers every autosave word without bit 31 by switching autosave off on the camera;
    // a refresh read answered just before the camera took the new word would do that after the
    // fact, unless the window knows it is turning autosave on itself.
    void autosave_on(CameraMDI* camera, const QString& ip)
    {
        camera->write_camera_register(0xA050, 0x80000000u);
        cache(camera, ip, 0xA050, 0x80000000u);
    }

    bool enabled(const char* name) const { return window->findChild<QAction*>(QLatin1StringView(name))->isEnabled(); }

    BoxWatcher::Box last_box() const { return boxes.boxes.isEmpty() ? BoxWatcher::Box {} : boxes.boxes.last(); }
};

// The main window's actions by state, as the menu rules give them (1 on, 0 off) for a newer camera
// with nothing recorded, autosave off, no long record.
struct MenuColumn {
    uint32_t state;
    std::map<std::string, bool> actions;
};

const MenuColumn kMenuColumns[] = {
    { 0, { { "action_aiming_cursor", true }, { "action_snapshot", false }, { "action_open_device", true },
             { "action_reboot", true }, { "action_summary", true }, { "action_histogram", false },
             { "action_save", false }, { "action_release", false }, { "action_autosave_setup", false } } },
    { 1, { { "action_aiming_cursor", true }, { "action_snapshot", true }, { "action_open_device", true },
             { "action_reboot", true }, { "action_summary", true }, { "action_histogram", true },
             { "action_save", false }, { "action_release", false }, { "action_autosave_setup", true },
             { "action_system_information", true }, { "action_load_capture", true } } },
    { 2, { { "action_snapshot", false }, { "action_open_device", false }, { "action_reboot", false },
             { "action_summary", true }, { "action_histogram", true }, { "action_save", false } } },
    { 4, { { "action_snapshot", false }, { "action_reboot", false }, { "action_summary", false },
             { "action_histogram", true } } },
    { 8, { { "action_snapshot", false }, { "action_reboot", true }, { "action_summary", true },
             { "action_histogram", true }, { "action_save", true }, { "action_release", true },
             { "action_pfmd", true }, { "action_release_all", false }, { "action_truncate", false },
             { "action_system_information", true } } },
    { 16, { { "action_snapshot", false }, { "action_open_device", true }, { "action_histogram", false } } },
    { 32, { { "action_snapshot", false }, { "action_reboot", true }, { "action_histogram", false },
              { "action_save", false }, { "action_summary", true } } },
    { 64, { { "action_open_device", true }, { "action_histogram", false } } },
};

} // namespace

TEST_F(CameraStatesTest, EachStateSetsTheStripsTheMenusAndTheReads)
{
    start(kTwoCameras, { NEWER });
    CameraMDI* camera = connect_camera(NEWER);
    CameraInfo* strip = camera->get_status_strip();
    CameraActions* actions = strip->actions_strip();
    QSignalSpy groups(camera, &CameraMDI::group_read_complete);
    struct Row {
        uint32_t state;
        const char* text;
        bool toggle;
        // arm, trigger, live, review
        bool arm, trigger, live, review;
        const char* arm_icon;
        bool reads; // 0xC298 / 0xA050 group
    };
    const Row rows[] = {
        { 0, "Idle", false, false, false, false, false, ":/images/armbtn.png", false },
        { 1, "Live Video", true, true, true, false, false, ":/images/armbtn.png", false },
        { 2, "Armed", true, true, true, false, false, ":/images/dearmbtn.png", true },
        { 4, "Triggered", true, true, false, false, false, ":/images/detrigbtn.png", false },
        { 8, "Video Review", false, true, false, true, false, ":/images/armbtn.png", true },
        { 16, "Snapshot", false, false, false, false, false, ":/images/armbtn.png", false },
        { 32, "Autosave", false, true, false, false, false, ":/images/armbtn.png", true },
        { 64, "Dearming", false, false, false, false, false, ":/images/armbtn.png", false },
    };
    for (const bool force : { false, true }) {
        for (const Row& row : rows) {
            SCOPED_TRACE(QStringLiteral("state %1 force %2").arg(row.state).arg(force).toStdString());
            if (force)
                report_state(camera, NEWER, row.state);
            QTest::qWait(50);
            const int before = static_cast<int>(std::count_if(groups.begin(), groups.end(),
                [](const QList<QVariant>& args) { return args.at(1).value<uint32_t>() == 0xA050; }));
            if (force) {
                // the camera is in this state already: a forced report applies it all again
                camera->process_state_change(row.state, true);
            } else {
                report_state(camera, NEWER, row.state);
            }
            EXPECT_EQ(strip->lbl_cam_mode->text(), row.text);
            EXPECT_EQ(strip->tb_streaming->isEnabled(), row.toggle);
            // the buttons' own states (in review the whole strip is disabled besides)
            auto on = [](QToolButton* button) { return !button->testAttribute(Qt::WA_ForceDisabled); };
            EXPECT_EQ(on(actions->arm_button()), row.arm);
            EXPECT_EQ(on(actions->trigger_button()), row.trigger);
            EXPECT_EQ(on(actions->live_button()), row.live);
            EXPECT_EQ(on(actions->review_button()), row.review);
            EXPECT_EQ(actions->isEnabled(), row.state != 8);
            EXPECT_EQ(actions->arm_icon(), row.arm_icon);
            for (const MenuColumn& column : kMenuColumns) {
                if (column.state != row.state)
                    continue;
                for (const auto& [name, on] : column.actions) {
                    EXPECT_EQ(enabled(name.c_str()), on) << name;
                }
            }
            // a read that is due may take a while on a loaded machine; one that is not due gets 50 ms
            const auto reads_now = [&groups] {
                return static_cast<int>(std::count_if(groups.begin(), groups.end(),
                    [](const QList<QVariant>& args) { return args.at(1).value<uint32_t>() == 0xA050; }));
            };
            QTest::qWait(50);
            for (int waited = 50; row.reads && reads_now() <= before && waited < 3000; waited += 50) {
                QTest::qWait(50);
            }
            const int after = reads_now();
            EXPECT_EQ(after > before, row.reads);
            // the same report again changes nothing but the progress check
            if (!force) {
                const int again = after;
                camera->process_state_change(row.state, false);
                QTest::qWait(50);
                EXPECT_EQ(static_cast<int>(std::count_if(groups.begin(), groups.end(),
                              [](const QList<QVariant>& args) { return args.at(1).value<uint32_t>() == 0xA050; })),
                    again);
            }
        }
        report_state(camera, NEWER, 1);
    }
    // A state the camera does not have: the strip keeps its text, nothing can be started.
    camera->process_state_change(3, false);
    EXPECT_EQ(strip->lbl_cam_mode->text(), "Live Video");
    EXPECT_FALSE(strip->tb_streaming->isEnabled());
    EXPECT_FALSE(actions->arm_button()->isEnabled());
    EXPECT_EQ(MainWindow::camera_state_to_string(3), "Untranslated: 0003");
    EXPECT_EQ(MainWindow::camera_state_to_string(0x40), "GIGE_CAMERA_STATE_DEARMING");
    EXPECT_EQ(MainWindow::camera_state_to_string(256), "Untranslated: 0100");
}

TEST_F(CameraStatesTest, ReviewReadsTheSaveFormatOnTheNewerGenerationOnly)
{
    start(kTwoCameras, { OLDER, NEWER });
    for (const QString ip : { OLDER, NEWER }) {
        CameraMDI* camera = connect_camera(ip);
        set_register(ip, 0xC100, 1);
        hub()->invalidate_cache(camera->get_ip_addr(), 0xC07C);
        const qint64 mark = emulator.last_seq();
        QSignalSpy groups(camera, &CameraMDI::group_read_complete);
        camera->do_camera_review();
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 3000));
        // the review's reads end with 0xA050
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::any_of(groups.begin(), groups.end(),
                [](const QList<QVariant>& args) { return args.at(1).value<uint32_t>() == 0xA050; });
        }, 3000));
        bool read_c07c = false;
        for (const QJsonObject& e : commands(ip, "READREG", mark))
            read_c07c = read_c07c || log_addresses(e).contains(0xC07C);
        EXPECT_EQ(read_c07c, ip == NEWER) << ip.toStdString();
        EXPECT_TRUE(enabled("action_review_controls"));
        // the action strip comes back once the review strip is ready
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_status_strip()->actions_strip()->isEnabled(); }, 3000));
    }
}

TEST_F(CameraStatesTest, RefusedRequestsAreReportedAndTheStateApplied)
{
    start(kTwoCameras, { NEWER });
    CameraMDI* camera = connect_camera(NEWER);
    // review without a recording: refused
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.isEmpty(); }, 3000));
    EXPECT_EQ(last_box().text, "The camera reported an error.");
    EXPECT_EQ(last_box().informative, "The camera was unable to switch the camera to state 8.");
    EXPECT_EQ(camera->get_status_strip()->lbl_cam_mode->text(), "Live Video");
    // arming is refused by this camera
    const QJsonObject refuse_once { { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" },
        { "address", "0xD310" }, { "action", "status" }, { "status", "0x8FFF" }, { "count", 1 } };
    control(refuse_once);
    camera->write_camera_register(0xD310, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.boxes.size() == 2; }, 3000));
    EXPECT_EQ(last_box().informative, "The camera was unable to arm the camera.");
    // live from armed
    report_state(camera, NEWER, 2);
    control(refuse_once);
    camera->do_camera_live();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.boxes.size() == 3; }, 3000));
    EXPECT_EQ(last_box().informative, "The camera was unable to switch the camera to Live View.");
    EXPECT_EQ(camera->get_status_strip()->lbl_cam_mode->text(), "Armed");
    // in the long-time recording sub-mode the camera ran out of space
    cache(camera, NEWER, 0xC7B0, 0xA0000000);
    camera->write_camera_register(0xD310, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.boxes.size() == 4; }, 3000));
    EXPECT_EQ(last_box().text, "The camera reported an error arming the camera.");
    EXPECT_TRUE(last_box().informative.startsWith("The error code is 28 (")) << last_box().informative.toStdString();
    EXPECT_TRUE(last_box().informative.endsWith(QString::fromLocal8Bit(std::strerror(28)) + ")"));

    // another camera's completions and messages change nothing here
    const uint32_t other = camera_key(OLDER);
    emit hub()->write_reg_complete(other, 0xD310);
    emit hub()->read_reg_complete(other, 0xE854);
    emit hub()->unsol_msg_received(other, 0xE854, 8);
    QTest::qWait(100);
    EXPECT_EQ(boxes.boxes.size(), 4);
    EXPECT_EQ(camera->get_camera_state(), 2u);
}

TEST_F(CameraStatesTest, LiveFromReviewPausesTheStreamFirst)
{
    start(kTwoCameras, { NEWER });
    CameraMDI* camera = connect_camera(NEWER, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info()->stream_running == 1; }, 5000));
    set_register(NEWER, 0xC100, 1);
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 3000));
    const qint64 mark = emulator.last_seq();
    camera->do_camera_live();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO; }, 5000));
    const QList<QJsonObject> log = commands(NEWER, "WRITEREG", mark);
    int pause = -1, live = -1;
    for (int i = 0; i < log.size(); ++i) {
        const QList<uint32_t> regs = log_addresses(log.at(i));
        if (pause < 0 && regs.contains(0xD314))
            pause = i;
        if (live < 0 && regs.contains(0xD310))
            live = i;
    }
    ASSERT_GE(pause, 0);
    EXPECT_LT(pause, live);
}

TEST_F(CameraStatesTest, ShutdownClosesTheWindowUnlessARestartWasAsked)
{
    start(kTwoCameras, { NEWER });
    QPointer<CameraMDI> camera = connect_camera(NEWER);
    camera->get_camera_info()->opened = 1;
    report_state(camera, NEWER, CameraMDI::STATE_SHUTDOWN);
    QTest::qWait(200);
    ASSERT_FALSE(camera.isNull());
    camera->get_camera_info()->opened = 0;
    report_state(camera, NEWER, 1);
    set_register(NEWER, 0xE854, CameraMDI::STATE_SHUTDOWN);
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 3000));
}

TEST_F(CameraStatesTest, HeadNoticeCalibrationAndBootReports)
{
    start(kTwoCameras, { OLDER, NEWER });
    CameraMDI* camera = connect_camera(NEWER, true);
    KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
    // bit 0 alone is no head notice: the status bar keeps its text once the window has taken the
    // event (the window's handler was connected first, so it has run when this one runs)
    QList<uint32_t> boot_reports;
    QObject after_the_window;
    QObject::connect(hub(), &KX_comm::unsol_msg_received, &after_the_window, [&](uint32_t ip, uint32_t reg, uint32_t value) {
        if (ip == camera_key(NEWER) && reg == 0xC078)
            boot_reports.append(value);
    });
    window->statusBar()->showMessage(QStringLiteral("before the report"));
    set_register(NEWER, 0xC078, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return boot_reports.contains(1); }, 3000));
    EXPECT_EQ(window->statusBar()->currentMessage().toStdString(), "before the report");
    set_register(NEWER, 0xC078, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return window->statusBar()->currentMessage() == "camera-12 reports that it disconnected from the head unexpectedly.";
    }, 3000));

    // calibration in live: offline while it runs, back when it ends
    // (the camera list clears the record's offline mark again when the camera answers discovery)
    QList<uint8_t> offline_seen;
    QObject::connect(hub(), &KX_comm::unsol_msg_received, camera, [&](uint32_t, uint32_t reg, uint32_t) {
        if (reg == 0xC028) // after the window's own handler, connected first
            offline_seen.append(record->offline);
    });
    set_register(NEWER, 0xC028, 0x20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->in_calibration(); }, 3000));
    EXPECT_TRUE(camera->is_busy());
    set_register(NEWER, 0xC028, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->in_calibration(); }, 3000));
    EXPECT_EQ(offline_seen, (QList<uint8_t> { 1, 0 }));
    EXPECT_EQ(record->offline, 0);
    // in review the end waits for live video
    set_register(NEWER, 0xC100, 1);
    report_state(camera, NEWER, 8);
    set_register(NEWER, 0xC028, 0x20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->in_calibration(); }, 3000));
    set_register(NEWER, 0xC028, 0);
    QTest::qWait(200);
    EXPECT_TRUE(camera->in_calibration());

    // boot reports: newer camera 0..3, older 1 / 0
    struct Row {
        const char* ip;
        uint32_t value;
        QStringList titles;
    };
    CameraMDI* older = connect_camera(OLDER);
    const Row rows[] = {
        { NEWER, 0, {} }, { NEWER, 1, { "Camera Upgrade" } }, { NEWER, 2, { "Camera Boot Problem" } },
        { NEWER, 3, { "Camera Upgrade", "Camera Boot Problem" } }, { OLDER, 1, {} }, { OLDER, 0, { "Camera Upgrade" } },
    };
    for (const Row& row : rows) {
        CameraMDI* target = QString::fromLatin1(row.ip) == NEWER ? camera : older;
        target->calibration_kind = 0;
        target->get_camera_info()->offline = 0;
        boxes.boxes.clear();
        cache(target, row.ip, 0xC078, row.value);
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.boxes.size() >= row.titles.size(); }, 3000));
        QTest::qWait(100); // and no further box
        QStringList titles;
        for (const BoxWatcher::Box& box : boxes.boxes)
            titles << box.title;
        EXPECT_EQ(titles, row.titles) << row.ip << " " << row.value;
    }
}

TEST_F(CameraStatesTest, NamesFromTheStripAndFromTheCamera)
{
    start(R"json({"cameras": [{"address": "10.77.0.12", "generation": "newer",
        "buffers": [{"selector": "0x00E8", "size": 16, "writable": true, "text": "sixteen-chars-ab"}]}]})json",
        { NEWER });
    CameraMDI* camera = connect_camera(NEWER);
    KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
    const QByteArray start_name(record->user_name);

    // the camera renames itself: without the name block in the cache nothing changes
    control({ { "op", "rename" }, { "camera", NEWER }, { "name", "left-bay" } });
    QTest::qWait(200);
    EXPECT_EQ(QByteArray(record->user_name), start_name);
    // with it, the record takes the cached text, at most 15 bytes
    camera->start_camera_read_buf(0x00E8, 16, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_buffer(0x00E8, nullptr) != nullptr; }, 3000));
    control({ { "op", "rename" }, { "camera", NEWER }, { "name", "left-bay" } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QByteArray(record->user_name) == "left-bay"; }, 3000))
        << record->user_name;

    // a shorter name typed into the strip replaces the whole field
    QLineEdit* name = camera->get_status_strip()->txt_cam_name;
    name->setText("cam");
    emit name->editingFinished();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QByteArray(record->user_name) == "cam"; }, 3000));
    const auto write = emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("cmd").toString() == "WRITEMEM" && log_addresses(e).value(0) == 0x00E8; }, 1000);
    ASSERT_TRUE(write);
    EXPECT_EQ(write->value("data").toString(), QString("63616d") + QString(26, '0'));
    // the camera answers discovery with it
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const int row = window->camera_dock()->find_in_table(camera_key(NEWER));
        return row >= 0 && window->camera_dock()->table_model()->item(row, 0)->text() == "cam";
    }, 5000));

    // a refused rename keeps the record's name
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEMEM" }, { "address", "0x00E8" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    name->setText("bench");
    emit name->editingFinished();
    QTest::qWait(300);
    EXPECT_EQ(QByteArray(record->user_name), "cam");

    // nothing is handled once the window goes offline to close
    camera->set_offline(true);
    camera->handle_unsol_msg(camera_key(NEWER), 0xE854, 8);
    EXPECT_EQ(camera->get_camera_state(), 1u);
}

TEST_F(CameraStatesTest, MenusReachOnlyTheFocusedWindowOnceAndTheContextMenuNamesAutosave)
{
    start(kTwoCameras, { OLDER, NEWER });
    CameraMDI* a = connect_camera(OLDER);
    CameraMDI* b = connect_camera(NEWER);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    for (CameraMDI* focus : { a, b, a, b, b }) {
        focus->setFocus(Qt::OtherFocusReason);
        QTest::qWait(20);
    }
    ASSERT_EQ(window->get_active_camera(), b);
    const qint64 mark = emulator.last_seq();
    emit window->camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(NEWER, 0xD310, mark).isEmpty(); }, 10000));
    QTest::qWait(100); // and nothing more, to either camera
    EXPECT_EQ(written(NEWER, 0xD310, mark), (QList<uint32_t> { 8 }));
    EXPECT_TRUE(written(OLDER, 0xD310, mark).isEmpty());

    // the strips follow the autosave action in every state and after every focus move
    autosave_on(b, NEWER);
    for (const uint32_t state : { 1u, 2u, 1u }) {
        report_state(b, NEWER, state);
        QTest::qWait(50);
        for (CameraMDI* camera : { a, b })
            EXPECT_EQ(camera->get_status_strip()->actions_strip()->autosave_button()->isEnabled(),
                window->get_autosave_enable_action()->isEnabled())
                << state;
    }
    for (CameraMDI* focus : { a, b }) {
        focus->setFocus(Qt::OtherFocusReason);
        QTest::qWait(50);
        EXPECT_EQ(focus->get_status_strip()->actions_strip()->autosave_button()->isEnabled(),
            window->get_autosave_enable_action()->isEnabled());
    }

    QStringList texts;
    for (QAction* action : b->context_menu_actions())
        texts << (action ? action->text() : QStringLiteral("-"));
    EXPECT_TRUE(texts.contains("Autosave Settings...")) << texts.join('|').toStdString();
    EXPECT_EQ(window->get_autosave_enable_action()->text(), "Autosave Disable");
    cache(b, NEWER, 0xA050, 0);
    texts.clear();
    for (QAction* action : b->context_menu_actions())
        texts << (action ? action->text() : QStringLiteral("-"));
    EXPECT_TRUE(texts.contains("Autosave Setup...")) << texts.join('|').toStdString();
    EXPECT_EQ(texts.first(), "&Arm");
    EXPECT_EQ(texts.count("-"), 4);
    // the view's "Add Overlay" closes the group of the view's entries
    const qsizetype overlay = texts.indexOf("Add Overlay");
    ASSERT_GT(overlay, 0) << texts.join('|').toStdString();
    EXPECT_EQ(texts.value(overlay + 1), "-");
}

TEST_F(CameraStatesTest, ViewCommandsReachOnlyTheFocusedWindowsViewAndReviewImages)
{
    start(kTwoCameras, { OLDER, NEWER });
    CameraMDI* a = connect_camera(OLDER);
    CameraMDI* b = connect_camera(NEWER);
    ASSERT_TRUE(a->video_player && b->video_player);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    for (CameraMDI* focus : { a, b, a, b }) {
        focus->setFocus(Qt::OtherFocusReason);
        QTest::qWait(20);
    }
    ASSERT_EQ(window->get_active_camera(), b);

    // zoom, rotation and the information cursor act on the focused window's view, once
    emit window->rotate_right();
    emit window->zoom_1_to_1();
    window->get_info_cursor_action()->setChecked(true);
    emit window->view_info_cursor();
    EXPECT_EQ(b->video_player->get_rotation(), 90);
    EXPECT_EQ(b->video_player->get_zoom_type(), 0);
    EXPECT_TRUE(b->video_player->graphics_view()->info_mode);
    EXPECT_EQ(a->video_player->get_rotation(), 0);
    EXPECT_EQ(a->video_player->get_zoom_type(), 3);
    EXPECT_FALSE(a->video_player->graphics_view()->info_mode);

    // focus moves: the other view takes the commands (and the cursor state), this one none
    a->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    EXPECT_TRUE(a->video_player->graphics_view()->info_mode) << "focus in sets the cursor from the action";
    emit window->rotate_left();
    emit window->zoom_to_window();
    EXPECT_EQ(a->video_player->get_rotation(), -90);
    EXPECT_EQ(a->video_player->get_zoom_type(), 4);
    EXPECT_EQ(b->video_player->get_rotation(), 90);
    EXPECT_EQ(b->video_player->get_zoom_type(), 0);
    window->get_info_cursor_action()->setChecked(false);

    // "Add Overlay" reaches the focused window's view only (the chooser is cancelled: the overlay
    // stays with its hint text)
    auto chooser = kxOverlay::dialog_hooks().chooser;
    kxOverlay::dialog_hooks().chooser = [](SelectItemDlg&) { return static_cast<int>(QDialog::Rejected); };
    for (CameraMDI* camera : { a, b })
        camera->video_player->action_overlay->setEnabled(true);
    b->video_player->action_overlay->trigger();
    a->video_player->action_overlay->trigger();
    EXPECT_FALSE(b->video_player->has_overlays());
    EXPECT_EQ(a->video_player->get_overlays().size(), 1);
    b->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    a->video_player->action_overlay->trigger();
    b->video_player->action_overlay->trigger();
    EXPECT_EQ(a->video_player->get_overlays().size(), 1);
    EXPECT_EQ(b->video_player->get_overlays().size(), 1);
    kxOverlay::dialog_hooks().chooser = chooser;
    for (CameraMDI* camera : { a, b })
        camera->video_player->get_overlays().first()->action("action_delete")->trigger();

    // a review image: the camera in review and a frame received by the view
    EXPECT_FALSE(b->has_review_image());
    report_state(b, NEWER, 8);
    EXPECT_FALSE(b->has_review_image()) << "no frame yet";
    EXPECT_TRUE(b->video_player->is_image_active());
    b->video_player->receive_image(KX_MEMPOOL::KxImageBuffer::CreateImageBuffer());
    EXPECT_TRUE(b->has_review_image());
    report_state(b, NEWER, 1);
    EXPECT_FALSE(b->has_review_image());
    EXPECT_FALSE(b->video_player->is_image_active());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !b->video_player->holds_frame(); }, 3000));
}

// The picture is fitted again when its window changes size (maximised, then made small), in live
// view and in review, in fit and in window mode.
TEST_F(CameraStatesTest, PictureIsFittedAgainWhenItsWindowChangesSize)
{
    start(kTwoCameras, { NEWER });
    CameraMDI* camera = connect_camera(NEWER, true);
    ASSERT_TRUE(camera && camera->video_player);
    ASSERT_TRUE(wait_for_picture(camera));
    QMdiSubWindow* sub = window->find_camera_window(camera_key(NEWER));
    ASSERT_NE(sub, nullptr);
    CameraVideo* video = camera->video_player;
    kxGraphicsView* view = video->graphics_view();
    // the view's scale is that of its scene fitted into its viewport (fitInView keeps 2 pixels free
    // round the viewport)
    auto fitted = [&](bool keep_aspect) {
        const QRectF scene = view->sceneRect();
        const QRectF port = QRectF(view->viewport()->rect()).adjusted(2, 2, -2, -2);
        if (scene.isEmpty() || port.isEmpty())
            return false;
        double sx = port.width() / scene.width();
        double sy = port.height() / scene.height();
        if (keep_aspect)
            sx = sy = std::min(sx, sy);
        const QTransform t = view->transform();
        return std::abs(t.m11() - sx) < 0.01 * sx && std::abs(t.m22() - sy) < 0.01 * sy;
    };
    auto scale = [&] {
        return QStringLiteral("%1 x %2 in %3x%4 for %5x%6")
            .arg(view->transform().m11())
            .arg(view->transform().m22())
            .arg(view->viewport()->width())
            .arg(view->viewport()->height())
            .arg(view->sceneRect().width())
            .arg(view->sceneRect().height())
            .toStdString();
    };
    auto resized_and_fitted = [&](const char* state) {
        SCOPED_TRACE(state);
        for (const bool keep_aspect : { false, true }) {
            if (keep_aspect)
                video->do_zoom_to_fit();
            else
                video->do_zoom_to_window();
            sub->showMaximized();
            EXPECT_TRUE(QTest::qWaitFor([&] { return fitted(keep_aspect); }, 3000)) << "maximised: " << scale();
            sub->showNormal();
            sub->resize(360, 300);
            EXPECT_TRUE(QTest::qWaitFor([&] { return fitted(keep_aspect); }, 3000)) << "small: " << scale();
        }
        video->do_zoom_to_fit();
    };
    resized_and_fitted("live");

    control({ { "op", "record" }, { "camera", NEWER }, { "frames", 60 }, { "trigger", 30 } });
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->has_review_image(); }, 10000));
    resized_and_fitted("review");
}

TEST_F(CameraStatesTest, LiveFramesOfBothGenerationsReachTheWindowsView)
{
    start(kTwoCameras, { OLDER, NEWER });
    for (const QString ip : { OLDER, NEWER }) {
        CameraMDI* camera = connect_camera(ip, true);
        ASSERT_TRUE(camera && camera->video_player);
        ASSERT_TRUE(wait_for_picture(camera)) << ip.toStdString();
    }
}

TEST_F(CameraStatesTest, MainWindowActionsForNoCameraOfflineOtherWindowsAndTheNotes)
{
    start(kTwoCameras, { OLDER, NEWER });
    CameraMDI* older = connect_camera(OLDER);
    CameraMDI* camera = connect_camera(NEWER);
    ASSERT_EQ(window->get_active_camera(), camera);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xC380, nullptr) == 1; }, 3000)) << "refreshed";
    window->reflect_camera_state();
    // live: a newer camera may load CAP files, the autosave set-up needs image memory
    EXPECT_TRUE(enabled("action_load_capture"));
    EXPECT_TRUE(enabled("action_autosave_setup"));
    EXPECT_FALSE(enabled("action_autosave_enable")) << "not set up, not on";
    EXPECT_TRUE(enabled("action_wifi")) << "0xC380 bit 0";
    cache(camera, NEWER, 0xC7B0, 0x04000000); // long record to the media: no autosave
    window->reflect_camera_state();
    EXPECT_FALSE(enabled("action_autosave_setup"));
    cache(camera, NEWER, 0xC7B0, 0);

    // review: release-all by the partitions held, truncate in the long-time recording sub-mode
    set_register(NEWER, 0xC100, 1);
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == 8u; }, 3000));
    struct Note {
        uint32_t autosave, ltr;
        bool release_all, truncate;
    };
    for (const Note& note : { Note { 0x0301, 0, true, false }, Note { 0x0201, 0, false, false },
             Note { 0, 0x90000000, false, true }, Note { 0, 0x80000000, false, false } }) {
        cache(camera, NEWER, 0xA050, note.autosave);
        cache(camera, NEWER, 0xC7B0, note.ltr);
        window->reflect_camera_state();
        EXPECT_EQ(enabled("action_release_all"), note.release_all) << std::hex << note.autosave;
        EXPECT_EQ(enabled("action_truncate"), note.truncate) << std::hex << note.ltr;
        EXPECT_EQ(enabled("action_load_capture"), note.ltr == 0);
    }

    // a state the camera does not have counts as idle
    report_state(camera, NEWER, 3);
    EXPECT_TRUE(enabled("action_open_device"));
    EXPECT_TRUE(enabled("action_power_down"));
    EXPECT_FALSE(enabled("action_snapshot"));
    EXPECT_FALSE(enabled("action_arm"));
    // an offline camera, or another kind of window, is no camera
    camera->get_camera_info()->offline = 1;
    window->reflect_camera_state();
    EXPECT_FALSE(enabled("action_aiming_cursor"));
    EXPECT_TRUE(enabled("action_info_cursor"));
    EXPECT_FALSE(enabled("action_save"));
    camera->get_camera_info()->offline = 0;
    window->findChild<QAction*>("action_save")->setEnabled(true);
    QMdiSubWindow* other = window->mdi_area()->addSubWindow(new QWidget);
    other->show();
    window->mdi_area()->setActiveSubWindow(other);
    window->reflect_camera_state();
    // only a playback window keeps saving as it had it: any other window gets the no-camera column
    EXPECT_FALSE(enabled("action_save")) << "a window that is neither a camera's nor a playback window";
    EXPECT_FALSE(enabled("action_open_console"));
    // the older camera in live: CAP files need a later hardware revision
    window->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(older->parentWidget()));
    window->reflect_camera_state();
    EXPECT_FALSE(enabled("action_load_capture"));
    EXPECT_TRUE(enabled("action_snapshot"));
    EXPECT_TRUE(window->findChild<QAction*>("action_samba")->isVisible());
}
