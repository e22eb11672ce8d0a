// The display page in a real main window against emulated cameras of both generations: the rows and
// their writes, the reset chain and how it ends when the camera refuses or does not answer, HDMI,
// sensor types, white balance, the curve path with a fake dialog, and, with a fake playback
// window, the playback binding; the viewing assistants with a temporary settings file.
#include "CameraWindowTestSupport.h"
#include "ControlPanel.h"
#include "DisplayDialogs.h"
#include "DisplayPlaybackWindow.h"
#include "PanelDisplay.h"
#include "SVPanelWidget.h"
#include "kxPixmap.h"
#include "kxSensor.h"
#include "kxSensorTypes.h"
#include "ui_PanelDisplay.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QtEndian>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace display_page_test {

// Both addresses have to match the ones in kCameras, since they select the camera in the
// emulator's log and in its control requests.
constexpr const char* OLDER = "10.77.0.11";
constexpr const char* NEWER = "10.77.0.12";

// The older camera with HDMI on in format 3 (1080p30) at 1280 x 1024; the newer one with a default
// gamma of 1.20 and brightness, contrast and red gain away from neutral; both colour cameras.
const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xC094": "0x80000003", "0xD300": 1280, "0xD304": 1024, "0xC034": 150, "0xC040": 300}},
        {"address": "10.77.0.12", "generation": "newer", "gamma_default": 120,
         "registers": {"0xC034": 150, "0xC038": 80, "0xC040": 300}}
    ]})json";

// The filter of display_writes and display_reads. A register that is not listed here stays
// invisible to the tests that compare those lists, so a new row of the page needs its register
// added.
const QList<uint32_t> kDisplayRegisters { 0xC030, 0xC034, 0xC038, 0xC03C, 0xC040, 0xC044, 0xC048, 0xC05C, 0xC094,
    0xC274, 0xC278, 0xC27C, 0xC280, 0xC2C0 };

// Red, green and blue, in the order in which the reset chain writes them.
const QList<uint32_t> kGainRegisters { 0xC040, 0xC044, 0xC048 };

using Pairs = QList<QPair<uint32_t, uint32_t>>;

// ---- fakes ------------------------------------------------------------------------------------------

class FakePlayback : public QWidget, public DisplayPlaybackWindow {
public:
    // The fake holds its values in register scale, as a camera does, and logs the calls that
    // change or redraw something in one ordered list. Tests compare the whole list, so an extra
    // call or a changed order fails them.
    uint32_t getBrightness() const override { return brightness; }
    uint32_t getContrast() const override { return contrast; }
    uint32_t getGamma() const override { return gamma; }
    // A gain of 0 means unset and is reported as the neutral 256, which the row shows as 1.000.
    // Green and blue follow the same rule.
    uint32_t getRed() const override { return red == 0 ? 256 : red; }
    uint32_t getGreen() const override { return green == 0 ? 256 : green; }
    uint32_t getBlue() const override { return blue == 0 ? 256 : blue; }
    // The assignment inside the argument stores the value and hands it to the log, so a later
    // getter agrees with the logged call.
    void setBrightness(uint32_t v) override { note(QStringLiteral("setBrightness"), brightness = v); }
    void setContrast(uint32_t v) override { note(QStringLiteral("setContrast"), contrast = v); }
    void setGamma(uint32_t v) override { note(QStringLiteral("setGamma"), gamma = v); }
    void setRed(uint32_t v) override { note(QStringLiteral("setRed"), red = v); }
    void setGreen(uint32_t v) override { note(QStringLiteral("setGreen"), green = v); }
    void setBlue(uint32_t v) override { note(QStringLiteral("setBlue"), blue = v); }
    void colorize(bool on) override { note(QStringLiteral("colorize"), on ? 1 : 0); }
    void requestAutoWhiteBalance() override { calls << QStringLiteral("requestAutoWhiteBalance"); }
    void resetAutoWbGains() override { calls << QStringLiteral("resetAutoWbGains"); }
    void setWhiteBalanceMode(int mode) override { note(QStringLiteral("setWhiteBalanceMode"), mode); }
    std::shared_ptr<KxDisplayLut> getDisplayLut() const override { return nullptr; }
    bool usesCaptureLut() const override { return uses_capture_lut; }
    // Stores the flag and logs it as 1 or 0, which is why a reset shows up as setUseCaptureLut(0).
    void setUseCaptureLut(bool use) override { note(QStringLiteral("setUseCaptureLut"), (uses_capture_lut = use) ? 1 : 0); }
    QVector<double> get8bitGammaLut() const override { return gamma_lut; }
    void get8bitRgbLuts(QVector<double>& r, QVector<double>& g, QVector<double>& b) const override
    {
        r = g = b = gamma_lut;
    }
    bool set8bitGammaLut(QVector<double>& lut) override
    {
        calls << QStringLiteral("set8bitGammaLut");
        gamma_lut = lut;
        // The table is kept even when it is too short; the return value tells the page whether it
        // had the 256 entries an 8-bit LUT needs.
        return lut.size() >= 256;
    }
    bool set8bitRgbLuts(QVector<double>&, QVector<double>&, QVector<double>&) override
    {
        calls << QStringLiteral("set8bitRgbLuts");
        return true;
    }
    // A fixed frame number, so that the curve path can be recognised by loadFrame(7) in the log.
    uint32_t getCurrentFrame() const override { return 7; }
    bool loadFrame(uint32_t frame, kxPixmap* pixmap, bool) override
    {
        note(QStringLiteral("loadFrame"), static_cast<int>(frame));
        *pixmap = kxPixmap(QPixmap(32, 16));
        return true;
    }
    void refreshFrame() override { calls << QStringLiteral("refreshFrame"); }
    // No metadata: the page then treats the recording as monochrome when it asks for a curve
    // dialog.
    PlaybackMetaInfo* getMetaInfo() const override { return nullptr; }

    // Entries read like a call, for example setGamma(150). The value is unsigned, so a negative
    // mode would be logged as a very large number.
    void note(const QString& name, uint32_t value) { calls << QStringLiteral("%1(%2)").arg(name).arg(value); }

    // Start values away from neutral, so that each row proves it was filled: 130 gives brightness
    // 30, 90 gives contrast -10, 150 gives gamma 1.50 and 320 / 256 gives green 1.25. Red is left
    // unset on purpose of its own check.
    uint32_t brightness = 130, contrast = 90, gamma = 150, red = 0, green = 320, blue = 200;
    bool uses_capture_lut = false;
    // A flat table of sevens, so that an installed curve with 255 and 0 at its ends cannot be
    // mistaken for the start state.
    QVector<double> gamma_lut = QVector<double>(256, 7.0);
    QStringList calls;
};

// Stands in for the curve dialog without showing anything: exec runs the hook and returns the
// prepared result at once, 1 for accepted and 0 for cancelled. The getters then hand out what the
// test put into the members.
class FakeCurveDialog : public DisplayCurveDialog {
public:
    int exec() override
    {
        if (on_exec)
            on_exec();
        return result;
    }
    int GetDestinationLutId() const override { return destination; }
    LUT_SPLINE_RECORD GetDestinationLutRecord() const override
    {
        LUT_SPLINE_RECORD record;
        // The description is the one field that is filled in; the other fields of the record keep
        // their defaults.
        record.description = description;
        return record;
    }
    // Each call makes a new copy that belongs to the caller, so the prepared data stays usable for
    // the next dialog.
    std::unique_ptr<QByteArray> GetCameraLutData() const override { return std::make_unique<QByteArray>(data); }
    std::shared_ptr<KxDisplayLut> GetAcceptedDisplayLut() const override { return nullptr; }

