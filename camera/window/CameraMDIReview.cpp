// Review of a recording through the camera: the review strip and its host, playback and single
// frames, the capture record download (0xC2A0), truncation and the free questions.
#include "CameraAsker.h"
#include "CameraInfo.h"
#include "CameraMDI.h"
#include "CameraReview.h"
#include "CameraStream.h"
#include "CameraVideo.h"
#include "CameraWindowHost.h"
#include "IoChannelNames.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "RecordingRegisters.h"
#include "SourceText.h"
#include "kxProgBar.h"

#include <QAction>
#include <QMetaMethod>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace recording_regs;

namespace {

// Larger than one block, so the record takes at least two reads: with full replies 512 bytes, then
// the remaining 136.
constexpr int CAPTURE_RECORD_BYTES = 648;
constexpr int BLOCK_BYTES = 512;
// Checked only when do_truncate_clip runs again, which its own timer does every 250 ms, so a
// truncation is given up at the first pass after the limit and not exactly on it.
constexpr qint64 TRUNCATE_LIMIT_MS = 5000;

// Pads to at least two digits and cuts nothing off: 5 gives "05", 0x123 gives "123".
QString hex2(uint32_t value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

} // namespace

// ---- the strip and the progress bar ------------------------------------------------------------

void CameraMDI::make_recording_widgets()
{
    review_strip = new CameraReview(this, this);
    review_strip->setVisible(false);
    rec_progress = new kxProgBar(this);
    rec_progress->setVisible(false);
    layout->addWidget(review_strip, 0);
    layout->addWidget(rec_progress, 0);
    time_trigger_timer = new QTimer(this);
    review_ready_retry = new QTimer(this);
    // Single shot, because review_panel_ready starts it again itself as long as the stream has not
    // paused.
    review_ready_retry->setSingleShot(true);
    review_ready_retry->setInterval(1000);
    connect(review_ready_retry, &QTimer::timeout, this, &CameraMDI::review_panel_ready);
    // The queued connections run their slots from the event loop and not inside the emitting call,
    // so a slot may change timers, strip or stream without pulling state away from the emitter.
    connect(time_trigger_timer, &QTimer::timeout, this, &CameraMDI::time_trigger_expired, Qt::QueuedConnection);
    connect(rec_progress, &kxProgBar::time_to_update, this, &CameraMDI::update_rec_progress, Qt::QueuedConnection);
    connect(this, &CameraMDI::group_read_complete, this, &CameraMDI::chk_rec_progress_read, Qt::QueuedConnection);
    // With the strip as context object the connection ends together with the strip. The signal
    // carries a camera address, so reads of other cameras are dropped before the strip looks at
    // last_reg, from which it tells whether one of its own groups has arrived.
    connect(this, &CameraMDI::group_read_complete, review_strip, [this](uint32_t ip_addr, uint32_t last_reg) {
        if (!is_own_camera(ip_addr) || !review_strip)
            return;
        review_strip->chk_read_panel_regs(last_reg);
        review_strip->chk_read_playback_regs(last_reg);
    });
    connect(review_strip, &CameraReview::play_forward, this, &CameraMDI::video_play_forward);
    connect(review_strip, &CameraReview::play_reverse, this, &CameraMDI::video_play_reverse);
    connect(review_strip, &CameraReview::review_stop, this, &CameraMDI::video_review_stop);
    connect(review_strip, &CameraReview::current_frame_changed, this, &CameraMDI::video_current_frame_changed);
    connect(review_strip, &CameraReview::panel_ready, this, &CameraMDI::review_panel_ready);
    connect(review_strip, &CameraReview::playback_rate_changed, this, &CameraMDI::video_rate_changed);
    connect(review_strip, &CameraReview::play_update, this, &CameraMDI::update_pfmd);
    connect(review_strip, &CameraReview::jump_time, this, &CameraMDI::video_jump_time);
}

// ---- ReviewCameraHost ---------------------------------------------------------------------------

uint32_t CameraMDI::take_write_status(uint32_t reg)
{
    KX_comm* hub = comm.data();
    // Without a hub the result is all ones. The write handlers here take 0 as success, so a lost
    // hub cannot pass for a completed write.
    return hub ? hub->take_write_status(get_ip_addr(), reg) : 0xFFFFFFFFu;
}

// True means only that the read was handed on; the values come later through the cache. False
// means an empty list or no group, and nothing was asked.
bool CameraMDI::read_camera_registers(const QList<uint32_t>& regs)
{
    QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
    if (!group || regs.isEmpty())
        return false;
    // The last register is held back because it has to close the group through add_last_reg: for
    // A, B, C the loop adds A and B, and C ends it. With a single register the loop does not run
    // at all.
    for (qsizetype i = 0; i + 1 < regs.size(); ++i)
        group->add_reg(regs.at(i));
    group->add_last_reg(regs.last());
    read_camera_registers(group);
    return true;
}

void CameraMDI::invalidate_cache(uint32_t reg)
{
    if (KX_comm* hub = comm.data())
        hub->invalidate_cache(get_ip_addr(), reg);
}

bool CameraMDI::has_stream() const
{
    return streamer != nullptr;
}

bool CameraMDI::is_stream_paused() const
{
    // No streamer counts as paused, so code that waits for the stream to stop does not wait for
    // one that does not exist.
    return !streamer || streamer->is_paused();
}

bool CameraMDI::is_single_frame_pending() const
{
    return streamer && streamer->is_single_frame_pending();
}

bool CameraMDI::is_stream_playback() const
{
    return streamer && streamer->is_playback();
}

QStringList CameraMDI::io_signal_names() const
{
    // The functions come from the recording-controls page while it is bound to this camera.
    return REVIEW_IO::channel_names(get_ip_addr());
}

// ---- playback ----------------------------------------------------------------------------------

CAMERA_STREAM::STREAM_EVENT_PARAMS CameraMDI::playback_params(uint32_t clip_start, uint32_t clip_end,
    uint32_t current, int review_rate, int display_rate, bool forward, uint32_t kind)
{
    CAMERA_STREAM::STREAM_EVENT_PARAMS params;
    if (clip_end < clip_start)
        std::swap(clip_start, clip_end);
    params.first_frame = clip_start;
    params.last_frame = clip_end;
    // std::clamp is undefined when the lower bound exceeds the upper one, hence the swap before
    // it. For a clip of 100 to 500 a current frame of 700 starts at 500.
    params.start_frame = std::clamp(current, clip_start, clip_end);
    // every (r / d)-th frame at the display rate when the review rate is faster; never below 1 fps
    const int review = std::max(review_rate, 1);
    // A review rate of 100 at a display rate of 30 gives step 100 / 30 = 3 and rate 30, so 90
    // recorded frames pass per second, the fraction being dropped. A display rate of 0, or a
    // review rate not above it, keeps step 1 and the review rate.
    uint32_t step = 1;
    int rate = review;
    if (display_rate >= 1 && review > display_rate) {
        step = static_cast<uint32_t>(review / display_rate);
        rate = display_rate;
    }
    // The step sits in the low bits and the direction in bit 31; bit 30 is set either way. Step 3
    // gives 0x40000003 forward and 0xC0000003 in reverse.
    params.frame_step = 0x40000000u | (forward ? 0u : 0x80000000u) | step;
    params.frame_rate = static_cast<uint32_t>(rate);
    // Half the frame period in milliseconds, rounded up: at rate 30 the period is 33 and the delay
    // 17. The rate is at least 1 here, so neither division can be by zero.
    params.frame_delay = static_cast<uint32_t>((1000 / rate + 1) / 2);
    params.frame_period = static_cast<uint32_t>(1000 / rate);
    params.stream_format = 0;
    params.playback_mode = kind;
    return params;
}

CAMERA_STREAM::STREAM_EVENT_PARAMS CameraMDI::strip_playback_params(bool forward, uint32_t kind) const
{
    // Uses review_strip unchecked, so callers must have tested it, as attach_to_playback and
    // play_video do. Without camera_info the display rate is 0, which turns frame skipping off.
    return playback_params(review_strip->get_clip_start(), review_strip->get_clip_end(),
        review_strip->get_current_frame(), review_strip->get_playback_rate(),
        camera_info ? camera_info->get_display_rate() : 0, forward, kind);
}

// Starts playback of kind 6 on a stream that stands still. Unlike play_video it leaves the strip's
// controls enabled and does not record the direction, so a later rate change restarts in the
// direction play_video last used.
void CameraMDI::attach_to_playback(bool forward)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
    } else if (!camera_ptr->auto_live) {
        KX_LOG_WARN() << Q_FUNC_INFO << "No streaming allowed.";
        return;
    }
    if (streamer && !streamer->is_paused()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "streamer is not paused!";
        return;
    }
    if (!camera_info || !review_strip || !streamer)
        return;
    streamer->playback(strip_playback_params(forward, 6));
}

