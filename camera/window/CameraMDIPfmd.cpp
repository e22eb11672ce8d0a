// Per-frame metadata of the camera window: the download of a range's records over the image
// stream (for a save or the event search), the records of reviewed frames through 0xC304/0xC104
// and 0xC7D4 with their small cache, and the frame-time arithmetic built on them.

#include "CameraMDI.h"
#include "CameraVideo.h"

#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraStream.h"
#include "CameraWindowHost.h"
#include "ClientMath.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveVideo.h"
#include "SourceText.h"
#include "StreamParams.h"
#include "StreamState.h"
#include "kxProgressDialog.h"

#include <QAction>
#include <QDir>
#include <QTemporaryFile>
#include <QTimer>

#include <QtEndian>

#include <cmath>
#include <limits>

namespace {

constexpr uint32_t REG_CAMERA_STATE = 0xE854;
constexpr uint32_t REG_ACTIVE_FRAME_NUM = 0xC304;
constexpr uint32_t REG_FRAME_METADATA = 0xC104;
constexpr uint32_t REG_FRAME_PFMD = 0xC7D4;
constexpr uint32_t REG_RECORDED_FRAMES = 0xC140;
constexpr uint32_t REG_FRAME_RATE = 0xE824;
// Counts the retries after the first attempt: with a counter that starts at 0, three timeouts each
// start a new download and the fourth gives up.
constexpr uint32_t METADATA_RETRIES = 3;
constexpr double TIME_EPSILON = 1e-12;

// A time of 0.0 stands for "not known" throughout this code, and the small margin spares an exact
// comparison of doubles. Code that hands out a frame time must therefore return 0.0 when it has
// none.
bool time_known(double t)
{
    return std::fabs(t) > TIME_EPSILON;
}

} // namespace

// The flag bit tells two encodings apart. With it set, the remaining bits are a 16.16 fixed-point
// number, so a remainder of 98304 gives 98304 / 65536 = 1.5 frames per second; without it the
// value is a whole rate, and 1000 gives 1000.0.
double CameraMDI::frame_rate_from_register(uint32_t value)
{
    if (value & ClientMath::FRAMERATE_FIXED_POINT)
        return static_cast<double>(value & ~ClientMath::FRAMERATE_FIXED_POINT) / 65536.0;
    return static_cast<double>(value);
}

// ---- the downloaded records ---------------------------------------------------------------------

qint64 CameraMDI::raw_metadata_bytes(qint64 n, uint32_t record_size)
{
    if (n <= 0 || record_size == 0)
        return 0;
    // Dividing the limit avoids forming a product that is too large. For 64-byte records the limit
    // is 33554431: that many give 2147483584 bytes, while one more would reach 2^31 and is
    // refused.
    if (n > std::numeric_limits<int32_t>::max() / static_cast<qint64>(record_size))
        return 0;
    return n * static_cast<qint64>(record_size);
}

// The buffer counts as complete when it holds exactly the number of bytes stream_metadata()
// announced and that number is a whole count of records. The remainder test also catches a record
// size that has changed since the request was made; size 0 is ruled out before the division.
bool CameraMDI::raw_metadata_ok() const
{
    if (raw_metadata.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Raw metadata buffer is empty!";
        return false;
    }
    const qint64 received = raw_metadata.size();
    const uint32_t record_size = get_pfmd_size();
    if (received == raw_metadata_len && record_size != 0 && received % record_size == 0)
        return true;
    KX_LOG_ERROR() << Q_FUNC_INFO << "bytes received:" << received << "expected:" << raw_metadata_len;
    return false;
}

// The buffer, its expected length and its first frame describe one download and are reset
// together; a stale first frame would shift each later lookup. The generation moves on with each
// clear, so a number noted earlier no longer matches.
void CameraMDI::clear_raw_metadata()
{
    ++raw_metadata_generation;
    raw_metadata.clear();
    raw_metadata_len = 0;
    raw_metadata_first = 0;
}

