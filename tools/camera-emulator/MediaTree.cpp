/*
 * Keeps a camera's storage media as real files below a host folder and serves listings, deletions
 * and copies from them. The constructor settles the root, makes the folders of the mounted devices
 * and writes the configured files; camera paths become host paths through host_path, which may
 * refuse one. What the disk cannot tell, such as frame count or codec, is held in entries under
 * the camera path, and listing falls back to the file itself when a path has none. The methods
 * that write a recording, describe a path or remove one end in update_available, so the free space
 * of newer cameras follows the disk.
 */
#include "MediaTree.h"

#include "CameraConfig.h"
#include "CaptureRecord.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "MediaFolder.h"
#include "MediaList.h"
#include "RecordedCapture.h"
#include "SessionSource.h"
#include "SyntheticScene.h"
#include "pm_metadata.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>

namespace emu {

namespace {

    // An older camera's media configuration has flags and no sizes, so the capacities that
    // device_size reports for it are fixed here.
    constexpr uint64_t OLDER_SD_BYTES = 64000000000ull;
    constexpr uint64_t OLDER_SSD_BYTES = 1000204886016ull;
    constexpr uint64_t OLDER_USB_BYTES = 32000000000ull;

    // The listing's elements in the order the camera writes them.
    constexpr const char* listing_elements[] = { "size", "width", "height", "bit_mode", "frame_count", "time_stamp",
        "fps", "codec", "metafile_count", "raw", "start_frame", "end_frame", "comment" };

    // The text form of a configured value, since listing writes its elements with toString(),
    // which is empty for a JSON number. A fraction is cut off, so 2.7 becomes "2"; a string passes
    // unchanged, and a bool, null or missing value gives an empty string.
    QString number_text(const QJsonValue& value)
    {
        if (value.isDouble())
            return QString::number(static_cast<qint64>(value.toDouble()));
        return value.toString();
    }

    // The extensions a metafile flag word or count stands for.
    QStringList metafile_extensions(const QJsonValue& value, bool older)
    {
        // Older cameras give a count and newer ones a set of flags. A 2 means the first two
        // extensions on an older camera but the second alone on a newer one; 5 means the first
        // three (the older limit) or the first and third. A value that is not a number gives none.
        const int given = value.toInt(0);
        QStringList extensions;
        for (int i = 0; i < 4; ++i)
            if (older ? (i < 3 && i < given) : (given & (1 << i)))
                extensions << QLatin1StringView(METAFILE_EXTENSIONS[i]);
        return extensions;
    }

    // Replaces what the file held before and makes the missing folders above it. The result of
    // mkpath is not looked at, because open fails anyway when the folder is not there. A short
    // write counts as failure.
    bool write_bytes(const QString& host_file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(host_file).absolutePath());
        QFile file(host_file);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // `size` bytes of MediaFolder::byte_at of the camera path, written in pieces.
    bool write_pattern(const QString& host_file, const QString& camera_path, uint64_t size)
    {
        QDir().mkpath(QFileInfo(host_file).absolutePath());
        QFile file(host_file);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // Pieces of 1 MiB keep memory use flat for files of several gigabytes. A size of 2.5 MiB
        // is written as 1, 1 and 0.5 MiB, and a size of 0 leaves an empty file.
        constexpr uint64_t piece = 1 << 20;
        QByteArray bytes;
        for (uint64_t at = 0; at < size; at += piece) {
            const auto count = static_cast<qsizetype>(std::min(piece, size - at));
            bytes.resize(count);
            // The offset goes along with the path, so a piece carries on the pattern of the file
            // where the last one stopped instead of starting it again.
            MediaFolder::fill(camera_path, at, bytes.data(), count);
            if (file.write(bytes) != count)
                return false;
        }
        return true;
    }

    // The sum of the file sizes below a folder, hidden files included, or the size of a single
    // file; a path that does not exist counts as 0. The folders themselves add nothing. The count
    // is added to *files, not stored in it, so the caller has to set it to 0 first.
    uint64_t tree_bytes(const QString& host_path, uint64_t* files = nullptr)
    {
        const QFileInfo info(host_path);
        if (!info.isDir()) {
            if (files && info.exists())
                ++*files;
            return info.exists() ? static_cast<uint64_t>(info.size()) : 0;
        }
        uint64_t total = 0;
        QDirIterator it(host_path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            total += static_cast<uint64_t>(it.nextFileInfo().size());
            if (files)
                ++*files;
        }
        return total;
    }

    // The camera's time stamp of a file or folder (two-digit year, day of the year, time of day).
    QString time_stamp_of(const QFileInfo& info)
    {
        // UTC keeps the stamp independent of the host's time zone. The day of the year is not
        // padded, so 1 February is 32, and the literal 000 after the milliseconds fills the
        // fraction up to six digits: 03:04:05.006 ends as "03:04:05.006000".
        const QDateTime modified = info.lastModified().toUTC();
        return modified.toString(QStringLiteral("yy:")) + QString::number(modified.date().dayOfYear())
            + modified.toString(QStringLiteral(":HH:mm:ss.zzz000"));
    }

    // A seed from a camera path that is the same in every run (qHash is seeded per process).
    uint32_t path_seed(const QString& path)
    {
        // 32-bit FNV-1a over the UTF-8 bytes: xor first, then multiply, with unsigned overflow
        // wrapping as the hash expects. Changing it changes the pictures drawn from a path and the
        // lengths of the metafiles.
        uint32_t seed = 2166136261u;
        for (const char c : path.toUtf8()) {
            seed ^= static_cast<uint8_t>(c);
            seed *= 16777619u;
        }
        return seed;
    }

