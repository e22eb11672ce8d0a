/*
 * Carries requests from camera windows to one MainWindow, mostly by plain forwarding. Commands
 * travel the other way: the bind methods connect the window's signals to a camera or view, and the
 * unbind methods remove those connections. The constructor also registers an explorer opener that
 * captures this host, which the destructor clears.
 */
#pragma once

// The main window's answers to the camera windows: activation and closing through the main
// window, the state of its actions, its status bar, and the table of menu commands that the
// camera window with the keyboard focus binds.

#include "CameraWindowHost.h"

#include <QHash>

class MainWindow;

class ShellCameraHost : public CameraWindowHost {
public:
    explicit ShellCameraHost(MainWindow& window);
    ~ShellCameraHost() override;
    ShellCameraHost(const ShellCameraHost&) = delete;
    ShellCameraHost& operator=(const ShellCameraHost&) = delete;

    QWidget* main_widget() const override;
    void change_mdi_child(QWidget* child) override;
    void close_mdi_child(CameraMDI* child) override;
    void reflect_camera_state() override;
    CameraMDI* get_active_camera() const override;
    // Emits the change with null; the constructor's handler ignores null, so command bindings stay
    // as they are.
    void clear_active_child() override;
    void show_status_message(const QString& text, int timeout_ms) override;
    void set_status_text(const QString& text) override;
    QAction* action(const QString& object_name) const override;
    QMenu* configuration_menu() const override;
    QList<QAction*> camera_menu_actions() const override;
    void enable_zoom_actions(bool on) override;
    // Repeating the call adds no duplicates. The truncate slot is chosen from the cached mode at
    // bind time: 0x90000000 selects do_truncate_clip, 0x80000000 alone do_truncate_release. A
    // later mode change needs another bind.
    void bind_commands(CameraMDI& window) override;
    void unbind_commands(CameraMDI& window) override;
    void bind_view(CameraVideo& view) override;
    void unbind_view(CameraVideo& view) override;
    // Connected directly, so commitData runs before the closing signal's emit returns.
    void connect_closing(CameraMDI& window) override;
    void connect_zoom_buttons(QAbstractButton* zoom_in, QAbstractButton* zoom_out) override;
    bool touch_enabled() const override;
    bool factory_mode() const override;
    void resume_all_cameras() override;
    CameraWindowGroup* camera_group() const override;
    KxUpdater* updater() const override;
    void show_update_status(CameraMDI& window) override;
    // The file opens in a playback window.
    bool open_file(const QString& path) override;
    void set_histogram_roi(const QRect& rect) override;
    void histogram_set_raw_mode(bool raw) override;
    bool histogram_visible() const override;
    void histogram_show(bool shown) override;
    void histogram_release_camera(CameraMDI& window) override;
    void update_histogram() override;
    bool load_file(const QString& path, bool maximize) override;
    void connect_playback_closing(CameraMDI& window) override;
    // A null handover is ignored and leaves an earlier one in place; a second for the same address
    // replaces it.
    void keep_autosave(uint32_t ip_addr, std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> handover) override;
    // Removes the entry, so asking again yields null.
    std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER> take_autosave(uint32_t ip_addr) override;

private:
    MainWindow& window_;
    QHash<uint32_t, std::shared_ptr<const SAVE_VIDEO::AUTOSAVE_HANDOVER>> kept_autosaves;
};
