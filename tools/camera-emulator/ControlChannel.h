#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>

namespace emu {

// The emulator's control channel for tests: one JSON object per line on standard input, one JSON
// reply per line on standard output (which also carries the "ready" line at start-up). Requests
// are handled in order; each reply echoes the request's "op" and, when given, its "id".
class ControlChannel : public QObject {
    Q_OBJECT

public:
    explicit ControlChannel(QObject* parent);
    static void write_line(const QJsonObject& object);

signals:
    void request(const QJsonObject& request);

private:
    void read_input();

    QSocketNotifier notifier;
    QByteArray pending;
};

} // namespace emu
