// The capture-mode page in a real main window against emulated cameras of both generations: the
// refresh group, the recording-mode changes with their questions and the camera's word, the older
// camera's restart into long record, the session and burst lengths, the arm-in lock, saving the
// camera's logs, and the faults mended on the way (statuses of other pages' writes, a mode change
// that cannot hang, the dock's reconnect during a change, the log-saving status word).
#include "CameraInfo.h"
#include "CameraWindowTestSupport.h"
#include "ControlPanel.h"
#include "Logger.h"
#include "PanelCapture.h"
#include "PanelHost.h"
#include "PanelRecSettings.h"
#include "ShellPanelHost.h"
#include "kxProgressDialog.h"
#include "ui_PanelCapture.h"
#include "ui_PanelRecSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include <array>
#include <utility>

using namespace camera_window_app_test;

namespace {
// the names of this file apart from those of the sources it is compiled with
namespace capture_page_test {

constexpr const char* OLDER = "10.77.0.11";
constexpr const char* NEWER = "10.77.0.12";
constexpr const char* SLOW = "10.77.0.13";

const char* const kCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "reboot_ms": 300},
        {"address": "10.77.0.12", "generation": "newer", "ltr_switch_ms": 1200, "reboot_ms": 300}
    ]})json";

// The page's log lines, for the texts the page writes.
struct LogCapture : KX_LOG::Destination {
    void write(const QString& line, KX_LOG::Level) override { lines.append(line); }
    bool isValid() const override { return true; }
    bool contains(const QString& text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(text); });
    }
    QStringList lines;
};

// The page's host with the camera list's reopen request recorded (and passed on).
class ReopenHost : public ShellPanelHost {
public:
    ReopenHost(MainWindow& window, const selvane_test::CameraEmulator& emulator)
        : ShellPanelHost(window)
        , emulator(emulator)
    {
    }
    void reopen_on_return(uint32_t ip_addr) override
    {
        reopened.append({ ip_addr, emulator.last_seq() });
        ShellPanelHost::reopen_on_return(ip_addr);
    }
    const selvane_test::CameraEmulator& emulator;
    QList<QPair<uint32_t, qint64>> reopened;
};

class CapturePageTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        PanelCapture::set_box_hook([this](QWidget*, const QString& title, const QString& text) {
            asked.append({ title, text });
            return answer;
        });
        log_to_stderr_when_asked();
        KX_LOG::Logger::instance().addDestination(log_lines);
        KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level(0));
    }

    void TearDown() override
    {
        PanelCapture::set_box_hook({});
        KX_LOG::Logger::instance().removeDestination(log_lines);
        CameraWindowAppTest::TearDown();
    }

    PanelCapture* page() const
    {
        return qobject_cast<PanelCapture*>(window->control_panel()->getPanel(ControlPanel::PAGE_CAPTURE));
    }
    Ui::PanelCapture* ui() const { return page()->form(); }
    qint64 marker() { return emulator.last_seq(); }
    uint32_t camera_register(const QString& ip, uint32_t reg)
    {
        return static_cast<uint32_t>(control({ { "op", "get_register" }, { "camera", ip },
                                                 { "address", QStringLiteral("0x%1").arg(reg, 0, 16) } })
                                         .value("value")
                                         .toInteger());
    }
    QJsonObject camera_state(const QString& ip) { return control({ { "op", "state" }, { "camera", ip } }); }

    // Opens a camera, shows Capture Controls and waits until the groups are unlocked and the
    // capacity is shown.
    CameraMDI* open_page(const QString& ip)
    {
        CameraMDI* camera = open(ip);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        window->control_panel()->openPanel(ControlPanel::PAGE_CAPTURE);
        const bool shown = QTest::qWaitFor([&] {
            return page()->bound_camera() == camera_key(ip) && !page()->is_controls_locked()
                && ui()->grp_rec_mode->isEnabled() && !ui()->eb_frames->text().isEmpty()
                && (ip == QLatin1StringView(OLDER) || ui()->cb_devices->count() > 0);
        }, 8000);
        EXPECT_TRUE(shown) << "frames '" << ui()->eb_frames->text().toStdString() << "'";
        return camera;
    }

    // (register, value) of the WRITEREGs of these registers to one camera after a log position.
    QList<QPair<uint32_t, uint32_t>> writes_of(const QString& ip, const QList<uint32_t>& regs, qint64 after) const
    {
        QList<QPair<uint32_t, uint32_t>> pairs;
        for (const QJsonObject& e : commands(ip, QStringLiteral("WRITEREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if (regs.contains(addresses.at(i)))
                    pairs.append({ addresses.at(i), values.value(i) });
        }
        return pairs;
    }

    // What happened to the recording-mode word after a log position: the camera's commands and
    // events of 0xC7B0, then the hub's word and the page's state (for failure messages).
    std::string mode_trace(const QString& ip, qint64 after) const
    {
        QStringList lines;
        for (const QJsonObject& e : emulator.log(QStringLiteral("command"))) {
            if (e.value("seq").toInteger() <= after || e.value("camera").toString() != ip
                || !selvane_test::log_addresses(e).contains(0xC7B0))
                continue;
            lines << QStringLiteral("%1 %2 %3 values %4 ack %5")
                         .arg(e.value("seq").toInteger())
                         .arg(e.value("cmd").toString(), QString::fromUtf8(QJsonDocument(e.value("addresses").toArray()).toJson(QJsonDocument::Compact)),
                             QString::fromUtf8(QJsonDocument(e.value("values").toArray()).toJson(QJsonDocument::Compact)),
                             e.value("ack").toString());
        }
        for (const QJsonObject& e : emulator.log(QStringLiteral("event")))
            if (e.value("seq").toInteger() > after && e.value("register").toString().toUInt(nullptr, 0) == 0xC7B0)
                lines << QStringLiteral("%1 event %2 sent %3").arg(e.value("seq").toInteger()).arg(e.value("value").toString()).arg(e.value("sent").toBool(true));
        for (const QString& kind : { QStringLiteral("ltr_mode"), QStringLiteral("reboot") })
            for (const QJsonObject& e : emulator.log(kind))
                if (e.value("seq").toInteger() > after && e.value("camera").toString() == ip)
                    lines << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        lines << QStringLiteral("hub word 0x%1, pending %2, updating %3, zzlr %4")
                     .arg(hub()->read_reg_cache(camera_key(ip), 0xC7B0, nullptr), 0, 16)
                     .arg(page()->is_mode_write_pending())
                     .arg(page()->is_update_in_progress())
                     .arg(ui()->zzlr_enable->isChecked());
        return lines.join('\n').toStdString();
    }

    // The file action's traffic after a log position: its request, status reads and outcome (for
    // failure messages).
    std::string file_action_trace(qint64 after) const
    {
        QStringList lines;
        for (const QJsonObject& e : emulator.log()) {
            if (e.value("seq").toInteger() <= after)
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            if (e.value("kind").toString() == "file_access" || addresses.contains(0xC794) || addresses.contains(0xC0B8))
                lines << QString::fromUtf8(QJsonDocument(e).toJson(QJsonDocument::Compact));
        }
        return lines.join('\n').toStdString();
    }

    // READREGs of 0xC7B0 alone (the confirmation's reads) after a log position.
    int mode_reads_after(const QString& ip, qint64 after) const
    {
        int count = 0;
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), after))
            if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xC7B0 })
                ++count;
        return count;
    }

    // The names of the strip's actions that are on (they are the Camera menu's, in its order).
    QStringList enabled_strip_actions(CameraMDI* camera) const
    {
        QStringList enabled;
        for (QAction* action : camera->get_status_strip()->get_actions())
            if (action && action->isEnabled())
                enabled.append(action->objectName());
        return enabled;
    }
    bool strip_disabled(CameraMDI* camera) const { return enabled_strip_actions(camera).isEmpty(); }

    // The camera is live again and the page with it: groups on, the strip back, no change under way.
    bool wait_ready(CameraMDI* camera, int timeout_ms = 8000)
    {
        return QTest::qWaitFor([&] {
            return page()->isEnabled() && ui()->grp_rec_mode->isEnabled() && !page()->is_update_in_progress()
                && !page()->is_mode_write_pending() && !strip_disabled(camera);
        }, timeout_ms);
    }

    // The camera list has opened the camera again after a restart: a new window in place of the
    // old one, controlled, not busy, live (the strip's Arm on), the page bound to it and usable.
    CameraMDI* wait_back(const QString& ip, const QPointer<CameraMDI>& old, const char* what)
    {
        CameraMDI* fresh = nullptr;
        const bool reopened = QTest::qWaitFor([&] {
            QMdiSubWindow* sub = window->find_camera_window(camera_key(ip));
            fresh = sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
            return old.isNull() && fresh;
        }, 10000);
        EXPECT_TRUE(reopened) << what << ": no new window; the old one is "
                              << (old.isNull() ? "closed" : (old->is_busy() ? "open and busy" : "open"));
        if (!reopened)
            return nullptr;
        const bool usable = QTest::qWaitFor([&] {
            return !fresh->is_busy() && fresh->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO
                && enabled_strip_actions(fresh).contains(QStringLiteral("action_arm"))
                && page()->current_camera() == fresh && !page()->is_controls_locked() && page()->isEnabled()
                && ui()->grp_rec_mode->isEnabled() && !page()->is_update_in_progress();
        }, 10000);
        EXPECT_TRUE(usable) << what << ": the new window is not usable; busy " << fresh->is_busy() << ", state "
                            << fresh->get_camera_state() << ", strip "
                            << enabled_strip_actions(fresh).join(QLatin1Char(' ')).toStdString();
        return usable ? fresh : nullptr;
    }

    bool wait_word(const QString& ip, uint32_t word, int timeout_ms = 8000)
    {
        return QTest::qWaitFor([&] {
            return !page()->is_mode_write_pending() && !page()->is_update_in_progress()
                && hub()->read_reg_cache(camera_key(ip), 0xC7B0, nullptr) == word;
        }, timeout_ms);
    }

    void add_recordings(const QString& ip, int total, int saved)
    {
        for (int i = 0; i < total; ++i)
            control({ { "op", "record" }, { "camera", ip }, { "frames", 50 }, { "saved", i < saved } });
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return hub()->read_reg_cache(camera_key(ip), 0xC100, nullptr) == (total > saved ? 3u : 1u)
                && (hub()->read_reg_cache(camera_key(ip), 0xA050, nullptr) & 0xFFFF) == uint32_t(total << 8 | saved);
        }, 5000));
    }

    void picture(const QString& name)
    {
        const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        window->resize(1200, 900);
        QTest::qWait(600);
        window->control_panel()->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QList<QPair<QString, QString>> asked;
    bool answer = true;
    std::shared_ptr<LogCapture> log_lines = std::make_shared<LogCapture>();
};

using Pairs = QList<QPair<uint32_t, uint32_t>>;