// Returns the path of the written file, or an empty string if creating, opening or writing it
// failed. The QTemporaryFile object stays a member because destroying it removes the file from
// disk, so the path is good only as long as that object lives.
QString CameraMDI::save_raw_metadata()
{
    // A private file of this window, made once with a name nobody can plant beforehand, readable
    // by its owner only, and written again in place by later calls.
    if (!raw_metadata_file) {
        const QString ip_hex = camera_ptr ? QString::number(get_ip_addr(), 16) : QStringLiteral("ffffffff");
        auto file = std::make_unique<QTemporaryFile>(
            QDir(QDir::tempPath()).filePath(QStringLiteral("raw_%1_XXXXXX.pm").arg(ip_hex)));
        if (!file->open()) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open:" << file->fileTemplate()
                           << "Err:" << KX_LOG::errorName(file->error());
            return {};
        }
        file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Closing releases the handle but leaves the file and its generated name in place, ready
        // to be opened again below.
        file->close();
        raw_metadata_file = std::move(file);
    }
    QString path = raw_metadata_file->fileName();
    bool written = false;
    if (raw_metadata_file->open()) {
        // The file is emptied first, or a shorter set of records would leave the tail of the
        // previous one behind it. A short write or a failed flush counts as failure, just as an
        // error on opening does.
        written = raw_metadata_file->resize(0) && raw_metadata_file->write(raw_metadata) == raw_metadata.size()
            && raw_metadata_file->flush();
        if (!written)
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to write:" << path
                           << "Err:" << KX_LOG::errorName(raw_metadata_file->error());
        raw_metadata_file->close();
    } else {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open:" << path
                       << "Err:" << KX_LOG::errorName(raw_metadata_file->error());
    }
    if (!written) {
        // A file that could not be written in full is given up, so no caller gets a path to
        // partial records and the next call starts with a new file.
        raw_metadata_file.reset();
        path.clear();
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "raw_metadata_path:" << path;
    return path;
}

// ---- the download ----------------------------------------------------------------------------------

void CameraMDI::raw_metadata_download()
{
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_download);
    QTimer::singleShot(50, this, &CameraMDI::raw_metadata_start);
}

void CameraMDI::raw_metadata_start()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << get_ip_string();
    if (!camera_ptr || !camera_ptr->auto_live) {
        if (camera_info)
            camera_info->enable_actions();
        return;
    }
    // raw_metadata_ready() disconnects itself on each run, so the connection is made anew for each
    // download. The unique flag keeps a repeated start from having the slot called twice for one
    // signal.
    connect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::raw_metadata_ready, Qt::UniqueConnection);
    connect_saver_metadata();
    stream_metadata();
}

// Starts one attempt, whether the first or a retry. The old records are cleared, the range and its
// byte count are worked out, and only then is the stream asked for frames;
// process_received_metadata() relies on raw_metadata_len being set by that time.
void CameraMDI::stream_metadata()
{
    // An attempt that is still pending is waited for by polling every 100 ms; nothing has been
    // reset at this point, so its state is left alone.
    if (active_metadata_pending) {
        QTimer::singleShot(100, this, &CameraMDI::stream_metadata);
        return;
    }
    const bool retry_in_progress = metadata_retry_count != 0;
    prepare_metadata_stream(retry_in_progress);
    clear_raw_metadata();
    uint32_t first = 0;
    uint32_t count = 0;
    if (!metadata_range(first, count)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No save_video?";
        return;
    }
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state != STATE_REVIEW && state != STATE_AUTOSAVE) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Wrong camera state:" << state << "=========================================";
        // The buffer is empty after the clear, so for a save raw_metadata_ready() finds the
        // records missing and cancels it instead of leaving it waiting for data.
        raw_metadata_wrapup();
        return;
    }
    const uint32_t record_size = get_pfmd_size();
    const qint64 bytes = raw_metadata_bytes(count, record_size);
    if (bytes == 0) {
        // Nothing is asked for; the wrap-up reports the missing records so that the save ends.
        KX_LOG_FATAL() << Q_FUNC_INFO << "Per-frame metadata is too big! Frame count:" << count;
        raw_metadata_wrapup();
        return;
    }
    raw_metadata_len = bytes;
    raw_metadata_first = first;
    // The count is at least 1 here, because a count of 0 gives 0 bytes and has returned above; the
    // subtraction cannot wrap on an empty range. For first 100 and count 50 the last frame is 149.
    const uint32_t last = first + count - 1;

    // A dialog still open from the previous attempt is reused with a new text, so its cancel
    // connection remains in place.
    if (metadata_dialog) {
        metadata_dialog->setStatusText(
            tr("Errors occurred. Retrying download [%1 of %2].").arg(metadata_retry_count).arg(METADATA_RETRIES));
    } else {
        metadata_dialog = kxProgressDialog::CreateProgressDlg(get_camera_name(), tr("Downloading per-frame metadata"),
            kxProgressDialog::BUTTON_CANCEL, QString::fromLatin1(Q_FUNC_INFO), this);
        metadata_dialog->setCancelText(tr("Cancel Download"));
        metadata_dialog->setProgressRange(0, 0);
        metadata_dialog->showProgressBar(true);
        // The counted range is set only for cameras where is_vardo() is false, matching
        // process_received_metadata(), which moves the bar for those alone.
        if (!is_vardo())
            metadata_dialog->setProgressRange(0, static_cast<int>(count));
        connect_metadata_cancel();
        metadata_dialog->showDialog();
    }
    CAMERA_STREAM::STREAM_PARAMS params;
    params.first_frame = first;
    params.last_frame = last;
    params.start_frame = first;
    params.frame_step = 1;
    if (streamer)
        streamer->get_raw_metadata(params, retry_in_progress);
    camera_ptr->stream_running = 1;
}

