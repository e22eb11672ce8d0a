#pragma once

// The confirmation of a black-level calibration (with the advanced gain and offset dialog for the
// sensors that offer it), and that advanced dialog. GUI thread only.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <cstdint>

class CameraMDI;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

class CalibrateDlg : public QDialog {
    Q_OBJECT

public:
    // Parent: the camera window.
    explicit CalibrateDlg(QWidget* parent);

    // Read by the caller after the dialog has run: the automatic offset stays on unless the
    // advanced dialog turned it off.
    bool auto_offset = true;

public slots:
    void do_advanced_cal();

private:
    QLabel* lbl_info = nullptr;
    QPushButton* pb_advanced = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

// The sensor's analog gain (0xE844, in steps of the sensor's table) and offset (0xC02C) set live
// before the calibration; Cancel writes back what was read at opening. Acts on the main window's
// active camera window.
class AdvCalDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr uint32_t REG_GAIN = 0xE844;
    static constexpr uint32_t REG_OFFSET = 0xC02C;

    // Parent: the CalibrateDlg.
    explicit AdvCalDlg(QWidget* parent);

    // The dialog without a camera window or sensor model is not shown (0). For the L13 sensors the
    // histogram dock shows the raw image while it runs.
    int exec() override;
    void done(int result) override;
    bool is_auto_offset() const;

    // The gain table (values of 0xE844) and the offset control of a sensor type; empty without one.
    static QList<int> gain_table(uint32_t sensor_type);
    static bool has_offset_control(uint32_t sensor_type);
    // The first table index whose entry is at least value, else the last one.
    static int gain_index(const QList<int>& table, uint32_t value);
    int get_saved_gain() const { return saved_gain; }
    int get_saved_offset() const { return saved_offset; }

public slots:
    void handle_gain_change(int new_value);
    void handle_offset_change(int new_value);
    void auto_offset_change();
    void restore_settings();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);

private:
    void build_form();

    QPointer<CameraMDI> camera_window;
    QList<int> gains;
    bool offset_control = false;
    uint32_t sensor_type = 0;
    int saved_gain = -1;
    int saved_offset = -1;
    bool histogram_shown = true;

    QLabel* lbl_notice = nullptr;
    QLabel* lbl_gain = nullptr;
    QSlider* sld_gain = nullptr;
    QDoubleSpinBox* spin_gain = nullptr;
    QFrame* offset_frame = nullptr;
    QLabel* lbl_offset = nullptr;
    QSlider* sld_offset = nullptr;
    QSpinBox* spin_offset = nullptr;
    QCheckBox* chk_auto_offset = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
