#pragma once

// The start-up values of the process: read once from "Preferences" and the command line before
// the main window exists, read-only afterwards. Runs on the GUI thread.

#include <QString>
#include <QStringList>

struct StartupSettings {
    bool factory_enable = false;
    bool save_stats = false;
    bool touch_enabled = false;
    int network_bufs = 20;
    int backoff_bufs = 5;
    int log_level = 1;
    bool multi_instance = false;  // command line only
    bool restart = false;         // command line only
    bool local = false;           // command line only

    // Adjustments made to keep network_bufs and backoff_bufs within what the image pool accepts;
    // main writes them to the log once it is open (the log does not exist yet when they are made).
    QStringList pool_value_notes;

    // The one record of the process.
    static const StartupSettings& get();
};

// Fills the process-wide record from the settings store (group "Preferences") and the
// application's arguments. Needs the application object and its organisation and application
// names. Writes nothing back but "touch_enabled" when the touch option is given.
void read_startup_settings();

namespace STARTUP {

// Largest block count the image pool is ever resized to; asking for more at start-up would
// allocate gigabytes the program never uses.
inline constexpr int kMaxNetworkBufs = 80;
// The pool raises any smaller block count to this.
inline constexpr int kPoolMinimumBlocks = 40;
inline constexpr int kDefaultNetworkBufs = 20;
inline constexpr int kDefaultBackoffBufs = 5;
inline constexpr int kDefaultLogLevel = 1;

// Walks args (args[0] is the program path and matches nothing) and applies the options to
// settings. Returns true when the touch option was given (the caller stores it).
bool apply_command_line(StartupSettings& settings, const QStringList& args);

// The back-off rule that follows the walk: a back-off above the block count becomes half of it.
void apply_backoff_rule(StartupSettings& settings);

// Keeps network_bufs within 0..kMaxNetworkBufs and backoff_bufs within 0 and below the block
// count the pool will really allocate, so the pool is never refused. Each change is described
// in settings.pool_value_notes.
void constrain_pool_values(StartupSettings& settings);

}  // namespace STARTUP
