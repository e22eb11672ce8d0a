/*
 * Runs a long recording on a 10 ms ticker that turns elapsed time into filled buffers, plays their
 * writing one at a time and, when none is left, makes the capture file and serves a status
 * document. The recorder enters through armed(), ended() and discarded(); tick() then drives
 * fill_buffers(), step_writer() and the closing step of the current phase. The counters filled,
 * waiting and written, with the phase, carry the state between ticks. Only the file is written on
 * another thread, and its outcome returns on the object's own loop.
 */
#include "LongRecord.h"

#include "CameraSave.h"
#include "CameraWindowRegisters.h"
#include "CaptureRecord.h"
#include "CaptureMode.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "JsonNumbers.h"
#include "MediaTree.h"
#include "RawFrame.h"
#include "Recorder.h"
#include "RecordingMemory.h"
#include "ZcpConstants.h"

#include <QDateTime>
#include <QJsonDocument>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>

namespace emu {

namespace Z = KX_COMM::ZCP;

namespace {

    // The first three are camera states for REG_CAMERA_STATE; the three below are "status" values
    // of the served document, where 0 stands for a complete recording.
    constexpr uint32_t kLrLive = 1, kLrReview = 8, kLrDearming = 0x40;
    constexpr uint32_t kLrNoFile = 2, kLrDeviceLost = 6, kLrInterrupted = 32;
    // The recording's CAP file holds its first frames only: the emulator draws them on demand.
    constexpr uint64_t kLrCaptureFrames = 2;

    // Only checks the write: 0 is stored and register_written() then drops the document, any other
    // value is refused and leaves the document in place.
    uint16_t write_status_document(const RegisterContext&, uint32_t value, uint32_t& stored)
    {
        if (value != 0)
            return Z::GEV_STATUS_INVALID_PARAMETER;
        stored = 0;
        return Z::GEV_STATUS_SUCCESS;
    }

    // With bit 31 set the lower bits are a rate in 1/65536 frames per second, otherwise the word
    // is whole frames per second: 0x80008000 gives 0.5, 1000 gives 1000.
    double lr_frames_per_second(uint32_t rate)
    {
        if (rate & 0x80000000u)
            return static_cast<double>(rate & 0x7FFFFFFFu) / 65536.0;
        return static_cast<double>(rate);
    }