TEST_F(CapturePageTest, ConnectReadsTheGroupAndShowsTheCapacity)
{
    start(kCameras, { OLDER, NEWER });
    for (const char* ip : { OLDER, NEWER }) {
        SCOPED_TRACE(ip);
        const qint64 before = marker();
        ASSERT_NE(open_page(ip), nullptr);
        EXPECT_FALSE(page()->is_awaiting_media());
        // The capacity the camera counts itself.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return ui()->eb_frames->text().toLongLong() == camera_state(ip).value("capacity").toInteger();
        }, 5000)) << ui()->eb_frames->text().toStdString();
        EXPECT_TRUE(ui()->im_enable->isChecked());
        EXPECT_EQ(ui()->zzlr_enable->isVisibleTo(page()), ip == QLatin1StringView(NEWER));
        EXPECT_EQ(ui()->ltr_enable->isVisibleTo(page()), ip == QLatin1StringView(OLDER));
        EXPECT_EQ(ui()->grp_save_device->isVisibleTo(page()), ip == QLatin1StringView(NEWER));
        // The group in order, 0xE954 last, about every 2 s. The hub answers values still fresh in its
        // cache at once, so each READREG holds the group's registers that were not, in the group's order.
        const QList<uint32_t> group { 0xC068, 0xC020, 0xE854, 0xE824, 0xE8A8, 0xD304, 0xD300, 0xC7B0, 0xC7C8, 0xC7B4,
            0xC014, 0xC018, 0xC100, 0xC010, 0xC01C, 0xA030, 0xE954 };
        QList<qint64> times;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            times.clear();
            for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), before)) {
                const QList<uint32_t> addresses = selvane_test::log_addresses(e);
                if (addresses.isEmpty() || addresses.last() != 0xE954)
                    continue;
                qsizetype at = 0;
                for (const uint32_t reg : addresses)
                    at = group.indexOf(reg, at) < 0 ? -1000 : group.indexOf(reg, at) + 1;
                EXPECT_GT(at, 0) << "out of the group's order";
                times.append(e.value("t_ms").toInteger());
            }
            return times.size() >= 5;
        }, 15000));
        // (the first ones come with the binding and the opening of the page)
        EXPECT_GE(times.at(4) - times.at(3), 1500) << "the refresh is paced";
    }
    // Bound again: the groups stay off until a media report and the mode word have both arrived.
    window->control_panel()->disconnectPanels();
    EXPECT_FALSE(ui()->grp_rec_mode->isEnabled());
    window->control_panel()->newActiveCamera(window->find_camera_window(camera_key(NEWER)));
    ASSERT_TRUE(page()->is_controls_locked() && page()->is_awaiting_media());
    bool early = false;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        early |= (page()->is_awaiting_media() || page()->is_controls_locked()) && ui()->grp_rec_mode->isEnabled();
        return !page()->is_controls_locked() && ui()->grp_rec_mode->isEnabled();
    }, 8000));
    EXPECT_FALSE(early);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->cb_devices->count() == 2; }, 5000));
    EXPECT_EQ(ui()->cb_devices->itemText(0), QStringLiteral("SDCARD [64GB]"));
    EXPECT_EQ(ui()->cb_devices->itemText(1), QStringLiteral("Internal [1000GB] [Internal]"));

    // In review the refresh reads nothing, and the page is disabled. A group read the page asked
    // for before the camera's state came may still reach the camera after it (the hub sends a
    // camera's requests one after another, late on a loaded machine): at most that one is seen in
    // 5 s, two and a half refresh periods (2 s each), where a page that went on reading would make
    // two or more.
    set_register(NEWER, 0xE854, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->isEnabled(); }, 10000));
    const qint64 in_review = marker();
    QTest::qWait(5000);
    int group_reads = 0;
    for (const QJsonObject& e : commands(NEWER, QStringLiteral("READREG"), in_review))
        group_reads += selvane_test::log_addresses(e).size() == 17;
    EXPECT_LE(group_reads, 1);
}

