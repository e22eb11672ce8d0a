/*
 * Serves made-up file contents from a table of paths and sizes. Each byte is computed from a hash
 * of the path and its position, so no content is stored and a piece reads the same however the
 * reads are divided.
 */
#include "MediaFolder.h"

#include <QJsonObject>

#include <algorithm>

namespace emu {

std::optional<MediaFolder> MediaFolder::from_json(const QJsonArray& files, QString* error)
{
    MediaFolder folder;
    for (const QJsonValue& value : files) {
        const QJsonObject file = value.toObject();
        const QString path = file.value(QLatin1StringView("path")).toString();
        // A missing or non-numeric size becomes -1 and is refused by the range check.
        const double size = file.value(QLatin1StringView("size")).toDouble(-1);
        if (path.isEmpty() || size < 0 || size > 1e10) {
            *error = QStringLiteral("stream: every media file needs a path and a size of 0..1e10 bytes");
            return std::nullopt;
        }
        // A path given twice keeps the last size.
        folder.sizes.insert(path, static_cast<uint64_t>(size));
    }
    return folder;
}

uint64_t MediaFolder::seed_of(const QString& path)
{
    // FNV-1a of the path: the same in every process (qHash is seeded per process).
    uint64_t seed = 14695981039346656037ull;
    for (const char c : path.toUtf8()) {
        seed ^= static_cast<uint8_t>(c);
        seed *= 1099511628211ull;
    }
    return seed;
}

char MediaFolder::byte_at(const QString& path, uint64_t position)
{
    return static_cast<char>((position * 31 + seed_of(path)) & 0xFF);
}

// Must use the same formula as byte_at, or single bytes and whole pieces would differ.
void MediaFolder::fill(const QString& path, uint64_t position, char* bytes, qsizetype count)
{
    // the path's seed once for the whole piece: a file of several MiB is made at start-up
    const uint64_t seed = seed_of(path);
    for (qsizetype at = 0; at < count; ++at)
        bytes[at] = static_cast<char>(((position + static_cast<uint64_t>(at)) * 31 + seed) & 0xFF);
}

QByteArray MediaFolder::read(const QString& path, uint64_t offset, uint32_t length) const
{
    const uint64_t size = size_of(path);
    // An unknown path has size 0 and so reads as empty too. Past this test size - offset can't
    // wrap: size 100, offset 90 and length 20 give 10 bytes.
    if (offset >= size)
        return {};
    const auto count = static_cast<qsizetype>(std::min<uint64_t>(length, size - offset));
    QByteArray bytes(count, Qt::Uninitialized);
    fill(path, offset, bytes.data(), count);
    return bytes;
}

} // namespace emu
