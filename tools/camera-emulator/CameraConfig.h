#pragma once

#include "CaptureRecordFields.h"
#include "FaultPlan.h"
#include "Identity.h"
#include "MemoryBuffers.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace emu {

// Everything that makes one emulated camera: identity, the generation's standard registers and
// buffers, and the configuration's additions and overrides.
struct CameraConfig {
    Identity identity;
    QString sensor_code; // four ASCII characters, e.g. "L13C"; register 0xC064
    uint32_t fpga_version = 0; // register 0xE950
    QString bootloader_text; // memory buffer 0xE948
    QString sensor_text; // memory buffer 0xE94C
    QList<RegisterDecl> registers; // standard table + configuration, later entries win
    QList<MemoryBufferDecl> buffers;
    QList<FaultRule> faults;
    QJsonObject stream; // the stream engine's settings (StreamSettings)
    QJsonObject media; // the storage media (MediaList.h)
    // "media_root": the folder the media's files live in (MediaTree; media_host_path maps a camera
    // path into it); empty: the emulator makes a temporary one and removes it. A top-level
    // "media_root" gives each camera <root>/<address>.
    QString media_root;
    // "media_files": the files written into the media tree at start (MediaTree).
    QJsonObject media_files;
    // "held_recording": true: the camera starts holding one recording of the stream's
    // capture_frames frames.
    bool held_recording = false;
    // "irig": the camera has an IRIG time-code input (0xC7A4 bit 0); default: newer yes, older no.
    bool irig_fitted = false;
    // "playback_end": "stop": the camera's playback ends at the end of its range ("loop", the
    // default, starts it again).
    bool playback_stops_at_end = false;
    // "capture_record": the capture record's fields no register feeds (CaptureRecordFields).
    CaptureRecordFields capture_record;
    // "gamma_default": the camera's default gamma x 100 (bits 31-16 of 0xC03C).
    uint32_t gamma_default = 100;
    // "lens" of a newer camera (EmulatedLens.h): absent the default lens, null none, an object of
    // fields over the default.
    QJsonValue lens { QJsonValue::Undefined };
    // "video_trigger" of a newer camera (VideoTrigger.h): fields over the default settings.
    QJsonValue video_trigger { QJsonValue::Undefined };
    // Timings and steps of the recording modes (CaptureMode), before the time scale: "reboot_ms"
    // (the older camera's restart into or out of long record, and every other restart),
    // "ltr_switch_ms" (the newer camera's mode change), "zzlr_step" (0xA030 in long-record
    // streaming, units of 256 MiB).
    int reboot_ms = 8000;
    int ltr_switch_ms = 300;
    uint32_t zzlr_step = 4;
    // Long record (LongRecord): "lr_buffer_frames" frames fill one capture buffer; writing one to
    // the medium takes "lr_write_ms" (time-scaled).
    int lr_buffer_frames = 400;
    int lr_write_ms = 1000;
    // "fa_busy_reads": status reads (0xC794) a file action stays busy for (FileAccess).
    int fa_busy_reads = 2;
    // "format_reads": reads of 0xC06C a format stays at 0 for (x4 when it sanitizes; MediaActions).
    int format_reads = 3;
    // "snapshot_reads": state reads (0xC298) a snapshot stays busy for (CameraSnapshot).
    int snapshot_reads = 2;
    // "load_ms": how long a capture load takes (time-scaled), and the "load" fault switches
    // (CaptureLoad).
    int load_ms = 2000;
    QJsonObject load;
    // "telemetry" (members laid over the drifting defaults) and "fpga_registers" ({"0x10": 255}) of
    // a newer camera (CameraDiagnostics).
    QJsonObject telemetry;
    QJsonObject fpga_registers;
    // "wifi": the camera has Wi-Fi (0xC380 bit 0), default true; "access_points": what a scan
    // finds (CameraWifi), default three.
    bool wifi = true;
    QJsonArray access_points;
    // "calibration_ms" (before the time scale) and "calibration_restart" (CameraCalibration).
    int calibration_ms = 1000;
    bool calibration_restart = true;
    // "time_zone" and "time_server": the texts of the camera's time zone (0xA01C) and time server
    // (0xA02C) buffers as it starts (CameraMaintenance).
    QString time_zone = QStringLiteral("America/New_York;UTC-05:00");
    QString time_server;
    // "update_version": the version an update brings (CameraUpdate); "update_step_ms" (before the
    // time scale) between the steps of a newer camera's update; "journal": a file the update steps
    // are appended to as journal lines; "update_after": a file whose existence the first step
    // waits for (a test: the camera's journal follower has started).
    QString update_version;
    int update_step_ms = 500;
    QString journal;
    QString update_after;
};

struct EmulatorConfig {
    double time_scale = 1.0;
    // The network the emulator may answer into; it never sends anywhere else, except to the
    // limited broadcast address.
    QPair<QHostAddress, int> subnet { QHostAddress(QStringLiteral("10.77.0.0")), 24 };
    QList<CameraConfig> cameras;
};

// Parses the emulator's JSON configuration:
// {
//   "time_scale": 0.01,                      // factor on the emulator's own timers (heartbeat)
//   "subnet": "10.77.0.0/24",
//   "cameras": [
//     { "address": "10.77.0.11", "generation": "older" },   // everything else from the defaults
//     { "address": "10.77.0.12", "model": "Pyrel AX-8", "serial": "23.0107.AX", "sensor": "AL5C",
//       "mac": "02:53:56:00:00:0c", "manufacturer": "...", "device_version": "...", "user_name": "...",
//       "fpga_version": "0x04010020", "bootloader": "...", "sensor_text": "...",
//       "registers": { "0xA000": 5, "0xA004": { "value": 7, "access": "ro" } },
//       "buffers": [ { "selector": "0xF000", "size": 1024, "writable": true, "text": "..." } ],
//       "faults": [ { "command": "READREG", "action": "drop", "count": 1 } ] }
//   ]
// }
// Returns nothing and an error text for a configuration it cannot use.
std::optional<EmulatorConfig> parse_config(const QByteArray& json, QString* error);

} // namespace emu
