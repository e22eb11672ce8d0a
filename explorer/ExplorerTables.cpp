/*
 * Turns what a camera lists about its media into the texts, paths, button states and copy settings
 * an explorer needs. The functions work on their arguments and keep nothing between calls;
 * privateFolder alone touches the disk. Listing numbers arrive as text: copyExpectation and
 * copyParams read them leniently, with zero for what cannot be read, so stackRangeProblem has to
 * pass a stack before their results can be relied on. The media types 1, 2 and 4 run through the
 * device lists and buildMediaPath and must stay the same in each.
 */
#include "ExplorerTables.h"

#include "DebugLog.h"
#include "Logger.h"
#include "SourceText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <array>
#include <limits>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace CAM_EXPLORE {

namespace {

    // This file's texts, translated in the CamExplore context.
    struct ExplorerTablesTexts {
        Q_DECLARE_TR_FUNCTIONS(CamExplore)
    };

    // Indexed by the state's number, so the order has to follow the enum exactly. A state added in
    // the middle without a name here shifts the names after it in the log.
    constexpr std::array<const char*, 25> state_names { "CAP_XFER_STARTUP", "CAP_XFER_WAIT_FOR_LIVE",
        "CAP_XFER_WAIT_FOR_REVIEW", "CAP_XFER_LOAD", "CAP_XFER_SAVE", "CAP_XFER_COMPLETE", "CAP_LOAD", "COPY_STARTUP",
        "COPY_SET_FILE", "COPY_METAFILE", "COPY_PAUSED", "COPY_WAIT", "COPY_COMPLETE", "COPY_DIRECT", "COPY_FAULT",
        "DELETE_STARTUP", "DELETE_SET_FILE", "DELETE_WAIT", "DELETE_COMPLETE", "REFRESH_STARTUP", "REFRESH_STILLS",
        "REFRESH_STACKS", "REFRESH_VIDEO", "REFRESH_CAPTURE", "REFRESH_DOWNLOAD_COMPLETE" };

    // Picks the largest unit the value fills, in steps of 1024: 1610612736 bytes give 1.5 with the
    // GB text. Anything under one MB uses the KB text, so 512 bytes give 0.5.
    QString sizeStep(const char* gb, const char* mb, const char* kb, uint64_t bytes)
    {
        constexpr double gib = 1024.0 * 1024.0 * 1024.0;
        constexpr double mib = 1024.0 * 1024.0;
        const auto value = static_cast<double>(bytes);
        if (value >= gib)
            return ExplorerTablesTexts::tr(gb).arg(value / gib, 0, 'f', 1);
        if (value >= mib)
            return ExplorerTablesTexts::tr(mb).arg(value / mib, 0, 'f', 1);
        return ExplorerTablesTexts::tr(kb).arg(value / 1024.0, 0, 'f', 1);
    }

} // namespace

QString stateName(int state)
{
    // Both bounds are tested before the cast, because a negative state would turn into a huge
    // index.
    if (state >= 0 && state < static_cast<int>(state_names.size()))
        return QString::fromLatin1(state_names[static_cast<std::size_t>(state)]);
    // A name for the log only, which is written in English.
    return KX_LOG::sourceText([&]() -> QString { return ExplorerTablesTexts::tr("UNKNOWN cur_state[%1]").arg(state); });
}

