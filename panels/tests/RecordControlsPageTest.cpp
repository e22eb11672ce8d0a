// The recording-controls page: its form, and the page in a real main window against emulated
// cameras of both generations: the trigger position and its group refresh, the groups by camera
// state and long-record sub-mode, the time trigger, IRIG, the write machinery (verified
// writes, chains, lost acknowledges and read-backs, refusals) and the external I/O functions
// (channels, sync in and out, activity, the review strip's channel names) and the image trigger
// with the reticles, on the command log.
#include "CameraWindowTestSupport.h"
#include "ControlPanel.h"
#include "LogCapture.h"
#include "CameraReview.h"
#include "PanelRecControls.h"
#include "PanelRecSettings.h"
#include "ui_PanelRecControls.h"
#include "ui_PanelRecSettings.h"
#include "kxStringSpinBox.h"
#include "kxRectItem.h"
#include "CameraVideo.h"
#include "kxProgressDialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QPainter>
#include <QJsonArray>
#include <QSignalSpy>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QTabBar>
#include <QStatusBar>

using namespace camera_window_app_test;

namespace {

constexpr const char* CONTROLS_OLDER = "10.77.0.11";
constexpr const char* CONTROLS_NEWER = "10.77.0.12";

// Small frames in a little memory (about 300 frames) at 400 fps, so that a recording takes a
// fraction of a second and 150 frames fit before the trigger.
const char* const kControlsCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xC010": 104536, "0xD300": 128, "0xD304": 16, "0xE824": 400}},
        {"address": "10.77.0.12", "generation": "newer",
         "registers": {"0xC010": 105904, "0xD300": 128, "0xD304": 16, "0xE824": 400}}
    ]})json";

// ---- the form ------------------------------------------------------------------------------------

TEST(RecordControlsForm, ObjectsRangesAndFocusChain)
{
    QWidget host;
    Ui::PanelRecControls form;
    form.setupUi(&host);
    EXPECT_EQ(host.objectName(), QStringLiteral("PanelRecControls"));
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Recording Controls Panel"));

    struct Kind {
        const char* name;
        const char* class_name;
    };
    const Kind kinds[] = { { "frm_trigger_mgmt", "QFrame" }, { "grp_trig_type", "QGroupBox" },
        { "rb_use_percent", "QRadioButton" }, { "rb_use_frames", "QRadioButton" },
        { "sld_trig_pos", "ClickableSlider" }, { "spin_trig_pos", "QSpinBox" }, { "frm_before", "QGroupBox" },
        { "frm_after", "QGroupBox" }, { "eb_frames_before", "QLabel" }, { "eb_time_before", "QLabel" },
        { "eb_frames_after", "QLabel" }, { "eb_time_after", "QLabel" }, { "lbl_time_before", "QLabel" },
        { "lbl_time_after", "QLabel" }, { "frm_vt", "QGroupBox" }, { "frm_tt", "QGroupBox" },
        { "chk_tt_enable", "QCheckBox" }, { "frm_tt_time", "QFrame" }, { "frm_tt_entry", "QFrame" },
        { "spin_tt_hours", "QSpinBox" }, { "spin_tt_minutes", "QSpinBox" }, { "spin_tt_seconds", "QSpinBox" },
        { "tt_next", "KxCountDown" }, { "tt_count", "QLCDNumber" }, { "tt_start", "QPushButton" },
        { "tt_stop", "QPushButton" }, { "tt_restart", "QPushButton" }, { "frm_irig", "QGroupBox" },
        { "chk_irig", "QCheckBox" }, { "chk_irig_year", "QCheckBox" }, { "tab_io_controls", "QTabWidget" } };
    for (const Kind& kind : kinds) {
        QObject* object = host.findChild<QObject*>(QLatin1StringView(kind.name));
        ASSERT_NE(object, nullptr) << kind.name;
        EXPECT_STREQ(object->metaObject()->className(), kind.class_name) << kind.name;
    }

    // what the page does not set itself
    EXPECT_EQ(form.spin_trig_pos->minimum(), 0);
    EXPECT_EQ(form.spin_trig_pos->maximum(), 99);
    EXPECT_EQ(form.sld_trig_pos->maximum(), 100);
    EXPECT_EQ(form.sld_trig_pos->tickInterval(), 10);
    EXPECT_EQ(form.sld_trig_pos->tickPosition(), QSlider::TicksAbove);
    EXPECT_EQ(form.spin_tt_hours->maximum(), 24);
    EXPECT_EQ(form.spin_tt_minutes->maximum(), 59);
    EXPECT_EQ(form.spin_tt_seconds->maximum(), 59);
    EXPECT_EQ(form.tt_next->digitCount(), 8);
    EXPECT_EQ(form.tt_count->digitCount(), 6);
    EXPECT_EQ(form.tab_io_controls->tabPosition(), QTabWidget::West);
    // the I/O tabs: "Sync In" current after setupUi
    ASSERT_EQ(form.tab_io_controls->count(), 6);
    const char* tabs[] = { "Trigger In", "Trigger Out", "Sync In", "Sync Out", "Arm In", "Arm Out" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(form.tab_io_controls->tabText(i), QLatin1StringView(tabs[i]));
    EXPECT_EQ(form.tab_io_controls->currentWidget(), form.tab_sync_in);
    const Kind io_kinds[] = { { "trig_in_enable", "QCheckBox" }, { "frm_ti_chan", "QFrame" },
        { "frame_trig_in", "QFrame" }, { "rb_ti_falling", "QRadioButton" }, { "chk_trigout_pass_thru", "QCheckBox" },
        { "spin_trigout_pulse_width", "QSpinBox" }, { "lbl_trigout_pulse_width", "QLabel" },
        { "rb_si_per_frame", "QRadioButton" }, { "line", "Line" }, { "spin_si_delay", "QSpinBox" },
        { "lbl_si_pulse_rate_value", "QLabel" }, { "spin_si_rate_div", "QSpinBox" }, { "spin_si_mfr", "QSpinBox" },
        { "lbl_si_mfr_too_high", "QLabel" }, { "lbl_si_mfr_max", "QLabel" }, { "rb_so_pass_thru", "QRadioButton" },
        { "chk_so_invert_signals", "QCheckBox" }, { "spin_so_duty_cycle", "QSpinBox" },
        { "rb_ai_level_type", "QRadioButton" }, { "chk_allow_discard", "QCheckBox" },
        { "chk_ao_pulse_width", "QCheckBox" }, { "spin_ao_pulse_width", "QSpinBox" } };
    for (const Kind& kind : io_kinds) {
        QObject* object = host.findChild<QObject*>(QLatin1StringView(kind.name));
        ASSERT_NE(object, nullptr) << kind.name;
        // uic makes a Line a QFrame
        EXPECT_STREQ(object->metaObject()->className(),
            QByteArray(kind.class_name) == "Line" ? "QFrame" : kind.class_name)
            << kind.name;
    }
    for (const char* prefix : { "ti", "to", "si", "so", "ai", "ao" }) {
        for (int c = 0; c < 3; ++c) {
            auto* button = host.findChild<QRadioButton*>(QStringLiteral("rb_%1_chan_%2").arg(QLatin1StringView(prefix)).arg(c));
            ASSERT_NE(button, nullptr) << prefix << c;
            EXPECT_FALSE(button->autoExclusive()) << prefix << c;
            EXPECT_EQ(button->group(), nullptr);
            EXPECT_EQ(button->text(), QString::number(c));
            EXPECT_FALSE(button->isChecked());
        }
    }
    // channel buttons are not exclusive: two of one tab checked at once
    form.rb_ti_chan_0->click();
    form.rb_ti_chan_2->click();
    EXPECT_TRUE(form.rb_ti_chan_0->isChecked());
    EXPECT_TRUE(form.rb_ti_chan_2->isChecked());
    form.rb_ti_chan_0->click();
    EXPECT_FALSE(form.rb_ti_chan_0->isChecked()) << "a checked channel button unchecks";
    // the groups
    form.rb_so_pass_thru->click();
    EXPECT_FALSE(form.rb_so_per_frame->isChecked());
    form.rb_si_rising->click();
    EXPECT_TRUE(form.rb_si_per_frame->isChecked()) << "another group of the same frame";
    EXPECT_EQ(form.spin_trigout_pulse_width->minimum(), 1);
    EXPECT_EQ(form.spin_trigout_pulse_width->value(), 2);
    EXPECT_EQ(form.spin_si_delay->maximum(), 1000);
    EXPECT_EQ(form.spin_si_mfr->maximum(), 99);
    EXPECT_FALSE(form.rb_si_per_sec->isEnabled());
    EXPECT_FALSE(form.spin_ao_pulse_width->isEnabled());
    EXPECT_TRUE(form.chk_ao_pass_thru->isChecked());
    EXPECT_TRUE(form.rb_ai_edge_type->isChecked());
    // initial states
    EXPECT_TRUE(form.rb_use_percent->isChecked());
    EXPECT_FALSE(form.frm_tt_time->isEnabled());
    EXPECT_FALSE(form.tt_next->isEnabled());
    EXPECT_FALSE(form.chk_irig_year->isEnabled());
    EXPECT_TRUE(form.chk_irig->isEnabled());
    // the two units exclude each other
    form.rb_use_frames->setChecked(true);
    EXPECT_FALSE(form.rb_use_percent->isChecked());

    // the focus chain
    const QList<QWidget*> chain { form.rb_use_percent, form.rb_use_frames, form.spin_trig_pos,
        form.sld_trig_pos, form.chk_vt_enable, form.spin_vt_change, form.sld_vt_change, form.spin_vt_area,
        form.sld_vt_area, form.chk_tt_enable, form.spin_tt_hours, form.spin_tt_minutes, form.spin_tt_seconds,
        form.chk_irig, form.chk_irig_year, form.tab_io_controls };
    // the I/O tabs' own chain (the tab widget leads into its current page first)
    const QList<QWidget*> io_chain { form.trig_out_enable, form.chk_trigout_pass_thru, form.chk_trigout_invert_signal, form.rb_trigout_active_low,
        form.rb_trigout_active_high, form.spin_trigout_pulse_width, form.sync_in_enable, form.rb_si_per_frame,
        form.rb_si_per_sec, form.rb_si_falling, form.rb_si_rising, form.spin_si_delay, form.spin_si_mfr,
        form.spin_si_rate_div, form.sync_out_enable, form.rb_so_per_frame, form.rb_so_per_sec,
        form.rb_so_pass_thru, form.chk_so_invert_signals, form.rb_so_active_low, form.rb_so_active_high,
        form.rb_so_shutter, form.rb_so_duty_cycle, form.spin_so_duty_cycle, form.arm_in_enable,
        form.rb_ai_edge_type, form.rb_ai_level_type, form.rb_ai_falling_low, form.rb_ai_rising_high,
        form.chk_allow_discard, form.arm_out_enable, form.chk_ao_pass_thru, form.chk_ao_invert_signal,
        form.rb_ao_active_low, form.rb_ao_active_high, form.chk_ao_pulse_width, form.spin_ao_pulse_width };
    for (const QList<QWidget*>& chain : { chain, io_chain })
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain.at(i)->nextInFocusChain();
        // skipped: what takes no focus by the tab key (frames, labels), and a spin box's line edit
        while (next
            && (next->parentWidget() == chain.at(i) || qobject_cast<QTabBar*>(next)
                || qobject_cast<QTabBar*>(next->parentWidget()) || !(next->focusPolicy() & Qt::TabFocus)))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, chain.at(i + 1)) << chain.at(i)->objectName().toStdString() << " -> "
                                         << (next ? next->objectName().toStdString() : std::string("none"));
    }
}

