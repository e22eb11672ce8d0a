// Camera > Wi-Fi and the calibrations against both emulated cameras in a real main window: the
// settings chain and what the camera kept, the access-point scan, each calibration kind with its
// progress dialog, the window closing on the acknowledgement and the camera list opening the
// camera again, a refused calibration, a lost acknowledgement with the camera's own end report, and
// texts longer than the camera's buffers. Also the scan results' parsing on its own.

#include "CameraWindowTestSupport.h"

#include "CalibrateDlg.h"
#include "CameraAsker.h"
#include "CameraStream.h"
#include "IPCtrl.h"
#include "LogCapture.h"
#include "WifiConfig.h"
#include "WifiScan.h"
#include "kxProgressDialog.h"
#include "kxSensor.h"

#include <QJsonArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <functional>

using namespace camera_window_app_test;

namespace {

constexpr auto WC_OLDER = "10.77.0.11";
constexpr auto WC_NEWER = "10.77.0.12";

// The older camera has the L13C sensor (advanced dialog with offset), the newer one an AL5M (no
// offset; mono PRNU). Short calibrations (shorter than the camera list's hold-off of a released
// camera, so that the list opens the camera once it has restarted) and restarts.
const char* const kWifiCalCameras = R"json({
    "time_scale": 1.0,
    "cameras": [
        {"address": "10.77.0.11", "generation": "older", "reboot_ms": 300, "calibration_ms": 20,
         "registers": {"0xE844": 175}},
        {"address": "10.77.0.12", "generation": "newer", "sensor": "AL5M", "reboot_ms": 300, "calibration_ms": 20}
    ]})json";

// Answers the questions (Yes unless told), keeps the notices, and runs the dialogs through a script
// per dialog class.
class WifiCalAsker : public CameraAsker {
public:
    WifiCalAsker() { CameraAsker::install(this); }
    ~WifiCalAsker() override { CameraAsker::install(nullptr); }
    QMessageBox::StandardButton ask(QWidget*, QMessageBox::Icon, const QString& title, const QString&,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        questions << title;
        return answer;
    }
    void tell(QWidget*, QMessageBox::Icon, const QString& title, const QString& text) override
    {
        notices << title + QLatin1Char('|') + text;
    }
    int exec(QDialog& dialog) override
    {
        ++dialogs;
        const auto script = scripts.find(QString::fromLatin1(dialog.metaObject()->className()));
        if (script == scripts.end())
            return QDialog::Rejected;
        return script->second(dialog);
    }
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    std::map<QString, std::function<int(QDialog&)>> scripts;
    QStringList questions;
    QStringList notices;
    int dialogs = 0;
};

template <typename T>
T* wc_child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QLatin1StringView(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Shows the dialog, runs the steps, and waits until it has closed itself.
int wc_run_until_closed(QDialog& dialog, const std::function<void()>& steps, int timeout_ms = 5000)
{
    dialog.show();
    steps();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, timeout_ms)) << "the dialog stayed open";
    dialog.hide();
    return dialog.result();
}

class WifiCalibrationAppTest : public CameraWindowAppTest {
protected:
    void SetUp() override
    {
        CameraWindowAppTest::SetUp();
        log_to_stderr_when_asked();
        WifiScan::set_scan_wait_ms(1300); // the emulated scan takes 1000 ms
        CameraMDI::set_progress_check_delay(300);
    }
    void TearDown() override
    {
        WifiScan::set_scan_wait_ms(0);
        CameraMDI::set_progress_check_delay(0);
        CameraWindowAppTest::TearDown();
    }

