#pragma once

#include "MemoryBuffers.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
class MediaTree;
struct CameraConfig;

// The newer camera's media action buffer 0xC0B4 (512 bytes, writable).
QList<MemoryBufferDecl> media_action_buffers(const CameraConfig& setup);

// Copies a file (with the metafiles beside it) or a folder with its content from one camera path
// to another on a mounted device, replacing what is there; 0 or an errno: 2 a missing source or
// destination device, 22 a destination inside the source, 28 no room on the destination device,
// 5 a write that failed.
uint32_t copy_on_camera(MediaTree& tree, const QString& source, const QString& destination);

// What the camera does to its media beyond reading and deleting (a child of the camera, found
// again with of()). Every action logs a `"kind": "media_action"` line.
//
// Camera-side copies, on the file access (FileAccess) and its status word 0xC794:
//   older  after a path in 0xC590, 0x102, 0x202 or 0x402 in 0xC790 copy the file or folder at the
//          path, with its metafiles, to the same place on the SD card, SSD or USB drive;
//   newer  0xC0B8 {"srcpath", "dstpath", "action": 2} copies srcpath to dstpath (both on mounted
//          devices; a document without both paths is refused with 0x8002).
//   A missing destination device ends in bit 30 | 2, too little room in bit 30 | 28. The copies
//   take their listing values from the files; a newer camera's "avail" falls by their bytes.
//
// Media actions of a newer camera, JSON documents in 0xC0B4:
//   {"action": 1, "device"}  ejects a USB drive: its "mountdir" is empty in the next media list
//                            and 0xC068 loses its USB bits with an event;
//   {"action": 2, "device", "format", "label"} formats the device.
//   Anything else (no JSON object, another action, an unknown device, an eject of another kind
//   of device, a format without a code) is refused with 0x8002.
// The older camera takes a format code in 0xC06C; the device is the one of bits 0-2 (1 SD card,
// 2 SSD, 4 USB drive by the bits of 0xC068).
//
// A format: 0xC06C reads 0 (before the write is acknowledged) for "format_reads" reads (x4 with
// sanitize, 0x800), then 0x80000000 (0x80000002 for an absent device; 0x80000000 | code after a
// `format_fault` {code}). The device's tree is emptied to its three folders at once, a newer
// camera's device takes the label, and its "avail" becomes its "devsize". 0xC06C reads 1 before
// the first format and keeps the last outcome afterwards.
class MediaActions : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t BUFFER_MEDIA_ACTION = 0xC0B4;
    static constexpr int MEDIA_ACTION_BYTES = 512;
    static constexpr uint32_t REG_FORMAT = 0xC06C;
    static constexpr uint32_t FORMAT_DONE = 0x80000000u;
    static constexpr uint32_t FORMAT_SANITIZE = 0x800;
    static constexpr uint32_t ACTION_EJECT = 1;
    static constexpr uint32_t ACTION_FORMAT = 2;
    static constexpr uint32_t ACTION_COPY = 2;

    MediaActions(EmulatedCamera* camera, CommandLog& log, int format_reads);
    static MediaActions* of(EmulatedCamera* camera);

    // format_fault {code (1..255)}: the next format ends in 0x80000000 | code.
    bool add_fault(const QJsonObject& json, QString* error);
    // The acknowledge status of a media action document.
    uint16_t check_document(const QByteArray& data) const;

private:
    void document_written(uint32_t selector, const QByteArray& data);
    void format_code_written(uint32_t code);
    // Empties a device folder to its three folders (nothing for an empty folder: not mounted).
    void empty_device(const QString& device_folder);
    void start_format(uint32_t code, uint32_t outcome);
    void register_read(uint32_t address);
    uint32_t copy_older(uint32_t action, const QString& path);
    uint32_t copy_newer(const QJsonObject& request);
    void log_action(const QJsonObject& fields);

    EmulatedCamera* camera;
    CommandLog& log;
    int format_reads;
    int reads_left = 0;
    uint32_t final_word = 0;
    std::optional<uint32_t> fault_code;
};

} // namespace emu