TEST(RecordControlsForm, RetranslateEmptiesTheValueLabels)
{
    QWidget host;
    Ui::PanelRecControls form;
    form.setupUi(&host);
    for (QLabel* label :
        { form.eb_frames_before, form.eb_time_before, form.eb_frames_after, form.eb_time_after })
        label->setText(QStringLiteral("123"));
    form.grp_trig_type->setTitle(QStringLiteral("Trigger In Frames"));
    form.spin_trig_pos->setRange(0, 500);
    form.retranslateUi(&host);
    for (QLabel* label :
        { form.eb_frames_before, form.eb_time_before, form.eb_frames_after, form.eb_time_after })
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    EXPECT_EQ(form.grp_trig_type->title(), QStringLiteral("Trigger Frame Management %"));
    EXPECT_EQ(form.spin_trig_pos->maximum(), 500) << "ranges are left as they are";
    // the tab labels lose the page's channel prefixes; the placeholders come back
    form.tab_io_controls->setTabText(2, QStringLiteral("[1] Sync In"));
    form.lbl_si_mfr_max->setText(QStringLiteral("Maximum Framerate: 300 "));
    form.lbl_si_calc_frame_rate->setText(QStringLiteral("Calculated Rate: 250 "));
    form.retranslateUi(&host);
    EXPECT_EQ(form.tab_io_controls->tabText(2), QStringLiteral("Sync In"));
    EXPECT_EQ(form.lbl_si_mfr_max->text(), QStringLiteral("(Max: 2500)"));
    EXPECT_EQ(form.lbl_si_calc_frame_rate->text(), QStringLiteral("Calculated Rate: 250 ")) << "set once by setupUi";
}

// ---- the page against the emulator ---------------------------------------------------------------

using Pairs = QList<QPair<uint32_t, uint32_t>>;

class RecordControlsPageTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
    }

    PanelRecControls* page() const
    {
        return qobject_cast<PanelRecControls*>(
            window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_CONTROLS));
    }
    Ui::PanelRecControls* ui() const { return page()->form(); }

    // Opens a camera, shows Record Controls and waits until the page shows its trigger position.
    CameraMDI* open_page(const QString& ip)
    {
        CameraMDI* camera = open(ip);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_CONTROLS);
        const qint64 mark = marker();
        const bool shown = QTest::qWaitFor(
            [&] {
                return page()->bound_camera() == camera_key(ip) && page()->isEnabled()
                    && !group_reads(ip, mark).isEmpty() && page()->get_frame_count() > 0
                    && page()->get_frame_count() == camera->get_max_frames()
                    && !ui()->eb_frames_before->text().isEmpty() && !ui()->eb_time_before->text().isEmpty();
            },
            8000);
        EXPECT_TRUE(shown) << ip.toStdString();
        return camera;
    }

    qint64 marker() const { return emulator.last_seq(); }

    // The page's group reads after a log position: the hub reads only the registers it holds no
    // fresh value of, and the group's last register, 0xE95C, always and last.
    QList<QJsonObject> group_reads(const QString& ip, qint64 after = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            if (!addresses.isEmpty() && addresses.last() == 0xE95C)
                found.append(e);
        }
        return found;
    }

    // Reads of reg alone (the page's read-backs) after a log position.
    int single_reads(const QString& ip, uint32_t reg, qint64 after = 0) const
    {
        int count = 0;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), after))
            if (selvane_test::log_addresses(e) == QList<uint32_t> { reg })
                ++count;
        return count;
    }

    uint32_t camera_register(const QString& ip, uint32_t reg)
    {
        return static_cast<uint32_t>(control({ { "op", "get_register" }, { "camera", ip },
                                                 { "address", QStringLiteral("0x%1").arg(reg, 0, 16) } })
                                         .value("value")
                                         .toInteger());
    }

    void fault(const QString& ip, const char* command, uint32_t address, const QJsonObject& more)
    {
        QJsonObject rule { { "op", "fault" }, { "camera", ip }, { "command", command },
            { "address", QStringLiteral("0x%1").arg(address, 0, 16) } };
        for (auto it = more.begin(); it != more.end(); ++it)
            rule.insert(it.key(), it.value());
        control(rule);
    }

    // Waits until a group read has been answered, so that none is under way for about 2 s.
    void wait_after_group_read(const QString& ip)
    {
        const qint64 mark = marker();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !group_reads(ip, mark).isEmpty(); }, 5000));
        QTest::qWait(150);
    }

    bool wait_idle(int timeout_ms = 5000) const
    {
        return QTest::qWaitFor([&] { return !page()->is_write_pending(); }, timeout_ms);
    }

    QString status_text() const
    {
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            texts.append(label->text());
        return texts.join(QLatin1Char('\n'));
    }

    void set_trigger_position(int value)
    {
        ui()->spin_trig_pos->setValue(value);
        page()->trigger_pos_update();
    }
};

TEST_F(RecordControlsPageTest, PositionWithFramesAndTimesOnBothGenerations)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    for (const QString ip : { CONTROLS_OLDER, CONTROLS_NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_page(ip);
        ASSERT_NE(camera, nullptr);
        const uint32_t frames = camera->get_max_frames();
        ASSERT_GT(frames, 150u);
        EXPECT_EQ(page()->get_frame_count(), frames);
        EXPECT_EQ(ui()->grp_trig_type->title(), QStringLiteral("Trigger In %"));
        EXPECT_TRUE(ui()->rb_use_percent->isChecked());
        EXPECT_EQ(ui()->spin_trig_pos->value(), 50);
        EXPECT_EQ(ui()->sld_trig_pos->value(), 50);
        EXPECT_EQ(ui()->spin_trig_pos->maximum(), 100);
        const uint32_t before = 50 * (frames - 1) / 100;
        EXPECT_EQ(ui()->eb_frames_before->text().toUInt(), before);
        EXPECT_EQ(ui()->eb_frames_after->text().toUInt(), frames - 1 - before);
        // 400 frames per second
        EXPECT_EQ(ui()->eb_time_before->text(), QString::number(before / 400.0 * 1000.0, 'f', 3));
        EXPECT_EQ(ui()->lbl_time_before->text(), QStringLiteral("mSec"));
        EXPECT_TRUE(ui()->frm_trigger_mgmt->isEnabled());
        EXPECT_TRUE(ui()->frm_tt->isEnabled());
        EXPECT_TRUE(ui()->frm_vt->isVisibleTo(page()));
        EXPECT_TRUE(ui()->tab_io_controls->isVisibleTo(page()));
        EXPECT_EQ(ui()->frm_ti_chan->isVisibleTo(page()), ip == CONTROLS_NEWER) << "channels on the newer camera only";
    }
    // the View menu's Record Controls folds the page and opens it again
    QAction* action = window->findChild<QAction*>(QStringLiteral("action_record_controls"));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(page()->is_expanded());
    action->trigger();
    EXPECT_FALSE(page()->is_expanded());
    action->trigger();
    EXPECT_TRUE(page()->is_expanded());
}

TEST_F(RecordControlsPageTest, GroupReadEveryTwoSecondsNoneInReview)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    for (const QString ip : { CONTROLS_OLDER, CONTROLS_NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        ASSERT_NE(open_page(ip), nullptr);
        const qint64 mark = marker();
        ASSERT_TRUE(QTest::qWaitFor([&] { return group_reads(ip, mark).size() >= 5; }, 20000));
        const QList<QJsonObject> reads = group_reads(ip, mark);
        // one read per 2 s tick: a late read may come closer to the next one (on a loaded machine,
        // under a sanitizer, a tick can be held up for over a second), never two for one tick
        for (int i = 1; i < reads.size(); ++i)
            EXPECT_GE(
                reads.at(i).value("t_ms").toInteger() - reads.at(i - 1).value("t_ms").toInteger(), 500);
        // over four periods, with the first read up to 1 s late on a loaded machine (a period of
        // 1.5 s would still fall short)
        const qint64 span_ms
            = reads.last().value("t_ms").toInteger() - reads.first().value("t_ms").toInteger();
        EXPECT_GE(span_ms, 1900 * (reads.size() - 1) - 1000) << "not more often than every 2 s";
    }
    // review: the page is disabled and reads nothing
    CameraMDI* camera = window->camera_dock() ? open(CONTROLS_NEWER) : nullptr;
    ASSERT_NE(camera, nullptr);
    control({ { "op", "record" }, { "camera", CONTROLS_NEWER }, { "frames", 40 } });
    camera->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_REVIEW; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->isEnabled(); }, 3000));
    QTest::qWait(300);
    const qint64 in_review = marker();
    QTest::qWait(4500);
    EXPECT_TRUE(group_reads(CONTROLS_NEWER, in_review).isEmpty());
    EXPECT_FALSE(page()->isEnabled());
}

// Close All, then a camera that comes back in review: the page shows no camera's values while no
// camera is bound, and then the values of the camera it is bound to (never those of the camera
// shown before); the sync-in rate does not wait for a read that review never makes.
TEST_F(RecordControlsPageTest, ReopenedInReviewShowsItsOwnValuesNotTheLastCameras)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* newer = open_page(CONTROLS_NEWER);
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ui()->lbl_si_calc_frame_rate->text().startsWith(QStringLiteral("Calculated Rate")); }, 5000));
    const QString newer_before = ui()->eb_frames_before->text();
    const QString newer_rate = ui()->lbl_si_calc_frame_rate->text();
    control({ { "op", "record" }, { "camera", CONTROLS_NEWER }, { "frames", 40 } });
    newer->do_camera_review();
    ASSERT_TRUE(QTest::qWaitFor([&] { return newer->get_camera_state() == CameraMDI::STATE_REVIEW; }, 8000));

    // the older camera is the last one shown, at a position of its own
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    set_trigger_position(10);
    ASSERT_TRUE(wait_idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_OLDER, 0xC080) == 10; }, 3000));
    const QString older_before = ui()->eb_frames_before->text();
    ASSERT_NE(older_before, newer_before);

    QAction* close_all = window->findChild<QAction*>(QStringLiteral("action_close_all_windows"));
    ASSERT_NE(close_all, nullptr);
    close_all->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mdi_area()->subWindowList().isEmpty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == 0; }, 3000));
    EXPECT_TRUE(window->control_panel()->windowTitle().endsWith(QStringLiteral("No Camera")));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(ui()->lbl_si_pulse_rate_value->text(), QStringLiteral("Disconnected..."));
    for (QLabel* label : { ui()->eb_frames_before, ui()->eb_frames_after, ui()->eb_time_before,
             ui()->eb_time_after, ui()->lbl_si_calc_frame_rate, ui()->lbl_si_mfr_max })
        EXPECT_TRUE(label->text().isEmpty()) << "no camera's value: " << label->objectName().toStdString()
                                             << " " << label->text().toStdString();
    EXPECT_TRUE(ui()->spin_trig_pos->text().trimmed().isEmpty()) << ui()->spin_trig_pos->text().toStdString();

    // the newer camera comes back in review (once the list holds it as on line again)
    CameraDock* dock = window->camera_dock();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int row = dock->find_in_table(camera_key(CONTROLS_NEWER));
            const KX_COMM::KX_CAMERA_INFO* info = row >= 0 ? dock->get_info_by_row(row) : nullptr;
            return info && !info->offline;
        },
        5000));
    const qint64 reopened = marker();
    newer = open(CONTROLS_NEWER);
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newer->get_camera_state() == CameraMDI::STATE_REVIEW; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == camera_key(CONTROLS_NEWER); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return ui()->eb_frames_before->text() == newer_before && ui()->spin_trig_pos->value() == 50
                && ui()->lbl_si_calc_frame_rate->text() == newer_rate
                && ui()->lbl_si_pulse_rate_value->text() != QStringLiteral("Reading...");
        },
        5000))
        << "before " << ui()->eb_frames_before->text().toStdString() << " (older "
        << older_before.toStdString() << "), position " << ui()->spin_trig_pos->value() << ", "
        << ui()->lbl_si_calc_frame_rate->text().toStdString() << " (newer " << newer_rate.toStdString()
        << "), sync in " << ui()->lbl_si_pulse_rate_value->text().toStdString();
    EXPECT_FALSE(page()->isEnabled()) << "review disables the page";
    // the values came with the read at binding (read again at the next tick if its answer was lost
    // or late, as on a busy machine), and once it is in, none on the refresh ticks of review
    const qint64 shown = marker();
    EXPECT_GE(group_reads(CONTROLS_NEWER, reopened).size(), 1);
    QTest::qWait(PanelRecControls::refresh_ms + 300);
    EXPECT_TRUE(group_reads(CONTROLS_NEWER, shown).isEmpty()) << group_reads(CONTROLS_NEWER, shown).size();
}

