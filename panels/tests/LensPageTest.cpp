// The lens page: its documents applied to the controls (without a camera), and in a real main window
// against the emulated cameras: binding to either generation, enabling by camera state, zoom,
// power, aperture, focus and autofocus commands on the command log, refused commands, malformed and
// empty documents, the bounds of its requests, power cycles, a language change, and the values
// capture saving takes through the main window's shell.
#include "CameraWindowTestSupport.h"
#include "ControlPanel.h"
#include "LensDocuments.h"
#include "PanelLens.h"
#include "SaveShell.h"
#include "kxSlider.h"
#include "kxSwitchButton.h"
#include "ui_PanelLens.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTranslator>

#include <mutex>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace lens_page_test {

// A malformed literal is recorded as a failure but does not stop the test; the caller then gets an
// empty object.
QJsonObject json(const char* text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(text);
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

// With 64 divisions the zoom positions run from 0 to 63, and "ez_enable" is what makes the zoom
// controls usable.
const char* const kTalkingInfo = R"({"connected": true, "powered": true, "talking": true, "name": "Zoom 12-32 mm",
    "focal_len_wide": 12, "focal_len_tele": 32, "zoom_divisions": 64, "ez_enable": true})";

// A status of a talking lens with some members replaced.
QJsonObject status_with(const QJsonObject& changes)
{
    // This base puts infinity at the low end of the focus range and the position in its middle.
    // Inserting a member that is already there replaces it, so a test names just what it changes.
    QJsonObject status = json(R"({"connected": true, "powered": true, "talking": true, "f_minimum": 2.8,
        "f_maximum": 22, "f_number": 4.0, "focus_inf": 0, "focus_near": 1000, "focus_pos": 500, "focus_min": 200,
        "zoom_pos": 0, "focal_len": 12, "manual_focus": false})");
    for (auto it = changes.begin(); it != changes.end(); ++it)
        status.insert(it.key(), it.value());
    return status;
}

// A page without dock or camera with the information of a talking lens applied.
std::unique_ptr<PanelLens> page_with_lens()
{
    // The information goes in before any status, so the page already knows the lens and its zoom
    // divisions when a test applies one.
    auto page = std::make_unique<PanelLens>(nullptr);
    page->applyLensInfo(json(kTalkingInfo));
    EXPECT_EQ(page->lensName(), QStringLiteral("Zoom 12-32 mm"));
    return page;
}

TEST(LensPageDocuments, ApertureFromTheStatus)
{
    // low, high and index are places in the f-stop table: f/2.8 is 12, f/4 is 16, f/22 is 36. In
    // the last row the reported f/1.0 lies below the f/2.8 minimum, so the slider stops at 12 and
    // the page reports 2.8.
    struct Row {
        double f_minimum, f_number, f_maximum;
        int low, high, index;
        const char* shown;
        const char* min_label;
        const char* max_label;
        double f_number_saved;
    } const rows[] = {
        { 2.8, 4.0, 22, 12, 36, 16, "F4.0", "F2.8", "F22", 4.0 },
        { 2.8, 2.8, 22, 12, 36, 12, "F2.8", "F2.8", "F22", 2.8 },
        { 1.4, 2.6, 16, 4, 32, 11, "F2.6", "F1.4", "F16", 2.6 },
        // the camera reports the 32-bit entry the page wrote
        { 1.4, 2.5999999046325684, 16, 4, 32, 11, "F2.6", "F1.4", "F16", 2.6 },
        // an f-number at an exact minimum is the minimum's own stop
        { 4.0, 4.0, 22, 16, 36, 16, "F4.0", "F4", "F22", 4.0 },
        { 2.8, 1.0, 22, 12, 36, 12, "F2.8", "F2.8", "F22", 2.8 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.f_number);
        // A new page for each row keeps the slider position and range of the row before from
        // influencing this one.
        const auto page = page_with_lens();
        page->applyLensStatus(status_with({ { "f_minimum", row.f_minimum }, { "f_number", row.f_number },
            { "f_maximum", row.f_maximum } }));
        const Ui::PanelLens* ui = page->form();
        EXPECT_EQ(ui->aperture_slide->minimum(), row.low);
        EXPECT_EQ(ui->aperture_slide->maximum(), row.high);
        EXPECT_EQ(ui->aperture_slide->value(), row.index);
        EXPECT_EQ(page->apertureIndex(), row.index);
        EXPECT_EQ(ui->aperture_spin->text(), QLatin1StringView(row.shown));
        EXPECT_EQ(ui->aperture_min_lbl->text(), QLatin1StringView(row.min_label));
        EXPECT_EQ(ui->aperture_max_lbl->text(), QLatin1StringView(row.max_label));
        // The value for saving is the table's decimal stop: the reported 2.5999999046325684 comes
        // back as 2.6. The comparison allows a few units in the last place, far less than the gap
        // between those two.
        EXPECT_DOUBLE_EQ(page->getFNumber(), row.f_number_saved);
    }
}

