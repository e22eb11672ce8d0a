#pragma once

#include "BackgroundWriter.h"
#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
class RecordingMemory;

// The folder of a mounted medium (bits 0-2: SD card, SSD, USB drive), empty when that medium
// is absent: the camera's save and its snapshot both write there.
QString camera_medium_folder(const EmulatedCamera& camera, uint32_t medium);

// The camera's own saves onto its media, and its autosave (a child of the camera, found again with
// of()).
//
//   0xC298  save state: 0x80000000 idle at rest; busy percent (bits 31 and 30 clear) while a save
//           runs; 0x40000000 | errno after a failed one, until acknowledged. Writing 0 (cancel) or
//           0x40000000 (acknowledge) ends any running save and leaves it idle; other values 0x8002.
//   0xC7D0  frames saved so far by the running save (event on change).
//   0xC290  older request: the command word saves 0xC2B4..0xC2B8 in format 0xC294 onto the medium
//           of bits 8-11 (0x100 SD, 0x200 SSD, 0x400 USB) in the camera's own folders; a medium
//           that 0xC068 / the media list does not report, or format 8 or 11, ends at once in
//           0x40000000 | ENODEV or EINVAL. Words with bit 27 or 28 (snapshots) are not saves;
//           0xF00 alone means "autosave to the PC": the camera waits for the program.
//   0xC29C  tag buffer of an older request (text, zero byte).
//   0xC0BC  newer request: a JSON document with "dstpath", "frame_start", "frame_end",
//           "frame_count", "format", "avi_codec", "dst_info", "save_metadata_cfg", "save_pfmd" (and
//           "tag"); acknowledged 0 and started; 0x8006 while a save runs; 0x8002 when it does not
//           parse or lacks a key.
//   0xA050  bit 31 set / cleared by writing 0x80000000 / 0 (RecordingMemory keeps it). While set a
//           finished recording enters AUTOSAVE (32). 0xC28C := 1 then refreshes 0xA054/0xA058 (the
//           current partition's range), 0xC140 and 0xC180; 0xD310 := 2 re-arms and counts the
//           partition done, 1 goes live. After a request with the autosave bit (26) the camera
//           saves each such partition itself (0xA050 bit 28 meanwhile), counts it done and re-arms:
//           the range the program named (older: 0xC2B4..0xC2B8 as they stand when the partition's
//           save starts; newer: the request's frame_start..frame_end), within the partition.
//
// The camera writes the frames as the save runs, one at a time on its own writer thread, no faster
// than the recording's frame rate (0xE824) made faster by the time scale: 0xC298 := percent and
// 0xC7D0 := frames saved count the frames written to the medium, each as an event on change only,
// and the save goes idle once its files are whole. The camera answers its control channel
// meanwhile; it holds one frame at a time, whatever the range. A request that names the medium
// itself (the newer camera's "dstpath" the medium's mount folder, every older request) saves in the
// folders the explorer lists: a stack in <medium>/DCIM/100tervk/<tag or "save">NNNN (the first
// NNNN from 0001 not taken), a video (AVI, MP4) in <medium>/px_video, any other format in a
// folder of its own as a stack; a whole stack or video is then listed with its values (size,
// geometry, frames, rate, codec, range). A "dstpath" inside the medium is the folder itself.
// Stack formats (JPEG, BMP, TIFF, DNG,
// raw TIFF) write each frame as <folder>/<7-digit frame>.<ext> with the transfer encoders. Every
// other format writes one file <folder>/<name>_<NNNNNN>.<ext>, the name being the camera's name
// (command word bit 30) and the tag joined by "_", either alone, or "kx", and NNNNNN the first
// counter from 000000 that no file of that stem takes: AVI an AVI of the frames as JPEG ("avi_codec"
// 2: bitmaps) at the word's playback rate, any other the frames' samples in order. A file that
// cannot be made or written ends the save in 0x40000000 | errno. Log kinds: "camera_save" (the
// decoded request), "camera_save_end" (outcome, files and their SHA-256), "autosave".
class CameraSave : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_DESTINATION = 0xC290;
    static constexpr uint32_t REG_FORMAT = 0xC294;
    static constexpr uint32_t REG_STATE = 0xC298;
    static constexpr uint32_t REG_TAG = 0xC29C;
    static constexpr uint32_t REG_JSON = 0xC0BC;
    static constexpr uint32_t REG_FRAMES_SAVED = 0xC7D0;
    static constexpr uint32_t REG_UPDATE_METADATA = 0xC28C;
    static constexpr uint32_t IDLE = 0x80000000u;
    static constexpr uint32_t ERROR = 0x40000000u;
    static constexpr int JSON_BYTES = 536;

    CameraSave(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale);
    ~CameraSave() override;
    static CameraSave* of(EmulatedCamera* camera);

    // The control channel's camera_save_fault: {"error": errno, "after_frames": n} ends the next
    // (or running) save in that error after n frames; {"stall": true} stops it advancing.
    bool set_fault(const QJsonObject& fault, QString* error);
    bool running() const { return active.has_value(); }
    // The most bytes of the save's frames the writer has held at once since the camera started.
    qint64 peak_bytes_held() const { return peak_held ? peak_held->load() : 0; }

