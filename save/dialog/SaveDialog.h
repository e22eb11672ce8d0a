#pragma once

// "Save Video": where a capture is saved (a folder on the PC or a medium in the camera), in which
// output type, which frame range, which metadata files, tag and comment, and the options of the
// type (JPEG quality, AVI image format, raw TIFF, H.264 quality and speed). The offered types and
// options follow the camera generation, sensor, destination, overlay and long-record rules; the
// operator's choices are kept in the settings group "SaveSettings" and the PC folder per camera in
// the path history. After an accepted exec the caller reads the choices with get_save_params or
// the single getters.
//
// The caller constructs the dialog, calls init_controls, then the mode setters (set_autosave,
// set_multi_camera, set_copy_mode, set_playback_save, ...), then the range setters, then exec.
// The dialog reaches its window only through SaveDialogHost (the parent itself when it implements
// the interface, or the host given, which must outlive the dialog). GUI thread only.

#include "KxSaveParams.h"

#include <QDialog>
#include <QJsonDocument>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class SaveDialogHost;

namespace Ui {
class SaveDialog;
}

class SaveDialog : public QDialog {
    Q_OBJECT

public:
    // Destination codes: the PC and the media of an older camera.
    static constexpr int DEST_PC = -1;
    static constexpr int DEST_SD = 1;
    static constexpr int DEST_SSD = 2;
    static constexpr int DEST_USB = 4;

    SaveDialog(uint32_t cam_ip_addr, QWidget* parent, SaveDialogHost* host = nullptr);
    ~SaveDialog() override;

    // ---- set-up, in the order the callers use it
    void init_controls(bool from_camera_saver);
    void set_autosave(bool on);
    void set_autosave_active(bool on);
    void set_multi_camera(bool on, int count);
    void set_mixed_sensors(bool mixed);
    void set_copy_mode(bool on);
    void set_playback_save(bool on);
    // Sizes the dialog to its contents (within two thirds of the screen).
    void fit_to_contents();
    void set_overlay_available(bool available);
    void set_frame_count(uint32_t count) { frame_count = count; }
    void set_clip_range(uint32_t start, uint32_t end);
    void set_rel_range(int start, int end);

    // ---- results
    void get_save_params(KX_SAVER::SAVE_PARAMS& p, bool isVardo);
    uint32_t get_save_type() const;
    uint32_t get_jpeg_quality() const;
    QString get_dest_path() const;
    uint32_t get_clip_start() const;
    uint32_t get_clip_end() const;
    QString get_comment() const;
    bool is_overlay_checked() const;
    bool is_jpg_selected() const;
    int get_dest_type() const;
    QString get_dest_label() const;

    // ---- rules and choices (also used by the slots)
    void load_save_types(int dest);
    int select_save_type(int type);
    // Whether the box offers a type (raw TIFF as TIF Stack, an unknown type as JPG Stack).
    bool offers_save_type(int type) const;
    void update_option_widgets(int type, bool older, int dest);
    void update_tif_options(int type);
    void set_avi_jpeg(bool jpeg);
    void set_jpeg_quality(int quality_value);
    void set_h264_quality(int quality);
    void restore_settings(bool older_media);
    void init_range();
    void select_device(int type, const QString& label);
    void add_vardo_devices(uint32_t flags);
    uint32_t read_camera_cache(uint32_t reg, bool* fresh) const;
    void connect_camera();
    void disconnect_camera();

    // ---- statics
    static QString load_path(uint32_t ip);
    static void save_path(uint32_t ip, const QString& path);
    // The H.264 choices of "SaveSettings" ("mp4_speed" 1, "mp4_quality" 70 limited to 20..100,
    // "mp4_allkey" false; a speed of 4 or more reads as 1).
    static void read_h264_settings(uint32_t& speed, uint32_t& quality, bool& all_keyframes);
    // The text of a save-type item ("JPG Stack", ...).
    static QString save_type_text(int type);
    // Whether the packed-stream library can be loaded (it decides the "DUZ Packed" item); the
    // program sets the library binding's check, tests set their own. Without one: not loaded.
    static void set_packed_library_probe(std::function<bool()> probe);
    // The folder chooser (title, start folder) -> the chosen folder or empty when cancelled. Tests
    // answer it; without one a directory dialog is shown.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    static void set_folder_chooser(FolderChooser chooser);

    // The form, for callers that look at or drive single widgets (tests, the gallery).
    Ui::SaveDialog* form() const { return dlg.get(); }

    // Public: callers set them before init_controls.
    bool raw_tif_allowed = true;
    bool xml_allowed = true;
    // Whether "DUZ Packed" may be offered at all (windows without a packed path turn it off).
    bool packed_allowed = true;
    uint32_t sensor_type = 0;
    int32_t trigger_offset = 0;

    // State the rules read (public for the callers that inspect it).
    uint32_t frame_count = 0;
    bool overlay_available = false;
    bool planar_input_ok = false;
    bool from_camera_saver = false;
    bool autosave_mode = false;
    bool autosave_active = false;
    bool camera_connected = false;
    bool copy_mode = false;
    bool multi_camera = false;
    bool mixed_sensors = false;
    uint32_t clip_start_abs = 0;
    uint32_t clip_end_abs = 0;
    bool zzlr_streaming = false;
    bool ltr_mode = false;
    bool initialised = false;
    bool save_raw = false;
    bool save_metadata_cfg = false;
    uint32_t jpeg_quality = 80;
    uint32_t camera_jpeg_quality = 0;

public slots:
    int exec() override;
    void device_selected(int index);
    void do_bmp_select();
    void do_browse();
    void do_cam_range();
    void do_chk_comment(int state);
    void do_chk_overlay();
    void do_chk_tag_label(int state);
    void do_comment_changed(QString comment_str);
    void do_device_select();
    void do_h264_speed_changed(int index);
    void do_h264_allkeyframes_select();
    void do_jpg_select();
    void do_jpeg_quality_changed(int jpeg_quality_new_value);
    void do_metadata_cfg_select();
    void do_pc_toggle(bool checked);
    void do_pfmd_select();
    void do_raw_select();
    void do_save_type_changed(int index);
    void do_xml_select();
    void handle_json_media(QJsonDocument jsonMedia);
    void read_complete(uint32_t ip_addr, uint32_t reg_addr);
    void accept() override;

protected:
    // A dialog sized to its contents is sized again as it opens: the options chosen since (the
    // remembered type's group) may need more room.
    void showEvent(QShowEvent* event) override;

private:
    bool fits_contents = false;
    // The size that shows the contents without scrolling, within two thirds of the screen.
    QSize contents_fit();
    bool parent_is_camera_window() const;
    // The generation the rules use: the camera's or the playback file's (older without a host).
    bool older_generation() const;
    int current_type() const;
    void set_save_enabled(bool enabled);
    // Trims surrounding white space and a trailing NUL in place; true when text remains.
    bool trim_comment(QString& comment) const;
    // The quality as the saver checks it (a warning below 10).
    static uint32_t checked_jpeg_quality(int quality, const char* name);
    void apply_camera_quality(uint32_t quality);
    void set_range_limits(int64_t lower, int64_t upper);
    // A folder typed into the path box: a full path, created when missing. False (after a box that
    // says why) when it cannot be a destination.
    bool take_typed_folder();

    // The path box holds what the operator typed (not a remembered or browsed folder).
    bool path_typed = false;
    uint32_t cam_ip_addr = 0;
    SaveDialogHost* host = nullptr;
    std::unique_ptr<Ui::SaveDialog> dlg;
};