// Takes ownership of the buffer and hands it back through release_buffer() on both paths. Pieces
// are appended in order of arrival, with no frame number checked, until the expected length is
// reached exactly.
void CameraMDI::process_received_metadata(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame)
{
    const qint64 length = frame->GetImageDataLen();
    // A piece that would overrun the expected length is dropped whole, not trimmed. With 3200
    // bytes expected and 3072 held, a piece of 256 is refused and the buffer stays at 3072, so the
    // completion test below is not met by it.
    if (raw_metadata.size() + length > raw_metadata_len) {
        KX_LOG_WARN() << Q_FUNC_INFO << "incoming len:" << length << "is too big! Expecting:" << raw_metadata_len;
        release_buffer(std::move(frame));
        return;
    }
    if (length > 0)
        raw_metadata.append(reinterpret_cast<const char*>(frame->GetImageDataPtr()), static_cast<qsizetype>(length));
    release_buffer(std::move(frame));
    if (!is_vardo() && metadata_dialog)
        metadata_dialog->setProgressValue(static_cast<int>(raw_metadata.size() / 64));
    if (raw_metadata.size() == raw_metadata_len) {
        // The connection comes before the pause request so that the signal cannot be missed if the
        // pause is reported at once.
        connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_wrapup, Qt::UniqueConnection);
        pause_video_request(
            QStringLiteral("void CameraMDI::process_received_metadata(std::unique_ptr<KX_MEMPOOL::KxImageBuffer>)"));
    }
}

// Ends the download for both good and missing records: it emits raw_metadata_received() without
// judging the data, and leaves the check to the receivers.
void CameraMDI::raw_metadata_wrapup()
{
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_wrapup);
    const EngineCall call(*this);
    if (autosave_pending && save_video) {
        // an autosave cycle whose engine is not set up yet (the capture record's end normally has)
        const int rc = save_video->setup(false);
        // The window may no longer be there once setup() returns, so this is tested before any
        // member is touched, the return code's handling included.
        if (call.gone())
            return;
        if (rc != 0) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "save_video::setup() failed! error:" << rc;
            return;
        }
        autosave_pending = false;
    }
    emit raw_metadata_received();
}

