#pragma once

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera's snapshot onto one of its media (a child of the camera, found again with of()).
//
//   0xC290  a word with bit 28 writes a JPEG of the current live picture into DCIM/100tervk of the
//           medium in bits 8-10 (0x100 SD card, 0x200 SSD, 0x400 USB drive) as <tag>_NNNNNN.jpg
//           (bit 29), <user name>_NNNNNN.jpg (bit 30), <user name>_<tag>_NNNNNN.jpg (both) or
//           kx_NNNNNN.jpg; the tag is the text of 0xC29C up to its zero byte (characters other
//           than letters, digits, '-', '_' and '.' are left out). 0x08000000 alone is only logged.
//   0xC298  reads busy (0) for "snapshot_reads" reads after the request, then idle 0x80000000. A
//           missing medium gives 0x40000000 | ENOENT, a full one (or the control channel's
//           snapshot_fault {"errno": n}, for the next request) 0x40000000 | n, also as an event;
//           that word reads once and is idle again after it (or with the next request).
// Log kind "snapshot": the word, and the file written or the error.
class CameraSnapshot : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_DESTINATION = 0xC290;
    static constexpr uint32_t REG_STATE = 0xC298;
    static constexpr uint32_t REG_TAG = 0xC29C;
    static constexpr uint32_t IDLE = 0x80000000u;
    static constexpr uint32_t ERROR = 0x40000000u;
    static constexpr uint32_t ENOENT_ = 2;

    CameraSnapshot(EmulatedCamera* camera, CommandLog& log, int busy_reads, std::function<QImage()> live_picture);
    static CameraSnapshot* of(EmulatedCamera* camera);

    bool set_fault(const QJsonObject& fault, QString* error);

private:
    void register_written(uint32_t address, uint32_t value);
    void register_read(uint32_t address);
    void take(uint32_t word);
    QString file_name(uint32_t word, const QString& folder) const;

    EmulatedCamera* camera;
    CommandLog& log;
    int busy_reads;
    std::function<QImage()> live_picture;
    int reads_left = 0;
    bool error_pending = false;
    std::optional<uint32_t> fault_errno;
};

} // namespace emu
