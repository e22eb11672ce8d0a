#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <optional>

namespace emu {

// The files on the camera's media that a copy (stream mode 5) can fetch: a path and a size each,
// from the "media" array of the stream settings ([{"path": "/media/sd0/a.cap", "size": 100000}]).
// The content is made on demand and depends only on the path and the position, so a test can
// recompute what it should have received.
class MediaFolder {
public:
    static std::optional<MediaFolder> from_json(const QJsonArray& files, QString* error);

    bool contains(const QString& path) const { return sizes.contains(path); }
    uint64_t size_of(const QString& path) const { return sizes.value(path, 0); }
    // `length` bytes of the file from `offset` (fewer at its end).
    QByteArray read(const QString& path, uint64_t offset, uint32_t length) const;
    // The byte of a file at a position.
    static char byte_at(const QString& path, uint64_t position);
    // `count` bytes of a file from a position.
    static void fill(const QString& path, uint64_t position, char* bytes, qsizetype count);

private:
    static uint64_t seed_of(const QString& path);
    QMap<QString, uint64_t> sizes;
};

} // namespace emu
