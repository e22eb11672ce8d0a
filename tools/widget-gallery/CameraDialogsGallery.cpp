/*
 * Builds a page of Wi-Fi and calibration dialogs, each preset to one state and laid out in a grid
 * as an ordinary child widget. Two hidden camera windows come first, because the dialogs are
 * constructed on them; both follow one hub and hold an offline record. Helper functions then look
 * up the dialogs' controls by object name and fill them in, and framed() puts the result in a
 * titled box. The advanced dialogs come last, as they are created on the calibration dialogs.
 */
#include "CameraDialogsGallery.h"

#include "CalibrateDlg.h"
#include "CameraMDI.h"
#include "IPCtrl.h"
#include "KX_comm.h"
#include "WifiConfig.h"
#include "WifiScan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Hands out two static records in turn, so the pointer stays valid for the whole run and must not
// be freed. A third call would return the first record again and overwrite the model its camera
// window was given.
KX_COMM::KX_CAMERA_INFO* gallery_record(const char* model)
{
    static KX_COMM::KX_CAMERA_INFO records[2] {};
    static int used = 0;
    KX_COMM::KX_CAMERA_INFO* info = &records[used++ % 2];
    // At most size - 1 bytes are copied and the last byte stays zero from the static
    // initialisation, so a name that is too long is cut but still terminated.
    std::strncpy(info->model, model, sizeof(info->model) - 1);
    info->offline = 1; // nothing is sent to it
    return info;
}

// A dialog shown inside the page: its title above it in a frame.
QWidget* framed(const QString& title, QDialog* dialog)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    // Drops the dialog's window type so that it sits inside the box instead of opening by itself.
    // Changing the flags also hides a widget, which is why show() follows.
    dialog->setWindowFlags(Qt::Widget);
    // The layout makes the box the dialog's parent, so from here on the box owns it and not the
    // widget it was constructed on.
    layout->addWidget(dialog);
    dialog->show();
    return box;
}

// Searches the whole tree below parent. The result is null when no child has both this name and
// this type, and the callers use it unchecked, so the names here have to follow the dialogs'
// object names.
template <typename T>
T* gallery_child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1StringView(name));
}

// security is the row in the cb_security list; the page uses 1 for Open, 2 for WEP and 3 for
// WPA-PSK. The three address fields are filled in for a static address only.
WifiConfig* wifi_config(CameraMDI* camera, const char* ssid, int security, bool dhcp, const char* password)
{
    auto* dialog = new WifiConfig(camera);
    gallery_child<QLineEdit>(dialog, "eb_ssid")->setText(QString::fromUtf8(ssid));
    gallery_child<QComboBox>(dialog, "cb_security")->setCurrentIndex(security);
    gallery_child<QLineEdit>(dialog, "eb_password")->setText(QString::fromUtf8(password));
    gallery_child<QRadioButton>(dialog, dhcp ? "rb_dhcp" : "rb_static")->setChecked(true);
    if (!dhcp) {
        gallery_child<IPCtrl>(dialog, "ip_addr")->set_address(QHostAddress(QStringLiteral("10.0.0.5")));
        gallery_child<IPCtrl>(dialog, "net_mask")->set_address(QHostAddress(QStringLiteral("255.255.255.0")));
        gallery_child<IPCtrl>(dialog, "gateway")->set_address(QHostAddress(QStringLiteral("10.0.0.1")));
    }
    return dialog;
}

// The advanced dialog as the sensor sets it up: its gain steps and, for the L13 sensors, the
// offset (no camera here, so the controls are set as the dialog would set them).
AdvCalDlg* gallery_advanced(QWidget* parent, const QList<int>& gains, int gain_index, int offset)
{
    auto* dialog = new AdvCalDlg(parent);
    auto* slider = gallery_child<QSlider>(dialog, "sld_gain");
    // The slider moves over positions in the gain list, not over gains, so the list must hold at
    // least one entry.
    slider->setRange(0, static_cast<int>(gains.size()) - 1);
    slider->setValue(gain_index);
    auto* spin = gallery_child<QDoubleSpinBox>(dialog, "spin_gain");
    // Gains are listed in hundredths: an entry of 250 is shown as 2.5. The range goes first
    // because a spin box clamps its value to the range it has at that moment.
    spin->setRange(0.0, gains.last() / 100.0);
    spin->setValue(gains.at(gain_index) / 100.0);
    // A negative offset means the sensor has no offset control: -1 hides the frame, while 0 is
    // still a real offset.
    const bool offset_control = offset >= 0;
    gallery_child<QFrame>(dialog, "offset_frame")->setVisible(offset_control);
    if (offset_control) {
        gallery_child<QSpinBox>(dialog, "spin_offset")->setValue(offset);
        gallery_child<QSlider>(dialog, "sld_offset")->setValue(offset);
        gallery_child<QCheckBox>(dialog, "chk_auto_offset")->setChecked(true);
        for (const char* name : { "lbl_offset", "sld_offset", "spin_offset" })
            gallery_child<QWidget>(dialog, name)->setEnabled(false);
    }
    return dialog;
}

} // namespace