// Reads a number out of a file name. Metadata files have none and give a fixed number by suffix
// instead. In other names it is the six or seven digits before the dot. A name without a dot or
// digits gives 0 and a warning, which a caller cannot tell from a file numbered 0.
uint32_t parseID(const QString& name)
{
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        KX_LOG_WARN() << "uint32_t CamExplore::parseID(const QString&)"
                      << "Expected suffix period not found:" << name;
        return 0;
    }
    const QString suffix = name.mid(dot + 1);
    if (suffix == QLatin1StringView("xml"))
        return METADATA_XML_SEQ_NUM;
    if (suffix == QLatin1StringView("cfg"))
        return METADATA_CFG_SEQ_NUM;
    if (suffix == QLatin1StringView("txt"))
        return METADATA_TXT_SEQ_NUM;
    // A split file carries one more character after an underscore. For kx_000123_1.jpg the dot is
    // at 11 and the underscore at 9, so the end moves back to 9 and the number read is 123, as for
    // the unsplit file.
    if (dot >= 2 && name.at(dot - 2) == QLatin1Char('_')) {
        KX_LOG_INFO() << "Split file detected" << name;
        dot -= 2;
    }
    // Inside the name: a short name gives the characters it has before the dot.
    qsizetype start = std::max<qsizetype>(0, dot - 7);
    // Seven characters are taken unless the first is the underscore. In kx_000123.jpg the dot is
    // at 9 and position 2 holds the underscore, so the number starts at 3; in kx_1000123.jpg
    // position 3 is a digit and all seven are read.
    if (dot >= 7 && name.at(dot - 7) == QLatin1Char('_'))
        start = dot - 6;
    bool ok = false;
    const uint32_t number = name.mid(start, dot - start).toUInt(&ok, 10);
    if (!ok) {
        KX_LOG_WARN() << "uint32_t CamExplore::parseID(const QString&)"
                      << "Expected digit not found:" << name;
        return 0;
    }
    return number;
}

// Gives the number of metadata files named by the lowest four bits and fills ids with their
// sequence numbers under the keys 0, 1 and so on without gaps. Flags of 5 give 2, with txt under 0
// and xml under 1. Higher bits are ignored, and earlier entries of ids are dropped.
int getMetafileCountFromFlag(uint32_t flags, QMap<int, uint32_t>& ids)
{
    static constexpr uint32_t numbers[4]
        = { METADATA_TXT_SEQ_NUM, METADATA_CFG_SEQ_NUM, METADATA_XML_SEQ_NUM, METADATA_RAW_SEQ_NUM };
    static constexpr const char* names[4] = { "will copy METADATA_TXT_SEQ_NUM", "will copy METADATA_CFG_SEQ_NUM",
        "will copy METADATA_XML_SEQ_NUM", "will copy METADATA_RAW_SEQ_NUM" };
    ids.clear();
    int count = 0;
    for (int bit = 0; bit < 4; ++bit)
        if (flags & (1u << bit)) {
            KX_LOG_DEBUG() << names[bit];
            ids.insert(count++, numbers[bit]);
        }
    return count;
}

QString fileInfoText(const FILE_INFO* info)
{
    if (!info)
        return {};
    QString text = ExplorerTablesTexts::tr("name: %1\n").arg(info->name);
    // Only the exact text "1" means incomplete; an empty or different value reads as complete.
    text += ExplorerTablesTexts::tr("status: %1\n")
                .arg(info->incomplete.compare(QLatin1StringView("1"), Qt::CaseInsensitive) == 0
                        ? ExplorerTablesTexts::tr("Incomplete")
                        : ExplorerTablesTexts::tr("Complete"));
    // The macro just marks the texts for the translation tools; the translation itself happens in
    // the loop. The pointers refer to the caller's info and are used no longer than this call.
    const std::pair<const char*, const QString*> lines[]
        = { { QT_TRANSLATE_NOOP("CamExplore", "time stamp: %1\n"), &info->time_stamp },
              { QT_TRANSLATE_NOOP("CamExplore", "width: %1\n"), &info->width },
              { QT_TRANSLATE_NOOP("CamExplore", "height: %1\n"), &info->height },
              { QT_TRANSLATE_NOOP("CamExplore", "frame count: %1\n"), &info->frame_count },
              { QT_TRANSLATE_NOOP("CamExplore", "fps: %1\n"), &info->fps },
              { QT_TRANSLATE_NOOP("CamExplore", "codec: %1\n"), &info->codec },
              { QT_TRANSLATE_NOOP("CamExplore", "raw: %1\n"), &info->raw },
              { QT_TRANSLATE_NOOP("CamExplore", "comment: %1\n"), &info->comment } };
    for (const auto& [format, value] : lines)
        if (!value->isEmpty())
            text += ExplorerTablesTexts::tr(format).arg(*value);
    return text;
}

