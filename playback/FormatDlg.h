#pragma once

// "Format Media": the operator's choice of file system, volume name and secure erase for one of
// the camera's media. The dialog only collects the choice; the media explorer turns an accepted
// result into the camera's format command. Two variants: the newer camera generation (FAT32, Ext4,
// NTFS, exFAT and the long-record format, an editable name) and the older one (FAT32, Ext2 and the
// long-record format, a fixed name); each enables only what fits the medium.

#include <QCoreApplication>
#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class kxSwitchButton;

// The fixed form of the dialog.
class Ui_FormatDlg {
    Q_DECLARE_TR_FUNCTIONS(FormatDlg)

public:
public:
    QVBoxLayout* verticalLayout_3 = nullptr;
    QFormLayout* formLayout = nullptr;
    QLabel* lbl_volume = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QLineEdit* edit_volume = nullptr;
    QLabel* lbl_volume_hint = nullptr;
    QLabel* lbl_erase = nullptr;
    QVBoxLayout* erase_layout = nullptr;
    QPushButton* pb_switch = nullptr;
    QLabel* lbl_erase_hint = nullptr;
    QLabel* lbl_type = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QRadioButton* rb_fat32 = nullptr;
    QRadioButton* rb_ext4 = nullptr;
    QRadioButton* rb_ntfs = nullptr;
    QRadioButton* rb_exfat = nullptr;
    QRadioButton* rb_kxlr = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

class FormatDlg : public QDialog {
    Q_OBJECT

public:
    // Format codes: one bit each above the media type's low byte.
    enum : int { FORMAT_FAT32 = 0x100, FORMAT_EXT = 0x200, FORMAT_KXLR = 0x400, FORMAT_EXFAT = 0x1000, FORMAT_NTFS = 0x2000 };
    // Media types.
    enum : int { MEDIA_SD = 1, MEDIA_SSD = 2, MEDIA_USB = 4 };

    explicit FormatDlg(QWidget* parent);
    ~FormatDlg() override;

    void set_vardo(bool vardo) { vardo_mode = vardo; }

    uint32_t short_name_len = 11;
    uint32_t long_name_len = 16;
    int media_type = MEDIA_SSD;
    int format_type = 0;
    QString volume_name;
    bool internal_media = true;
    bool ltr_mode = false;
    bool sanitize = false;

    // The form and the switch that replaces its placeholder (for tests and the gallery).
    Ui_FormatDlg* form() const { return ui; }
    kxSwitchButton* eraseSwitch() const { return erase_switch; }

    // Prepares the widgets for the preset members; exec() runs this, then the modal loop.
    void prepare();

    // The two texts of the Ext button, translated once at start.
    static const QString& ext2Text();
    static const QString& ext4Text();

public slots:
    int exec() override;
    void accept() override;
    void format_FAT();
    void format_EXT();
    void format_KXLR();
    void format_EXFAT();
    void format_NTFS();
    void do_sanitize(bool enable);

private:
    void choose(int code, uint32_t limit);

    Ui_FormatDlg* ui = nullptr;
    bool vardo_mode = true;
    kxSwitchButton* erase_switch = nullptr;
};