TEST_F(RecordControlsPageTest, NoGroupReadWhileAChangeIsWritten)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    wait_after_group_read(CONTROLS_NEWER);
    // 40 read-backs that show another value: about 4 s of a pending change
    fault(CONTROLS_NEWER, "READREG", 0xE958, { { "action", "stale" }, { "value", 7 }, { "count", 40 } });
    const qint64 mark = marker();
    page()->verified_write(0xE958, 3);
    ASSERT_TRUE(wait_idle(15000));
    const qint64 settled = marker();
    EXPECT_EQ(single_reads(CONTROLS_NEWER, 0xE958, mark), 41);
    EXPECT_TRUE(group_reads(CONTROLS_NEWER, mark).isEmpty()) << "no group read while the change was written";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !group_reads(CONTROLS_NEWER, settled).isEmpty(); }, 5000))
        << "refreshes again";
}

TEST_F(RecordControlsPageTest, StateAndSubModeEnableTheGroups)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    struct Row {
        uint32_t state;
        bool trigger, time, irig, page;
    };
    const Row rows[] = {
        { 1, true, true, true, true },
        { 2, false, true, false, true },
        { 4, false, true, false, true },
        { 16, false, false, false, true },
        { 0, true, true, true, true },
        { 8, false, false, false, false },
        { 1, true, true, true, true },
    };
    for (const QString ip : { CONTROLS_OLDER, CONTROLS_NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        ASSERT_NE(open_page(ip), nullptr);
        for (const Row& row : rows) {
            SCOPED_TRACE(row.state);
            // the page's own handling of the state, as a read or an event brings it
            page()->process_camera_state(row.state);
            EXPECT_EQ(ui()->frm_trigger_mgmt->isEnabled(), row.trigger);
            EXPECT_EQ(ui()->frm_tt->isEnabled(), row.time);
            EXPECT_EQ(ui()->frm_irig->isEnabled(), row.irig);
            EXPECT_EQ(page()->isEnabled(), row.page);
        }
        // A long-record sub-mode arriving as an event: the trigger position becomes 0 and is locked.
        set_trigger_position(30);
        ASSERT_TRUE(wait_idle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(ip, 0xC080) == 30; }, 3000));
        const uint32_t sub_mode = ip == QLatin1StringView(CONTROLS_OLDER) ? 0x90000000u : 0x24000000u;
        const qint64 mark = marker();
        set_register(ip, 0xC7B0, sub_mode);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return written(ip, 0xC080, mark) == QList<uint32_t> { 0u }; }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui()->frm_trigger_mgmt->isEnabled(); }, 3000));
        EXPECT_EQ(ui()->spin_trig_pos->value(), 0);
        // the sub-mode keeps the position locked in idle and live; the other groups follow the state
        for (const Row& row : rows) {
            SCOPED_TRACE(row.state);
            page()->process_camera_state(row.state);
            EXPECT_FALSE(ui()->frm_trigger_mgmt->isEnabled());
            EXPECT_EQ(ui()->frm_tt->isEnabled(), row.time);
            EXPECT_EQ(ui()->frm_irig->isEnabled(), row.irig);
        }
        // a sub-mode bit without long record locks nothing
        set_register(ip, 0xC7B0, 0x10000000u);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->frm_trigger_mgmt->isEnabled(); }, 3000));
        set_register(ip, 0xC7B0, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->frm_trigger_mgmt->isEnabled(); }, 3000));
    }
}

TEST_F(RecordControlsPageTest, FramesModeArmAndTriggerKeepThePositionBefore)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    for (const QString ip : { CONTROLS_OLDER, CONTROLS_NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        CameraMDI* camera = open_page(ip);
        ASSERT_NE(camera, nullptr);
        const uint32_t frames = page()->get_frame_count();
        // the unit switch writes the position in frames; the page takes the unit back from the camera
        qint64 mark = marker();
        ui()->rb_use_frames->click();
        const uint32_t in_frames = 0x80000000u + frames * 50 / 100;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return written(ip, 0xC080, mark) == QList<uint32_t> { in_frames }; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ui()->grp_trig_type->title() == QStringLiteral("Trigger In Frames"); }, 5000));
        EXPECT_EQ(ui()->spin_trig_pos->maximum(), static_cast<int>(frames - 1));
        EXPECT_EQ(ui()->sld_trig_pos->tickInterval(), static_cast<int>(frames / 10));

        mark = marker();
        set_trigger_position(150);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return written(ip, 0xC080, mark) == QList<uint32_t> { 0x80000000u + 150 }; }, 3000));
        ASSERT_TRUE(wait_idle());
        EXPECT_EQ(ui()->eb_frames_before->text(), QStringLiteral("150"));
        EXPECT_EQ(ui()->eb_frames_after->text(), QString::number(frames - 151));

        camera->do_camera_arm();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_ARMED; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui()->frm_trigger_mgmt->isEnabled(); }, 5000));
        // the camera fills its memory up to the trigger position before the trigger
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return control({ { "op", "state" }, { "camera", ip } }).value("recording").toObject().value("frames_before").toInteger() >= 150;
            },
            8000));
        camera->do_camera_trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(ip, 0xC180) != 0; }, 8000));
        EXPECT_EQ(camera_register(ip, 0xC180), 150u);
    }
}

TEST_F(RecordControlsPageTest, OneWritePerSliderRelease)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    ClickableSlider* slider = ui()->sld_trig_pos;
    const qint64 mark = marker();
    const QPoint from(slider->width() / 4, slider->height() / 2);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(slider->width() * 3 / 4, slider->height() / 2),
        slider->mapToGlobal(QPointF(slider->width() * 3 / 4, slider->height() / 2)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    const int shown = ui()->spin_trig_pos->value();
    EXPECT_GT(shown, 60) << "the spin box follows the held slider";
    QTest::qWait(300);
    EXPECT_TRUE(written(CONTROLS_OLDER, 0xC080, mark).isEmpty()) << "nothing written while the slider is held";
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() * 3 / 4, slider->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_OLDER, 0xC080, mark).isEmpty(); }, 3000));
    QTest::qWait(500);
    EXPECT_EQ(written(CONTROLS_OLDER, 0xC080, mark), QList<uint32_t> { static_cast<uint32_t>(shown) });
}

// The spin box ends its editing on Enter and again when it loses the focus: the second must not
// write the typed value again over the position the camera took meanwhile.
TEST_F(RecordControlsPageTest, LeavingTheFieldAfterEnterWritesNothingMore)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    QSpinBox* field = ui()->spin_trig_pos;
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    const qint64 mark = marker();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("30"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xC080, mark) == QList<uint32_t> { 30u }; }, 3000));
    ASSERT_TRUE(wait_idle(3000));
    // the camera takes another position (another host, or its own limits) while the field has the focus
    set_register(CONTROLS_NEWER, 0xC080, 70);
    ui()->rb_use_percent->setFocus();
    ASSERT_FALSE(field->hasFocus());
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->value() == 70; }, 8000)) << "the camera's position is shown";
    EXPECT_EQ(written(CONTROLS_NEWER, 0xC080, mark), QList<uint32_t> { 30u });
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xC080), 70u);

    // a value typed again is written once more, Enter and leaving together
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("45"));
    QTest::keyClick(field, Qt::Key_Return);
    ui()->rb_use_percent->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xC080, mark).size() >= 2; }, 3000));
    ASSERT_TRUE(wait_idle(3000));
    EXPECT_EQ(written(CONTROLS_NEWER, 0xC080, mark), (QList<uint32_t> { 30u, 45u }));
}

TEST_F(RecordControlsPageTest, TimeTriggerTriggersTheArmedCameraAndIsTakenOver)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* older = open_page(CONTROLS_OLDER);
    ASSERT_NE(older, nullptr);
    ui()->chk_tt_enable->click();
    ASSERT_TRUE(ui()->frm_tt_time->isEnabled());
    EXPECT_TRUE(ui()->tt_start->isEnabled());
    EXPECT_FALSE(ui()->tt_stop->isEnabled());
    ui()->spin_tt_seconds->setValue(2);
    EXPECT_EQ(ui()->tt_next->total(), 2);
    older->do_camera_arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return older->get_camera_state() == CameraMDI::STATE_ARMED; }, 5000));
    const qint64 mark = marker();
    ui()->tt_start->click();
    EXPECT_FALSE(ui()->tt_start->isEnabled());
    EXPECT_TRUE(ui()->tt_stop->isEnabled());
    EXPECT_EQ(older->get_time_trigger_period(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_OLDER, 0xD310, mark).contains(4u); }, 3500))
        << "the armed camera is triggered";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->tt_count->intValue() >= 1; }, 1000));
    EXPECT_EQ(ui()->tt_count->intValue(), 1);
    // unchecking stops the camera window's timer
    ui()->chk_tt_enable->click();
    EXPECT_FALSE(older->get_time_trigger_timer()->isActive());
    EXPECT_EQ(ui()->tt_count->intValue(), 0);

    // a running 3725 s timer of another camera window is taken over when its window comes back
    CameraMDI* newer = open_page(CONTROLS_NEWER);
    ASSERT_NE(newer, nullptr);
    EXPECT_FALSE(ui()->chk_tt_enable->isChecked());
    newer->time_trigger(3725);
    // the older camera is in review after its recording: its window is only made active
    ASSERT_EQ(open(CONTROLS_OLDER), older);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == camera_key(CONTROLS_OLDER); }, 3000));
    ASSERT_EQ(open_page(CONTROLS_NEWER), newer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->frm_tt->isEnabled(); }, 3000));
    EXPECT_TRUE(ui()->chk_tt_enable->isChecked());
    EXPECT_EQ(ui()->spin_tt_hours->value(), 1);
    EXPECT_EQ(ui()->spin_tt_minutes->value(), 2);
    EXPECT_EQ(ui()->spin_tt_seconds->value(), 5);
    EXPECT_FALSE(ui()->tt_start->isEnabled());
    EXPECT_TRUE(ui()->tt_stop->isEnabled());
    EXPECT_TRUE(ui()->tt_restart->isEnabled());
    EXPECT_TRUE(ui()->tt_next->isFollowing());
    EXPECT_GT(ui()->tt_next->remaining(), 3600);
    EXPECT_LE(ui()->tt_next->remaining(), 3725);
    EXPECT_TRUE(newer->get_time_trigger_timer()->isActive()) << "the page only shows the running timer";
    newer->time_trigger(0);
}