    int result = 0;
    int destination = 3;
    QString description;
    QByteArray data;
    std::function<void()> on_exec;
};

// Takes the page's set-up calls into plain members and returns from exec at once, after running
// the hook. The hook is the moment at which a test can look at the state of the application while
// the dialog would be open.
class FakeWhiteBalanceDialog : public DisplayWhiteBalanceDialog {
public:
    void set_scene(QGraphicsScene* s) override { scene = s; }
    void set_camera_ip(uint32_t ip) override { camera_ip = ip; }
    void set_geometry(const QRect& g) override { geometry = g; }
    int exec() override
    {
        if (on_exec)
            on_exec();
        return result;
    }
    int get_cct() const override { return cct; }

    QGraphicsScene* scene = nullptr;
    uint32_t camera_ip = 0;
    QRect geometry;
    int result = 1;
    // The colour temperature in kelvin that an accepted dialog reports.
    int cct = 5600;
    std::function<void()> on_exec;
};

// A LUT block of three curves for a slot: description, type 2, tables whose entries name their
// curve.
QByteArray rgb_block(const QString& description)
{
    // 3296 bytes is the size that goes with type 2, a block of three curves.
    QByteArray block(3296, '\0');
    const QByteArray text = description.toLatin1();
    // Replaces as many bytes as it inserts, so the block keeps its length. The description has to
    // stay below 32 characters, because byte 31 is overwritten with the type.
    block.replace(0, text.size(), text);
    block[31] = 2;
    // From byte 32 on the content depends on the position (byte 32 holds 96, byte 33 holds 99), so
    // a piece written to the wrong place shows in the comparison of the slot.
    for (int i = 32; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 3) & 0xFF);
    return block;
}

// ---- fixture ----------------------------------------------------------------------------------------

class DisplayPageTest : public CameraWindowAppTest {
protected:
    // The dialog factories and the two CameraVideo switches are global to the process and outlive
    // a window, so each test starts by putting them back. An empty factory removes the one a
    // former test installed.
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        DISPLAY_DIALOGS::set_curve_dialog_factory({});
        DISPLAY_DIALOGS::set_white_balance_dialog_factory({});
        DISPLAY_DIALOGS::set_color_chooser({});
        CameraVideo::colorize_enabled = false;
        CameraVideo::focus_assist_enabled = false;
    }

    // The installed factories capture the fixture or locals of a test, so they have to go before
    // those objects are used again by nobody. This happens while the window still exists.
    void TearDown() override
    {
        DISPLAY_DIALOGS::set_curve_dialog_factory({});
        DISPLAY_DIALOGS::set_white_balance_dialog_factory({});
        DISPLAY_DIALOGS::set_color_chooser({});
        // Override cursors are stacked, so one restore is not enough when a failed test left
        // several behind; they would otherwise carry over into the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        CameraWindowAppTest::TearDown();
    }

    // Needs a window, so start or start_without_cameras has to come first. The callers use the
    // result without a null check.
    PanelDisplay* page() const
    {
        return qobject_cast<PanelDisplay*>(window->control_panel()->getPanel(ControlPanel::PAGE_DISPLAY));
    }
    Ui::PanelDisplay* ui() const { return page()->form(); }

    // The page has read the gains of a colour camera (a monochrome one has none). The page's first
    // read of the rows leaves them out while the window does not know its sensor yet; at sanitizer
    // speed the brightness row is shown from that read before the read with the gains is answered.
    bool gains_read(CameraMDI* camera, const QString& ip) const
    {
        // An absent or unknown sensor counts as not read yet, which keeps the caller waiting
        // instead of taking the camera for a monochrome one.
        const kxSensor* sensor = camera->get_sensor();
        if (!sensor || sensor->get_type() == KX_SENSOR::TYPE_UNKNOWN)
            return false;
        return !sensor->is_color()
            || std::all_of(kGainRegisters.begin(), kGainRegisters.end(),
                [&](uint32_t reg) { return hub()->reg_cache_holds(camera_key(ip), reg); });
    }

    // Opens a camera, shows the display page and waits until the rows show the camera's brightness
    // and the page holds every row's camera value.
    CameraMDI* open_page(const QString& ip, int brightness_row)
    {
        // Expects start to have been called with this camera. The brightness row is the register
        // minus 100, so kCameras' 150 is passed as 50.
        CameraMDI* camera = open(ip);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        window->control_panel()->openPanel(ControlPanel::PAGE_DISPLAY);
        // The conditions become true at different times: the binding, the enabled page, the
        // brightness row, the cached HDMI register, the curve label and the gains. The HDMI value
        // is compared with what the emulator holds now, so a stale cache entry does not end the
        // wait.
        const bool shown = QTest::qWaitFor([&] {
            return page()->bound_camera_ip() == camera_key(ip) && page()->isEnabled()
                && ui()->spin_brightness->value() == brightness_row
                && hub()->read_reg_cache(camera_key(ip), 0xC094, nullptr) == camera_register(ip, 0xC094)
                && ui()->lbl_lut->text() != QStringLiteral("Curve not in use") && gains_read(camera, ip);
        }, 8000);
        // A time-out is recorded as a failure but the camera is still returned, so the caller's
        // check for null covers a camera that did not open and not a page that was late.
        EXPECT_TRUE(shown) << "brightness row " << ui()->spin_brightness->value() << ", gains read "
                           << gains_read(camera, ip);
        return camera;
    }

    // The position in the emulator's log before an action. Taken first, it limits the helpers
    // below to the commands the action caused.
    qint64 marker() { return emulator.last_seq(); }

    // (register, value) of the display registers written to a camera after a log position, in order.
    Pairs display_writes(const QString& ip, qint64 after) const
    {
        // A command can carry several registers, so addresses and values are paired by index into
        // one flat list. Refused and unanswered writes are listed too, because the log holds what
        // was sent and not what took effect.
        Pairs pairs;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if (kDisplayRegisters.contains(addresses.at(i)))
                    pairs.append({ addresses.at(i), values.value(i) });
        }
        return pairs;
    }

    // The display registers of group reads after a log position (one list per READREG).
    QList<QList<uint32_t>> display_reads(const QString& ip, qint64 after) const
    {
        // One inner list per command keeps the grouping visible. Reads without any display
        // register are dropped, so other polling of the camera does not appear.
        QList<QList<uint32_t>> reads;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), after)) {
            QList<uint32_t> listed;
            for (const uint32_t reg : selvane_test::log_addresses(e))
                if (kDisplayRegisters.contains(reg))
                    listed.append(reg);
            if (!listed.isEmpty())
                reads.append(listed);
        }
        return reads;
    }

    bool read_after(const QString& ip, qint64 after, uint32_t reg) const
    {
        // True when the register was part of at least one read after the position, alone or in a
        // group.
        const auto reads = display_reads(ip, after);
        return std::any_of(reads.begin(), reads.end(), [&](const QList<uint32_t>& l) { return l.contains(reg); });
    }

    int lut_reads(const QString& ip, qint64 after) const
    {
        // A slot description is fetched with a memory read that starts at 0xC2C0, so counting
        // those reads counts the descriptions asked for.
        const QList<QJsonObject> reads = commands(ip, QStringLiteral("READMEM"), after);
        return static_cast<int>(std::count_if(reads.begin(), reads.end(),
            [](const QJsonObject& e) { return selvane_test::log_addresses(e).value(0) == 0xC2C0; }));
    }

    // A command after the position was refused.
    bool refusals_after(qint64 after) const
    {
        // Looks at commands to all cameras, and a status other than 0 counts as a refusal.
        for (const QJsonObject& e : emulator.log(QStringLiteral("command")))
            if (e.value("seq").toInteger() > after && e.value("status").toInteger() != 0)
                return true;
        return false;
    }

    // A group read of the display rows (registers still fresh in the cache are left out of it) came within `within_ms` of the last write of `reg` after the
    // position.
    bool read_within(const QString& ip, qint64 after, uint32_t reg, qint64 within_ms) const
    {
        // The first loop runs to its end and so keeps the last matching write; -1 stands for none
        // found, and the answer is then false.
        qint64 write_seq = -1, write_ms = 0;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after))
            if (selvane_test::log_addresses(e).contains(reg)) {
                write_seq = e.value("seq").toInteger();
                write_ms = e.value("t_ms").toInteger();
            }
        if (write_seq < 0)
            return false;
        // The first group read after that write decides. With a limit of 2000, a write at 1000 ms
        // and a read at 2800 ms pass, while a first read at 3200 ms fails.
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), write_seq))
            if (selvane_test::log_addresses(e).contains(0xC094))  // the group's last register
                return e.value("t_ms").toInteger() - write_ms <= within_ms;
        return false;
    }

    uint32_t camera_register(const QString& ip, uint32_t reg)
    {
        // Asks the emulator itself and not the hub, so the answer is the camera's real content
        // even where the cache is older. A reply without a value comes out as 0.
        return static_cast<uint32_t>(control({ { "op", "get_register" }, { "camera", ip },
                                                 { "address", QStringLiteral("0x%1").arg(reg, 0, 16) } })
                                         .value("value")
                                         .toInteger());
    }

    void fault(const QString& ip, uint32_t reg, const QJsonObject& rule)
    {
        // The rule brings the action, its parameters and the count; the target is added here. The
        // helper covers register writes alone, so a test that disturbs a read sends its own
        // control request.
        QJsonObject request = rule;
        request.insert("op", "fault");
        request.insert("camera", ip);
        request.insert("command", "WRITEREG");
        request.insert("address", QStringLiteral("0x%1").arg(reg, 0, 16));
        control(request);
    }

    QString status_text() const
    {
        // Joins the texts of all labels in the status bar, so a test can look for a word without
        // knowing which label carries it.
        QStringList texts;
        for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
            texts << label->text();
        return texts.join(QLatin1Char('|'));
    }

    bool wait_idle(int timeout_ms = 5000)
    {
        // Both flags are needed: the curve path waits for a delay between its last acknowledge and
        // the dialog, when the writes are done but the start is not. The condition is tested at
        // once, so an action that starts nothing returns without waiting.
        return QTest::qWaitFor([&] { return !page()->is_write_pending() && !page()->is_starting_spline(); }, timeout_ms);
    }

    bool current_busy() const
    {
        // No current camera counts as not busy.
        CameraMDI* camera = window->control_panel()->current_camera();
        return camera && camera->is_busy();
    }

    // The main window without cameras (playback tests).
    void start_without_cameras()
    {
        // The page exists without a camera but is disabled until a playback window is bound to it.
        window = new MainWindow(nullptr);
        window->show_main_window();
        window->control_panel()->openPanel(ControlPanel::PAGE_DISPLAY);
    }

    // Installs a curve dialog factory whose dialogs take their set-up from `next`.
    void install_curve_factory()
    {
        // The factory reads `next` when a dialog is made and not when it is installed, so a test
        // can change the outcome between two clicks.
        DISPLAY_DIALOGS::set_curve_dialog_factory(
            [this](bool is_mono, bool is_vardo, QPixmap*, int lut_id, QWidget*) -> std::unique_ptr<DisplayCurveDialog> {
                // Recorded before the availability check, so a request that gets no dialog still
                // counts; tests wait for the size of this list.
                curve_requests.append({ is_mono, is_vardo, lut_id });
                // A test that reads this time has to start the clock before it clicks.
                curve_request_ms = clock.elapsed();
                if (!curve_dialog_available)
                    return nullptr;
                // The page takes ownership of the dialog, so the settings are copied out of `next`
                // and the fixture's object stays for further requests.
                auto dialog = std::make_unique<FakeCurveDialog>();
                dialog->result = next.result;
                dialog->destination = next.destination;
                dialog->description = next.description;
                dialog->data = next.data;
                dialog->on_exec = next.on_exec;
                return dialog;
            });
    }

    // The arguments of one factory call, kept to check what the page found out about the camera
    // and its selected slot.
    struct CurveRequest {
        bool is_mono, is_vardo;
        int lut_id;
    };
    QList<CurveRequest> curve_requests;
    qint64 curve_request_ms = -1;
    bool curve_dialog_available = true;
    // A template that is copied from and not executed itself.
    FakeCurveDialog next;
    QElapsedTimer clock;
};