TEST(LensPageDocuments, FocusZoomAndManualFocusFromTheStatus)
{
    {
        SCOPED_TRACE("infinity at the low end: inverted, a position outside the range goes to infinity");
        const auto page = page_with_lens();
        // The position 1200 is beyond the near end at 1000. The slider does not stop at that
        // nearer end but goes to 0, the infinity end.
        page->applyLensStatus(status_with({ { "focus_inf", 0 }, { "focus_near", 1000 }, { "focus_pos", 1200 } }));
        const kxSlider* focus = page->form()->focus_slide;
        EXPECT_TRUE(focus->invertedAppearance());
        EXPECT_EQ(focus->minimum(), 0);
        EXPECT_EQ(focus->maximum(), 1000);
        EXPECT_EQ(focus->value(), 0);
        // the same position again (the lens data valid now) leaves slider, range and appearance alone
        EXPECT_TRUE(page->hasValidLensData());
        page->applyLensStatus(status_with({ { "focus_inf", 0 }, { "focus_near", 2000 }, { "focus_pos", 0 } }));
        EXPECT_EQ(focus->maximum(), 1000);
        EXPECT_TRUE(focus->invertedAppearance());
    }
    {
        SCOPED_TRACE("infinity at the high end: not inverted");
        const auto page = page_with_lens();
        // The slider's minimum is the smaller of the two ends, whichever of them is infinity; the
        // inverted appearance alone tells which side infinity is on. The position 400 is within
        // the range and is kept.
        page->applyLensStatus(status_with({ { "focus_inf", 1000 }, { "focus_near", 0 }, { "focus_pos", 400 } }));
        const kxSlider* focus = page->form()->focus_slide;
        EXPECT_FALSE(focus->invertedAppearance());
        EXPECT_EQ(focus->minimum(), 0);
        EXPECT_EQ(focus->maximum(), 1000);
        EXPECT_EQ(focus->value(), 400);
        // This caption comes from "focus_min", the nearest distance, and not from the slider's
        // range of 0 to 1000.
        EXPECT_EQ(page->form()->focus_min_lbl->text(), QStringLiteral("200 mm"));
    }
    {
        SCOPED_TRACE("manual focus");
        const auto page = page_with_lens();
        page->applyLensStatus(status_with({ { "manual_focus", true } }));
        const Ui::PanelLens* ui = page->form();
        // isEnabledTo() asks about the control relative to the page, so the answer does not depend
        // on whether the page itself is enabled. Manual focus locks the slider and both step
        // buttons, but leaves autofocus usable.
        EXPECT_FALSE(ui->focus_slide->isEnabledTo(page.get()));
        EXPECT_FALSE(ui->focus_wide_tb->isEnabledTo(page.get()));
        EXPECT_FALSE(ui->focus_tele_tb->isEnabledTo(page.get()));
        EXPECT_EQ(ui->focus_lbl->text(), QStringLiteral("Focus [MF]:"));
        EXPECT_TRUE(ui->pb_autofocus->isEnabledTo(page.get()));
        EXPECT_FALSE(ui->pb_autofocus->isHidden());
    }
    {
        SCOPED_TRACE("a zoom position past the divisions widens the zoom");
        const auto page = page_with_lens();
        EXPECT_EQ(page->form()->zoom_slide->maximum(), 63);
        // The 64 divisions allow positions up to 63. Position 70 raises the slider's maximum to
        // exactly 70 so that the handle can stand there, and the focal length is taken from the
        // status rather than worked out from the position.
        page->applyLensStatus(status_with({ { "zoom_pos", 70 }, { "focal_len", 30 } }));
        EXPECT_EQ(page->zoomSteps(), 70);
        EXPECT_EQ(page->form()->zoom_slide->maximum(), 70);
        EXPECT_EQ(page->form()->zoom_slide->value(), 70);
        EXPECT_EQ(page->form()->zoom_spin->value(), 30);
        EXPECT_EQ(page->getFocalLength(), 30);
    }
}

TEST(LensPageDocuments, InformationLooks)
{
    // One page goes through all the documents in turn, so each step also checks that what the
    // former one hid or disabled is set again. Before any document the form's own ranges and texts
    // show.
    PanelLens page(nullptr);
    const Ui::PanelLens* ui = page.form();
    EXPECT_EQ(ui->lens_name->text(), QStringLiteral("<No Lens Detected>"));
    EXPECT_EQ(ui->focus_slide->maximum(), 16);
    EXPECT_TRUE(ui->focus_slide->invertedAppearance());
    EXPECT_FALSE(ui->zoom_slide->isEnabledTo(&page));
    EXPECT_EQ(ui->aperture_slide->maximum(), 30);
    EXPECT_EQ(ui->focus_step_spin->value(), 1);
    EXPECT_EQ(ui->aperture_spin->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(ui->zoom_spin->isReadOnly());

    // Without power the switch must stay visible, since it is the way to turn the lens on.
    page.applyLensInfo(json(R"({"connected": true, "powered": false})"));
    EXPECT_EQ(ui->lens_name->text(), QStringLiteral("Waiting for power"));
    EXPECT_FALSE(page.powerSwitch()->getValue());
    EXPECT_FALSE(page.powerSwitch()->isHidden());

    // The bell is removed and the blanks are merged before the name is shown. A single division
    // leaves nothing to zoom through, so the zoom slider and its value are hidden.
    page.applyLensInfo(json(R"({"connected": true, "powered": true, "talking": true, "name": "  Zoom   12-32\u0007 mm ",
        "zoom_divisions": 1})"));
    EXPECT_EQ(ui->lens_name->text(), QStringLiteral("Zoom 12-32 mm"));
    EXPECT_TRUE(page.powerSwitch()->getValue());
    EXPECT_TRUE(ui->zoom_slide->isHidden());
    EXPECT_TRUE(ui->zoom_spin->isHidden());
    EXPECT_EQ(ui->zoom_lbl->text(), QStringLiteral("Zoom [MZ]:"));  // no "ez_enable"
    EXPECT_FALSE(ui->zoom_slide->isEnabledTo(&page));

    // The same controls that the one-division lens hid have to come back with the range of this
    // lens.
    page.applyLensInfo(json(kTalkingInfo));
    EXPECT_FALSE(ui->zoom_slide->isHidden());
    EXPECT_EQ(ui->zoom_slide->maximum(), 63);
    EXPECT_EQ(ui->zoom_lbl->text(), QStringLiteral("Zoom [EZ]:"));
    EXPECT_TRUE(ui->zoom_slide->isEnabledTo(&page));

    // With no lens there is nothing to power, so the switch goes as well as the controls, and the
    // page as a whole is disabled.
    page.applyLensInfo(json(R"({"connected": false})"));
    EXPECT_EQ(ui->lens_name->text(), QStringLiteral("No lens detected"));
    EXPECT_TRUE(page.powerSwitch()->isHidden());
    EXPECT_TRUE(ui->controls_group->isHidden());
    EXPECT_FALSE(page.isEnabled());
}

// ---- against the emulated cameras ------------------------------------------------------------

constexpr const char* OLDER = "10.77.0.11";
constexpr const char* NEWER = "10.77.0.12";

const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer"}
    ]})json";