TEST_F(RecordControlsPageTest, IrigWhereFitted)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    QTest::qWait(2500);
    EXPECT_FALSE(ui()->frm_irig->isVisibleTo(page())) << "no IRIG on the older camera";

    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->frm_irig->isVisibleTo(page()); }, 3000));
    EXPECT_FALSE(ui()->chk_irig->isChecked());
    EXPECT_FALSE(ui()->chk_irig_year->isEnabled());
    EXPECT_EQ(ui()->rb_si_per_sec->text(), QStringLiteral("Per Sec"));
    qint64 mark = marker();
    ui()->chk_irig->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return written(CONTROLS_NEWER, 0xC7A0, mark) == QList<uint32_t> { 0x80000000u }; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->chk_irig_year->isEnabled(); }, 5000))
        << "Use Year with IRIG on";
    EXPECT_EQ(ui()->rb_si_per_sec->text(), QStringLiteral("IRIG"));
    mark = marker();
    ui()->chk_irig_year->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return written(CONTROLS_NEWER, 0xC7A0, mark) == QList<uint32_t> { 0xC0000000u }; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_NEWER, 0xC7A0) == 0xC0000000u; }, 3000));
    mark = marker();
    ui()->chk_irig->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xC7A0, mark) == QList<uint32_t> { 0u }; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui()->chk_irig_year->isEnabled(); }, 5000));
    EXPECT_FALSE(ui()->chk_irig_year->isChecked());
    EXPECT_EQ(ui()->rb_si_per_sec->text(), QStringLiteral("Per Sec"));
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xC7A0), 0u) << "off clears the year too";
}

// ---- the write machinery -------------------------------------------------------------------------

TEST_F(RecordControlsPageTest, VerifiedWriteSettlesAfterStaleReadBacksOrGivesUp)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    // three read-backs with the old value, the fourth shows the written one
    wait_after_group_read(CONTROLS_OLDER);
    fault(CONTROLS_OLDER, "READREG", 0xC080, { { "action", "stale" }, { "value", 50 }, { "count", 3 } });
    qint64 mark = marker();
    page()->verified_write(0xC080, 30);
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(single_reads(CONTROLS_OLDER, 0xC080, mark), 4);
    EXPECT_EQ(page()->get_verify_reg(), 0u);
    EXPECT_EQ(ui()->spin_trig_pos->value(), 30);

    // 51 that never show it: the page gives up and shows what the camera answered
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    wait_after_group_read(CONTROLS_OLDER);
    fault(CONTROLS_OLDER, "READREG", 0xC080, { { "action", "stale" }, { "value", 20 }, { "count", 51 } });
    mark = marker();
    page()->verified_write(0xC080, 40);
    ASSERT_TRUE(wait_idle(20000));
    EXPECT_EQ(single_reads(CONTROLS_OLDER, 0xC080, mark), 51);
    EXPECT_TRUE(log.contains(QStringLiteral("Retry count exceeded:")));
    EXPECT_EQ(ui()->spin_trig_pos->value(), 20);
    EXPECT_EQ(page()->get_verify_reg(), 0u);
}

TEST_F(RecordControlsPageTest, AfterThreeLostWritesTheNextPlainWriteEnds)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    selvane_test::LogCapture log;
    fault(CONTROLS_NEWER, "WRITEREG", 0xE958, { { "action", "drop" }, { "count", 3 } });
    qint64 mark = marker();
    page()->verified_write(0xE958, 3);
    ASSERT_TRUE(wait_idle(8000));
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE958, mark), (QList<uint32_t> { 3u, 3u, 3u })) << "sent three times in all";
    EXPECT_TRUE(log.contains(QStringLiteral("Maximum write attempts exceeded.")));
    EXPECT_EQ(page()->get_verify_reg(), 0u) << "giving up ends the verification";

    mark = marker();
    set_trigger_position(40);
    EXPECT_TRUE(wait_idle(3000)) << "the trigger-position write ends";
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xC080, mark) == QList<uint32_t> { 40u }; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !group_reads(CONTROLS_NEWER, mark).isEmpty(); }, 5000))
        << "refreshes again";
}

TEST_F(RecordControlsPageTest, LostReadBackIsReadAgain)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    fault(CONTROLS_OLDER, "READREG", 0xE958, { { "action", "drop" }, { "count", 1 } });
    const qint64 mark = marker();
    page()->verified_write(0xE958, 1);
    ASSERT_TRUE(wait_idle(5000));
    EXPECT_EQ(single_reads(CONTROLS_OLDER, 0xE958, mark), 2) << "the lost read-back is repeated";
    const qint64 settled = marker();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !group_reads(CONTROLS_OLDER, settled).isEmpty(); }, 5000))
        << "refreshes again";
}

TEST_F(RecordControlsPageTest, RefusedTriggerPositionIsNamedAndReadBack)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    fault(CONTROLS_NEWER, "WRITEREG", 0xC080, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    const qint64 mark = marker();
    set_trigger_position(70);
    ASSERT_TRUE(wait_idle(3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return single_reads(CONTROLS_NEWER, 0xC080, mark) == 1; }, 3000)) << "read back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_trig_pos->value() == 50; }, 3000))
        << "the camera's position is shown again";
    const QString text = status_text();
    EXPECT_TRUE(text.contains(QStringLiteral("10.77.0.12"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("0xC080"))) << text.toStdString();
    EXPECT_TRUE(text.contains(KX_comm::gev_status_to_string(0x8002))) << text.toStdString();
}

TEST_F(RecordControlsPageTest, RefusalEndsAChainAndOnlyItsOwnAcknowledgeMovesIt)
{
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    // A refused first pair: nothing more is written. Any write to the camera that completes
    // first (here one of another writer; the camera window's media-list request after a read of
    // 0xC068 does the same at any time) ends the pending state as for a plain write, but neither
    // moves the chain on nor takes its status: only the refusal ends the chain.
    fault(CONTROLS_NEWER, "WRITEREG", 0xE958, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    qint64 mark = marker();
    page()->chain_write(Pairs { { 0xE958, 1 }, { 0xE954, 0x11 } });
    hub()->start_write_reg(camera_key(CONTROLS_NEWER), 0xE960, 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status_text().contains(QStringLiteral("0xE958")); }, 3000))
        << status_text().toStdString();
    EXPECT_EQ(page()->queued_writes(), 0) << "the refusal drops the rest of the chain";
    EXPECT_FALSE(page()->is_write_pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_NEWER, 0xE960, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE960, mark), QList<uint32_t> { 7u });
    // The camera's writes go out one at a time in order: one sent now reaches the camera after
    // anything the chain still had to write.
    const auto write_behind = [&](uint32_t value) {
        hub()->start_write_reg(camera_key(CONTROLS_NEWER), 0xE960, value);
        return QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xE960, mark).contains(value); }, 3000);
    };
    ASSERT_TRUE(write_behind(8));
    EXPECT_TRUE(written(CONTROLS_NEWER, 0xE954, mark).isEmpty());

    // Another page's write completing mid-chain does not move the chain on: the refusal of the
    // second pair still ends it before the third.
    fault(CONTROLS_NEWER, "WRITEREG", 0xE954, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    mark = marker();
    page()->chain_write(Pairs { { 0xE958, 1 }, { 0xE954, 0x11 }, { 0xE95C, 1 } });
    hub()->start_write_reg(camera_key(CONTROLS_NEWER), 0xE960, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_NEWER, 0xE954, mark).isEmpty(); }, 3000));
    ASSERT_TRUE(wait_idle(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_NEWER, 0xE960, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE960, mark), QList<uint32_t> { 5u });
    ASSERT_TRUE(write_behind(6));
    EXPECT_TRUE(written(CONTROLS_NEWER, 0xE95C, mark).isEmpty()) << "the chain went on past a refusal";
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xE958), 1u);
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xE954), 0u);

    // and a chain the camera takes is written one pair per acknowledge, whole
    mark = marker();
    page()->chain_write(Pairs { { 0xE958, 3 }, { 0xE954, 0x21 }, { 0xE95C, 0x42 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_NEWER, 0xE95C) == 0x42; }, 3000));
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xE954), 0x21u);
}

// ---- external I/O --------------------------------------------------------------------------------

// The newer camera at 400 fps with a long exposure, so that a faster sync rate must shorten it.
const char* const kIoCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xC010": 104536, "0xD300": 128, "0xD304": 16, "0xE824": 400}},
        {"address": "10.77.0.12", "generation": "newer",
         "registers": {"0xC010": 105904, "0xD300": 128, "0xD304": 16, "0xE824": 400, "0xE82C": 2000}}
    ]})json";

std::string hex_list(const QList<uint32_t>& values)
{
    QStringList texts;
    for (const uint32_t v : values)
        texts.append(QStringLiteral("0x%1").arg(v, 0, 16));
    return texts.join(QLatin1Char(' ')).toStdString();
}

constexpr uint32_t kIoRegisters[] = { 0xC088, 0xE900, 0xE904, 0xE90C, 0xE910, 0xE914, 0xE954, 0xE958, 0xE95C,
    0xE960, 0xA03C };

class RecordControlsIoTest : public RecordControlsPageTest {
protected:
    void SetUp() override
    {
        RecordControlsPageTest::SetUp();
        PanelRecControls::set_message_hook(
            [this](QWidget*, const QString& title, const QString&) { messages.append(title); });
    }
    void TearDown() override
    {
        PanelRecControls::set_message_hook({});
        RecordControlsPageTest::TearDown();
    }

    QString tab(int index) const { return ui()->tab_io_controls->tabText(index); }
    bool tab_checked(int index) const { return !ui()->tab_io_controls->tabIcon(index).isNull(); }
    bool wait_tab(int index, const QString& text, bool checked, int timeout_ms = 5000) const
    {
        return QTest::qWaitFor([&] { return tab(index) == text && tab_checked(index) == checked; }, timeout_ms);
    }

    // Writes of the I/O registers the camera refused.
    QStringList io_refusals(const QString& ip) const
    {
        QStringList found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"))) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            if (e.value("status").toString() != QStringLiteral("0x0000") && !addresses.isEmpty()
                && std::find(std::begin(kIoRegisters), std::end(kIoRegisters), addresses.last())
                    != std::end(kIoRegisters))
                found.append(QString::number(addresses.last(), 16) + QLatin1Char(' ') + e.value("status").toString());
        }
        return found;
    }

    qint64 seq_of_write(const QString& ip, uint32_t reg, qint64 after) const
    {
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after))
            if (selvane_test::log_addresses(e).contains(reg))
                return e.value("seq").toInteger();
        return -1;
    }

    QStringList messages;
};

