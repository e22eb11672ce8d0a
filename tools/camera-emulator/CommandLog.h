#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>

#include <cstdint>

namespace emu {

// The emulator's ordered log for tests: one JSON object per line, each with a sequence number
// "seq" and "t_ms" (milliseconds since start) added. Kinds: "command" (every datagram received,
// with camera, sender, command, id, addresses, values, status and what became of the acknowledge),
// "event" (an event sent or not sent), "lock_lost", "moved" (FORCEIP), "marker" (from the control
// channel). Every line is flushed at once, so a reader never sees half a line.
class CommandLog {
public:
    // An empty path writes to standard error.
    bool open(const QString& path, QString* error);
    void write(QJsonObject entry);

private:
    QFile file;
    QElapsedTimer clock;
    uint64_t sequence = 0;
};

} // namespace emu
