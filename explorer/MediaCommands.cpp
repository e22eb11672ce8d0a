/*
 * Turns what a camera reports about its storage devices into the choices for copying and
 * formatting, and those choices into action codes, JSON documents and message texts. The functions
 * share no state and send nothing themselves; callers pass in the flag words and device records.
 * The older camera's devices come as flag bits and captions, the newer one's as JSON objects. For
 * a format, formatCode packs file system, media type and the sanitize choice into the number that
 * formatDocument carries.
 */
#include "MediaCommands.h"

#include "ExplorerTables.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstring>

namespace CAM_EXPLORE {

namespace {

    constexpr uint32_t SD_BIT = 0x10;
    constexpr uint32_t SSD_BIT = 0x20;
    constexpr uint32_t USB_BIT = 0x40;
    constexpr uint32_t LONG_RECORD = 0x80000000u;
    constexpr uint32_t SANITIZE_POSSIBLE = 0x1;
    constexpr uint32_t SANITIZE = 0x800;
    // The file system values share no bit with the media types 1, 2 and 4 or with SANITIZE, so
    // formatCode can OR them all together.
    constexpr int FS_FAT = 0x100;
    constexpr int FS_EXT = 0x200;
    constexpr int FS_KXLR = 0x400;
    constexpr int FS_EXFAT = 0x1000;