TEST_F(CapturePageTest, NewerCameraToPyrelLrAndBack)
{
    start(kCameras, { NEWER });
    CameraMDI* camera = open_page(NEWER);
    ASSERT_NE(camera, nullptr);

    // with autosave on, 0xA050 := 0 comes first
    set_register(NEWER, 0xA050, 0x80000000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(NEWER), 0xA050, nullptr) == 0x80000000; }, 3000));
    qint64 before = marker();
    ui()->zzlr_enable->click();
    EXPECT_TRUE(asked.isEmpty()) << "nothing to lose";
    // The write is acknowledged, the camera shows its new word later: meanwhile the groups are off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress(); }, 3000));
    EXPECT_TRUE(page()->is_mode_write_pending());
    EXPECT_FALSE(ui()->grp_rec_mode->isEnabled());
    // The strip (the Camera menu's actions) stays off for as long as the change is pending, also
    // when the camera reports its state (idle, then live) on the way and the main window enables
    // its autosave entry from what it then has of the camera's words (as it does when 0xA050 still
    // holds bit 31 and the mode word is being read again).
    QStringList on_while_pending;
    QAction* autosave = window->findChild<QAction*>(QStringLiteral("action_autosave_enable"));
    ASSERT_NE(autosave, nullptr);
    autosave->setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (page()->is_mode_write_pending())
            for (const QString& name : enabled_strip_actions(camera))
                if (!on_while_pending.contains(name))
                    on_while_pending.append(name);
        return !page()->is_mode_write_pending() && !page()->is_update_in_progress()
            && hub()->read_reg_cache(camera_key(NEWER), 0xC7B0, nullptr) == 0x44000000;
    }, 8000));
    EXPECT_TRUE(on_while_pending.isEmpty()) << on_while_pending.join(QStringLiteral(", ")).toStdString();
    // the page's writes in order; beside them only the window turning the camera's autosave off
    // (0xA050 := 0) at each autosave word without bit 31 that it reads
    const Pairs mode_writes = writes_of(NEWER, { 0xA050, 0xD310, 0xC7B0 }, before);
    ASSERT_FALSE(mode_writes.isEmpty());
    EXPECT_EQ(mode_writes.first(), (QPair<uint32_t, uint32_t>(0xA050, 0)));
    Pairs page_writes = mode_writes.mid(1);
    page_writes.removeAll(QPair<uint32_t, uint32_t>(0xA050, 0));
    EXPECT_EQ(page_writes, (Pairs { { 0xD310, 0 }, { 0xC7B0, 0x44000000 }, { 0xD310, 1 } }));
    EXPECT_TRUE(ui()->zzlr_enable->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->grp_rec_mode->isEnabled() && ui()->grp_save_device->isEnabled(); }, 3000));
    EXPECT_FALSE(strip_disabled(camera));
    // the streaming session: step 4 from the camera, the device stored with the session length
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->sld_session->minimum() == 4 && ui()->sld_session->singleStep() == 4; }, 3000));
    QSettings settings;
    settings.beginGroup(QStringLiteral("SaveSettings"));
    EXPECT_EQ(settings.value("dest_zzlr_device_tag").toString(), ui()->cb_devices->currentText());
    EXPECT_EQ(settings.value("dest_zzlr_device_mountdir").toString(), QStringLiteral("/media/sd0"));
    EXPECT_EQ(settings.value("dest_zzlr_session_len").toUInt(), 16u);
    picture(QStringLiteral("capture-newer-pyrel-lr"));

    // back to image memory: never asks
    ASSERT_TRUE(wait_ready(camera));
    before = marker();
    ui()->im_enable->click();
    ASSERT_TRUE(wait_word(NEWER, 0x40000000));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(writes_of(NEWER, { 0xC7B0 }, before) == (Pairs { { 0xC7B0, 0x40000000 } }));

    // Unsaved recordings: Cancel writes nothing and gives the strip back; OK frees them.
    ASSERT_TRUE(wait_ready(camera));
    add_recordings(NEWER, 5, 2);
    answer = false;
    before = marker();
    ui()->zzlr_enable->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).first, QStringLiteral("Capture Mode Change"));
    EXPECT_TRUE(asked.at(0).second.contains(QStringLiteral("containing 3 unsaved recordings.")));
    Pairs cancelled_writes = writes_of(NEWER, { 0xA050, 0xD310, 0xC7B0 }, before);
    cancelled_writes.removeAll(QPair<uint32_t, uint32_t>(0xA050, 0)); // the window's autosave off
    EXPECT_TRUE(cancelled_writes.isEmpty());
    EXPECT_FALSE(strip_disabled(camera));
    EXPECT_TRUE(ui()->im_enable->isChecked());
    answer = true;
    ASSERT_TRUE(wait_ready(camera));
    ui()->zzlr_enable->click();
    ASSERT_TRUE(wait_word(NEWER, 0x44000000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera_state(NEWER).value("partitions").toArray().isEmpty(); }, 3000));

    // No usable device left while Pyrel LR is on: back to image memory.
    control({ { "op", "media" }, { "camera", NEWER },
        { "media", QJsonObject { { "sdcard", QJsonArray {} }, { "nvme", QJsonArray {} }, { "usb", QJsonArray {} } } } });
    ASSERT_TRUE(wait_word(NEWER, 0x40000000, 10000));
    EXPECT_TRUE(ui()->im_enable->isChecked());
    EXPECT_FALSE(ui()->zzlr_enable->isEnabled());
}

TEST_F(CapturePageTest, ModeChangeErrorsEndTheChange)
{
    // A mode change gives up after 10 s; its confirmation reads come every 250 ms: at most 40 in the
    // bound, and a few around its ends.
    constexpr int change_bound_ms = 10000;
    constexpr int most_mode_reads = 10000 / 250 + 4;
    // the third camera takes longer for a mode change than the page waits
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.12", "generation": "newer", "ltr_switch_ms": 300},
        {"address": "10.77.0.13", "generation": "newer", "ltr_switch_ms": 600000}]})json", { NEWER, SLOW });
    CameraMDI* camera = open_page(NEWER);
    ASSERT_NE(camera, nullptr);

    // a refused write: the camera's answer
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xC7B0" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    ui()->zzlr_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_EQ(asked.at(0), qMakePair(QStringLiteral("Switching Mode"),
                               QStringLiteral("Unable to switch, camera reports: GEV_STATUS_INVALID_PARAMETER")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress() && ui()->im_enable->isChecked(); }, 3000));
    EXPECT_FALSE(page()->is_mode_write_pending());
    ASSERT_TRUE(wait_ready(camera));

    // Reads that answer the old word: the confirmation reads are paced, and the change ends within the
    // bound (here with the camera's event of its new word).
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "READREG" }, { "address", "0xC7B0" },
        { "action", "stale" }, { "value", "0x40000000" }, { "until_event", true } });
    qint64 before = marker();
    ui()->zzlr_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_mode_write_pending() && !page()->is_update_in_progress(); },
        change_bound_ms + 3000)) << "the change never ended";
    EXPECT_LE(mode_reads_after(NEWER, before), most_mode_reads)
        << "reads are paced";
    control({ { "op", "clear_faults" }, { "camera", NEWER } });
    // Under load the change may have ended by its bound before the camera's event came: the page
    // then shows the camera's word from its next refresh (every 4.9 s).
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->zzlr_enable->isChecked(); }, 20000)) << mode_trace(NEWER, before);
    EXPECT_TRUE(wait_ready(camera));

    // A lost acknowledge of the mode write: the camera's word decides, within the bound.
    asked.clear();
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xC7B0" },
        { "action", "drop" }, { "count", 1 } });
    ASSERT_TRUE(wait_ready(camera));
    before = marker();
    ui()->im_enable->click();
    ASSERT_TRUE(wait_word(NEWER, 0x40000000, change_bound_ms));
    EXPECT_EQ(written(NEWER, 0xC7B0, before), QList<uint32_t> { 0x40000000 }) << "sent once";
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(ui()->im_enable->isChecked());
    EXPECT_TRUE(wait_ready(camera));

    // A camera that keeps its old word: paced reads, then the change ends with the word it reports,
    // the groups and the strip back.
    CameraMDI* slow = open_page(SLOW);
    ASSERT_NE(slow, nullptr);
    asked.clear();
    before = marker();
    ui()->zzlr_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, change_bound_ms + 5000))
        << "the change never ended";
    EXPECT_EQ(asked.at(0), qMakePair(QStringLiteral("Switching Mode"),
                               QStringLiteral("Unable to switch, camera reports: Image Memory")));
    const int reads = mode_reads_after(SLOW, before);
    EXPECT_GE(reads, 2);
    EXPECT_LE(reads, most_mode_reads) << "reads are paced";
    EXPECT_FALSE(page()->is_mode_write_pending());
    EXPECT_TRUE(ui()->im_enable->isChecked()) << "the controls follow the camera's word";
    EXPECT_TRUE(wait_ready(slow));
}

