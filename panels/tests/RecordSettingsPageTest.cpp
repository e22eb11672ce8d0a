// The recording-settings page in a real main window against emulated cameras of both generations:
// values shown, write lists on the command log, refusals, lost acknowledges, a busy camera, bad
// input, the fan-out to a locked group, camera states, and the dock's binding.
#include "CameraWindowTestSupport.h"
#include "Eventually.h"
#include "MultiCamDock.h"
#include "ControlPanel.h"
#include "PanelHost.h"
#include "PanelRecSettings.h"
#include "ShellPanelHost.h"
#include "ui_PanelRecSettings.h"

#include <QHostAddress>
#include <QStatusBar>
#include <QTranslator>
#include <QToolButton>

using namespace camera_window_app_test;

namespace {

constexpr const char* OLDER = "10.77.0.11";
constexpr const char* NEWER = "10.77.0.12";

// Older camera at 640 x 600 and 1000 fps with HDMI on: widening to 1280 drops the highest rate
// to 869 fps, so the rate is written too.
const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older",
         "registers": {"0xD300": 640, "0xD304": 600, "0xE824": 1000, "0xE82C": 900, "0xC094": "0x80000000"}},
        {"address": "10.77.0.12", "generation": "newer", "registers": {"0xFFFF0000": 0}}
    ]})json";

class RecordSettingsPageTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        PanelRecSettings::set_question_hook([this](QWidget*, const QString& text) {
            questions.append(text);
            return answer_yes;
        });
        PanelRecSettings::set_message_hook([this](QWidget*, const QString& text) { messages.append(text); });
    }

    void TearDown() override
    {
        PanelRecSettings::set_question_hook({});
        PanelRecSettings::set_message_hook({});
        CameraWindowAppTest::TearDown();
    }

    PanelRecSettings* page() const
    {
        return qobject_cast<PanelRecSettings*>(window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    }
    Ui::PanelRecSettings* ui() const { return page()->form(); }

    // Opens a camera, shows Record Settings and waits until the page shows the camera's width and
    // its limits have arrived, and the window's own stream set-up (destination, port, packet delay,
    // packet-size probe) is over: at sanitizer speed those writes still come after the page is
    // filled, and the cases count the camera's writes from here on.
    CameraMDI* open_page(const QString& ip, int width, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
        const bool shown = QTest::qWaitFor([&] {
            return page()->bound_camera() == camera_key(ip) && ui()->spin_width->value() == width
                && ui()->cb_bit_depth->count() > 0 && ui()->spin_width->minimum() > 0 && ui()->sld_ss->maximum() > 0
                && page()->isEnabled() && hub()->read_reg_cache(camera_key(ip), 0xC058, nullptr) != 0
                && ui()->cb_bit_depth->currentData().toUInt() == hub()->read_reg_cache(camera_key(ip), 0xC020, nullptr)
                && ui()->cb_bin_sample->isVisibleTo(page()) == (ip == QLatin1StringView(NEWER))
                && camera->is_stream_ready() && !page()->is_connecting_camera();
        }, 15000);
        EXPECT_TRUE(shown) << "width " << ui()->spin_width->value() << ", stream ready " << camera->is_stream_ready();
        return camera;
    }

    qint64 marker() { return emulator.last_seq(); }

    // Waits until the page has finished its list (page enabled again, nothing pending) and its
    // binding to the camera (until then it takes no change: on a busy machine the page can look
    // filled before its binding's timer has run).
    bool wait_idle(int timeout_ms = 10000)
    {
        return QTest::qWaitFor([&] {
            return !page()->is_update_in_progress() && !page()->is_pause_pending() && !page()->is_update_pending()
                && !page()->is_connecting_camera() && page()->isEnabled();
        }, timeout_ms);
    }

    // (register, value) of the WRITEREGs of one camera after a log position.
    QList<QPair<uint32_t, uint32_t>> writes_after(const QString& ip, qint64 after) const
    {
        QList<QPair<uint32_t, uint32_t>> pairs;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            // The hub's own lock bracket around a single write (0xC58C := 2, reg := value,
            // 0xC58C := 0) in one command is not part of the page's sequence.
            const bool hub_bracket = addresses.size() == 3 && addresses.first() == 0xC58C && addresses.last() == 0xC58C;
            for (int i = hub_bracket ? 1 : 0; i < (hub_bracket ? 2 : addresses.size()); ++i)
                pairs.append({ addresses.at(i), values.value(i) });
        }
        return pairs;
    }

    // Waits until the page's list (or single write) has closed the bracket on the camera.
    bool wait_closed(const QString& ip, qint64 after, int timeout_ms = 10000)
    {
        if (!wait_idle(timeout_ms))
            return false;
        return QTest::qWaitFor([&] { return settings_writes_after(ip, after).contains({ 0xC58C, 0 }); }, timeout_ms);
    }

    QList<QPair<uint32_t, uint32_t>> settings_writes_after(const QString& ip, qint64 after) const
    {
        QList<QPair<uint32_t, uint32_t>> pairs;
        // left out: heartbeat and lock of the refresh, the media-list request that follows each
        // refresh of a newer camera (0xC0B0), the live frame delay (0xE930) that a camera window
        // writes whenever it gains or loses focus, which the offscreen platform delivers late, and
        // the stream's packet-size probe (0x0D04), which a slow (sanitizer) build may still be
        // running when the page opens, and the window turning the camera's autosave off (0xA050 := 0)
        // at each autosave word without bit 31 that a refresh reads
        for (const auto& pair : writes_after(ip, after)) {
            if (pair.first != 0x0938 && pair.first != 0x0A00 && pair.first != 0xC0B0 && pair.first != 0xE930
                && pair.first != 0x0D04 && pair != QPair<uint32_t, uint32_t>(0xA050, 0))
                pairs.append(pair);
        }
        return pairs;
    }

    bool refusals_or_repairs_after(qint64 after) const
    {
        for (const QJsonObject& e : emulator.log()) {
            if (e.value("seq").toInteger() <= after)
                continue;
            if (e.value("kind").toString() == "repair")
                return true;
            if (e.value("kind").toString() == "command" && e.value("status").toInteger() != 0)
                return true;
        }
        return false;
    }

    uint32_t camera_register(const QString& ip, uint32_t reg)
    {
        return static_cast<uint32_t>(control({ { "op", "get_register" }, { "camera", ip },
                                                 { "address", QStringLiteral("0x%1").arg(reg, 0, 16) } })
                                         .value("value")
                                         .toInteger());
    }

    // What the page and the window hold, for a failed check's message.
    QString page_state() const
    {
        const CameraMDI* active = window->get_active_camera();
        return QStringLiteral("bound %1, active %2, connecting %3, pending %4, in progress %5, pause %6, ROI %7, "
                              "width %8, questions [%9], messages [%10]")
            .arg(QHostAddress(KX_COMM::ZCP::host_order_from_key(page()->bound_camera())).toString(),
                active ? QHostAddress(KX_COMM::ZCP::host_order_from_key(active->get_ip_addr())).toString() : QStringLiteral("none"))
            .arg(page()->is_connecting_camera())
            .arg(page()->is_update_pending())
            .arg(page()->is_update_in_progress())
            .arg(page()->is_pause_pending())
            .arg(ui()->frm_ROI->isEnabled())
            .arg(ui()->spin_width->value())
            .arg(questions.join(QStringLiteral(" | ")), messages.join(QStringLiteral(" | ")));
    }

    void commit(QSpinBox* spin, int value)
    {
        spin->setValue(value);
        emit spin->editingFinished();
    }

    QStringList questions;
    QStringList messages;
    bool answer_yes = true;
};