    // The header of the camera's own capture files: the capture record and room behind it.
    constexpr uint64_t MEDIA_CAPTURE_HEADER_BYTES = 4096;

    // The capture record the camera writes at the head of a capture file on its media: whole, as
    // for any recording of the camera (neutral colour: unity balances and gains, the identity
    // matrix); a player shows a record whose normalisation is all zero as black.
    QByteArray media_capture_record(const EmulatedCamera& camera, const RecordedCapture& capture)
    {
        const Identity& identity = camera.identity();
        CaptureRecordSource source;
        source.make = identity.manufacturer;
        source.model = identity.model;
        source.serial_number = identity.serial_number;
        source.software_version = identity.device_version;
        source.camera_name = identity.user_name;
        source.mac = identity.mac;
        source.older = identity.generation() == Generation::Older;
        source.bit_mode = capture.geometry().bit_mode;
        source.width = static_cast<uint32_t>(capture.geometry().width);
        source.height = static_cast<uint32_t>(capture.geometry().height);
        source.fps = capture.timing().rate_register;
        source.sensor_code = capture.geometry().sensor_code;
        source.frame_count = capture.frame_count();
        // The general builder fills the record and the time of the trigger is put in afterwards.
        // The bytes are copied into a real pm_metadata_type and back because a QByteArray promises
        // no alignment for the struct; the builder's result must hold at least sizeof(record)
        // bytes.
        QByteArray bytes = build_capture_record(source);
        pm_metadata_type record;
        std::memcpy(&record, bytes.constData(), sizeof(record));
        record.time_stamp = capture.timing().trigger_seconds;
        record.time_stamp_ns = 0;
        return QByteArray(reinterpret_cast<const char*>(&record), sizeof(record));
    }