// The program's log lines, kept for the test.
class LogCapture : public KX_LOG::Destination {
public:
    // The lock lets lines be written from another thread while a test reads them.
    void write(const QString& line, KX_LOG::Level) override
    {
        std::lock_guard lock(mutex);
        lines.append(line);
    }
    bool isValid() const override { return true; }
    // The pattern is a regular expression, so dots and other special characters meant literally
    // need escaping. The matches are returned as a copy and stay valid after the lock is released.
    QStringList matching(const QString& pattern) const
    {
        std::lock_guard lock(mutex);
        return lines.filter(QRegularExpression(pattern));
    }
    // Called before a step that waits for a line which an earlier step may already have produced.
    void clear()
    {
        std::lock_guard lock(mutex);
        lines.clear();
    }

private:
    // Mutable so that the const matching() can lock it. It guards every access to the lines.
    mutable std::mutex mutex;
    QStringList lines;
};

// The fixture for the tests in a main window. They mostly follow one pattern: let the page settle,
// take a marker from the emulator's log, act on the controls or the emulated lens, then look at
// the commands logged after the marker. Log lines of the program are captured as a second source
// of evidence.
class LensPageTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        // The logger is shared by the whole process, so its level is kept here for TearDown() to
        // put back. Debug lets the detailed lines reach the capture as well.
        level = KX_LOG::Logger::instance().loggingLevel();
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Debug);
        KX_LOG::Logger::instance().addDestination(capture);
    }

    void TearDown() override
    {
        // The logger is restored before the base class takes its part down, so lines written
        // during that step no longer reach the capture.
        KX_LOG::Logger::instance().removeDestination(capture);
        KX_LOG::Logger::instance().setLoggingLevel(level);
        CameraWindowAppTest::TearDown();
    }

    PanelLens* page() const
    {
        // The page is looked up at each call. The cast gives null if the dock has no lens page
        // there, and the helpers below use the result without checking it.
        return qobject_cast<PanelLens*>(window->control_panel()->getPanel(ControlPanel::PAGE_LENS));
    }
    Ui::PanelLens* ui() const { return page()->form(); }
    // The number of the latest entry in the emulator's log. It has to be taken before the action
    // under test, because the helpers count only entries that come after it.
    qint64 marker() const { return emulator.last_seq(); }

    // Opens the newer camera and waits until the page shows its lens, enabled (the camera is live).
    CameraMDI* open_lens()
    {
        CameraMDI* camera = open(NEWER);
        EXPECT_NE(camera, nullptr);
        // EXPECT_NE records the failure without leaving the function, so the null has to be
        // returned here. The tests end on it with ASSERT_NE.
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(NEWER));
        // An enabled page with the right name is not enough: the status must have been applied,
        // and no write may be outstanding, or the first command of a test could be held back. If
        // this times out the failure is recorded but the camera is still returned.
        const bool shown = QTest::qWaitFor([&] {
            return page()->bound_camera() == camera_key(NEWER) && ui()->lens_name->text() == "Zoom 12-32 mm"
                && page()->isEnabled() && page()->hasValidLensData() && page()->isWriteReady();
        }, 10000);
        EXPECT_TRUE(shown) << ui()->lens_name->text().toStdString() << " enabled " << page()->isEnabled();
        return camera;
    }

    // READMEMs of the lens documents to one camera after a log position.
    QList<QJsonObject> reads(const QString& ip, qint64 after, uint32_t reg = 0) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READMEM"), after)) {
            // An entry without an address yields 0 here, which matches neither document. A reg of
            // 0 means both documents: 0xC0C8 holds the information, 0xC0CC the status.
            const uint32_t address = selvane_test::log_addresses(e).value(0);
            if (reg ? address == reg : (address == 0xC0C8 || address == 0xC0CC))
                found.append(e);
        }
        return found;
    }

    // The settings documents written to 0xC0D0 after a log position, with their acknowledge status.
    QList<QPair<QByteArray, QString>> settings_writes(qint64 after) const
    {
        // The log keeps the data as hex; decoding it gives the bytes as sent, so tests can compare
        // spacing and line ends too. Refused writes are in the list as well, with their status
        // telling them apart.
        QList<QPair<QByteArray, QString>> found;
        for (const QJsonObject& e : commands(NEWER, QStringLiteral("WRITEMEM"), after))
            if (selvane_test::log_addresses(e).value(0) == 0xC0D0)
                found.append({ QByteArray::fromHex(e.value("data").toString().toLatin1()),
                    e.value("status").toString() });
        return found;
    }

    bool wait_writes(qint64 after, int count, int timeout_ms = 5000) const
    {
        // Reaching the count does not prove that no further write follows. A test that needs an
        // exact number settles the page afterwards and counts again.
        return QTest::qWaitFor([&] { return settings_writes(after).size() >= count; }, timeout_ms);
    }

    // No write and no read of the page outstanding.
    bool settle() const
    {
        // Needed before taking a marker: a read or write still under way from the step before
        // would otherwise be counted for the next one, and a new command might have to wait behind
        // it.
        return QTest::qWaitFor([&] { return page()->isWriteReady() && !page()->isReadPending(); }, 5000);
    }

    void lens(const QJsonObject& fields)
    {
        // Changes members of the emulated lens. The camera announces the change, so the page reads
        // the new status without further help. A null for one of the text members puts the
        // generated document back in place of the given text.
        QJsonObject request = fields;
        request.insert("op", "lens");
        request.insert("camera", NEWER);
        control(request);
    }

    void fault(const QJsonObject& rule)
    {
        // A rule with a "count" applies to that many commands and then lapses; one without goes on
        // until the faults are cleared.
        QJsonObject request = rule;
        request.insert("op", "fault");
        request.insert("camera", NEWER);
        control(request);
    }

    // Unbinds the dock's pages and binds them again to the active camera (as a change of windows
    // does).
    void rebind()
    {
        // The information is read when a camera is bound, so this is how a test makes the page
        // take a changed information document.
        window->control_panel()->disconnectPanels();
        window->control_panel()->newActiveCamera(window->mdi_area()->activeSubWindow());
    }

    // Reads over a stretch of time: how many, and whether any came in its last 1.5 s.
    struct Burst {
        qsizetype total = 0;
        qsizetype late = 0;
    };
    Burst count_reads_over(int ms, qint64 after)
    {
        // The time must be longer than 1500 ms. For 5000 the first wait is 3500, then a second
        // marker is set and the last 1500 are counted apart. A late count of zero shows that the
        // reads have stopped and are not merely slow.
        QTest::qWait(ms - 1500);
        const qint64 before_tail = marker();
        QTest::qWait(1500);
        return { reads(NEWER, after).size(), reads(NEWER, before_tail).size() };
    }

    std::shared_ptr<LogCapture> capture = std::make_shared<LogCapture>();
    KX_LOG::Level level = KX_LOG::Level::Info;
};

