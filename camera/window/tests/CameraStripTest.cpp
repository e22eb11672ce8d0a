// The camera window's status strip and action strip on the offscreen platform, with a stand-in
// main window: summary, autosave, battery and per-frame texts (the non-local time form against a
// Python formatter), visibility, the action strip's state table in single and group mode, and the
// window's persisted event-marker selection and touch-mode size.

#include "CameraActions.h"
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "LogCapture.h"
#include "kxLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <utility>

namespace {

// The main window as the strips see it: the five camera-menu actions, nothing else.
class StripStandInHost : public CameraWindowHost {
public:
    // The five actions are children of main and carry their name as object name, because action()
    // finds them with findChild. install(this) comes last, so whoever asks the installed host
    // already finds the complete menu.
    StripStandInHost()
    {
        for (const char* name : { "action_arm", "action_trigger", "action_live_mode", "action_review_mode",
                 "action_autosave_enable" }) {
            auto* action = new QAction(QString::fromLatin1(name), &main);
            action->setObjectName(QString::fromLatin1(name));
            menu.append(action);
        }
        install(this);
    }
    // Withdraws the host in the destructor body, which runs before the members are destroyed, so
    // the installed pointer never refers to a host whose main widget and actions are already gone.
    ~StripStandInHost() override { install(nullptr); }

    QWidget* main_widget() const override { return const_cast<QWidget*>(&main); }
    void change_mdi_child(QWidget*) override {}
    void close_mdi_child(CameraMDI*) override {}
    void reflect_camera_state() override {}
    CameraMDI* get_active_camera() const override { return nullptr; }
    void clear_active_child() override {}
    void show_status_message(const QString&, int) override {}
    // Looks the action up by object name among the children of main; a name outside the five gives
    // null.
    QAction* action(const QString& name) const override { return main.findChild<QAction*>(name); }
    QMenu* configuration_menu() const override { return nullptr; }
    QList<QAction*> camera_menu_actions() const override { return menu; }
    void enable_zoom_actions(bool) override {}
    void bind_commands(CameraMDI&) override {}
    void unbind_commands(CameraMDI&) override {}
    void connect_closing(CameraMDI&) override {}
    void connect_zoom_buttons(QAbstractButton*, QAbstractButton*) override {}
    bool touch_enabled() const override { return touch; }
    bool factory_mode() const override { return false; }

    QWidget main;
    // Holds the same actions in creation order without owning them; main deletes them as their
    // parent.
    QList<QAction*> menu;
    // Returned afresh by each touch_enabled() call, so a test can flip it between two windows.
    bool touch = false;
};

// Each test gets its own fixture object, hence an empty settings directory and a fresh host.
// Strips and windows are locals of the test body, so they are destroyed before the host they were
// bound to.
class StripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QStandardPaths::setTestModeEnabled(true); }
    // Points default-constructed QSettings objects at an INI file in the temporary directory. This
    // must happen before a test makes a strip or window, since format and path only apply to
    // QSettings objects created afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(settings_dir.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_dir.path());
        QSettings().clear();
    }

    QTemporaryDir settings_dir;
    StripStandInHost host;
};

// Builds a 32-byte little-endian metadata record: time at offset 0, flags at 4, the 16-bit markers
// at 8 and the video-trigger word at 28. The remaining bytes stay zero. The parameter types
// matter, because qToLittleEndian writes as many bytes as its argument has.
QByteArray record(uint32_t time, uint32_t flags, uint16_t markers, uint32_t vt = 0)
{
    QByteArray bytes(32, '\0');
    qToLittleEndian(time, bytes.data());
    qToLittleEndian(flags, bytes.data() + 4);
    qToLittleEndian(markers, bytes.data() + 8);
    qToLittleEndian(vt, bytes.data() + 28);
    return bytes;
}