// ---- rows and the reset chain --------------------------------------------------------------------------

TEST_F(DisplayPageTest, RowsWriteTheirScaledValuesAndResetRestoresTheDefaults)
{
    // The start values come from kCameras: contrast 80 - 100 = -20, gamma default 120 / 100 =
    // 1.20, and red 300 / 256 = 1.171875, shown as 1.172 with the slider at 300 / 4 = 75.
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    EXPECT_EQ(ui()->spin_contrast->value(), -20);
    EXPECT_EQ(ui()->spin_gamma->text(), QStringLiteral("1.20"));
    EXPECT_EQ(ui()->sld_gamma->value(), 120);
    // open_page waits for the gains to reach the cache; the row can follow a little later, so the
    // slider is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->sld_red->value() == 75; }, 3000)) << ui()->sld_red->value();
    EXPECT_EQ(ui()->spin_red->text(), QStringLiteral("1.172"));
    EXPECT_TRUE(ui()->frm_rgb->isVisibleTo(page()));
    EXPECT_TRUE(ui()->frm_whitebal->isVisibleTo(page()));
    EXPECT_FALSE(ui()->frm_hdmi->isVisibleTo(page())) << "no HDMI on the newer camera";

    // Each row writes its scaled value.
    struct Edit {
        // A closure per row, because the rows differ in widget and in value type.
        std::function<void()> edit;
        uint32_t reg, value;
    };
    // The expected values are the scaled ones: -30 + 100 = 70, 20 + 100 = 120, 0.062 x 256 = 15.87
    // rounded to 16, and 4.0 x 256 = 1024.
    const Edit edits[] = {
        { [&] { ui()->spin_brightness->setValue(-30); }, 0xC034, 70 },
        { [&] { ui()->spin_contrast->setValue(20); }, 0xC038, 120 },
        { [&] { ui()->spin_red->setValue(0.078); }, 0xC040, 20 },
        { [&] { ui()->spin_green->setValue(0.062); }, 0xC044, 16 },
        { [&] { ui()->spin_blue->setValue(4.0); }, 0xC048, 1024 },
        // gamma keeps the camera's default in bits 31-16
        { [&] { ui()->spin_gamma->setValue(0.29); }, 0xC03C, 29 },
    };
    for (const Edit& edit : edits) {
        // A new position for each edit and a wait for its acknowledge keep the writes apart. The
        // comparison with a single pair also shows that moving the linked slider along causes no
        // second write.
        const qint64 before = marker();
        edit.edit();
        ASSERT_TRUE(wait_idle());
        EXPECT_EQ(display_writes(NEWER, before), (Pairs { { edit.reg, edit.value } }));
    }
    EXPECT_EQ(ui()->sld_red->value(), 5);
    EXPECT_EQ(ui()->sld_green->value(), 4);
    EXPECT_EQ(ui()->sld_gamma->value(), 29) << "the gamma the box shows, not a truncated one";
    // The page wrote a plain 29, and the camera kept its default of 120 in the upper half.
    EXPECT_EQ(camera_register(NEWER, 0xC03C), (120u << 16) | 29u);
    EXPECT_EQ(camera_register(NEWER, 0xC040), 20u);

    // Reset: one register per acknowledge, gamma to the camera's default; then the camera's values.
    const qint64 before = marker();
    ui()->pb_reset->click();
    ASSERT_TRUE(wait_idle());
    // The order is part of the expectation: brightness, contrast, gamma, then the three gains.
    // Gamma goes to this camera's default of 120 and not to a neutral 100.
    EXPECT_EQ(display_writes(NEWER, before),
        (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 120 }, { 0xC040, 256 }, { 0xC044, 256 }, { 0xC048, 256 } }));
    for (const QJsonObject& e : commands(NEWER, QStringLiteral("WRITEREG"), before)) {
        // Registers outside the display list are not counted, so other traffic sharing a command
        // would not matter here.
        int display = 0;
        for (const uint32_t reg : selvane_test::log_addresses(e))
            display += kDisplayRegisters.contains(reg) ? 1 : 0;
        EXPECT_LE(display, 1) << "one display register per command";
    }
    // The rows follow the camera's values after the chain, so they are waited for: gain 256 puts
    // the sliders at 64 and gamma 120 puts its slider at 120.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return ui()->spin_brightness->value() == 0 && ui()->spin_contrast->value() == 0
            && ui()->sld_gamma->value() == 120 && ui()->sld_red->value() == 64 && ui()->sld_blue->value() == 64;
    }, 5000));
    EXPECT_EQ(camera_register(NEWER, 0xC03C), (120u << 16) | 120u);
}