    CameraMDI* connect_camera(const QString& ip, bool stream_on = false)
    {
        CameraMDI* camera = open(ip, stream_on);
        EXPECT_NE(camera, nullptr);
        if (!camera)
            return nullptr;
        EXPECT_TRUE(wait_controlling(ip));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !camera->is_offline() && camera->get_sensor()
            && camera->get_sensor()->model(); }, 5000)) << "the sensor model";
        camera->take_command_focus();
        return camera;
    }

    // The Wi-Fi writes to a camera after a point of the log, in order: "C320=616263 00", "C588=2".
    QStringList wifi_writes(const QString& ip, qint64 after) const
    {
        QStringList found;
        for (const QJsonObject& e : commands(ip, {}, after)) {
            const QString cmd = e.value("cmd").toString();
            const QList<uint32_t> addresses = selvane_test::log_addresses(e);
            if (cmd == "WRITEMEM" && !addresses.isEmpty() && (addresses.first() == 0xC320 || addresses.first() == 0xC340))
                found << QStringLiteral("%1=%2").arg(addresses.first(), 0, 16).arg(e.value("data").toString());
            if (cmd != "WRITEREG")
                continue;
            const QList<uint32_t> values = selvane_test::log_values(e);
            for (int i = 0; i < addresses.size(); ++i)
                if ((addresses.at(i) >= 0xC310 && addresses.at(i) <= 0xC31C) || addresses.at(i) == 0xC588)
                    found << QStringLiteral("%1=%2").arg(addresses.at(i), 0, 16).arg(values.value(i), 0, 16);
        }
        return found;
    }

    // The camera window closes on the acknowledgement, the camera restarts, and the camera list
    // opens it again: the new window.
    CameraMDI* wait_closed_and_back(QPointer<CameraMDI> camera, const QString& ip)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return camera.isNull(); }, 5000)) << "the window stayed";
        QMdiSubWindow* sub = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (sub = window->find_camera_window(camera_key(ip))) != nullptr; }, 15000))
            << "the camera list did not open the camera again";
        QPointer<CameraMDI> back = sub ? qobject_cast<CameraMDI*>(sub->widget()) : nullptr;
        if (back) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !back || (!back->is_offline() && back->get_sensor()
                && back->get_sensor()->model()); }, 8000)) << "the sensor model";
            EXPECT_TRUE(back) << "the reopened window closed";
            if (back)
                back->take_command_focus();
        }
        return back.data();
    }

    WifiCalAsker asker;
};

QByteArray wc_scan_record(const QByteArray& name, uint8_t security, uint8_t adhoc, uint8_t quality)
{
    QByteArray record(36, '\0');
    record.replace(0, name.size(), name);
    record[33] = char(security);
    record[34] = char(adhoc);
    record[35] = char(quality);
    return record;
}

} // namespace

// The scan results buffer: the first record always, then while the next starts with a byte other
// than 0, at most 14, and only whole records inside the bytes received.
TEST(WifiScanResults, ParsingAndLines)
{
    const auto lines = [](const QByteArray& buffer, const QString& current) {
        QStringList texts;
        for (const wifi_scan_results& record : WifiScan::parse_results(buffer))
            texts << WifiScan::line_text(record, current);
        return texts;
    };
    EXPECT_EQ(lines(QByteArray(512, '\0'), "x"), QStringList { " (0%) Unknown " }) << "zeros: one empty record";
    QByteArray full;
    for (int i = 0; i < 15; ++i)
        full += wc_scan_record("ap" + QByteArray::number(i), 3, 0, 50);
    full = full.left(512) + QByteArray(64, 'z'); // bytes beyond 504 are never taken
    EXPECT_EQ(lines(full, "x").size(), 14);
    const QByteArray three = wc_scan_record("home", 3, 0, 90) + wc_scan_record("cafe", 1, 0, 40)
        + wc_scan_record(QByteArray(33, 'n'), 2, 1, 200);
    EXPECT_EQ(lines(three + QByteArray(36, '\0'), "home"),
        (QStringList { "*home (90%) WPA-PSK ", "cafe (40%) Open ", QString(33, 'n') + " (200%) WEP (ad-hoc)" }))
        << "the current network starred; a name of 33 bytes without NUL";
    // A reply of 100 bytes holds two whole records: nothing is read beyond it.
    EXPECT_EQ(lines(three.left(100), "x").size(), 2);
    EXPECT_TRUE(lines(QByteArray(20, 'a'), "x").isEmpty());
    EXPECT_EQ(WifiConfig::buffer_text(QStringLiteral("abc")), QByteArray("abc\0", 4));
}

TEST(AdvancedCalibrationTables, GainStepsAndSnap)
{
    EXPECT_EQ(AdvCalDlg::gain_table(0x414C354D), (QList<int> { 100, 200, 400 }));
    EXPECT_EQ(AdvCalDlg::gain_table(0x58323143).size(), 19);
    EXPECT_TRUE(AdvCalDlg::gain_table(0x58334843).isEmpty());
    EXPECT_TRUE(AdvCalDlg::has_offset_control(0x4C31334D));
    EXPECT_FALSE(AdvCalDlg::has_offset_control(0x414C3543));
    const QList<int> l13 = AdvCalDlg::gain_table(0x4C313343);
    EXPECT_EQ(l13.value(AdvCalDlg::gain_index(l13, 175)), 200);
    EXPECT_EQ(AdvCalDlg::gain_index(l13, 100), 0);
    EXPECT_EQ(AdvCalDlg::gain_index(l13, 5000), 5) << "above the table: the last step";
}