TEST_F(CapturePageTest, AClickWhileTheWordIsBeingReadWaitsForTheCamerasWord)
{
    start(kCameras, { NEWER });
    CameraMDI* camera = open_page(NEWER);
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(wait_ready(camera));
    // After a failed change the page lets its cached word go and asks the camera again; a click
    // before the answer is carried out on the camera's word (dual bit kept), not on an empty one.
    const std::array<std::pair<QRadioButton*, uint32_t>, 2> clicks { {
        { ui()->zzlr_enable, 0x44000000 }, // a mode
        { ui()->rb_roc_mode, 0x64000000 }, // a sub-mode
    } };
    for (const auto& [button, word] : clicks) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(wait_ready(camera));
        const qint64 before = marker();
        hub()->invalidate_cache(camera_key(NEWER), 0xC7B0);
        hub()->start_read_reg(camera_key(NEWER), 0xC7B0);
        button->click();
        ASSERT_TRUE(wait_word(NEWER, word)) << mode_trace(NEWER, before);
        EXPECT_EQ(written(NEWER, 0xC7B0, before), QList<uint32_t> { word });
        EXPECT_TRUE(asked.isEmpty()) << asked.value(0).second.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return button->isChecked(); }, 3000));
    }
}

TEST_F(CapturePageTest, FocusDuringAModeChangeKeepsTheChange)
{
    start(kCameras, { NEWER });
    CameraMDI* camera = open_page(NEWER);
    ASSERT_NE(camera, nullptr);
    ui()->zzlr_enable->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page()->is_mode_write_pending(); }, 3000));
    // a click into the video: the dock binds the pages again
    window->control_panel()->updatePanels();
    EXPECT_TRUE(page()->is_mode_write_pending());
    EXPECT_FALSE(page()->is_connecting());
    ASSERT_TRUE(wait_word(NEWER, 0x44000000));
    EXPECT_TRUE(wait_ready(camera)) << "the strip comes back";
    // and later the session question is still asked
    ASSERT_TRUE(wait_ready(camera));
    ui()->im_enable->click();
    ASSERT_TRUE(wait_word(NEWER, 0x40000000));
    add_recordings(NEWER, 1, 0);
    window->control_panel()->updatePanels();
    answer = false;
    asked.clear();
    const qint64 before = marker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->sld_session->maximum() == 128 && !page()->is_update_in_progress(); }, 3000));
    ui()->sld_session->setValue(10);
    emit ui()->sld_session->sliderReleased();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).first, QStringLiteral("Selvane"));
    EXPECT_TRUE(written(NEWER, 0xA030, before).isEmpty());
}