    // Names without their folder, never "." or "..". As frame files have zero-padded numbers, byte
    // order is also frame order: 0000009 comes before 0000010.
    QStringList sorted_names(const QDir& dir, QDir::Filters filters)
    {
        QStringList names = dir.entryList(filters | QDir::NoDotAndDotDot, QDir::Name);
        std::sort(names.begin(), names.end()); // byte order, whatever the locale
        return names;
    }

} // namespace

// Turns an absolute camera path into the host path below media_root, or gives nothing when the
// path could lead elsewhere. "/media/sdcard/" becomes root + "/media/sdcard", while "/media/../x",
// "/media//x", a relative path and "/" alone are refused. It works on the text alone, so the file
// need not exist.
std::optional<QString> media_host_path(const QString& media_root, const QString& camera_path)
{
    // A backslash separates folders on Windows, and a zero character would end the path early in a
    // C interface, so neither may reach the host file system.
    if (media_root.isEmpty() || !camera_path.startsWith(QLatin1Char('/')) || camera_path.contains(QLatin1Char('\\'))
        || camera_path.contains(QChar(0)))
        return std::nullopt;
    const QStringList parts = camera_path.mid(1).split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        // A trailing '/' is the folder itself.
        if (part.isEmpty() && i == parts.size() - 1 && i > 0)
            continue;
        if (part.isEmpty() || part == QLatin1StringView(".") || part == QLatin1StringView(".."))
            return std::nullopt;
    }
    QString path = media_root + camera_path;
    // Without its trailing '/' the folder has one spelling on the host, however the camera path
    // was written.
    while (path.size() > media_root.size() + 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Opens the seed to code outside this one, which can then draw the same scene again. For a stack,
// write_stack seeds with the path of the folder and not of the single frame.
uint32_t media_file_seed(const QString& camera_path)
{
    return path_seed(camera_path);
}

// The number at the end of the name before its extension, which copy_units uses as the frame
// number. "0000012.jpg" gives 12, and "clip7_1.mp4" gives 7 because the "_1" of a second part is
// dropped first. A name without such digits gives 0.
uint32_t media_file_number(const QString& name)
{
    qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        dot = name.size();
    if (dot >= 2 && name.mid(dot - 2, 2) == QLatin1StringView("_1"))
        dot -= 2;
    qsizetype start = dot;
    // At most nine digits are taken, counted from the right: 999999999 still fits 32 bits, so
    // toUInt cannot overflow.
    while (start > 0 && name.at(start - 1).isDigit() && dot - start < 9)
        --start;
    return start == dot ? 0u : name.mid(start, dot - start).toUInt();
}

// The unit number of a metafile, found by its extension with upper and lower case kept apart, or
// nothing for another file. Listings use it to leave metafiles out, and copies to tell them from
// frames.
std::optional<uint32_t> metafile_number(const QString& name)
{
    const QString extension = QFileInfo(name).suffix();
    for (int i = 0; i < 4; ++i)
        if (extension == QLatin1StringView(METAFILE_EXTENSIONS[i]))
            return METAFILE_NUMBERS[i];
    return std::nullopt;
}

// The camera becomes the QObject parent and so owns the tree. Its registers or media devices must
// be set up before this runs, because device_folders reads them here. If the root cannot be made,
// error_text says why and the constructor returns before a folder or file is written.
MediaTree::MediaTree(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , older(setup.identity.generation() == Generation::Older)
    , media_root(setup.media_root)
{
    // MediaTree::of finds the tree by this name, so the two strings have to stay the same.
    setObjectName(QStringLiteral("media_tree"));
    if (media_root.isEmpty()) {
        // With no root configured the files go to a temporary folder, which QTemporaryDir deletes
        // when it is destroyed; files under a configured root stay on the host.
        temporary = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/camera-media-XXXXXX"));
        if (!temporary->isValid()) {
            error_text = QStringLiteral("cannot make a temporary media root: %1").arg(temporary->errorString());
            return;
        }
        media_root = temporary->path();
    }
    // cleanPath also drops a trailing '/', so appending a camera path, which begins with one,
    // gives a single separator.
    media_root = QDir::cleanPath(QFileInfo(media_root).absoluteFilePath());
    if (!QDir().mkpath(media_root)) {
        error_text = QStringLiteral("cannot make the media root %1").arg(media_root);
        return;
    }
    // A camera's media hold its three folders from the start.
    for (const QString& device : device_folders())
        for (const char* folder : { STACKS_FOLDER, VIDEOS_FOLDER, CAPTURES_FOLDER })
            QDir().mkpath(*host_path(device) + QLatin1Char('/') + QLatin1StringView(folder));
    written = write_files(setup.media_files, setup.stream.value(QLatin1StringView("media")).toArray());
    // Comes after the files are written, so that the free space already counts them.
    update_available();
}

// Defaulted here, where QTemporaryDir is a complete type, as destroying temporary needs.
MediaTree::~MediaTree() = default;

// Looks among the camera's direct children, so a tree further down is not found. A null camera, or
// one without a tree, gives null.
MediaTree* MediaTree::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<MediaTree*>(QStringLiteral("media_tree"), Qt::FindDirectChildrenOnly) : nullptr;
}

// The camera paths of the mounted devices, read from the camera's present state at each call, so
// mounting or unmounting takes effect without telling the tree. On an older camera status bits 0x5
// give the SD card and the USB drive; on a newer one a device with an empty "mountdir" is left
// out.
QStringList MediaTree::device_folders() const
{
    QStringList folders;
    if (older) {
        const uint32_t bits = camera->register_value(REG_MEDIA_STATUS).value_or(0);
        const char* names[] = { "/media/sdcard", "/media/ssd", "/media/usb" };
        for (int i = 0; i < 3; ++i)
            if (bits & (1u << i))
                folders << QLatin1StringView(names[i]);
        return folders;
    }
    const QJsonObject media = camera->media_devices();
    for (const char* key : { "sdcard", "nvme", "usb" })
        for (const QJsonValue& device : media.value(QLatin1StringView(key)).toArray()) {
            const QString folder = device.toObject().value(QLatin1StringView("mountdir")).toString();
            if (!folder.isEmpty())
                folders << folder;
        }
    return folders;
}

// The mounted device a path lies on, or an empty string. The '/' added before the prefix test
// keeps "/media/sd01/x" from being taken for a path on "/media/sd0".
QString MediaTree::device_of(const QString& camera_path) const
{
    for (const QString& device : device_folders())
        if (camera_path == device || camera_path.startsWith(device + QLatin1Char('/')))
            return device;
    return {};
}

// Expects a folder that device_folders returns. For an older camera a folder that is neither the
// SD card nor the SSD gets the USB size; for a newer one a folder that is not mounted gives 0.
uint64_t MediaTree::device_size(const QString& device_folder) const
{
    if (older) {
        if (device_folder == QLatin1StringView("/media/sdcard"))
            return OLDER_SD_BYTES;
        if (device_folder == QLatin1StringView("/media/ssd"))
            return OLDER_SSD_BYTES;
        return OLDER_USB_BYTES;
    }
    const QJsonObject media = camera->media_devices();
    for (const char* key : { "sdcard", "nvme", "usb" })
        for (const QJsonValue& device : media.value(QLatin1StringView(key)).toArray())
            if (device.toObject().value(QLatin1StringView("mountdir")).toString() == device_folder)
                return static_cast<uint64_t>(device.toObject().value(QLatin1StringView("devsize")).toDouble());
    return 0;
}

uint64_t MediaTree::used_bytes(const QString& device_folder) const
{
    const auto path = host_path(device_folder);
    return path ? tree_bytes(*path) : 0;
}

// Recomputes "avail" of the mounted devices by walking their files, so its cost grows with what is
// stored. Older cameras have no such field and leave at once; listing works out their free space
// itself.
void MediaTree::update_available()
{
    if (older)
        return;
    QJsonObject media = camera->media_devices();
    for (const char* key : { "sdcard", "nvme", "usb" }) {
        QJsonArray devices = media.value(QLatin1StringView(key)).toArray();
        for (qsizetype i = 0; i < devices.size(); ++i) {
            QJsonObject device = devices.at(i).toObject();
            const QString folder = device.value(QLatin1StringView("mountdir")).toString();
            if (folder.isEmpty())
                continue;
            const double size = device.value(QLatin1StringView("devsize")).toDouble();
            // Held at 0 when more is stored than the device claims to hold: a "devsize" of 1000
            // with 1500 bytes used leaves 0. Unmounted devices keep the value they were given.
            device.insert(QStringLiteral("avail"), std::max(0.0, size - static_cast<double>(used_bytes(folder))));
            devices.replace(i, device);
        }
        // Qt's JSON containers hand out copies, so each changed level has to be put back: the
        // device into its list, the list into the media, and the media into the camera.
        media.insert(QLatin1StringView(key), devices);
    }
    camera->replace_media(media);
}

// Writes the flat list first and then the content per device, and stops at the first failure,
// leaving what was already written on disk. Flat files get pattern bytes and no entry, so their
// listing comes from the file itself.
bool MediaTree::write_files(const QJsonObject& files, const QJsonArray& flat)
{
    for (const QJsonValue& value : flat) {
        const QJsonObject file = value.toObject();
        const QString path = file.value(QLatin1StringView("path")).toString();
        const auto host = host_path(path);
        if (!host || !write_pattern(*host, path, static_cast<uint64_t>(file.value(QLatin1StringView("size")).toDouble()))) {
            error_text = QStringLiteral("cannot write the media file %1").arg(path);
            return false;
        }
    }
    for (auto device = files.begin(); device != files.end(); ++device) {
        const QJsonObject content = device.value().toObject();
        // Calls one writer for the objects under a key. A missing key reads as an empty array and
        // counts as success, so a device may configure just some of the four kinds.
        const auto run = [&](const char* key, bool (MediaTree::*writer)(const QString&, const QJsonObject&)) {
            for (const QJsonValue& entry : content.value(QLatin1StringView(key)).toArray())
                if (!(this->*writer)(device.key(), entry.toObject()))
                    return false;
            return true;
        };
        if (!host_path(device.key()) || !run("stacks", &MediaTree::write_stack) || !run("stills", &MediaTree::write_still)
            || !run("videos", &MediaTree::write_video) || !run("captures", &MediaTree::write_capture)) {
            // A writer may have stored a more exact reason already; the general text must not
            // replace it.
            if (error_text.isEmpty())
                error_text = QStringLiteral("cannot write the media files of %1").arg(device.key());
            return false;
        }
    }
    return true;
}

bool MediaTree::write_metafiles(const QString& camera_base, const QJsonObject& entry)
{
    for (const QString& extension : metafile_extensions(entry.value(QLatin1StringView("metafiles")), older)) {
        const QString path = camera_base + QLatin1Char('.') + extension;
        const auto host = host_path(path);
        QByteArray text = QStringLiteral("%1 metafile of %2\n").arg(extension, camera_base).toUtf8();
        // Between 200 and 499 filler bytes. Taking the length from the path makes metafiles differ
        // in size while each stays the same from run to run.
        text += QByteArray(200 + static_cast<int>(path_seed(path) % 300), 'm');
        if (!host || !write_bytes(*host, text))
            return false;
    }
    return true;
}

// Writes one folder of numbered frames: "start_frame" 5 with 3 "frames" gives 0000005 to 0000007.
// A missing codec means JPEG. An empty name, a name with '/', a negative frame count or a side
// under 8 pixels is refused before anything is written.
bool MediaTree::write_stack(const QString& device, const QJsonObject& entry)
{
    const QString name = entry.value(QLatin1StringView("name")).toString();
    const QString codec = entry.value(QLatin1StringView("codec")).toString(QStringLiteral("JPEG")).toUpper();
    const int width = entry.value(QLatin1StringView("width")).toInt(64);
    const int height = entry.value(QLatin1StringView("height")).toInt(48);
    const int frames = entry.value(QLatin1StringView("frames")).toInt(3);
    const int start = entry.value(QLatin1StringView("start_frame")).toInt(0);
    const QString folder = device + QLatin1Char('/') + QLatin1StringView(STACKS_FOLDER) + QLatin1Char('/') + name;
    const auto host = host_path(folder);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !host || frames < 0 || width < 8 || height < 8)
        return false;
    const QString extension = codec == QLatin1StringView("JPEG") ? QStringLiteral("jpg")
        : codec == QLatin1StringView("CAPSTK")                   ? QStringLiteral("cap")
                                                                 : codec.toLower();
    QDir().mkpath(*host);
    // One scene serves the whole stack and each frame is drawn by its number, so frame 5 looks the
    // same whether the stack starts at 0 or at 5.
    const SyntheticScene scene(width, height, path_seed(folder));
    uint64_t size = 0;
    for (int i = 0; i < frames; ++i) {
        const QString file = QStringLiteral("%1/%2.%3").arg(*host).arg(start + i, 7, 10, QLatin1Char('0')).arg(extension);
        QByteArray bytes;
        if (codec == QLatin1StringView("JPEG")) {
            bytes = scene.jpeg(static_cast<uint64_t>(start + i), 90, 0);
        } else if (codec == QLatin1StringView("CAPSTK")) {
            // each frame a capture of its own: one frame at the stack's size
            const QString camera_file = folder + file.mid(host->size());
            if (!write_media_capture(file, camera_file, 1, width, height, entry, 0))
                return false;
            size += static_cast<uint64_t>(QFileInfo(file).size());
            continue;
        } else {
            QImage image = scene.render(static_cast<uint64_t>(start + i));
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || !image.save(&out, codec.toLatin1().constData())) {
                error_text = QStringLiteral("cannot write a %1 frame of %2").arg(codec, folder);
                return false;
            }
            size += static_cast<uint64_t>(out.size());
            continue;
        }
        if (!write_bytes(file, bytes))
            return false;
        size += static_cast<uint64_t>(bytes.size());
    }
    // The metafiles lie inside the stack's folder and carry its name. Their bytes are not part of
    // size, which has summed the frames alone.
    if (!write_metafiles(folder + QLatin1Char('/') + name, entry))
        return false;
    // Defaults in the text form that listing writes. The keys of the entry are laid over them
    // further down, so a configuration can override what is shown without changing the files.
    QJsonObject values { { "size", QString::number(size) }, { "width", QString::number(width) },
        { "height", QString::number(height) }, { "bit_mode", QStringLiteral("8") },
        { "frame_count", QString::number(frames) }, { "time_stamp", QStringLiteral("26:348:12:00:00.000000") },
        { "fps", QStringLiteral("1000") }, { "codec", codec }, { "metafile_count", QStringLiteral("0") },
        { "raw", QStringLiteral("0") }, { "start_frame", QString::number(start) },
        { "end_frame", QString::number(start + frames - 1) }, { "comment", QString() } };
    if (codec == QLatin1StringView("CAPSTK")) {
        values.insert(QStringLiteral("start_cap"), QString::number(start));
        values.insert(QStringLiteral("end_cap"), QString::number(start + frames - 1));
    }
    // "frames" and "name" are used up already, and "metafiles" shows as "metafile_count". Arrays
    // and bools keep their type because listing reads "omit" with toArray() and "incomplete" with
    // toBool(); other values become text for its toString().
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() == QLatin1StringView("metafiles"))
            values.insert(QStringLiteral("metafile_count"), number_text(it.value()));
        else if (it.key() != QLatin1StringView("frames") && it.key() != QLatin1StringView("name"))
            values.insert(it.key(), it.value().isArray() || it.value().isBool() ? it.value() : QJsonValue(number_text(it.value())));
    entries.insert(folder, values);
    return true;
}