using Pairs = QList<QPair<uint32_t, uint32_t>>;

TEST_F(RecordSettingsPageTest, OpeningEitherCameraFillsThePage)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    EXPECT_EQ(ui()->spin_height->value(), 600);
    // rate and exposure come with a later read than the image size (late at sanitizer speed)
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_framerate->value() == 1000; }, 10000))
        << ui()->spin_framerate->value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_ss->value() == 900; }, 10000)) << ui()->spin_ss->value();
    EXPECT_EQ(ui()->spin_width->maximum(), 1280);
    EXPECT_EQ(ui()->cb_bit_depth->currentText(), QStringLiteral("10 Bits"));
    EXPECT_FALSE(ui()->cb_bin_sample->isVisibleTo(page()));  // no binning on the older camera
    EXPECT_EQ(ui()->cb_fpn->currentText(), QStringLiteral("Disabled"));
    EXPECT_TRUE(window->control_panel()->windowTitle().startsWith(QStringLiteral("Control Panel - 10.77.0.11")));

    ASSERT_NE(open_page(NEWER, 2560), nullptr);
    EXPECT_EQ(page()->bound_camera(), camera_key(NEWER));
    EXPECT_EQ(ui()->spin_height->value(), 2048);
    EXPECT_EQ(ui()->cb_bit_depth->currentText(), QStringLiteral("12 Bits [12:1]"));
    EXPECT_TRUE(ui()->cb_bin_sample->isVisibleTo(page()));
    EXPECT_EQ(ui()->cb_bin_sample->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(ui()->cb_fpn->count(), 3);
    EXPECT_EQ(ui()->sess_frames->text().toUInt() > 0, true);
}