    // A progress value of 0 to 100 has both top bits clear; the underflow error word, 0x40000000
    // with a code, has not. Callers use this to put back idle without wiping an error the client
    // has yet to acknowledge.
    bool is_busy_word(uint32_t word) { return (word & 0xC0000000u) == 0; }

} // namespace

bool long_record_on(const EmulatedCamera& camera)
{
    return camera.generation() == Generation::Newer
        && (camera.register_value(CaptureMode::REG_LTR_MODE).value_or(0) & CaptureMode::STREAMING) != 0;
}

QList<RegisterDecl> long_record_registers(const CameraConfig& setup)
{
    if (setup.identity.generation() != Generation::Newer)
        return {};
    return { RegisterDecl { LongRecord::REG_STATUS_DOCUMENT, QLatin1StringView("zzlr_json"), Access::ReadWrite,
        Guard::Controlled, 0, nullptr, write_status_document } };
}

// Unusable settings are replaced here so that later code needs no checks: buffer_frames is a
// divisor and must be at least 1, and a time scale of 0 or less becomes 1.
LongRecord::LongRecord(EmulatedCamera* camera, RecordingMemory* memory, CommandLog& log, double time_scale,
    uint32_t buffer_frames, int write_ms)
    : QObject(camera)
    , camera(camera)
    , memory(memory)
    , log(log)
    , time_scale(time_scale > 0.0 ? time_scale : 1.0)
    , buffer_frames(std::max<uint32_t>(buffer_frames, 1))
    , write_ms(std::max(write_ms, 0))
    , writer(QStringLiteral("lr %1").arg(camera->address().toString().section(QLatin1Char('.'), -1)), this)
{
    // of() finds the object by this name among the camera's direct children, so the two must
    // match.
    setObjectName(QStringLiteral("long_record"));
    ticker.setInterval(10);
    connect(&ticker, &QTimer::timeout, this, &LongRecord::tick);
    // Direct: a discarded document is gone for the very next read.
    connect(camera, &EmulatedCamera::register_written, this, &LongRecord::register_written);
    camera->set_memory_reader(REG_STATUS_DOCUMENT, [this](uint32_t count) { return read_piece(count); });
}

LongRecord* LongRecord::of(EmulatedCamera* camera)
{
    return camera ? camera->findChild<LongRecord*>(QStringLiteral("long_record"), Qt::FindDirectChildrenOnly) : nullptr;
}

void LongRecord::note(const char* what, QJsonObject entry)
{
    entry.insert(QStringLiteral("kind"), QStringLiteral("long_record"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    entry.insert(QStringLiteral("what"), QLatin1StringView(what));
    log.write(entry);
}

void LongRecord::set_if_changed(uint32_t address, uint32_t value)
{
    if (camera->register_value(address) != value)
        camera->change_register(address, value);
}

void LongRecord::set_state(uint32_t state)
{
    const uint32_t before = camera->register_value(REG_CAMERA_STATE).value_or(0);
    if (before == state)
        return;
    log.write({ { QStringLiteral("kind"), QStringLiteral("state") },
        { QStringLiteral("camera"), camera->address().toString() }, { QStringLiteral("from"), hex_text(before) },
        { QStringLiteral("state"), hex_text(state) } });
    camera->change_register(REG_CAMERA_STATE, state);
}

void LongRecord::set_destination(const QString& camera_path)
{
    destination = camera_path;
    while (destination.size() > 1 && destination.endsWith(QLatin1Char('/')))
        destination.chop(1);
    note("destination", { { QStringLiteral("path"), destination } });
}

void LongRecord::register_written(uint32_t address, uint32_t value)
{
    if (address == REG_STATUS_DOCUMENT && value == 0) {
        const bool had = document.has_value() || held_document.has_value();
        document.reset();
        held_document.reset();
        read_at = 0;
        end_nul_pending = false;
        if (had)
            note("document", { { QStringLiteral("discarded"), true } });
    } else if (address == CameraSave::REG_STATE && value == 0) {
        cancel_writes();
    }
}

// Derived from the clock at each call and not counted up, so a late tick loses no frames. 500 ms
// at 1000 frames per second with a time scale of 0.1 give 5000; a missing rate register gives 0.
uint64_t LongRecord::frames_so_far() const
{
    const double rate = lr_frames_per_second(camera->register_value(0xE824).value_or(0));
    const double frames = std::floor(static_cast<double>(clock.elapsed()) / 1000.0 * rate / time_scale);
    return frames > 0 ? static_cast<uint64_t>(frames) : 0;
}

void LongRecord::armed()
{
    if (!long_record_on(*camera))
        return;
    // the buffers of the last long recording are on its medium or were given up
    memory->free_all();
    underflow_pending = false;
    writing = false;
    waiting = 0;
    filled = 0;
    written = 0;
    frames_recorded = 0;
    // The number also identifies the recording to a file job still running: write_capture()
    // compares it with its own and drops the old outcome.
    first = ++recordings;
    // The third recording to "/media/usb" gets "/media/usb/LR_0000003"; an empty path later makes
    // finish() report that there is no file.
    path = destination.isEmpty() ? QString()
                                 : QStringLiteral("%1/LR_%2").arg(destination).arg(first, 7, 10, QLatin1Char('0'));
    phase = Phase::Recording;
    clock.start();
    ticker.start();
    note("armed", { { QStringLiteral("destination"), destination }, { QStringLiteral("path"), path },
                      { QStringLiteral("first"), static_cast<qint64>(first) } });
}

// Brings the count of full buffers up to what the frames make, several in one call if a tick came
// late: 2500 frames in buffers of 1000 give a target of 2, and the other 500 wait for ended().
bool LongRecord::fill_buffers(uint64_t frames)
{
    const uint64_t target = frames / buffer_frames;
    while (filled < target) {
        if (underflow_plan && filled >= underflow_plan->after_buffers + underflow_plan->unsaved)
            break; // the camera's memory holds no more while the medium is behind
        memory->add(Partition { buffer_frames, 0, false, QDateTime::currentDateTimeUtc() });
        ++filled;
        ++waiting;
        note("buffer", { { QStringLiteral("filled"), static_cast<qint64>(filled) } });
    }
    return true;
}

// From here on step_writer() starts no write, while buffers go on filling; with after_buffers 0
// that holds from the first one.
bool LongRecord::stalled() const
{
    return underflow_plan && written >= underflow_plan->after_buffers;
}

bool LongRecord::underflow_due() const
{
    if (!stalled() || writing || waiting == 0)
        return false;
    // Once the recording is ending no further buffer arrives, so a smaller number is enough;
    // otherwise the stalled writer would keep the Ending phase open for good.
    return waiting >= underflow_plan->unsaved || phase == Phase::Ending;
}

void LongRecord::step_writer()
{
    if (writing) {
        const qint64 elapsed = write_clock.elapsed();
        // At 50 ms of a 200 ms write this is 25. With write_ms 0 a write is complete at the next
        // call, and the division is avoided.
        const uint32_t percent = write_ms <= 0 ? 100u : static_cast<uint32_t>(std::min<qint64>(100, elapsed * 100 / write_ms));
        set_if_changed(CameraSave::REG_STATE, percent);
        if (percent < 100)
            return;
        writing = false;
        waiting = waiting > 0 ? waiting - 1 : 0;
        ++written;
        memory->mark_oldest_unsaved_saved();
        note("written", { { QStringLiteral("written"), static_cast<qint64>(written) } });
    }
    if (waiting > 0 && !stalled()) {
        writing = true;
        write_clock.start();
        set_if_changed(CameraSave::REG_STATE, 0);
        return;
    }
    if (is_busy_word(camera->register_value(CameraSave::REG_STATE).value_or(CameraSave::IDLE)))
        set_if_changed(CameraSave::REG_STATE, CameraSave::IDLE);
}

void LongRecord::tick()
{
    if (phase == Phase::Recording)
        fill_buffers(frames_so_far());
    step_writer();
    if ((phase == Phase::Recording || phase == Phase::Ending) && underflow_due()) {
        strike_underflow();
        return;
    }
    if (phase == Phase::Ending && waiting == 0 && !writing) {
        finish();
    } else if (phase == Phase::Recovering && waiting == 0 && !writing) {
        phase = Phase::Idle;
        ticker.stop();
        // Cleared once the last buffer is out, so a further recovery request is refused until the
        // next underflow; a cancelled recovery does not get here and can be asked for again.
        underflow_pending = false;
        const auto recovered = [this](bool kept, const QString& error) {
            note("recovery", { { QStringLiteral("outcome"), QStringLiteral("written") },
                                 { QStringLiteral("written"), static_cast<qint64>(written) },
                                 { QStringLiteral("error"), kept ? QString() : error } });
            set_if_changed(CameraSave::REG_STATE, CameraSave::IDLE);
        };
        if (written == 0)
            recovered(true, QString());
        else
            write_capture(recovered);
    }
}

// Stops the recording with part of its buffers unwritten. They stay in the recording memory as
// unsaved partitions, from which recovery_requested() counts them again.
void LongRecord::strike_underflow()
{
    if (phase == Phase::Recording) {
        frames_recorded = frames_so_far();
        if (Recorder* recorder = Recorder::of(camera))
            recorder->stop_recording();
    }
    phase = Phase::Underflow;
    ticker.stop();
    writing = false;
    const uint32_t unsaved = waiting;
    waiting = 0; // they stay unsaved in the recording memory
    // Without the plan stalled() is false again, which lets a recovery write the buffers.
    underflow_plan.reset();
    underflow_pending = true;
    const auto stopped = [this, unsaved](bool kept, const QString& error) {
        if (!kept)
            note("ended", { { QStringLiteral("error"), error } });
        note("underflow", { { QStringLiteral("written"), static_cast<qint64>(written) },
                              { QStringLiteral("unsaved"), static_cast<qint64>(unsaved) } });
        // The error word and the document come before the state change, so a client that waits for
        // REVIEW finds both, unless lr_status has asked for a delay or NUL reads.
        set_if_changed(CameraSave::REG_STATE, CameraSave::ERROR | UNDERFLOW_ERROR);
        serve_later(UNDERFLOW_ERROR);
        set_state(kLrReview);
    };
    if (written == 0)
        stopped(true, QString());
    else
        write_capture(stopped);
}

// Takes the final frame count and stores the last buffers: 2500 frames in buffers of 1000 make two
// full ones and one of 500. Calls outside the Recording phase are ignored, so an end arriving once
// the phase is Underflow changes nothing.
void LongRecord::ended()
{
    if (phase != Phase::Recording)
        return;
    frames_recorded = frames_so_far();
    fill_buffers(frames_recorded);
    const uint32_t rest = static_cast<uint32_t>(frames_recorded % buffer_frames);
    // filled counts full buffers only. If the planned underflow held some of them back, the
    // remainder is left out as well, since it would not follow on from the last stored buffer.
    const bool room = !underflow_plan || filled < underflow_plan->after_buffers + underflow_plan->unsaved;
    if (rest > 0 && room && filled == frames_recorded / buffer_frames) {
        memory->add(Partition { rest, 0, false, QDateTime::currentDateTimeUtc() });
        ++waiting;
        note("buffer", { { QStringLiteral("filled"), static_cast<qint64>(filled + 1) },
                           { QStringLiteral("frames"), static_cast<qint64>(rest) } });
    }
    phase = Phase::Ending;
    note("ending", { { QStringLiteral("frames"), static_cast<qint64>(frames_recorded) } });
    set_state(kLrDearming);
    ticker.start();
}

// Drops the buffers not yet written, including one in progress, and serves the status for an
// interrupted recording. Only if a buffer was completed is a file made.
void LongRecord::discarded()
{
    if (phase != Phase::Recording)
        return;
    frames_recorded = frames_so_far();
    phase = Phase::Idle;
    ticker.stop();
    writing = false;
    waiting = 0;
    if (is_busy_word(camera->register_value(CameraSave::REG_STATE).value_or(CameraSave::IDLE)))
        set_if_changed(CameraSave::REG_STATE, CameraSave::IDLE);
    const auto interrupted = [this](bool kept, const QString&) {
        if (!kept)
            path.clear(); // nothing of it reached the medium
        note("discarded", { { QStringLiteral("written"), static_cast<qint64>(written) } });
        serve_later(kLrInterrupted);
    };
    if (written == 0)
        interrupted(false, QString());
    else
        write_capture(interrupted);
}

// In the Ending phase the next tick finds nothing waiting and calls finish(), which sees the
// unsaved partitions and, if the file can be made, reports an interruption. A recovery has no such
// follow-up and is closed here, with the underflow still pending.
void LongRecord::cancel_writes()
{
    if (!writing && waiting == 0)
        return;
    writing = false;
    waiting = 0; // they stay unsaved
    note("cancelled", { { QStringLiteral("written"), static_cast<qint64>(written) } });
    if (phase == Phase::Recovering) {
        phase = Phase::Idle;
        ticker.stop();
    }
}

void LongRecord::finish()
{
    phase = Phase::Idle;
    ticker.stop();
    bool unsaved = false;
    for (const Partition& partition : memory->partitions())
        unsaved = unsaved || !partition.saved;
    if (path.isEmpty() || frames_recorded == 0) {
        path.clear();
        report_end(kLrNoFile, QString());
        return;
    }
    write_capture([this, unsaved](bool kept, const QString& error) {
        // without all its buffers (its last ones were cancelled) the recording was interrupted
        report_end(!kept ? kLrDeviceLost : unsaved ? kLrInterrupted : 0, error);
    });
}

// The state goes to LIVE last, after the save word and the document that a client reads once it
// sees the recording over.
void LongRecord::report_end(uint32_t status, const QString& error)
{
    note("ended", { { QStringLiteral("status"), static_cast<qint64>(status) }, { QStringLiteral("path"), path },
                      { QStringLiteral("frames"), static_cast<qint64>(frames_recorded) },
                      { QStringLiteral("error"), error } });
    if (is_busy_word(camera->register_value(CameraSave::REG_STATE).value_or(CameraSave::IDLE)))
        set_if_changed(CameraSave::REG_STATE, CameraSave::IDLE);
    serve_later(status);
    set_state(kLrLive);
}

// Gathers all it needs from the camera here, on the object's own loop, and gives the writer's
// thread a finished job. done may be called before this returns, when there is no media or the
// file cannot be prepared.
void LongRecord::write_capture(std::function<void(bool written, const QString& error)> done)
{
    MediaTree* tree = MediaTree::of(camera);
    if (!tree) {
        done(false, QStringLiteral("the camera has no media"));
        return;
    }
    RawGeometry geometry;
    geometry.width = std::clamp(static_cast<int>(camera->register_value(0xD300).value_or(320)), 8, 8192);
    geometry.height = std::clamp(static_cast<int>(camera->register_value(0xD304).value_or(240)), 8, 8192);
    geometry.bit_mode = camera->register_value(0xC020).value_or(0);
    geometry.sensor_code = camera->register_value(0xC064).value_or(0);
    // The low byte of the sensor code is compared with the letter C, 0x43: a code of 0x1243 is
    // taken as Bayer, 0x124D is not.
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    // 5000 recorded frames give a file of 2, and a count of 0 still gives 1.
    const uint64_t frames = std::clamp<uint64_t>(frames_recorded, 1, kLrCaptureFrames);
    const QString file = QStringLiteral("%1/%2.cap").arg(path).arg(first, 7, 10, QLatin1Char('0'));
    // the record carries the camera's settings as they stand (gains, colour, timing), as a recording's does
    Partition recorded;
    recorded.frames = static_cast<uint32_t>(frames);
    recorded.trigger_time = QDateTime::currentDateTimeUtc();
    const QByteArray record = build_capture_record(capture_record_source(*camera, recorded));
    QString error;
    std::optional<MediaTree::RecordingFile> prepared
        = tree->prepare_recording(file, static_cast<uint32_t>(frames), geometry, &error, record);
    if (!prepared) {
        done(false, error);
        return;
    }
    // Bits are rounded up to whole bytes: 12 bits take 2, so 320 by 240 pixels make 153600 bytes.
    note("writing", { { QStringLiteral("file"), file },
                        { QStringLiteral("bytes_per_frame"),
                            static_cast<qint64>(geometry.width) * geometry.height * ((geometry.bits() + 7) / 8) } });
    struct Outcome {
        bool written = false;
        QString error;
    };
    const auto outcome = std::make_shared<Outcome>();
    const uint32_t recording = first;
    writer.post(
        [job = std::move(*prepared), outcome] { outcome->written = MediaTree::write_recording_file(job, &outcome->error); },
        [this, outcome, recording, done = std::move(done)] {
            if (outcome->written)
                if (MediaTree* media = MediaTree::of(camera))
                    media->update_available();
            // The camera refuses to arm while it is ending a recording, but a discarded or stopped
            // one leaves it free to: the new recording's own end is what counts then.
            if (first != recording) {
                note("superseded", { { QStringLiteral("recording"), static_cast<qint64>(recording) } });
                return;
            }
            done(outcome->written, outcome->error);
        });
}

// Builds the next document and uses up the lr_status settings, so each request shapes one
// document. Its fields override the recording's own; null removes a key.
QByteArray LongRecord::compose(uint32_t status)
{
    QJsonObject fields;
    if (!path.isEmpty()) {
        fields.insert(QStringLiteral("first"), static_cast<qint64>(first));
        fields.insert(QStringLiteral("path"), path);
    }
    fields.insert(QStringLiteral("status"), static_cast<qint64>(status));
    for (auto it = next_fields.constBegin(); it != next_fields.constEnd(); ++it) {
        if (it.value().isNull())
            fields.remove(it.key());
        else
            fields.insert(it.key(), it.value());
    }
    next_fields = {};
    if (const auto raw = std::exchange(next_raw, std::nullopt))
        return *raw;
    QByteArray text = QJsonDocument(fields).toJson(QJsonDocument::Compact);
    // Blanks go in before the closing brace, so the text stays valid JSON: {"status":0} has 12
    // bytes, and a length of 20 adds 8. A length below the text's own is ignored.
    if (const auto bytes = std::exchange(next_bytes, std::nullopt); bytes && *bytes > text.size())
        text.insert(text.size() - 1, QByteArray(*bytes - text.size(), ' '));
    return text;
}

void LongRecord::serve(const QByteArray& text)
{
    document = text;
    read_at = 0;
    end_nul_pending = false;
    note("document", { { QStringLiteral("bytes"), static_cast<qint64>(text.size()) },
                         { QStringLiteral("text"), QString::fromUtf8(text) } });
}

void LongRecord::serve_later(uint32_t status)
{
    // Composed at once, even when shown later, so the text holds the path and number of this
    // recording should another be armed meanwhile.
    const QByteArray text = compose(status);
    const int delay = std::exchange(next_delay_ms, 0);
    if (const int reads = std::exchange(next_nul_reads, 0); reads > 0) {
        document.reset();
        held_document = text;
        nul_reads_left = reads;
        return;
    }
    if (delay <= 0) {
        serve(text);
        return;
    }
    QTimer::singleShot(delay, this, [this, text] { serve(text); });
}

QByteArray LongRecord::read_piece(uint32_t count)
{
    if (!document || document->isEmpty()) {
        // The read that uses up the count still gets a NUL and the text comes with the next: with
        // 2 set, the third read is the first to see it.
        if (held_document && --nul_reads_left <= 0)
            serve(*std::exchange(held_document, std::nullopt));
        return QByteArray(1, '\0');
    }
    if (end_nul_pending) {
        end_nul_pending = false;
        return QByteArray(1, '\0');
    }
    // 1024 bytes go out as 512, 512 and one NUL; 600 go out as 512 and 88 with no NUL.
    const QByteArray piece = document->mid(read_at, std::min(count, PIECE_BYTES));
    read_at += piece.size();
    if (read_at >= document->size()) {
        read_at = 0;
        end_nul_pending = piece.size() > 510;
    }
    return piece;
}

// Answers the request and, if it is accepted, starts the ticker that writes the unsaved buffers.
// It is refused without a pending underflow and while a recovery already runs.
uint16_t LongRecord::recovery_requested()
{
    if (!underflow_pending || phase == Phase::Recovering) {
        note("recovery", { { QStringLiteral("outcome"), QStringLiteral("refused") } });
        return Z::GEV_STATUS_INVALID_PARAMETER;
    }
    // A planned answer serves once. Any status but RECOVERY_ACCEPTED is returned without starting
    // anything, and the underflow stays pending for another try.
    const uint16_t status = std::exchange(recovery_status, std::nullopt).value_or(RECOVERY_ACCEPTED);
    if (status != RECOVERY_ACCEPTED) {
        note("recovery", { { QStringLiteral("outcome"), QStringLiteral("answered") },
                             { QStringLiteral("status"), hex_text(status) } });
        return status;
    }
    // strike_underflow() and cancel_writes() set the counter to 0, so it is counted anew from the
    // partitions.
    waiting = 0;
    for (const Partition& partition : memory->partitions())
        waiting += partition.saved ? 0 : 1;
    writing = false;
    phase = Phase::Recovering;
    note("recovery", { { QStringLiteral("outcome"), QStringLiteral("accepted") },
                         { QStringLiteral("buffers"), static_cast<qint64>(waiting) } });
    ticker.start();
    return status;
}

// All parts are checked into local values before a member is touched, so a refused request leaves
// the earlier settings whole. An accepted one replaces them all, and parts not given go back to
// their defaults.
bool LongRecord::set_next_document(const QJsonObject& request, QString* error)
{
    QJsonObject fields;
    for (const char* key : { "status", "first" }) {
        const QJsonValue value = request.value(QLatin1StringView(key));
        if (value.isUndefined())
            continue;
        if (value.isNull()) {
            fields.insert(QLatin1StringView(key), QJsonValue::Null);
            continue;
        }
        const auto number = json_u32(value);
        if (!number) {
            *error = QStringLiteral("lr_status: \"%1\" must be a number or null").arg(QLatin1StringView(key));
            return false;
        }
        fields.insert(QLatin1StringView(key), static_cast<qint64>(*number));
    }
    const QJsonValue path_value = request.value(QLatin1StringView("path"));
    if (!path_value.isUndefined()) {
        if (!path_value.isNull() && !path_value.isString()) {
            *error = QStringLiteral("lr_status: \"path\" must be a text or null");
            return false;
        }
        fields.insert(QStringLiteral("path"), path_value);
    }
    std::optional<int> bytes;
    std::optional<QByteArray> raw;
    const QJsonValue bytes_value = request.value(QLatin1StringView("bytes"));
    if (bytes_value.isString()) {
        const QByteArray hex = bytes_value.toString().toLatin1();
        // QByteArray::fromHex() skips characters that are not hexadecimal, so bad text has to be
        // caught first. "7b7d" gives the two bytes "{}".
        const bool hex_ok = hex.size() % 2 == 0
            && std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (!hex_ok) {
            *error = QStringLiteral("lr_status: \"bytes\" as a text must be hexadecimal");
            return false;
        }
        raw = QByteArray::fromHex(hex);
    } else if (!bytes_value.isUndefined()) {
        const int count = bytes_value.toInt(-1);
        if (!bytes_value.isDouble() || count < 0 || count > 65536) {
            *error = QStringLiteral("lr_status: \"bytes\" must be a length (0-65536) or hexadecimal text");
            return false;
        }
        bytes = count;
    }
    const QJsonValue delay_value = request.value(QLatin1StringView("delay_ms"));
    if (!delay_value.isUndefined() && (!delay_value.isDouble() || delay_value.toInt(-1) < 0)) {
        *error = QStringLiteral("lr_status: \"delay_ms\" must be a number of 0 or more");
        return false;
    }
    const QJsonValue nul_reads_value = request.value(QLatin1StringView("nul_reads"));
    if (!nul_reads_value.isUndefined() && (!nul_reads_value.isDouble() || nul_reads_value.toInt(-1) < 0)) {
        *error = QStringLiteral("lr_status: \"nul_reads\" must be a number of 0 or more");
        return false;
    }
    next_fields = fields;
    next_bytes = bytes;
    next_raw = raw;
    next_delay_ms = delay_value.toInt(0);
    next_nul_reads = nul_reads_value.toInt(0);
    if (request.value(QLatin1StringView("now")).toBool(false))
        serve_later(0);
    return true;
}

// The plan stays through arming until an underflow strikes or another plan replaces it, and it
// then applies once.
bool LongRecord::set_underflow(const QJsonObject& request, QString* error)
{
    const auto after = json_u32(request.value(QLatin1StringView("after_buffers")));
    const auto unsaved = json_u32(request.value(QLatin1StringView("unsaved")));
    if (!after || !unsaved || *unsaved == 0) {
        *error = QStringLiteral("lr_underflow needs \"after_buffers\" (0 or more) and \"unsaved\" (1 or more)");
        return false;
    }
    underflow_plan = Underflow { *after, *unsaved };
    note("underflow_planned", { { QStringLiteral("after_buffers"), static_cast<qint64>(*after) },
                                  { QStringLiteral("unsaved"), static_cast<qint64>(*unsaved) } });
    return true;
}

bool LongRecord::set_recovery_status(const QJsonObject& request, QString* error)
{
    const auto status = json_u32(request.value(QLatin1StringView("status")));
    if (!status || *status > 0xFFFF) {
        *error = QStringLiteral("recovery_status needs \"status\" (0-0xFFFF)");
        return false;
    }
    recovery_status = static_cast<uint16_t>(*status);
    return true;
}

QJsonObject LongRecord::to_json() const
{
    // Indexed by the phase, so the names must keep the order of the Phase enumeration.
    const char* names[] = { "idle", "recording", "ending", "underflow", "recovering" };
    return { { QStringLiteral("phase"), QLatin1StringView(names[static_cast<int>(phase)]) },
        { QStringLiteral("destination"), destination }, { QStringLiteral("path"), path },
        { QStringLiteral("first"), static_cast<qint64>(first) }, { QStringLiteral("filled"), static_cast<qint64>(filled) },
        { QStringLiteral("written"), static_cast<qint64>(written) },
        { QStringLiteral("waiting"), static_cast<qint64>(waiting) },
        { QStringLiteral("underflow_pending"), underflow_pending },
        { QStringLiteral("document"), document ? QJsonValue(QString::fromUtf8(*document)) : QJsonValue() } };
}

} // namespace emu

#include "moc_LongRecord.cpp"