// Writes a single JPEG straight into the stacks folder, under the name as given, extension
// included.
bool MediaTree::write_still(const QString& device, const QJsonObject& entry)
{
    const QString name = entry.value(QLatin1StringView("name")).toString();
    const QString path = device + QLatin1Char('/') + QLatin1StringView(STACKS_FOLDER) + QLatin1Char('/') + name;
    const auto host = host_path(path);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !host)
        return false;
    const int width = entry.value(QLatin1StringView("width")).toInt(64);
    const int height = entry.value(QLatin1StringView("height")).toInt(48);
    const QByteArray bytes = SyntheticScene(std::max(width, 8), std::max(height, 8), path_seed(path)).jpeg(0, 90, 0);
    if (!write_bytes(*host, bytes))
        return false;
    // There is no "bit_mode" or "fps" here, so the listing shows those for a still just when the
    // entry gives them.
    QJsonObject values { { "size", QString::number(bytes.size()) }, { "width", QString::number(width) },
        { "height", QString::number(height) }, { "frame_count", QStringLiteral("1") },
        { "time_stamp", QStringLiteral("26:348:12:00:00.000000") }, { "codec", QStringLiteral("JPEG") },
        { "metafile_count", QStringLiteral("0") }, { "start_frame", QStringLiteral("0") },
        { "end_frame", QStringLiteral("0") } };
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != QLatin1StringView("name"))
            values.insert(it.key(), it.value().isArray() || it.value().isBool() ? it.value() : QJsonValue(number_text(it.value())));
    entries.insert(path, values);
    return true;
}