TEST_F(RecordSettingsPageTest, CustomWideningWritesOneRegisterPerAcknowledgeInOrder)
{
    start(kCameras, { OLDER, NEWER });
    CameraMDI* camera = open_page(OLDER, 640, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info() && camera->get_camera_info()->stream_running != 0; }, 15000));
    ASSERT_EQ(ui()->cb_aspect->currentIndex(), 0);
    // Rate and exposure come with a later read than the image size: the list is judged once the
    // page shows the camera's own values (a value still to come would be written as a change).
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->spin_framerate->value() == 1000 && ui()->spin_ss->value() == 900; }, 10000))
        << ui()->spin_framerate->value() << " " << ui()->spin_ss->value();
    const qint64 before = marker();
    commit(ui()->spin_width, 1280);
    ASSERT_TRUE(wait_closed(OLDER, before));
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info() && camera->get_camera_info()->stream_running != 0; }, 15000))
        << "the live video did not come back";
    const Pairs writes = settings_writes_after(OLDER, before);
    // The page's registers (the stream's own set-up writes around the pause are left out).
    static const QList<uint32_t> page_registers { 0xC58C, 0xC24C, 0xD300, 0xD304, 0xE81C, 0xE820, 0xE824, 0xE82C,
        0xC094, 0xC020, 0xE84C, 0xC028 };
    Pairs list;
    for (const auto& pair : writes)
        if (page_registers.contains(pair.first))
            list.append(pair);
    EXPECT_EQ(list,
        (Pairs { { 0xC58C, 2 }, { 0xC24C, 1 }, { 0xD300, 1280 }, { 0xE824, 869 }, { 0xC094, 0x80000000 },
            { 0xC24C, 0 }, { 0xC58C, 0 } }));
    ASSERT_FALSE(writes.isEmpty());
    EXPECT_EQ(writes.first().first, 0xD314u) << "the stream stops before the list";
    EXPECT_TRUE(QTest::qWaitFor([&] { return settings_writes_after(OLDER, before).last().first == 0xD314; }, 10000))
        << "live again after the list";
    EXPECT_FALSE(refusals_or_repairs_after(before));
    EXPECT_EQ(camera_register(OLDER, 0xD300), 1280u);
    EXPECT_EQ(camera_register(OLDER, 0xE824), 869u);
    EXPECT_EQ(ui()->spin_framerate->value(), 869);
    EXPECT_EQ(ui()->spin_width->value(), 1280);
}

TEST_F(RecordSettingsPageTest, BitDepthBinningAndFpnOnTheNewerCamera)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(NEWER, 2560), nullptr);
    EXPECT_EQ(ui()->cb_fpn->itemText(2), QStringLiteral("Pixel"));

    qint64 before = marker();
    ui()->cb_bit_depth->setCurrentIndex(1);  // "10 Bits [12:3]"
    ASSERT_TRUE(wait_closed(NEWER, before));
    EXPECT_EQ(settings_writes_after(NEWER, before),
        (Pairs { { 0xC58C, 2 }, { 0xC24C, 1 }, { 0xC020, 0x23 }, { 0xC24C, 0 }, { 0xC58C, 0 } }));
    EXPECT_EQ(camera_register(NEWER, 0xC020), 0x23u);

    before = marker();
    ui()->cb_bin_sample->setCurrentIndex(1);  // "2X Binning"
    ASSERT_TRUE(wait_closed(NEWER, before));
    EXPECT_TRUE(settings_writes_after(NEWER, before).contains({ 0xE84C, 0x102 }));
    EXPECT_EQ(camera_register(NEWER, 0xE84C), 0x102u);

    before = marker();
    ui()->cb_bin_sample->setCurrentIndex(0);  // back to "Normal": offsets and 0x101 without asking
    ASSERT_TRUE(wait_closed(NEWER, before));
    EXPECT_TRUE(settings_writes_after(NEWER, before).contains({ 0xE84C, 0x101 }));
    EXPECT_EQ(camera_register(NEWER, 0xE84C), 0x101u);

    before = marker();
    ui()->cb_fpn->setCurrentIndex(2);  // "Pixel": uncalibrated on this camera
    ASSERT_TRUE(wait_closed(NEWER, before));
    EXPECT_TRUE(settings_writes_after(NEWER, before).contains({ 0xC028, 4 }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_fpn->currentText() == QStringLiteral("Pixel*"); }, 10000));
    EXPECT_FALSE(refusals_or_repairs_after(before));
    EXPECT_TRUE(questions.isEmpty());

    // The lists the page fills itself and the frame time follow a change of language, and keep
    // their choices.
    struct Catalogue : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            if (QByteArrayView(context) != "PanelRecSettings")
                return {};
            const QByteArrayView text(source);
            if (text == "Disabled")
                return QStringLiteral("Aus");
            if (text == "Pixel")
                return QStringLiteral("Pixel-FPN");
            if (text == "Normal")
                return QStringLiteral("Normal-X");
            if (text == "Time: %1 mSec")
                return QStringLiteral("Zeit: %1 ms");
            return {};
        }
        bool isEmpty() const override { return false; }
    } catalogue;
    const int fpn = ui()->cb_fpn->currentIndex();
    const int bin = ui()->cb_bin_sample->currentIndex();
    QCoreApplication::installTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_fpn->itemText(0) == QStringLiteral("Aus"); }, 3000));
    EXPECT_EQ(ui()->cb_fpn->itemText(2), QStringLiteral("Pixel-FPN*"));
    EXPECT_EQ(ui()->cb_bin_sample->itemText(0), QStringLiteral("Normal-X"));
    EXPECT_TRUE(ui()->lbl_frame_time->text().startsWith(QStringLiteral("Zeit: "))) << ui()->lbl_frame_time->text().toStdString();
    EXPECT_EQ(ui()->cb_fpn->currentIndex(), fpn);
    EXPECT_EQ(ui()->cb_bin_sample->currentIndex(), bin);
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_fpn->itemText(0) == QStringLiteral("Disabled"); }, 3000));
    EXPECT_EQ(ui()->cb_fpn->itemText(2), QStringLiteral("Pixel*"));
    EXPECT_TRUE(ui()->lbl_frame_time->text().startsWith(QStringLiteral("Time: ")));
}

