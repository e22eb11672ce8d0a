#pragma once

// The main window's answers to the save engines (destination checks, camera scan, status bar,
// the other cameras' live video, the statistics option, the lens page's values). Installs itself
// for its lifetime.

#include "SaveShell.h"

class MainWindow;

class ShellSaveHost : public KX_SAVER::SaveShell {
public:
    explicit ShellSaveHost(MainWindow& window);
    ~ShellSaveHost() override;
    ShellSaveHost(const ShellSaveHost&) = delete;
    ShellSaveHost& operator=(const ShellSaveHost&) = delete;

    bool check_avail_space(const QString& destination, uint32_t frame_count, KX_SAVER::STREAM_TYPE stream_type,
        uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc) override;
    bool fs_supports_large_files(const QString& path) override;
    void stop_camera_scan() override;
    void start_camera_scan() override;
    void show_status_message(const QString& text, int timeout_ms) override;
    void pause_other_cameras(QObject* except) override;
    bool save_stats_enabled() const override;
    // From page 4 of the control-panel dock, the lens page.
    std::optional<KX_SAVER::LensValues> lens_values() const override;

private:
    MainWindow& window_;
};
