#pragma once

#include "MemoryBuffers.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
struct CameraConfig;

// The video trigger of a newer camera's sensor: its settings are one JSON document in camera
// memory, 0xC0D4 (READMEM: compact JSON, zero-padded to the count like any memory read).
//
//   "control"      0 off, 1 mark the frames whose picture changes in the area, 3 trigger
//   "area_thresh"  1..100, "pix_thresh" 1..100 (percent)
//   "interval"     0..65535 (frames between reference images)
//   "roi_x", "roi_y" >= 0, "roi_width", "roi_height" >= 1: the area, inside 0xD300 x 0xD304 and
//                  at most 131072 pixels
//
// A WRITEMEM of a JSON object (any layout; the text ends at a NUL) merges its keys into the
// document and is logged ("kind": "vt_settings", the object written and the merged document). An
// unknown key, a value of the wrong type or out of range, a rectangle outside those bounds and a
// text that is no JSON object get 0x8002 (logged as "vt_refused") and change nothing.
//
// Configuration key "video_trigger": an object of fields over the default (control 0, thresholds
// 50, interval 16, rectangle 0, 0, 0, 0). The older generation has no 0xC0D4.
inline constexpr uint32_t REG_VTRIG_SETTINGS = 0xC0D4;
inline constexpr int VTRIG_BUFFER_BYTES = 512;
inline constexpr int VTRIG_MAX_AREA = 131072;

struct VideoTriggerSettings {
    int control = 0;
    int area_thresh = 50;
    int pix_thresh = 50;
    int interval = 16;
    qint64 roi_x = 0;
    qint64 roi_y = 0;
    qint64 roi_width = 0;
    qint64 roi_height = 0;

    // Lays the keys of fields over these settings; with frame_width/height positive a rectangle key
    // in fields makes the whole rectangle subject to the frame and area bounds. False and an error
    // (nothing changed) for an unknown key, a wrong type or a value out of range.
    bool merge(const QJsonObject& fields, uint32_t frame_width, uint32_t frame_height, QString* error);
    QJsonObject document() const;
    static std::optional<VideoTriggerSettings> from_config(const QJsonValue& value, QString* error);
};

QList<MemoryBufferDecl> video_trigger_buffers(const CameraConfig& setup);

class EmulatedVideoTrigger : public QObject {
    Q_OBJECT

public:
    // Made as a child of the camera (found again with of()); takes over the camera's 0xC0D4 writes.
    EmulatedVideoTrigger(EmulatedCamera* camera, CommandLog& log, const VideoTriggerSettings& initial);
    static EmulatedVideoTrigger* of(EmulatedCamera* camera);
    const VideoTriggerSettings& settings() const { return current; }
    // A WRITEMEM of 0xC0D4: the acknowledge status.
    uint16_t write(const QByteArray& data);
    // The control channel's vt_settings: the camera's own change, announced by the event 0xC0D4.
    bool change(const QJsonObject& fields, QString* error);
    // The control channel's vt_change: a picture change in the area. Returns what the camera did:
    // "trigger" (control 3, armed), "mark" (control 1), or "none".
    QString picture_change();

private:
    void publish();
    bool merge(const QJsonObject& fields, QString* error);

    EmulatedCamera* camera;
    CommandLog& log;
    VideoTriggerSettings current;
};

} // namespace emu
