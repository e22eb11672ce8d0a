#pragma once

// The folder into which each camera's captures were last saved, kept in the application settings
// (group "PathInfo", array "download_list": "ip_addr", "path", "access_time"). At most 16 cameras;
// when the history is full the entry used least recently (by time of day) gives way. A camera
// without history gets the platform's standard video folder.

#include <QString>
#include <QTime>

#include <cstdint>
#include <functional>

namespace SAVE_DLG {

class PathRepository {
public:
    static constexpr int capacity = 16;

    // The remembered folder of the camera (IPv4 address as a number; 0 for no camera), or the
    // standard video folder. A match gets its access time renewed.
    static const QString loadPath(uint32_t ip);
    // Remembers the folder: "/" separators and a trailing "/".
    static void savePath(uint32_t ip, const QString& path);

    // The clock that gives the current time of day (tests set their own; null restores the
    // system clock).
    static void set_clock(std::function<QTime()> clock);
    // How the folders are stored: "/" separators and a trailing "/".
    static QString normalise(const QString& path);
};

} // namespace SAVE_DLG