// Writes a video of pattern bytes, not playable content, with an optional second part and
// metafiles beside it.
bool MediaTree::write_video(const QString& device, const QJsonObject& entry)
{
    const QString name = entry.value(QLatin1StringView("name")).toString();
    const QString folder = device + QLatin1Char('/') + QLatin1StringView(VIDEOS_FOLDER) + QLatin1Char('/');
    const QString path = folder + name;
    const auto host = host_path(path);
    // A missing "bytes" reads as -1 and is refused below, so a video must state its size. The
    // upper limit of 4e9 lies under 2^32, so the size also fits the 32-bit length of a copy unit.
    const double bytes = entry.value(QLatin1StringView("bytes")).toDouble(-1);
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !host || bytes < 0 || bytes > 4e9)
        return false;
    if (!write_pattern(*host, path, static_cast<uint64_t>(bytes)))
        return false;
    const QFileInfo info(name);
    const QString base = folder + info.completeBaseName();
    const double part = entry.value(QLatin1StringView("part_bytes")).toDouble(0);
    if (part > 0) {
        // The second part of "clip.mp4" is "clip_1.mp4", the name copy_units looks for when it
        // joins the parts. Its entry holds a size and nothing else, so its listing has no time
        // stamp.
        const QString part_path = base + QStringLiteral("_1.") + info.suffix();
        if (!write_pattern(*host_path(part_path), part_path, static_cast<uint64_t>(part)))
            return false;
        entries.insert(part_path, { { "size", QString::number(static_cast<qint64>(part)) } });
    }
    // The metafiles share the video's base name, "clip" for "clip.mp4"; remove builds the same
    // names to delete them together with the video.
    if (!write_metafiles(base, entry))
        return false;
    QJsonObject values { { "size", QString::number(static_cast<qint64>(bytes)) }, { "width", QStringLiteral("1280") },
        { "height", QStringLiteral("720") }, { "bit_mode", QStringLiteral("8") }, { "frame_count", QStringLiteral("100") },
        { "time_stamp", QStringLiteral("26:348:12:00:00.000000") }, { "fps", QStringLiteral("1000") },
        { "codec", info.suffix().toUpper() }, { "metafile_count", QStringLiteral("0") }, { "raw", QStringLiteral("0") },
        { "start_frame", QStringLiteral("0") }, { "end_frame", QStringLiteral("99") } };
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() == QLatin1StringView("metafiles"))
            values.insert(QStringLiteral("metafile_count"), number_text(it.value()));
        else if (it.key() != QLatin1StringView("name") && it.key() != QLatin1StringView("bytes")
            && it.key() != QLatin1StringView("part_bytes"))
            values.insert(it.key(), it.value().isArray() || it.value().isBool() ? it.value() : QJsonValue(number_text(it.value())));
    entries.insert(path, values);
    return true;
}