TEST_F(DisplayPageTest, RefusedOrUnansweredWriteEndsTheChainAndRefreshes)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);

    // A refusal mid-reset: the chain ends there, the status bar names it, the rows are read again.
    fault(NEWER, 0xC038, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    // Taken after the fault is set up, so the list starts with the reset. The fault applies once,
    // which lets later writes to 0xC038 succeed.
    qint64 before = marker();
    ui()->pb_reset->click();
    ASSERT_TRUE(wait_idle());
    // Brightness was accepted and contrast refused; gamma and the gains are not sent any more.
    EXPECT_EQ(display_writes(NEWER, before), (Pairs { { 0xC034, 100 }, { 0xC038, 100 } }));
    EXPECT_TRUE(status_text().contains(QStringLiteral("0xc038"))) << status_text().toStdString();
    EXPECT_TRUE(status_text().contains(QStringLiteral("10.77.0.12"))) << status_text().toStdString();
    EXPECT_TRUE(status_text().contains(KX_comm::gev_status_to_string(0x8002))) << status_text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return read_within(NEWER, before, 0xC038, 2000); }, 3000)) << "no group read followed";
    // Brightness took its 100 and shows 0, while the refused contrast stayed at 80 and shows -20.
    // The rows thus display what the camera holds and not what the reset intended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_brightness->value() == 0 && ui()->spin_contrast->value() == -20; }, 3000))
        << "the camera's values are shown";

    // A lost acknowledge: the same after the hub's time-out.
    window->set_status_text(QString());
    // The acknowledge of gamma is dropped once. Contrast is accepted this time, so the chain gets
    // one register further than before.
    fault(NEWER, 0xC03C, { { "action", "drop" }, { "count", 1 } });
    before = marker();
    ui()->pb_reset->click();
    ASSERT_TRUE(wait_idle(5000));
    EXPECT_EQ(display_writes(NEWER, before), (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 120 } }));
    EXPECT_TRUE(status_text().contains(QStringLiteral("0xc03c"))) << status_text().toStdString();
    // The limit is counted from the write, so it has to include the hub's time-out as well as the
    // read itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return read_within(NEWER, before, 0xC03C, 3000); }, 5000)) << "no group read followed";

    // The page writes again afterwards, also before the rows' new read has come in (fault: the
    // reset took the gamma default from the emptied cache and wrote gamma 0, which the camera
    // refuses).
    hub()->invalidate_cache(camera_key(NEWER), 0xC03C);
    before = marker();
    window->set_status_text(QString());
    ui()->pb_reset->click();
    ASSERT_TRUE(wait_idle());
    // The complete chain with gamma 120 shows that the default was fetched again after its cache
    // entry had gone.
    EXPECT_EQ(display_writes(NEWER, before),
        (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 120 }, { 0xC040, 256 }, { 0xC044, 256 }, { 0xC048, 256 } }))
        << status_text().toStdString();

    // A busy camera (autosave) is not written to: the edit ends at once and says so.
    set_register(NEWER, 0xA050, 0x10000000);
    // The window learns of the changed register by reading it, so the test waits until the camera
    // counts as busy before it edits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->find_camera_window(camera_key(NEWER)) && current_busy(); }, 5000));
    before = marker();
    ui()->spin_brightness->setValue(10);
    // Checked without waiting: the refused edit must not leave a write pending, or later edits
    // would be held up.
    EXPECT_FALSE(page()->is_write_pending());
    EXPECT_TRUE(status_text().contains(QStringLiteral("busy"))) << status_text().toStdString();
    set_register(NEWER, 0xA050, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !current_busy(); }, 5000));
    ui()->spin_brightness->setValue(20);
    ASSERT_TRUE(wait_idle());
    // The position was taken before the edit made while the camera was busy. A single write of 120
    // therefore shows that the earlier edit, which would have been 110, was neither sent nor kept
    // for later.
    EXPECT_EQ(display_writes(NEWER, before), (Pairs { { 0xC034, 120 } }));
}

TEST_F(DisplayPageTest, ChainFinishesWhileCollapsedAndIgnoresOtherPagesWrites)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);

    // Collapsed (by the dock's accordion) mid-chain.
    fault(NEWER, 0xC034, { { "action", "delay" }, { "delay_ms", 200 }, { "count", 1 } });
    // The first acknowledge is held back for 200 ms, so that the page is collapsed while the chain
    // still has five registers to go.
    qint64 before = marker();
    ui()->pb_reset->click();
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    // Makes sure that the rest of the test really runs with the page collapsed.
    ASSERT_FALSE(page()->is_expanded());
    ASSERT_TRUE(wait_idle());
    // All six registers arrive, the last of them being the blue gain checked below.
    EXPECT_EQ(display_writes(NEWER, before).size(), 6);
    EXPECT_EQ(camera_register(NEWER, 0xC048), 256u);

    // Record Settings writes 0xC094 (refused) while the chain waits for 0xC034: the chain goes on
    // one register per acknowledge and the refusal's status stays for its writer.
    window->control_panel()->openPanel(ControlPanel::PAGE_DISPLAY);
    // Moves brightness away from neutral again, so the second reset has something to bring back.
    // Waiting for the acknowledge keeps this write out of the next list.
    ui()->spin_brightness->setValue(40);
    ASSERT_TRUE(wait_idle());
    window->set_status_text(QString());
    fault(NEWER, 0xC034, { { "action", "delay" }, { "delay_ms", 200 }, { "count", 1 } });
    fault(NEWER, 0xC094, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    // With 0xC034 delayed again, the other page's refusal comes in while the reset is waiting for
    // its own acknowledge.
    before = marker();
    ui()->pb_reset->click();
    auto* record_settings
        = qobject_cast<SVPanelWidget*>(window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    ASSERT_NE(record_settings, nullptr);
    // Written through the other page, which makes that page the one the result belongs to.
    record_settings->write_camera_register(0xC094, 0x80000000u, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(NEWER, 0xC094, before).isEmpty(); }, 3000));
    ASSERT_TRUE(wait_idle());
    const Pairs writes = display_writes(NEWER, before);
    // 0xC094 is a display register as well and appears in the list. Its place among the chain's
    // writes depends on timing, so it is taken out before the order is compared.
    Pairs chain;
    for (const auto& pair : writes)
        if (pair.first != 0xC094)
            chain.append(pair);
    EXPECT_EQ(chain,
        (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 120 }, { 0xC040, 256 }, { 0xC044, 256 }, { 0xC048, 256 } }));
    // The status can still be fetched from the hub, so the display page has left it there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub()->take_write_status(camera_key(NEWER), 0xC094) == 0x8002; }, 1000))
        << "the display page took Record Settings' status";
    EXPECT_FALSE(status_text().contains(QStringLiteral("0xc094"))) << status_text().toStdString();
}

