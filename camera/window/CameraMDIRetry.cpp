// The frames of a save on their way to the engine: the save and session routes of the drain with
// their gap bookkeeping, the missed-frame list with its placeholders, the one-at-a-time re-requests,
// the idle writer's decision and the save and session time-outs.

#include "CameraMDI.h"
#include "CameraVideo.h"

#include "CameraAsker.h"
#include "CameraStream.h"
#include "CameraWindowHost.h"
#include "Logger.h"
#include "SaveVideo.h"
#include "SourceText.h"

namespace {

constexpr uint32_t CAP_RETRY_FLAG = 0x80000000u;
// Re-requests of one awaited frame after its first request.
constexpr uint32_t MAX_RETRY_RESENDS = 7;

} // namespace

// ---- the routes --------------------------------------------------------------------------------

uint32_t CameraMDI::save_stream_mode() const
{
    const uint32_t mode = streamer ? streamer->get_stream_mode() : CAMERA_STREAM::STREAM_DROP_IMAGE;
    if (mode == CAMERA_STREAM::STREAM_SAVE_IMAGE || mode == CAMERA_STREAM::STREAM_SESSION_IMAGE
        || mode == CAMERA_STREAM::STREAM_COPY_IMAGE)
        return mode;
    // A save whose stream has paused (all frames in) still finishes or re-requests by its own kind.
    return save_route;
}

bool CameraMDI::transfer_frame_misplaced(uint32_t seq, const char* route)
{
    if (save_route == CAMERA_STREAM::STREAM_DROP_IMAGE) {
        // No save asked for frames: the engine would take a stray frame for a broken save.
        KX_LOG_DEBUG() << Q_FUNC_INFO << route << get_ip_string() << "frame" << seq << "of no save; released";
        return true;
    }
    if (KxSaver::isReservedSeqNumber(seq))
        return false;
    if (seq > transfer_frame_limit) {
        KX_LOG_WARN() << Q_FUNC_INFO << route << get_ip_string() << "frame" << seq << "is outside the transfer of"
                      << transfer_frame_limit << "frames (retry:" << retry_in_progress.load() << "); released";
        return true;
    }
    if (!retry_in_progress && seq <= last_received_frame) {
        KX_LOG_WARN() << Q_FUNC_INFO << route << get_ip_string() << "frame" << seq
                      << "repeats or comes after frame" << last_received_frame << "; released";
        return true;
    }
    return false;
}

void CameraMDI::route_save_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame)
{
    uint32_t seq = frame->GetSeqNbr();
    if (KxSaver::isReservedSeqNumber(seq) && save_route != CAMERA_STREAM::STREAM_DROP_IMAGE) {
        // A marker keeps its number and takes no part in the gap bookkeeping.
        if (!save_video || !save_video->receive_image(std::move(frame)))
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to insert image in saver's image pool, seq_number:" << seq;
        return;
    }
    if (transfer_frame_misplaced(seq, "STREAM_SAVE_IMAGE")) {
        release_buffer(std::move(frame));
        return;
    }
    const bool of_jpegs = transfer_stream_format == CAMERA_STREAM::GIGE_STREAM_FORMAT_JPEG
        || transfer_stream_format == CAMERA_STREAM::GIGE_STREAM_FORMAT_AVI
        || transfer_stream_format == CAMERA_STREAM::GIGE_STREAM_FORMAT_MP4;
    if (!retry_in_progress && late_review_frame(*frame, of_jpegs || seq != 1)) {
        release_buffer(std::move(frame));
        return;
    }
    if (seq == 1 && resent_copy_late(*frame)) {
        release_buffer(std::move(frame));
        return;
    }
    if (retry_in_progress && seq == 1) {
        if (save_video) {
            const uint32_t renumbered = last_received_frame + 1 - save_video->getClipStart();
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Retrying, processing missed frame#:" << seq
                           << "last_received_frame:" << last_received_frame
                           << "clip_start:" << save_video->getClipStart();
            seq = renumbered;
            frame->SetSeqNbr(seq);
        } else {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "save_video is NULL?";
        }
    }
    retry_requested = false;
    process_received_image(seq);
    if (!save_video) {
        release_buffer(std::move(frame));
        return;
    }
    if (save_video->getBurnOverlay())
        merge_overlay(seq, frame.get());
    if (!save_video->receive_image(std::move(frame)))
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to insert image in saver's image pool, seq_number:" << seq;
}

bool CameraMDI::late_review_frame(KX_MEMPOOL::KxImageBuffer& frame, bool cannot_tell)
{
    if (!streamer || !streamer->take_late_single_frame() || cannot_tell)
        return false;
    const QByteArrayView bytes(frame.GetImageDataPtr(), frame.GetImageDataLen());
    if (!bytes.startsWith(QByteArrayView("\xFF\xD8\xFF")))
        return false;
    KX_LOG_WARN() << Q_FUNC_INFO << get_ip_string() << "the review frame that came late (" << bytes.size()
                  << "bytes of JPEG) came ahead of the transfer; released";
    return true;
}

