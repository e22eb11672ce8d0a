#pragma once

#include "CameraConfig.h"
#include "MemoryBuffers.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace emu {

class CommandLog;
class EmulatedCamera;

// The camera software update.
//   Older camera: 0xC060 := 0x5555 is acknowledged, logs `update` {source: "sd"} and restarts; the
//   camera comes back with the configuration's "update_version" as its device version (when set).
//   A newer camera refuses 0x5555 with 0x8002.
//   Newer camera: 0xC0C4 (536 bytes, writable) takes one JSON object per WRITEMEM:
//     {"net": bool, "version": "1" to "1.2.3.4" or "" (the configuration's update_version; 0x8002
//      without one), and with "net" false "device" (the mountdir of a mounted device of its media)
//      and "package" (a name without "/")}.
//   Anything else gets 0x8002 and logs `update_refused` {reason}. An accepted request logs `update`
//   {net, version, device?, package?}, then one step every "update_step_ms" (time-scaled, default
//   500): "Update requested: version %1", "Downloading tervik_%1.tar.xz", "Installing",
//   "Rebooting", each logged `update_step` {msg}; then the restart, back with the new version.
//   With "update_after" (a file) the first step waits until that file exists.
// Journal: with "journal" (a file) every step is also appended there as a JSON line {"boot",
// "t_ms", "prio" (6, refusals 3), "ident": "update.sh", "pid": 812, "msg"}; a marker {"boot": n,
// "marker": "boot"} (n one above the file's last) is written at start and after each restart. The
// file is made readable by all.
QList<MemoryBufferDecl> update_buffers(const CameraConfig& setup);

class CameraUpdate : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_RESTART = 0xC060;
    static constexpr uint32_t OLDER_UPDATE = 0x5555;
    static constexpr uint32_t BUFFER_REQUEST = 0xC0C4;
    static constexpr int REQUEST_BYTES = 536;

    CameraUpdate(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup, int step_ms);

    // The reason a request is refused; empty when it is accepted (version: what it updates to).
    QString check_request(const QByteArray& data, QJsonObject* accepted) const;

private:
    uint16_t take_request(const QByteArray& data);
    void register_written(uint32_t address, uint32_t value);
    void next_step();
    void restart_with(const QString& version);
    void journal_line(const QString& msg, int prio);
    void journal_marker();

    EmulatedCamera* camera;
    CommandLog& log;
    QString update_version;
    QString journal;
    QString update_after;
    int boot = 0;
    QTimer steps;
    QStringList pending_steps;
    bool first_step = false;
    QString target_version;
    bool updating = false;
};

} // namespace emu