TEST_F(WifiCalibrationAppTest, WifiSettingsChainScanAndWhatTheCameraKept)
{
    start(kWifiCalCameras, { WC_OLDER, WC_NEWER });
    for (const QString ip : { WC_OLDER, WC_NEWER }) {
        SCOPED_TRACE(ip.toStdString());
        const bool static_address = ip == WC_OLDER;
        CameraMDI* camera = connect_camera(ip);
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->get_wifi_action()->isEnabled(); }, 5000))
            << "0xC380 bit 0";

        // The dialog as loaded, the scan, then the operator's settings.
        QStringList scanned;
        asker.scripts["WifiScan"] = [&](QDialog& dialog) {
            auto& scan = static_cast<WifiScan&>(dialog);
            scan.on_scan();
            auto* list = wc_child<QListWidget>(dialog, "ap_list");
            dialog.show();
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }, 5000));
            for (int i = 0; i < list->count(); ++i)
                scanned << list->item(i)->text();
            list->setCurrentRow(1);
            wc_child<QPushButton>(dialog, "pb_OK")->click();
            return dialog.result();
        };
        asker.scripts["WifiConfig"] = [&](QDialog& dialog) {
            auto* ssid = wc_child<QLineEdit>(dialog, "eb_ssid");
            auto* security = wc_child<QComboBox>(dialog, "cb_security");
            auto* password = wc_child<QLineEdit>(dialog, "eb_password");
            return wc_run_until_closed(dialog, [&] {
                EXPECT_EQ(ssid->text(), "bench-ap");
                EXPECT_EQ(security->currentIndex(), 3);
                EXPECT_TRUE(wc_child<QRadioButton>(dialog, "rb_dhcp")->isChecked());
                EXPECT_FALSE(wc_child<IPCtrl>(dialog, "ip_addr")->isEnabled());
                EXPECT_EQ(wc_child<IPCtrl>(dialog, "ip_addr")->get_address(), QHostAddress("192.168.1.100"));
                wc_child<QPushButton>(dialog, "pb_scan")->click();
                EXPECT_EQ(ssid->text(), "lab-guest") << "the chosen access point";
                EXPECT_EQ(security->currentIndex(), 1);
                EXPECT_FALSE(password->isEnabled()) << "Open: no password";
                // too long a name for the camera's buffer: refused, nothing written
                ssid->setText(QString(16, QChar(0x00E9))); // 32 UTF-8 bytes
                wc_child<QPushButton>(dialog, "pb_done")->click();
                EXPECT_TRUE(dialog.isVisible());
                ssid->setText("abc");
                security->setCurrentIndex(2);
                EXPECT_TRUE(password->isEnabled());
                password->setText("pw");
                wc_child<QCheckBox>(dialog, "chk_adhoc")->setChecked(static_address);
                if (static_address) {
                    wc_child<QRadioButton>(dialog, "rb_static")->setChecked(true);
                    EXPECT_TRUE(wc_child<IPCtrl>(dialog, "ip_addr")->isEnabled());
                    wc_child<IPCtrl>(dialog, "ip_addr")->set_address(QHostAddress("10.0.0.5"));
                    wc_child<IPCtrl>(dialog, "net_mask")->set_address(QHostAddress("255.255.255.0"));
                    wc_child<IPCtrl>(dialog, "gateway")->set_address(QHostAddress("10.0.0.1"));
                }
                wc_child<QPushButton>(dialog, "pb_done")->click();
            });
        };
        const qint64 mark = emulator.last_seq();
        asker.notices.clear();
        const int first = asker.dialogs;
        emit window->config_wifi();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs >= first + 2; }, 8000));
        EXPECT_EQ(scanned, (QStringList { "*bench-ap (82%) WPA-PSK ", "lab-guest (47%) Open ", "field-link (12%) WEP (ad-hoc)" }));
        EXPECT_EQ(asker.notices.size(), 1);
        EXPECT_TRUE(asker.notices.value(0).contains("at most 31 bytes")) << asker.notices.value(0).toStdString();
        QStringList expected { "c320=61626300", "c340=707700" };
        if (static_address)
            expected << "c588=6" << "c314=a000005" << "c31c=a000001" << "c318=ffffff00" << "c310=1000000";
        else
            expected << "c588=2" << "c310=2000000";
        ASSERT_TRUE(QTest::qWaitFor([&] { return wifi_writes(ip, mark).size() >= expected.size(); }, 5000));
        EXPECT_EQ(wifi_writes(ip, mark), expected);

        // A second dialog shows what the camera kept.
        asker.scripts.erase("WifiScan");
        asker.scripts["WifiConfig"] = [&](QDialog& dialog) {
            return wc_run_until_closed(dialog, [&] {
                EXPECT_EQ(wc_child<QLineEdit>(dialog, "eb_ssid")->text(), "abc");
                EXPECT_EQ(wc_child<QComboBox>(dialog, "cb_security")->currentIndex(), 2);
                EXPECT_EQ(wc_child<QCheckBox>(dialog, "chk_adhoc")->isChecked(), static_address);
                EXPECT_EQ(wc_child<QRadioButton>(dialog, "rb_static")->isChecked(), static_address);
                if (static_address) {
                    EXPECT_EQ(wc_child<IPCtrl>(dialog, "ip_addr")->get_address(), QHostAddress("10.0.0.5"));
                    EXPECT_EQ(wc_child<IPCtrl>(dialog, "net_mask")->get_address(), QHostAddress("255.255.255.0"));
                }
                wc_child<QPushButton>(dialog, "pb_cancel")->click();
            });
        };
        const int before = asker.dialogs;
        const qint64 second = emulator.last_seq();
        emit window->config_wifi();
        ASSERT_TRUE(QTest::qWaitFor([&] { return asker.dialogs == before + 1; }, 5000));
        EXPECT_TRUE(wifi_writes(ip, second).isEmpty()) << "Cancel writes nothing";
        asker.scripts.clear();
    }
}