TEST_F(CapturePageTest, OlderCameraRestartsIntoLongRecord)
{
    start(kCameras, { OLDER });
    CameraMDI* camera = open_page(OLDER);
    ASSERT_NE(camera, nullptr);
    const QPointer<CameraMDI> old_window = camera;  // the restart closes it
    ASSERT_EQ(ui()->cb_devices->currentText(), QStringLiteral("SDCard"));
    ReopenHost host(*window, emulator);
    PanelHost* const shell_host = PanelHost::instance();
    PanelHost::install(&host);

    // sub-modes apply at once on the camera; the older camera's page does not wait for them
    set_register(OLDER, 0xC7B0, 0xC0000000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->ltr_enable->isChecked() && ui()->rb_basic_mode->isChecked(); }, 4000));
    picture(QStringLiteral("capture-older-long-record"));
    // The page asks the camera for its word (0xC7B0 alone) as soon as the camera acknowledges the
    // write (the hub keeps 0xC7B0 without expiry) and shows what the camera answers; the refresh's
    // group read, every 4.9 s, does not count. The read is looked for after the write's own log
    // entry: a mark taken once the camera holds the word may already be past the read.
    const auto word_read_after_write = [&](uint32_t word, qint64 after) {
        qint64 write_seq = -1;
        for (const QJsonObject& e : commands(OLDER, QStringLiteral("WRITEREG"), after)) {
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if (addresses.at(i) == 0xC7B0 && values.value(i) == word)
                    write_seq = e.value("seq").toInteger();
        }
        if (write_seq < 0)
            return false;
        return mode_reads_after(OLDER, write_seq) > 0;
    };
    // Answers of the word that hold `shown_word`, counted after the page has taken each: the page's
    // own queued delivery comes first (it connected to the hub before this test did). Connected
    // before the clicks, so that no answer comes before it.
    uint32_t shown_word = 0xE0000000;
    int answers_taken = 0;
    const QMetaObject::Connection answers = QObject::connect(hub(), &KX_comm::read_reg_complete, window,
        [&](uint32_t ip, uint32_t reg) {
            if (ip == camera_key(OLDER) && reg == 0xC7B0 && hub()->read_reg_cache(ip, 0xC7B0, nullptr) == shown_word)
                ++answers_taken;
        },
        Qt::QueuedConnection);
    // A group read that holds 0xC7B0 goes out between the click and the write (its answer 500 ms
    // late, the write queued behind it): it files the old word after the page let the cached one
    // go, and the read-back must still ask the camera.
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "READREG" }, { "address", "0xC7B0" },
        { "action", "delay" }, { "delay_ms", 500 }, { "count", 1 } });
    qint64 before = marker();
    ui()->rb_roc_mode->click();
    hub()->start_read_multireg(camera_key(OLDER), { 0xC7B0, 0xC7C8 });
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(OLDER, 0xC7B0) == 0xE0000000; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return word_read_after_write(0xE0000000, before); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers_taken > 0; }, 10000));
    EXPECT_TRUE(ui()->rb_roc_mode->isChecked());
    // this time the camera takes the sub-mode but its acknowledge is lost: the word is read back
    // after the write's time-out all the same
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xC7B0" },
        { "action", "drop" }, { "count", 1 } });
    const qint64 roc_shown = marker();
    shown_word = 0xD0000000;
    answers_taken = 0;
    ui()->rb_broc_mode->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera_register(OLDER, 0xC7B0) == 0xD0000000; }, 3000));
    EXPECT_EQ(written(OLDER, 0xC7B0, before), (QList<uint32_t> { 0xE0000000, 0xD0000000 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return word_read_after_write(0xD0000000, roc_shown); }, 10000))
        << mode_trace(OLDER, roc_shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers_taken > 0; }, 10000));
    QObject::disconnect(answers);
    EXPECT_TRUE(ui()->rb_broc_mode->isChecked());
    EXPECT_TRUE(asked.isEmpty()) << "nothing recorded: no question";
    // the burst: 5 shows 10; above the maximum is written back as the maximum
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->rb_broc_mode->isChecked() && ui()->frm_broc_len->isEnabled(); }, 4000));
    set_register(OLDER, 0xC09C, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_broc_len->value() == 10 && ui()->sld_broc_len->value() == 10; }, 3000));
    const int maximum = ui()->spin_broc_len->maximum();
    ASSERT_GT(maximum, 10);
    before = marker();
    set_register(OLDER, 0xC09C, uint32_t(maximum) + 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0xC09C, before).contains(uint32_t(maximum)); }, 5000));
    picture(QStringLiteral("capture-older-long-record-broc"));

    // leaving asks
    answer = false;
    before = marker();
    ui()->im_enable->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).second.startsWith(QStringLiteral(
        "***POSSIBLE DATA LOSS***\nLeaving Long Recording Mode permanently deletes any long recording.")));
    EXPECT_TRUE(written(OLDER, 0xC7B0, before).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->ltr_enable->isChecked(); }, 3000));

    // into long record from image memory, refused: the window stays and says so, the camera is
    // live again (the change put it to idle) and nothing is expected back
    set_register(OLDER, 0xC7B0, 0x40000000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->im_enable->isChecked() && !page()->is_update_in_progress(); }, 4000));
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xC7B0" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    asked.clear();
    answer = true;
    const qint64 refused = marker();
    ui()->ltr_enable->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return boxes.count_text(QStringLiteral(
                   "The camera refused the command: Capture Mode Change (GEV_STATUS_INVALID_PARAMETER)")) == 1;
    }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !old_window.isNull() && !camera->is_busy() && camera->get_camera_state() == CameraMDI::STATE_LIVE_VIDEO
            && enabled_strip_actions(camera).contains(QStringLiteral("action_arm")) && ui()->im_enable->isChecked();
    }, 5000)) << "busy " << camera->is_busy() << ", state " << camera->get_camera_state();
    EXPECT_EQ(camera->get_camera_info()->opened, 0);
    ASSERT_TRUE(wait_ready(camera));
    // The refusal leaves the word the camera kept; the window asks the camera for it (0xC7B0 alone,
    // not the refresh's group read), since the writer let the cached one go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mode_reads_after(OLDER, refused) > 0; }, 10000))
        << "the word the camera kept is read again: " << mode_trace(OLDER, refused);
    ASSERT_TRUE(wait_word(OLDER, 0x40000000));
    host.reopened.clear();

    // Into long record: asks naming the drive, then the camera restarts. Its restart (300 ms) is
    // over long before the camera list would miss it (300 scan ticks of 10 ms here), as the emulator's
    // 8 s restart is before the list's 20 s: the window lets the camera go once the camera has
    // taken the word, and the list opens it again.
    asked.clear();
    before = marker();
    ui()->ltr_enable->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).second.contains(QStringLiteral("- SDCard: all saved image stacks, videos and capture files.")));
    ASSERT_EQ(host.reopened.size(), 1);
    EXPECT_EQ(host.reopened.at(0).first, camera_key(OLDER));
    ASSERT_TRUE(QTest::qWaitFor([&] { return written(OLDER, 0xC7B0, before) == QList<uint32_t> { 0xC0000000 }; }, 3000))
        << mode_trace(OLDER, before);
    for (const QJsonObject& e : commands(OLDER, QStringLiteral("WRITEREG"), before)) {
        const QList<uint32_t> addresses = selvane_test::log_addresses(e);
        if (addresses.contains(0xD310) || addresses.contains(0xC7B0)) {
            EXPECT_GT(e.value("seq").toInteger(), host.reopened.at(0).second) << "written after the reopen request";
        }
    }
    const auto restarted_after = [&](qint64 after) {
        return emulator.wait_for_log([&](const QJsonObject& e) {
            return e.value("kind").toString() == "reboot" && e.value("phase").toString() == "up"
                && e.value("seq").toInteger() > after;
        }, 5000).has_value();
    };
    EXPECT_TRUE(restarted_after(before));
    EXPECT_EQ(camera_register(OLDER, 0xC7B0), 0xC0000000u);
    PanelHost::install(shell_host);
    CameraMDI* back = wait_back(OLDER, old_window, "into long record");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(ui()->ltr_enable->isChecked());

    // Back to image memory (the leaving question answered OK), the camera's acknowledge lost: the
    // camera restarts all the same and the window lets it go without the answer.
    const QPointer<CameraMDI> long_record_window = back;
    control({ { "op", "fault" }, { "camera", OLDER }, { "command", "WRITEREG" }, { "address", "0xC7B0" },
        { "action", "drop" }, { "count", 1 } });
    asked.clear();
    before = marker();
    ui()->im_enable->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.at(0).second.startsWith(QStringLiteral("***POSSIBLE DATA LOSS***\nLeaving Long Recording Mode")));
    EXPECT_TRUE(restarted_after(before));
    CameraMDI* image_memory = wait_back(OLDER, long_record_window, "back to image memory");
    ASSERT_NE(image_memory, nullptr);
    EXPECT_TRUE(ui()->im_enable->isChecked());
    EXPECT_EQ(camera_register(OLDER, 0xC7B0) & 0x80000000u, 0u);
}

