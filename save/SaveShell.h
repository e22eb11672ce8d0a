#pragma once

// What the save engine needs of the main window: the destination checks, the camera scan, the
// status bar, the other cameras' live video, the statistics option and the lens page's values. The
// main window installs an implementation at start-up and uninstalls it when it is destroyed; tests
// install fakes.
// Without one the checks pass, nothing is paused and no statistics file is written. GUI thread
// only, except save_stats_enabled.

#include "KxSaverTypes.h"

#include <QString>

#include <cstdint>
#include <optional>

class QObject;

namespace KX_SAVER {

// The lens of the camera as the lens page shows it, for a packed raw stream.
struct LensValues {
    QString name;
    int focal_length = 0;  // millimetres
    double f_number = 0.0;  // as displayed, one decimal
};

class SaveShell {
public:
    virtual ~SaveShell();

    // True when destination has room for the save; on false the operator has been told.
    virtual bool check_avail_space(const QString& destination, uint32_t frame_count, STREAM_TYPE stream_type,
        uint32_t width, uint32_t height, uint32_t bit_mode, bool mono, uint64_t* space_calc) = 0;
    virtual bool fs_supports_large_files(const QString& path) = 0;
    virtual void stop_camera_scan() = 0;
    virtual void start_camera_scan() = 0;
    virtual void show_status_message(const QString& text, int timeout_ms) = 0;
    // Pauses the live video of every camera window but except (none: all).
    virtual void pause_other_cameras(QObject* except) = 0;
    // The application's statistics option ("save_stats" or --stats). Any thread.
    virtual bool save_stats_enabled() const = 0;
    // The lens page's f-number, focal length and lens name; none without a lens page (the
    // default). GUI thread.
    virtual std::optional<LensValues> lens_values() const;

    // Installs the shell (not owned; nullptr uninstalls).
    static void install(SaveShell* shell);
    static SaveShell* instance();
};

}  // namespace KX_SAVER
