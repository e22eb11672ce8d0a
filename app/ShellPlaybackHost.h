#pragma once

// The main window's answers to the playback windows: activation, the state of its actions, the
// metadata dock, the destination check and the table of menu commands that the playback window
// with the keyboard focus binds.

#include "PlaybackWindowHost.h"

class MainWindow;

class ShellPlaybackHost : public PlaybackWindowHost {
public:
    explicit ShellPlaybackHost(MainWindow& window);
    ~ShellPlaybackHost() override;
    ShellPlaybackHost(const ShellPlaybackHost&) = delete;
    ShellPlaybackHost& operator=(const ShellPlaybackHost&) = delete;

    QWidget* main_widget() const override;
    void change_mdi_child(QWidget* child) override;
    void reflect_camera_state() override;
    void set_metadata_info(PlaybackMetaInfo* info) override;
    QAction* action(const QString& object_name) const override;
    QAction* metadata_dock_action() const override;
    void enable_zoom_actions(bool on) override;
    void set_zoom_checked(int type) override;
    void bind_commands(PlaybackMDI& window) override;
    void unbind_commands(PlaybackMDI& window) override;
    bool check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE type, uint32_t width,
        uint32_t height, uint32_t bit_mode, bool mono) override;
    DisplayPage display_playback_connect(QWidget* window, uint32_t sensor_type, bool open_page) override;
    DisplayPage display_playback_disconnect() override;

private:
    MainWindow& window_;
};
