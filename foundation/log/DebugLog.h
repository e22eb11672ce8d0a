#pragma once

// Start-up set-up of the application log file: "svdebug_yyyy_MMdd_hhmmss.txt" in the user's own
// folder "selvane-<uid>" (mode 0700) of a given folder (the temporary folder, which on Linux all
// users share), keeping at most "Preferences"/"max_log_file_count" such logs. A file grows to
// 8 MiB; then it becomes the log's earlier part "svdebug_..._hhmmss.1.txt" and a new file starts.
// Runs on the GUI thread during start-up.

#include <QDateTime>
#include <QString>

// Sets the logger to trace, deletes the oldest application logs in folder's "selvane-<uid>"
// (created when missing) and opens a new log file named after the current local time, replacing the
// file opened by an earlier call. A null folder only sets the level. Returns the path of the new
// file, empty when none could be opened (logging then goes to the remaining destinations).
QString init_debug_log(const char* folder);

// Sets the application logger's level: 0 trace, 1 debug, 2 info, 3 warning, 4 error, 5 fatal.
// Values outside that range are clamped.
void set_log_level(int level);

// "Preferences"/"max_log_file_count": the number of application log files kept, the new one
// included. 10 when absent; a stored value that is not a whole number of at least 1 is ignored
// (10 is used) so that a bad setting never deletes every earlier log.
int get_max_log_file_count();

namespace KX_LOG {

inline constexpr int kDefaultMaxLogFileCount = 10;
inline constexpr qint64 kMaxLogFileBytes = 8 * 1024 * 1024;

// "<tempFolder>/selvane-<effective uid>": where init_debug_log keeps the logs.
QString userLogFolder(const QString& tempFolder);

// The earlier part of a log file: "svdebug_..._hhmmss.txt" -> "svdebug_..._hhmmss.1.txt".
QString earlierPartPath(const QString& logPath);

// "svdebug_" + startTime as "yyyy_MMdd_hhmmss" + ".txt"; attempt > 0 appends "_<attempt>" before
// the extension (used when the plain name is already taken).
QString debugLogFileName(const QDateTime& startTime, int attempt = 0);

// True for the names debugLogFileName makes and their earlier parts; only such files, owned by
// this user, are ever rotated away.
bool isDebugLogFileName(const QString& fileName);

// init_debug_log after its level, clock and settings steps: the explicit folder (created 0700 when
// missing; refused unless it is a folder of this user, made private when others may enter it),
// start time and log count (a count below 1 acts as 1). Returns the new file's path, empty when
// none was opened.
QString openDebugLog(const QString& folder, const QDateTime& startTime, int maxFileCount);

}  // namespace KX_LOG