// ---- HDMI and sensor types ------------------------------------------------------------------------------

TEST_F(DisplayPageTest, HdmiIsSwitchedOffWhenTheImageExceeds1080p)
{
    start(kCameras, { OLDER, NEWER });
    // The older camera starts at 1280 x 1024 with 0x80000003, which fits in 1080p and shows format
    // 3 in the combo box.
    ASSERT_NE(open_page(OLDER, 50), nullptr);
    EXPECT_TRUE(ui()->frm_hdmi->isVisibleTo(page()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_hdmi->currentText() == QStringLiteral("1080p30"); }, 3000));
    EXPECT_TRUE(ui()->cb_hdmi->isEnabled());
    EXPECT_FALSE(ui()->lbl_hdmi_status->isVisibleTo(page()));

    const qint64 before = marker();
    // 1088 lines are more than 1080, although the width of 1280 still fits; one dimension is
    // enough.
    set_register(OLDER, 0xD304, 1088);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui()->cb_hdmi->isEnabled(); }, 3000));
    EXPECT_EQ(ui()->cb_hdmi->currentText(), QStringLiteral("Disabled"));
    EXPECT_TRUE(ui()->lbl_hdmi_status->isVisibleTo(page()));
    EXPECT_EQ(ui()->lbl_hdmi_status->text(), QStringLiteral("(ROI exceeds 1080P!)"));
    // The page does not stop at showing "Disabled" but writes 0 to the camera. Comparing the whole
    // list also rules out repeated writes while the image stays too large.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0xC094, before) == QList<uint32_t> { 0 }; }, 3000))
        << QTest::toString(written(OLDER, 0xC094, before));
    EXPECT_EQ(camera_register(OLDER, 0xC094), 0u);

    set_register(OLDER, 0xD304, 1024);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_hdmi->isEnabled(); }, 5000)) << "enabled again at a refresh";
    EXPECT_FALSE(ui()->lbl_hdmi_status->isVisibleTo(page()));
    // A smaller image makes the choice available again but does not bring the old format back: the
    // single 0 remains the last write.
    EXPECT_EQ(written(OLDER, 0xC094, before), QList<uint32_t> { 0 }) << "written once";
}

TEST_F(DisplayPageTest, MonochromeSensorHasNoColourRowsAndAnUnknownOneDisablesThePage)
{
    // This camera has its own description without register values, so brightness is neutral and
    // open_page is given row 0.
    const char* const cameras = R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.12", "generation": "newer", "sensor": "AL5M"}]})json";
    start(cameras, { NEWER });
    // Taken before the page opens, because the reads made while opening are the ones under test.
    const qint64 before = marker();
    ASSERT_NE(open_page(NEWER, 0), nullptr);
    // The read of brightness must have been seen first; otherwise the check that no gain was read
    // could pass because nothing had been read yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return read_after(NEWER, before, 0xC034); }, 5000));
    EXPECT_FALSE(ui()->frm_rgb->isVisibleTo(page()));
    EXPECT_FALSE(ui()->frm_whitebal->isVisibleTo(page()));
    EXPECT_FALSE(ui()->pb_autowb->isVisibleTo(page()));
    EXPECT_FALSE(read_after(NEWER, before, 0xC040)) << "no gains read of a monochrome camera";

    set_register(NEWER, 0xC064, 0x5A5A5A5A);  // "ZZZZ"
    // A sensor code the page does not know turns the page off while the camera stays connected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page()->isEnabled(); }, 3000));
}

// ---- white balance -----------------------------------------------------------------------------------

TEST_F(DisplayPageTest, CustomWhiteBalanceWritesTheSavedGainsAndTheMeasuredTemperature)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    // The combo box has to show the camera's own mode first, so that the change to custom below is
    // a real change of index.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->cb_white_balance->currentIndex() == 3; }, 3000));

    qint64 before = marker();
    ui()->cb_white_balance->setCurrentIndex(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return display_writes(NEWER, before).size() == 4; }, 3000));
    // The mode is written before the gains. No custom gains have been remembered yet, so all three
    // start at 4096.
    EXPECT_EQ(display_writes(NEWER, before), (Pairs { { 0xC05C, 4 }, { 0xC27C, 4096 }, { 0xC278, 4096 }, { 0xC274, 4096 } }));
    EXPECT_TRUE(ui()->pb_whitebal_cal->isVisibleTo(page()));

    // Leaving custom mode remembers the camera's custom gains; coming back writes them.
    set_register(NEWER, 0xC27C, 5000);
    set_register(NEWER, 0xC278, 4500);
    set_register(NEWER, 0xC274, 4000);
    // The page takes the gains to remember from what has been read, so the last of the three
    // values must have reached the cache before custom mode is left.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(NEWER), 0xC274, nullptr) == 4000; }, 3000));
    // The mode has to be known as 4 as well, so that the next change counts as leaving custom
    // mode.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(NEWER), 0xC05C, nullptr) == 4; }, 5000));
    before = marker();
    // Two changes without a wait between them: the writes have to queue up in order, and the gains
    // belong to the second change.
    ui()->cb_white_balance->setCurrentIndex(0);
    ui()->cb_white_balance->setCurrentIndex(4);
    ASSERT_TRUE(QTest::qWaitFor([&] { return display_writes(NEWER, before).size() == 5; }, 3000));
    // Mode 0 is written alone. Mode 4 is followed by the three remembered gains in place of 4096.
    EXPECT_EQ(display_writes(NEWER, before),
        (Pairs { { 0xC05C, 0 }, { 0xC05C, 4 }, { 0xC27C, 5000 }, { 0xC278, 4500 }, { 0xC274, 4000 } }));

    // Custom white balance with a fake dialog, accepted at 5600 K.
    bool main_hidden_meanwhile = false;
    FakeWhiteBalanceDialog* last = nullptr;
    int result = 1;
    // The factory refers to the locals of this test, so changing `result` further down decides the
    // outcome of the next dialog. TearDown removes it.
    DISPLAY_DIALOGS::set_white_balance_dialog_factory([&](QWidget*) -> std::unique_ptr<DisplayWhiteBalanceDialog> {
        auto dialog = std::make_unique<FakeWhiteBalanceDialog>();
        dialog->result = result;
        // Records, at the time the dialog would be open, whether the main window is out of the
        // way.
        dialog->on_exec = [&] { main_hidden_meanwhile = !window->isVisible(); };
        last = dialog.get();
        return dialog;
    });
    // Switched on beforehand, so that the check after the dialog shows the page switching it off.
    window->get_histogram_action()->setChecked(true);
    before = marker();
    // The fake dialog returns at once, so the click comes back after the whole sequence and the
    // window state can be checked without a wait.
    ui()->pb_whitebal_cal->click();
    EXPECT_TRUE(main_hidden_meanwhile);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->get_histogram_action()->isChecked());
    EXPECT_EQ(ui()->lbl_cct->text(), QStringLiteral("[CCT=5600K]"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return display_writes(NEWER, before).size() == 4; }, 3000));
    // The gains go to 4096 first, so the measurement starts from neutral, and the measured
    // temperature follows in 0xC280.
    EXPECT_EQ(display_writes(NEWER, before), (Pairs { { 0xC27C, 4096 }, { 0xC278, 4096 }, { 0xC274, 4096 }, { 0xC280, 5600 } }));
    EXPECT_EQ(camera_register(NEWER, 0xC280), 5600u);

    // Cancelled: the remembered gains.
    result = 0;
    before = marker();
    ui()->pb_whitebal_cal->click();
    // Three neutral writes come before the dialog and three remembered gains after it. The first
    // three are skipped in the comparison, and no temperature is written after a cancel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return display_writes(NEWER, before).size() == 6; }, 3000));
    EXPECT_EQ(display_writes(NEWER, before).mid(3), (Pairs { { 0xC27C, 5000 }, { 0xC278, 4500 }, { 0xC274, 4000 } }));

    // The temperature belongs to the camera it was measured on: another camera's page shows none,
    // and the page of the measured camera shows it again.
    ASSERT_NE(open_page(OLDER, 50), nullptr);
    EXPECT_EQ(ui()->lbl_cct->text(), QString());
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    EXPECT_EQ(ui()->lbl_cct->text(), QStringLiteral("[CCT=5600K]"));
}