TEST_F(CapturePageTest, SessionLengthWritesOnRelease)
{
    start(kCameras, { NEWER });
    ASSERT_NE(open_page(NEWER), nullptr);
    ASSERT_EQ(ui()->sld_session->maximum(), 128);
    ASSERT_EQ(ui()->sld_session->value(), 128);
    qint64 before = marker();
    ui()->sld_session->setValue(8);
    emit ui()->sld_session->sliderReleased();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress(); }, 3000));
    EXPECT_EQ(written(NEWER, 0xA030, before), QList<uint32_t> { 8 });
    EXPECT_TRUE(emulator.wait_for_log([](const QJsonObject& e) {
        return e.value("kind").toString() == "event" && e.value("register").toString() == "0x0000c010";
    }, 3000).has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return page()->get_session_bytes() == (uint64_t(8) << 28)
            && ui()->eb_frames->text().toLongLong() == camera_state(NEWER).value("capacity").toInteger();
    }, 5000)) << ui()->eb_frames->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui()->spin_session->value() == 2.0 && ui()->sld_session->value() == 8; }, 3000))
        << ui()->spin_session->value();

    // an unsaved recording: No writes nothing, Yes writes
    add_recordings(NEWER, 1, 0);
    answer = false;
    before = marker();
    ui()->sld_session->setValue(12);
    emit ui()->sld_session->sliderReleased();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).first, QStringLiteral("Selvane"));
    EXPECT_FALSE(page()->is_update_in_progress());
    answer = true;
    ui()->sld_session->setValue(12);
    emit ui()->sld_session->sliderReleased();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress(); }, 3000));
    EXPECT_EQ(written(NEWER, 0xA030, before), QList<uint32_t> { 12 });

    // lost acknowledges: sent three times in all, then the change ends
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xA030" },
        { "action", "drop" }, { "count", 2 } });
    before = marker();
    ui()->sld_session->setValue(16);
    emit ui()->sld_session->sliderReleased();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress(); }, 5000));
    EXPECT_EQ(written(NEWER, 0xA030, before), (QList<uint32_t> { 16, 16, 16 }));
    control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xA030" },
        { "action", "drop" }, { "count", 3 } });
    before = marker();
    ui()->sld_session->setValue(20);
    emit ui()->sld_session->sliderReleased();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress(); }, 5000));
    EXPECT_EQ(written(NEWER, 0xA030, before), (QList<uint32_t> { 20, 20, 20 }));
    EXPECT_TRUE(log_lines->contains(QStringLiteral("Maximum write attempts exceeded.")));
    EXPECT_TRUE(ui()->frm_session->isEnabled());

    // in review nothing is written
    set_register(NEWER, 0xE854, 8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(NEWER), 0xE854, nullptr) == 8; }, 3000));
    before = marker();
    ui()->sld_session->setValue(24);
    emit ui()->sld_session->sliderReleased();
    QTest::qWait(300);
    EXPECT_TRUE(written(NEWER, 0xA030, before).isEmpty());
}

TEST_F(CapturePageTest, ArmInLocksTheGroups)
{
    start(kCameras, { NEWER });
    ASSERT_NE(open_page(NEWER), nullptr);
    ASSERT_FALSE(ui()->lbl_armin_warn->isVisibleTo(page()));
    set_register(NEWER, 0xE954, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->lbl_armin_warn->isVisibleTo(page()); }, 4000));
    for (QWidget* group : std::initializer_list<QWidget*> { ui()->grp_rec_mode, ui()->grp_internal_storage,
             ui()->grp_save_device, ui()->grp_ltr_mode })
        EXPECT_FALSE(group->isEnabled()) << group->objectName().toStdString();
    // the camera window's relay of the recording-controls page
    set_register(NEWER, 0xE954, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub()->read_reg_cache(camera_key(NEWER), 0xE954, nullptr) == 0; }, 3000));
    emit window->get_active_camera()->ext_arm_in_disabling();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui()->lbl_armin_warn->isVisibleTo(page()); }, 3000));
    EXPECT_TRUE(ui()->grp_rec_mode->isEnabled());
}