    QString proposedLabel(int media_type)
    {
        switch (media_type) {
        case 1:
            return QStringLiteral("TervikSD");
        case 2:
            return QStringLiteral("TervikSSD");
        case 4:
            return QStringLiteral("TervikUSB");
        default:
            return {};
        }
    }

} // namespace

// The low byte stays 2 and the next byte is the destination's media type, so USB, type 4, gives
// 0x402. Any other destination has no code.
std::optional<uint32_t> copyActionCode(int copy_dest)
{
    switch (copy_dest) {
    case DEST_SD_CARD:
        return 0x102;
    case DEST_SSD:
        return 0x202;
    case DEST_USB:
        return 0x402;
    default:
        return std::nullopt;
    }
}

OlderDestinations olderDestinations(uint32_t media_flags, int media_type, int videos, bool captures_on_ssd, uint32_t ltr_mode)
{
    OlderDestinations offered;
    offered.sd_card = (media_flags & SD_BIT) && media_type != 1;
    // The SSD has two more conditions than the others: it is withheld when videos are selected
    // while captures go to the SSD, and while bit 31 of ltr_mode is set.
    offered.ssd = (media_flags & SSD_BIT) && media_type != 2 && !(videos > 0 && captures_on_ssd) && !(ltr_mode & LONG_RECORD);
    offered.usb = (media_flags & USB_BIT) && media_type != 4;
    return offered;
}

QStringList newerDestinationTags(const QList<QJsonObject>& devices, const QString& browsed_name, uint32_t ltr_mode)
{
    QStringList tags;
    for (const QJsonObject& device : devices) {
        // A device with an empty mountdir is left out because copyJsonRequest needs one to build
        // the target path.
        if (device.value(QLatin1StringView("name")).toString() == browsed_name
            || device.value(QLatin1StringView("mountdir")).toString().isEmpty())
            continue;
        if (device.value(QLatin1StringView("type")).toInt() == 2 && (ltr_mode & LONG_RECORD))
            continue;
        tags << device.value(QLatin1StringView("tag")).toString();
    }
    return tags;
}

// Types are single bits, not a running count, so 3 is no device and gives DEST_NONE.
int destinationOfType(int type)
{
    switch (type) {
    case 1:
        return DEST_SD_CARD;
    case 2:
        return DEST_SSD;
    case 4:
        return DEST_USB;
    default:
        return DEST_NONE;
    }
}

QJsonObject copyJsonRequest(const QString& src_path, const QString& src_mountdir, const QString& dst_mountdir)
{
    QString dst_path = src_path;
    // Swaps the prefix by length without comparing it, so src_path must begin with src_mountdir.
    // With mount folders "/media/a" and "/media/b", "/media/a/DCIM/x" becomes "/media/b/DCIM/x".
    dst_path.replace(0, src_mountdir.size(), dst_mountdir);
    return { { QStringLiteral("srcpath"), src_path }, { QStringLiteral("dstpath"), dst_path }, { QStringLiteral("action"), 2 } };
}

// Starts from exFAT and changes it only for an internal SSD. A device without a "type" gets media
// type 0, which leaves known false and the label empty.
FormatProposal newerFormatProposal(const QJsonObject& device, uint32_t sanitize_caps, uint32_t ltr_mode)
{
    FormatProposal proposal;
    proposal.media_type = device.value(QLatin1StringView("type")).toInt(0);
    proposal.internal = device.value(QLatin1StringView("internal")).toBool(false);
    proposal.format_type = FS_EXFAT;
    proposal.known = proposal.media_type == 1 || proposal.media_type == 2 || proposal.media_type == 4;
    proposal.label = proposedLabel(proposal.media_type);
    if (proposal.media_type == 2) {
        if (!proposal.internal) {
            proposal.label = QStringLiteral("VideoSSD");
        } else if (ltr_mode & LONG_RECORD) {
            // A set long-record bit selects this file system in place of FS_EXT, and ltr tells the
            // caller so.
            proposal.format_type = FS_KXLR;
            proposal.ltr = true;
        } else {
            proposal.format_type = FS_EXT;
        }
        proposal.sanitize = (sanitize_caps & SANITIZE_POSSIBLE) != 0;
    }
    return proposal;
}

FormatProposal olderFormatProposal(const QString& caption, const QString& revision, uint32_t sanitize_caps, uint32_t ltr_mode)
{
    FormatProposal proposal;
    proposal.known = true;
    // The caption is the device list's, in the interface language.
    const int type = CAM_EXPLORE::olderMediaType(caption);
    // An unrecognised caption falls back to USB, so known can be true for every caption here.
    proposal.media_type = type ? type : 4;
    proposal.format_type = FS_FAT;
    proposal.label = proposedLabel(proposal.media_type);
    // "A3" passes, while "A2" and "B5" do not. The size test comes first because at() must not be
    // called past the end.
    const bool later_revision = revision.size() >= 2 && revision.at(0) == QLatin1Char('A') && revision.at(1).isDigit()
        && revision.at(1) > QLatin1Char('2');
    if (proposal.media_type == 2 && later_revision) {
        proposal.ltr = (ltr_mode & LONG_RECORD) != 0;
        if (proposal.ltr)
            proposal.format_type = FS_KXLR;
        proposal.sanitize = (sanitize_caps & SANITIZE_POSSIBLE) != 0;
    }
    return proposal;
}

// An SSD with FS_EXT and sanitize gives 0x200 | 2 | 0x800 = 0xA02.
uint32_t formatCode(int file_system, int media_type, bool sanitize)
{
    return static_cast<uint32_t>(file_system | media_type) | (sanitize ? SANITIZE : 0u);
}

QString formatResultText(uint32_t value)
{
    if (value == FORMAT_COMPLETE)
        return QCoreApplication::translate("CamExplore", "Format complete.");
    // The camera's error number, with the system's words for it, as the explorer's other camera
    // errors are told.
    const int code = static_cast<int>(value & 0xFF);
    return QCoreApplication::translate("CamExplore", "There was an error during format. Error code=%1")
        .arg(QStringLiteral("%1 (%2)").arg(code).arg(QString::fromLocal8Bit(std::strerror(code))));
}

// The reasons are only marked for translation in the switch and are translated at the return, so
// each must stay a literal there. An unlisted status gets the general reason, and its number still
// shows.
QString refusalText(uint32_t status)
{
    const char* why = nullptr;
    switch (status) {
    case 0x8001:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera does not support this command");
        break;
    case 0x8002:
        // The status is padded to four hex digits, so 0x15 reads 0x0015.
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera did not accept the request");
        break;
    case 0x8003:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera does not know this command");
        break;
    case 0x8006:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera denied access (another computer may be controlling it)");
        break;
    case 0x8007:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera is busy with another task");
        break;
    case 0x800F:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera's present configuration does not allow it");
        break;
    default:
        why = QT_TRANSLATE_NOOP("CamExplore", "the camera reported an error");
        break;
    }
    return QCoreApplication::translate("CamExplore", "%1 (status 0x%2)")
        .arg(QCoreApplication::translate("CamExplore", why))
        .arg(status, 4, 16, QLatin1Char('0'));
}

// Eject and format documents differ in "action", 1 here and 2 for a format.
QByteArray ejectDocument(const QString& device)
{
    return QJsonDocument(QJsonObject { { QStringLiteral("action"), 1 }, { QStringLiteral("device"), device } }).toJson();
}

QByteArray formatDocument(const QString& device, uint32_t format_code, const QString& label)
{
    // The code is widened to qint64 because QJsonValue has no unsigned constructor; an int would
    // turn values from 0x80000000 up negative.
    return QJsonDocument(QJsonObject { { QStringLiteral("action"), 2 }, { QStringLiteral("device"), device },
                             { QStringLiteral("format"), static_cast<qint64>(format_code) }, { QStringLiteral("label"), label } })
        .toJson();
}

} // namespace CAM_EXPLORE
