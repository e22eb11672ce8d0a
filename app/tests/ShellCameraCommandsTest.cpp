// The shell's camera commands against the emulated cameras: Camera > Preferences on both
// generations, the Factory and Help menus as they open, the console, the system logs and the
// Window menu's camera entries. Also the camera preferences dialog on its own.

#include "CameraWindowTestSupport.h"

#include "CameraAsker.h"
#include "CameraPreferences.h"
#include "ClickableSlider.h"
#include "LogCapture.h"
#include "kxSensor.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <functional>

using namespace camera_window_app_test;

namespace {

// Answers the camera windows' dialogs; questions and notices are not expected here.
class DialogAsker : public CameraAsker {
public:
    // One asker serves at a time. The destructor installs nullptr and does not put an earlier
    // asker back, so two must not overlap in one test.
    DialogAsker() { CameraAsker::install(this); }
    ~DialogAsker() override { CameraAsker::install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString&, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton default_button) override
    {
        // Returning the caller's own default button keeps an unexpected question from blocking the
        // run.
        return default_button;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString&, const QString&) override { }
    int exec(QDialog& dialog) override
    {
        // Counted before the callback runs, so a dialog with no callback set still counts, and is
        // then rejected.
        ++dialogs;
        return on_exec ? on_exec(dialog) : QDialog::Rejected;
    }
    std::function<int(QDialog&)> on_exec;
    int dialogs = 0;
};

// Catches the URLs the program opens in the desktop's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, "open", through the meta-object. That is why the class
    // needs Q_OBJECT, a real slot and the moc include at the end of the file.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// The tests compare what the program did with the emulator's command log. Take last_seq() just
// before an action and pass it to writes() afterwards, so that traffic from opening the window or
// from an earlier step is left out.
class ShellCameraCommandsTest : public CameraWindowAppTest {
protected:
    // The writes of one register to a camera after a point of the log.
    QList<uint32_t> writes(const QString& ip, uint32_t reg, qint64 after) const
    {
        QList<uint32_t> values;
        const QList<QJsonObject> entries = commands(ip, QStringLiteral("WRITEREG"));
        for (const QJsonObject& e : entries) {
            // The entry numbered `after` is itself left out, because last_seq() returns the number
            // of a command that was already logged.
            if (e.value("seq").toInteger() <= after)
                continue;
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            const QList<uint32_t> vals = selvane_test::log_values(e);
            // One command can write several registers, with addresses and values paired by
            // position. With addresses {0xC03C, 0xC0AC} and values {1, 70}, asking for 0xC0AC
            // gives 70. Repeated writes come out in log order.
            for (int i = 0; i < addresses.size() && i < vals.size(); ++i)
                if (addresses[i] == reg)
                    values << vals[i];
        }
        return values;
    }
    qint64 last_seq() const
    {
        const QList<QJsonObject> entries = emulator.log(QStringLiteral("command"));
        // An empty log gives 0, so a following writes() call takes every entry numbered from 1 on.
        return entries.isEmpty() ? 0 : entries.last().value("seq").toInteger();
    }
    void activate(CameraMDI* camera)
    {
        // The MDI area activates sub-windows, not the camera widgets inside them, hence the step
        // to the parent. A failed ASSERT leaves only this helper: the test is marked as failed but
        // goes on.
        auto* sub = qobject_cast<QMdiSubWindow*>(camera->parentWidget());
        window->mdi_area()->setActiveSubWindow(sub);
        ASSERT_EQ(window->get_active_camera(), camera);
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1StringView(name)); }
    QMenu* menu(const char* name) const { return window->findChild<QMenu*>(QLatin1StringView(name)); }
};

}  // namespace