// ---- curves ----------------------------------------------------------------------------------------------

TEST_F(DisplayPageTest, AcceptedCurveGoesToItsSlotInPieces)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    install_curve_factory();
    // The dialog will report an accepted curve for slot 3 with a block of 3296 bytes.
    next.result = 1;
    next.destination = 3;
    next.description = QStringLiteral("Punchy");
    next.data = rgb_block(QStringLiteral("Punchy"));
    // Started before the click, so the measured time covers the six acknowledged writes and the
    // delay before the dialog.
    clock.start();
    const qint64 before = marker();
    ui()->pb_use_curves->click();
    EXPECT_NE(QApplication::overrideCursor(), nullptr) << "busy while the camera is prepared";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !curve_requests.isEmpty(); }, 5000));
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A colour camera of the newer generation gives false for both flags. No curve is selected,
    // and the dialog is then opened on slot 1.
    EXPECT_FALSE(curve_requests.first().is_mono);
    EXPECT_FALSE(curve_requests.first().is_vardo);
    EXPECT_EQ(curve_requests.first().lut_id, 1);

    // Neutral values first, then (after the last acknowledge and the delay) the dialog.
    const Pairs writes = display_writes(NEWER, before);
    // Guards the comparison below, which takes the first six entries.
    ASSERT_GE(writes.size(), 6);
    // Preparation sets gamma to the neutral 100, unlike a reset, which would write this camera's
    // default of 120.
    EXPECT_EQ(writes.mid(0, 6),
        (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 100 }, { 0xC040, 256 }, { 0xC044, 256 }, { 0xC048, 256 } }));
    EXPECT_GE(curve_request_ms, PanelDisplay::SPLINE_DIALOG_DELAY);

    // Slot 3: its number, seven pieces, then the selection.
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(NEWER, 0xC030, before).contains(3); }, 3000));
    // Register writes and memory writes are put into one list, because their order relative to
    // each other is what counts: the slot number has to precede the data, and the selection has to
    // follow it.
    QList<QPair<QString, qint64>> sequence;  // (what, seq)
    // An empty command name asks for all commands, so the log order is kept across both kinds.
    for (const QJsonObject& e : commands(NEWER, QString(), before)) {
        const QString cmd = e.value("cmd").toString();
        const QList<uint32_t> addresses = selvane_test::log_addresses(e);
        // The first eight hex digits of the data are the 4-byte offset in the block. 000001fc is
        // 508 and 00000be8 is 3048, the start of the last piece, which has 252 bytes with its
        // offset.
        if (cmd == "WRITEMEM" && addresses.value(0) == 0xC2C0)
            sequence.append({ QStringLiteral("mem %1 %2").arg(e.value("data").toString().left(8)).arg(e.value("count").toInt()), 0 });
        else if (cmd == "WRITEREG" && addresses.contains(0xC2C0))
            sequence.append({ QStringLiteral("slot %1").arg(selvane_test::log_values(e).value(addresses.indexOf(0xC2C0))), 0 });
        else if (cmd == "WRITEREG" && addresses.contains(0xC030))
            sequence.append({ QStringLiteral("select %1").arg(selvane_test::log_values(e).value(addresses.indexOf(0xC030))), 0 });
    }
    QStringList seen;
    for (const auto& entry : sequence)
        seen << entry.first;
    // the selection the dialog started from (0) comes back before the transfer
    EXPECT_EQ(seen,
        (QStringList { "select 0", "slot 3", "mem 00000000 512", "mem 000001fc 512", "mem 000003f8 512",
            "mem 000005f4 512", "mem 000007f0 512", "mem 000009ec 512", "mem 00000be8 252", "select 3" }));
    // Reads the slot back from the emulator; equal bytes show that the seven pieces were put
    // together at the right offsets.
    const QJsonObject slot = control({ { "op", "lut_slot" }, { "camera", NEWER }, { "slot", 3 } });
    EXPECT_EQ(QByteArray::fromHex(slot.value("block").toString().toLatin1()), next.data);
    EXPECT_EQ(slot.value("description").toString(), QStringLiteral("Punchy"));
    EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("3: Punchy"));
    EXPECT_FALSE(refusals_after(before));
}