TEST_F(RecordSettingsPageTest, ExposureAndLowLightAreWrittenAloneWithoutPause)
{
    start(kCameras, { OLDER, NEWER });
    CameraMDI* camera = open_page(OLDER, 640, true);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(ui()->spin_ss->maximum(), 994);  // 1000 fps: min(41660, 1 000 000 / 1000 - 6)
    // the live video's own set-up writes (port, delay) are over before the writes counted here
    // (at sanitizer speed on a loaded machine they come after the page is filled)
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info() && camera->get_camera_info()->stream_running != 0; }, 15000))
        << "no live video";
    qint64 before = marker();
    commit(ui()->spin_ss, 500);
    ASSERT_TRUE(wait_closed(OLDER, before));
    EXPECT_EQ(settings_writes_after(OLDER, before), (Pairs { { 0xE82C, 500 }, { 0xC58C, 0 } }));
    EXPECT_EQ(camera_register(OLDER, 0xE82C), 500u);

    before = marker();
    ui()->chk_ll->click();
    ASSERT_TRUE(wait_closed(OLDER, before));
    EXPECT_EQ(settings_writes_after(OLDER, before), (Pairs { { 0xC04C, 1 }, { 0xC58C, 0 } }));
    EXPECT_TRUE(ui()->spin_ss_ll->isEnabled());
    EXPECT_FALSE(refusals_or_repairs_after(before));
}

TEST_F(RecordSettingsPageTest, RecordingInMemoryAsksFirst)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    const auto hold_recording = [&] {
        set_register(OLDER, 0xC100, 3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(OLDER), 0xC100, nullptr) == 3; }, 10000));
    };
    hold_recording();

    answer_yes = false;
    qint64 before = marker();
    commit(ui()->spin_width, 1280);
    EXPECT_EQ(questions.size(), 1);
    ASSERT_TRUE(wait_idle());
    QTest::qWait(200);
    EXPECT_TRUE(settings_writes_after(OLDER, before).isEmpty());
    EXPECT_EQ(ui()->spin_width->value(), 640);  // the camera's value is back
    EXPECT_EQ(ui()->spin_framerate->value(), 1000);

    answer_yes = true;
    before = marker();
    commit(ui()->spin_width, 1280);
    EXPECT_EQ(questions.size(), 2);
    ASSERT_TRUE(wait_closed(OLDER, before));
    const Pairs writes = settings_writes_after(OLDER, before);
    const qsizetype freed = writes.indexOf({ 0xC100, 0 });
    EXPECT_GE(freed, 0) << "the recording is freed";
    EXPECT_LT(freed, writes.indexOf({ 0xD300, 1280 })) << "before the settings";

    // Frame-rate autoset raises the rate after a narrowing and writes without asking.
    ui()->chk_autoset_rate->click();
    ASSERT_TRUE(wait_idle());
    hold_recording();
    before = marker();
    commit(ui()->spin_width, 640);
    ASSERT_TRUE(wait_closed(OLDER, before));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(camera_register(OLDER, 0xD300), 640u);
    EXPECT_EQ(camera_register(OLDER, 0xE824), 1000u) << QTest::toString(settings_writes_after(OLDER, before));
    EXPECT_TRUE(settings_writes_after(OLDER, before).contains({ 0xC100, 0 }));
}