std::optional<QString> buildMediaPath(const QJsonObject& device_info, int media_type, int row)
{
    QString path;
    // A listed device decides by its own mount folder, and media_type is not looked at then. A
    // device without that folder is an error, not a reason to fall back on the fixed /media names.
    if (!device_info.isEmpty()) {
        path = device_info.value(QLatin1StringView("mountdir")).toString();
        if (path.isEmpty()) {
            KX_LOG_ERROR() << "bool CamExplore::buildMediaPath(int)"
                           << "device:" << device_info.value(QLatin1StringView("name")).toString()
                           << "doesn't have a mount path!";
            return std::nullopt;
        }
    } else {
        path = QStringLiteral("/media/");
        if (media_type == 1)
            path += QLatin1StringView("sdcard");
        else if (media_type == 2)
            path += QLatin1StringView("ssd");
        else if (media_type == 4)
            path += QLatin1StringView("usb");
    }
    switch (row) {
    // Stills and stacks lie in the same folder, so the path alone does not tell the two rows
    // apart.
    case ROW_STILL:
    case ROW_STACK:
        return path + QLatin1StringView("/DCIM/100tervk");
    case ROW_VIDEO:
        return path + QLatin1StringView("/px_video");
    case ROW_CAPTURE:
        return path + QLatin1StringView("/captures");
    default:
        KX_LOG_ERROR() << "bool CamExplore::buildMediaPath(int)"
                       << "Unexpected row:" << row;
        return std::nullopt;
    }
}

FileActionStatus parseFileActionStatus(uint32_t status)
{
    // The top two bits are flags and the lower 30 the value. 0x80000005 is busy with 5, 0x40000002
    // is error 2, and 7 is done with 7. Busy is tested first, so it wins when both flags are set.
    const uint32_t value = status & 0x3FFFFFFFu;
    if (status & 0x80000000u)
        return { FileActionStatus::Busy, value };
    if (status & 0x40000000u)
        return { FileActionStatus::Error, value };
    return { FileActionStatus::Done, value };
}

// Gives the folder for the listings, or an empty text if it cannot be used; callers have to test
// for that. mkdir makes the last level only, so the folder above must exist already.
QString privateFolder()
{
    const QString folder = KX_LOG::userLogFolder(QDir::tempPath());
    const QByteArray native = QFile::encodeName(folder);
    // Made with mode 0700 when missing; used only when it is a real folder (no link) of this user.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        KX_LOG_ERROR() << "CAM_EXPLORE::privateFolder()" << "Unable to make" << folder << ":" << std::strerror(errno);
        return {};
    }
    // lstat looks at the entry itself, where stat would follow a link and describe its target.
    // This has to come after mkdir, because a name that already exists may belong to something
    // other than a folder.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        KX_LOG_ERROR() << "CAM_EXPLORE::privateFolder()" << folder
                       << "is not a folder of this user; the camera's listings are not kept there.";
        return {};
    }
    // Only this user reads the camera's listings.
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        KX_LOG_ERROR() << "CAM_EXPLORE::privateFolder()" << "Unable to set mode 0700 on" << folder;
        return {};
    }
    return folder;
}

QString listingFilePath(int row)
{
    const char* name = row == ROW_STACK ? "/camera_stacks.xml"
        : row == ROW_VIDEO              ? "/camera_videos.xml"
        : row == ROW_CAPTURE            ? "/camera_captures.xml"
                                        : nullptr;
    // The folder is made or checked only for a row that has a listing file. Stills and unknown
    // rows give an empty text without touching the disk.
    const QString folder = name ? privateFolder() : QString();
    return folder.isEmpty() ? QString() : folder + QLatin1StringView(name);
}

// Each amount picks its own unit: 64 GB with half a GB free reads "Capacity: 64.0GB Free Space:
// 512.0MB ". The texts end in a space because they are joined without a separator.
QString spaceText(uint64_t capacity, uint64_t available, uint64_t inodes)
{
    return sizeStep(QT_TRANSLATE_NOOP("CamExplore", "Capacity: %1GB "),
               QT_TRANSLATE_NOOP("CamExplore", "Capacity: %1MB "),
               QT_TRANSLATE_NOOP("CamExplore", "Capacity: %1KB "), capacity)
        + sizeStep(QT_TRANSLATE_NOOP("CamExplore", "Free Space: %1GB "),
            QT_TRANSLATE_NOOP("CamExplore", "Free Space: %1MB "),
            QT_TRANSLATE_NOOP("CamExplore", "Free Space: %1KB "), available)
        + ExplorerTablesTexts::tr("INodes: %1 ").arg(inodes);
}

