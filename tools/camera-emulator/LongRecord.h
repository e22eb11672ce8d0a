#pragma once

#include "BackgroundWriter.h"
#include "CameraConfig.h"
#include "RegisterMap.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace emu {

class CommandLog;
class EmulatedCamera;
class RecordingMemory;

// Long record is on while the mode word 0xC7B0 shows bit 26 (newer camera).
bool long_record_on(const EmulatedCamera& camera);

// The newer camera's long record: the recording goes straight to a medium in capture buffers (a
// child of the camera, found again with of()).
//
// A save request (0xC0BC) with format 10 and the autosave bit names the destination folder
// ("dstpath") and saves nothing. Armed in long record, the buffers of the last long recording are
// freed and every `buffer_frames` frames (at 0xE824, faster by the time scale) fill a buffer: a
// partition of the recording memory (0xA050 total + 1), written to the medium one after the other
// (0xC298 busy 0..100 over `write_ms`, then 0xA050 done + 1; idle when none waits). The end (the
// trigger's post-trigger frames, or 0xD310 := 0x40) keeps the rest as a last buffer: DEARMING,
// the waiting buffers written, <path>/<7-digit first>.cap made (path = <dstpath>/LR_<7-digit
// first>, first counting the camera's long recordings from 1), the status document
// {"first", "path", "status": 0} served, then LIVE (the 0xE854 event last). Without a
// destination, or with nothing recorded, the document is {"status": 2}; a file that cannot be
// made gives 6. A discard (0xD310 := 1 while armed or triggered) gives 32 (interrupted), with the
// path when a buffer reached the medium. 0xC298 := 0 cancels the writes still waiting.
//
//   0xC0E0  READMEM: one NUL byte while there is no document; else successive pieces of at most
//           512 bytes (the count read, if less). A last piece of 511 or 512 bytes is followed by
//           one NUL byte, so that a reader that takes 511 or 512 as "more follows" sees the end.
//           After the end the next read starts the document again. WRITEREG 0 discards it
//           (other values 0x8002).
//
// Underflow (set_underflow: after `after_buffers` buffers written the medium falls behind): the
// following buffers wait until `unsaved` are waiting, then 0xC298 := 0x40000000 | 12, the
// recording stops and the camera goes to REVIEW with the partial recording (the document says
// 12); acknowledging (0xC298 := 0x40000000) leaves the save state idle. The recovery request
// {"write_buffers", "save_metadata"} in 0xC0BC is then acknowledged 0x8007 and writes the waiting
// buffers as above, then idle; without an underflow pending it gets 0x8002. Log kind:
// "long_record" (what: destination, armed, buffer, written, underflow, recovery, ended,
// discarded, document, writing, superseded).
//
// The recording's CAP file is written on a thread of the camera's own ("writing" when it starts),
// and the camera answers its control channel meanwhile; what follows the file (the "ended" entry,
// the document, the state) comes once it is written, as before.
class LongRecord : public QObject {
    Q_OBJECT

public:
    static constexpr uint32_t REG_STATUS_DOCUMENT = 0xC0E0;
    static constexpr uint32_t PIECE_BYTES = 512;
    static constexpr uint32_t CAP_STACK_FORMAT = 10;
    static constexpr uint32_t AUTOSAVE_BIT = 0x04000000u;
    static constexpr uint32_t UNDERFLOW_ERROR = 12;
    static constexpr uint16_t RECOVERY_ACCEPTED = 0x8007;

    // `write_ms` is already time-scaled.
    LongRecord(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale,
        uint32_t buffer_frames, int write_ms);
    static LongRecord* of(EmulatedCamera* camera);

    // A save request with format 10 and the autosave bit while long record is on: the destination
    // folder of the next long recordings.
    void set_destination(const QString& camera_path);
    // The recovery request: the acknowledge's status.
    uint16_t recovery_requested();

    // The recorder's steps while long record is on.
    void armed();
    bool recording() const { return phase == Phase::Recording; }
    void ended();
    void discarded();

    // The control channel. lr_status {status?, path?, first? (null removes the key), bytes?
    // (a number pads the document with blanks to that length; a text gives its bytes in
    // hexadecimal verbatim), delay_ms? (the document shows that long after the end, not
    // time-scaled), now? (serve it at once)}: the next document. lr_underflow {after_buffers,
    // unsaved}. recovery_status {status}: the next recovery request's answer.
    bool set_next_document(const QJsonObject& request, QString* error);
    bool set_underflow(const QJsonObject& request, QString* error);
    bool set_recovery_status(const QJsonObject& request, QString* error);
    QJsonObject to_json() const;

private:
    enum class Phase { Idle, Recording, Ending, Underflow, Recovering };
    struct Underflow {
        uint32_t after_buffers = 0;
        uint32_t unsaved = 1;
    };

    void register_written(uint32_t address, uint32_t value);
    void tick();
    // Fills the buffers the frames so far make; false when an underflow struck.
    bool fill_buffers(uint64_t frames);
    bool stalled() const;
    bool underflow_due() const;
    void strike_underflow();
    void step_writer();
    void cancel_writes();
    void finish();
    // Writes the recording's CAP file on the medium on the writer's thread; `done` follows on this
    // loop with the outcome (false with a reason), unless a new recording has started meanwhile.
    void write_capture(std::function<void(bool written, const QString& error)> done);
    // The end of a recording kept to the medium: logged, the document served, back to LIVE.
    void report_end(uint32_t status, const QString& error);
    QByteArray compose(uint32_t status);
    void serve(const QByteArray& document);
    void serve_later(uint32_t status);
    QByteArray read_piece(uint32_t count);
    uint64_t frames_so_far() const;
    void set_state(uint32_t state);
    void set_if_changed(uint32_t address, uint32_t value);
    void note(const char* what, QJsonObject entry = {});

    EmulatedCamera* camera;
    RecordingMemory* memory;
    CommandLog& log;
    double time_scale;
    uint32_t buffer_frames;
    int write_ms;
    Phase phase = Phase::Idle;
    QString destination;
    uint32_t recordings = 0;
    uint32_t first = 0;
    QString path; // the recording's folder, empty without one
    uint64_t frames_recorded = 0;
    uint32_t filled = 0; // full buffers of this recording
    uint32_t written = 0; // buffers written to the medium in this recording
    uint32_t waiting = 0; // buffers waiting to be written
    bool writing = false;
    bool underflow_pending = false;
    std::optional<Underflow> underflow_plan;
    std::optional<uint16_t> recovery_status;
    QElapsedTimer clock;
    QElapsedTimer write_clock;
    QTimer ticker;
    // the document and the reader's place in it
    std::optional<QByteArray> document;
    qsizetype read_at = 0;
    bool end_nul_pending = false;
    // the next document's fields and form (lr_status)
    QJsonObject next_fields;
    std::optional<int> next_bytes;
    std::optional<QByteArray> next_raw;
    int next_delay_ms = 0;
    int next_nul_reads = 0;
    // a document held back until that many reads have met a NUL (nul_reads)
    std::optional<QByteArray> held_document;
    int nul_reads_left = 0;
    BackgroundWriter writer; // last: its thread ends before anything above goes
};

// The long-record status document's register (newer camera).
QList<RegisterDecl> long_record_registers(const CameraConfig& setup);

} // namespace emu