CameraDialogsGallery::CameraDialogsGallery(QWidget* parent)
    : QWidget(parent)
    , hub(std::make_unique<KX_comm>(0, 0, 1.0))
{
    setWindowTitle(QStringLiteral("Selvane camera dialogs"));
    older = new CameraMDI(this);
    // Hidden explicitly, as Qt would otherwise show this child together with the page.
    older->hide();
    older->follow_hub(hub.get());
    older->set_camera_record(gallery_record("Pyrel WD-4K"));
    newer = new CameraMDI(this);
    newer->hide();
    newer->follow_hub(hub.get());
    newer->set_camera_record(gallery_record("Pyrel AX-8"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(framed(QStringLiteral("WifiConfig: DHCP, WPA-PSK"), wifi_config(older, "bench-ap", 3, true, "secret")), 0, 0);
    grid->addWidget(framed(QStringLiteral("WifiConfig: static address, Open"), wifi_config(newer, "lab-guest", 1, false, "")), 0, 1);
    auto* wep = wifi_config(newer, "field-link", 2, true, "0123456789");
    gallery_child<QCheckBox>(wep, "chk_adhoc")->setChecked(true);
    grid->addWidget(framed(QStringLiteral("WifiConfig: WEP, ad hoc"), wep), 0, 2);

    auto* scan = new WifiScan(newer);
    auto* list = gallery_child<QListWidget>(scan, "ap_list");
    const char* const lines[] = { "*bench-ap (82%) WPA-PSK ", "lab-guest (47%) Open ", "field-link (12%) WEP (ad-hoc)",
        "workshop-5G-extender (64%) WPA-PSK " };
    // The entries go straight into the list, so no scan is needed to fill it.
    for (const char* line : lines)
        list->addItem(QString::fromUtf8(line));
    // Rows count from 0, so this selects lab-guest.
    list->setCurrentRow(1);
    grid->addWidget(framed(QStringLiteral("WifiScan with results"), scan), 1, 0);

    // (both sensors offer the advanced dialog; without a sensor model the button is shown here)
    auto* calibrate_older = new CalibrateDlg(older);
    gallery_child<QWidget>(calibrate_older, "pb_advanced")->show();
    grid->addWidget(framed(QStringLiteral("CalibrateDlg, older camera"), calibrate_older), 1, 1);
    auto* calibrate_newer = new CalibrateDlg(newer);
    calibrate_newer->setWindowTitle(QStringLiteral("Factory Black Level Calibration"));
    gallery_child<QWidget>(calibrate_newer, "pb_advanced")->show();
    grid->addWidget(framed(QStringLiteral("CalibrateDlg, newer camera"), calibrate_newer), 1, 2);

    // Index 2 picks the third gain of the table, and 96 brings up the offset controls.
    auto* l13 = gallery_advanced(calibrate_older, AdvCalDlg::gain_table(0x4C313343), 2, 96);
    grid->addWidget(framed(QStringLiteral("AdvCalDlg: L13 with offset"), l13), 2, 0);
    auto* al5 = gallery_advanced(calibrate_newer, AdvCalDlg::gain_table(0x414C3543), 1, -1);
    grid->addWidget(framed(QStringLiteral("AdvCalDlg: AL5 without offset"), al5), 2, 1);
}

// Defined here and not in the header, where KX_comm is only declared: unique_ptr needs the
// complete type to delete the hub.
CameraDialogsGallery::~CameraDialogsGallery() = default;

#include "moc_CameraDialogsGallery.cpp"
