/*
 * Carries out formats, ejects and camera-side copies on the emulated media and reports each
 * through a status word and a log line. An older camera starts a format by a register write, a
 * newer one by a JSON document that check_document judges and document_written acts on. Both ways
 * empty the device first and then enter start_format, which holds the outcome back until
 * register_read has counted enough reads. Copies arrive through FileAccess and meet in
 * copy_on_camera, whose errno goes back as the action's outcome. The free space is worked out
 * again after each change to the files.
 */
#include "MediaActions.h"

#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "FileAccess.h"
#include "JsonNumbers.h"
#include "MediaList.h"
#include "MediaTree.h"
#include "ZcpConstants.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // These are the errno numbers the camera reports, written out so that they don't depend on the
    // host's own errno values.
    constexpr uint32_t ENOENT_MEDIA = 2;
    constexpr uint32_t EIO_MEDIA = 5;
    constexpr uint32_t EINVAL_MEDIA = 22;
    constexpr uint32_t ENOSPC_MEDIA = 28;
    constexpr const char* MEDIA_ARRAYS[] = { "sdcard", "nvme", "usb" };
    // The older camera's device folders by media type bit (1 SD card, 2 SSD, 4 USB drive).
    constexpr const char* OLDER_FOLDERS[] = { "/media/sdcard", "/media/ssd", "/media/usb" };

    std::optional<QJsonObject> media_document_object(const QByteArray& data)
    {
        // The text ends at the first zero byte, because the JSON parser refuses a document with
        // other bytes behind it.
        const qsizetype end = data.indexOf('\0');
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(end < 0 ? data : data.left(end), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        return document.object();
    }

    // The array and index of the newer camera's device of that name.
    std::optional<std::pair<QString, qsizetype>> find_device(const QJsonObject& media, const QString& name)
    {
        // A device entry without a name also reads as an empty string, so an empty request would
        // otherwise match it.
        if (name.isEmpty())
            return std::nullopt;
        // The arrays are searched in this order and the first match wins if two devices share a
        // name.
        for (const char* key : MEDIA_ARRAYS) {
            const QJsonArray devices = media.value(QLatin1StringView(key)).toArray();
            for (qsizetype i = 0; i < devices.size(); ++i)
                if (devices.at(i).toObject().value(QLatin1StringView("name")).toString() == name)
                    return std::pair { QString::fromLatin1(key), i };
        }
        return std::nullopt;
    }

    // Bytes of a file or of a folder's content.
    uint64_t copied_bytes(const QString& host_path)
    {
        // A path that doesn't exist counts as 0 bytes. For a folder only the files at any depth
        // are summed; the folders themselves cost nothing.
        const QFileInfo info(host_path);
        if (!info.isDir())
            return info.exists() ? static_cast<uint64_t>(info.size()) : 0;
        uint64_t total = 0;
        QDirIterator it(host_path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            total += static_cast<uint64_t>(it.nextFileInfo().size());
        return total;
    }

    bool copy_one_file(const QString& from, const QString& to)
    {
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy doesn't overwrite, so an existing target has to go first.
        if (QFileInfo::exists(to) && !QFile::remove(to))
            return false;
        return QFile::copy(from, to);
    }

    // The metafiles beside a file: {source, destination} host paths of those present.
    QList<std::pair<QString, QString>> metafiles_beside(const MediaTree& tree, const QString& source, const QString& destination)
    {
        QList<std::pair<QString, QString>> found;
        const QString suffix = QFileInfo(source).suffix();
        if (suffix.isEmpty())
            return found;
        // Cuts the suffix and its dot: "/media/sd0/a.cap" has 16 characters, less 3 and 1 leaves
        // the 12 of "/media/sd0/a", to which each metafile extension is then added.
        const QString source_base = source.left(source.size() - suffix.size() - 1);
        const QString destination_suffix = QFileInfo(destination).suffix();
        const QString destination_base = destination.left(destination.size() - destination_suffix.size() - 1);
        for (const char* extension : METAFILE_EXTENSIONS) {
            const QString dot_extension = QLatin1Char('.') + QLatin1StringView(extension);
            const auto from = tree.host_path(source_base + dot_extension);
            const auto to = tree.host_path(destination_base + dot_extension);
            // The last condition matters when the copied file is itself a metafile: it must not
            // appear a second time as its own companion.
            if (from && to && QFileInfo(*from).isFile() && source_base + dot_extension != source)
                found.append({ *from, *to });
        }
        return found;
    }

} // namespace

QList<MemoryBufferDecl> media_action_buffers(const CameraConfig& setup)
{
    // An older camera gets no such buffer, since its format code comes through REG_FORMAT.
    if (setup.identity.generation() == Generation::Older)
        return {};
    return { MemoryBufferDecl {
        MediaActions::BUFFER_MEDIA_ACTION, QStringLiteral("media_action"), MediaActions::MEDIA_ACTION_BYTES, true, {} } };
}

uint32_t copy_on_camera(MediaTree& tree, const QString& source, const QString& destination)
{
    const QString source_device = tree.device_of(source);
    const QString destination_device = tree.device_of(destination);
    const auto from = tree.host_path(source);
    const auto to = tree.host_path(destination);
    // Both paths must lie below a device folder. The device folder itself is refused on either
    // side, so a whole device can be neither copied nor replaced.
    if (source_device.isEmpty() || destination_device.isEmpty() || !from || !to || source == source_device
        || destination == destination_device)
        return ENOENT_MEDIA;
    const QFileInfo info(*from);
    if (!info.exists())
        return ENOENT_MEDIA;
    // Replacing removes the target first, so copying a path onto itself would destroy the source.
    // The added slash limits the second test to real children: from "/media/sd0/a",
    // "/media/sd0/a/b" is refused but "/media/sd0/ab" is not.
    if (destination == source || destination.startsWith(source + QLatin1Char('/')))
        return EINVAL_MEDIA;
    // The metafiles of a folder's files lie inside the folder and are copied with it, so only a
    // single file needs the search.
    const QList<std::pair<QString, QString>> metafiles
        = info.isDir() ? QList<std::pair<QString, QString>> {} : metafiles_beside(tree, source, destination);
    uint64_t needed = copied_bytes(*from);
    for (const auto& [meta_from, meta_to] : metafiles)
        needed += copied_bytes(meta_from);
    // The room is checked before anything is removed, so a refused copy leaves the destination as
    // it was. The comparison avoids an unsigned wrap when more is used than the device holds: size
    // 100 and used 120 give 0 free, not a huge number.
    const uint64_t size = tree.device_size(destination_device);
    const uint64_t used = tree.used_bytes(destination_device);
    if (needed > (size > used ? size - used : 0))
        return ENOSPC_MEDIA;
    bool copied = true;
    if (info.isDir()) {
        // An existing folder is replaced as a whole, not merged, so files found only in the old
        // one disappear.
        if (QFileInfo::exists(*to))
            QDir(*to).removeRecursively();
        // Needed for a source folder without files, for which the loop below would create nothing.
        QDir().mkpath(*to);
        QDirIterator it(*from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // Stops at the first file that fails; what was copied until then stays in place.
        while (it.hasNext() && copied) {
            const QString file = it.next();
            copied = copy_one_file(file, *to + QLatin1Char('/') + QDir(*from).relativeFilePath(file));
        }
    } else {
        copied = copy_one_file(*from, *to);
        for (const auto& [meta_from, meta_to] : metafiles)
            copied = copied && copy_one_file(meta_from, meta_to);
    }
    // Runs after a failed copy too, because part of the files may already have been written or
    // removed.
    tree.update_available();
    return copied ? 0 : EIO_MEDIA;
}

// The camera becomes the QObject parent and so deletes this object. A negative read count becomes
// 0, which makes a format show its outcome at once.
MediaActions::MediaActions(EmulatedCamera* camera, CommandLog& log, int format_reads)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , format_reads(std::max(format_reads, 0))
{
    // of() finds the object by this name, so the two strings must stay the same.
    setObjectName(QStringLiteral("media_actions"));
    // Direct: the word a read took is counted before the next command is handled, and the format
    // starts before its write is acknowledged.
    connect(camera, &EmulatedCamera::register_read, this, &MediaActions::register_read);
    // Looked up only once, here: without a file access at this moment the copy actions are not
    // registered, while formats and ejects still work.
    FileAccess* access = FileAccess::of(camera);
    if (camera->generation() == Generation::Older) {
        connect(camera, &EmulatedCamera::register_written, this, [this](uint32_t address, uint32_t value) {
            if (address == REG_FORMAT)
                format_code_written(value);
        });
        // Bits 8 to 10 of the action carry the media type bit of the destination, which copy_older
        // takes out again.
        if (access)
            for (const uint32_t action : { 0x102u, 0x202u, 0x402u })
                access->add_path_action(action, [this, action](const QString& path) { return copy_older(action, path); });
        return;
    }
    connect(camera, &EmulatedCamera::memory_written, this, &MediaActions::document_written);
    camera->set_memory_write_check(BUFFER_MEDIA_ACTION, [this](const QByteArray& data) { return check_document(data); });
    // ACTION_COPY and ACTION_FORMAT are both 2; they are told apart by the way they come in, a
    // file access request here and the media action buffer for the format.
    if (access)
        access->add_request_action(ACTION_COPY,
            { [](const QJsonObject& request) -> uint16_t {
                 // Only the presence of both paths decides the acknowledge status. A path that
                 // turns out to be wrong is reported later, as the outcome of copy_newer.
                 const bool paths = !request.value(QLatin1StringView("srcpath")).toString().isEmpty()
                     && !request.value(QLatin1StringView("dstpath")).toString().isEmpty();
                 return paths ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
             },
                [this](const QJsonObject& request) { return copy_newer(request); } });
}

MediaActions* MediaActions::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<MediaActions*>(QStringLiteral("media_actions"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Holds one fault at a time, so a second call before the next successful format replaces the
// first. Code 0 is refused because it would look like success in the final word. On failure the
// text goes to error, which must not be null.
bool MediaActions::add_fault(const QJsonObject& json, QString* error)
{
    const auto code = json_u32(json.value(QLatin1StringView("code")));
    if (!code || *code < 1 || *code > 0xFF) {
        *error = QStringLiteral("format_fault needs \"code\" (1 .. 255)");
        return false;
    }
    fault_code = *code;
    return true;
}

void MediaActions::log_action(const QJsonObject& fields)
{
    // The two fixed fields are inserted last and replace fields of the same name from the caller.
    QJsonObject entry = fields;
    entry.insert(QStringLiteral("kind"), QStringLiteral("media_action"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    log.write(entry);
}

// Judges a document without changing anything. The device has to be in the current media list, but
// it need not be mounted.
uint16_t MediaActions::check_document(const QByteArray& data) const
{
    const auto document = media_document_object(data);
    if (!document)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    const auto action = json_u32(document->value(QLatin1StringView("action")));
    const auto device = find_device(camera->media_devices(), document->value(QLatin1StringView("device")).toString());
    if (!action || !device)
        return Z::GEV_STATUS_INVALID_PARAMETER;
    // The array a device stands in decides its kind, so only entries under "usb" can be ejected.
    if (*action == ACTION_EJECT)
        return device->first == QLatin1StringView("usb") ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    if (*action == ACTION_FORMAT)
        return json_u32(document->value(QLatin1StringView("format"))) ? Z::GEV_STATUS_SUCCESS : Z::GEV_STATUS_INVALID_PARAMETER;
    return Z::GEV_STATUS_INVALID_PARAMETER;
}

void MediaActions::document_written(uint32_t selector, const QByteArray& data)
{
    // The signal reports writes to other memory buffers as well.
    if (selector != BUFFER_MEDIA_ACTION)
        return;
    const auto document = media_document_object(data);
    if (!document)
        return;
    const uint32_t action = json_u32(document->value(QLatin1StringView("action"))).value_or(0);
    const QString name = document->value(QLatin1StringView("device")).toString();
    QJsonObject media = camera->media_devices();
    const auto device = find_device(media, name);
    if (!device)
        return;
    // Qt's JSON containers are values: the object is a copy, so a change reaches the camera only
    // after it is put back into the array, the array into the list and the list into
    // replace_media.
    QJsonArray devices = media.value(device->first).toArray();
    QJsonObject object = devices.at(device->second).toObject();
    // Kept before an eject clears the field, because the log line names the folder that was
    // unmounted.
    const QString folder = object.value(QLatin1StringView("mountdir")).toString();
    if (action == ACTION_EJECT) {
        object.insert(QStringLiteral("mountdir"), QString());
        devices.replace(device->second, object);
        media.insert(device->first, devices);
        camera->replace_media(media); // the media word follows the mounted devices, with its event
        log_action({ { QStringLiteral("action"), QStringLiteral("eject") }, { QStringLiteral("device"), name },
            { QStringLiteral("mountdir"), folder } });
        return;
    }
    if (action != ACTION_FORMAT)
        return;
    const uint32_t code = json_u32(document->value(QLatin1StringView("format"))).value_or(0);
    const QString label = document->value(QLatin1StringView("label")).toString();
    // A document without a label clears the old one.
    object.insert(QStringLiteral("label"), label);
    devices.replace(device->second, object);
    media.insert(device->first, devices);
    // Has to come before empty_device: this list was taken earlier and still holds the old
    // "avail", which would overwrite the value worked out after the emptying.
    camera->replace_media(media);
    empty_device(folder);
    log_action({ { QStringLiteral("action"), QStringLiteral("format") }, { QStringLiteral("device"), name },
        { QStringLiteral("format"), hex_text(code) }, { QStringLiteral("label"), label }, { QStringLiteral("mountdir"), folder } });
    start_format(code, FORMAT_DONE);
}

void MediaActions::format_code_written(uint32_t code)
{
    // Code 0x802 has type 2, so it means index 1, "/media/ssd", with the sanitize bit set. Type 0
    // or a mix such as 3 gives -1 and ends like an absent device.
    const uint32_t type = code & 0x7;
    const uint32_t present = camera->register_value(REG_MEDIA_STATUS).value_or(0);
    const int index = type == 1 ? 0 : type == 2 ? 1 : type == 4 ? 2 : -1;
    const bool found = index >= 0 && (present & type) != 0;
    const QString folder = found ? QLatin1StringView(OLDER_FOLDERS[index]) : QString();
    if (found)
        empty_device(folder);
    log_action({ { QStringLiteral("action"), QStringLiteral("format") }, { QStringLiteral("format"), hex_text(code) },
        { QStringLiteral("mountdir"), folder } });
    // For an absent device this is 0x80000000 | 2 = 0x80000002, and nothing has been emptied.
    start_format(code, found ? FORMAT_DONE : FORMAT_DONE | ENOENT_MEDIA);
}

void MediaActions::empty_device(const QString& device_folder)
{
    MediaTree* tree = MediaTree::of(camera);
    if (device_folder.isEmpty() || !tree)
        return;
    const auto host = tree->host_path(device_folder);
    if (!host)
        return;
    // The names are collected before the first removal, so the deletions don't disturb the
    // listing.
    const QStringList names = QDir(*host).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        tree->remove(device_folder + QLatin1Char('/') + name);
    for (const char* folder : { MediaTree::STACKS_FOLDER, MediaTree::VIDEOS_FOLDER, MediaTree::CAPTURES_FOLDER })
        QDir().mkpath(*host + QLatin1Char('/') + QLatin1StringView(folder));
    tree->update_available();
}

void MediaActions::start_format(uint32_t code, uint32_t outcome)
{
    // Only a format that would succeed uses up the fault: code 5 gives 0x80000005 once and the
    // next format is normal again. An absent device keeps its own outcome and leaves the fault
    // waiting.
    if (fault_code && outcome == FORMAT_DONE)
        outcome = FORMAT_DONE | *std::exchange(fault_code, std::nullopt);
    final_word = outcome;
    // With format_reads 3 a plain format reads 0 three times and a sanitizing one twelve times. A
    // format started during another replaces both its count and its outcome.
    reads_left = format_reads * ((code & FORMAT_SANITIZE) ? 4 : 1);
    camera->set_register_quietly(REG_FORMAT, reads_left > 0 ? 0 : final_word);
}

void MediaActions::register_read(uint32_t address)
{
    // With no reads left the register already holds the final word, and further reads leave it
    // alone.
    if (address != REG_FORMAT || reads_left <= 0)
        return;
    // The read being counted has already taken its 0, so the outcome appears with the read after
    // it.
    if (--reads_left == 0)
        camera->set_register_quietly(REG_FORMAT, final_word);
}

// Keeps the path below the device and changes only the device folder. Action 0x202 gives bit 2 and
// "/media/ssd", so "/media/sdcard/videos/a.cap" goes to "/media/ssd/videos/a.cap". A copy to the
// device the file is already on has equal paths and ends in 22.
uint32_t MediaActions::copy_older(uint32_t action, const QString& path)
{
    MediaTree* tree = MediaTree::of(camera);
    if (!tree)
        return ENOENT_MEDIA;
    const uint32_t destination_bit = (action >> 8) & 0x7;
    const int index = destination_bit == 1 ? 0 : destination_bit == 2 ? 1 : 2;
    const QString destination_device = QLatin1StringView(OLDER_FOLDERS[index]);
    const QString source_device = tree->device_of(path);
    // copy_on_camera is called only with a known source device, because the cut by its length
    // would otherwise keep the whole path.
    const uint32_t outcome = source_device.isEmpty() || !tree->device_folders().contains(destination_device)
        ? ENOENT_MEDIA
        : copy_on_camera(*tree, path, destination_device + path.mid(source_device.size()));
    log_action({ { QStringLiteral("action"), QStringLiteral("copy") }, { QStringLiteral("srcpath"), path },
        { QStringLiteral("dstpath"), source_device.isEmpty() ? QString() : destination_device + path.mid(source_device.size()) },
        { QStringLiteral("outcome"), static_cast<int>(outcome) } });
    return outcome;
}

uint32_t MediaActions::copy_newer(const QJsonObject& request)
{
    MediaTree* tree = MediaTree::of(camera);
    const QString source = request.value(QLatin1StringView("srcpath")).toString();
    const QString destination = request.value(QLatin1StringView("dstpath")).toString();
    // Without a media tree the copy ends in ENOENT_MEDIA and is still logged.
    const uint32_t outcome = tree ? copy_on_camera(*tree, source, destination) : ENOENT_MEDIA;
    log_action({ { QStringLiteral("action"), QStringLiteral("copy") }, { QStringLiteral("srcpath"), source },
        { QStringLiteral("dstpath"), destination }, { QStringLiteral("outcome"), static_cast<int>(outcome) } });
    return outcome;
}

} // namespace emu

#include "moc_MediaActions.cpp"