QString deviceCaption(const QJsonObject& device, const QString& array)
{
    const QString label = device.value(QLatin1StringView("label")).toString();
    // Counts in thousands, unlike spaceText with its steps of 1024: 64000000000 bytes show as 64
    // here and as 59.6 there. A missing size shows as 0.
    const QString size = QString::number(device.value(QLatin1StringView("devsize")).toDouble() / 1e9, 'f', 0);
    if (array == QLatin1StringView("nvme")) {
        const char* where = device.value(QLatin1StringView("internal")).toBool(false) ? "Internal" : "External";
        // The values go in with a single arg() call, so a label that itself contains %2 is shown
        // as it is and not filled in.
        return label.isEmpty() ? QStringLiteral("SSD %1GB [%2]").arg(size, QLatin1StringView(where))
                               : QStringLiteral("%1 [%2GB] [%3]").arg(label, size, QLatin1StringView(where));
    }
    if (!label.isEmpty())
        return QStringLiteral("%1 [%2GB]").arg(label, size);
    return array == QLatin1StringView("usb") ? QStringLiteral("USB %1GB").arg(size) : QStringLiteral("SDcard %1GB").arg(size);
}

// Makes one list from the three arrays of the listing and adds to each device its type and its
// caption. An array missing from the listing simply adds nothing.
QList<QJsonObject> explorerDevices(const QJsonObject& media)
{
    QList<QJsonObject> entries;
    const std::pair<const char*, int> arrays[] = { { "sdcard", 1 }, { "nvme", 2 }, { "usb", 4 } };
    for (const auto& [key, type] : arrays)
        for (const QJsonValue& value : media.value(QLatin1StringView(key)).toArray()) {
            QJsonObject device = value.toObject();
            device.insert(QStringLiteral("type"), type);
            device.insert(QStringLiteral("tag"), deviceCaption(device, QLatin1StringView(key)));
            const QString label = device.value(QLatin1StringView("label")).toString();
            qsizetype found = -1;
            // Entries with the same type and the same label count as one device. If the later one
            // has a mount folder it replaces the earlier and moves to the end of the list; without
            // one it is dropped.
            for (qsizetype i = 0; i < entries.size() && found < 0; ++i)
                if (entries.at(i).value(QLatin1StringView("type")).toInt() == type
                    && entries.at(i).value(QLatin1StringView("label")).toString() == label)
                    found = i;
            if (found < 0) {
                entries.append(device);
            } else if (!device.value(QLatin1StringView("mountdir")).toString().isEmpty()) {
                entries.removeAt(found);
                entries.append(device);
            }
        }
    return entries;
}

// The bits are the media types moved up by four: 0x10, 0x20 and 0x40 stand for 1, 2 and 4. Flags
// of 0x30 give the SD card and SSD captions in that order.
QStringList olderDeviceCaptions(uint32_t media_flags)
{
    QStringList captions;
    if (media_flags & 0x10)
        captions << ExplorerTablesTexts::tr("SDCard");
    if (media_flags & 0x20)
        captions << ExplorerTablesTexts::tr("SSD");
    if (media_flags & 0x40)
        captions << ExplorerTablesTexts::tr("USB Flash Drive");
    return captions;
}

// Undoes olderDeviceCaptions by comparing the translated texts, so both must run in the same
// language and use the same source texts. An unknown caption gives 0.
int olderMediaType(const QString& caption)
{
    if (caption == ExplorerTablesTexts::tr("SDCard"))
        return 1;
    if (caption == ExplorerTablesTexts::tr("SSD"))
        return 2;
    if (caption == ExplorerTablesTexts::tr("USB Flash Drive"))
        return 4;
    return 0;
}