// Both play buttons, the rate change and auto playback come through here. The checks stand before
// the first change of state, so a refused start leaves the strip's controls and the remembered
// direction as they were.
void CameraMDI::play_video(bool forward)
{
    if (!camera_ptr) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return;
    }
    if (!camera_ptr->auto_live)
        return;
    if (!camera_info) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "No camera_info!";
        return;
    }
    if (!review_strip || !review_strip->has_reviewable_range()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "review_controls is empty!";
        return;
    }
    review_strip->set_controls_enabled(false);
    // Kept for video_rate_changed, which restarts playback and is not told the direction.
    last_play_forward = forward;
    if (streamer)
        streamer->playback(strip_playback_params(forward, 0));
}

void CameraMDI::video_play_forward()
{
    play_video(true);
}

void CameraMDI::video_play_reverse()
{
    play_video(false);
}

// A pause is a request that takes effect later, so this one is followed by a check every 50 ms
// until the streamer reports that it is paused.
void CameraMDI::video_review_stop()
{
    if (camera_ptr && camera_ptr->auto_live && streamer && !streamer->is_paused()) {
        pause_video_request(QStringLiteral("void CameraMDI::video_review_stop()"));
        QTimer::singleShot(50, this, &CameraMDI::video_review_stop_wait);
    }
}