TEST_F(RecordSettingsPageTest, RefusedWriteGoesOnAndShowsTheCameraValue)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xD300" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    const qint64 before = marker();
    commit(ui()->spin_width, 1280);
    ASSERT_TRUE(wait_closed(OLDER, before));
    const Pairs writes = settings_writes_after(OLDER, before);
    EXPECT_TRUE(writes.contains({ 0xE824, 869 })) << "the list goes on after the refusal";
    EXPECT_EQ(writes.mid(writes.size() - 2), (Pairs { { 0xC24C, 0 }, { 0xC58C, 0 } }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_width->value() == 640; }, 10000))
        << "the camera's width is shown again";
    const QList<QLabel*> labels = window->statusBar()->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->text().contains(QStringLiteral("refused the width")) && label->text().contains(QStringLiteral("10.77.0.11"));
    }));
    EXPECT_EQ(camera_register(OLDER, 0xC24C), 0u);
}

TEST_F(RecordSettingsPageTest, LostAcknowledgesAreRetriedTwice)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xD300" },
        { "action", "drop" }, { "count", 2 } });
    qint64 before = marker();
    commit(ui()->spin_width, 1280);
    ASSERT_TRUE(wait_closed(OLDER, before, 15000));
    EXPECT_EQ(written(OLDER, 0xD300, before).size(), 3);
    EXPECT_EQ(camera_register(OLDER, 0xD300), 1280u);

    // Three lost attempts end the list as a finished one: hold and bracket closed, page usable.
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xD300" },
        { "action", "drop" }, { "count", 3 } });
    before = marker();
    commit(ui()->spin_width, 640);
    ASSERT_TRUE(wait_closed(OLDER, before, 15000));
    EXPECT_EQ(written(OLDER, 0xD300, before).size(), 3);
    const Pairs writes = settings_writes_after(OLDER, before);
    ASSERT_GE(writes.size(), 2);
    EXPECT_EQ(writes.mid(writes.size() - 2), (Pairs { { 0xC24C, 0 }, { 0xC58C, 0 } }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(page()->isEnabled());
}

TEST_F(RecordSettingsPageTest, BusyCameraMidListEndsTheList)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    // The width's acknowledge is late; meanwhile the camera starts an autosave.
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xD300" },
        { "action", "delay" }, { "delay_ms", 150 }, { "count", 1 } });
    const qint64 before = marker();
    commit(ui()->spin_width, 1280);
    set_register(OLDER, 0xA050, 0x10000000);
    ASSERT_TRUE(wait_idle(15000));
    EXPECT_FALSE(written(OLDER, 0xD300, before).isEmpty());
    EXPECT_TRUE(written(OLDER, 0xE824, before).isEmpty()) << "no write after the camera became busy";
    EXPECT_FALSE(page()->is_camera_hold());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The list closes on the camera what it opened there, busy or not: hold off, file-access lock
    // (0xC58C) given back.
    const auto closed = [&] {
        return camera_register(OLDER, 0xC24C) == 0
            && control({ { "op", "state" }, { "camera", OLDER } }).value("file_lock_holder").isNull();
    };
    EXPECT_TRUE(QTest::qWaitFor(closed, 10000))
        << "0xC24C " << camera_register(OLDER, 0xC24C) << ", writes "
        << QTest::toString(settings_writes_after(OLDER, before));
}

TEST_F(RecordSettingsPageTest, EmptyUpdatePausesNothing)
{
    start(kCameras, { OLDER, NEWER });
    CameraMDI* camera = open_page(OLDER, 640, true);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->get_camera_info() && camera->get_camera_info()->stream_running != 0; }, 15000));
    const qint64 before = marker();
    EXPECT_TRUE(page()->update_camera(false));
    EXPECT_FALSE(page()->is_update_pending());
    EXPECT_FALSE(page()->is_pause_pending());
    QTest::qWait(300);
    EXPECT_TRUE(settings_writes_after(OLDER, before).isEmpty());
    ASSERT_NE(camera->get_camera_info(), nullptr);
    EXPECT_NE(camera->get_camera_info()->stream_running, 0);
}