// Works from the strictest case to the loosest, and each early return leaves the buttons not yet
// set at their starting values. Nothing selected, or several top-level entries, leaves them all
// so; one top-level entry gives only refresh and clear.
SelectionButtons selectionButtons(const SelectionCounts& counts, const SelectionContext& context)
{
    SelectionButtons buttons;
    if (counts.selected == 0 || counts.roots > 1)
        return buttons;
    if (counts.roots == 1) {
        buttons.refresh = true;
        buttons.clear_info = true;
        return buttons;
    }
    // Load needs exactly one capture. This is decided before the load_mode return because that
    // mode offers no other button.
    if (counts.selected == 1 && counts.captures == 1 && !context.long_record_busy)
        buttons.load = true;
    if (context.load_mode)
        return buttons;
    if (!context.older && counts.selected == 1) {
        if (counts.incomplete) {
            buttons.load = false;
        } else if (context.single_stack) {
            // A single complete stack has no capture to load, so the same button is turned on as
            // "Open".
            buttons.load_is_open = true;
            buttons.load = true;
        }
    } else if (counts.stacks > 1 || counts.incomplete) {
        buttons.load = false;
    }
    buttons.del = !context.older_ssd_captures;
    buttons.use_name = counts.captures == 0;
    // Adds one for each kind present, not for each file: two stills and a video make 2. With mixed
    // kinds only delete can still be on here, as copy, move and convert handle one kind at a time.
    const int kinds = (counts.stills > 0) + (counts.stacks > 0) + (counts.videos > 0) + (counts.captures > 0);
    if (kinds > 1)
        return buttons;
    buttons.copy = !counts.incomplete;
    buttons.move = !counts.incomplete && !context.older_ssd_captures;
    buttons.convert = !counts.incomplete && counts.convertible;
    return buttons;
}

} // namespace CAM_EXPLORE