TEST_F(LensPageTest, BindingToEitherCamera)
{
    start(kCameras, { OLDER, NEWER });
    // Taken before the camera is opened so that the very first reads are among those counted.
    const qint64 start = marker();
    CameraMDI* newer = open_lens();
    ASSERT_NE(newer, nullptr);
    // The documents come zero-padded to the 512 bytes read: the information first, then the status.
    const QList<QJsonObject> first = reads(NEWER, start);
    // More reads may have followed by now, so only the first two are checked for their order.
    ASSERT_GE(first.size(), 2);
    EXPECT_EQ(selvane_test::log_addresses(first.at(0)).value(0), 0xC0C8u);
    EXPECT_EQ(selvane_test::log_addresses(first.at(1)).value(0), 0xC0CCu);
    for (const QJsonObject& e : first)
        EXPECT_EQ(e.value("count").toInt(), 512);
    EXPECT_EQ(ui()->zoom_spin->value(), 12);
    EXPECT_EQ(ui()->aperture_spin->text(), QStringLiteral("F4.0"));
    EXPECT_FALSE(ui()->controls_group->isHidden());

    // Binding again shows the acquiring text until the documents are read.
    window->control_panel()->disconnectPanels();
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Lens control disabled"));
    window->control_panel()->newActiveCamera(window->mdi_area()->activeSubWindow());
    // Checked without waiting: the text is set while binding, and the replies can be handled only
    // once the event loop runs again.
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Acquiring lens information..."));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isEnabled() && page()->lensName() == "Zoom 12-32 mm"; }, 5000));

    // Idle, review, snapshot and autosave disable the page; live enables it.
    for (const uint32_t state : { 0u, 8u, 16u, 32u }) {
        // Each state is followed by a return to live, so every round starts from an enabled page
        // and the disabling seen belongs to the state just set.
        set_register(NEWER, 0xE854, state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page()->isEnabled(); }, 3000)) << state;
        set_register(NEWER, 0xE854, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page()->isEnabled(); }, 3000)) << state;
    }

    // The older camera has no lens control: nothing is read, and a lens-status event is ignored.
    const qint64 before_older = marker();
    ASSERT_NE(open(OLDER), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == camera_key(OLDER); }, 5000));
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Lens control disabled"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(ui()->controls_group->isHidden());
    // Both ways to start a read are tried, the camera's event and the request to update. The wait
    // then gives a delayed read time to reach the log before it is found empty.
    page()->handle_unsol_msg(camera_key(OLDER), 0xC0CC, 0);
    page()->update_panel();
    QTest::qWait(500);
    EXPECT_TRUE(reads(OLDER, before_older).isEmpty());
}