// Asks again on each pass and arms itself anew. The chain ends once the stream is paused, the
// streamer is gone or auto_live is switched off.
void CameraMDI::video_review_stop_wait()
{
    if (camera_ptr && camera_ptr->auto_live && streamer && !streamer->is_paused()) {
        pause_video_request(QStringLiteral("void CameraMDI::video_review_stop_wait()"));
        QTimer::singleShot(50, this, &CameraMDI::video_review_stop_wait);
    }
}

// The argument is not needed: play_video reads the new rate from the strip. Step, rate and period
// are fixed when playback starts, so a new rate takes a pause and a restart from the strip's
// current frame.
void CameraMDI::video_rate_changed(int)
{
    if (!streamer || !streamer->is_playback())
        return;
    pause_video_request(QStringLiteral("void CameraMDI::video_rate_changed(int)"));
    play_video(last_play_forward);
}

// Holds only when three cached registers agree: bit 0 of the preferences set, bits 31 and 26 of
// the LTR mode clear, and bit 31 of the autosave register clear.
bool CameraMDI::is_auto_playback() const
{
    return (read_camera_cache(REG_PREFERENCES, nullptr) & 0x1) != 0
        && (read_camera_cache(REG_LTR_MODE, nullptr) & 0x84000000u) == 0
        && (read_camera_cache(REG_AUTOSAVE, nullptr) & 0x80000000u) == 0;
}

uint32_t CameraMDI::get_clip_start() const
{
    return review_strip ? review_strip->get_clip_start() : 0;
}

uint32_t CameraMDI::get_clip_end() const
{
    return review_strip ? review_strip->get_clip_end() : 0;
}

uint32_t CameraMDI::get_current_frame() const
{
    return review_strip ? review_strip->get_current_frame() : 0;
}

// Requests the still picture for the strip's current frame, but only when nothing else uses the
// stream, the camera is in review and the frame differs from the one last requested. The order of
// the checks matters: a running save is ruled out before the stream's own state is looked at.
void CameraMDI::video_current_frame_changed()
{
    if (!camera_ptr)
        return;
    if (!camera_ptr->auto_live) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No stream.";
        return;
    }
    if (transfer_owns_stream()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "A save's transfer runs; the reviewed frame waits.";
        return;
    }
    // A stream running for a single frame does not stop here, so stepping quickly can ask for the
    // next frame while one is outstanding.
    if (streamer && !streamer->is_paused() && !streamer->is_single_frame_pending()) {
        // During playback the picture moves away from the last still. Setting -1, which matches no
        // frame, makes the next still be requested even if playback ends on the same number.
        if (review_strip && review_strip->is_playing())
            current_review_frame = -1;
        return;
    }
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << QStringLiteral("Camera state [0x%1] is not review!").arg(hex2(state));
        return;
    }
    if (!review_strip || !review_strip->has_reviewable_range())
        return;
    if (is_auto_playback() && review_strip->is_playing())
        return;
    const auto frame = static_cast<int32_t>(review_strip->get_current_frame());
    // force_frame lets one request through for an unchanged frame number and is then cleared. The
    // set-up of a review needs this, as does update_frame.
    if (force_frame || frame != current_review_frame) {
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->update_histogram();
        current_review_frame = frame;
        force_frame = false;
        if (streamer)
            streamer->request_frame(static_cast<uint32_t>(frame));
        // the overlays' per-frame items need the frame's record
        if (video_player && video_player->has_overlays())
            QTimer::singleShot(100, this, &CameraMDI::update_pfmd);
    }
}