// Takes itself off the signal and closes the dialog before anything else, so these happen on each
// of the early returns too.
void CameraMDI::raw_metadata_ready()
{
    disconnect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::raw_metadata_ready);
    kxProgressDialog::closeDialog(metadata_dialog);
    if (!camera_ptr || !camera_ptr->auto_live) {
        if (camera_info)
            camera_info->enable_actions();
        return;
    }
    if (!downloading_pfmd && save_video && !raw_metadata_ok()) {
        // The engine shows the failure (it is connected after this slot); then the save ends.
        QTimer::singleShot(0, this, [this] {
            if (save_video && !save_video->isUserCancelled())
                cancel_save();
        });
        return;
    }
    if (saver_worker_running())
        return;
    if (streamer && !streamer->is_paused())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Want to pause, but not going to do it.";
    // The records of the whole capture go to the event search; a save's range ends here.
    if (downloading_pfmd)
        update_event_info();
}

// Retries a stalled download until the limit is used up. A save is started over through
// restart_metadata_save(), while an event search only repeats the stream request, after stopping
// playback if it is running.
void CameraMDI::raw_metadata_timeout()
{
    if (camera_ptr)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "stream_running:" << (camera_ptr->stream_running != 0)
                       << "retry_count:" << metadata_retry_count << "downloading_pfmd:" << downloading_pfmd;
    if (metadata_retry_count >= METADATA_RETRIES) {
        cancel_metadata_save();
        show_network_problem();
        return;
    }
    // The failed attempt may have left its wrap-up waiting for a pause. Without this, the pause of
    // the next attempt could report the download as finished too early.
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_wrapup);
    ++metadata_retry_count;
    if (!downloading_pfmd) {
        restart_metadata_save();
        return;
    }
    if (review_strip && review_strip->is_playing()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Tell camera to stop playing!";
        review_strip->playback_stop();
    }
    QTimer::singleShot(100, this, &CameraMDI::stream_metadata);
}

void CameraMDI::show_network_problem()
{
    // the box is a child of the window: the window's delete waits for it to end
    NestedLoopGuard guard(this);
    CameraAsker::current().ask(this, QMessageBox::Information, tr("Camera Network Problem"),
        tr("There were too many network related errors to download the metadata."), QMessageBox::Ok, QMessageBox::Ok);
}

// Only an event search has something to undo here. Its flag is cleared before the completion
// signal goes out, so listeners already see the search as ended.
void CameraMDI::raw_metadata_cancel()
{
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::raw_metadata_cancel);
    if (downloading_pfmd) {
        downloading_pfmd = false;
        disconnect(this, &CameraMDI::raw_metadata_received, this, &CameraMDI::video_jump_time);
        emit event_search_complete();
    }
}

// ---- frame times ----------------------------------------------------------------------------------

double CameraMDI::calc_frame_time_from_PFMD(const uint8_t* pfmd)
{
    if (!pfmd) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Null pfmd_ptr?!";
        return 0.0;
    }
    const uint32_t seconds = qFromLittleEndian<uint32_t>(pfmd);
    // Only the low 20 bits count as microseconds; they reach 1048575, enough for 999999, and
    // whatever the upper 12 bits hold is kept out of the time.
    const uint32_t micro = qFromLittleEndian<uint32_t>(pfmd + 4) & 0xFFFFFu;
    return static_cast<double>(seconds) + static_cast<double>(micro) / 1e6;
}

double CameraMDI::raw_record_time(const QByteArray& raw, uint32_t first, uint32_t frame, uint32_t record_size,
    bool older)
{
    if (raw.isEmpty() || record_size < 8 || frame < first)
        return 0.0;
    // Widened to 64 bits before multiplying, since frame distance times record size can exceed 32
    // bits. With first 100, frame 103 and 64-byte records the offset is 192, and the buffer must
    // hold 256 bytes for the record to be read.
    const quint64 offset = static_cast<quint64>(frame - first) * record_size;
    if (offset + record_size > static_cast<quint64>(raw.size()))
        return 0.0;
    const auto* p = reinterpret_cast<const uint8_t*>(raw.constData()) + offset;
    if (!older)
        return calc_frame_time_from_PFMD(p);
    // The two words are swapped in a local copy, so the downloaded buffer keeps the camera's byte
    // order and can be read again.
    uint8_t words[8];
    qToLittleEndian(qFromBigEndian<uint32_t>(p), words);
    qToLittleEndian(qFromBigEndian<uint32_t>(p + 4), words + 4);
    return calc_frame_time_from_PFMD(words);
}