private:
    struct Request {
        uint32_t word = 0;
        uint32_t format = 0;
        uint32_t first = 0;
        uint32_t last = 0;
        QString path; // camera path of the destination folder
        QString tag;
        uint32_t codec = 1; // the AVI's frames: 2 bitmaps, any other JPEG
        bool autosave = false;
        // The camera chose the folder (the request named the medium itself): the stack or the
        // video is listed with these values once it is whole.
        bool own_folder = false;
        QJsonObject listing;
    };
    // What the main loop and the writer thread share about the save being written.
    struct Job {
        std::atomic<uint32_t> allowed { 0 }; // frames the pace lets the writer have written
        std::atomic<uint32_t> written { 0 }; // frames on the medium
        std::atomic_bool cancelled { false };
        std::atomic<uint32_t> error { 0 }; // errno of a file that could not be made or written
    };

    void register_written(uint32_t address, uint32_t value);
    void event_raised(uint32_t address, uint32_t value);
    uint16_t json_written(const QByteArray& data);
    void older_request(uint32_t word);
    // 0 or the errno that ends the request at once.
    uint32_t check_request(const Request& request) const;
    // The folder the files go to: a request naming the medium itself (its mount folder, as the
    // program sends it; the older camera's always does) gets the camera's own folders: a stack
    // a folder of its own under DCIM/100tervk (<tag or "save">NNNN), a video px_video, anything
    // else a folder of its own as a stack. A folder inside the medium is used as it is.
    Request placed(Request request);
    void start(const Request& request);
    void tick();
    void end(uint32_t state_word);
    // Starts writing the save's files on the writer thread, frame by frame as the pace allows.
    void write_files();
    void files_written(const std::shared_ptr<Job>& job, const QJsonArray& files);
    void stop_writing();
    QString camera_name() const;
    void set_if_changed(uint32_t address, uint32_t value);
    void start_autosave_save();
    void rearm_after_autosave();

    EmulatedCamera* camera;
    RecordingMemory* memory;
    CommandLog& log;
    double time_scale;
    std::optional<Request> active;
    std::optional<Request> autosave_request;
    uint32_t saved = 0;
    QElapsedTimer clock;
    QTimer ticker;
    std::optional<uint32_t> fault_error;
    uint32_t fault_after = 0;
    bool fault_stall = false;
    uint32_t folder_counter = 0; // the last NNNN of a save folder the camera made
    // The save whose files are being written; its cancel stops the writing at the next frame.
    std::shared_ptr<Job> job;
    std::shared_ptr<std::atomic<qint64>> peak_held = std::make_shared<std::atomic<qint64>>(0);
    BackgroundWriter writer; // last: its thread ends before anything above goes
};

// The camera-side save's registers and buffers (declared after the recording memory's).
QList<RegisterDecl> camera_save_registers(const CameraConfig& setup);
QList<MemoryBufferDecl> camera_save_buffers(const CameraConfig& setup);

} // namespace emu
