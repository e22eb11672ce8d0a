#pragma once

// The explorer's commands that change the camera's media, without widgets: where a copy between
// the camera's own media may go and how it is asked for, and the format proposal, code and
// outcome texts.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace CAM_EXPLORE {

// Destination kinds of a copy (copy_dest).
enum COPY_DEST { DEST_SD_CARD = 0, DEST_SSD = 1, DEST_USB = 2, DEST_PC_FOLDER = 3, DEST_NONE = 4 };

// The older camera's file-access copy action for a destination kind (0x102 SD card, 0x202 SSD,
// 0x402 USB drive); nothing for the other kinds.
std::optional<uint32_t> copyActionCode(int copy_dest);

// The older camera's media that a copy may go to, by the bits of 0xC068 (0x10 SD card, 0x20 SSD,
// 0x40 USB drive): never the medium being browsed (media type 1, 2 or 4), and no SSD while the
// long record owns it (bit 31 of 0xC7B0) or when videos are selected on a camera that keeps
// captures on its SSD.
struct OlderDestinations {
    bool sd_card = false;
    bool ssd = false;
    bool usb = false;
    bool any() const { return sd_card || ssd || usb; }
};
OlderDestinations olderDestinations(uint32_t media_flags, int media_type, int videos, bool captures_on_ssd, uint32_t ltr_mode);

// The newer camera's other media a copy may go to: the captions ("tag") of the mounted devices
// whose "name" differs from the browsed one's, no SSD (type 2) while bit 31 of 0xC7B0 is set.
QStringList newerDestinationTags(const QList<QJsonObject>& devices, const QString& browsed_name, uint32_t ltr_mode);
// The destination kind of a newer camera's device by its "type"; DEST_NONE for another.
int destinationOfType(int type);

// The newer camera's copy request: {"srcpath", "dstpath", "action": 2}, the destination path being
// the source path with the source's mount folder exchanged for the destination's.
QJsonObject copyJsonRequest(const QString& src_path, const QString& src_mountdir, const QString& dst_mountdir);

// What the format dialog starts with.
struct FormatProposal {
    bool known = false;       // a media type the camera formats
    int media_type = 0;       // 1 SD card, 2 SSD, 4 USB drive
    int format_type = 0;      // the file-system bit
    QString label;
    bool internal = true;
    bool ltr = false;         // the long-record file system may be chosen
    bool sanitize = false;    // sanitizing is possible
};
// Newer camera: by the device's "type" and "internal"; 0xC7C8 and 0xC7B0 from the register cache.
FormatProposal newerFormatProposal(const QJsonObject& device, uint32_t sanitize_caps, uint32_t ltr_mode);
// Older camera: by the device entry's text; the long record and sanitizing only on hardware
// revision 'A' followed by a digit above '2'.
FormatProposal olderFormatProposal(const QString& caption, const QString& revision, uint32_t sanitize_caps, uint32_t ltr_mode);

// The format code: the file-system bit, the media type, 0x800 to sanitize first.
uint32_t formatCode(int file_system, int media_type, bool sanitize);

// 0xC06C as read back during a format.
inline constexpr uint32_t FORMAT_IN_PROGRESS = 0;
inline constexpr uint32_t FORMAT_COMPLETE = 0x80000000u;
// A format command the camera refused (error code 16).
inline constexpr uint32_t FORMAT_REFUSED = 0x80000010u;
// The status-bar text of a format's final value of 0xC06C.
QString formatResultText(uint32_t value);

// Why the camera refused a command, in words for the operator, from the status of its
// acknowledge ("the camera is busy with another task (status 0x8007)").
QString refusalText(uint32_t status);

// The media action documents of a newer camera (0xC0B4), as indented JSON.
QByteArray ejectDocument(const QString& device);
QByteArray formatDocument(const QString& device, uint32_t format_code, const QString& label);

} // namespace CAM_EXPLORE