// Looks for the time in the order trigger time, downloaded records, cache. If none has it, the
// record is requested and an unknown time is returned straight away: the call does not wait, and a
// caller has to ask again after the answer has been cached.
double CameraMDI::get_frame_time(uint32_t frame)
{
    if (review_strip && frame == review_strip->get_frame_base() && time_known(trigger_time))
        return trigger_time;
    double t = 0.0;
    if (!raw_metadata.isEmpty()) {
        t = raw_record_time(raw_metadata, raw_metadata_first, frame, get_pfmd_size(), is_vardo());
        if (time_known(t))
            return t;
    }
    // Unlike the downloaded bytes, cached records are decoded as they stand, without a swap for
    // is_vardo().
    const QByteArray record = pfmd_cache.object(frame);
    if (record.size() >= 8)
        return calc_frame_time_from_PFMD(reinterpret_cast<const uint8_t*>(record.constData()));
    request_frame_metadata(frame, false);
    return t;
}

// A trigger inside the range has a time of its own; outside it, the time is extrapolated from the
// nearer end. With range 100 to 200, 1000 frames per second and frame 100 at 12.0 s, trigger 50
// gives -50 / 1000 + 12.0 = 11.95 s.
double CameraMDI::trigger_time_from(uint32_t trigger, uint32_t first, uint32_t last, double fps,
    const std::function<double(uint32_t)>& time_of)
{
    if (trigger >= first && trigger <= last)
        return time_of(trigger);
    // Written as a negated comparison so that NaN is rejected along with zero and negative rates.
    if (!(fps > 0.0))
        return 0.0;
    const uint32_t end = trigger < first ? first : last;
    const double end_time = time_of(end);
    if (!time_known(end_time))
        return 0.0;
    // The difference is taken in signed 64 bits because a trigger before the range makes it
    // negative, which would wrap in unsigned arithmetic.
    const double frames = static_cast<double>(static_cast<int64_t>(trigger) - static_cast<int64_t>(end));
    return frames / fps + end_time;
}

// Fills in the trigger time once; a known one is kept. The lookup goes through get_frame_time(),
// so a record missing at this point is requested from the camera and the trigger time stays
// unknown for now.
void CameraMDI::calc_trigger_frame_start(uint32_t first, uint32_t last)
{
    if (time_known(trigger_time))
        return;
    if (raw_metadata.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "raw_metadata is empty!";
        return;
    }
    const uint32_t trigger = review_strip ? review_strip->get_frame_base() : 0;
    const double fps = frame_rate_from_register(read_camera_cache(REG_FRAME_RATE, nullptr));
    if ((trigger < first || trigger > last) && !(fps > 0.0)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "Frame rate 0: the trigger time stays unknown.";
        trigger_time = 0.0;
        return;
    }
    trigger_time = trigger_time_from(trigger, first, last, fps, [this](uint32_t f) { return get_frame_time(f); });
}

// ---- records of reviewed frames -------------------------------------------------------------------

void CameraMDI::request_frame_metadata(uint32_t frame, bool display)
{
    if (!is_vardo() && !display) {
        if (pfmd_time_requests.contains(frame))
            return;
        write_camera_register(REG_FRAME_PFMD, frame);
        pfmd_time_requests.append(frame);
        return;
    }
    if (pfmd_requests.contains(frame))
        return;
    pfmd_requests.append(frame);
    // Only a request that finds the queue empty is written here; later ones wait for
    // write_next_pfmd_request(), as a second frame number would replace the one whose record is
    // still to be read.
    if (pfmd_requests.size() == 1)
        write_camera_register(REG_ACTIVE_FRAME_NUM, frame);
}

void CameraMDI::write_next_pfmd_request()
{
    if (!pfmd_requests.isEmpty())
        write_camera_register(REG_ACTIVE_FRAME_NUM, pfmd_requests.first());
}

void CameraMDI::drop_pfmd_request(const char* why)
{
    if (pfmd_requests.isEmpty())
        return;
    KX_LOG_WARN() << Q_FUNC_INFO << why << "frame:" << pfmd_requests.first();
    pfmd_requests.removeFirst();
    write_next_pfmd_request();
}