bool CameraMDI::resent_copy_late(KX_MEMPOOL::KxImageBuffer& frame)
{
    // A frame asked for again may come twice: the first request's copy was on its way when the
    // watch ran out. Every re-sent frame is numbered 1, so the late copy would be taken for the
    // next missed frame (or the next save's first): it is known by its bytes instead.
    const QByteArrayView bytes(frame.GetImageDataPtr(), frame.GetImageDataLen());
    const size_t digest = qHash(bytes);
    const bool retried = retry_in_progress && retry_requested && !retry_frames_reqd.isEmpty();
    if (late_copies > 0 && digest == last_resent_digest && bytes.size() == last_resent_size) {
        --late_copies;
        KX_LOG_WARN() << Q_FUNC_INFO << get_ip_string() << "a late copy of re-sent frame" << last_resent_frame
                      << "came again; released";
        return true;
    }
    if (retried) {
        // The copies of this frame still owed: one for each time it was asked for again.
        late_copies = retry_resend_count;
        last_resent_digest = digest;
        last_resent_size = bytes.size();
        last_resent_frame = retry_frames_reqd.last();
    }
    return false;
}

void CameraMDI::route_chunk_frame(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame)
{
    const uint32_t seq = frame->GetSeqNbr();
    if (transfer_frame_misplaced(seq, "STREAM_SESSION_IMAGE")) {
        release_buffer(std::move(frame));
        return;
    }
    // A session's blocks have the sizes the session was sized with. A block of another length is
    // not the block its number names (a frame the camera sent before the session began, say a
    // review frame whose answer came after its watch ran out, is numbered 1 as well): written, the
    // session's file would hold it in place of the block and be reported complete. It is dropped:
    // the real block may still follow; if none does, the block counts as missing and the session
    // ends as with a lost block. (A re-sent block is numbered 1 whatever its place, and is known by
    // the retry.)
    if (save_video && !retry_in_progress && !KxSaver::isReservedSeqNumber(seq)) {
        const uint64_t expected = save_video->sessionBlockBytes(seq);
        if (expected != 0 && frame->GetImageDataLen() != expected) {
            KX_LOG_WARN() << Q_FUNC_INFO << get_ip_string() << "session block" << seq << "holds"
                          << frame->GetImageDataLen() << "bytes, not the" << expected
                          << "of its place; released";
            release_buffer(std::move(frame));
            return;
        }
    }
    retry_requested = false;
    process_received_chunk(seq);
    if (!save_video) {
        release_buffer(std::move(frame));
        return;
    }
    if (KxSaver::isReservedSeqNumber(seq)) {
        if (KxSaver::isImageStackType(save_video->getStreamType()) && marker_frames == 0)
            last_frame_missing_check();
        ++marker_frames;
    } else if (save_video->getStreamType() != KX_SAVER::CAP_PARTITION) {
        frame->SetSeqNbr(seq - save_video->getClipStart());
    }
    if (!save_video->receive_image(std::move(frame)))
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unable to insert image chunk in saver's image pool, seq_number:" << seq;
}

void CameraMDI::process_received_image(uint32_t seq)
{
    if (!save_video) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "save_video is NULL?!";
        return;
    }
    const uint32_t clip_start = save_video->getClipStart();
    if (!retry_in_progress) {
        for (uint32_t i = last_received_frame + 1; i < seq; ++i) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Missing frame id(0-based):" << i + clip_start - 1
                           << "clip_start:" << clip_start << "index:" << i
                           << "last_received_frame:" << last_received_frame << "seq_number:" << seq;
            add_to_retry_list(i + clip_start - 1);
        }
    }
    last_received_frame = seq;
}

void CameraMDI::process_received_chunk(uint32_t seq)
{
    if (KxSaver::isReservedSeqNumber(seq))
        return;
    if (retry_in_progress) {
        last_received_frame = seq;
        return;
    }
    if (seq > last_received_frame + 1) {
        for (uint32_t i = last_received_frame; i + 2 <= seq; ++i) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Added Retry Missing Chunk(0-based):" << i;
            add_to_retry_list(i);
        }
    }
    last_received_frame = seq;
}

// ---- missed frames -----------------------------------------------------------------------------

