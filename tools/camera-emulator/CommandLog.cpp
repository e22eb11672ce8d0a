/*
 * Appends JSON objects to a file or standard error, one per line; open() must come before write(),
 * as it starts the clock behind the time stamps.
 */
#include "CommandLog.h"

#include <QJsonDocument>

#include <cstdio>

namespace emu {

bool CommandLog::open(const QString& path, QString* error)
{
    clock.start();
    const bool opened = path.isEmpty()
        ? file.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)
        : (file.setFileName(path), file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (!opened)
        *error = QStringLiteral("cannot open the command log %1: %2").arg(path, file.errorString());
    return opened;
}

void CommandLog::write(QJsonObject entry)
{
    // Counted up before use, so the first line has number 1; a "seq" already in the entry is
    // replaced.
    entry.insert(QStringLiteral("seq"), static_cast<qint64>(++sequence));
    entry.insert(QStringLiteral("t_ms"), clock.elapsed());
    QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
    line.append('\n');
    file.write(line);
    file.flush();
}

} // namespace emu