// Takes the head off the queue before reading, so a missing buffer does not block the frames
// behind it. It does not start the next request; callers that finish a camera request do that
// themselves.
void CameraMDI::read_frame_metadata()
{
    if (pfmd_requests.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "active_frame_requests is empty?!";
        return;
    }
    const uint32_t frame = pfmd_requests.takeFirst();
    QByteArray record = pfmd_cache.object(frame);
    // A cached record is used without touching the camera buffer, because callers also come here
    // for cached frames, for which no buffer read was started.
    if (record.isNull()) {
        std::unique_ptr<QByteArray> block = read_camera_buffer(REG_FRAME_METADATA, nullptr);
        if (!block) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "get_reg_buffer( GIGE_REG_FRAME_METADATA ) returned NULL!";
            return;
        }
        record = *block;
        pfmd_cache.insert(frame, record);
    }
    if (camera_info)
        camera_info->set_pfmd(&record);
    if (video_player && review_strip) {
        // -1 means no review frame has been set yet; the first record to arrive supplies it,
        // before the value is cast to unsigned below.
        if (current_review_frame == -1)
            current_review_frame = static_cast<int32_t>(frame);
        if (static_cast<uint32_t>(current_review_frame) == review_strip->get_frame_base() && record.size() >= 8)
            trigger_time = calc_frame_time_from_PFMD(reinterpret_cast<const uint8_t*>(record.constData()));
        video_player->update_overlays(static_cast<uint32_t>(current_review_frame), camera_info, nullptr);
    }
}

bool CameraMDI::pfmd_read_complete(uint32_t reg)
{
    if (reg == REG_FRAME_METADATA) {
        read_frame_metadata();
        write_next_pfmd_request();
        return true;
    }
    if (reg != REG_FRAME_PFMD || pfmd_time_requests.isEmpty())
        return true;
    // The frame is taken off even if the buffer turns out to be missing, or the next answer would
    // be stored under this frame's number.
    const uint32_t frame = pfmd_time_requests.takeFirst();
    std::unique_ptr<QByteArray> block = read_camera_buffer(REG_FRAME_PFMD, nullptr);
    if (!block) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "get_reg_buffer( GIGE_REG_FRAME_METADATA ) returned NULL!";
        return false;
    }
    pfmd_cache.insert(frame, *block);
    return true;
}

void CameraMDI::pfmd_write_complete(uint32_t reg, uint32_t status)
{
    if (status != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "WRITE STATUS"
                       << (reg == REG_ACTIVE_FRAME_NUM ? "GIGE_REG_ACTIVE_FRAME_NUM" : "GIGE_REG_FRAME_PFMD")
                       << "========>" << KX_comm::gev_status_to_string(status);
        // A refused write answers nothing: its frame leaves the head of its queue so that the
        // next request is neither stalled nor filed under the wrong frame.
        if (reg == REG_ACTIVE_FRAME_NUM)
            drop_pfmd_request("The camera refused the frame number.");
        else if (!pfmd_time_requests.isEmpty())
            pfmd_time_requests.removeFirst();
        return;
    }
    if (reg == REG_FRAME_PFMD) {
        start_camera_read_buf(REG_FRAME_PFMD, get_pfmd_size(), true);
        return;
    }
    if (pfmd_requests.isEmpty())
        return;
    const uint32_t head = pfmd_requests.first();
    // For the frame on review the register is also read back; that read is separate from the
    // record, which the branches below obtain.
    if (current_review_frame >= 0 && head == static_cast<uint32_t>(current_review_frame))
        start_camera_read_reg(REG_ACTIVE_FRAME_NUM);
    // The record may have been cached while its request waited in the queue; it is then shown
    // directly and the next frame is written without a buffer read.
    if (pfmd_cache.contains(head)) {
        read_frame_metadata();
        write_next_pfmd_request();
    } else {
        start_camera_read_buf(REG_FRAME_METADATA, get_pfmd_size(), true);
    }
}

