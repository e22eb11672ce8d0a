#pragma once

// The device chooser: one mounted storage device of a newer camera, picked before the camera
// window works with files on it (loading a capture, the stacks of a calibration). It asks the
// camera for its media list itself, lists the mounted devices, remembers the choice in
// "PathInfo"/"device_selection", and can end its list with "Path..." (a folder on this computer).

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class QComboBox;
class QDialogButtonBox;
class QFrame;
class QLabel;

class SelectDevice : public QDialog {
    Q_OBJECT

public:
    // The parent must be the camera window.
    explicit SelectDevice(QWidget* parent);
    ~SelectDevice() override;

    // Ends the list with "Path..." (the main window's local mode).
    void setOfferPath(bool offer) { offer_path = offer; }
    // The chosen device's type (1 SD card, 2 SSD, 4 USB drive), or -1 for "Path..."; device is the
    // chosen object, others gets every other listed device (by "name").
    int getSelectedDevice(QJsonObject& device, QJsonArray& others);
    void setDevicesEnabled(bool enable);
    QComboBox* devices() const { return cb_devices; }
    QString statusText() const;

    // The chooser's caption of a device of the array "sdcard", "nvme" or "usb".
    static QString deviceCaption(const QJsonObject& device, const QString& array);

public slots:
    void handleJsonMedia(QJsonDocument jsonMedia);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    bool offer_path = false;
    QLabel* lbl_waiting = nullptr;
    QFrame* frm_devices = nullptr;
    QLabel* lbl_devices = nullptr;
    QComboBox* cb_devices = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