TEST_F(DisplayPageTest, CancelledCurveRestoresTheValuesWithoutGainsOnTheOlderCamera)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 50), nullptr);
    install_curve_factory();
    // The dialog will be cancelled, so no curve is transferred and the former values have to come
    // back.
    next.result = 0;
    clock.start();
    const qint64 before = marker();
    ui()->pb_use_curves->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !curve_requests.isEmpty(); }, 5000));
    ASSERT_TRUE(wait_idle());
    // The flag is true for the older generation, and the missing gains in the restore below go
    // with it.
    EXPECT_TRUE(curve_requests.first().is_vardo);
    // Brightness was 150 before the preparation set it to 100, so this value shows the restore on
    // the camera itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera_register(OLDER, 0xC034) == 150; }, 3000));
    const Pairs writes = display_writes(OLDER, before);
    // neutral, the selection back, then brightness, contrast and gamma restored (no gains)
    EXPECT_EQ(writes,
        (Pairs { { 0xC034, 100 }, { 0xC038, 100 }, { 0xC03C, 100 }, { 0xC040, 256 }, { 0xC044, 256 }, { 0xC048, 256 },
            { 0xC030, 0 }, { 0xC034, 150 }, { 0xC038, 100 }, { 0xC03C, 100 } }));
    // Red started at 300 and was set to 256 by the preparation; the restore leaves it there.
    EXPECT_EQ(camera_register(OLDER, 0xC040), 256u) << "the older camera's gains stay neutral";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DisplayPageTest, RefusedPreparationRestoresTheValuesAndCurvesWorkAgain)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    install_curve_factory();
    next.result = 0;
    // The second of the preparation's writes is refused once. The restore writes the same register
    // later and has to succeed.
    fault(NEWER, 0xC038, { { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    qint64 before = marker();
    ui()->pb_use_curves->click();
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is restored";
    // The dialog expects a neutral picture, so a preparation that did not complete must not lead
    // to one.
    EXPECT_TRUE(curve_requests.isEmpty()) << "no dialog after a refused preparation";
    // The newer camera gets its red gain of 300 back too, along with brightness 150 and contrast
    // 80.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return camera_register(NEWER, 0xC034) == 150 && camera_register(NEWER, 0xC038) == 80
            && camera_register(NEWER, 0xC040) == 300;
    }, 3000)) << QTest::toString(display_writes(NEWER, before));
    EXPECT_TRUE(status_text().contains(QStringLiteral("0xc038"))) << status_text().toStdString() << ", writes "
                                                                  << QTest::toString(display_writes(NEWER, before));

    // A dialog that cannot be made ends the same way.
    curve_dialog_available = false;
    ui()->pb_use_curves->click();
    // The fake factory notes the request before it returns null, so the size of the list shows
    // that the preparation had gone through this time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return curve_requests.size() == 1; }, 5000));
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The preparation had set brightness to 100, so 150 shows that the values are restored without
    // a dialog as well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera_register(NEWER, 0xC034) == 150; }, 3000));

    // The LUT selection the preparation starts from is not answered: nothing was written yet.
    window->set_status_text(QString());
    // This fault concerns a read, which the `fault` helper does not cover, so the request is built
    // here.
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "READREG" }, { "address", "0xC030" },
        { "action", "drop" }, { "count", 1 } });
    // With the value gone from the cache the page has to ask the camera for the selection, and
    // that read goes unanswered.
    hub()->invalidate_cache(camera_key(NEWER), 0xC030);
    before = marker();
    ui()->pb_use_curves->click();
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The selection is needed before the first neutral value is written. Without it the page stops
    // early and has nothing to restore.
    EXPECT_TRUE(display_writes(NEWER, before).isEmpty());
    EXPECT_TRUE(status_text().contains(QStringLiteral("0xc030"))) << status_text().toStdString();

    // And "Use Curves" works again.
    curve_dialog_available = true;
    before = marker();
    ui()->pb_use_curves->click();
    // The second request in all: the refused preparation and the unanswered read added none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return curve_requests.size() == 2; }, 5000));
    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera_register(NEWER, 0xC040) == 300; }, 3000));
}

TEST_F(DisplayPageTest, LutSelectionShowsTheSlotDescription)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("No curve selected."));
    qint64 before = marker();
    // 0x23 still means slot 3, so the bits above the slot number do not take part in the choice.
    set_register(NEWER, 0xC030, 0x23);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->lbl_lut->text() == QStringLiteral("3: Linear 3"); }, 3000))
        << ui()->lbl_lut->text().toStdString();
    // To get the description, the page first writes the slot number to 0xC2C0 and then reads the
    // memory there, each once.
    EXPECT_EQ(written(NEWER, 0xC2C0, before), QList<uint32_t> { 3 });
    EXPECT_EQ(lut_reads(NEWER, before), 1);
    set_register(NEWER, 0xC030, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->lbl_lut->text() == QStringLiteral("No curve selected."); }, 3000));
    // Taken after the label has changed back, so the reads of the first selection are not counted.
    before = marker();
    set_register(NEWER, 0xC030, 3);
    // A fixed wait, since the absence of a read cannot be waited for.
    QTest::qWait(500);
    EXPECT_EQ(lut_reads(NEWER, before), 0) << "slot 3 was the last one asked for";
    EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("No curve selected."));
}

// ---- playback ---------------------------------------------------------------------------------------------

TEST_F(DisplayPageTest, PlaybackWindowDrivesItsOwnProcessing)
{
    start_without_cameras();
    FakePlayback playback;
    EXPECT_FALSE(page()->isEnabled());
    // A widget without the playback interface is passed over, and the page stays unbound and
    // disabled.
    QWidget not_a_playback;
    page()->playback_connect(&not_a_playback);
    EXPECT_EQ(page()->bound_playback(), nullptr);
    EXPECT_FALSE(page()->isEnabled());

    page()->playback_connect(&playback);
    EXPECT_TRUE(page()->isEnabled());
    // Asked relative to the page, so the answer is about the combo box's own state and not about
    // its parents.
    EXPECT_FALSE(ui()->cb_hdmi->isEnabledTo(page()));
    EXPECT_EQ(ui()->spin_brightness->value(), 30);
    EXPECT_EQ(ui()->spin_contrast->value(), -10);
    EXPECT_DOUBLE_EQ(ui()->spin_gamma->value(), 1.5);
    EXPECT_EQ(ui()->spin_red->text(), QStringLiteral("1.000")) << "an unset red gain";
    EXPECT_DOUBLE_EQ(ui()->spin_green->value(), 1.25);
    // 320 / 4 = 80, the same slider scale as for a camera.
    EXPECT_EQ(ui()->sld_green->value(), 80);
    EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("No curve selected."));
    // Filling the rows changes the widgets. The exact list shows that these changes do not come
    // back to the window as setter calls.
    EXPECT_EQ(playback.calls, QStringList { "colorize(0)" }) << "binding writes nothing back";

    // A window drawing a curve in place of a gamma reports gamma 0: the row shows the neutral
    // gamma the window returns to without the curve, not its floor of 0.10.
    playback.gamma = 0;
    // Binding the same window again makes the page read its values anew.
    page()->playback_connect(&playback);
    EXPECT_DOUBLE_EQ(ui()->spin_gamma->value(), 1.0);
    EXPECT_EQ(ui()->sld_gamma->value(), 100);
    playback.gamma = 150;
    page()->playback_connect(&playback);
    EXPECT_DOUBLE_EQ(ui()->spin_gamma->value(), 1.5);

    // Gamma: the window gets the rounded value, the curve label is reset and the frame refreshed.
    for (const auto& [spin, expected] : { std::pair { 0.29, 29u }, std::pair { 1.5, 150u } }) {
        // A text put in by hand, so that its replacement shows the reset of the label at each
        // gamma change.
        ui()->lbl_lut->setText(QStringLiteral("3: Something"));
        playback.calls.clear();
        ui()->spin_gamma->setValue(spin);
        // One setter and one redraw per edit; 0.29 arrives as 29 and 1.5 as 150.
        EXPECT_EQ(playback.calls, (QStringList { QStringLiteral("setGamma(%1)").arg(expected), "refreshFrame" }));
        EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("No curve selected."));
    }
    playback.calls.clear();
    ui()->spin_blue->setValue(0.078);
    // The same scaling as for the camera's gain register: 0.078 x 256 = 19.968, rounded to 20.
    EXPECT_EQ(playback.calls, (QStringList { "setBlue(20)", "refreshFrame" }));

    // White balance goes to the window; a colour capture shows "Auto White Balance" instead.
    playback.calls.clear();
    // The index of the combo box is handed to the window unchanged as the mode.
    ui()->cb_white_balance->setCurrentIndex(1);
    EXPECT_EQ(playback.calls, (QStringList { "setWhiteBalanceMode(1)", "refreshFrame" }));
    // In playback the sensor type comes from the recording and is passed in by call. A colour type
    // swaps the mode row for the button.
    page()->update_sensor_type(0x58394843);  // "X9HC"
    EXPECT_TRUE(ui()->pb_autowb->isVisibleTo(page()));
    EXPECT_FALSE(ui()->frm_whitebal->isVisibleTo(page()));
    playback.calls.clear();
    ui()->pb_autowb->click();
    EXPECT_EQ(playback.calls, (QStringList { "requestAutoWhiteBalance", "refreshFrame" }));

    // Reset.
    playback.uses_capture_lut = true;
    playback.calls.clear();
    ui()->pb_reset->click();
    // Gamma goes to 100 here, because a playback window has no camera default. The capture LUT is
    // switched off, and one redraw at the end covers all the changes.
    EXPECT_EQ(playback.calls,
        (QStringList { "setBrightness(100)", "setContrast(100)", "setGamma(100)", "setRed(256)", "setGreen(256)",
            "setBlue(256)", "resetAutoWbGains", "setUseCaptureLut(0)", "refreshFrame" }));
    EXPECT_EQ(ui()->spin_brightness->value(), 0);
    EXPECT_DOUBLE_EQ(ui()->spin_gamma->value(), 1.0);

    // An accepted curve (one curve without capture metadata) installs an 8-bit gamma LUT.
    install_curve_factory();
    next.result = 1;
    next.destination = 2;
    next.description = QStringLiteral("Soft");
    // The size for a single curve. The zero bytes leave the type at 0, which is valid for this
    // size.
    next.data = QByteArray(1120, '\0');
    // A falling curve from byte 96 on: entry 0 holds 255 and entry 1023 holds 255 - 255 = 0, so an
    // unchanged or reversed table would be noticed.
    for (int i = 0; i < 1024; ++i)
        next.data[96 + i] = static_cast<char>(255 - i / 4);
    playback.calls.clear();
    ui()->pb_use_curves->click();
    // No wait is needed: in playback there is no camera to prepare, and the click runs through the
    // dialog to its end.
    ASSERT_EQ(curve_requests.size(), 1);
    EXPECT_TRUE(curve_requests.first().is_mono);
    // The current frame is loaded to give the dialog a picture to work on.
    EXPECT_TRUE(playback.calls.contains(QStringLiteral("loadFrame(7)")));
    EXPECT_TRUE(playback.calls.contains(QStringLiteral("set8bitGammaLut")));
    // 1024 table entries become 256. The check also protects first() and last() below, which need
    // a table that is not empty.
    ASSERT_EQ(playback.gamma_lut.size(), 256);
    EXPECT_EQ(playback.gamma_lut.first(), 255);
    EXPECT_EQ(playback.gamma_lut.last(), 0);
    EXPECT_EQ(ui()->lbl_lut->text(), QStringLiteral("2: Soft"));
    EXPECT_FALSE(page()->is_starting_spline());

    // Unbinding without a camera disables the page and gives the HDMI combo back.
    page()->playback_disconnect();
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(ui()->cb_hdmi->isEnabledTo(page()));
    EXPECT_EQ(page()->bound_playback(), nullptr);
}