TEST(CameraPreferencesDialog, ControlsAndTheirRules)
{
    CameraPreferences dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
    EXPECT_FALSE(dialog.io_group_shown()) << "no camera window: no I/O group";
    auto* slider = dialog.findChild<ClickableSlider*>(QStringLiteral("sld_jpeg"));
    auto* spin = dialog.findChild<QSpinBox*>(QStringLiteral("spin_jpeg"));
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(spin, nullptr);
    {
        selvane_test::LogCapture log(KX_LOG::Level::Debug);
        dialog.set_jpeg_quality(5);
        EXPECT_EQ(log.count(KX_LOG::Level::Debug, "Unexpectedly low quality_value:"), 1);
    }
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(spin->value(), 5);
    // The slider and the spin box mirror each other: 64 goes in through the slider and shows in
    // the box, then 33 goes in through the box and shows in the slider.
    slider->setValue(64);
    EXPECT_EQ(spin->value(), 64);
    spin->setValue(33);
    EXPECT_EQ(slider->value(), 33);
    EXPECT_EQ(dialog.get_jpeg_quality(), 33);
    {
        // The capture covers both calls, so a count of one also proves that 220 is accepted
        // without a warning.
        selvane_test::LogCapture log(KX_LOG::Level::Warn);
        dialog.set_gamma(220);
        EXPECT_EQ(dialog.get_gamma(), 220);
        dialog.set_gamma(180);
        EXPECT_EQ(log.count(KX_LOG::Level::Warn, "Invalid gamma_value:"), 1);
    }
    // The refused 180 does not leave the earlier 220 in place: the dialog falls back to 100, with
    // its button checked.
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("rb_10"))->isChecked());
    EXPECT_EQ(dialog.get_gamma(), 100);
    dialog.set_io_5v(true);
    EXPECT_TRUE(dialog.get_io_5v());
    dialog.set_io_5v(false);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("rb_3_3V"))->isChecked());
}

TEST_F(ShellCameraCommandsTest, CameraPreferencesOnBothGenerations)
{
    // The older camera starts with 0xA03C at 4, so the 0x5 expected at the end differs from its
    // start in the lowest bit only.
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older", "registers": {"0xA03C": 4}},
        {"address": "10.77.0.12", "generation": "newer"}]})json",
        { QStringLiteral("10.77.0.11"), QStringLiteral("10.77.0.12") });
    DialogAsker asker;
    // The newer camera goes first and its window stays open during the older one's pass, so each
    // pass must activate its own window before it sends the command.
    for (const QString& ip : QStringList { QStringLiteral("10.77.0.12"), QStringLiteral("10.77.0.11") }) {
        SCOPED_TRACE(ip.toStdString());
        const bool older = ip.endsWith(QLatin1String(".11"));
        CameraMDI* camera = open(ip);
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(wait_controlling(ip));
        // Control alone is not enough: the test goes on only once the window is online and knows
        // its sensor.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->is_offline() && camera->get_sensor(); }, 5000));
        activate(camera);

        // Not all fresh: one group read of the three, then the dialog.
        const qint64 before = last_seq();
        bool io_shown = true;
        bool download_shown = true;
        // The callback holds references to this pass's locals. It is replaced further down, before
        // the pass ends, so no later dialog can reach variables that are gone.
        asker.on_exec = [&](QDialog& dialog) {
            auto* prefs = qobject_cast<CameraPreferences*>(&dialog);
            // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile
            // in a lambda that returns int.
            EXPECT_NE(prefs, nullptr);
            io_shown = prefs->io_group_shown();
            const QString folder = qEnvironmentVariable("SELVANE_SHOT_DIR");
            if (!folder.isEmpty()) {
                dialog.show();
                QTest::qWait(100);
                dialog.grab().save(folder + QStringLiteral("/camera-preferences-%1.png").arg(older ? "older" : "newer"));
                dialog.hide();
            }
            EXPECT_EQ(prefs->get_gamma(), 100);
            EXPECT_EQ(prefs->get_jpeg_quality(), 90);
            // Gamma and quality are set to values other than the 100 and 90 just checked, so that
            // accepting the dialog has something to write to each register.
            prefs->set_gamma(220);
            prefs->set_jpeg_quality(70);
            prefs->set_io_5v(true);
            prefs->set_auto_playback(true);
            // The option is flipped from whatever it shows, not set to a fixed value. The setting
            // is stored by the program and not per camera, so the second pass may start from what
            // the first one left.
            download_shown = prefs->get_auto_download_metadata();
            prefs->set_auto_download_metadata(!download_shown);
            return int(QDialog::Accepted);
        };
        // the window the MDI area activated takes the menu's command, with the focus or without
        emit window->camera_preferences();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == 1; }, 5000));
        bool grouped = false;
        // The comparison is with the whole address list, order included. Three single reads, or
        // one group in another order, would not count.
        for (const QJsonObject& e : commands(ip, QStringLiteral("READREG"), before)) {
            if (selvane_test::log_addresses(e) == QList<uint32_t> { 0xC03C, 0xC0AC, 0xA03C })
                grouped = true;
        }
        EXPECT_TRUE(grouped) << "one group read of 0xC03C, 0xC0AC, 0xA03C";
        EXPECT_EQ(io_shown, !older);
        // Only 0xA03C is waited for. The other two registers are checked straight after it, so the
        // test relies on their writes being in the log by then.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writes(ip, 0xA03C, before).isEmpty(); }, 3000));
        // 0xDC is 220, the gamma just set, and the top bit is set with it. Comparing with a list
        // of one value also proves that the register was written once.
        EXPECT_EQ(writes(ip, 0xC03C, before), QList<uint32_t> { 0x800000DCu });
        EXPECT_EQ(writes(ip, 0xC0AC, before), QList<uint32_t> { 70u });
        // Older: the I/O bit is neither shown nor changed (preset 1 here).
        EXPECT_EQ(writes(ip, 0xA03C, before), QList<uint32_t> { older ? 0x5u : 0x5u });
        EXPECT_EQ(QSettings().value(QStringLiteral("SaveSettings/autodownload_metadata")).toBool(), !download_shown);

        // Unchanged, then cancelled: nothing written.
        const qint64 after = last_seq();
        asker.on_exec = [](QDialog&) { return int(QDialog::Accepted); };
        camera->do_camera_preferences();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == 2; }, 5000));
        asker.on_exec = [](QDialog&) { return int(QDialog::Rejected); };
        camera->do_camera_preferences();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == 3; }, 5000));
        // A write that must not happen cannot be waited for, so a fixed pause gives a stray one
        // time to reach the log.
        QTest::qWait(200);
        for (uint32_t reg : { 0xC03Cu, 0xC0ACu, 0xA03Cu })
            EXPECT_TRUE(writes(ip, reg, after).isEmpty()) << std::hex << reg;
        // The counter starts again for the next camera, whose waits count from 1.
        asker.dialogs = 0;
    }
}