bool CameraMDI::add_to_retry_list(uint32_t frame_0_based)
{
    if (retry_frame_list.contains(frame_0_based)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "DUPLICATE RETRY FRAME frame_0_based:" << frame_0_based << "ON RETRY LIST";
        return false;
    }
    if (retry_frames_reqd.contains(frame_0_based)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "DUPLICATE RETRY FRAME frame_0_based:" << frame_0_based
                       << "RETRY ALREADY REQUESTED";
        return false;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "ADDED frame_0_based:" << frame_0_based;
    retry_frame_list.append(frame_0_based);
    // The placeholder keeps the frame's place in the output until it is sent again.
    if (save_video)
        save_video->receive_image(KX_MEMPOOL::KxImageBuffer::CreateImageBuffer());
    missed_frames = static_cast<uint32_t>(retry_frame_list.size());
    return true;
}

void CameraMDI::retry_missing_frames()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "retry_frame_list.count():" << retry_frame_list.size()
                   << "retry_in_progress:" << retry_in_progress.load()
                   << "retry_frames_reqd.count()" << retry_frames_reqd.size();
    if (!save_video) {
        KX_LOG_FATAL() << Q_FUNC_INFO << "save_video is NULL!";
        return;
    }
    const bool cap = is_cap_save();
    if (retry_frame_list.isEmpty()) {
        retry_in_progress = false;
        // A copy's file ends when the explorer has counted it in (its metafiles may follow).
        if (cap && save_route != CAMERA_STREAM::STREAM_COPY_IMAGE)
            save_video->saving_finished(QStringLiteral("void CameraMDI::retry_missing_frames()"));
        return;
    }
    if (!retry_in_progress) {
        const qsizetype n = retry_frame_list.size();
        if (CameraWindowHost* host = CameraWindowHost::instance())
            host->show_status_message(
                QStringLiteral("Downloading %1 missed frame%2").arg(n).arg(n < 2 ? QStringLiteral(" ") : QStringLiteral("s ")),
                0);
    }
    const uint32_t frame = retry_frame_list.takeFirst();
    const auto resent = static_cast<uint32_t>(retry_frames_reqd.size());
    retry_frames_reqd.append(frame);
    const auto total = static_cast<uint32_t>(retry_frame_list.size() + retry_frames_reqd.size());
    save_video->setRetryFrame(frame, static_cast<int>(frame - trigger_frame), resent, total);
    save_video->setRetryFrameCount(1);
    // A copy's re-sent unit keeps its own number; a save's comes numbered 1.
    if (save_route != CAMERA_STREAM::STREAM_COPY_IMAGE)
        transfer_frame_limit = 1;
    retry_in_progress = true;
    retry_requested = true;
    retry_resend_count = 0;
    last_received_frame = cap ? frame - 1 : frame;
    if (streamer)
        streamer->retry(cap ? (frame | CAP_RETRY_FLAG) : frame);
}

bool CameraMDI::last_frame_missing_check()
{
    if (!save_video)
        return false;
    // Only the last frame of the range is missing when the last one received is the one before it.
    const uint32_t count = save_video->getFrameCount();
    // A copy counts its units by their numbers on the camera, a save from 1.
    const uint32_t before_last = save_route == CAMERA_STREAM::STREAM_COPY_IMAGE ? save_video->getClipStart() + count - 1 : count - 1;
    if (count == 0 || last_received_frame != before_last)
        return false;
    const uint32_t last = save_video->getClipStart() + count - 1;
    const bool added = add_to_retry_list(last);
    if (added)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "LAST FRAME WAS MISSING:  last_received_frame:" << last_received_frame
                       << "frame_count:" << count << "last_frame_0_based:" << last;
    return added;
}

// ---- the idle writer ---------------------------------------------------------------------------

void CameraMDI::saver_is_idle()
{
    if (!save_video)
        return;
    switch (save_stream_mode()) {
    case CAMERA_STREAM::STREAM_SAVE_IMAGE:
    case CAMERA_STREAM::STREAM_SESSION_IMAGE:
        if (!save_video->isSetUpForSave() || save_video->hasSavingFinished())
            return;
        if (save_video->getFrameCount() != last_received_frame && !retry_in_progress)
            return; // frames are still due
        if (!retry_frame_list.isEmpty()) {
            if (!retry_requested)
                retry_missing_frames();
            return;
        }
        if (retry_requested)
            return;
        retry_in_progress = false;
        last_received_frame = 0;
        save_video->saving_finished(QStringLiteral("void CameraMDI::saver_is_idle()"));
        break;
    case CAMERA_STREAM::STREAM_COPY_IMAGE:
        if (retry_in_progress && !retry_requested)
            retry_missing_frames();
        break;
    default:
        break;
    }
}

// ---- time-outs ---------------------------------------------------------------------------------