// ---- assistants ----------------------------------------------------------------------------------------

TEST_F(DisplayPageTest, AssistantsKeepTheirSwitchesAndColoursInTheSettings)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    EXPECT_FALSE(ui()->chk_colorize->isChecked());
    // Red is the colour shown when the settings hold none.
    EXPECT_EQ(ui()->pb_colorize_color->styleSheet(), QStringLiteral("background-color:rgb(255,0,0)"));

    // A click takes effect in two places: the static switch the video drawing uses and the stored
    // setting.
    ui()->chk_colorize->click();
    EXPECT_TRUE(CameraVideo::colorize_enabled);
    EXPECT_TRUE(QSettings().value(QStringLiteral("Colorize/enable")).toBool());
    ui()->chk_focus_assist->click();
    EXPECT_TRUE(CameraVideo::focus_assist_enabled);

    QString title;
    // The replaced chooser checks the colour it is offered and returns green without opening a
    // dialog.
    DISPLAY_DIALOGS::set_color_chooser([&](const QColor& initial, QWidget*, const QString& t) {
        title = t;
        EXPECT_EQ(initial.rgba(), 0xFFFF0000u);
        return QColor(0, 255, 0);
    });
    ui()->pb_colorize_color->click();
    EXPECT_EQ(title, QStringLiteral("Select Color"));
    // The colour is stored as a number with alpha, red, green and blue from the top byte down, so
    // opaque green is 0xFF00FF00.
    EXPECT_EQ(QSettings().value(QStringLiteral("Colorize/color")).toUInt(), 0xFF00FF00u);
    EXPECT_EQ(ui()->pb_colorize_color->styleSheet(), QStringLiteral("background-color:rgb(0,255,0)"));
    // An invalid colour is what a cancelled chooser returns. The page must then leave the key
    // absent and not store black.
    DISPLAY_DIALOGS::set_color_chooser([](const QColor&, QWidget*, const QString&) { return QColor(); });
    ui()->pb_focus_assist_color->click();
    EXPECT_FALSE(QSettings().contains(QStringLiteral("FocusAssist/color"))) << "a cancelled choice changes nothing";

    // In playback mode focus assist only stores the setting.
    window->control_panel()->disconnectPanels();
    FakePlayback playback;
    page()->playback_connect(&playback);
    // Drops the colorize call made by the binding itself, so the list below holds what the clicks
    // cause.
    playback.calls.clear();
    CameraVideo::focus_assist_enabled = false;
    ui()->chk_focus_assist->click();
    EXPECT_FALSE(ui()->chk_focus_assist->isChecked());
    EXPECT_FALSE(QSettings().value(QStringLiteral("FocusAssist/enable")).toBool());
    EXPECT_FALSE(CameraVideo::focus_assist_enabled);
    // No call and no redraw reach the window for focus assist.
    EXPECT_TRUE(playback.calls.isEmpty());
    ui()->chk_colorize->click();
    // Colorize was switched on earlier in this test, so this click turns it off. Unlike focus
    // assist, it goes to the playback window and redraws the frame.
    EXPECT_EQ(playback.calls, (QStringList { "colorize(0)", "refreshFrame" }));
    // The fake is a local of this test, so it is unbound before it is destroyed.
    page()->playback_disconnect();
}

// Pictures of the page on the older camera (HDMI row), on the newer colour camera and bound to a
// playback window, written when SELVANE_SCREENSHOT_DIR names a folder (run under Xvfb to look at them).
TEST_F(DisplayPageTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    // Skipped without the variable, so an ordinary run writes no files.
    if (folder.isEmpty())
        GTEST_SKIP() << "SELVANE_SCREENSHOT_DIR not set";
    start(kCameras, { OLDER, NEWER });
    window->resize(1400, 1100);
    const auto shoot = [&](const QString& name) {
        // Gives the page time to finish its reads and layout before the picture is taken.
        QTest::qWait(600);
        const QImage image = window->control_panel()->grab().toImage();
        // The folder has to exist already; saving an image does not create it.
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name));
    };
    ASSERT_NE(open_page(OLDER, 50), nullptr);
    shoot(QStringLiteral("display-older.png"));
    ASSERT_NE(open_page(NEWER, 50), nullptr);
    // Selects a curve, so that the picture shows a slot description in the label.
    set_register(NEWER, 0xC030, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->lbl_lut->text() == QStringLiteral("2: Linear 2"); }, 3000));
    shoot(QStringLiteral("display-newer.png"));
    // The cameras are taken off the panels first, so the page is free for the playback window.
    window->control_panel()->disconnectPanels();
    FakePlayback playback;
    page()->playback_connect(&playback);
    // A colour capture, so that the picture includes the "Auto White Balance" button.
    page()->update_sensor_type(0x58394843);
    shoot(QStringLiteral("display-playback.png"));
    page()->playback_disconnect();
}

} // namespace display_page_test
}  // namespace