TEST_F(ShellCameraCommandsTest, MenusConsoleAndLogsFollowTheActiveCamera)
{
    start(R"json({"time_scale": 1.0, "cameras": [
        {"address": "10.77.0.11", "generation": "older", "sensor": "L13M"},
        {"address": "10.77.0.12", "generation": "newer", "sensor": "X9HC"}]})json",
        { QStringLiteral("10.77.0.11"), QStringLiteral("10.77.0.12") });
    window->set_factory_mode(true);
    CameraMDI* older = open(QStringLiteral("10.77.0.11"));
    CameraMDI* newer = open(QStringLiteral("10.77.0.12"));
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    ASSERT_TRUE(wait_controlling(QStringLiteral("10.77.0.11")));
    ASSERT_TRUE(wait_controlling(QStringLiteral("10.77.0.12")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return older->get_sensor() && newer->get_sensor(); }, 5000));

    // Window menu: the camera windows by address and MAC address.
    emit menu("menu_window")->aboutToShow();
    QStringList listed;
    // Window entries start with "&" and a digit. The filter leaves out the menu's fixed entries,
    // such as the dock toggles.
    for (QAction* entry : menu("menu_window")->actions())
        if (entry->text().startsWith(QLatin1Char('&')) && entry->text().at(1).isDigit())
            listed << entry->text();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0), QStringLiteral("&1 ") + older->get_window_title());
    EXPECT_TRUE(listed.at(0).startsWith(QStringLiteral("&1 10.77.0.11 [")));

    QAction* raw = action("action_raw_histogram");
    QAction* prnu = action("action_prnu_calibration");
    QAction* logs = action("action_system_logs");
    // 'L13M': raw histogram shown as it was, PRNU disabled.
    activate(older);
    // Enabled and checked by hand, so that the switch to the newer camera below has a check mark
    // to clear.
    raw->setEnabled(true);
    raw->setChecked(true);
    emit menu("menu_factory")->aboutToShow();
    EXPECT_TRUE(raw->isVisible());
    EXPECT_TRUE(raw->isChecked());
    EXPECT_FALSE(prnu->isEnabled());
    emit menu("menu_help")->aboutToShow();
    EXPECT_EQ(logs->text(), QStringLiteral("Save &Logs to SDCard"));
    EXPECT_TRUE(logs->isEnabled());
    EXPECT_FALSE(action("action_user_docs")->isVisible());
    EXPECT_TRUE(action("action_download_user_docs")->isVisible());
    EXPECT_FALSE(action("action_enable_teamviewer")->isVisible());

    // 'X9HC' newer: raw histogram hidden and unchecked, PRNU offered.
    activate(newer);
    emit menu("menu_factory")->aboutToShow();
    EXPECT_FALSE(raw->isVisible());
    EXPECT_FALSE(raw->isChecked());
    EXPECT_TRUE(prnu->isEnabled());
    emit menu("menu_help")->aboutToShow();
    EXPECT_EQ(logs->text(), QStringLiteral("System Logs..."));

    // Console: the newer camera's SSH client from "putty_path".
    QTemporaryDir scratch;
    const QString record = scratch.path() + QStringLiteral("/args");
    const QString client = scratch.path() + QStringLiteral("/client.sh");
    {
        // The block closes the script before it is run, which flushes what was written and leaves
        // no handle open for writing.
        QFile script(client);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes its arguments, one per line, to a ".part" file and then renames it.
        // The test waits for the final name, so it cannot read a half-written record.
        // QString::arg() fills both kinds of "%1" and leaves "%s" to printf.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                         .arg(record)
                         .toUtf8());
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QSettings().setValue(QStringLiteral("Preferences/putty_path"), client);
    UrlCatcher browser;
    window->factory_open_console();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    QFile recorded(record);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("-ssh\nwirdol@10.77.0.12\n"));
    // The first record is removed so that a file found after the second call could only come from
    // a second launch.
    QFile::remove(record);
    QSettings().setValue(QStringLiteral("Preferences/putty_path"), QString());
    window->factory_open_console();
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(record)) << "no client: nothing";

    // Older: the web console in the browser; its system logs go to its SD card.
    activate(older);
    window->factory_open_console();
    // The catcher has been in place since before the newer camera's two console calls, so a count
    // of one also proves that those opened no page.
    ASSERT_EQ(browser.urls.size(), 1);
    EXPECT_EQ(browser.urls.at(0), QUrl(QStringLiteral("http://10.77.0.11:4200")));
    const qint64 before = last_seq();
    emit menu("menu_help")->aboutToShow();
    ASSERT_TRUE(logs->isEnabled());
    logs->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writes(QStringLiteral("10.77.0.11"), 0xC790, before).isEmpty(); }, 3000));
    EXPECT_EQ(writes(QStringLiteral("10.77.0.11"), 0xC790, before), QList<uint32_t> { 0x104u });
    // Beyond the register write, the emulator must report the saving of the logs itself. The text
    // after it is built only on failure and lists the register writes sent since `before`.
    EXPECT_TRUE(emulator.wait_for_log(
        [](const QJsonObject& e) { return e.value("kind").toString() == QLatin1String("system_logs"); }, 3000)
                    .has_value())
        << [&] {
               QByteArray text;
               for (const QJsonObject& e : commands(QStringLiteral("10.77.0.11"), QStringLiteral("WRITEREG"), before))
                   text += QJsonDocument(e).toJson(QJsonDocument::Compact) + "\n";
               return text.toStdString();
           }();

    // Offline: one warning, nothing written, the entry disabled.
    control({ { "op", "silence" }, { "camera", "10.77.0.11" }, { "on", true } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return older->is_offline(); }, 15000));
    activate(older);
    emit menu("menu_help")->aboutToShow();
    EXPECT_FALSE(logs->isEnabled());
    selvane_test::LogCapture log(KX_LOG::Level::Warn);
    // Called directly, because a disabled action does not trigger. This reaches the function's own
    // check for an offline camera.
    window->help_system_logs();
    EXPECT_EQ(log.count(KX_LOG::Level::Warn, "Camera is offline!"), 1);

    // No camera window at all: the factory rows fall back.
    window->mdi_area()->setActiveSubWindow(nullptr);
    emit menu("menu_factory")->aboutToShow();
    EXPECT_FALSE(raw->isVisible());
    EXPECT_FALSE(prnu->isEnabled());
}

#include "ShellCameraCommandsTest.moc"