// Reads the button's own disabled flag instead of isEnabled(). Qt sets WA_ForceDisabled only when
// the button itself is disabled, not when its parent is, so the answer does not depend on whether
// the whole strip is off.
bool on(const QToolButton* button)
{
    return !button->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

TEST_F(StripTest, SummaryRowTexts)
{
    CameraInfo strip;
    // Exposure is given in thousandths of the displayed unit, so 3994 reads "3.994". A gain of 0
    // hides the gain frame.
    strip.update_summary(1280, 1024, 500, 3994, 50, 0);
    EXPECT_EQ(strip.get_roi_text(), "1280x1024");
    EXPECT_EQ(strip.fps_value->text(), "500");
    EXPECT_EQ(strip.get_exposure_text(), "3.994");
    EXPECT_EQ(strip.get_trigger_text(), "50%");
    EXPECT_TRUE(strip.gain_frame->isHidden());
    // The two-point QRect constructor takes inclusive corners, so 1279 and 1023 describe a region
    // of 1280 by 1024.
    EXPECT_EQ(strip.get_roi(), QRect(QPoint(0, 0), QPoint(1279, 1023)));
    EXPECT_EQ(strip.get_frame_rate(), 500);
    // With the top bit set, the rate is 16.16 fixed point: 0x1D is 29 and 0xF852 / 65536 is about
    // 0.97, giving "29.97", while get_frame_rate() returns 0. The top bit of the trigger value
    // drops the percent sign: 0x64 reads "100". Gain is in hundredths, so 150 reads "1.5".
    strip.update_summary(640, 512, 0x801DF852, 1000, 0x80000064, 150);
    EXPECT_EQ(strip.fps_value->text(), "29.97");
    EXPECT_EQ(strip.get_frame_rate(), 0);
    EXPECT_EQ(strip.get_trigger_text(), "100");
    EXPECT_FALSE(strip.gain_frame->isHidden());
    EXPECT_EQ(strip.get_gain_text(), "1.5");
}

TEST_F(StripTest, AutosaveProgressAndUsedBuffers)
{
    CameraInfo strip;
    // One status word and what the strip must show for it. A bar_max of -1 marks a row whose bar
    // range, value and colour are not checked.
    struct Row {
        uint32_t status;
        bool checked, bar_shown;
        int bar_max, bar_value;
        const char* colour;
        bool buffers_shown;
        const char* buffers;
    };
    // The top bit checks the autosave button and shows the bar, the second byte is the number of
    // buffers and the low byte the bar's value. The buffer text is the difference over the total:
    // 0x80000805 gives 8 buffers and value 5, hence "3/8". In the third row the top bit is clear,
    // so the bar is hidden although its range and the buffer text are still set.
    const Row rows[] = {
        { 0x80000805, true, true, 8, 5, "green", true, "3/8" },
        { 0x80000801, true, true, 8, 1, "red", true, "7/8" },
        { 0x00000201, false, false, 2, 1, "red", true, "1/2" },
        { 0x00000000, false, false, -1, -1, nullptr, false, "0/0" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        // Gives the save bar a value before each status, so that the check below is about
        // show_autosave_progress hiding that bar and not about a bar that was never used.
        strip.show_save_progress(40);
        strip.show_autosave_progress(row.status);
        EXPECT_EQ(strip.actions_strip()->autosave_button()->isChecked(), row.checked);
        // isHidden() reports the widget's own state, which works here although the strip is never
        // shown; isVisible() would be false for everything inside it.
        EXPECT_EQ(!strip.progress_autosave->isHidden(), row.bar_shown);
        if (row.bar_max >= 0) {
            EXPECT_EQ(strip.progress_autosave->maximum(), row.bar_max);
            EXPECT_EQ(strip.progress_autosave->value(), row.bar_value);
            EXPECT_TRUE(strip.progress_autosave->styleSheet().contains(QLatin1StringView(row.colour)));
        }
        if (!row.bar_shown) {
            EXPECT_TRUE(strip.progress_save->isHidden());
        }
        EXPECT_EQ(!strip.buf_info_frame->isHidden(), row.buffers_shown);
        EXPECT_EQ(strip.buf_value->text(), row.buffers);
    }
    strip.show_save_progress(0);
    EXPECT_TRUE(strip.progress_save->isHidden());
}

TEST_F(StripTest, BatteryPicturesByLevelAndGeneration)
{
    // The two records differ only in the model name, the rest being zero, so a different result
    // for the same status word comes from the model. The strip is taken from a camera window
    // because the record is set there.
    KX_COMM::KX_CAMERA_INFO older {};
    std::strcpy(older.model, "Pyrel WD-4K");
    KX_COMM::KX_CAMERA_INFO newer {};
    std::strcpy(newer.model, "Pyrel AX-8");
    CameraMDI window;
    window.set_camera_record(&older);
    CameraInfo* strip = window.get_status_strip();
    struct Row {
        uint32_t status;
        const char* picture;
        const char* tip;
    };
    // The second byte is the level in percent and the low byte holds state bits: 0x4A04 is 74%
    // with the charging picture, 0x0502 is 5% without it. The rows sit on the edges of the picture
    // ranges: 5 against 6, and 50 against 51. Levels over 100 are not clamped in the tip, so 0x7F
    // reads 127%.
    const Row rows[] = {
        { 0x4A04, ":/images/battery75Charging.png", "Battery Reads 74%" },
        { 0x0502, ":/images/battery5.png", "Battery Reads 5%" },
        { 0x0602, ":/images/battery6to15.png", "Battery Reads 6%" },
        { 0x3208, ":/images/battery25to50.png", "Battery Reads 50%" },
        { 0x3304, ":/images/battery50Charging.png", "Battery Reads 51%" },
        { 0x5A0A, ":/images/battery100.png", "Battery Reads 90%" },
        { 0x7F02, ":/images/battery100.png", "Battery Reads 127%" },
    };
    for (const Row& row : rows) {
        strip->display_battery(row.status);
        EXPECT_EQ(strip->battery_picture(), row.picture) << std::hex << row.status;
        EXPECT_EQ(strip->lbl_charging->toolTip(), row.tip);
        EXPECT_FALSE(strip->lbl_charging->isHidden());
        // Loads the picture as well, since a path can match as text and still name an image that
        // is not among the resources.
        EXPECT_FALSE(QPixmap(row.picture).isNull()) << row.picture;
    }
    // With a low byte of zero the level is ignored: 0x10 would be 16%, but the older model shows
    // the disconnected picture. The newer model hides the label for the same word.
    strip->display_battery(0x1000);
    EXPECT_EQ(strip->battery_picture(), ":/images/batteryNotThere.png");
    EXPECT_EQ(strip->lbl_charging->toolTip(), "The Battery is Disconnected");
    EXPECT_FALSE(strip->lbl_charging->isHidden());
    window.set_camera_record(&newer);
    strip->display_battery(0x1000);
    EXPECT_TRUE(strip->lbl_charging->isHidden());
    // Detaches the window from the record, which is a local of this test and not the window's own.
    window.set_camera_record(nullptr);
}

TEST_F(StripTest, PerFrameMetadataRows)
{
    CameraInfo strip;
    selvane_test::LogCapture log(KX_LOG::Level::Debug);
    // A null record reads as time zero, shown as the first day of year 00, and is reported in the
    // log.
    strip.set_pfmd(nullptr);
    EXPECT_EQ(strip.get_time_text(), "00:001:00:00:00.000000");
    EXPECT_TRUE(log.contains("ZERO TIME PROVIDED in PER FRAME METADATA!!!"));
    // 35039107 seconds are 405 whole days and 47107 seconds. Taking 365 days for year 00 leaves
    // 40, hence day 041 of year 01, and 47107 seconds are 13:05:07. The low flag bits hold the
    // microseconds, here 123; the higher ones choose the sync text, the time source and the lock
    // box.
    const QByteArray sample = record(35039107, 123 | 0x80000000u | (1u << 24) | (1u << 22), 0x0181, 0x00301234);
    strip.set_pfmd(&sample);
    EXPECT_EQ(strip.get_time_text(), "01:041:13:05:07.000123");
    // The low marker byte holds the levels and the high byte the changes, with bit 7 leftmost. In
    // 0x0181 bit 7 is high and unchanged, so it reads 1, while bit 0 is high and changed, so it
    // reads as an up arrow.
    EXPECT_EQ(strip.get_markers_text(), QString("1000000") + QChar(0x2191));
    EXPECT_EQ(strip.get_sync_text(), "1PPF");
    EXPECT_EQ(strip.get_time_source_text(), "IRIG");
    EXPECT_TRUE(strip.chk_irig_locked->isChecked());
    // The low 16 bits of the trigger word are the count and the bits from 20 up the state:
    // 0x00301234 splits into 0x1234 and 3. The share stays 0 because this strip has no camera
    // window and so no reticle.
    EXPECT_EQ(strip.vt_count, 0x1234u);
    EXPECT_EQ(strip.vt_state, 3);
    EXPECT_EQ(strip.vt_percent, 0.0f);
    // Changed on all eight markers with every level low gives eight down arrows.
    const QByteArray down = record(1, 1u << 20, 0xFF00);
    strip.set_pfmd(&down);
    EXPECT_EQ(strip.get_markers_text(), QString(8, QChar(0x2193)));
    EXPECT_EQ(strip.get_time_source_text(), "1PPS");
    EXPECT_FALSE(strip.chk_irig_locked->isChecked());
    // a short record reads as zeros beyond its end
    const QByteArray short_record = sample.left(6);
    strip.set_pfmd(&short_record);
    EXPECT_EQ(strip.get_markers_text(), "00000000");

    // the local form: the system's short date of the day, then the time of day
    strip.set_show_local_frame_time(true);
    strip.set_pfmd(&sample);
    // Day 41 of 2001 is 10 February. The expected date is built with the system locale so that the
    // test passes under any regional setting. The time of day is the same as in the other form: no
    // time zone shift is applied.
    EXPECT_EQ(strip.get_time_text(),
        QLocale::system().toString(QDate(2001, 2, 10), QLocale::ShortFormat) + " 13:05:07.000123");
}

// VT Change: the changed pixels as a share of the video-trigger reticle's region.
TEST_F(StripTest, VideoTriggerChangeShareOfTheReticle)
{
    CameraMDI window;
    CameraInfo* live = window.get_status_strip();
    // 1234 stays below bit 16 of the trigger word, so it is all count and leaves the state at
    // zero.
    const QByteArray changed = record(1, 0, 0, 1234);
    live->set_pfmd(&changed);
    EXPECT_EQ(live->vt_percent, 0.0f) << "no reticle before the first frame";
    QPixmap frame(640, 480);
    frame.fill(Qt::darkGray);
    // The reticle exists only once the player has shown a picture, so this must come before
    // reset_vt_reticle().
    window.video_player->show_pixmap(frame);
    ASSERT_NE(window.video_player->get_vt_reticle(), nullptr);
    window.reset_vt_reticle(QRect(30, 40, 100, 50));
    // The region is 100 by 50, or 5000 pixels, and 1234 of them are 24.68%. set_pfmd() returns the
    // share as well as storing it in vt_percent.
    EXPECT_EQ(live->set_pfmd(&changed), 24.68f);
    EXPECT_EQ(live->vt_percent, 24.68f);
}

TEST_F(StripTest, PerFrameTimeMatchesTheReferenceFormatterOn200Records)
{
    // The fixed seed gives the same records on each run, so a mismatch can be reproduced.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<uint32_t> word;
    QList<QByteArray> records;
    QByteArray input;
    for (int i = 0; i < 200; ++i) {
        // C++ leaves the order in which these four draws are evaluated open. That does no harm,
        // because the strip and the Python formatter are fed the same bytes.
        QByteArray bytes = record(word(random), word(random), static_cast<uint16_t>(word(random)), word(random));
        // Ten of the 200 records are cut to between 0 and 11 bytes, which can end them inside or
        // before the time, flags or markers.
        if (i % 20 == 0)
            bytes.truncate(static_cast<int>(word(random) % 12)); // short ones too
        records.append(bytes);
        // One record per line in hex; a record cut to nothing becomes an empty line and must still
        // be answered, or the counts below differ.
        input += bytes.toHex() + '\n';
    }
    QProcess oracle;
    oracle.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(SELVANE_PFMD_ORACLE) });
    ASSERT_TRUE(oracle.waitForStarted(5000));
    oracle.write(input);
    // Signals end of input, without which a script that reads to the end would keep waiting and
    // waitForFinished() would time out.
    oracle.closeWriteChannel();
    ASSERT_TRUE(oracle.waitForFinished(10000));
    ASSERT_EQ(oracle.exitCode(), 0) << oracle.readAllStandardError().constData();
    const QStringList expected = QString::fromUtf8(oracle.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // An assertion and not an expectation, because the loop below indexes both lists together.
    ASSERT_EQ(expected.size(), records.size());
    // One strip takes all the records in turn, so a field that kept its text from the record
    // before would show up as a mismatch.
    CameraInfo strip;
    for (int i = 0; i < records.size(); ++i) {
        strip.set_pfmd(&records.at(i));
        // The five fields are joined in the order the script prints them; a change here needs the
        // same change there.
        const QString got = QStringList { strip.get_time_text(), strip.get_markers_text(), strip.get_sync_text(),
            strip.get_time_source_text(), strip.chk_irig_locked->isChecked() ? "1" : "0" }
                                .join('|');
        EXPECT_EQ(got, expected.at(i)) << records.at(i).toHex().constData();
    }
}

TEST_F(StripTest, RowVisibilityNameRulesAndPlayerMode)
{
    CameraInfo strip;
    strip.show();
    EXPECT_TRUE(strip.frm_pfmd->isHidden());
    EXPECT_FALSE(strip.frm_summary->isHidden());
    // without a camera window (a playback window) the frame is always in review
    strip.set_show_pfmd(true);
    EXPECT_TRUE(strip.frm_pfmd->isHidden()) << "only the next update shows it";
    strip.update_visibility();
    EXPECT_FALSE(strip.frm_pfmd->isHidden());
    EXPECT_TRUE(QSettings().value("CameraInfo/showPerFrameMetadata").toBool());
    // With both rows switched off in player mode nothing is left to show, so the next update hides
    // the whole strip.
    strip.set_show_pfmd(false);
    strip.set_show_summary(false);
    strip.enable_player_mode();
    strip.update_visibility();
    EXPECT_TRUE(strip.isHidden());

    // in a camera window that is live the per-frame row stays hidden
    CameraMDI window;
    CameraInfo* live = window.get_status_strip();
    live->set_show_pfmd(true);
    live->update_visibility();
    EXPECT_TRUE(live->frm_pfmd->isHidden());

    int pos = 0;
    const QValidator* validator = strip.txt_cam_name->validator();
    // The test asks for "not Acceptable" instead of Invalid, because a validator may call an
    // unfinished name Intermediate. validate() takes the text by non-const reference, hence the
    // local copies.
    for (const char* bad : { "-cam", "cam-" }) {
        QString text = QString::fromLatin1(bad);
        EXPECT_NE(validator->validate(text, pos), QValidator::Acceptable) << bad;
    }
    QString good = QStringLiteral("bench-2.left");
    EXPECT_EQ(validator->validate(good, pos), QValidator::Acceptable);
    EXPECT_EQ(strip.txt_cam_name->maxLength(), 15);

    strip.display_camera_state(4);
    EXPECT_EQ(strip.lbl_cam_mode->text(), "Triggered");
    EXPECT_TRUE(strip.tb_streaming->isEnabled());
    selvane_test::LogCapture log;
    // 3 is not a known state: the label keeps the text of the state before, streaming is switched
    // off and the value is logged. The log capture is opened only after the valid state, so the
    // message must come from this call.
    strip.display_camera_state(3);
    EXPECT_EQ(strip.lbl_cam_mode->text(), "Triggered");
    EXPECT_FALSE(strip.tb_streaming->isEnabled());
    EXPECT_TRUE(log.contains("Unexpected camera state:"));
}

// The name field is at least as wide as its text: a larger font or a style that pads the field
// widens it at once, as a new name would.
TEST_F(StripTest, TheNameFieldIsRefittedWhenTheFontOrTheStyleChanges)
{
    // Each entry names a change and applies it. std::function gives the two lambdas, which have
    // different types, one common type for the table.
    const std::pair<const char*, std::function<void(CameraInfo&)>> changes[] = {
        { "font", [](CameraInfo& strip) {
             QFont font = strip.font();
             font.setPointSizeF(font.pointSizeF() * 2);
             strip.setFont(font);
         } },
        { "style", [](CameraInfo& strip) { strip.setStyleSheet(QStringLiteral("QLineEdit { padding: 0 24px; }")); } },
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A new strip for each change keeps the larger font from counting towards the style case.
        CameraInfo strip;
        // Fifteen characters, the longest name the field accepts.
        const QString name = QStringLiteral("camera-wide-015");
        strip.txt_cam_name->setText(name);
        const int before = strip.txt_cam_name->minimumWidth();
        change(strip);
        // Read before the text is touched again, so it shows what the font or style change did
        // alone.
        const int after = strip.txt_cam_name->minimumWidth();
        // the width the field takes for its text in the new font and style
        strip.txt_cam_name->clear();
        strip.txt_cam_name->setText(name);
        EXPECT_GT(strip.txt_cam_name->minimumWidth(), before);
        EXPECT_EQ(after, strip.txt_cam_name->minimumWidth());
    }
}

TEST_F(StripTest, ActionStripFollowsEachStateInSingleMode)
{
    CameraActions strip;
    QTest::qWait(30); // delayed_init binds the main window's actions
    ASSERT_EQ(strip.actions().size(), 5);
    QAction* autosave = host.action("action_autosave_enable");
    // Inputs to reflect_camera_state() first, then the expected state of four buttons and the arm
    // icon. Autosave is left out because it follows the main window's action and not these inputs.
    struct Row {
        uint32_t state, rec_status, ltr_mode;
        bool arm, trigger, live, review;
        const char* icon;
    };
    // Within state 1, the recording status and long-record mode decide between arming and
    // reviewing: status 3 allows both, status 1 with mode 0 only review, and status 1 with either
    // long-record mode only arming. State 4 likewise allows the trigger only in a long-record
    // mode. Unknown values such as 0 and 3 switch all four off.
    const Row rows[] = {
        { 1, 0, 0, true, true, false, false, ":/images/armbtn.png" },
        { 1, 3, 0, true, true, false, true, ":/images/armbtn.png" },
        // a saved recording held in image memory (after an autosave run): reviewed, not armed over
        { 1, 1, 0, false, true, false, true, ":/images/armbtn.png" },
        // a finished long record (saved on the media) arms again, in either long-record mode
        { 1, 1, 0x04000000, true, true, false, false, ":/images/armbtn.png" },
        { 1, 1, 0xA0000000, true, true, false, false, ":/images/armbtn.png" },
        { 4, 0, 0, true, false, false, false, ":/images/detrigbtn.png" },
        { 4, 0, 0x14000000, true, true, false, false, ":/images/detrigbtn.png" },
        { 2, 0, 0, true, true, false, false, ":/images/dearmbtn.png" },
        { 8, 1, 0, true, false, true, false, ":/images/armbtn.png" },
        { 0, 0, 0, false, false, false, false, ":/images/armbtn.png" },
        { 3, 0, 0, false, false, false, false, ":/images/armbtn.png" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(row.state).arg(row.rec_status).arg(row.ltr_mode, 0, 16).toStdString());
        // Plays the main window's part, which owns the autosave action's state; the button must
        // match it after the call.
        autosave->setEnabled(row.state == 1);
        strip.reflect_camera_state(row.state, row.rec_status, row.ltr_mode);
        EXPECT_EQ(on(strip.arm_button()), row.arm);
        EXPECT_EQ(on(strip.trigger_button()), row.trigger);
        EXPECT_EQ(on(strip.live_button()), row.live);
        EXPECT_EQ(on(strip.review_button()), row.review);
        EXPECT_EQ(on(strip.autosave_button()), row.state == 1);
        // The menu actions must agree with the buttons, otherwise a command refused on the strip
        // would still be open from the menu.
        EXPECT_EQ(host.action("action_arm")->isEnabled(), row.arm);
        EXPECT_EQ(host.action("action_review_mode")->isEnabled(), row.review);
        EXPECT_EQ(strip.arm_icon(), row.icon);
    }
    // the main window changes the autosave action later: the button follows
    strip.reflect_camera_state(1, 0, 0);
    autosave->setEnabled(false);
    EXPECT_FALSE(on(strip.autosave_button()));
    autosave->setEnabled(true);
    EXPECT_TRUE(on(strip.autosave_button()));

    // disabling and enabling restores exactly what was there
    strip.reflect_camera_state(1, 3, 0);
    const QList<bool> before { on(strip.arm_button()), on(strip.trigger_button()), on(strip.live_button()),
        on(strip.review_button()), on(strip.autosave_button()) };
    strip.disable_actions();
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_FALSE(host.action("action_arm")->isEnabled());
    // the camera's state read while the strip is off enables nothing
    strip.reflect_camera_state(1, 3, 0);
    for (const char* name : { "action_arm", "action_autosave_enable", "action_trigger", "action_live_mode", "action_review_mode" })
        EXPECT_FALSE(host.action(name)->isEnabled()) << name;
    // a page's hold: no one else's enable_actions turns the strip on until the page lets go
    strip.hold_actions(true);
    strip.enable_actions();
    EXPECT_FALSE(strip.isEnabled());
    EXPECT_FALSE(host.action("action_arm")->isEnabled());
    // Letting go is enough to bring the strip back; no further enable_actions() call is needed.
    strip.hold_actions(false);
    EXPECT_TRUE(strip.isEnabled());
    const QList<bool> after { on(strip.arm_button()), on(strip.trigger_button()), on(strip.live_button()),
        on(strip.review_button()), on(strip.autosave_button()) };
    EXPECT_EQ(before, after);
    EXPECT_EQ(host.action("action_review_mode")->isEnabled(), true);
    EXPECT_EQ(host.action("action_live_mode")->isEnabled(), false);

    // a click does what the menu entry does
    int triggered = 0;
    QObject::connect(host.action("action_arm"), &QAction::triggered, [&] { ++triggered; });
    strip.arm_button()->click();
    EXPECT_EQ(triggered, 1);
}

TEST_F(StripTest, ActionStripFoldsAGroupIntoOneStep)
{
    CameraActions strip;
    QTest::qWait(30);
    // Drops the main window's actions and puts the strip into group mode; the test then supplies
    // its own five.
    strip.clear_actions();
    EXPECT_TRUE(strip.is_group_mode());
    EXPECT_TRUE(strip.actions().isEmpty());
    QAction arm, autosave, live, review, trigger;
    strip.set_arm_action(&arm);
    strip.set_autosave_action(&autosave);
    strip.set_live_action(&live);
    strip.set_review_action(&review);
    strip.set_trigger_action(&trigger);

    // A group update has three steps: enable_all() starts afresh, reflect_camera_state() is called
    // once per camera, and update_controls() applies the result. A button stays on if both cameras
    // allow it. State 1 and state 2 both permit arm and trigger, while autosave goes off because
    // of the camera in state 2, although it was enabled beforehand.
    strip.enable_all();
    strip.set_autosave_enabled(true);
    strip.reflect_camera_state(1, 0, 0);
    strip.reflect_camera_state(2, 0, 0);
    strip.update_controls();
    EXPECT_TRUE(strip.arm_button()->isEnabled());
    EXPECT_TRUE(strip.trigger_button()->isEnabled());
    EXPECT_FALSE(strip.autosave_button()->isEnabled());
    EXPECT_FALSE(strip.live_button()->isEnabled());
    EXPECT_FALSE(strip.review_button()->isEnabled());
    EXPECT_TRUE(arm.isEnabled());
    EXPECT_FALSE(live.isEnabled());
    EXPECT_EQ(strip.arm_icon(), ":/images/dearmbtn.png");

    // two cameras live after a finished long record each, one streaming, one on its drive: the group arms
    strip.enable_all();
    strip.reflect_camera_state(1, 1, 0x04000000);
    strip.reflect_camera_state(1, 1, 0x80000000);
    strip.update_controls();
    EXPECT_TRUE(strip.arm_button()->isEnabled());
    EXPECT_TRUE(arm.isEnabled());
    EXPECT_FALSE(review.isEnabled());

    // an empty group: nothing enabled, the plain icon
    strip.enable_all();
    strip.update_controls();
    for (QToolButton* button : { strip.arm_button(), strip.trigger_button(), strip.live_button(),
             strip.review_button(), strip.autosave_button() })
        EXPECT_FALSE(button->isEnabled());
    for (QAction* action : { &arm, &autosave, &live, &review, &trigger })
        EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(strip.arm_icon(), ":/images/armbtn.png");
}

TEST_F(StripTest, EventMarkerSelectionsArePaddedToEightAndWrittenBack)
{
    // Three stored values must come back followed by five zeros.
    QSettings().setValue("EventMarkers/eventSelections", QVariantList { 3, 4, 5 });
    {
        CameraMDI window;
        EXPECT_EQ(window.event_selections(), (QList<int> { 3, 4, 5, 0, 0, 0, 0, 0 }));
    }
    EXPECT_EQ(QSettings().value("EventMarkers/eventSelections").toList().size(), 8);
    // Missing keys would read as false and 0, so these values show that the window wrote its
    // defaults.
    EXPECT_TRUE(QSettings().value("EventMarkers/logicIsAnd").toBool());
    EXPECT_EQ(QSettings().value("vt_reticle/refresh").toInt(), 16);
    QVariantList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(i);
    QSettings().setValue("EventMarkers/eventSelections", ten);
    CameraMDI window;
    // Padding only lengthens the list: ten stored entries are kept and not cut to eight.
    EXPECT_EQ(window.event_selections().size(), 10);
}

TEST_F(StripTest, TouchModeKeepsTheWindowAtLeast748By390)
{
    // The flag is set before the window is made and cleared before the second one, so each window
    // is built under its own mode. QSize(0, 0) is Qt's value for no minimum.
    host.touch = true;
    CameraMDI touch;
    EXPECT_EQ(touch.minimumSize(), QSize(748, 390));
    host.touch = false;
    CameraMDI plain;
    EXPECT_EQ(plain.minimumSize(), QSize(0, 0));
}
