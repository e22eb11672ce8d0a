/*
 * Collects standard input into lines, emits each JSON object as a request signal, and writes
 * replies to standard output.
 */
#include "ControlChannel.h"

#include <QJsonDocument>

#include <unistd.h>

#include <cstdio>

namespace emu {

ControlChannel::ControlChannel(QObject* parent)
    : QObject(parent)
    , notifier(STDIN_FILENO, QSocketNotifier::Read)
{
    connect(&notifier, &QSocketNotifier::activated, this, &ControlChannel::read_input);
}

void ControlChannel::read_input()
{
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // At end of input the descriptor stays readable, so an enabled notifier would fire without
    // pause.
    if (count <= 0) {
        // End of input (or an error): the emulator keeps serving its cameras without a channel.
        notifier.setEnabled(false);
        return;
    }
    // One read may end inside a line or bring several; the unfinished rest waits here for the next
    // read.
    pending.append(buffer, count);
    qsizetype newline = 0;
    while ((newline = pending.indexOf('\n')) >= 0) {
        const QByteArray line = pending.left(newline).trimmed();
        pending.remove(0, newline + 1);
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        // Valid JSON that is no object, such as an array, is refused too, and reading goes on with
        // the next line.
        if (!document.isObject()) {
            write_line({ { QStringLiteral("ok"), false },
                { QStringLiteral("error"),
                    QString(QStringLiteral("not a JSON object: ") + error.errorString()) } });
            continue;
        }
        emit request(document.object());
    }
}

void ControlChannel::write_line(const QJsonObject& object)
{
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    // Into a pipe stdout is block-buffered, so an unflushed reply could leave its reader waiting.
    std::fflush(stdout);
}

} // namespace emu

#include "moc_ControlChannel.cpp"
