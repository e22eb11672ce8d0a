#pragma once

#include "RegisterMap.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <cstdint>

namespace emu {

struct CameraConfig;

// The camera's storage media as the save dialog and the explorer see them.
//
// Older cameras: 0xC068 holds the presence bits, SD card bit 0, SSD bit 1, USB drive bit 2, mirrored
// in bits 4-6; newer cameras set the same bits for the mounted devices of their list. Newer cameras: a write of 0 to 0xC0B0 prepares the media list document
//   {"sdcard": [...], "nvme": [...], "usb": [...]}
// (each device with "name", "label", "mountdir" (empty when unmounted), "devsize", "avail", and
// "internal" for nvme), and successive READMEMs of 0xC0B0 return successive pieces of it: every
// piece but the last is the full count asked for; the last holds 1 to 510 bytes (the document is
// padded with blanks for that), so a reader that stops at a piece of at most 510 bytes has all of it.
//
// Configuration, key "media" of a camera:
//   older: {"sd": true, "ssd": false, "usb": false}             (default: an SD card only)
//   newer: {"sdcard": [{"name": "mmcblk1p1", "label": "SD", "mountdir": "/media/sd0",
//            "devsize": 63900000000, "avail": 1000}], "nvme": [...], "usb": [...]}
//          (default: a mounted SD card and a mounted internal SSD)
inline constexpr uint32_t REG_MEDIA_STATUS = 0xC068;
inline constexpr uint32_t REG_MEDIA_JSON = 0xC0B0;
inline constexpr int MEDIA_LAST_PIECE_MAX = 510;

QList<RegisterDecl> media_registers(const CameraConfig& setup);

// The document of a newer camera's configured media, as the camera sends it (compact UTF-8 JSON).
QByteArray media_document(const QJsonObject& media);
// 0xC068 of an older camera's media object {"sd", "ssd", "usb"} (an SD card when "sd" is missing).
uint32_t older_media_bits(const QJsonObject& media);
// 0xC068 of a newer camera: the mounted devices of its media list in the same bits.
uint32_t newer_media_bits(const QJsonObject& media);

// The pieces of the document of the last prepare.
class MediaListBuffer {
public:
    explicit MediaListBuffer(const QJsonObject& media = {}) : media(media) { }
    // A write of 0 to 0xC0B0: the document is made anew and reading starts at its beginning.
    void prepare();
    // The next piece of at most count bytes; a single blank when nothing has been prepared or
    // everything has been read.
    QByteArray next_piece(int count);
    // The prepared text with its padding.
    QByteArray prepared() const { return text; }
    // The devices (the configuration's, or those given later); the next prepare serves them.
    const QJsonObject& devices() const { return media; }
    void set_devices(const QJsonObject& given) { media = given; }

private:
    QJsonObject media;
    QByteArray text;
    qsizetype position = 0;
    bool ready = false;
};

} // namespace emu