TEST_F(RecordControlsIoTest, EachFunctionOnMovedAndOffWithItsWordAndLabel)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ASSERT_TRUE(ui()->frm_ti_chan->isVisibleTo(page()));
    struct Function {
        const char* label;
        int tab;
        QCheckBox* enable;
        QRadioButton* channel_1;
        uint32_t reg, on, moved, off;
    };
    const Function functions[] = {
        { "Trigger In", 0, ui()->trig_in_enable, ui()->rb_ti_chan_1, 0xE914, 0x11, 0x21, 0 },
        { "Trigger Out", 1, ui()->trig_out_enable, ui()->rb_to_chan_1, 0xE960, 0x143, 0x243, 0 },
        { "Sync In", 2, ui()->sync_in_enable, ui()->rb_si_chan_1, 0xE900, 0x10011, 0x20011, 0x10 },
        // a word of 0 shows pass-through, not inverted
        { "Sync Out", 3, ui()->sync_out_enable, ui()->rb_so_chan_1, 0xE904, 0x10087, 0x20087, 0x86 },
        { "Arm In", 4, ui()->arm_in_enable, ui()->rb_ai_chan_1, 0xE954, 0x11, 0x21, 0 },
        // a word of 0 shows a pulse, active low, without a pulse width
        { "Arm Out", 5, ui()->arm_out_enable, ui()->rb_ao_chan_1, 0xE95C, 0x10021, 0x20021, 0x20 },
    };
    for (const Function& f : functions) {
        SCOPED_TRACE(f.label);
        const QString label = QLatin1StringView(f.label);
        ui()->tab_io_controls->setCurrentIndex(f.tab);
        ASSERT_TRUE(wait_idle());
        qint64 mark = marker();
        f.enable->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, f.reg, mark).contains(f.on); }, 10000))
            << hex_list(written(CONTROLS_NEWER, f.reg, mark));
        EXPECT_TRUE(wait_tab(f.tab, QStringLiteral("[0] ") + label, true)) << tab(f.tab).toStdString();
        EXPECT_EQ(page()->get_channel_mask(), 1u);

        ASSERT_TRUE(wait_idle());
        mark = marker();
        f.channel_1->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, f.reg, mark).contains(f.moved); }, 3000));
        EXPECT_TRUE(wait_tab(f.tab, QStringLiteral("[1] ") + label, true)) << tab(f.tab).toStdString();
        EXPECT_TRUE(f.channel_1->isChecked());
        EXPECT_EQ(page()->get_channel_mask(), 2u);

        ASSERT_TRUE(wait_idle());
        mark = marker();
        f.enable->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, f.reg, mark).contains(f.off); }, 10000));
        EXPECT_TRUE(wait_tab(f.tab, label, false)) << tab(f.tab).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page()->get_channel_mask() == 0; }, 3000));
    }
    EXPECT_TRUE(io_refusals(CONTROLS_NEWER).isEmpty()) << io_refusals(CONTROLS_NEWER).join(", ").toStdString();
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RecordControlsIoTest, EnableFailedWithEveryChannelHeldWritesNothing)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    // three functions take channels 0, 1 and 2
    for (QCheckBox* box : { ui()->trig_in_enable, ui()->trig_out_enable, ui()->arm_out_enable }) {
        ASSERT_TRUE(wait_idle());
        box->click();
    }
    ASSERT_TRUE(wait_tab(5, QStringLiteral("[2] Arm Out"), true));
    ASSERT_TRUE(wait_tab(1, QStringLiteral("[1] Trigger Out"), true));
    ASSERT_TRUE(wait_tab(0, QStringLiteral("[0] Trigger In"), true));
    EXPECT_EQ(page()->getType(0), REC_CONTROLS::TRIG_IN);
    EXPECT_EQ(page()->getType(1), REC_CONTROLS::TRIG_OUT);
    EXPECT_EQ(page()->getType(2), REC_CONTROLS::ARM_OUT);
    EXPECT_EQ(page()->getType(4), REC_CONTROLS::NONE);
    EXPECT_EQ(page()->getExtioLabel(page()->getType(2)), QStringLiteral("A-O"));
    EXPECT_FALSE(ui()->rb_si_chan_0->isEnabled() && ui()->rb_ti_chan_1->isEnabled())
        << "another function's channel is not offered";
    ASSERT_TRUE(wait_idle());
    const qint64 mark = marker();
    for (QCheckBox* box : { ui()->sync_in_enable, ui()->sync_out_enable, ui()->arm_in_enable }) {
        box->click();
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_EQ(messages, QStringList(3, QStringLiteral("Enable Failed")));
    QTest::qWait(600);
    for (const uint32_t reg : kIoRegisters)
        EXPECT_TRUE(written(CONTROLS_NEWER, reg, mark).isEmpty()) << std::hex << reg;
    EXPECT_TRUE(io_refusals(CONTROLS_NEWER).isEmpty()) << io_refusals(CONTROLS_NEWER).join(", ").toStdString();
}

TEST_F(RecordControlsIoTest, EdgesOnlyOnTheirChannelAndTheStripNamesTheChannels)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* newer = open_page(CONTROLS_NEWER);
    ASSERT_NE(newer, nullptr);
    ui()->trig_in_enable->click();
    ASSERT_TRUE(wait_tab(0, QStringLiteral("[0] Trigger In"), true));
    EXPECT_EQ(newer->io_signal_names(), (QStringList { "Ch0/T-I", "Ch1", "Ch2" }));
    newer->get_review_strip()->update_signal_names();
    EXPECT_EQ(newer->get_review_strip()->get_signal_names(), (QStringList { "Ch0/T-I", "Ch1", "Ch2" }));
    EXPECT_EQ(newer->get_review_strip()->graph_selector(3)->text(), QStringLiteral("Ch0/T-I"));

    newer->do_camera_arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return newer->get_camera_state() == CameraMDI::STATE_ARMED; }, 5000));
    const auto edge = [&](int channel, const char* which) {
        return control({ { "op", "io_edge" }, { "camera", CONTROLS_NEWER }, { "channel", channel }, { "edge", which } })
            .value("action")
            .toString();
    };
    EXPECT_EQ(edge(1, "falling"), QStringLiteral("none")) << "another channel";
    EXPECT_EQ(edge(0, "rising"), QStringLiteral("none")) << "the other edge";
    EXPECT_EQ(edge(0, "falling"), QStringLiteral("triggered"));

    // bound to the other camera: the channel names alone
    CameraMDI* older = open_page(CONTROLS_OLDER);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(newer->io_signal_names(), (QStringList { "Ch0", "Ch1", "Ch2" }));
    // the older camera: no channel rows, trigger in is 1
    EXPECT_FALSE(ui()->frm_ti_chan->isVisibleTo(page()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui()->trig_in_enable->isChecked() && !tab_checked(0); }, 3000))
        << "the page shows the older camera's trigger in";
    ASSERT_TRUE(wait_idle());
    const qint64 mark = marker();
    ui()->trig_in_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_OLDER, 0xE914, mark) == QList<uint32_t> { 1u }; }, 3000));
    EXPECT_TRUE(wait_tab(0, QStringLiteral("Trigger In"), true));
    EXPECT_EQ(page()->getType(0), REC_CONTROLS::NONE) << "no channels are held on the older camera";
    EXPECT_TRUE(io_refusals(CONTROLS_OLDER).isEmpty()) << io_refusals(CONTROLS_OLDER).join(", ").toStdString();
}

TEST_F(RecordControlsIoTest, SyncInPulseRateShorterExposureRefusedRateAndOff)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ui()->tab_io_controls->setCurrentIndex(2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return ui()->lbl_si_pulse_rate_value->text() == QStringLiteral("No Signal"); }, 3000));
    ui()->sync_in_enable->click();
    ASSERT_TRUE(wait_tab(2, QStringLiteral("[0] Sync In"), true));
    control({ { "op", "io_input" }, { "camera", CONTROLS_NEWER }, { "channel", 0 }, { "rate_hz", 1000 } });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ui()->lbl_si_pulse_rate_value->text() == QStringLiteral("1000"); }, 5000));
    EXPECT_TRUE(ui()->lbl_si_pulse_rate_value->styleSheet().contains(QStringLiteral("lime")));

    // 1000 per second: the exposure of 2000 us no longer fits and is shortened first
    ASSERT_TRUE(wait_idle());
    qint64 mark = marker();
    ui()->spin_si_mfr->setValue(1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_NEWER, 0xE90C, mark).isEmpty(); }, 5000));
    EXPECT_EQ(written(CONTROLS_NEWER, 0xC088, mark), QList<uint32_t> { 1000u });
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE824, mark), QList<uint32_t> { 1000u });
    ASSERT_EQ(written(CONTROLS_NEWER, 0xE82C, mark).size(), 1);
    EXPECT_LT(written(CONTROLS_NEWER, 0xE82C, mark).first(), 1000u);
    EXPECT_LT(seq_of_write(CONTROLS_NEWER, 0xE82C, mark), seq_of_write(CONTROLS_NEWER, 0xE824, mark)) << "exposure before rate";
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE900, mark), QList<uint32_t> { 0x10011u });

    // a rate the divisor box has not caught up with: the camera refuses it, sync in is left alone
    ASSERT_TRUE(wait_idle());
    ASSERT_EQ(ui()->spin_si_rate_div->value(), 1);
    mark = marker();
    ui()->spin_si_mfr->setValue(2500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return status_text().contains(QStringLiteral("0xE824")); }, 5000))
        << status_text().toStdString();
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE824, mark), QList<uint32_t> { 2500u });
    QTest::qWait(600);
    EXPECT_TRUE(written(CONTROLS_NEWER, 0xE900, mark).isEmpty()) << "sync in is not written after the refusal";
    EXPECT_TRUE(written(CONTROLS_NEWER, 0xE90C, mark).isEmpty());
    for (const uint32_t reg : { 0xC088u, 0xE82Cu, 0xE824u, 0xE900u, 0xE90Cu })
        EXPECT_TRUE(QTest::qWaitFor([&] { return single_reads(CONTROLS_NEWER, reg, mark) >= 1; }, 3000))
            << "read back: " << std::hex << reg;
    EXPECT_EQ(camera_register(CONTROLS_NEWER, 0xE824), 1000u);

    // off: the recording settings' rate and exposure are written back
    auto* settings = qobject_cast<PanelRecSettings*>(window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(wait_idle());
    {
        const QSignalBlocker block(settings->form()->spin_framerate);
        settings->form()->spin_framerate->setValue(400);
    }
    mark = marker();
    ui()->sync_in_enable->click();
    // mode 0; the divisor follows the expected rate the camera took before it refused the frame rate
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<uint32_t> words = written(CONTROLS_NEWER, 0xE900, mark);
            return words.size() == 1 && (words.first() & 0xFFu) == 0x10u;
        },
        5000))
        << hex_list(written(CONTROLS_NEWER, 0xE900, mark));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_NEWER, 0xE824, mark).contains(400u); }, 5000))
        << "the recording settings' rate";
    EXPECT_TRUE(wait_tab(2, QStringLiteral("Sync In"), false));
    EXPECT_TRUE(io_refusals(CONTROLS_NEWER).isEmpty()) << io_refusals(CONTROLS_NEWER).join(", ").toStdString();
}

TEST_F(RecordControlsIoTest, SyncOutDutyCycleWrittenAgainOncePerRateChange)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ui()->sync_out_enable->click();
    ASSERT_TRUE(wait_tab(3, QStringLiteral("[0] Sync Out"), true));
    ASSERT_TRUE(wait_idle());
    ui()->rb_so_duty_cycle->click();
    ASSERT_TRUE(wait_idle());
    ui()->spin_so_duty_cycle->setValue(30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_NEWER, 0xE904) == 0x11E25u; }, 3000))
        << std::hex << camera_register(CONTROLS_NEWER, 0xE904);
    // the first refresh takes the frame rate the duty cycle follows
    wait_after_group_read(CONTROLS_NEWER);
    ASSERT_TRUE(wait_idle());
    const qint64 mark = marker();
    set_register(CONTROLS_NEWER, 0xE824, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_NEWER, 0xE904, mark).isEmpty(); }, 5000))
        << "written again for the new rate";
    wait_after_group_read(CONTROLS_NEWER);
    wait_after_group_read(CONTROLS_NEWER);
    EXPECT_EQ(written(CONTROLS_NEWER, 0xE904, mark), QList<uint32_t> { 0x11E25u }) << "once for the new rate";
}

TEST_F(RecordControlsIoTest, ActivityLightsTheChannelButtons)
{
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ASSERT_TRUE(page()->is_activity_polling());
    control({ { "op", "io_input" }, { "camera", CONTROLS_NEWER }, { "channel", 1 }, { "rate_hz", 50 } });
    const auto lit = [&](QRadioButton* button) { return button->styleSheet().contains(QStringLiteral("lime")); };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QRadioButton* b : { ui()->rb_ti_chan_1, ui()->rb_to_chan_1, ui()->rb_si_chan_1, ui()->rb_so_chan_1,
                     ui()->rb_ai_chan_1, ui()->rb_ao_chan_1 })
                if (!lit(b))
                    return false;
            return true;
        },
        3000));
    EXPECT_FALSE(lit(ui()->rb_ti_chan_0));
    EXPECT_FALSE(lit(ui()->rb_ao_chan_2));

    // a lost read: the next goes out ten ticks after it
    fault(CONTROLS_NEWER, "READREG", 0xE964, { { "action", "drop" }, { "count", 1 } });
    const qint64 mark = marker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return single_reads(CONTROLS_NEWER, 0xE964, mark) >= 2; }, 6000));
    QList<qint64> times;
    for (const QJsonObject& e : commands(CONTROLS_NEWER, QStringLiteral("READREG"), mark))
        if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xE964 })
            times.append(e.value("t_ms").toInteger());
    EXPECT_GE(times.at(1) - times.at(0), 2300) << "the dropped read is followed after about 2.5 s";

    // no reads while the page is folded
    control({ { "op", "io_input" }, { "camera", CONTROLS_NEWER }, { "channel", 1 }, { "rate_hz", 0 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lit(ui()->rb_si_chan_1); }, 3000));
    page()->collapse_panel();
    QTest::qWait(300);
    const qint64 folded = marker();
    QTest::qWait(1500);
    EXPECT_EQ(single_reads(CONTROLS_NEWER, 0xE964, folded), 0);
}