void CameraMDI::pfmd_timed_out(uint32_t reg, bool read_op)
{
    if (reg == REG_FRAME_PFMD) {
        // An unanswered write or read leaves no record to file: the frame is forgotten.
        if (!pfmd_time_requests.isEmpty())
            pfmd_time_requests.removeFirst();
        return;
    }
    // Only a failed write of the frame number or a failed read of the record costs the head its
    // place. A timed-out read-back of the number is ignored, since the record's own read settles
    // the request.
    if (reg == REG_ACTIVE_FRAME_NUM && !read_op)
        drop_pfmd_request("The camera did not acknowledge the frame number.");
    else if (reg == REG_FRAME_METADATA && read_op)
        drop_pfmd_request("The frame's record did not arrive.");
}

void CameraMDI::update_pfmd()
{
    if (camera_info)
        camera_info->update_visibility();
    // Records are fetched while the strip shows them or the view's overlays show their items.
    const bool overlays = video_player && video_player->has_overlays();
    if (!review_strip || !camera_info || (!camera_info->get_show_pfmd() && !overlays))
        return;
    const uint32_t frame = review_strip->get_current_frame();
    if (pfmd_cache.contains(frame)) {
        // The cached frame is put at the head only for read_frame_metadata() to take it off again.
        // A request under way is then back at the head, still awaiting its answer, which is why no
        // next request is written here.
        pfmd_requests.prepend(frame);
        read_frame_metadata();
        return;
    }
    request_frame_metadata(frame, true);
}

void CameraMDI::do_camera_pfmd()
{
    if (!camera_info)
        return;
    const bool show = !camera_info->get_show_pfmd();
    camera_info->set_show_pfmd(show);
    camera_info->update_visibility();
    if (show)
        update_pfmd();
}

void CameraMDI::do_view_localtime()
{
    if (!camera_info)
        return;
    QAction* action = nullptr;
    if (CameraWindowHost* host = CameraWindowHost::instance())
        action = host->action(QStringLiteral("action_local_frametime"));
    // The menu action's checked state decides when there is one, so window and menu agree; without
    // it the strip's current setting is flipped.
    camera_info->set_show_local_frame_time(action ? action->isChecked() : !camera_info->get_show_local_frame_time());
    camera_info->update_visibility();
    update_pfmd();
}

// ---- the save engine's side -------------------------------------------------------------------
//
// What the download asks of the window's saver: its range, its reset, its cancel and its restart.

void CameraMDI::connect_saver_metadata()
{
    if (save_video)
        connect(this, &CameraMDI::raw_metadata_received, save_video, &SaveVideo::raw_metadata_ready,
            Qt::UniqueConnection);
}

void CameraMDI::prepare_metadata_stream(bool retry_in_progress)
{
    // A restart is told to the stream (it leaves the state it is in first); the save's own retry
    // flag stays for missed frames, and the save's stream resets it when its frames are asked for.
    (void)retry_in_progress;
    reset_save_state();
}

// An event search covers the whole recording from frame 0, a save only its clip. False means there
// is neither, and both outputs are left as they were.
bool CameraMDI::metadata_range(uint32_t& first, uint32_t& count) const
{
    if (downloading_pfmd) {
        first = 0;
        count = read_camera_cache(REG_RECORDED_FRAMES, nullptr);
        return true;
    }
    if (!save_video)
        return false;
    first = save_video->getClipStart();
    count = save_video->getFrameCount();
    return true;
}

bool CameraMDI::saver_worker_running() const
{
    return save_video && save_video->isWorkerRunning();
}

void CameraMDI::connect_metadata_cancel()
{
    if (metadata_dialog)
        connect(metadata_dialog.get(), &kxProgressDialog::progressCancelled, this, &CameraMDI::cancel_metadata_save,
            Qt::UniqueConnection);
}

void CameraMDI::close_metadata_dialog()
{
    kxProgressDialog::closeDialog(metadata_dialog);
}

void CameraMDI::cancel_metadata_save()
{
    close_metadata_dialog();
    cancel_save();
}

void CameraMDI::restart_metadata_save()
{
    start_local_save(false);
}