TEST_F(LensPageTest, ZoomPowerApertureFocusAndAutofocusCommands)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);
    kxSlider* zoom = ui()->zoom_slide;

    SCOPED_TRACE("a zoom drag keeps one write outstanding; the release sends where the handle is");
    qint64 m = marker();
    // While the handle is held, the emitted changes count as a drag. Nothing runs the event loop
    // between the twenty of them, so no acknowledge can arrive: the value 1 is sent and the later
    // ones find that write outstanding.
    zoom->setSliderDown(true);  // the operator holds the handle
    for (int v = 1; v <= 20; ++v) {
        zoom->setValue(v);
        emit static_cast<ClickableSlider*>(zoom)->valueChanged(v);
    }
    EXPECT_FALSE(page()->isWriteReady());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isWriteReady(); }, 3000));
    zoom->setSliderDown(false);  // released() (a throttle tick may have sent the handle's place already)
    ASSERT_TRUE(wait_writes(m, 2));
    ASSERT_TRUE(settle());
    const auto zooms = settings_writes(m);
    // Settling first makes this an exact count: the positions 2 to 19 were skipped, and the
    // release did not repeat a position already sent.
    ASSERT_EQ(zooms.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(zooms.at(0).first).object(), json(R"({"zoom_enc": 1})"));
    EXPECT_EQ(QJsonDocument::fromJson(zooms.at(1).first).object(), json(R"({"zoom_enc": 20})"));
    // the camera's status event moves the focal length (12 + 20 x 20 / 63 mm)
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_spin->value() == 18; }, 3000)) << ui()->zoom_spin->value();

    SCOPED_TRACE("the power switch sends even while a zoom write is outstanding");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isWriteReady(); }, 3000));
    m = marker();
    // This occupies the one write the sliders may have outstanding. The power command must still
    // go out, and is found as the second entry after the zoom.
    zoom->setValue(30);
    emit static_cast<ClickableSlider*>(zoom)->valueChanged(30);
    EXPECT_FALSE(page()->isWriteReady());
    page()->powerSwitch()->setValue(false);
    ASSERT_TRUE(wait_writes(m, 2));
    EXPECT_EQ(settings_writes(m).at(1).first, LENS_DOCS::powerCommand(false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->lens_name->text() == "Waiting for power"; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->controls_group->isHidden(); }, 3000));
    page()->powerSwitch()->setValue(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->lensName() == "Zoom 12-32 mm" && page()->isWriteReady(); }, 5000));

    SCOPED_TRACE("aperture index 11 at an f/1.4 minimum, index 12 at f/2.8");
    ASSERT_TRUE(settle());
    kxSlider* aperture = ui()->aperture_slide;
    // (the slider's range follows a status whose f-number moves the slider)
    lens({ { "f_minimum", 1.4 }, { "f_maximum", 16 }, { "f_number", 5.6 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return aperture->minimum() == 4 && aperture->value() == 20; }, 3000))
        << aperture->minimum();
    m = marker();
    // a click in the groove at index 11
    aperture->setValue(11);
    emit static_cast<ClickableSlider*>(aperture)->valueChanged(11);
    ASSERT_TRUE(wait_writes(m, 1));
    // The bytes are compared in full: index 11 is written with all digits of the single-precision
    // 2.6, a four-space indent and a final line end.
    EXPECT_EQ(settings_writes(m).at(0).first, "{\n    \"f_number\": 2.5999999046325684\n}\n");
    EXPECT_EQ(settings_writes(m).at(0).second, "0x0000");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->aperture_spin->text() == "F2.6"; }, 3000));
    // Back from f/2.6 to f/4.0, so the f-number moves the slider from 11 to 16 and the range
    // starts at 12 again.
    lens({ { "f_minimum", 2.8 }, { "f_maximum", 22 }, { "f_number", 4.0 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return aperture->minimum() == 12 && aperture->value() == 16; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isWriteReady(); }, 3000));
    m = marker();
    // Index 12 is the lowest stop this lens allows. The camera must accept it, which would fail if
    // the value sent were rounded to below its minimum.
    aperture->setValue(12);
    emit static_cast<ClickableSlider*>(aperture)->valueChanged(12);
    ASSERT_TRUE(wait_writes(m, 1));
    EXPECT_EQ(QJsonDocument::fromJson(settings_writes(m).at(0).first).object().value("f_number").toDouble(),
        double(2.8f));
    EXPECT_EQ(settings_writes(m).at(0).second, "0x0000");

    SCOPED_TRACE("N and F steps, autofocus");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->aperture_spin->text() == "F2.8"; }, 3000));
    ASSERT_TRUE(settle());
    ui()->focus_step_spin->setValue(5);
    // Setting the value from code does not emit editingFinished(), so the test does it to make the
    // page take the new step of 5.
    emit ui()->focus_step_spin->editingFinished();
    m = marker();
    // The slider is read after settling, so it holds the position the camera last reported. The
    // step toward near adds 5 to it.
    const int near_from = ui()->focus_slide->value();
    emit ui()->focus_wide_tb->pressed();
    ASSERT_TRUE(wait_writes(m, 1));
    ASSERT_TRUE(settle());
    // Read anew instead of reusing the first value, because the step before has moved the lens.
    // The step toward far subtracts 5.
    const int far_from = ui()->focus_slide->value();
    emit ui()->focus_tele_tb->pressed();
    ASSERT_TRUE(wait_writes(m, 2));
    ASSERT_TRUE(settle());
    emit ui()->pb_autofocus->pressed();
    ASSERT_TRUE(wait_writes(m, 3));
    const auto focus = settings_writes(m);
    EXPECT_EQ(focus.at(0).first, LENS_DOCS::focusCommand(near_from + 5));
    EXPECT_EQ(focus.at(1).first, LENS_DOCS::focusCommand(far_from - 5));
    EXPECT_EQ(focus.at(2).first, LENS_DOCS::autofocusCommand());
    for (const auto& write : focus)
        EXPECT_EQ(write.second, "0x0000") << write.first.constData();
}

