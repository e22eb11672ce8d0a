#pragma once

#include "RawFrame.h"
#include "RecordedCapture.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace emu {

class CommandLog;
class EmulatedCamera;
struct CameraConfig;

// Where a file of the camera lies on the emulator's disk: the media root followed by the camera
// path. Nothing for a path that is not absolute or has an empty, "." or ".." component, a
// backslash or a NUL (it would lead out of the root). Every emulator class that touches the
// camera's media goes through this one mapping.
std::optional<QString> media_host_path(const QString& media_root, const QString& camera_path);

// The camera's file number of a name as its own tools count it: the digits before the last '.',
// a split part's "_1" skipped; 0 without digits.
uint32_t media_file_number(const QString& name);

// The synthetic scene's seed of a file on the camera's media (the same in every run).
uint32_t media_file_seed(const QString& camera_path);

// The sequence numbers of the metafiles in a copy: txt, cfg, xml, pm.
inline constexpr uint32_t METAFILE_NUMBERS[4] = { 0xFFFFFFFFu, 0xFFFFFFFEu, 0xFFFFFFFDu, 0xFFFFFFFCu };
inline constexpr const char* METAFILE_EXTENSIONS[4] = { "txt", "cfg", "xml", "pm" };
// The sequence number of a metafile's extension; nothing for other files.
std::optional<uint32_t> metafile_number(const QString& name);

// One unit of a copy over the stream (mode 5): `length` bytes of a file on disk from `offset`,
// numbered as the camera numbers it.
struct CopyUnit {
    uint32_t number = 0;
    QString host_file;
    uint64_t offset = 0;
    uint32_t length = 0;
    // A split file's second part ("<name>_1.<ext>"): the bytes past the end of host_file are read
    // from it, so the file goes out whole as the listing counts it.
    QString continuation;
};

// The camera's media as files on disk (a child of the camera, found again with of()).
//
// Each device's files live under the media root followed by its camera path: on an older camera
// /media/sdcard, /media/ssd or /media/usb by the 0xC068 bits, on a newer camera the device's
// "mountdir". The root is the camera's "media_root", or a temporary folder the emulator makes
// and removes.
//
// Every device present at start holds the folders DCIM/100tervk, px_video and captures.
// "media_files" {camera path: {"stacks": [...], "stills": [...], "videos": [...], "captures":
// [...]}} is written at start:
//   stack   DCIM/100tervk/<name>/NNNNNNN.<ext> drawn from the synthetic scene in its "codec"
//           (JPEG, BMP, PNG, TIFF; CAPSTK: CAP files, see capture) at "width" x "height", "frames" frames
//           from "start_frame"; its metafiles inside the folder as <name>.<ext>;
//   still   DCIM/100tervk/<name>;
//   video   px_video/<name> of "bytes" bytes (MediaFolder::byte_at), with "part_bytes" a second
//           part <base>_1.<ext>; its metafiles beside it as <base>.<ext>;
//   capture captures/NNNNNNN.cap ("number"): a CAP file of the camera's generation that the CAP
//           reader opens, "frames" frames (default 3) drawn from the synthetic scene at "width" x
//           "height" (default 64 x 48) in "bit_mode" (default 0, 8 bits), padded with zeros to
//           "bytes" when that is more (the camera writes its memory whole). A CAPSTK stack's
//           files are captures of one frame each at the stack's size.
// Metafiles: "metafiles" is the flag word (newer: txt 1, cfg 2, xml 4, pm 8) or the count
// (older: txt, cfg, xml in turn). The listing's values come from the entry ("size", "width",
// "height", "bit_mode", "frame_count", "time_stamp", "fps", "codec", "metafile_count", "raw",
// "start_frame", "end_frame", "comment"); "incomplete": true and "omit": [element names] make
// bad entries. Files without an entry (the camera's own copies) take their values from the file.
// The stream settings' flat "media" list is written into the tree too.
class MediaTree : public QObject {
    Q_OBJECT

public:
    static constexpr const char* STACKS_FOLDER = "DCIM/100tervk";
    static constexpr const char* VIDEOS_FOLDER = "px_video";
    static constexpr const char* CAPTURES_FOLDER = "captures";
    static constexpr uint32_t ENOENT_ = 2;
    static constexpr uint32_t ENOTDIR_ = 20;