TEST_F(WifiCalibrationAppTest, CalibrationsCloseTheWindowAndTheCameraReturns)
{
    start(kWifiCalCameras, { WC_OLDER, WC_NEWER });

    // Older camera (L13C): the advanced dialog cancelled writes back what it read (the gain 175
    // snapped to 200 at once); the confirmation cancelled with it writes no command.
    QPointer<CameraMDI> older = connect_camera(WC_OLDER);
    ASSERT_TRUE(older);
    asker.scripts["AdvCalDlg"] = [&](QDialog& dialog) {
        auto& advanced = static_cast<AdvCalDlg&>(dialog);
        return wc_run_until_closed(dialog, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return advanced.get_saved_offset() == 128; }, 3000));
            wc_child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        });
    };
    asker.scripts["CalibrateDlg"] = [&](QDialog& dialog) {
        dialog.show();
        wc_child<QPushButton>(dialog, "pb_advanced")->click();
        dialog.hide();
        return dialog.result();
    };
    qint64 mark = emulator.last_seq();
    emit window->config_black_level();
    EXPECT_EQ(older->get_calibration_dialog(), nullptr);
    EXPECT_FALSE(older->in_calibration());
    EXPECT_TRUE(QTest::qWaitFor([&] { return written(WC_OLDER, 0xE844, mark).size() == 2; }, 3000));
    EXPECT_EQ(written(WC_OLDER, 0xE844, mark), (QList<uint32_t> { 200, 175 }));
    EXPECT_EQ(written(WC_OLDER, 0xC02C, mark), (QList<uint32_t> { 128 }));
    EXPECT_TRUE(written(WC_OLDER, 0xC028, mark).isEmpty());

    // Black level with the advanced dialog accepted: the gain snaps to 200 again, Auto on: 0x20.
    set_register(WC_OLDER, 0xE844, 175);
    asker.scripts["AdvCalDlg"] = [&](QDialog& dialog) {
        auto& advanced = static_cast<AdvCalDlg&>(dialog);
        return wc_run_until_closed(dialog, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return advanced.get_saved_gain() == 175; }, 3000));
            EXPECT_DOUBLE_EQ(wc_child<QDoubleSpinBox>(dialog, "spin_gain")->value(), 2.0);
            EXPECT_TRUE(wc_child<QFrame>(dialog, "offset_frame")->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return advanced.get_saved_offset() == 128; }, 3000));
            EXPECT_TRUE(wc_child<QCheckBox>(dialog, "chk_auto_offset")->isChecked());
            EXPECT_FALSE(wc_child<QSlider>(dialog, "sld_offset")->isEnabled());
            wc_child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    };
    asker.scripts["CalibrateDlg"] = [&](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(wc_child<QLabel>(dialog, "lbl_info")->text().contains("lens cap on"));
        EXPECT_EQ(dialog.windowTitle(), "Black Level Calibration");
        wc_child<QPushButton>(dialog, "pb_advanced")->click();
        dialog.hide();
        return dialog.result();
    };
    mark = emulator.last_seq();
    emit window->config_black_level();
    ASSERT_NE(older, nullptr);
    ASSERT_NE(older->get_calibration_dialog(), nullptr) << "the progress dialog";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !written(WC_OLDER, 0xE844, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(WC_OLDER, 0xE844, mark), (QList<uint32_t> { 200 })) << "the gain snapped to its step";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(WC_OLDER, 0xC028, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(WC_OLDER, 0xC028, mark), (QList<uint32_t> { 0x20 }));
    ASSERT_NE(wait_closed_and_back(older, WC_OLDER), nullptr);
    EXPECT_TRUE(emulator.wait_for_log([](const QJsonObject& e) { return e.value("kind").toString() == "reboot"
        && e.value("phase").toString() == "up"; }, 100, mark).has_value());

    // Newer camera (AL5M): advanced without offset control confirms with the automatic offset off.
    QPointer<CameraMDI> newer = connect_camera(WC_NEWER);
    ASSERT_TRUE(newer);
    asker.scripts["AdvCalDlg"] = [&](QDialog& dialog) {
        auto& advanced = static_cast<AdvCalDlg&>(dialog);
        return wc_run_until_closed(dialog, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return advanced.get_saved_gain() == 100; }, 3000));
            EXPECT_FALSE(wc_child<QFrame>(dialog, "offset_frame")->isVisible());
            EXPECT_FALSE(advanced.is_auto_offset());
            wc_child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    };
    asker.scripts["CalibrateDlg"] = [&](QDialog& dialog) {
        dialog.show();
        EXPECT_FALSE(wc_child<QLabel>(dialog, "lbl_info")->text().contains("lens cap"));
        wc_child<QPushButton>(dialog, "pb_advanced")->click();
        dialog.hide();
        return dialog.result();
    };
    mark = emulator.last_seq();
    emit window->config_black_level();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(WC_NEWER, 0xC028, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(WC_NEWER, 0xC028, mark), (QList<uint32_t> { 0x120 }));
    newer = wait_closed_and_back(newer, WC_NEWER);
    ASSERT_TRUE(newer);

    // Factory black level (Yes to the question, Yes in the confirmation): 0x40.
    asker.scripts["CalibrateDlg"] = [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Factory Black Level Calibration");
        return int(QDialog::Accepted);
    };
    asker.questions.clear();
    mark = emulator.last_seq();
    window->factory_black_level();
    EXPECT_EQ(asker.questions, QStringList { "Factory Black Level Calibration" });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(WC_NEWER, 0xC028, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(WC_NEWER, 0xC028, mark), (QList<uint32_t> { 0x40 }));
    newer = wait_closed_and_back(newer, WC_NEWER);
    ASSERT_TRUE(newer);

    // Mono PRNU: 0x200 after the question.
    asker.questions.clear();
    mark = emulator.last_seq();
    window->factory_prnu();
    EXPECT_EQ(asker.questions, QStringList { "Factory PRNU Calibration" });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !written(WC_NEWER, 0xC028, mark).isEmpty(); }, 3000));
    EXPECT_EQ(written(WC_NEWER, 0xC028, mark), (QList<uint32_t> { 0x200 }));
    ASSERT_NE(wait_closed_and_back(newer, WC_NEWER), nullptr);

    // PRNU on the older camera, and a colour stack choice whose device chooser is closed: nothing written.
    older = window->find_camera_window(camera_key(WC_OLDER)) ? qobject_cast<CameraMDI*>(
                window->find_camera_window(camera_key(WC_OLDER))->widget()) : nullptr;
    ASSERT_TRUE(older);
    mark = emulator.last_seq();
    older->prnu_calibration();
    EXPECT_EQ(older->select_prnu_stacks(), QMessageBox::No);
    QTest::qWait(100);
    EXPECT_TRUE(written(WC_OLDER, 0xC028, mark).isEmpty());
}