// ---- the image trigger ---------------------------------------------------------------------------

// Live frames of a 640 x 480 ROI, shown at a quarter (160 x 120): the rectangles the window sends
// are in displayed-frame pixels.
const char* const kVtCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "registers": {"0xD300": 640, "0xD304": 480}},
        {"address": "10.77.0.12", "generation": "newer", "registers": {"0xD300": 640, "0xD304": 480}}
    ]})json";

class ImageTriggerTest : public RecordControlsPageTest {
protected:
    // Opens the camera streaming, shows Record Controls and waits for the first frame (which makes
    // the reticles) and, on a newer camera, for the page's read of the camera's settings.
    CameraMDI* open_vt_page(const QString& ip, bool newer)
    {
        const qint64 mark = marker();
        CameraMDI* camera = open(ip, true);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_CONTROLS);
        EXPECT_TRUE(wait_for_picture(camera));
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera->video_player->get_vt_reticle() != nullptr; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == camera_key(ip) && page()->isEnabled(); }, 8000));
        if (newer) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return vt_reads(ip, mark) > 0; }, 8000));
        }
        QTest::qWait(200);
        return camera;
    }

    int vt_reads(const QString& ip, qint64 after) const
    {
        int count = 0;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM"), after))
            count += selvane_test::log_addresses(e).value(0) == 0xC0D4;
        return count;
    }

    // The objects the camera took into its video-trigger document after a log position.
    QList<QJsonObject> vt_written(const QString& ip, qint64 after) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : emulator.log(QStringLiteral("vt_settings")))
            if (e.value("camera").toString() == ip && e.value("seq").toInteger() > after)
                found.append(e.value("written").toObject());
        return found;
    }

    bool wait_written(const QString& ip, qint64 after, int count) const
    {
        return QTest::qWaitFor([&] { return vt_written(ip, after).size() >= count; }, 5000);
    }

    static QJsonObject full_document(CameraMDI* camera, int control)
    {
        const QRect r = camera->video_player->get_vt_reticle_rect();
        return { { "control", control }, { "roi_x", r.x() }, { "roi_y", r.y() }, { "roi_width", r.width() },
            { "roi_height", r.height() }, { "pix_thresh", int(camera->get_vt_pix_thresh()) },
            { "area_thresh", int(camera->get_vt_area_thresh()) }, { "interval", int(camera->get_vt_interval()) } };
    }

    PanelRecSettings* settings_page() const
    {
        return qobject_cast<PanelRecSettings*>(window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    }
};

TEST_F(ImageTriggerTest, NewerCameraDocumentsTheRegionAndTakingOver)
{
    start(kVtCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* camera = open_vt_page(CONTROLS_NEWER, true);
    ASSERT_NE(camera, nullptr);
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    Ui::PanelRecSettings* rs = settings_page()->form();
    EXPECT_FALSE(ui()->chk_vt_enable->isChecked()) << "the camera's trigger is off";
    EXPECT_TRUE(ui()->frm_vt->isEnabled());
    EXPECT_TRUE(ui()->frm_vt->isVisibleTo(page()));

    // Track Window shows the region and forbids the image trigger; hiding it allows it again
    rs->chk_ae_enable->click();
    EXPECT_TRUE(camera->is_ae_reticle_visible());
    EXPECT_FALSE(ui()->frm_vt->isEnabled());
    rs->chk_ae_enable->click();
    EXPECT_FALSE(camera->is_ae_reticle_visible());
    EXPECT_TRUE(ui()->frm_vt->isEnabled());
    // Reset centres the region and shows it, which forbids the image trigger as Track Window does
    camera->video_player->get_ae_reticle()->moveBy(-30, -30);
    rs->pb_ae_reset->click();
    EXPECT_TRUE(camera->is_ae_reticle_visible());
    EXPECT_TRUE(rs->chk_ae_enable->isChecked());
    EXPECT_EQ(camera->video_player->get_ae_reticle_rect().center(), camera->video_player->get_image_rect().center());
    EXPECT_FALSE(ui()->frm_vt->isEnabled());
    rs->chk_ae_enable->click();
    EXPECT_TRUE(ui()->frm_vt->isEnabled());

    // Enable sends the whole document and clears the region boxes
    rs->chk_track_ss->click();
    ASSERT_TRUE(rs->chk_track_ss->isChecked());
    qint64 mark = marker();
    ui()->chk_vt_enable->click();
    ASSERT_TRUE(wait_written(CONTROLS_NEWER, mark, 1));
    EXPECT_TRUE(camera->is_vt_reticle_visible());
    EXPECT_EQ(vt_written(CONTROLS_NEWER, mark).at(0), full_document(camera, 3));
    EXPECT_FALSE(rs->chk_track_ss->isChecked());
    EXPECT_FALSE(rs->chk_ae_enable->isChecked());
    EXPECT_FALSE(rs->frm_ae->isEnabled());
    EXPECT_TRUE(ui()->chk_vt_marker_only->isEnabled());

    // a drag sends the rectangle, control 0 and the whole document again
    kxRectItem* reticle = camera->video_player->get_vt_reticle();
    reticle->moveBy(-10, 7);
    mark = marker();
    QCoreApplication::postEvent(camera->video_player, new QEvent(QEvent::Type(1008)));
    ASSERT_TRUE(wait_written(CONTROLS_NEWER, mark, 3));
    QList<QJsonObject> sent = vt_written(CONTROLS_NEWER, mark);
    const QRect r = camera->video_player->get_vt_reticle_rect();
    EXPECT_EQ(sent.at(0), (QJsonObject { { "roi_x", r.x() }, { "roi_y", r.y() }, { "roi_width", r.width() },
                              { "roi_height", r.height() } }));
    EXPECT_EQ(sent.at(1), (QJsonObject { { "control", 0 } }));
    EXPECT_EQ(sent.at(2), full_document(camera, 3));

    // mark only
    mark = marker();
    ui()->chk_vt_marker_only->click();
    ASSERT_TRUE(wait_written(CONTROLS_NEWER, mark, 1));
    EXPECT_EQ(vt_written(CONTROLS_NEWER, mark).at(0), (QJsonObject { { "control", 1 } }));
    EXPECT_TRUE(camera->get_vt_mark_only());
    EXPECT_EQ(control({ { "op", "vt_change" }, { "camera", CONTROLS_NEWER } }).value("action").toString(), "mark");

    // the camera's own change is read afresh and taken over, and written back as it stands
    mark = marker();
    control({ { "op", "vt_settings" }, { "camera", CONTROLS_NEWER },
        { "document", QJsonObject { { "control", 3 }, { "area_thresh", 20 }, { "pix_thresh", 5 }, { "interval", 100 },
                          { "roi_x", 10 }, { "roi_y", 20 }, { "roi_width", 30 }, { "roi_height", 24 } } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->spin_refresh->value() == 100; }, 5000));
    EXPECT_EQ(ui()->spin_vt_area->value(), 20);
    EXPECT_EQ(ui()->sld_vt_area->value(), 20);
    EXPECT_EQ(ui()->spin_vt_change->value(), 5);
    EXPECT_EQ(camera->video_player->get_vt_reticle_rect(), QRect(10, 20, 30, 24));
    EXPECT_FALSE(ui()->chk_vt_marker_only->isChecked());
    EXPECT_FALSE(camera->get_vt_mark_only());
    EXPECT_TRUE(ui()->chk_vt_enable->isChecked());
    ASSERT_TRUE(wait_written(CONTROLS_NEWER, mark, 2));
    sent = vt_written(CONTROLS_NEWER, mark);
    EXPECT_EQ(sent.last(), full_document(camera, 3));
    EXPECT_EQ(sent.last().value("roi_width").toInt(), 30);
    EXPECT_EQ(sent.last().value("area_thresh").toInt(), 20);

    // a rectangle beyond the displayed frame is not taken (the rest is)
    control({ { "op", "vt_settings" }, { "camera", CONTROLS_NEWER },
        { "document", QJsonObject { { "interval", 101 }, { "roi_x", 200 }, { "roi_width", 40 } } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->spin_refresh->value() == 101; }, 5000));
    EXPECT_EQ(camera->video_player->get_vt_reticle_rect(), QRect(10, 20, 30, 24));

    // a picture change with control 3: nothing while live, the armed camera triggers
    EXPECT_EQ(control({ { "op", "vt_change" }, { "camera", CONTROLS_NEWER } }).value("action").toString(), "none");
    camera->do_camera_arm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() == CameraMDI::STATE_ARMED; }, 5000));
    EXPECT_TRUE(ui()->frm_vt->isEnabled()) << "armed";
    EXPECT_EQ(control({ { "op", "vt_change" }, { "camera", CONTROLS_NEWER } }).value("action").toString(), "trigger");
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_state() != CameraMDI::STATE_ARMED; }, 5000));

    // Disable turns the camera's trigger off and allows the region again
    mark = marker();
    ui()->chk_vt_enable->click();
    ASSERT_TRUE(wait_written(CONTROLS_NEWER, mark, 1));
    EXPECT_EQ(vt_written(CONTROLS_NEWER, mark).at(0), (QJsonObject { { "control", 0 } }));
    EXPECT_TRUE(rs->frm_ae->isEnabled());
    EXPECT_FALSE(camera->is_vt_reticle_visible());
}

TEST_F(ImageTriggerTest, OlderCameraNoDocumentAndReticlesKeepTheirPlacesAcrossARestart)
{
    start(kVtCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    const qint64 mark = marker();
    ui()->chk_vt_enable->click();
    EXPECT_TRUE(camera->is_vt_reticle_visible());
    EXPECT_FALSE(ui()->chk_vt_marker_only->isEnabled());
    camera->video_player->get_vt_reticle()->moveBy(5, 5);
    QCoreApplication::postEvent(camera->video_player, new QEvent(QEvent::Type(1008)));
    ui()->spin_vt_area->setValue(33);
    ui()->chk_vt_enable->click();
    QTest::qWait(500);
    EXPECT_EQ(vt_reads(CONTROLS_OLDER, 0), 0);
    for (const QJsonObject& e : commands(CONTROLS_OLDER, QStringLiteral("WRITEMEM"), mark))
        EXPECT_NE(selvane_test::log_addresses(e).value(0), 0xC0D4u);

    // the region at the frame's corner, the trigger area moved: both where they were after a restart
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    settings_page()->form()->chk_ae_enable->click();
    ASSERT_TRUE(camera->is_ae_reticle_visible());
    const QRect image = camera->video_player->get_image_rect();
    kxRectItem* region = camera->video_player->get_ae_reticle();
    region->setPos(image.right() + 1 - region->get_inner_rect().width(), image.bottom() + 1 - region->get_inner_rect().height());
    const QRect ae_rect = camera->video_player->get_ae_reticle_rect();
    const QRect vt_rect = camera->video_player->get_vt_reticle_rect();
    EXPECT_TRUE(image.contains(ae_rect));
    EXPECT_EQ(ae_rect.bottomRight(), image.bottomRight());
    KX_COMM::KX_CAMERA_INFO* record = camera->get_camera_info();
    QPointer<CameraMDI> closing = camera;
    qobject_cast<QMdiSubWindow*>(camera->parentWidget())->close(); // saves the view's settings
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !record->offline; }, 5000));
    camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->video_player->get_ae_reticle_rect(), ae_rect);
    EXPECT_EQ(camera->video_player->get_vt_reticle_rect(), vt_rect);
}