// Each power-on after a power-off reads the lens's information again, and the status line shows
// its name with the controls (not the waiting text of the power-off).
TEST_F(LensPageTest, EveryPowerOnReadsTheLensAgain)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);
    // Several cycles, because a page that remembers having read the lens could pass the first and
    // then skip the read in a later one.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        ASSERT_TRUE(settle());
        page()->powerSwitch()->setValue(false);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return ui()->lens_name->text() == "Waiting for power" && ui()->controls_group->isHidden();
        }, 5000)) << ui()->lens_name->text().toStdString();
        ASSERT_TRUE(settle());
        // Taken after the power-off has settled, so a read belonging to it cannot pass for the one
        // the power-on must cause.
        const qint64 m = marker();
        page()->powerSwitch()->setValue(true);
        // The label and the stored name are checked separately: the name alone could be known
        // while the label still showed the waiting text.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return ui()->lens_name->text() == "Zoom 12-32 mm" && page()->lensName() == "Zoom 12-32 mm"
                && !ui()->controls_group->isHidden() && page()->powerSwitch()->getValue();
        }, 5000)) << ui()->lens_name->text().toStdString();
        EXPECT_FALSE(reads(NEWER, m, 0xC0C8).isEmpty()) << "no read of the information";
    }
}

TEST_F(LensPageTest, RefusedWritesAndBadDocuments)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);
    kxSlider* zoom = ui()->zoom_slide;

    SCOPED_TRACE("a refused write: the error line, one status read about 500 ms later, writes resume");
    ASSERT_TRUE(settle());
    // Just the next write to the settings is refused; the one after it is answered normally again.
    fault({ { "command", "WRITEMEM" }, { "address", "0xC0D0" }, { "action", "status" }, { "status", "0x8002" },
        { "count", 1 } });
    qint64 m = marker();
    zoom->setValue(10);
    emit zoom->released();
    ASSERT_TRUE(wait_writes(m, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !capture->matching("Unable to write register 0xc0d0 to IP adddress 10\\.77\\.0\\.12").isEmpty();
    }, 3000));
    // The page has to ask the camera where the lens really is, because the refused value already
    // stands on the slider.
    const auto status_read = emulator.wait_for_log(
        [](const QJsonObject& e) {
            return e.value("cmd").toString() == "READMEM" && selvane_test::log_addresses(e).value(0) == 0xC0CC;
        },
        5000, m);
    ASSERT_TRUE(status_read.has_value());
    const QJsonObject refused = commands(NEWER, QStringLiteral("WRITEMEM"), m).at(0);
    // (a coarse 500 ms timer may fire 5 % early, and the emulator stamps the write when it takes it)
    EXPECT_GE(status_read->value("t_ms").toDouble() - refused.value("t_ms").toDouble(), 300.0);
    // The lens did not move to 10, so the status read brings the handle back to 0. Writes must be
    // possible again by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isWriteReady() && zoom->value() == 0; }, 3000));
    zoom->setValue(11);
    emit zoom->released();
    ASSERT_TRUE(wait_writes(m, 2));
    EXPECT_EQ(settings_writes(m).at(1).second, "0x0000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->isWriteReady(); }, 3000));

    SCOPED_TRACE("a malformed status: four tries, then it is given up");
    capture->clear();
    // An opening brace alone is not valid JSON, and it stays in place for each retry, so the page
    // cannot recover until the text is taken away.
    lens({ { "status_text", "{" } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture->matching("Giving up\\.").isEmpty(); }, 5000));
    const QStringList tries = capture->matching("GIGE_REG_LENS_STATUS_JSON Try:");
    // The tries are numbered 0 to 3. An exact count shows that the retries end there.
    ASSERT_EQ(tries.size(), 4) << tries.join('\n').toStdString();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(tries.at(i).contains(QRegularExpression(QStringLiteral("Try:\\s+%1 ").arg(i))))
            << tries.at(i).toStdString();
    // With the generated document back, the page must have valid data again: giving up on one
    // status must not block the following ones.
    lens({ { "status_text", QJsonValue::Null } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->hasValidLensData() && !page()->isReadPending(); }, 3000));

    SCOPED_TRACE("a malformed information: no lens detected");
    lens({ { "info_text", "{\"connected\": tru" } });
    // Only a new binding makes the page read the broken information, which it then treats like a
    // camera without a lens.
    rebind();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->lens_name->text() == "No lens detected"; }, 5000))
        << ui()->lens_name->text().toStdString();
    lens({ { "info_text", QJsonValue::Null } });
    rebind();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->lensName() == "Zoom 12-32 mm" && page()->isEnabled(); }, 5000));

    SCOPED_TRACE("an empty reply is read again 100 ms later");
    ASSERT_TRUE(settle());
    m = marker();
    // The fault has to be in place before the lens is changed, since that change triggers the read
    // that is to come back empty.
    fault({ { "command", "READMEM" }, { "address", "0xC0CC" }, { "action", "short" }, { "bytes", 0 },
        { "count", 1 } });
    lens({ { "zoom_pos", 41 } });
    // Position 41 of 63 on the 12 to 32 mm range is 12 + 41 x 20 / 63, about 25 mm. It can show
    // only once a later read has delivered the status.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_spin->value() == 25; }, 3000));
    // Finds the read that was cut short and then asks for another at least 90 ms after it, which
    // leaves room for a timer firing slightly early. It is polled because the second read may not
    // be in the log yet.
    const auto reread = [&] {
        const QList<QJsonObject> status_reads = reads(NEWER, m, 0xC0CC);
        const auto shortened = std::find_if(status_reads.begin(), status_reads.end(),
            [](const QJsonObject& e) { return !e.value("faults").toArray().isEmpty(); });
        if (shortened == status_reads.end())
            return false;
        const double shortened_at = shortened->value("t_ms").toDouble();
        return std::any_of(shortened + 1, status_reads.end(),
            [&](const QJsonObject& e) { return e.value("t_ms").toDouble() - shortened_at >= 90.0; });
    };
    EXPECT_TRUE(QTest::qWaitFor(reread, 3000)) << "no read of the status 100 ms after the empty one";
}