// A save, its capture record or its per-frame records hold the stream: a single-frame request for
// the review would stop their transfer.
bool CameraMDI::transfer_owns_stream() const
{
    return is_saving() || save_record_pending || downloading_pfmd;
}

// Makes the camera send the current frame again by first asking for a neighbour: at frame 40 it
// asks for 41, and at the clip's end 99 for 98. The test for a frame above 0 keeps the unsigned
// subtraction from wrapping.
void CameraMDI::update_frame()
{
    if (read_camera_cache(REG_CAMERA_STATE, nullptr) != STATE_REVIEW || !review_strip || !streamer
        || streamer->is_playback() || (is_auto_playback() && review_strip->is_playing())
        || !review_strip->has_reviewable_range() || transfer_owns_stream())
        return;
    // Set before the strip is touched, so that the next video_current_frame_changed asks for the
    // frame although its number is the same.
    force_frame = true;
    const uint32_t frame = review_strip->get_current_frame();
    KX_LOG_INFO() << Q_FUNC_INFO << "<<<<<<< NEED ZSP RESEND >>>>>>>>";
    streamer->request_frame(frame == review_strip->get_clip_end() && frame > 0 ? frame - 1 : frame + 1);
    review_strip->set_current_frame(frame);
}

// Without a host or its action the strip counts as wanted. The menu choice alone does not show it:
// the window must also be in review.
void CameraMDI::do_view_review()
{
    CameraWindowHost* host = CameraWindowHost::instance();
    QAction* action = host ? host->action(QStringLiteral("action_review_controls")) : nullptr;
    const bool show = action ? action->isChecked() : true;
    if (review_strip)
        review_strip->setVisible(show && current_state == STATE_REVIEW);
}

void CameraMDI::enter_review_view(bool review)
{
    if (!review_strip)
        return;
    // Leaving review re-arms the capture record request, so the next review may ask once more,
    // also after a failed try.
    if (!review) {
        review_strip->setVisible(false);
        // one capture record try per review
        metadata_requested = false;
        metadata_for_review = false;
        return;
    }
    do_view_review();
    // the live stream stops for the review (the review asks for its frames itself)
    if (streamer && !streamer->is_paused())
        pause_video_request(QStringLiteral("void CameraMDI::enter_review_view(bool)"));
    // Starts the set-up chain, which goes on in review_panel_ready once the strip reports
    // panel_ready. The zero timer runs the read from the event loop, and with the strip as context
    // the call is dropped if the strip is destroyed first.
    QTimer::singleShot(0, review_strip, &CameraReview::read_panel_regs);
}

void CameraMDI::update_review_actions()
{
    const uint32_t recording = read_camera_cache(REG_RECORDING_STATUS, nullptr);
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    // Status 0 means no recording is left, so data read for the old one is dropped. If the cached
    // state still says review, the state is looked at again after half a second.
    if (recording == 0) {
        clear_review_data();
        if (state == STATE_REVIEW)
            QTimer::singleShot(500, this, &CameraMDI::delayed_state_check);
    }
    if (camera_info)
        camera_info->reflect_camera_state(state, recording, read_camera_cache(REG_LTR_MODE, nullptr));
}