TEST_F(RecordSettingsPageTest, BadInputGetsAMessageAndWritesNothing)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    const qint64 before = marker();
    // Wider than the camera's largest ROI, let through by a form range that is too wide.
    ui()->spin_width->setMaximum(4000);
    {
        const QSignalBlocker block(ui()->sld_width);
        ui()->sld_width->setMaximum(1000);
    }
    commit(ui()->spin_width, 3000);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(), QStringLiteral("Width 3000 is not allowed: the camera takes 64 to 1280 in steps of 4."));
    EXPECT_EQ(ui()->spin_width->value(), 640);
    QTest::qWait(200);
    EXPECT_TRUE(settings_writes_after(OLDER, before).isEmpty()) << QTest::toString(settings_writes_after(OLDER, before));
    EXPECT_FALSE(page()->is_update_pending());

    // A typed offset snaps to its step.
    ui()->chk_center_roi->setChecked(false);
    const qint64 offset_marker = marker();
    commit(ui()->spin_offsetx, 6);
    ASSERT_TRUE(wait_closed(OLDER, offset_marker)) << messages.join(QLatin1Char('|')).toStdString()
                                                   << QTest::toString(settings_writes_after(OLDER, offset_marker));
    EXPECT_EQ(camera_register(OLDER, 0xE81C), 4u);
}

TEST_F(RecordSettingsPageTest, CameraStatesEnableTheGroups)
{
    start(kCameras, { OLDER, NEWER });
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    struct Row {
        uint32_t state, autosave, ltr;
        bool settings, shutter;
    };
    const Row rows[] = {
        { 0, 0, 0, true, true },
        { 1, 0, 0, true, true },
        { 2, 0, 0, false, true },
        { 4, 0, 0, false, false },
        { 8, 0, 0, false, false },
        { 32, 0, 0, false, true },
        { 1, 0x80000000, 0, false, false },           // autosave on
        { 1, 0x80000000, 0x04000000, true, true },    // autosave with long record to the media
    };
    for (const Row& row : rows) {
        set_register(OLDER, 0xA050, row.autosave);
        set_register(OLDER, 0xC7B0, row.ltr);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return hub()->read_reg_cache(camera_key(OLDER), 0xC7B0, nullptr) == row.ltr
                && hub()->read_reg_cache(camera_key(OLDER), 0xA050, nullptr) == row.autosave;
        }, 10000));
        page()->process_camera_state(row.state);
        EXPECT_EQ(ui()->frm_ROI->isEnabled(), row.settings) << row.state;
        EXPECT_EQ(ui()->frm_frame_rate->isEnabled(), row.settings) << row.state;
        EXPECT_EQ(ui()->frm_advanced_settings->isEnabled(), row.settings) << row.state;
        EXPECT_EQ(ui()->chk_ll->isEnabled(), row.settings) << row.state;
        EXPECT_EQ(ui()->spin_ss->isEnabled(), row.shutter) << row.state;
    }
}

// A multi-camera group for the fan-out: the page's host with a group of the test's choosing.
class GroupHost : public ShellPanelHost {
public:
    using ShellPanelHost::ShellPanelHost;
    MultiCamGroup* multicam_group() const override { return group; }
    MultiCamGroup* group = nullptr;
};

class TestGroup : public MultiCamGroup {
public:
    bool is_locked() const override { return locked; }
    QList<CameraMDI*> grouped_windows() const override { return members; }
    bool locked = true;
    QList<CameraMDI*> members;
};

TEST_F(RecordSettingsPageTest, LockedGroupRepeatsEveryWrite)
{
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer"},
        {"address": "10.77.0.13", "generation": "newer"}]})json",
        { OLDER, NEWER, "10.77.0.13" });
    CameraMDI* older = open(OLDER);
    CameraMDI* third = open("10.77.0.13");
    ASSERT_TRUE(older && third);
    ASSERT_TRUE(wait_controlling(OLDER) && wait_controlling("10.77.0.13"));
    GroupHost host(*window);
    TestGroup group;
    host.group = &group;
    PanelHost::install(&host);
    CameraMDI recordless;  // a grouped window without camera record gets nothing
    ASSERT_NE(open_page(NEWER, 2560), nullptr);
    group.members = { older, &recordless, third, window->get_active_camera() };
    // the page takes a width once it is idle and its size group open (the camera's state read)
    ASSERT_TRUE(wait_idle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->frm_ROI->isEnabled(); }, 10000));

    qint64 before = marker();
    const QString at_commit = page_state();
    commit(ui()->spin_width, 2048);  // a width the older camera does not have
    // (the page may still be about to write when it first looks idle: the writes are waited for)
    for (const char* ip : { NEWER, "10.77.0.13", OLDER })
        EXPECT_TRUE(QTest::qWaitFor([&] { return written(ip, 0xD300, before).contains(2048); }, 10000))
            << ip << "; at the commit: " << at_commit.toStdString() << "; now: " << page_state().toStdString();
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(camera_register("10.77.0.13", 0xD300), 2048u);
    // The older camera has no such size (the aspect brings the height along): its refusal is named
    // in the status bar.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QList<QLabel*> labels = window->statusBar()->findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
            return label->text().contains(QStringLiteral("10.77.0.11"))
                && label->text().contains(QStringLiteral("refused register 0xd30"));
        });
    }, 10000));
    EXPECT_EQ(camera_register(OLDER, 0xD300), 1280u);
    // Nothing went out through the broadcast socket, and nothing to a fourth address.
    for (const QJsonObject& e : emulator.log(QStringLiteral("command"))) {
        if (e.value("seq").toInteger() > before && e.value("cmd").toString() == "WRITEREG") {
            EXPECT_NE(e.value("to").toString(), QStringLiteral("255.255.255.255"));
        }
    }

    group.locked = false;
    before = marker();
    commit(ui()->spin_width, 2560);
    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(written("10.77.0.13", 0xD300, before).isEmpty());
    PanelHost::install(nullptr);
}

