#pragma once

// "Confirm Camera Update": the confirmation a camera window shows before it tells its camera to
// update its software. For the older generation it says where the camera update program lies;
// nothing downloaded is started on this system (the SD card builder runs on Windows).

#include <QDialog>

class KxUpdater;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// What the dialog needs of its camera window: the camera's generation, and the window's closing()
// signal (the window is going away), which rejects the dialog.
class CamUpdateTarget {
public:
    virtual ~CamUpdateTarget();
    virtual bool is_vardo() const = 0;
    // The window as a widget: the dialog's parent and the sender of a closing() signal.
    virtual QWidget* update_window() = 0;
};

class CamUpdateDlg : public QDialog {
    Q_OBJECT

public:
    // Without a target the dialog gets no form.
    CamUpdateDlg(CamUpdateTarget* camera, const KxUpdater* updater);

    bool isNetworkUpdate() const;
    QString getMountDir() const;
    QString getUpdateVersion() const;
    // Says where the older generation's update program lies (it is never started here); true when
    // the file exists.
    static bool buildSDCard(const KxUpdater* updater);
    // The text that names where the update program lies.
    static QString builderText(const QString& where);

    QLabel* builderLabel() const { return lbl_builder; }

public slots:
    void startUpdate();
    void doBuildSDCard();

private:
    void buildForm();

    const KxUpdater* updater = nullptr;
    QLabel* lbl_icon = nullptr;
    QLabel* lbl_confirmation = nullptr;
    QLabel* lbl_builder = nullptr;
    QGroupBox* update_location = nullptr;
    QRadioButton* rb_device = nullptr;
    QComboBox* cb_devices = nullptr;
    QRadioButton* rb_network = nullptr;
    QPushButton* pb_update = nullptr;
    QPushButton* pb_build = nullptr;
    QPushButton* pb_cancel = nullptr;
};
