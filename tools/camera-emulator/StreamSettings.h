#pragma once

#include "StreamFaults.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// A camera's stream settings, from the "stream" object of its configuration:
//   {"width": 320, "height": 240, "quality": 85,  // the live scene, encoded as JPEG
//    "frame_bytes": 0,          // pad every JPEG (comment segments) to this size; 0 = as encoded;
//                               // at most 0x1410000 (21,037,056)
//    "frame_interval_ms": 40,   // fixed live frame interval; default: register 0xE930 (the program
//                               // writes its frame delay there)
//    "faults": [ ... ]}         // stream fault switches (StreamFaultRule)
struct StreamSettings {
    int width = 320;
    int height = 240;
    int quality = 85;
    uint32_t frame_bytes = 0;
    std::optional<int> frame_interval_ms;
    QList<StreamFaultRule> faults;

    static std::optional<StreamSettings> from_json(const QJsonObject& json, QString* error);
};

} // namespace emu