// The main window's own multi-camera dock: two newer cameras of one model locked together get the
// page's exposure change both; the lock is refused while an older camera is in the group.
TEST_F(RecordSettingsPageTest, LockedDockGroupWritesExposureToBoth)
{
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older"},
        {"address": "10.77.0.12", "generation": "newer"},
        {"address": "10.77.0.13", "generation": "newer"}]})json",
        { OLDER, NEWER, "10.77.0.13" });
    CameraMDI* third = open("10.77.0.13");
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(wait_controlling("10.77.0.13"));
    CameraMDI* newer = open_page(NEWER, 2560);
    ASSERT_NE(newer, nullptr);
    MultiCamDock* group = window->multicam_dock();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(PanelHost::instance()->multicam_group(), group);
    group->add_camera(newer);
    group->add_camera(third);
    ASSERT_TRUE(group->tb_lock->isEnabled());
    group->tb_lock->setChecked(true);

    const qint64 before = marker();
    commit(ui()->spin_ss, 400);
    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(written(NEWER, 0xE82C, before).contains(400));
    EXPECT_TRUE(QTest::qWaitFor([&] { return written("10.77.0.13", 0xE82C, before).contains(400); }, 10000));

    // mixed models: the lock is off
    CameraMDI* older = open(OLDER);
    ASSERT_NE(older, nullptr);
    group->add_camera(older);
    EXPECT_FALSE(group->tb_lock->isEnabled());
    EXPECT_FALSE(group->is_locked());
}

TEST_F(RecordSettingsPageTest, DockFollowsTheActiveCameraWindow)
{
    start(kCameras, { OLDER, NEWER });
    ControlPanel* dock = window->control_panel();
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Control Panel - No Camera"));
    EXPECT_EQ(dock->getPanel(5), nullptr);
    EXPECT_EQ(dock->getPanel(-1), nullptr);
    EXPECT_NE(dock->getPanel(ControlPanel::PAGE_CAPTURE), nullptr);
    EXPECT_TRUE(dock->header_button(0)->isVisibleTo(dock));
    EXPECT_TRUE(dock->header_button(1)->isVisibleTo(dock));

    CameraMDI* older = open_page(OLDER, 640);
    ASSERT_NE(older, nullptr);
    CameraMDI* newer = open_page(NEWER, 2560);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(page()->bound_camera(), camera_key(NEWER));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Control Panel - ") + newer->get_window_title());

    // The title goes on naming the bound camera, in the new language.
    {
        struct Catalogue : QTranslator {
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                if (QByteArrayView(context) != "ControlPanel" && QByteArrayView(context) != "control_panel")
                    return {};
                if (QByteArrayView(source) == "Control Panel - ")
                    return QStringLiteral("Steuerung - ");
                if (QByteArrayView(source) == "Control Panel - No Camera")
                    return QStringLiteral("Steuerung - keine Kamera");
                return {};
            }
            bool isEmpty() const override { return false; }
        } catalogue;
        QCoreApplication::installTranslator(&catalogue);
        EXPECT_TRUE(selvane_test::becomes([&] { return dock->windowTitle(); }, QString(QStringLiteral("Steuerung - ") + newer->get_window_title())));
        QCoreApplication::removeTranslator(&catalogue);
        EXPECT_TRUE(selvane_test::becomes([&] { return dock->windowTitle(); }, QString(QStringLiteral("Control Panel - ") + newer->get_window_title())));
    }

    // The old window's pause no longer reaches the page.
    const qint64 before = marker();
    emit older->video_is_paused();
    ui()->spin_ss->setValue(600);
    emit ui()->spin_ss->editingFinished();
    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(written(OLDER, 0xE82C, before).isEmpty());
    EXPECT_TRUE(written(NEWER, 0xE82C, before).contains(600));

    // The same window again: no rebinding.
    window->change_mdi_child(newer);
    EXPECT_EQ(page()->bound_camera(), camera_key(NEWER));
    EXPECT_TRUE(page()->isEnabled());

    // A closed window lets go of the pages; the camera opened again binds them anew.
    window->close_mdi_child(newer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->find_camera_window(camera_key(NEWER)) == nullptr; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page()->bound_camera() != camera_key(NEWER); }, 3000));
    // The camera list shows the released camera offline for its hold-off (10 scans), and opens it
    // again only once a later scan has found it back; a loaded machine stretches the scans.
    CameraDock* cameras = window->camera_dock();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const int row = cameras->find_in_table(camera_key(NEWER));
        const KX_COMM::KX_CAMERA_INFO* info = row >= 0 ? cameras->get_info_by_row(row) : nullptr;
        return info && !info->offline;
    }, 10000)) << "the camera is not listed again";
    ASSERT_NE(open_page(NEWER, 2560), nullptr);
    const qint64 again = marker();
    commit(ui()->spin_ss, 700);
    ASSERT_TRUE(wait_closed(NEWER, again));
    EXPECT_EQ(camera_register(NEWER, 0xE82C), 700u);
}