// The set-up is one function entered several times: from the strip, the retry timer, the end of
// the capture record download and the end of the event search. Each entry starts at the top, finds
// the first step not yet done, and either starts it and returns or falls through. The steps are a
// paused stream, the capture record, the per-frame data, then the actions and the first picture.
void CameraMDI::review_panel_ready()
{
    // Both return paths are cut on entry and connected again only where a step needs them, so
    // repeated entries do not pile up connections. The null slot is needed for the second because
    // it was connected to a lambda, which cannot be named here.
    disconnect(this, &CameraMDI::event_search_complete, this, &CameraMDI::review_panel_ready);
    disconnect(this, &CameraMDI::pm_metadata_received, this, nullptr);
    // Whichever way this is entered, an earlier retry is spent: left armed, it would run the
    // set-up again later and pause whatever the stream then does (a save's records or frames).
    review_ready_retry->stop();
    if (current_state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not in review any more.";
        return;
    }
    if (streamer && !streamer->is_paused()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Wait for streamer to pause.";
        // the review shows single frames: live video must not run on; a save's transfer is left
        // to end by itself
        if (!transfer_owns_stream())
            pause_video_request(QStringLiteral("void CameraMDI::review_panel_ready()"));
        review_ready_retry->start();
        return;
    }
    // Asked at most once per review. After a failure the record is still empty, but the flag is
    // set, so the next entry passes this step instead of asking for ever.
    if (!metadata_requested && capture_record.isEmpty()) {
        KX_LOG_INFO() << Q_FUNC_INFO << "Camera:" << get_camera_name() << "OK to download partition metadata.";
        metadata_requested = true;
        metadata_for_review = true;
        capture_record.clear();
        // Connected before the request goes out, so that an early failure also finds its way back.
        // The zero timer lets the emitting call finish before the set-up runs again and removes
        // this very connection.
        connect(this, &CameraMDI::pm_metadata_received, this, [this](uint32_t ip_addr) {
            if (is_own_camera(ip_addr))
                QTimer::singleShot(0, this, &CameraMDI::review_panel_ready);
        });
        request_active_metadata(QStringLiteral("void CameraMDI::review_panel_ready()"));
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Ready to check for PFMD metadata.";
    check_for_metadata();
    if (downloading_pfmd || event_search_running) {
        // the event search's end comes back here
        KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "Downloading the PFMD, so bail...";
        // Queued, so the set-up does not run inside the search's own signal; unique, so a second
        // entry while the download runs adds no second call.
        connect(this, &CameraMDI::event_search_complete, this, &CameraMDI::review_panel_ready,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Ready to wrap things up and go into the review state.";
    if (review_strip) {
        // The LTR mode can differ from one review to the next, so the old choice is removed first.
        // Otherwise one press could both truncate and ask to free.
        disconnect(review_strip, &CameraReview::truncate, this, nullptr);
        const uint32_t ltr_mode = read_camera_cache(REG_LTR_MODE, nullptr);
        // Truncation needs bit 31 and at least one of bits 29 and 28: 0x90000000 truncates, while
        // 0x80000000 alone leads to the question about freeing.
        if ((ltr_mode & 0x80000000u) && (ltr_mode & 0x30000000u))
            connect(review_strip, &CameraReview::truncate, this, &CameraMDI::do_truncate_clip, Qt::UniqueConnection);
        else
            connect(review_strip, &CameraReview::truncate, this, &CameraMDI::do_truncate_release, Qt::UniqueConnection);
        // a strip that found nothing it can show offers nothing
        review_strip->setEnabled(review_strip->has_reviewable_range());
    }
    update_review_actions();
    if (camera_info) {
        if (camera_info->get_show_pfmd())
            camera_info->update_visibility();
        camera_info->enable_actions();
    }
    // The frame number may equal the one shown in an earlier review, so the first still of this
    // one must not be skipped as unchanged.
    force_frame = true;
    if (is_auto_playback()) {
        if (!is_vardo())
            play_video(true);
    } else {
        QTimer::singleShot(750, this, &CameraMDI::video_current_frame_changed);
    }
    // Reached only when the whole set-up has run through; the early returns above do not emit it.
    emit review_panel_ready_to_go();
}

// ---- the capture record (0xC2A0) ---------------------------------------------------------------

void CameraMDI::request_active_metadata(const QString& who_called_me)
{
    if (active_metadata_pending) {
        KX_LOG_WARN() << who_called_me
                      << "attempting to write GIGE_REG_ACTIVE_METADATA but already have pending write request. "
                         "Ignoring request!";
        return;
    }
    active_metadata_pending = true;
    write_camera_register(REG_ACTIVE_METADATA, 0);
}

void CameraMDI::process_active_metadata_write(uint32_t status)
{
    // An answer nobody waits for, for example one that comes after the timeout has given up, must
    // not start a download.
    if (!active_metadata_pending)
        return;
    active_metadata_pending = false;
    if (status != 0) {
        capture_record_failed(KX_LOG::userText([&]() -> QString {
            return tr("%1 refused to prepare the capture record (%2).")
                .arg(get_camera_name(), KX_comm::gev_status_to_string(status));
        }));
        return;
    }
    block_download_start(REG_ACTIVE_METADATA, CAPTURE_RECORD_BYTES, BLOCK_BYTES);
}

// One set of fields serves the downloads of different registers, so only one can run. A
// block_download_id of 0 or more marks it as busy, -1 as free; a start while busy is dropped with
// a log line and not queued.
void CameraMDI::block_download_start(uint32_t reg, int len, int block)
{
    if (block_download_id >= 0) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Already downloading id:" << block_download_id;
        return;
    }
    block_download_id = static_cast<int32_t>(reg);
    block_download_len = len;
    block_download_size = block;
    block_download_total = 0;
    if (reg == REG_ACTIVE_METADATA)
        capture_record.clear();
    start_camera_read_buf(reg, static_cast<uint32_t>(std::min(len, block)), true);
}

// Handles one arrived block and asks for the next. For the capture record 648 bytes are open: a
// block of 512 leaves 136, the next read asks for just those, and at 0 the download ends. A
// shorter block is accepted too, as the open length is reduced by what really came.
void CameraMDI::block_download_next()
{
    if (block_download_id < 0)
        return;
    const auto reg = static_cast<uint32_t>(block_download_id);
    std::unique_ptr<QByteArray> block = read_camera_buffer(reg, nullptr);
    if (!block) {
        KX_LOG_ERROR() << Q_FUNC_INFO << QStringLiteral("get_reg_buffer( %1 ) returned NULL!").arg(reg);
        block_download_end(false);
        return;
    }
    // The hub keeps a refused, busy or empty reply as one space: no data.
    if (*block == QByteArrayLiteral(" "))
        block->clear();
    const int n = static_cast<int>(std::min<qsizetype>(block->size(), block_download_len));
    // Counts what was received for the error texts; block_download_len alone decides when the
    // download is done.
    block_download_total += static_cast<int>(block->size());
    if (block->isEmpty() || block->size() > block_download_len) {
        // an empty block would leave the next read outstanding for good; a longer one overruns
        KX_LOG_ERROR() << Q_FUNC_INFO << get_camera_name() << get_ip_string()
                       << QStringLiteral("block download of %1 ended after %2 bytes")
                              .arg(QStringLiteral("0x%1").arg(reg, 4, 16, QLatin1Char('0')))
                              .arg(block_download_total);
        block_download_end(false);
        return;
    }
    block_download_len -= n;
    if (block_download_len > 0)
        start_camera_read_buf(reg, static_cast<uint32_t>(std::min(block_download_size, block_download_len)), true);
    // Both kinds of download share the counting above and differ only here: the record is
    // collected in capture_record, while 0xC248 data is passed on block by block.
    if (reg == REG_ACTIVE_METADATA)
        capture_record.append(block->left(n));
    else if (reg == 0xC248)
        config_block_received(block->left(n));
    if (block_download_len == 0)
        block_download_end(true);
}

void CameraMDI::block_download_end(bool complete)
{
    const int32_t reg = block_download_id;
    // Freed before the handlers below are called, so that one of them can start another download.
    // The byte total is kept, since the failure text still needs it.
    block_download_id = -1;
    block_download_len = 0;
    if (reg == 0xC248)
        config_download_end(complete);
    if (reg != static_cast<int32_t>(REG_ACTIVE_METADATA))
        return;
    if (!complete) {
        capture_record_failed(KX_LOG::userText([&]() -> QString {
            return tr("%1: the capture record download failed after %2 bytes.")
                .arg(get_camera_name())
                .arg(block_download_total);
        }));
        return;
    }
    // The block count alone does not prove this size: do_truncate_clip empties capture_record and
    // may do so between two blocks. Cleared after the first 512 bytes, the buffer would end with
    // 136.
    if (capture_record.size() != CAPTURE_RECORD_BYTES) {
        capture_record_failed(KX_LOG::userText([&]() -> QString {
            return tr("%1 sent a capture record of %2 bytes, not %3.")
                .arg(get_camera_name())
                .arg(capture_record.size())
                .arg(CAPTURE_RECORD_BYTES);
        }));
        return;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "capture record received";
    // A save waiting for the record hears of it before the general signal goes out.
    if (save_record_pending)
        save_record_downloaded(true, {});
    emit pm_metadata_received(get_ip_addr());
}

void CameraMDI::capture_record_failed(const KX_LOG::UserText& why)
{
    // The review goes on without the record: the buffer stays empty, the request flag stays set
    // until the review ends, so that it is not asked again.
    KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << why.logged;
    capture_record.clear();
    active_metadata_pending = false;
    // Only the record's own download is given up; one running for another register keeps its
    // state.
    if (block_download_id == static_cast<int32_t>(REG_ACTIVE_METADATA)) {
        block_download_id = -1;
        block_download_len = 0;
    }
    if (save_record_pending)
        save_record_downloaded(false, why);
    // Emitted on failure too, because the review set-up waits for this signal and would otherwise
    // stop at the record.
    emit pm_metadata_received(get_ip_addr());
}

// The two phases fail differently: a write timeout counts while the prepare request is pending, a
// read timeout while the record's blocks are being fetched. A timeout that fits neither is
// ignored.
void CameraMDI::active_metadata_timed_out(bool read_op)
{
    if (!read_op && active_metadata_pending) {
        capture_record_failed(KX_LOG::userText(
            [&]() -> QString { return tr("%1 did not answer the capture record request.").arg(get_camera_name()); }));
    } else if (read_op && block_download_id == static_cast<int32_t>(REG_ACTIVE_METADATA)) {
        capture_record_failed(KX_LOG::userText([&]() -> QString {
            return tr("%1 did not send the capture record (%2 bytes received).")
                .arg(get_camera_name())
                .arg(capture_record.size());
        }));
    }
}

// ---- truncating and freeing --------------------------------------------------------------------

void CameraMDI::do_truncate_clip()
{
    // Runs in passes. In review the first pass asks the user and requests live video, and a timer
    // repeats the call until the cached state has changed. Outside review the stream is paused,
    // and only then is the truncate register written. process_truncate_write takes over from there
    // and brings the camera back to review.
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state == STATE_REVIEW) {
        const uint32_t frame = get_current_frame();
        // the window may go while a box is open
        NestedLoopGuard guard(this);
        // Frame 3 is the lowest that can be truncated from. The empty text ends the truncation
        // without a second box.
        if (frame <= 2) {
            CameraAsker::current().ask(this, QMessageBox::Warning, tr("Truncate Recording"),
                tr("You cannot truncate from frame #%1!").arg(frame), QMessageBox::Ok, QMessageBox::Ok);
            if (guard.gone())
                return;
            end_truncation({});
            return;
        }
        // Only the first pass asks; later ones find truncating set and just watch the clock. The
        // guard is a local object, so it can still be tested after the box when the window is
        // gone, and it is tested before any member is written.
        if (!truncating) {
            if (CameraAsker::current().ask(this, QMessageBox::Question, tr("Truncate Recording"),
                    tr("Truncate erases from (and including) the current frame (#%1) to the end of the "
                       "recording.\n\nProceed?")
                        .arg(frame),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                    != QMessageBox::Yes
                || guard.gone())
                return;
            truncating = true;
            // Remembered now, since the write comes passes later, outside review, and must use the
            // frame the user agreed to.
            truncate_frame = frame;
            truncate_clock.start();
        } else if (truncate_clock.elapsed() > TRUNCATE_LIMIT_MS) {
            end_truncation(KX_LOG::userText([&]() -> QString {
                return tr("%1 did not leave review; the recording was not truncated.").arg(get_camera_name());
            }));
            return;
        }
        // Asked again only once the camera has answered: a slow answer must not draw a second
        // request (and a second refusal after the first one ended the truncation).
        if (!truncate_leave_pending) {
            truncate_leave_pending = true;
            write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_LIVE_VIDEO);
        }
        // again until the camera has left review, as long as the truncation has not ended
        QTimer::singleShot(250, this, [this] {
            if (truncating)
                do_truncate_clip();
        });
        return;
    }
    // Outside review the call has meaning only as the continuation of an agreed truncation.
    if (!truncating)
        return;
    if (camera_ptr && camera_ptr->auto_live && streamer && !streamer->is_paused()) {
        // Connected before the pause is requested, so its signal cannot be missed. The unique flag
        // keeps repeated passes from adding further calls.
        connect(this, &CameraMDI::video_is_paused, this, &CameraMDI::do_truncate_clip,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
        pause_video_request(QStringLiteral("void CameraMDI::do_truncate_clip()"));
        return;
    }
    // Otherwise the next ordinary pause would come back here and write the register a second time
    // while truncating is still set.
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::do_truncate_clip);
    current_review_frame = -1;
    // Set before the write, so that its answer finds the flag and returns the camera to review.
    review_after_truncate = true;
    write_camera_register(REG_TRUNCATE, truncate_frame);
    clear_review_data();
    // The record describes the recording before the cut. Emptied, it lets review_panel_ready fetch
    // a new one in the next review.
    capture_record.clear();
}

// Success and refusal both lead back to review, as the camera was taken out of it only for the
// truncation. A refusal is also told to the user.
void CameraMDI::process_truncate_write(uint32_t status)
{
    truncating = false;
    if (status != 0)
        end_truncation(KX_LOG::userText([&]() -> QString {
            return tr("%1 refused to truncate the recording at frame #%2 (%3).")
                .arg(get_camera_name())
                .arg(truncate_frame)
                .arg(KX_comm::gev_status_to_string(status));
        }));
    if (review_after_truncate) {
        // Cleared before the write, so one truncation causes one return to review.
        review_after_truncate = false;
        write_camera_register(REG_CHANGE_CAMERA_STATE, STATE_REVIEW);
    }
}

// Returns true when the refusal belonged to a running truncation and has been reported here. False
// leaves the status to the caller, as does status 0.
bool CameraMDI::truncation_refused(uint32_t status)
{
    if (!truncating || status == 0)
        return false;
    end_truncation(KX_LOG::userText([&]() -> QString {
        return tr("%1 refused to leave review (%2); the recording was not truncated.")
            .arg(get_camera_name(), KX_comm::gev_status_to_string(status));
    }));
    return true;
}

void CameraMDI::end_truncation(const KX_LOG::UserText& why)
{
    truncating = false;
    disconnect(this, &CameraMDI::video_is_paused, this, &CameraMDI::do_truncate_clip);
    // An empty reason is a quiet end, used when the user has already been told.
    if (why.isEmpty())
        return;
    KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << why.logged;
    CameraAsker::current().tell(this, QMessageBox::Warning, tr("Truncate Recording"), why.shown);
}

QString CameraMDI::free_one_text()
{
    return tr("<em>Free</em> permanently erases a recording.\nYou can choose <em>Yes</em> to free the entire "
              "recording or choose <em>Cancel</em> to keep it. ");
}

// Reached from the strip's truncate signal when the LTR mode does not allow cutting: it shortens
// nothing but offers to free the recording, and only in review.
void CameraMDI::do_truncate_release()
{
    const uint32_t state = read_camera_cache(REG_CAMERA_STATE, nullptr);
    if (state != STATE_REVIEW) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Not in review?! State:" << state;
        return;
    }
    CameraWindowHost* host = CameraWindowHost::instance();
    QAction* release_all = host ? host->action(QStringLiteral("action_release_all")) : nullptr;
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Yes to All is offered only while the host's action for releasing everything is enabled;
    // without a host the question covers the current partition alone.
    if (release_all && release_all->isEnabled()) {
        const uint32_t holding = partitions_holding(read_camera_cache(REG_AUTOSAVE, nullptr));
        answer = CameraAsker::current().ask(this, QMessageBox::Warning, tr("Free Recording"),
            tr("<em>Free</em> permanently erases a recording.\nThere are currently %1 partitions containing "
               "recordings. You can choose <em>Yes</em> to free the current partition, or <em>Yes to All</em> to "
               "free all partitions, or choose <em>Cancel</em> to keep them all. ")
                .arg(holding),
            QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::Cancel, QMessageBox::Cancel);
    } else {
        answer = CameraAsker::current().ask(this, QMessageBox::Warning, tr("Free Recording"), free_one_text(),
            QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel);
    }
    // Must come before the answer is used, since both branches call members of a window that may
    // no longer exist.
    if (guard.gone())
        return;
    // Passing true skips the second question, as the user has just agreed.
    if (answer == QMessageBox::Yes)
        confirm_free_partition(true);
    else if (answer == QMessageBox::YesToAll)
        confirm_free_all_partitions(true);
}

void CameraMDI::confirm_free_partition(bool confirmed)
{
    // the window may go while the question is open
    NestedLoopGuard guard(this);
    // The order of the tests matters: an answer other than Yes returns at once, and a Yes still
    // counts only if the window has survived the box.
    if (!confirmed
        && (CameraAsker::current().ask(this, QMessageBox::Warning, tr("Free Recording"), free_one_text(),
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
                != QMessageBox::Yes
            || guard.gone()))
        return;
    free_partition(false);
}

void CameraMDI::confirm_free_all_partitions(bool confirmed)
{
    if (!confirmed) {
        // Counted before the box opens, so the number shown is the one cached at that moment.
        const uint32_t holding = partitions_holding(read_camera_cache(REG_AUTOSAVE, nullptr));
        // the window may go while the question is open
        NestedLoopGuard guard(this);
        if (CameraAsker::current().ask(this, QMessageBox::Warning, tr("Free Recording"),
                tr("<em>Free</em> permanently erases a recording.\nThere are currently %1 partitions containing "
                   "recordings. You can choose <em>Yes to All</em> to free all partitions, or choose "
                   "<em>Cancel</em> to keep them all. ")
                    .arg(holding),
                QMessageBox::YesToAll | QMessageBox::Cancel, QMessageBox::Cancel)
                != QMessageBox::YesToAll
            || guard.gone())
            return;
    }
    free_partition(true);
}

void CameraMDI::do_release_buffer()
{
    // Passing false makes the question appear; nothing is freed without a Yes.
    confirm_free_partition(false);
}

void CameraMDI::do_release_all_buffers()
{
    // Asks first as well, and here only Yes to All frees the partitions.
    confirm_free_all_partitions(false);
}
