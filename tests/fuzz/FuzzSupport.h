#pragma once

// What every harness shares: the log silenced (only its fatal lines are formatted) and a scratch
// folder of the process's own, in memory where the system has one.

#include "Logger.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <cstdint>
#include <unistd.h>

namespace selvane_fuzz {

inline void silence_log()
{
    KX_LOG::Logger::instance().setLoggingLevel(KX_LOG::Level::Fatal);
}

// A fresh folder for this process: /dev/shm when it is there, else the temporary folder.
inline QString scratch_folder()
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    QByteArray pattern = QFile::encodeName(base + QStringLiteral("/selvane-fuzz-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return QFile::decodeName(pattern);
}

inline void write_file(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

}  // namespace selvane_fuzz