// Fault: a refused calibration used to close the window as if the camera calibrated; now the
// window stays, says so, and streams on.
TEST_F(WifiCalibrationAppTest, RefusedCalibrationKeepsTheWindowAndLostAcknowledgementWaitsForTheCamera)
{
    start(kWifiCalCameras, { WC_NEWER });
    QPointer<CameraMDI> camera = connect_camera(WC_NEWER, true);
    ASSERT_TRUE(camera);
    ASSERT_TRUE(wait_for_picture(camera));
    control({ { "op", "fault" }, { "camera", WC_NEWER }, { "command", "WRITEREG" }, { "address", "0xC028" },
        { "action", "status" }, { "status", "0x8002" }, { "count", 1 } });
    asker.scripts["CalibrateDlg"] = [](QDialog&) { return int(QDialog::Accepted); };
    emit window->config_black_level();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.notices.isEmpty(); }, 5000));
    EXPECT_EQ(asker.notices.first(),
        "Black Level Calibration|The camera refused the command: Black Level Calibration (GEV_STATUS_INVALID_PARAMETER)");
    ASSERT_TRUE(camera);
    EXPECT_FALSE(camera->in_calibration());
    EXPECT_EQ(camera->get_camera_info()->opened, 0);
    EXPECT_EQ(camera->get_calibration_dialog(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !camera->is_busy() && camera->get_streamer()
        && !camera->get_streamer()->is_paused(); }, 5000)) << "the stream goes on";

    // No acknowledgement: the window waits (Close offered after the timer) until the camera itself
    // reports the end of its calibration.
    control({ { "op", "fault" }, { "camera", WC_NEWER }, { "command", "WRITEREG" }, { "address", "0xC028" },
        { "action", "drop" } });
    control({ { "op", "set_register" }, { "camera", WC_NEWER }, { "address", "0xFFFF0100" }, { "value", 1 } });
    const qint64 command_from = emulator.last_seq();
    emit window->config_black_level();
    ASSERT_TRUE(camera && camera->get_calibration_dialog());
    auto* close = camera->get_calibration_dialog()->findChild<QPushButton*>(QStringLiteral("pb_cancel"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return close->isVisible() && close->text() == "Close"; }, 5000));
    // (the command goes once the stream has paused, which on a loaded machine can be after the
    // Close button: the fault stays until the command has met it)
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QJsonObject& e : commands(WC_NEWER, QStringLiteral("WRITEREG"), command_from))
            if (selvane_test::log_addresses(e).contains(0xC028u) && e.value("faults").toArray().contains(QStringLiteral("drop")))
                return true;
        return false;
    }, 10000)) << "the calibration command was sent and its acknowledgement lost";
    EXPECT_TRUE(camera->in_calibration());
    control({ { "op", "clear_faults" }, { "camera", WC_NEWER } });
    const qint64 calibrating_from = emulator.last_seq();
    set_register(WC_NEWER, 0xC028, 0x20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera->is_offline(); }, 5000));
    // Fault: the camera list took a calibrating camera back at its next discovery answer (writes
    // reached it again and its window was reopened); it stays offline until the end report.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return commands(WC_NEWER, QStringLiteral("DISCOVERY"), calibrating_from).size() >= 3; }, 5000));
    QTest::qWait(50);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->is_offline()) << "a calibrating camera stays offline while it answers discovery";
    EXPECT_TRUE(camera->in_calibration());
    set_register(WC_NEWER, 0xC028, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera && !camera->in_calibration(); }, 3000));
    EXPECT_EQ(camera->get_calibration_dialog(), nullptr) << "the end report closes the progress dialog";
    EXPECT_FALSE(camera->is_offline());

    // Fault: a stack list longer than one write is refused before it is written.
    const qint64 mark = emulator.last_seq();
    asker.notices.clear();
    const QString long_path = QStringLiteral("/media/drive/") + QString(180, 'p');
    EXPECT_EQ(camera->write_prnu_stacks(long_path, long_path, long_path), QMessageBox::No);
    EXPECT_EQ(asker.notices.size(), 1);
    EXPECT_TRUE(asker.notices.value(0).contains("at most 536 bytes"));
    EXPECT_EQ(camera->write_prnu_stacks("/r", "/g", "/b"), QMessageBox::Yes);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !commands(WC_NEWER, "WRITEMEM", mark).isEmpty(); }, 3000));
    const QList<QJsonObject> stacks = commands(WC_NEWER, "WRITEMEM", mark);
    ASSERT_EQ(stacks.size(), 1) << "only the short list";
    EXPECT_EQ(QByteArray::fromHex(stacks.first().value("data").toString().toLatin1()),
        QByteArray("{\n    \"red\": \"/r\",\n    \"green\": \"/g\",\n    \"blue\": \"/b\"\n}\n"));
}