TEST_F(LensPageTest, RequestsStayBounded)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);

    SCOPED_TRACE("empty replies without end");
    // Without a count each status read comes back empty, so the repeats have to end through the
    // page's own limit.
    fault({ { "command", "READMEM" }, { "address", "0xC0CC" }, { "action", "short" }, { "bytes", 0 } });
    qint64 m = marker();
    lens({ { "zoom_pos", 2 } });
    Burst burst = count_reads_over(5000, m);
    EXPECT_LE(burst.total, 20);
    EXPECT_EQ(burst.late, 0) << burst.total << " reads";
    control({ { "op", "clear_faults" }, { "camera", NEWER } });

    SCOPED_TRACE("a talking lens without a name");
    // The name is a bell and a blank, which cleaning reduces to nothing. An empty name must not be
    // taken as a reason to read the information again and again.
    lens({ { "name", "\u0007 " } });
    m = marker();
    rebind();
    burst = count_reads_over(5000, m);
    EXPECT_LE(burst.total, 8);
    EXPECT_EQ(burst.late, 0) << burst.total << " reads";
    EXPECT_TRUE(page()->lensName().isEmpty());

    SCOPED_TRACE("a lost read of the information");
    lens({ { "name", "Zoom 12-32 mm" } });
    // The page is made idle and left without a pending read, so the single read below comes from
    // the update that the test requests.
    set_register(NEWER, 0xE854, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->isEnabled() && !page()->isReadPending(); }, 3000));
    // One read of the information gets no answer at all, unlike the empty replies above.
    fault({ { "command", "READMEM" }, { "address", "0xC0C8" }, { "action", "drop" }, { "count", 1 } });
    m = marker();
    window->control_panel()->updatePanels();
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads(NEWER, m, 0xC0C8).size() == 1; }, 3000));
    // The page must drop the lost read by itself. If it stayed pending, the next update would find
    // a read under way and send none.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page()->isReadPending(); }, 5000)) << "the lost read still counts as pending";
    window->control_panel()->updatePanels();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reads(NEWER, m, 0xC0C8).size() >= 2; }, 3000));
    // The name was empty before, so its return proves that the second read was answered and
    // applied.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page()->lensName() == "Zoom 12-32 mm"; }, 3000));
}

