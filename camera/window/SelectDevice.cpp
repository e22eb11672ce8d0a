/*
 * Lists the camera's mounted storage devices in a combo box and hands the chosen one back as a
 * JSON object. The constructor asks the camera window for its media register and waits; the answer
 * arrives through media_info_ready in handleJsonMedia, which rebuilds the list and either closes
 * the dialog at once or lets the operator choose. getSelectedDevice reads the result from the
 * combo's item data and is also the place where the choice is stored in the settings. setOfferPath
 * has to be called before the media answer arrives, because the extra entry is added only while
 * the list is built.
 */
#include "SelectDevice.h"

#include "CameraMDI.h"
#include "Logger.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

constexpr uint32_t REG_MEDIA_FLAGS = 0xC068;
constexpr auto DEVICE_SELECTION_KEY = "PathInfo/device_selection";

} // namespace

SelectDevice::SelectDevice(QWidget* parent)
    : QDialog(parent, Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SelectDevice"));
    resize(301, 89);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    lbl_waiting = new QLabel(this);
    lbl_waiting->setObjectName(QStringLiteral("lbl_waiting"));
    lbl_waiting->setAlignment(Qt::AlignCenter);
    layout->addWidget(lbl_waiting);
    frm_devices = new QFrame(this);
    frm_devices->setObjectName(QStringLiteral("frm_devices"));
    auto* row = new QHBoxLayout(frm_devices);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setContentsMargins(0, 0, 0, 0);
    lbl_devices = new QLabel(frm_devices);
    lbl_devices->setObjectName(QStringLiteral("lbl_devices"));
    cb_devices = new QComboBox(frm_devices);
    cb_devices->setObjectName(QStringLiteral("cb_devices"));
    cb_devices->setMinimumWidth(161);
    cb_devices->setInsertPolicy(QComboBox::InsertAtBottom);
    row->addWidget(lbl_devices);
    row->addWidget(cb_devices);
    layout->addWidget(frm_devices);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    retranslate();

    auto* camera = qobject_cast<CameraMDI*>(parent);
    if (!camera) {
        KX_LOG_DEBUG() << "SelectDevice::SelectDevice(QWidget*)"
                       << "No camera pointer!";
        return;
    }
    // The list and OK stay disabled until handleJsonMedia has something to choose from.
    setDevicesEnabled(false);
    // Connected before the read starts, so the answer cannot be missed. Queued, because the
    // handler may close the dialog and should not do that inside the camera window's emit.
    connect(camera, &CameraMDI::media_info_ready, this, &SelectDevice::handleJsonMedia, Qt::QueuedConnection);
    camera->start_camera_read_reg(REG_MEDIA_FLAGS);
    lbl_waiting->setText(tr("Asking system for available devices..."));
}

SelectDevice::~SelectDevice()
{
    // The cast gives null when the dialog is deleted as a child of a camera window already being
    // destroyed; Qt then drops the connection itself.
    if (auto* camera = qobject_cast<CameraMDI*>(parentWidget()))
        disconnect(camera, &CameraMDI::media_info_ready, this, &SelectDevice::handleJsonMedia);
}

void SelectDevice::retranslate()
{
    setWindowTitle(tr("Please select a device"));
    lbl_waiting->setText(tr("Waiting for camera to respond..."));
    lbl_devices->setText(tr("Available Devices:"));
}

void SelectDevice::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event && event->type() == QEvent::LanguageChange)
        retranslate();
}

void SelectDevice::setDevicesEnabled(bool enable)
{
    frm_devices->setEnabled(enable);
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(enable);
}

QString SelectDevice::statusText() const
{
    return lbl_waiting->text();
}