// The Image Trigger group switched on, and the camera window with both reticles and their handles
// (shown together here only; the pages keep them apart), for a person to look at.
TEST_F(ImageTriggerTest, Pictures)
{
    QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(SELVANE_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // frames of the whole ROI, so that the reticles are seen at their size
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer", "registers": {"0xD300": 640, "0xD304": 480},
         "stream": {"roi_divisor": 1}}]})json",
        { CONTROLS_OLDER, CONTROLS_NEWER });
    window->resize(1400, 1100);
    CameraMDI* camera = open_vt_page(CONTROLS_NEWER, true);
    ASSERT_NE(camera, nullptr);
    ui()->chk_vt_enable->click();
    ASSERT_TRUE(camera->is_vt_reticle_visible());
    ui()->chk_vt_marker_only->click();
    ui()->spin_vt_area->setValue(25);
    CameraVideo* video = camera->video_player;
    video->reset_ae_reticle();
    video->get_ae_reticle()->moveBy(-150, -120);
    camera->reset_vt_reticle(QRect(380, 250, 160, 120));
    for (kxRectItem* reticle : { video->get_ae_reticle(), video->get_vt_reticle() }) {
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
        video->get_scene()->sendEvent(reticle, &hover);
        EXPECT_NE(reticle->get_grabbers()[0], nullptr);
    }
    QTest::qWait(600);
    EXPECT_TRUE(window->control_panel()->grab().toImage().save(folder + QStringLiteral("/record-controls-image-trigger.png")));
    EXPECT_TRUE(window->grab().toImage().save(folder + QStringLiteral("/reticles.png")));
}

// ---- pictures ------------------------------------------------------------------------------------

// The dock with Record Controls open on a camera of each generation (IRIG shown on the newer), in
// the build tree (or SELVANE_SCREENSHOT_DIR) for a person to look at.
TEST_F(RecordControlsPageTest, Pictures)
{
    QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(SELVANE_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    start(kControlsCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    window->resize(1400, 1100);
    const auto shoot = [&](const QString& name) {
        QTest::qWait(600);
        ControlPanel* dock = window->control_panel();
        EXPECT_TRUE(dock->grab().toImage().save(folder + QLatin1Char('/') + name));
        EXPECT_EQ(dock->width(), 431) << name.toStdString();
    };
    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    ui()->chk_tt_enable->click();
    ui()->spin_tt_minutes->setValue(1);
    shoot(QStringLiteral("record-controls-older.png"));
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->frm_irig->isVisibleTo(page()); }, 3000));
    ui()->chk_irig->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->chk_irig_year->isEnabled(); }, 5000));
    shoot(QStringLiteral("record-controls-newer.png"));
}

// Each I/O tab of the newer camera with its function on, the older camera's tabs (no channel rows),
// and the sync-in warning.
TEST_F(RecordControlsIoTest, IoPictures)
{
    QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(SELVANE_SHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    start(kIoCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    window->resize(1400, 1400);
    const auto shoot = [&](const QString& name) {
        QTest::qWait(600);
        ControlPanel* dock = window->control_panel();
        EXPECT_TRUE(dock->grab().toImage().save(folder + QLatin1Char('/') + name));
        EXPECT_EQ(dock->width(), 431) << name.toStdString();
    };
    ASSERT_NE(open_page(CONTROLS_NEWER), nullptr);
    control({ { "op", "io_input" }, { "camera", CONTROLS_NEWER }, { "channel", 0 }, { "rate_hz", 1000 } });
    // trigger in on channel 0, trigger out on 1, arm out on 2: every channel held
    for (QCheckBox* box : { ui()->trig_in_enable, ui()->trig_out_enable, ui()->arm_out_enable }) {
        ASSERT_TRUE(wait_idle());
        box->click();
    }
    ASSERT_TRUE(wait_tab(5, QStringLiteral("[2] Arm Out"), true));
    ASSERT_TRUE(wait_tab(0, QStringLiteral("[0] Trigger In"), true));
    const char* names[] = { "trigger-in", "trigger-out", "sync-in", "sync-out", "arm-in", "arm-out" };
    for (int i = 0; i < 6; ++i) {
        ui()->tab_io_controls->setCurrentIndex(i);
        shoot(QStringLiteral("record-controls-io-newer-%1.png").arg(QLatin1StringView(names[i])));
    }
    // sync in on channel 0 instead of trigger in, with an expected rate too high for the camera
    ASSERT_TRUE(wait_idle());
    ui()->trig_in_enable->click();
    ASSERT_TRUE(wait_tab(0, QStringLiteral("Trigger In"), false));
    ui()->tab_io_controls->setCurrentIndex(2);
    ASSERT_TRUE(wait_idle());
    ui()->sync_in_enable->click();
    ASSERT_TRUE(wait_tab(2, QStringLiteral("[0] Sync In"), true));
    set_register(CONTROLS_NEWER, 0xC088, 250000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->lbl_si_mfr_too_high->isVisibleTo(page()); }, 5000));
    EXPECT_EQ(ui()->spin_si_rate_div->value(), 8) << "the divisor box offers no more than 8";
    EXPECT_EQ(ui()->spin_si_rate_div->maximum(), 8);
    EXPECT_TRUE(ui()->lbl_si_calc_frame_rate->styleSheet().contains(QStringLiteral("red")));
    shoot(QStringLiteral("record-controls-io-sync-in-warning.png"));

    ASSERT_NE(open_page(CONTROLS_OLDER), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab_checked(0); }, 3000));
    ui()->trig_in_enable->click();
    ASSERT_TRUE(wait_tab(0, QStringLiteral("Trigger In"), true));
    ui()->tab_io_controls->setCurrentIndex(0);
    shoot(QStringLiteral("record-controls-io-older-trigger-in.png"));
    ui()->tab_io_controls->setCurrentIndex(2);
    shoot(QStringLiteral("record-controls-io-older-sync-in.png"));
}

} // namespace

// ---- the camera window's tracking tools and the sync-in warning ------------------------------------

// Live frames of a 640 x 480 ROI shown at a quarter, 20 fps; the older camera (no video trigger in
// its sensor) with a minimum exposure of 900 µs.
const char* const kTrackingCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xD300": 640, "0xD304": 480, "0xE824": 50, "0xE82C": 1000, "0xE83C": 900}},
        {"address": "10.77.0.12", "generation": "newer", "registers": {"0xD300": 640, "0xD304": 480}}
    ]})json";

class TrackingToolsTest : public ImageTriggerTest {
protected:
    // Reads registers into the window's cache and waits for them.
    void read_into_cache(CameraMDI* camera, const QList<uint32_t>& regs)
    {
        for (uint32_t reg : regs) {
            hub()->invalidate_cache(camera->get_ip_addr(), reg);
            camera->start_camera_read_reg(reg);
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return std::all_of(regs.begin(), regs.end(), [&](uint32_t r) { return camera->camera_cache_holds(r); }); },
            5000));
    }

    QString shot_folder() const
    {
        QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(SELVANE_SHOT_DIR);
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder;
    }

    // The main window as it stands (grab paints the scene as it is now), with a top-level dialog
    // over it where it is.
    void take_shot(const QString& name, QWidget* dialog = nullptr)
    {
        QImage image = window->grab().toImage();
        if (dialog) {
            QPainter painter(&image);
            painter.drawPixmap(dialog->frameGeometry().topLeft() - window->frameGeometry().topLeft(), dialog->grab());
        }
        EXPECT_TRUE(image.save(shot_folder() + QLatin1Char('/') + name));
    }

    // Stream events of one camera after a log position.
    int log_count(const QString& event, const QString& ip, qint64 after = 0) const
    {
        int n = 0;
        for (const QJsonObject& e : emulator.log(QStringLiteral("stream")))
            n += e.value("event").toString() == event && e.value("camera").toString() == ip
                && e.value("seq").toInteger() > after;
        return n;
    }
};

// Sync in on without a signal: the live frames stop, the first report only stamps the time, the
// one four seconds later opens the warning, the page is disabled; once the operator has closed it,
// notices in the status bar; the signal back ends it all.
TEST_F(TrackingToolsTest, SyncInWarningNoticesAndResume)
{
    start(kTrackingCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    window->resize(1200, 900);
    CameraMDI* camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings_page()->isEnabled(); }, 5000));
    QDateTime now = QDateTime::currentDateTimeUtc();
    camera->set_sync_in_clock([&] { return now; });
    QSignalSpy timeouts(camera, &CameraMDI::sync_in_timeout);
    QSignalSpy resumed(camera, &CameraMDI::sync_in_resumed);

    const qint64 mark = marker();
    camera->write_camera_register(0xE900, 1); // frames paced by the sync input, which has no signal
    read_into_cache(camera, { 0xE900 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log_count("sync_in_hold", CONTROLS_OLDER, mark) > 0; }, 5000))
        << "the emulated camera stops its live frames";
    ASSERT_TRUE(QTest::qWaitFor([&] { return timeouts.count() >= 1; }, 3000));
    EXPECT_EQ(camera->get_sync_in_dialog(), nullptr) << "the first report only stamps the time";
    EXPECT_FALSE(camera->sync_in_suspended_for(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings_page()->isEnabled(); }, 3000)) << "handle_sync_in_timeout";

    now = now.addMSecs(4100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_sync_in_dialog() && camera->get_sync_in_dialog()->isVisible(); }, 3000));
    EXPECT_EQ(camera->get_sync_in_warn_state(), CameraMDI::SYNC_IN_WARN_SHOWN);
    EXPECT_EQ(camera->get_sync_in_dialog()->windowTitle(), QStringLiteral("Sync-In Signal Suspended for ") + camera->get_camera_name());
    camera->get_sync_in_dialog()->move(window->geometry().center() - QPoint(150, 60));
    QTest::qWait(300);
    take_shot(QStringLiteral("sync-in-warning.png"), camera->get_sync_in_dialog());

    // closed by the operator: the state stays, later reports give notices at most every 4 s
    emit camera->get_sync_in_dialog()->progressCancelled();
    EXPECT_EQ(camera->get_sync_in_dialog(), nullptr);
    EXPECT_EQ(camera->get_sync_in_warn_state(), CameraMDI::SYNC_IN_WARN_SHOWN);
    window->statusBar()->clearMessage();
    QTest::qWait(600);
    EXPECT_FALSE(window->statusBar()->currentMessage().contains("Sync-In")) << "no notice within 4 s of the warning";
    now = now.addMSecs(4100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->statusBar()->currentMessage().contains("Sync-In Signal Suspended for"); }, 3000));
    EXPECT_TRUE(window->statusBar()->currentMessage().endsWith("Please check external I/O connections and configuration."));
    EXPECT_EQ(camera->get_sync_in_dialog(), nullptr);
    now = now.addMSecs(20000);
    EXPECT_TRUE(camera->sync_in_suspended_for(20000)) << "20 s past the last renewal";

    // the signal back: the read ends the warning, the frames come again
    const qint64 back = marker();
    control({ { "op", "io_input" }, { "camera", CONTROLS_OLDER }, { "rate_hz", 50 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed.count() >= 1; }, 3000));
    EXPECT_EQ(camera->get_sync_in_warn_state(), CameraMDI::SYNC_IN_WARN_STREAM_RESUMED);
    EXPECT_FALSE(camera->sync_in_suspended_for(0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings_page()->isEnabled(); }, 3000)) << "handle_sync_in_resume";
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_count("sync_in_release", CONTROLS_OLDER, back) > 0; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_count("frame_sent", CONTROLS_OLDER, back) > 2; }, 5000));
    camera->write_camera_register(0xE900, 0);
}

