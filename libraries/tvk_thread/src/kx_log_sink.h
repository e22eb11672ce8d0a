#pragma once

// The static libraries' process-wide log sink. Lines are echoed to the standard output and, once a
// log file is open, appended to it; debug lines then go to the file only. Severities follow the
// syslog scale (2 critical, 3 error, 4 warning, 6 information, 7 debug); the sink writes them
// nowhere.
// Every function here may be called from any thread.

#include <string>

// Appends "\n" to the caller's line and writes it: to the standard output (flushed; a debug line
// only while no file is open) and, when a log file is open, to that file in one write call.
// Returns 0; the sink ignores the results of its writes.
int write_log_line(int severity, std::string& line);
// The same for a line the caller does not let the sink change (a temporary, a literal, a constant).
int write_log_line(int severity, const std::string& line);
// The same for a library whose lines of every severity are for the log file once it is open (the
// video library: a cancelled save or a file that is no video is the log's business, not the
// terminal's); while no file is open they go to the standard output.
int write_file_log_line(int severity, std::string& line);

// Opens the sink's log file as a new file (mode 0660). Returns 0 on success, -1 while a file is
// already open, or the error number of the failed open. The name must not exist yet: an existing
// file or symbolic link of that name is refused with EEXIST and never followed.
// A null path flushes and closes the open file (nothing when none is open).
int open_log_file(const char* path);

// Writes "ERROR#<n> at <file>#<line>: <system text for n>\n" at severity 7.
void log_errno(const char* file, int line, int error_number);

// Writes "<time stamp>: <file>, <line>: <text>" at severity 7.
void log_stamped(const char* file, int line, const std::string& text);