TEST(ControlPanelDock, AccordionAndLocks)
{
    QStandardPaths::setTestModeEnabled(true);
    ControlPanel dock(nullptr);
    dock.show();
    QToolButton* header = dock.header_button(ControlPanel::PAGE_RECORD_SETTINGS);
    QToolButton* lock = dock.lock_button(ControlPanel::PAGE_RECORD_SETTINGS);
    auto* page = qobject_cast<SVPanelWidget*>(dock.getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    ASSERT_TRUE(header && lock && page);
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Control Panel - No Camera"));
    EXPECT_FALSE(page->is_expanded());
    EXPECT_FALSE(lock->isVisible());
    header->click();
    EXPECT_TRUE(page->is_expanded());
    EXPECT_TRUE(lock->isVisible());
    EXPECT_EQ(header->arrowType(), Qt::DownArrow);
    lock->setChecked(true);
    dock.closeAllPanels();
    EXPECT_TRUE(page->is_expanded());  // locked open
    header->click();
    EXPECT_TRUE(page->is_expanded());
    lock->setChecked(false);
    dock.closeAllPanels();
    EXPECT_FALSE(page->is_expanded());
    EXPECT_FALSE(lock->isVisible());
    dock.openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    EXPECT_TRUE(page->is_expanded());
    // The lock pictures: open lock unchecked, closed lock checked.
    const QIcon icon = lock->icon();
    EXPECT_FALSE(icon.pixmap(32, QIcon::Normal, QIcon::Off).toImage() == icon.pixmap(32, QIcon::Normal, QIcon::On).toImage());
    EXPECT_FALSE(QIcon(QStringLiteral(":/images/Lock.png")).isNull());
    EXPECT_FALSE(QIcon(QStringLiteral(":/images/Unlock.png")).isNull());
}

}  // namespace

namespace {

// Pictures of the dock with Record Settings open on a camera of each generation and on an armed
// one, written when SELVANE_SCREENSHOT_DIR names a folder (run under Xvfb to look at them).
TEST_F(RecordSettingsPageTest, Screenshots)
{
    const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "SELVANE_SCREENSHOT_DIR not set";
    start(kCameras, { OLDER, NEWER });
    window->resize(1400, 1100);
    const auto shoot = [&](const QString& name) {
        QTest::qWait(600);
        ControlPanel* dock = window->control_panel();
        const QImage image = dock->grab().toImage();
        EXPECT_TRUE(image.save(folder + QLatin1Char('/') + name));
        EXPECT_EQ(dock->width(), 431) << name.toStdString();
    };
    ASSERT_NE(open_page(OLDER, 640), nullptr);
    shoot(QStringLiteral("record-settings-older.png"));
    set_register(NEWER, 0xC028, 4);  // pixel correction on, not calibrated: "Pixel*"
    ASSERT_NE(open_page(NEWER, 2560), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->cb_fpn->currentText() == QStringLiteral("Pixel*"); }, 3000));
    shoot(QStringLiteral("record-settings-newer.png"));
    set_register(NEWER, 0xE854, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui()->frm_ROI->isEnabled(); }, 3000));
    shoot(QStringLiteral("record-settings-armed.png"));
}

}  // namespace