void CameraMDI::save_video_timeout()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << QStringLiteral("0x%1").arg(get_ip_addr(), 8, 16, QLatin1Char('0'));
    if (!save_video) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "What?! No save_video?";
        return;
    }
    const uint32_t count = save_video->getFrameCount();
    if (!retry_in_progress && count > 0 && last_received_frame == count - 1) {
        const uint32_t lost = save_video->getClipStart() + count - 1;
        KX_LOG_DEBUG() << Q_FUNC_INFO << "LAST FRAME TIMEOUT! last_received_frame:" << last_received_frame
                       << "lost_frame_id:" << lost;
        add_to_retry_list(lost);
        retry_missing_frames();
        // That request is the frame's first: the next time-out asks again.
        return;
    }
    if (retry_in_progress && retry_resend_count < MAX_RETRY_RESENDS) {
        ++retry_resend_count;
        const uint32_t frame = is_cap_save() ? ((last_received_frame + 1) | CAP_RETRY_FLAG) : last_received_frame;
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Requesting frame" << frame << "again, resend" << retry_resend_count;
        if (streamer)
            streamer->retry(frame);
        return;
    }
    if (!save_video->isWorkerRunning()) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "No save in progress?";
        retry_missing_frames();
        return;
    }
    if (!retry_in_progress && last_received_frame >= count) {
        save_video->saving_finished(QStringLiteral("void CameraMDI::save_video_timeout()"));
        return;
    }
    QString info;
    uint32_t expected = 0, received = 0, saved = 0;
    bool ok = false, complete = false;
    save_video->getSaveStatus(info, expected, received, saved, ok, complete);
    if (ok && complete && retry_frame_list.isEmpty()) {
        save_video->saving_finished(QStringLiteral("void CameraMDI::save_video_timeout()"));
        return;
    }
    report_save_timeout();
}

void CameraMDI::copy_video_timeout()
{
    KX_LOG_DEBUG() << Q_FUNC_INFO << "last_received_frame:" << last_received_frame
                   << "frame_count:" << (save_video ? save_video->getFrameCount() : 0);
    if (!save_video) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "What?! No save_video?";
        return;
    }
    if (last_frame_missing_check()) {
        if (!retry_in_progress)
            retry_missing_frames();
        return;
    }
    QString info;
    uint32_t expected = 0, received = 0, saved = 0;
    bool ok = false, complete = false;
    save_video->getSaveStatus(info, expected, received, saved, ok, complete);
    if (ok && saved == expected && retry_frame_list.isEmpty()) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "calling copy_finished() frameCount:" << expected << "framesSaved:" << saved;
        copy_finished(QStringLiteral("void CameraMDI::copy_video_timeout()"));
        return;
    }
    const auto make_text = [&]() -> QString {
        QString text = tr("The copy operations failed due to a timeout waiting for frames.");
        if (retry_in_progress || last_received_frame != 0)
            text += tr("<p>The last frame received was frame %1.")
                        .arg(static_cast<int64_t>(last_received_frame) - 1);
        else
            text += tr("<p>No frames have been received.");
        return text + QStringLiteral("<p>%1").arg(info);
    };
    const QString text = make_text();
    KX_LOG_ERROR() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
    CameraAsker::current().tell(this, QMessageBox::Critical, get_camera_name(), text);
    emit copy_timeout();
}

void CameraMDI::session_save_timeout()
{
    // A session has no re-request of its blocks: a complete save is finished, any other fails.
    KX_LOG_DEBUG() << Q_FUNC_INFO << get_ip_string() << "last_received_frame:" << last_received_frame;
    if (!save_video) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "What?! No save_video?";
        return;
    }
    if (!save_video->isSetUpForSave() || save_video->hasSavingFinished())
        return;
    QString info;
    uint32_t expected = 0, received = 0, saved = 0;
    bool ok = false, complete = false;
    save_video->getSaveStatus(info, expected, received, saved, ok, complete);
    if (ok && complete && retry_frame_list.isEmpty() && !retry_in_progress) {
        save_video->saving_finished(QStringLiteral("void CameraMDI::session_save_timeout()"));
        return;
    }
    report_save_timeout();
}

void CameraMDI::report_save_timeout()
{
    QString info;
    uint32_t expected = 0, received = 0, saved = 0;
    bool ok = false, complete = false;
    save_video->getSaveStatus(info, expected, received, saved, ok, complete);
    QString text = QStringLiteral("The save operations failed due to a timeout waiting for frames.");
    if (!retry_in_progress && last_received_frame == 0) {
        text += QStringLiteral("<p>No frames have been received.");
    } else {
        const uint32_t absolute = retry_in_progress ? save_video->getClipStart()
                                                    : save_video->getClipStart() + last_received_frame - 1;
        text += QStringLiteral("<p>The last frame received was frame %1 (frame number=%2).")
                    .arg(static_cast<int64_t>(absolute) - static_cast<int64_t>(trigger_frame))
                    .arg(absolute);
    }
    text += QStringLiteral("<p>%1").arg(info);
    emit save_timeout();
    cancel_save();
    KX_LOG_ERROR() << Q_FUNC_INFO << text;
    CameraAsker::current().tell_detail(nullptr, QMessageBox::Critical, QString(), get_camera_name(), text);
}