// A change of language gives the form's texts and those the page makes the new language, keeps
// what the lens's documents wrote (its name, its ranges) and sends the camera nothing.
TEST_F(LensPageTest, LanguageChangeKeepsTheLensTextsAndSendsNothing)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);
    lens({ { "f_minimum", 1.4 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->aperture_min_lbl->text() == "F1.4"; }, 3000));
    ASSERT_EQ(ui()->lens_name->text(), QStringLiteral("Zoom 12-32 mm"));
    ASSERT_EQ(ui()->zoom_lbl->text(), QStringLiteral("Zoom [EZ]:"));
    // A translator without a file: it answers for a few texts of the page and its switch. For any
    // other text it returns a null string, on which Qt falls back to the source text.
    struct Catalogue : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            const QByteArrayView where(context);
            const QByteArrayView text(source);
            if (where == "PanelLens" && text == "Zoom [EZ]:")
                return QStringLiteral("Zoomantrieb [EZ]:");
            if (where == "PanelLens" && text == "Focus [AF]:")
                return QStringLiteral("Fokus [AF]:");
            if (where == "PanelLens" && text == "<No Lens Detected>")
                return QStringLiteral("<Kein Objektiv>");
            if (where == "kxSwitchButton" && text == "On")
                return QStringLiteral("Ein");
            if (where == "PanelLens")
                return statuses.value(QString::fromUtf8(source));
            return {};
        }
        // With nothing loaded the base class would report itself empty, and installTranslator()
        // would then send no LanguageChange event.
        bool isEmpty() const override { return false; }
        // The page's status lines.
        const QHash<QString, QString> statuses { { "Acquiring lens information...", "Objektivdaten werden gelesen..." },
            { "Waiting for power", "Warte auf Strom" }, { "Unknown lens detected", "Unbekanntes Objektiv" },
            { "No lens detected", "Kein Objektiv erkannt" }, { "Lens control disabled", "Objektivsteuerung aus" } };
    } catalogue;
    // Taken before the first change, so the check at the end covers all the changes of language
    // and the new binding as well.
    const qint64 m = marker();
    QCoreApplication::installTranslator(&catalogue);
    // Qt posts the event to the windows, so the new text appears only after the event loop has
    // run. Once this caption has changed, the others are expected without a further wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_lbl->text() == QStringLiteral("Zoomantrieb [EZ]:"); }, 3000))
        << ui()->zoom_lbl->text().toStdString();
    EXPECT_EQ(ui()->focus_lbl->text(), QStringLiteral("Fokus [AF]:"));
    EXPECT_EQ(page()->powerSwitch()->onCaption()->text(), QStringLiteral("Ein"));
    // From here on the texts came from the lens's documents, and setting the form's texts again
    // must not overwrite them.
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Zoom 12-32 mm"));
    EXPECT_EQ(ui()->aperture_min_lbl->text(), QStringLiteral("F1.4"));
    EXPECT_EQ(ui()->aperture_max_lbl->text(), QStringLiteral("F22"));
    EXPECT_EQ(ui()->zoom_min_lbl->text(), QStringLiteral("12 mm"));
    EXPECT_EQ(ui()->zoom_max_lbl->text(), QStringLiteral("32 mm"));
    EXPECT_EQ(ui()->focus_min_lbl->text(), QStringLiteral("200 mm"));
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_lbl->text() == QStringLiteral("Zoom [EZ]:"); }, 3000))
        << ui()->zoom_lbl->text().toStdString();
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Zoom 12-32 mm"));

    // A page that never had a lens follows with the form's own text.
    PanelLens bare(nullptr);
    QCoreApplication::installTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bare.form()->lens_name->text() == QStringLiteral("<Kein Objektiv>"); }, 3000))
        << bare.form()->lens_name->text().toStdString();
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bare.form()->lens_name->text() == QStringLiteral("<No Lens Detected>"); }, 3000));

    // A status line is shown in the language of the day, and again in the new one at a change.
    for (const auto& [document, english] : std::initializer_list<std::pair<const char*, QString>> {
             { R"({"connected": true, "powered": false})", "Waiting for power" },
             { R"({"connected": true, "powered": true, "talking": false})", "Unknown lens detected" },
             { R"({"connected": false})", "No lens detected" } }) {
        SCOPED_TRACE(english.toStdString());
        const QString german = catalogue.statuses.value(english);
        bare.applyLensInfo(json(document));
        // Each status line goes through four steps: written in English, turned to German by the
        // change, written again directly in German, and turned back when the translator goes. The
        // page must therefore remember which line it shows, not just its text.
        EXPECT_EQ(bare.form()->lens_name->text(), english);
        QCoreApplication::installTranslator(&catalogue);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bare.form()->lens_name->text() == german; }, 3000))
            << bare.form()->lens_name->text().toStdString();
        bare.applyLensInfo(json(document));
        EXPECT_EQ(bare.form()->lens_name->text(), german);
        QCoreApplication::removeTranslator(&catalogue);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bare.form()->lens_name->text() == english; }, 3000))
            << bare.form()->lens_name->text().toStdString();
    }
    // ... and so are those of binding, while a lens's name stays.
    QCoreApplication::installTranslator(&catalogue);
    // The dock's page is bound anew while the translator is installed, so both binding texts must
    // appear in German at once, without waiting for an event.
    window->control_panel()->disconnectPanels();
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Objektivsteuerung aus"));
    window->control_panel()->newActiveCamera(window->mdi_area()->activeSubWindow());
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Objektivdaten werden gelesen..."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->lens_name->text() == QStringLiteral("Zoom 12-32 mm"); }, 5000));
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_lbl->text() == QStringLiteral("Zoom [EZ]:"); }, 3000));
    EXPECT_EQ(ui()->lens_name->text(), QStringLiteral("Zoom 12-32 mm"));
    // Gives a write caused by a slider or range being set again time to reach the log.
    QTest::qWait(500);
    EXPECT_TRUE(settings_writes(m).isEmpty());
}

TEST_F(LensPageTest, TheSaveShellGivesThePagesValues)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_lens(), nullptr);
    // Moves the focal length away from the initial 12 mm, so that the 25 found below must be the
    // page's current value and not one kept from the opening.
    lens({ { "zoom_pos", 41 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_spin->value() == 25; }, 3000));
    const KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance();
    ASSERT_NE(shell, nullptr);
    // The shell is asked as saving would ask it; the optional has to hold values while a talking
    // lens is on the page.
    const std::optional<KX_SAVER::LensValues> values = shell->lens_values();
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->name, QStringLiteral("Zoom 12-32 mm"));
    EXPECT_EQ(values->focal_length, 25);
    EXPECT_EQ(values->f_number, 4.0);
}

// Pictures of the dock with Lens Control open on the newer camera's talking lens and on the older
// camera, written when SELVANE_SCREENSHOT_DIR names a folder (run under Xvfb to look at them).
TEST_F(LensPageTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    // Skipped before the cameras are started, so an ordinary run spends no time on it.
    if (folder.isEmpty())
        GTEST_SKIP() << "SELVANE_SCREENSHOT_DIR not set";
    start(kCameras, { OLDER, NEWER });
    window->resize(1400, 1100);
    // The wait lets layout and painting finish before the dock is grabbed. Saving does not create
    // the folder, so a missing one makes the expectation fail.
    const auto shoot = [&](const QString& name) {
        QTest::qWait(600);
        EXPECT_TRUE(window->control_panel()->grab().toImage().save(folder + QLatin1Char('/') + name));
    };
    ASSERT_NE(open_lens(), nullptr);
    window->control_panel()->openPanel(ControlPanel::PAGE_LENS);
    lens({ { "zoom_pos", 41 } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->zoom_spin->value() == 25; }, 3000));
    shoot(QStringLiteral("lens-newer.png"));
    ASSERT_NE(open(OLDER), nullptr);
    // The page must belong to the older camera before the picture is taken, or it would still show
    // the lens of the newer one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() == camera_key(OLDER); }, 5000));
    window->control_panel()->openPanel(ControlPanel::PAGE_LENS);
    shoot(QStringLiteral("lens-older.png"));
}

} // namespace lens_page_test
}  // namespace