TEST_F(CapturePageTest, SavingTheCameraLogs)
{
    start(kCameras, { NEWER });
    ASSERT_NE(open_page(NEWER), nullptr);
    ASSERT_EQ(ui()->cb_devices->currentData().toJsonObject().value("mountdir").toString(), QStringLiteral("/media/sd0"));
    qint64 before = marker();
    page()->do_save_logs();
    ASSERT_NE(page()->log_dialog(), nullptr);
    if (const QString folder = qEnvironmentVariable("SELVANE_SCREENSHOT_DIR"); !folder.isEmpty())
        page()->log_dialog()->grab().save(folder + QStringLiteral("/capture-log-dialog.png"));
    auto* bar = page()->log_dialog()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() == 100 && bar->value() == 100; }, 8000));
    EXPECT_FALSE(page()->is_polling_logs());
    // the request as a reader of JSON sees it
    QByteArray data;
    for (const QJsonObject& e : commands(NEWER, QStringLiteral("WRITEMEM"), before))
        if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xC0B8 })
            data = QByteArray::fromHex(e.value("data").toString().toLatin1());
    ASSERT_FALSE(data.isEmpty());
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral("import json,sys\nb=sys.stdin.buffer.read()\no=json.loads(b)\n"
                           "assert o == {'dstpath': '/media/sd0', 'action': 4}, o\n"
                           "assert b == (json.dumps(o, indent=4, sort_keys=True, ensure_ascii=False) + '\\n').encode(), b\n") });
    python.write(data);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(10000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // status polls 500 ms apart, never back to back: the camera logs each poll as it takes it, and
    // on a loaded machine one may reach it late and the next on time
    QList<qint64> polls;
    for (const QJsonObject& e : commands(NEWER, QStringLiteral("READREG"), before))
        if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xC794 })
            polls.append(e.value("t_ms").toInteger());
    ASSERT_EQ(polls.size(), 3) << "two busy, one done";
    EXPECT_GE(polls.at(1) - polls.at(0), 250);
    EXPECT_GE(polls.at(2) - polls.at(1), 250);

    // the camera's error: its text, the bar at 0, the poll stopped
    control({ { "op", "fa_fault" }, { "camera", NEWER }, { "action", 4 }, { "errno", 5 } });
    ASSERT_EQ(ui()->cb_devices->currentData().toJsonObject().value("mountdir").toString(), QStringLiteral("/media/sd0"));
    before = marker();
    page()->do_save_logs();
    ASSERT_TRUE(page()->is_polling_logs()) << "the second save did not start";
    bar = page()->log_dialog()->findChild<QProgressBar*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_polling_logs(); }, 8000));
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->value(), 0) << file_action_trace(before);
    bool shown = false;
    for (QLabel* label : page()->log_dialog()->findChildren<QLabel*>())
        shown |= label->text() == QStringLiteral("The camera has reported an error:\n5 (Input/output error)");
    EXPECT_TRUE(shown);

    // without a mounted device nothing is written, and the operator is told
    control({ { "op", "media" }, { "camera", NEWER },
        { "media", QJsonObject { { "sdcard", QJsonArray { QJsonObject { { "label", "SD" }, { "mountdir", "" },
                                       { "devsize", 64e9 }, { "avail", 60e9 } } } } } } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui()->cb_devices->count() == 0; }, 5000));
    before = marker();
    asked.clear();
    page()->do_save_logs();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).first, QStringLiteral("Saving Log Files"));
    QTest::qWait(200);
    EXPECT_TRUE(commands(NEWER, QStringLiteral("WRITEMEM"), before).isEmpty());
}

TEST_F(CapturePageTest, OtherPagesKeepTheirWriteStatuses)
{
    start(kCameras, { NEWER });
    ASSERT_NE(open_page(NEWER), nullptr);
    // both pages open: the capture page stays open under its lock
    window->control_panel()->lock_button(ControlPanel::PAGE_CAPTURE)->setChecked(true);
    window->control_panel()->openPanel(ControlPanel::PAGE_RECORD_SETTINGS);
    auto* settings = qobject_cast<PanelRecSettings*>(window->control_panel()->getPanel(ControlPanel::PAGE_RECORD_SETTINGS));
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isVisible() && page()->isVisible() && settings->isEnabled()
        && settings->form()->spin_ss->maximum() > 1000; }, 8000));
    for (const bool refused : { false, true }) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        // The exposure write's acknowledge comes late, and meanwhile the capture page starts its own
        // write (queued behind it): the exposure's acknowledge completes during the capture update.
        control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xE82C" },
            { "action", "delay" }, { "delay_ms", 250 }, { "count", 1 } });
        if (refused)
            control({ { "op", "fault" }, { "camera", NEWER }, { "command", "WRITEREG" }, { "address", "0xE82C" },
                { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
        window->set_status_text({});
        const qint64 before = marker();
        settings->form()->spin_ss->setValue(refused ? 700 : 800);
        emit settings->form()->spin_ss->editingFinished();
        ASSERT_TRUE(settings->is_update_in_progress());
        ui()->sld_session->setValue(refused ? 20 : 24);
        emit ui()->sld_session->sliderReleased();
        ASSERT_TRUE(page()->is_update_in_progress());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->is_update_in_progress() && !settings->is_update_in_progress(); }, 5000));
        ASSERT_FALSE(written(NEWER, 0xE82C, before).isEmpty());
        QString status;
        (void)QTest::qWaitFor([&] {
            for (QLabel* label : window->statusBar()->findChildren<QLabel*>())
                if (label->text().contains(QStringLiteral("GEV_STATUS")))
                    status = label->text();
            return !status.isEmpty();
        }, refused ? 3000 : 500);
        if (refused)
            EXPECT_TRUE(status.contains(QStringLiteral("GEV_STATUS_INVALID_PARAMETER"))) << status.toStdString();
        else
            EXPECT_FALSE(status.contains(QStringLiteral("GEV_STATUS"))) << status.toStdString();
    }
}

} // namespace capture_page_test
} // namespace
