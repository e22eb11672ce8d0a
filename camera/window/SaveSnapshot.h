#pragma once

// The snapshot dialog: the picture the camera window shows, saved as a JPEG file on this computer
// or written by the camera onto one of its media (SD card, SSD, USB drive) as a JPEG of its own
// current picture. The camera side writes the tag to 0xC29C, the command word to 0xC290 and then
// follows the save state 0xC298 until the camera is idle again (closing the dialog) or reports an
// error (shown; the next OK tries again).

#include <QDialog>
#include <QPixmap>

#include <cstdint>

class CameraMDI;
class QCheckBox;
class QDialogButtonBox;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSplitter;

class SaveSnapshot : public QDialog {
    Q_OBJECT

public:
    static constexpr uint32_t REG_MEDIA_FLAGS = 0xC068;
    static constexpr uint32_t REG_IMAGE_DESTINATION = 0xC290;
    static constexpr uint32_t REG_SAVE_STATE = 0xC298;
    static constexpr uint32_t REG_TAG = 0xC29C;
    static constexpr int STATUS_QUERY_MS = 100;

    // The parent must be the camera window.
    explicit SaveSnapshot(QWidget* parent);
    ~SaveSnapshot() override;

    void set_pixmap(const QPixmap& image);
    bool snapshot_failed() const { return snapshotFailed; }
    const QPixmap& image() const { return pixmap; }

public slots:
    void do_chk_tag_label(int state);
    void do_save();
    void do_toggle_pc(bool checked);
    void query_save_status();
    void force_a_resize();
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void write_complete(uint32_t ip_addr, uint32_t reg_addr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_form();
    void init_controls();
    void restore_settings();
    void save_to_camera();
    void save_to_pc();
    void get_filename(QString& name);
    void process_save_status();
    // The camera window, or nothing with the fatal log line.
    CameraMDI* camera_or_log(const char* signature) const;
    void stop_following();

    QPixmap pixmap;
    QGraphicsScene* scene = nullptr;
    bool snapshotFailed = false;
    // The command of this OK has been acknowledged: only state answers after it count.
    bool command_acknowledged = false;
    bool following = false;

    QSplitter* splitter = nullptr;
    QGraphicsView* image_view = nullptr;
    QFrame* option_frame = nullptr;
    QGroupBox* grp_camera_save = nullptr;
    QFrame* frm_media_select = nullptr;
    QRadioButton* rb_ssd = nullptr;
    QRadioButton* rb_sdcard = nullptr;
    QRadioButton* rb_usb = nullptr;
    QRadioButton* rb_pc = nullptr;
    QGroupBox* camera_options = nullptr;
    QCheckBox* chk_cam_name = nullptr;
    QCheckBox* chk_tag_name = nullptr;
    QLineEdit* eb_tag_label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
