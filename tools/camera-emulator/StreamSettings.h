#pragma once

#include "MediaFolder.h"
#include "SessionSource.h"
#include "StreamFaults.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// A camera's stream settings, from the "stream" object of its configuration:
//   {"width": 320, "height": 240, "quality": 85,  // the scene, encoded as JPEG; live frames use a
//                               // fixed size only when width or height is given, else the ROI
//                               // (0xD300 x 0xD304) divided by
//    "roi_divisor": 4,
//    "frame_bytes": 0,          // pad every JPEG (comment segments) to this size; 0 = as encoded;
//                               // at most 0x1410000 (21,037,056)
//    "frame_interval_ms": 40,   // fixed live frame interval; default: register 0xE930 (the program
//                               // writes its frame delay there)
//    "faults": [ ... ],         // stream fault switches (StreamFaultRule)
//    "capture_frames": 100,     // frames of the recording in camera memory (transfer modes)
//    "media": [{"path": "/media/sd0/a.cap", "size": 100000}], // files a copy (mode 5) can fetch
//    "path_mtu": 9000,          // test packets larger than this (IP packet bytes) are lost
//    "session": {"fpn": true},  // recording sessions (mode 8): SessionOptions
//    "transfer_cache": false}   // the same save or session transfer again comes from memory
//                               // (TransferCache)
struct StreamSettings {
    int width = 320;
    int height = 240;
    int quality = 85;
    bool fixed_live_size = false;
    int roi_divisor = 4;
    uint32_t frame_bytes = 0;
    std::optional<int> frame_interval_ms;
    QList<StreamFaultRule> faults;
    uint32_t capture_frames = 100;
    MediaFolder media;
    std::optional<int> path_mtu;
    SessionOptions session;
    bool transfer_cache = false;

    static std::optional<StreamSettings> from_json(const QJsonObject& json, QString* error);
};

} // namespace emu