namespace CAM_EXPLORE {

QString metafilePath(const QString& file_path, const QString& extension)
{
    const qsizetype slash = file_path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = file_path.lastIndexOf(QLatin1Char('.'));
    // A dot belongs to the name only if it stands beyond the first character after the last slash.
    // /a/b.c/video has its dot in the folder and becomes /a/b.c/video.xml, while /x/kx_1.avi
    // becomes /x/kx_1.xml. Without a slash the position is -1 and the test still holds.
    if (dot <= slash + 1) // no extension in the name itself (or a leading '.')
        return file_path + QLatin1Char('.') + extension;
    return file_path.left(dot + 1) + extension;
}

QString metafileExtension(uint32_t seq, bool older)
{
    switch (seq) {
    case METADATA_TXT_SEQ_NUM:
        return QStringLiteral("txt");
    case METADATA_CFG_SEQ_NUM:
        return QStringLiteral("cfg");
    case METADATA_XML_SEQ_NUM:
        return QStringLiteral("xml");
    case METADATA_RAW_SEQ_NUM:
        // An older camera has no such file, so the empty extension tells the caller that there is
        // nothing to fetch.
        return older ? QString() : QStringLiteral("pm");
    default:
        return {};
    }
}

// Works out how many frames or blocks and how many metadata files a copy has to wait for. Numbers
// too large for the int counters clear fits, and the counts left are then placeholders that must
// not be used for a copy.
CopyExpectation copyExpectation(int row, const FILE_INFO& info, uint32_t blob_size, bool older, QMap<int, uint32_t>& ids)
{
    CopyExpectation e;
    constexpr int64_t most = std::numeric_limits<int>::max();
    const uint64_t size = info.size.toULongLong();
    const auto blobs = [&]() -> int {
        if (blob_size == 0 || size <= blob_size)
            return 1;
        // Rounds up by testing the remainder: 10 bytes in blocks of 4 give 2 and one more, so 3.
        // Adding the block size before the division could overflow for a huge size.
        const uint64_t count = size / blob_size + (size % blob_size != 0);
        if (count > uint64_t(most)) {
            e.fits = false;
            return 1;
        }
        return static_cast<int>(count);
    };
    const bool capstk = info.codec.compare(QLatin1StringView("CAPSTK"), Qt::CaseInsensitive) == 0;
    if (row == ROW_VIDEO || row == ROW_CAPTURE) {
        e.blob_count = blobs();
        e.expected = e.blob_count;
    } else {
        // Every stack starts at 0 blocks: a block count left from the file before would end the
        // count early or never.
        e.blob_count = 0;
        e.by_frames = true;
        // A CAPSTK stack is expected in blocks of the file's size, the others in the frames
        // listed. by_frames is set for both, as it goes by the row.
        e.expected = capstk ? blobs() : info.frame_count.toInt();
    }
    ids.clear();
    const uint32_t flags = info.metafile_count.toUInt();
    if (older) {
        // An older camera keeps its txt, cfg and xml files beside a file: a count above three is
        // no count of files (2147483647 overflowed the count of what the copy expects).
        if (info.metafile_count.toULongLong() > kMaxOlderMetafiles) {
            e.fits = false;
            e.metafile_total = 0;
        } else {
            e.metafile_total = static_cast<int>(flags);
        }
    } else if (!capstk) {
        e.metafile_total = getMetafileCountFromFlag(flags, ids);
    } else {
        // In 64 bits: the listing's numbers may be anything an int holds.
        const int64_t caps = int64_t(info.end_cap.toInt()) - int64_t(info.start_cap.toInt()) + 1;
        // Each capture of the stack has its own set of metadata files, and one file more is
        // counted for the whole. Captures 3 to 7 with two flags set make 2 times 5 plus 1, so 11.
        const int64_t total = int64_t(getMetafileCountFromFlag(flags, ids)) * caps + 1;
        if (caps < 1 || total > most) {
            e.fits = false;
            e.metafile_total = 0;
        } else {
            e.metafile_total = static_cast<int>(total);
        }
    }
    // The copy counts the file's frames or blocks and its metafiles together, in an int.
    if (int64_t(e.expected) + int64_t(e.metafile_total) > most) {
        e.fits = false;
        e.metafile_total = 0;
    }
    return e;
}

// Returns the text to show when a stack's listing is unusable, and nothing when it is sound. Its
// number parsing reports text that is no number, which the plain conversions elsewhere turn
// silently into 0.
std::optional<QString> stackRangeProblem(const FILE_INFO& info)
{
    const auto number = [](const QString& text, uint64_t* value) {
        bool ok = false;
        *value = text.trimmed().toULongLong(&ok, 10);
        return ok;
    };
    uint64_t start = 0, end = 0, count = 0;
    if (!number(info.start_frame, &start) || !number(info.end_frame, &end) || !number(info.frame_count, &count))
        return ExplorerTablesTexts::tr(
            "The stack %1 cannot be copied: the camera lists no valid frame range for it (frames %2 to "
            "%3, %4 frames).")
            .arg(info.name, info.start_frame, info.end_frame, info.frame_count);
    // The order keeps the unsigned arithmetic valid: count is known not to be 0 before 1 is taken
    // off, and end not below start before the subtraction. Frames 10 to 19 with a count of 10
    // pass, since 9 equals 9; a count of 11 fails.
    if (count == 0 || count > kMaxStackFrames || end < start || end - start != count - 1)
        return ExplorerTablesTexts::tr(
            "The stack %1 cannot be copied: the camera lists frames %2 to %3 for it but %4 frames; the "
            "listing does not agree with itself.")
            .arg(info.name)
            .arg(start)
            .arg(end)
            .arg(count);
    if (info.codec.compare(QLatin1StringView("CAPSTK"), Qt::CaseInsensitive) == 0) {
        uint64_t first_cap = 0, last_cap = 0;
        if (!number(info.start_cap, &first_cap) || !number(info.end_cap, &last_cap) || last_cap < first_cap
            || last_cap - first_cap + 1 > kMaxStackFrames)
            return ExplorerTablesTexts::tr(
                "The stack %1 cannot be copied: the camera lists no valid capture range for it (%2 to %3).")
                .arg(info.name, info.start_cap, info.end_cap);
    }
    return std::nullopt;
}

KX_SAVER::STREAM_TYPE videoTypeOfCodec(const QString& codec)
{
    if (codec.size() < 3) {
        KX_LOG_DEBUG() << "Unable to determine videoType based on this file_ext:" << codec;
        KX_LOG_DEBUG() << "The video codec for file copy:" << codec << "is not understood!  We are setting to NO_STREAM.";
        return KX_SAVER::UNKNOWN;
    }
    // Three letters are enough to tell the container: H264 and H265 both give MP4, and MJPG gives
    // AVI.
    const QString head = codec.left(3).toUpper();
    if (head == QLatin1StringView("H26") || head == QLatin1StringView("MP4"))
        return KX_SAVER::MP4;
    if (head == QLatin1StringView("AVI") || head == QLatin1StringView("MJP") || head == QLatin1StringView("DIB"))
        return KX_SAVER::AVI;
    KX_LOG_DEBUG() << "The video codec for file copy:" << codec << "is not understood!  We are setting to NO_STREAM.";
    return KX_SAVER::UNKNOWN;
}

// The tag is what stands before the last underscore, so a_b_12.jpg gives a_b. The plain tag kx, in
// any case of letters, counts as no tag and gives an empty text.
QString copyTagLabel(const QString& name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    if (at < 0)
        return {};
    const QString tag = name.left(at);
    return tag.compare(QLatin1StringView("kx"), Qt::CaseInsensitive) == 0 ? QString() : tag;
}

// Translates a tree row and its listing into the saver's settings. What the frame numbers mean
// depends on the row: the number in the name for a still, the listed range for a stack, and for
// video and captures either the file's number or a range of blocks.
std::optional<SAVE_VIDEO::COPY_PARAMS> copyParams(int row, const FILE_INFO& info, const CopyChoices& choices)
{
    SAVE_VIDEO::COPY_PARAMS p;
    p.use_camera_name = choices.use_camera_name;
    p.metafile_count = static_cast<uint32_t>(choices.metafile_total);
    p.dest_path = choices.download_path;
    p.src_path = choices.src_path;
    p.tag_label = copyTagLabel(info.name);
    switch (row) {
    case ROW_STILL:
        p.first_frame_num = p.last_frame_num = parseID(info.name);
        p.streamType = KX_SAVER::JPG_STACK;
        break;
    case ROW_STACK:
        p.first_frame_num = info.start_frame.toUInt();
        p.last_frame_num = info.end_frame.toUInt();
        if (choices.convert) {
            p.streamType = KX_SAVER::AVI;
            // Only a bmp stack is converted from bitmaps; every other codec is treated as JPEG.
            p.imageInputType = p.imageOutputType
                = info.codec.compare(QLatin1StringView("bmp"), Qt::CaseInsensitive) == 0 ? KX_SAVER::BMP : KX_SAVER::JPEG;
        } else {
            p.streamType = KxSaver::fileExtToStreamType(info.codec);
            p.imageInputType = p.imageOutputType = KxSaver::fileExtToImageType(info.codec);
        }
        break;
    case ROW_VIDEO:
    case ROW_CAPTURE:
        // A file in one block is known by the number in its name. One in several blocks is counted
        // from 0, so five give 0 to 4. The lower limit of 1 keeps a count of 0 from making the
        // last number -1, which would wrap to a huge unsigned value.
        if (choices.blob_count == 1) {
            p.first_frame_num = p.last_frame_num = parseID(info.name);
        } else {
            p.first_frame_num = 0;
            p.last_frame_num = static_cast<uint32_t>(std::max(choices.blob_count, 1) - 1);
        }
        p.streamType = KX_SAVER::CAP_PARTITION;
        p.videoType = row == ROW_VIDEO ? videoTypeOfCodec(info.codec) : KX_SAVER::CAP_PARTITION;
        break;
    default:
        KX_LOG_ERROR() << "Invalid selection row:" << row;
        return std::nullopt;
    }
    return p;
}

SAVE_VIDEO::COPY_PARAMS metafileCopyParams(bool use_camera_name, const QString& saver_extension, const QString& dest_path,
    const QString& src_path, const QString& extension)
{
    SAVE_VIDEO::COPY_PARAMS p;
    p.use_camera_name = use_camera_name;
    p.use_existing_name = true;
    // The metadata file is itself the thing copied here, so the count is one and the image types
    // are set to none. It keeps its existing name, and metaFileExt tells the saver which kind it
    // is.
    p.metafile_count = 1;
    p.streamType = KX_SAVER::CAP_PARTITION;
    // videoType follows the main file's extension, so the metadata goes with the right kind of
    // recording. The comparison is exact, in lower case; another extension leaves the field at its
    // starting value.
    if (saver_extension == QLatin1StringView("avi"))
        p.videoType = KX_SAVER::AVI;
    else if (saver_extension == QLatin1StringView("mp4"))
        p.videoType = KX_SAVER::MP4;
    else if (saver_extension == QLatin1StringView("cap"))
        p.videoType = KX_SAVER::CAP_PARTITION;
    p.imageInputType = p.imageOutputType = KX_SAVER::NO_IMAGE;
    p.dest_path = dest_path;
    p.src_path = src_path;
    p.metaFileExt = extension;
    return p;
}

} // namespace CAM_EXPLORE
