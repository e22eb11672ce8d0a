#pragma once

// "Preferences" of one connected camera: JPEG quality, default gamma (1.0 or 2.2), the external
// I/O voltage (newer generation only), metadata auto-download and auto-playback in review. The
// camera window fills it from its registers, runs it and writes back what changed; the dialog
// stores nothing. Gamma travels in hundredths: 100 is 1.0, 220 is 2.2. GUI thread only.

#include <QDialog>

class ClickableSlider;
class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class CameraPreferences : public QDialog {
    Q_OBJECT

public:
    // A camera window of the newer generation as parent shows the External I/O group.
    explicit CameraPreferences(QWidget* parent = nullptr);
    ~CameraPreferences() override;

    int get_jpeg_quality() const;
    void set_jpeg_quality(int quality_value);
    int get_gamma() const;
    void set_gamma(int gamma_value);
    bool get_io_5v() const;
    void set_io_5v(bool on);
    bool get_auto_download_metadata() const;
    void set_auto_download_metadata(bool on);
    bool get_auto_playback() const;
    void set_auto_playback(bool on);
    bool io_group_shown() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* lbl_jpeg_quality = nullptr;
    ClickableSlider* sld_jpeg = nullptr;
    QSpinBox* spin_jpeg = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QGroupBox* grp_def_gamma = nullptr;
    QRadioButton* rb_10 = nullptr;
    QRadioButton* rb_22 = nullptr;
    QGroupBox* grp_ext_io = nullptr;
    QRadioButton* rb_3_3V = nullptr;
    QRadioButton* rb_5V = nullptr;
    QCheckBox* auto_download_metadata = nullptr;
    QCheckBox* auto_playback = nullptr;
};