// Writes one capture file whose picture depends on the camera path, so it is the same in each run.
// min_bytes is handed on to write_capture_file; on failure its message ends up in error_text.
bool MediaTree::write_media_capture(const QString& host_file, const QString& camera_path, uint32_t frames, int width,
    int height, const QJsonObject& entry, uint64_t min_bytes)
{
    RawGeometry geometry;
    geometry.width = width;
    geometry.height = height;
    geometry.bit_mode = static_cast<uint32_t>(entry.value(QLatin1StringView("bit_mode")).toInt(0));
    geometry.sensor_code = camera->register_value(0xC064).value_or(0);
    // The low byte of the sensor code tells colour from monochrome: the letter 'C' there makes the
    // frames Bayer data.
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    const RecordedCapture capture(path_seed(camera_path), frames, older, geometry);
    QDir().mkpath(QFileInfo(host_file).absolutePath());
    QString error;
    if (!write_capture_file(host_file, capture, media_capture_record(*camera, capture), MEDIA_CAPTURE_HEADER_BYTES,
            min_bytes, &error)) {
        error_text = error;
        return false;
    }
    return true;
}

// Does the two steps below in one call and then updates the free space. It adds no entry, so until
// describe is called the listing shows just what the file tells.
bool MediaTree::write_recording(
    const QString& camera_path, uint32_t frames, const RawGeometry& geometry, QString* error, const QByteArray& capture_record)
{
    const std::optional<RecordingFile> file = prepare_recording(camera_path, frames, geometry, error, capture_record);
    if (!file || !write_recording_file(*file, error))
        return false;
    update_available();
    return true;
}

// Gathers what the file needs without writing it; only its folder is made. A path on no mounted
// device is refused, even if it could be mapped to the host. error must not be null, since the
// failures store their text through it.
std::optional<MediaTree::RecordingFile> MediaTree::prepare_recording(
    const QString& camera_path, uint32_t frames, const RawGeometry& geometry, QString* error, const QByteArray& capture_record)
{
    const std::optional<QString> host_file = host_path(camera_path);
    if (!host_file || device_of(camera_path).isEmpty()) {
        *error = QStringLiteral("%1 is on no device of the camera").arg(camera_path);
        return std::nullopt;
    }
    if (!QDir().mkpath(QFileInfo(*host_file).absolutePath())) {
        *error = QStringLiteral("cannot make the folder of %1").arg(camera_path);
        return std::nullopt;
    }
    // what the camera's own sensor saw, as its live view and its memory's recordings show it
    RecordedCapture capture(camera_scene_seed(camera->identity().ip), frames, older, geometry);
    // An empty capture_record asks for the camera's standard one. It is built before the return
    // below moves capture away, because it reads the capture's geometry and timing.
    QByteArray record = capture_record.isEmpty() ? media_capture_record(*camera, capture) : capture_record;
    return RecordingFile { *host_file, std::move(capture), std::move(record) };
}

// Leaves the free space as it was, so a caller that runs the two steps itself has to see to
// update_available afterwards.
bool MediaTree::write_recording_file(const RecordingFile& file, QString* error)
{
    return write_capture_file(file.host_file, file.capture, file.record, MEDIA_CAPTURE_HEADER_BYTES, 0, error);
}

// Writes one numbered capture file: "number" 42 becomes 0000042.cap. A missing number reads as -1
// and is refused, as are sizes, frame counts and sides outside the limits checked below.
bool MediaTree::write_capture(const QString& device, const QJsonObject& entry)
{
    const int number = entry.value(QLatin1StringView("number")).toInt(-1);
    const double bytes = entry.value(QLatin1StringView("bytes")).toDouble(0);
    const int width = entry.value(QLatin1StringView("width")).toInt(64);
    const int height = entry.value(QLatin1StringView("height")).toInt(48);
    const int frames = entry.value(QLatin1StringView("frames")).toInt(3);
    const int bit_mode = entry.value(QLatin1StringView("bit_mode")).toInt(0);
    if (number < 0 || bytes < 0 || bytes > 4e9 || frames < 0 || frames > 100000 || width < 8 || height < 8
        || width > 8192 || height > 8192 || bit_mode < 0)
        return false;
    const QString path = QStringLiteral("%1/%2/%3.cap")
                             .arg(device, QLatin1StringView(CAPTURES_FOLDER))
                             .arg(number, 7, 10, QLatin1Char('0'));
    const auto host = host_path(path);
    if (!host
        || !write_media_capture(*host, path, static_cast<uint32_t>(frames), width, height, entry, static_cast<uint64_t>(bytes)))
        return false;
    // The size is read back from the disk, because "bytes" is passed to the writer as a minimum
    // and need not be the length of the finished file.
    QJsonObject values { { "size", QString::number(QFileInfo(*host).size()) }, { "width", QString::number(width) },
        { "height", QString::number(height) },
        { "bit_mode", QString::number(RawGeometry::bits_of_mode(static_cast<uint32_t>(bit_mode))) },
        { "frame_count", QString::number(frames) }, { "time_stamp", QStringLiteral("26:348:12:00:00.000000") },
        { "fps", QStringLiteral("1000") }, { "codec", QStringLiteral("CAP") }, { "metafile_count", QStringLiteral("0") },
        { "raw", QStringLiteral("1") }, { "start_frame", QStringLiteral("0") },
        { "end_frame", QString::number(std::max(frames - 1, 0)) } };
    // "bit_mode" is skipped because the entry holds the mode's code while the listing shows the
    // bits it stands for; copying it would overwrite the converted value.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != QLatin1StringView("number") && it.key() != QLatin1StringView("bytes")
            && it.key() != QLatin1StringView("frames") && it.key() != QLatin1StringView("bit_mode"))
            values.insert(it.key(), it.value().isArray() || it.value().isBool() ? it.value() : QJsonValue(number_text(it.value())));
    entries.insert(path, values);
    return true;
}