    MediaTree(EmulatedCamera* camera, CommandLog& log, const CameraConfig& setup);
    ~MediaTree() override;
    static MediaTree* of(EmulatedCamera* camera);

    QString root() const { return media_root; }
    bool ready() const { return written; }
    QString setup_error() const { return error_text; }
    std::optional<QString> host_path(const QString& camera_path) const { return media_host_path(media_root, camera_path); }
    // The camera paths of the devices present now.
    QStringList device_folders() const;

    // The listing document of a folder (entries in name order), or an errno.
    std::optional<QByteArray> listing(const QString& camera_path, uint32_t* error) const;
    // Deletes a file or a folder with its content; 0 or an errno.
    uint32_t remove(const QString& camera_path);
    // The units of a stream copy of a file or a stack folder (mode 5); `position` is 0xD518.
    // Empty, with a reason, for a missing path or a stack of CAP files.
    QList<CopyUnit> copy_units(const QString& camera_path, uint32_t blob_bytes, uint32_t position, QString* reason) const;
    // Bytes in use on the device holding the camera path.
    uint64_t used_bytes(const QString& device_folder) const;
    uint64_t device_size(const QString& device_folder) const;
    // The device folder holding a camera path (empty for none).
    QString device_of(const QString& camera_path) const;
    // Writes a recording the camera made itself as a CAP file of its generation at a camera path
    // (folders made as needed): `frames` frames of the camera's own scene (camera_scene_seed, as
    // its live view and its memory's recordings have it) in `geometry`, with the given
    // capture record (empty: one naming the camera only). False with a reason.
    bool write_recording(const QString& camera_path, uint32_t frames, const RawGeometry& geometry, QString* error,
        const QByteArray& capture_record = {});
    // The same in two steps, for a writer thread: prepare_recording (on the main loop) makes the
    // file's folders and gathers what goes into it; write_recording_file (on any thread) writes
    // it, touching nothing of the camera; update_available follows on the main loop.
    struct RecordingFile {
        QString host_file;
        RecordedCapture capture;
        QByteArray record;
    };
    std::optional<RecordingFile> prepare_recording(const QString& camera_path, uint32_t frames,
        const RawGeometry& geometry, QString* error, const QByteArray& capture_record = {});
    static bool write_recording_file(const RecordingFile& file, QString* error);
    // The newer camera's media list follows the bytes on its devices (after the camera's own
    // changes: copies, formats).
    void update_available();
    // The listing values of something the camera saved itself at a camera path (a stack's folder,
    // a video): "size" and "time_stamp" as the medium has them, the rest as given. Then the
    // media list follows the bytes used.
    void describe(const QString& camera_path, QJsonObject values);

private:
    bool write_files(const QJsonObject& files, const QJsonArray& flat);
    bool write_stack(const QString& device, const QJsonObject& entry);
    bool write_video(const QString& device, const QJsonObject& entry);
    bool write_still(const QString& device, const QJsonObject& entry);
    bool write_capture(const QString& device, const QJsonObject& entry);
    // A CAP file of `frames` frames drawn from the synthetic scene at width x height ("bit_mode" of
    // the entry), in the camera's generation, at least `min_bytes` long.
    bool write_media_capture(const QString& host_file, const QString& camera_path, uint32_t frames, int width, int height,
        const QJsonObject& entry, uint64_t min_bytes);
    bool write_metafiles(const QString& camera_base, const QJsonObject& entry);

    EmulatedCamera* camera;
    CommandLog& log;
    bool older;
    std::unique_ptr<QTemporaryDir> temporary;
    QString media_root;
    bool written = false;
    QString error_text;
    // the listing values of the configured entries, by camera path
    QHash<QString, QJsonObject> entries;
};

} // namespace emu