// Exposure tracking: 32 frames learn the region's peak; a brighter scene then shortens the exposure
// in steps, never below the camera's minimum; switched off, it writes nothing more.
TEST_F(TrackingToolsTest, ExposureTrackingFollowsABrightnessChange)
{
    start(kTrackingCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    read_into_cache(camera, { 0xE82C, 0xE83C, 0xE824, 0xC0F0 });
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    Ui::PanelRecSettings* rs = settings_page()->form();
    window->statusBar()->clearMessage();
    rs->chk_ae_enable->click();
    ASSERT_TRUE(camera->is_ae_reticle_visible());
    EXPECT_TRUE(window->statusBar()->currentMessage().contains("check Enable"))
        << "the window alone tracks nothing, and the operator is told";
    const QRect region = camera->video_player->get_ae_reticle_rect();
    ASSERT_TRUE(camera->video_player->get_image_rect().contains(region));
    // a uniform patch of grey 100 under the region
    control({ { "op", "scene" }, { "camera", CONTROLS_OLDER }, { "level", 100 },
        { "box", QJsonArray { region.x() - 2, region.y() - 2, region.width() + 4, region.height() + 4 } } });
    // the picture shows the patch under the region's corners and centre before the tracking learns it
    const auto patch_shown = [&] {
        QPixmap shown;
        camera->video_player->get_pixmap(shown);
        const QImage image = shown.toImage();
        for (const QPoint& p : { region.topLeft(), region.center(), region.bottomRight() })
            if (!image.valid(p) || std::abs(qGray(image.pixel(p)) - 100) > 2)
                return false;
        return true;
    };
    ASSERT_TRUE(QTest::qWaitFor(patch_shown, 5000));

    const qint64 mark = marker();
    ASSERT_TRUE(rs->chk_track_ss->isEnabled());
    rs->chk_track_ss->click();
    EXPECT_TRUE(camera->is_ae_reticle_locked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_ae_state() == 2; }, 10000)) << "32 frames learned";
    EXPECT_NEAR(camera->get_ae_peak_level(), 100, 2);
    QTest::qWait(300);
    EXPECT_TRUE(written(CONTROLS_OLDER, 0xE82C, mark).isEmpty()) << "nothing written while learning or at the baseline";

    // the dead band: a peak 5 bins below the baseline writes nothing, 6 bins lengthen the exposure
    // by 3 µs (a histogram of the processor's, set between two frames)
    const auto step_with_peak = [&](int peak) {
        QList<uint32_t> histogram(256, 0u);
        histogram[peak] = 1000;
        camera->video_player->histogram().luma_histo = histogram;
        camera->ae_process();
    };
    const int baseline = camera->get_ae_peak_level();
    const qint64 band = marker();
    step_with_peak(baseline - 5);
    step_with_peak(baseline + 5);
    QTest::qWait(300);
    EXPECT_TRUE(written(CONTROLS_OLDER, 0xE82C, band).isEmpty()) << "a shift of 5 bins is inside the dead band";
    step_with_peak(baseline - 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_OLDER, 0xE82C, band).isEmpty(); }, 3000));
    EXPECT_EQ(written(CONTROLS_OLDER, 0xE82C, band).first(), 1003u) << "6 bins darker: 3 µs longer";
    step_with_peak(baseline + 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_OLDER, 0xE82C, band).size() >= 2; }, 3000));
    EXPECT_EQ(written(CONTROLS_OLDER, 0xE82C, band).at(1), 997u) << "6 bins brighter: 3 µs shorter";
    // Only a changed exposure is written: the same correction again while the cache still shows the
    // exposure it came from sends nothing, nor does one held at the minimum; the next change after
    // the camera's exposure is read again is written (and fences the ones before it).
    const qint64 repeat = marker();
    // (the page's own reads may have brought the camera's 997 into the cache meanwhile)
    const uint32_t cached = camera->read_camera_cache(0xE82C, nullptr);
    QList<uint32_t> expected;
    if (cached != 1000u)
        expected << cached - 3;
    step_with_peak(baseline + 6);
    step_with_peak(baseline + 6);
    camera->write_camera_register(0xE82C, 900);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_OLDER, 0xE82C) == 900u; }, 3000));
    read_into_cache(camera, { 0xE82C });
    ASSERT_EQ(camera->read_camera_cache(0xE82C, nullptr), 900u);
    const qint64 at_minimum = marker();
    step_with_peak(baseline + 40);
    step_with_peak(baseline - 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_OLDER, 0xE82C, at_minimum).isEmpty(); }, 3000));
    expected << 900u << 903u;
    EXPECT_EQ(written(CONTROLS_OLDER, 0xE82C, repeat), expected) << "the test's own 900, then the one change";
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_OLDER, 0xE82C) == 903u; }, 3000));
    camera->write_camera_register(0xE82C, 1000);
    // (the read after the camera holds the write: a read that overtook it would bring back 903)
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(CONTROLS_OLDER, 0xE82C) == 1000u; }, 3000));
    read_into_cache(camera, { 0xE82C });
    ASSERT_EQ(camera->read_camera_cache(0xE82C, nullptr), 1000u);

    const qint64 bright = marker();
    control({ { "op", "scene" }, { "camera", CONTROLS_OLDER }, { "level", 100 }, { "brightness", 1.5 },
        { "box", QJsonArray { region.x() - 2, region.y() - 2, region.width() + 4, region.height() + 4 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(CONTROLS_OLDER, 0xE82C, bright).isEmpty(); }, 5000));
    const uint32_t first_step = written(CONTROLS_OLDER, 0xE82C, bright).first();
    // peak about 150 against 100: 25 µs shorter than the exposure the window last read (the
    // scene's noise moves the histogram's peak by a few bins from frame to frame)
    EXPECT_NEAR(int(first_step), 1000 - 25, 5);
    // the steps go on from what the camera holds: with its exposure read back, they go further
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            read_into_cache(camera, { 0xE82C });
            return camera_register(CONTROLS_OLDER, 0xE82C) < first_step;
        },
        5000))
        << "the steps go on from what the camera holds";
    for (uint32_t w : written(CONTROLS_OLDER, 0xE82C, bright)) {
        EXPECT_GE(w, 900u) << "never below 0xE83C";
        EXPECT_LT(w, 1000u);
    }
    EXPECT_GE(camera_register(CONTROLS_OLDER, 0xE82C), 900u);

    // off: no more writes, the region can move again
    rs->chk_track_ss->click();
    EXPECT_FALSE(camera->is_ae_reticle_locked());
    QTest::qWait(200);
    const qint64 off = marker();
    QTest::qWait(800);
    EXPECT_TRUE(written(CONTROLS_OLDER, 0xE82C, off).isEmpty());
    EXPECT_FALSE(camera->video_player->histogram_request);
    // on again: a new baseline
    rs->chk_track_ss->click();
    EXPECT_EQ(camera->get_ae_state(), 1);
    EXPECT_FALSE(camera->is_ae_ready());
    rs->chk_track_ss->click();
}

// The older camera has no trigger of its own: the window watches the region, turns the reticle red
// when a box appears in it and, while armed, triggers the camera.
TEST_F(TrackingToolsTest, OlderCameraVideoTriggerTurnsRedAndTriggers)
{
    start(kTrackingCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    window->resize(1200, 900);
    CameraMDI* camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(camera->vt_disabled());
    const QRect image = camera->video_player->get_image_rect();
    camera->reset_vt_reticle(QRect(image.center().x() - 20, image.center().y() - 20, 40, 30));
    ui()->chk_vt_enable->click();
    ASSERT_TRUE(camera->is_vt_reticle_visible());
    kxRectItem* reticle = camera->video_player->get_vt_reticle();
    EXPECT_EQ(camera->get_vt_track_state(), 1) << "showing starts learning";
    EXPECT_EQ(reticle->enabled_pen.color(), QColor(Qt::white));
    EXPECT_EQ(reticle->enabled_brush.style(), Qt::NoBrush);
    QTest::qWait(100);
    if (camera->get_vt_track_state() == 1)
        take_shot(QStringLiteral("video-trigger-learning.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reticle->enabled_pen.color() == QColor(Qt::green); }, 5000));
    EXPECT_EQ(reticle->enabled_brush.color(), QColor(0, 255, 0, 0x40));
    take_shot(QStringLiteral("video-trigger-quiet.png"));
    // after vt_interval (16) watched frames the reference is learned again, the quiet fill kept
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 1; }, 5000)) << "renewal";
    EXPECT_EQ(reticle->enabled_pen.color(), QColor(Qt::white));
    EXPECT_EQ(reticle->enabled_brush.color(), QColor(0, 255, 0, 0x40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 2; }, 5000));
    EXPECT_TRUE(written(CONTROLS_OLDER, 0xD310, 0).isEmpty() || !written(CONTROLS_OLDER, 0xD310, 0).contains(CameraMDI::STATE_TRIGGERED))
        << "quiet while live: no trigger";

    // armed: the reference is learned again from the armed camera's frames (no renewal is due,
    // so a learning phase now is the arm's), then a box far from the learned grey fills the region
    camera->set_vt_interval(100000, false);
    camera->write_camera_register(0xD310, CameraMDI::STATE_ARMED);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xE854, nullptr) == CameraMDI::STATE_ARMED; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 1; }, 3000))
        << "arming restarts learning";
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 2; }, 5000));
    const QList<uint32_t>& reference = camera->get_vt_pixels();
    uint64_t sum = 0;
    for (uint32_t v : reference)
        sum += v;
    const int level = reference.isEmpty() || sum / reference.size() > 127 ? 0 : 255;
    const QRect r = camera->video_player->get_vt_reticle_rect();
    const qint64 mark = marker();
    control({ { "op", "scene" }, { "camera", CONTROLS_OLDER }, { "level", level },
        { "box", QJsonArray { r.x() - 4, r.y() - 4, r.width() + 8, r.height() + 8 } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(CONTROLS_OLDER, 0xD310, mark).contains(CameraMDI::STATE_TRIGGERED); }, 5000));
    EXPECT_EQ(reticle->enabled_pen.color(), QColor(Qt::red));
    EXPECT_EQ(reticle->enabled_brush.color(), QColor(255, 0, 0, 0x40));
    if (reticle->enabled_pen.color() == QColor(Qt::red))
        take_shot(QStringLiteral("video-trigger-change.png"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->read_camera_cache(0xE854, nullptr) == CameraMDI::STATE_TRIGGERED; }, 5000))
        << "the camera triggered";
    ui()->chk_vt_enable->click();
    EXPECT_FALSE(camera->video_player->histogram_request);
}

// Moving the reticle of a camera without its own trigger restarts learning on the new place: the
// detection watches where the reticle is.
TEST_F(TrackingToolsTest, MovingTheReticleWithoutASensorTriggerLearnsTheNewPlace)
{
    start(kTrackingCameras, { CONTROLS_OLDER, CONTROLS_NEWER });
    CameraMDI* camera = open_vt_page(CONTROLS_OLDER, false);
    ASSERT_NE(camera, nullptr);
    const QRect image = camera->video_player->get_image_rect();
    camera->reset_vt_reticle(QRect(image.x() + 10, image.y() + 10, 40, 30));
    ui()->chk_vt_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 2; }, 5000));
    camera->video_player->get_vt_reticle()->moveBy(30, 20);
    QCoreApplication::postEvent(camera->video_player, new QEvent(QEvent::Type(1008)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_vt_track_state() == 1; }, 2000)) << "learning again";
    EXPECT_EQ(camera->video_player->histogram().roi, camera->video_player->get_vt_reticle_rect())
        << "the detection's region follows the reticle";
    EXPECT_EQ(camera->get_vt_pixels().size(), 40 * 30);
    ui()->chk_vt_enable->click();
}