// Builds the XML listing of one folder. Nothing is returned, and *error is set, when the path does
// not exist or lies on no mounted device (ENOENT_) or is a file (ENOTDIR_); error must point to a
// variable.
std::optional<QByteArray> MediaTree::listing(const QString& camera_path, uint32_t* error) const
{
    // Trailing '/' are dropped because the keys of entries are built as folder + '/' + name; a
    // doubled '/' would miss them.
    QString folder = camera_path;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString device = device_of(folder);
    const auto host = host_path(folder);
    const QFileInfo info(host.value_or(QString()));
    if (device.isEmpty() || !host || !info.exists()) {
        *error = ENOENT_;
        return std::nullopt;
    }
    if (!info.isDir()) {
        *error = ENOTDIR_;
        return std::nullopt;
    }
    const uint64_t capacity = device_size(device);
    uint64_t files = 0;
    // Use and file count cover the whole device, whichever of its folders is listed.
    const uint64_t used = tree_bytes(*host_path(device), &files);

    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("root"));
    xml.writeAttribute(QStringLiteral("target"), folder);
    xml.writeAttribute(QStringLiteral("capacity"), QString::number(capacity));
    // The sizes are unsigned, so the comparison guards the subtraction: 1000 of capacity with 1500
    // used shows 0 and not a huge number.
    xml.writeAttribute(QStringLiteral("available"), QString::number(capacity > used ? capacity - used : 0));
    xml.writeAttribute(QStringLiteral("inodes"), QString::number(files));
    const QDir dir(*host);
    QStringList names = sorted_names(dir, QDir::Dirs | QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const QFileInfo entry_info(dir.filePath(name));
        // The camera lists its recordings; the metafiles beside them go with them.
        if (!entry_info.isDir() && metafile_number(name))
            continue;
        const bool is_folder = entry_info.isDir();
        // Configured or described values win over the disk. If there are none, size and time come
        // from the file, and a folder gives the number of files below it as its frame count.
        QJsonObject values = entries.value(path);
        if (values.isEmpty()) {
            // A file the camera wrote itself: what the file tells.
            uint64_t count = 0;
            values.insert(QStringLiteral("size"), QString::number(tree_bytes(entry_info.filePath(), &count)));
            values.insert(QStringLiteral("time_stamp"), time_stamp_of(entry_info));
            if (is_folder)
                values.insert(QStringLiteral("frame_count"), QString::number(count));
        }
        // An entry can name elements under "omit" to have them left out, which lets a
        // configuration imitate a listing with gaps.
        const QJsonArray omitted = values.value(QLatin1StringView("omit")).toArray();
        const auto omits = [&](const char* element) {
            return omitted.contains(QJsonValue(QLatin1StringView(element)));
        };
        xml.writeStartElement(is_folder ? QStringLiteral("folder") : QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("name"), name);
        // Walks the fixed list and not the object, since QJsonObject orders its keys by name and
        // the camera's order would be lost.
        for (const char* element : listing_elements)
            if (values.contains(QLatin1StringView(element)) && !omits(element))
                xml.writeTextElement(QLatin1StringView(element), values.value(QLatin1StringView(element)).toString());
        // Written just for a JSON true; a number or a text such as "1" reads as false with toBool.
        if (values.value(QLatin1StringView("incomplete")).toBool(false))
            xml.writeTextElement(QStringLiteral("incomplete"), QStringLiteral("1"));
        for (const char* element : { "start_cap", "end_cap" })
            if (values.contains(QLatin1StringView(element)) && !omits(element))
                xml.writeTextElement(QLatin1StringView(element), values.value(QLatin1StringView(element)).toString());
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

// Stores the values listing shows for a path, replacing earlier ones. Size and time stamp are
// measured now and overwrite those passed in, so call it once the files are complete. The path
// must have no trailing '/', or listing will not find the entry.
void MediaTree::describe(const QString& camera_path, QJsonObject values)
{
    const auto host = host_path(camera_path);
    if (!host)
        return;
    const QFileInfo info(*host);
    values.insert(QStringLiteral("size"), QString::number(tree_bytes(*host)));
    values.insert(QStringLiteral("time_stamp"), time_stamp_of(info));
    entries.insert(camera_path, values);
    update_available();
}

// Deletes a file or a folder with its content and returns 0 or an error number. A path equal to a
// device's own folder is refused like one that does not exist.
uint32_t MediaTree::remove(const QString& camera_path)
{
    const auto host = host_path(camera_path);
    if (!host || device_of(camera_path).isEmpty() || device_of(camera_path) == camera_path)
        return ENOENT_;
    const QFileInfo info(*host);
    // exists() follows a link, so a link whose target is gone needs the second test to be
    // deletable.
    if (!info.exists() && !info.isSymLink())
        return ENOENT_;
    // A link to a folder is removed as a link; removeRecursively is kept for real folders, so the
    // target's content stays.
    const bool removed = info.isDir() && !info.isSymLink() ? QDir(*host).removeRecursively() : QFile::remove(*host);
    if (!removed)
        return 5; // EIO
    // The values of what went, the metafiles of a video with it.
    for (auto it = entries.begin(); it != entries.end();)
        it = it.key() == camera_path || it.key().startsWith(camera_path + QLatin1Char('/')) ? entries.erase(it) : std::next(it);
    if (!info.isDir()) {
        // Cuts the extension and its dot, so "clip.mp4" leaves "clip". Metafiles that do not exist
        // make QFile::remove fail, which is ignored here.
        const QString base = camera_path.left(camera_path.size() - info.suffix().size() - 1);
        for (const char* extension : METAFILE_EXTENSIONS)
            if (const auto meta = host_path(base + QLatin1Char('.') + QLatin1StringView(extension)))
                QFile::remove(*meta);
    }
    update_available();
    return 0;
}

// Splits a file or stack into the units a copy sends: one per frame and metafile for a folder, one
// per blob for a file. An empty list means failure, with the cause in *reason. blob_bytes must be
// above 0 for a file, as the size is divided by it.
QList<CopyUnit> MediaTree::copy_units(const QString& camera_path, uint32_t blob_bytes, uint32_t position, QString* reason) const
{
    QList<CopyUnit> units;
    const auto host = host_path(camera_path);
    const QFileInfo info(host.value_or(QString()));
    if (!host || !info.exists()) {
        *reason = QStringLiteral("no such file");
        return units;
    }
    // Position 0 asks for everything. The top bit marks a request without being part of the
    // number, so 0x80000000 asks for item 0 alone and 0x80000005 for item 5.
    const bool alone = position != 0;
    const uint32_t asked = position & 0x7FFFFFFFu;
    if (info.isDir()) {
        const QDir dir(*host);
        QList<CopyUnit> metafiles;
        for (const QString& name : sorted_names(dir, QDir::Files)) {
            const QString file = dir.filePath(name);
            const auto length = static_cast<uint32_t>(QFileInfo(file).size());
            if (name.endsWith(QLatin1StringView(".cap"), Qt::CaseInsensitive)) {
                *reason = QStringLiteral("a stack of CAP files is not played");
                return {};
            }
            if (const auto number = metafile_number(name)) {
                metafiles.append({ *number, file, 0, length });
                continue;
            }
            // The number comes from the name and not from the place in the folder, so a stack that
            // starts at 5 keeps its numbers: 0000005.jpg is asked for as 5 and sent as unit 6.
            const uint32_t frame = media_file_number(name);
            if (!alone || frame == asked)
                units.append({ frame + 1, file, 0, length });
        }
        // Metafiles follow the frames, highest number first, and are left out when a single frame
        // is asked for.
        std::sort(metafiles.begin(), metafiles.end(),
            [](const CopyUnit& a, const CopyUnit& b) { return a.number > b.number; });
        if (!alone)
            units += metafiles;
        if (units.isEmpty())
            *reason = alone ? QStringLiteral("no such frame") : QStringLiteral("an empty stack");
        return units;
    }
    // A split file is its first part followed by "<name>_1.<ext>": the listing counts both.
    QString continuation;
    // A second part asked for by its own name is not searched for a further part, so it is copied
    // alone.
    if (!info.fileName().contains(QLatin1StringView("_1."))) {
        const QFileInfo second(info.dir().filePath(
            info.completeBaseName() + QStringLiteral("_1.") + info.suffix()));
        if (!info.suffix().isEmpty() && second.isFile())
            continuation = second.filePath();
    }
    const auto size = static_cast<uint64_t>(info.size())
        + (continuation.isEmpty() ? 0 : static_cast<uint64_t>(QFileInfo(continuation).size()));
    // Rounds up: 2500 bytes in blobs of 1000 make 3. An empty file still gets one unit, of length
    // 0, so it can be copied too.
    const uint64_t blobs = std::max<uint64_t>(1, (size + blob_bytes - 1) / blob_bytes);
    // A metafile keeps its own number while it fits one blob; a larger one is numbered by blob
    // like other files.
    if (const auto number = metafile_number(info.fileName()); number && blobs == 1) {
        units.append({ *number, *host, 0, static_cast<uint32_t>(size), continuation });
        return units;
    }
    // A file that fits one blob is returned whole whatever position asks for, and its number comes
    // from its name.
    if (blobs == 1) {
        units.append({ media_file_number(info.fileName()) + 1, *host, 0, static_cast<uint32_t>(size), continuation });
        return units;
    }
    for (uint64_t i = 0; i < blobs; ++i) {
        if (alone && i != asked)
            continue;
        // Offsets run over both parts together. With parts of 1500 and 1000 bytes and blobs of
        // 1000, the units start at 0, 1000 and 2000 with lengths 1000, 1000 and 500; the second
        // spans the join and the third lies wholly in the continuation.
        const uint64_t offset = i * blob_bytes;
        units.append({ static_cast<uint32_t>(i + 1), *host, offset,
            static_cast<uint32_t>(std::min<uint64_t>(blob_bytes, size - offset)), continuation });
    }
    if (units.isEmpty())
        *reason = QStringLiteral("no such blob");
    return units;
}

} // namespace emu

#include "moc_MediaTree.cpp"
