/*
 * Describes the mounted media in the forms the camera offers: a status word with one bit per media
 * kind and a JSON document that is read in pieces. media_document brings the settings into a fixed
 * shape, and newer_media_bits derives its word from that same document, so the two agree.
 * MediaListBuffer takes a snapshot of the text in prepare and hands it out through next_piece.
 */
#include "MediaList.h"

#include "CameraConfig.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace emu {

namespace {

    RegisterDecl row(uint32_t address, const char* name, Access access, uint32_t value)
    {
        return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, value, nullptr, nullptr };
    }

    QJsonObject default_newer_media()
    {
        const QJsonObject sd { { "name", "mmcblk1p1" }, { "label", "SDCARD" }, { "mountdir", "/media/sd0" },
            { "devsize", 63900000000.0 }, { "avail", 51200000000.0 } };
        const QJsonObject ssd { { "name", "nvme0n1p1" }, { "label", "Internal" }, { "mountdir", "/media/nvme0" },
            { "devsize", 1000204886016.0 }, { "avail", 900000000000.0 }, { "internal", true } };
        return { { "sdcard", QJsonArray { sd } }, { "nvme", QJsonArray { ssd } }, { "usb", QJsonArray {} } };
    }

} // namespace

// An SD card counts as present unless the settings say otherwise. The bits are repeated four
// places higher: SD and USB give 5, so the word is 0x55.
uint32_t older_media_bits(const QJsonObject& media)
{
    const bool sd = media.value(QLatin1StringView("sd")).toBool(true);
    const bool ssd = media.value(QLatin1StringView("ssd")).toBool(false);
    const bool usb = media.value(QLatin1StringView("usb")).toBool(false);
    const uint32_t bits = (sd ? 1u : 0u) | (ssd ? 2u : 0u) | (usb ? 4u : 0u);
    return bits | (bits << 4);
}

// Only devices with a mount folder count. Empty settings fall back to the mounted default SD card
// and SSD, which gives 3 and the word 0x33.
uint32_t newer_media_bits(const QJsonObject& media)
{
    const QJsonObject document = QJsonDocument::fromJson(media_document(media)).object();
    uint32_t bits = 0;
    const std::pair<const char*, uint32_t> kinds[] = { { "sdcard", 1u }, { "nvme", 2u }, { "usb", 4u } };
    for (const auto& [key, bit] : kinds)
        for (const QJsonValue& device : document.value(QLatin1StringView(key)).toArray())
            if (!device.toObject().value(QLatin1StringView("mountdir")).toString().isEmpty())
                bits |= bit;
    return bits | (bits << 4);
}

QList<RegisterDecl> media_registers(const CameraConfig& setup)
{
    const bool older = setup.identity.generation() == Generation::Older;
    return {
        row(REG_MEDIA_STATUS, "media_status", Access::ReadOnly,
            older ? older_media_bits(setup.media) : newer_media_bits(setup.media)),
        row(REG_MEDIA_JSON, "media_json", Access::ReadWrite, 0),
    };
}

QByteArray media_document(const QJsonObject& media)
{
    // One of the three keys is enough to switch the defaults off: settings with only "usb" produce
    // empty "sdcard" and "nvme" arrays.
    const bool configured = media.contains(QLatin1StringView("sdcard")) || media.contains(QLatin1StringView("nvme"))
        || media.contains(QLatin1StringView("usb"));
    const QJsonObject source = configured ? media : default_newer_media();
    QJsonObject document;
    for (const char* key : { "sdcard", "nvme", "usb" }) {
        QJsonArray devices;
        for (const QJsonValue& value : source.value(QLatin1StringView(key)).toArray()) {
            const QJsonObject given = value.toObject();
            QJsonObject device { { "name", given.value("name").toString() },
                { "label", given.value("label").toString() }, { "mountdir", given.value("mountdir").toString() },
                { "devsize", given.value("devsize").toDouble() }, { "avail", given.value("avail").toDouble() } };
            if (QLatin1StringView(key) == QLatin1StringView("nvme"))
                device.insert("internal", given.value("internal").toBool(true));
            devices.append(device);
        }
        document.insert(QLatin1StringView(key), devices);
    }
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

void MediaListBuffer::prepare()
{
    text = media_document(media);
    // The last piece must hold 1 to 510 bytes: blanks after the document are still JSON.
    constexpr qsizetype piece = 512;
    // A text of 1024 bytes gets one blank, and one of 1023 gets two, passing 1024 to end at 1025
    // with a last piece of 1 byte.
    while (text.size() % piece == 0 || text.size() % piece > MEDIA_LAST_PIECE_MAX)
        text.append(' ');
    position = 0;
    ready = true;
}

QByteArray MediaListBuffer::next_piece(int count)
{
    // Before prepare and after the end a single blank is returned instead of nothing, and the
    // position stays where it is.
    if (!ready || position >= text.size() || count <= 0)
        return QByteArray(1, ' ');
    const QByteArray piece = text.mid(position, count);
    // Moves by what was really taken, which is less than count at the end of the text.
    position += piece.size();
    return piece;
}

} // namespace emu