// The size is in decimal gigabytes, rounded: a devsize of 64012000000 gives "64", so the caption
// is "CARD [64GB]" with the label CARD, or "SDcard 64GB" without one.
QString SelectDevice::deviceCaption(const QJsonObject& device, const QString& array)
{
    const QString label = device.value(QLatin1StringView("label")).toString();
    const QString size = QString::number(device.value(QLatin1StringView("devsize")).toDouble() / 1e9, 'f', 0);
    if (!label.isEmpty())
        return label + QStringLiteral(" [%1GB]").arg(size);
    if (array == QLatin1StringView("sdcard"))
        return QStringLiteral("SDcard %1GB").arg(size);
    if (array == QLatin1StringView("nvme"))
        return QStringLiteral("SSD %1GB").arg(size);
    return QStringLiteral("USB %1GB").arg(size);
}

void SelectDevice::handleJsonMedia(QJsonDocument jsonMedia)
{
    cb_devices->blockSignals(true);
    // A choice already made in this dialog wins over the stored one when a new media list arrives.
    // It has to be read before clear() drops it.
    QString remembered = cb_devices->currentText();
    if (cb_devices->currentIndex() < 0 || remembered.isEmpty())
        remembered = QSettings().value(QLatin1StringView(DEVICE_SELECTION_KEY)).toString();
    cb_devices->clear();
    const QJsonObject media = jsonMedia.object();
    const std::pair<const char*, int> arrays[] = { { "sdcard", 1 }, { "nvme", 2 }, { "usb", 4 } };
    for (const auto& [array, type] : arrays) {
        const QJsonValue devices = media.value(QLatin1StringView(array));
        if (!devices.isArray())
            continue;
        for (const QJsonValue& value : devices.toArray()) {
            QJsonObject device = value.toObject();
            // A device without a mount directory cannot be used for files, so it is not offered.
            if (device.value(QLatin1StringView("mountdir")).toString().isEmpty())
                continue;
            const QString caption = deviceCaption(device, QLatin1StringView(array));
            // Both values travel with the item, so getSelectedDevice needs no knowledge of the
            // array the device came from.
            device.insert(QStringLiteral("type"), type);
            device.insert(QStringLiteral("tag"), caption);
            cb_devices->addItem(caption, device);
        }
    }
    // This entry carries no item data; getSelectedDevice recognises it by the empty object.
    if (offer_path)
        cb_devices->addItem(tr("Path..."));
    if (cb_devices->count() == 0) {
        lbl_waiting->setText(
            tr("No device is available for use.\nMake sure all connected devices are formatted."));
        cb_devices->setEnabled(false);
    } else {
        lbl_waiting->setText(tr("There are available devices for use."));
        cb_devices->setEnabled(true);
        const int found = cb_devices->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
        cb_devices->setCurrentIndex(found >= 0 ? found : 0);
    }
    cb_devices->blockSignals(false);
    // A single entry leaves nothing to choose, so the dialog accepts itself, even if that entry is
    // "Path...".
    if (cb_devices->count() == 1) {
        accept();
    } else if (cb_devices->count() > 1) {
        lbl_waiting->hide();
        adjustSize();
        setDevicesEnabled(true);
    }
}

int SelectDevice::getSelectedDevice(QJsonObject& device, QJsonArray& others)
{
    // Empty for "Path...", in which case -1 is returned and the device remembered earlier stays in
    // the settings.
    device = cb_devices->currentData().toJsonObject();
    int result = -1;
    if (!device.isEmpty()) {
        QSettings().setValue(QLatin1StringView(DEVICE_SELECTION_KEY), device.value(QLatin1StringView("tag")).toString());
        result = device.value(QLatin1StringView("type")).toInt(0);
    }
    const QString chosen_name = device.value(QLatin1StringView("name")).toString();
    // Appends without clearing, so the caller passes an empty array. With "Path..." chosen the
    // name is empty, and each device that has a name is added.
    for (int i = 0; i < cb_devices->count(); ++i) {
        const QJsonObject other = cb_devices->itemData(i).toJsonObject();
        if (other.isEmpty())
            continue;
        if (other.value(QLatin1StringView("name")).toString() != chosen_name)
            others.append(other);
    }
    return result;
}

#include "moc_SelectDevice.cpp"
