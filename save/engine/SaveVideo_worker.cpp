// The save engine's frame path: hand-over, the worker task, writing, placeholders and retries,
// the end of a save, status queries and the return of buffers.
#include "SaveVideo.h"

#include "KxImageBuffer.h"
#include "Logger.h"
#include "kxProgressDialog.h"

#include "kx_video_stream.h"

#include <QImage>

#include <chrono>

namespace {
const char* const kNoCamera = "[CHECK FAILED] The camera pointer was null!";
}

// Takes ownership of the buffer whatever the outcome. With a running worker and no stop or cancel
// pending, the buffer is queued for image_saver and the result is true. Otherwise it goes straight
// to release_image and the result is false, and unless the user has already cancelled, the whole
// save is cancelled too, even for a single null buffer.
bool SaveVideo::receive_image(BufferPtr buffer)
{
    if (userCancelled)
        KX_LOG_DEBUG() << Q_FUNC_INFO << "The user has cancelled the saver operation will release image back to buffer pool.";
    const bool running = isWorkerRunning();
    if (running && buffer && !thread_stop && !userCancelled) {
        // Read before the buffer is moved into the queue; after that the pointer is empty.
        const uint32_t seq = buffer->GetSeqNbr();
        // Sequence number 0 marks the placeholder of a missed frame, so it is queued but not
        // counted as received. The test for equality with frameCount lets the completion signal go
        // out just at the frame that reaches the count, not at later re-sent ones.
        if (seq != 0) {
            ++receivedCount;
            if (uint32_t(receivedCount) == frameCount && !calledByCopyToPC) {
                receiveCountComplete = true;
                emit save_receive_count_complete();
            }
        }
        {
            QMutexLocker lock(&recvListMutex);
            // The retry state is copied into the queue entry, because setRetryFrame may change it
            // before the worker gets to this frame.
            imageBufferRecvList.push_back(QueuedFrame { std::move(buffer), retry_in_progress.load(), handedRetryFrame.load() });
            recvListCondition.notify_all();
        }
        if (xferDialog) {
            xferDialog->setXferSrcTitle(streamType == KX_SAVER::CAP_PARTITION ? QStringLiteral("Received Buffer:")
                                                                              : QStringLiteral("Received Frame:"));
            // The label counts from the trigger: sequence 1 with clipStart 100 and triggerFrame
            // 150 gives 1 + 100 - 1 - 150 = -50. The 64-bit cast keeps frames before the trigger
            // negative instead of wrapping.
            dialogPendingSource = QString::number(int64_t(seq) + clipStart - 1 - triggerFrame);
            dialogSourcePending = true;
            refreshXferDialogSoon();
        }
        return true;
    }

    if (!running) {
        if (buffer)
            KX_LOG_WARN() << Q_FUNC_INFO << "Received frame:" << buffer->GetSeqNbr()
                          << "but worker thread is not running.  Releasing image back to buffer pool.";
        else
            KX_LOG_WARN() << Q_FUNC_INFO
                          << "Received null imageBufferPtr and worker thread is not running.  No image to release back to buffer pool.";
    } else if (!buffer) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "imageBufferPtr is nullptr - expected std::unique_ptr<KX_MEMPOOL::KxImageBuffer>!";
    } else if (thread_stop) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Received frame:" << buffer->GetSeqNbr()
                       << "but unable to process the frame as worker thread reports thread_stop condition.  Releasing image back to buffer pool.";
    }
    // Also called for a null buffer, which release_image still counts as released.
    release_image(std::move(buffer));
    if (!userCancelled) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Forcing SaveVideo::cancel_save()";
        cancel_save(QStringLiteral("bool SaveVideo::receive_image(BufferPtr)No Worker Thread?"));
    }
    return false;
}

// The worker's loop. Each round drains the receive list in order, writes every frame through
// saveToStream and moves its buffer to the free list. thread_stop is tested between rounds, so a
// drain already begun runs until the list is empty; frames that arrive after the last round stay
// queued for drainRecvList.
void SaveVideo::image_saver(QObject* engine)
{
    auto* self = qobject_cast<SaveVideo*>(engine);
    if (!self) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "SaveVideo* parent was Null!";
        return;
    }
    while (!self->thread_stop) {
        QMutexLocker lock(&self->recvListMutex);
        if (self->imageBufferRecvList.empty()) {
            // Fixed before the work below, so time spent finishing or in slots counts against the
            // 500 ms and the idle signal keeps its pace.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            // The request is looked at only when the list is empty, so all queued frames are
            // written before the output is closed. The exchange consumes it, giving one finish per
            // request. finishOnWorker runs with the list lock still held.
            if (self->finishNow.exchange(false)) {
                self->finishOnWorker();
            } else {
                // The lock is dropped for the signal, since a slot run directly in this thread may
                // need the receive list.
                lock.unlock();
                emit self->work_list_empty();
                lock.relock();
            }
            // Checked again because a frame, a stop or a finish request may have come while the
            // lock was open. Its notification would have found nobody waiting, and the worker
            // would sleep until the deadline.
            if (self->imageBufferRecvList.empty() && !self->thread_stop && !self->finishNow)
                self->recvListCondition.wait_until(self->recvListMutex, deadline);
            if (self->thread_stop)
                break;
        }
        while (!self->imageBufferRecvList.empty()) {
            QueuedFrame frame = std::move(self->imageBufferRecvList.front());
            self->imageBufferRecvList.pop_front();
            // Writing happens without the list lock, so receive_image can go on queueing during a
            // slow write.
            lock.unlock();
            BufferPtr buffer = std::move(frame.buffer);
            if (!buffer)
                KX_LOG_ERROR() << Q_FUNC_INFO << "We received an unexpected empty imageBufferPtr in our imageBufferRecvList!";
            else
                self->saveToStream(buffer->GetImageDataPtr(), buffer->GetImageDataLen(), buffer->GetSeqNbr(),
                    frame.retry, frame.retryFrame);
            size_t waiting = 0;
            {
                QMutexLocker freeLock(&self->freeListMutex);
                // A null buffer is passed on too; drainFreeList then reports it with sequence
                // number 0 and it is still counted.
                self->imageBufferFreeList.push_back(std::move(buffer));
                waiting = self->imageBufferFreeList.size();
            }
            // A single waiting buffer is not announced here but after the list has been drained,
            // which saves a signal per frame when the free list is emptied quickly.
            if (waiting > 1)
                emit self->free_list_ready();
            lock.relock();
        }
        lock.unlock();
        bool waiting = false;
        {
            QMutexLocker freeLock(&self->freeListMutex);
            waiting = !self->imageBufferFreeList.empty();
        }
        if (waiting)
            emit self->free_list_ready();
    }
    emit self->worker_thread_exiting();
}

// Closes the output on the worker thread and reports the result as either save_error or
// save_complete, or as nothing when the save was cancelled or has already failed.
void SaveVideo::finishOnWorker()
{
    const bool closedOk = finishWriterLocked();
    if (userCancelled || saveErrorRaised)
        return;  // the camera window is already closing the save
    // A bad status seen by getWriterStatus during the final wait fails the save even if closing
    // the output succeeded.
    if (!closedOk || writerStatusBad) {
        {
            QMutexLocker lock(&writerMutex);
            if (last_err_msg.isEmpty())
                last_err_msg
                    = KX_LOG::plainText(QStringLiteral("The output of the save could not be completed."));
        }
        raiseSaveError();
        return;
    }
    {
        // Reached only after a good close, so a save that fails or is cancelled does not lose its
        // note here.
        QMutexLocker lock(&writerMutex);
        removeIncompleteNote();
    }
    update_stats();
    // Set before the signal, so that slots already see the save as completed.
    emittedSaveComplete = true;
    emit save_complete();
}

// Takes writerMutex itself, so the caller must not hold it. Types other than video and
// CAP_PARTITION have nothing to close here and count as finished well.
bool SaveVideo::finishWriterLocked()
{
    if (!isVideoStreamType(streamType) && streamType != KX_SAVER::CAP_PARTITION)
        return true;
    QMutexLocker lock(&writerMutex);
    return finishSave();
}

void SaveVideo::raiseSaveError()
{
    // Several paths can find the same failure; the exchange lets only the first emit. Callers
    // release writerMutex beforehand, because a slot may ask for getLastErrorMessage, which locks
    // it.
    if (saveErrorRaised.exchange(true))
        return;
    emit save_error();
}

// Writes one frame, or keeps a place for it when there is no data. A failed write stores a
// message, closes the stream writer and raises save_error.
bool SaveVideo::saveToStream(const uint8_t* data, uint32_t len, uint32_t seq, bool retry, uint32_t retry_frame)
{
    {
        // An error message, once set, stops all later writes; those frames still pass through the
        // worker and get their buffers released. The lock ends with this block because lost_frame
        // takes it again.
        QMutexLocker lock(&writerMutex);
        if (userCancelled || !last_err_msg.isEmpty())
            return false;
    }
    if (!data || len == 0) {
        if (lost_frame(0))
            return true;
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Failed to process frame in stream writer.";
        // A refused placeholder fails the save as a failed write does.
        raiseSaveError();
        return false;
    }
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << kNoCamera;
        return false;
    }
    // A re-sent frame is written at the place of the missed one.
    QMutexLocker lock(&writerMutex);
    // Left alone for ordinary frames, so the last retry place stays until the next re-sent frame.
    if (retry)
        retryFrame = retry_frame;
    if (streamType == KX_SAVER::CAP_PARTITION && calledByCopyToPC) {
        ++copyBlockCount;
        // A file the camera played as one block is numbered by its file number: it goes at the
        // start of the output.
        if (isVideoStreamType(copyFileType) && copy_start_frame == copy_end_frame && seq > 1 && !isReservedSeqNumber(seq)) {
            KX_LOG_DEBUG() << "[!!OVERRIDE imageDataSeqNbr!!]  Only one BLOB copied and sequence number must be 1.  imageDataSeqNbr Provided:"
                           << seq << "copy_start_frame:" << copy_start_frame << "copy_end_frame:" << copy_end_frame
                           << "The source filename must have a nonzero sequence number.";
            // For example, a video file copied with copy_start_frame and copy_end_frame both 7
            // arrives as sequence 7 and is written as 1. Reserved sequence numbers are not
            // changed.
            seq = 1;
        }
    }
    const bool ok = KxSaver::saveToStream(data, len, seq, retry);
    // Counted before the result is looked at, so the statistics cover frames offered to the
    // writer, including dropped and failed ones.
    statBytes += len;
    ++statFrames;
    // A dropped frame returns false without failing the save; only a real write failure goes on
    // below.
    if (ok || lastOfferDropped)
        return ok;
    KX_LOG_DEBUG() << Q_FUNC_INFO << "Failed to process frame in stream writer.";
    if (last_err_msg.isEmpty())
        last_err_msg
            = KX_LOG::plainText(QStringLiteral("Saver failed to write frame and the last_err_msg is empty!"));
    KX_LOG_TRACE() << Q_FUNC_INFO
                   << "saveToStreamCalled and !savedOK.  Asking camera to pause the stream and will emit save_err() signal.";
    closeStreamWriter();
    // Unlocked before the signal, so that its slots can read the error text.
    lock.unlock();
    raiseSaveError();
    return false;
}

// Keeps the place of a missed frame in video output, so that later frames do not move up. Returns
// true where no place is needed. A false result leaves the reason in last_err_msg, and
// saveToStream then raises the error. The caller must not hold writerMutex.
bool SaveVideo::lost_frame(int)
{
    if (!isVideoStreamType(streamType))
        return true;
    QMutexLocker lock(&writerMutex);
    if (streamType == KX_SAVER::DUZ_PACKED) {
        // The packed stream keeps the frame's place, so that its re-sent frame goes there.
        if (packedLostFrame())
            return true;
        if (last_err_msg.isEmpty())
            last_err_msg = KX_LOG::plainText(
                QStringLiteral("Unable to process lost frame in stream writer. [no packed stream]"));
        KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
        return false;
    }
    if (!streamWriter) {
        // Having no writer is an error only for AVI and MP4 whose output is still open; for other
        // video types, or once the output is finished, there is nowhere to put a placeholder.
        if (!(streamType == KX_SAVER::AVI || streamType == KX_SAVER::MP4) || outputFinished)
            return true;
        last_err_msg = KX_LOG::plainText(
            QStringLiteral("Unable to process lost frame in stream writer. [no video writer]"));
        KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
        return false;
    }
    const TVK_VIDEO::STREAM_STATUS status = streamWriter->AddPlaceholderFrame();
    if (status == TVK_VIDEO::STREAM_READY || status == TVK_VIDEO::STREAM_COMPLETED)
        return true;
    std::string text;
    streamWriter->LogStreamStatus(text, false);
    last_err_msg = KX_LOG::plainText(QStringLiteral("Unable to process lost frame in stream writer. [%1]")
                                         .arg(QString::fromStdString(text)));
    KX_LOG_ERROR() << Q_FUNC_INFO << last_err_msg.logged;
    return false;
}

// Starts the end of a save and returns without waiting for it. Video must first be encoded, so
// getWriterStatus wakes the worker later; other types ask it to finish at once, after the frames
// still queued. Calls after the first do nothing.
void SaveVideo::saving_finished(const QString& caller)
{
    if (savingHasFinished) {
        KX_LOG_TRACE() << Q_FUNC_INFO << caller << "savingHasFinished already and worker thread is finishing.";
        return;
    }
    KX_LOG_TRACE() << Q_FUNC_INFO << caller << "!savingHasFinished attempting to notify worker thread.";
    if (finishingGuard) {
        KX_LOG_WARN() << Q_FUNC_INFO << "<<<< Already processing SaveVideo::saving_finished returning from this call! >>>>";
        return;
    }
    // savingHasFinished is set only after the pause request, so this guard turns away a call that
    // comes back in while that request runs.
    finishingGuard = true;
    if (host)
        host->pause_video_request(QStringLiteral("Caller wasn't set."));
    if (!setUpForSave)
        KX_LOG_WARN() << Q_FUNC_INFO
                      << "The saver had not been properly setup for saving.  Please call SaveVideo::setup() before starting a save stream.";
    savingHasFinished = true;
    if (isVideoStreamType(streamType)) {
        // From here on getWriterStatus watches the encoder's progress and may ask the worker to
        // finish.
        wait_for_save_complete = true;
        // The writer may have written every frame already: it is checked once the caller is
        // done, then whenever the worker runs out of frames, and by the dialog's poll.
        QMetaObject::invokeMethod(this, &SaveVideo::videoWriterDrained, Qt::QueuedConnection);
    } else {
        // The flag is set under the list lock, so it cannot slip in between the worker's last
        // check and its wait.
        QMutexLocker lock(&recvListMutex);
        finishNow = true;
        recvListCondition.notify_all();
    }
    finishingGuard = false;
}

// More than a query: for video, polling this is what notices that encoding is done, starts
// saving_finished if nobody has, and wakes the worker to close the output. frameCountIo goes in as
// the expected count and the writer may change it.
bool SaveVideo::getWriterStatus(QString& info, uint32_t& frameCountIo, uint32_t& framesAdded,
    uint32_t& framesEncoded, bool& ok, bool& complete)
{
    // These values stand when the writer is already closed and is no longer asked.
    framesAdded = frameCountIo;
    framesEncoded = lastFramesEncoded;
    if (!isVideoStreamType(streamType)) {
        framesEncoded = uint32_t(releasedBufferCount.load());
        ok = complete = false;
        info = QStringLiteral("NonVideo Save Status:  frame_count [%1] releasedBufferCount [%2].")
                   .arg(frameCountIo)
                   .arg(releasedBufferCount.load());
        return false;
    }
    ok = true;
    complete = writerClosed;
    bool result = complete;
    if (!writerClosed) {
        {
            QMutexLocker lock(&writerMutex);
            result = KxSaver::getWriterStatus(info, frameCountIo, framesAdded, framesEncoded, ok, complete);
        }
        // The writer's lock is released by now. saving_finished sets wait_for_save_complete for
        // video, so the checks below can already apply in this same call.
        if (framesEncoded >= frameCountIo && ok && complete && !wait_for_save_complete) {
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Video is encoded but wait_for_save_complete was not set.  framesEncoded: "
                           << framesEncoded << " frameCount: " << frameCountIo << "kxSaver::frame_count:" << frameCountIo
                           << "retry_in_progress:" << retry_in_progress.load();
            saving_finished(QString::fromLatin1(Q_FUNC_INFO));
        }
    }
    if (!wait_for_save_complete)
        return result;
    if (!ok) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Stream Writer Status is not OK!";
        writerStatusBad = true;
    }
    // This counts polls without progress, not time; the text takes each as half a second. The
    // first warning comes at the 20th such poll and reads 10 seconds. Any change in the count
    // starts it again.
    if (framesEncoded == lastFramesEncoded) {
        if (++stalledPolls > 19)
            KX_LOG_WARN() << Q_FUNC_INFO << "Stream Writer has not increased frames encoded count:" << framesEncoded
                          << "in over " << 0.5 * stalledPolls << "seconds.";
    } else {
        lastFramesEncoded = framesEncoded;
        stalledPolls = 0;
    }
    // A bad status ends the wait as well, since the missing frames may never be encoded.
    // finishSignalled keeps later polls from asking the worker to finish again.
    if ((framesEncoded >= frameCountIo || !ok) && !finishSignalled) {
        QMutexLocker lock(&recvListMutex);
        finishNow = true;
        recvListCondition.notify_all();
        finishSignalled = true;
    }
    return result;
}

// Before set-up all counts are zero and both flags false. Video is passed on to getWriterStatus.
bool SaveVideo::getSaveStatus(QString& info, uint32_t& frameCountOut, uint32_t& received, uint32_t& saved, bool& ok,
    bool& complete)
{
    info.clear();
    frameCountOut = received = saved = 0;
    ok = complete = false;
    if (!setUpForSave) {
        info = QStringLiteral("SaveVideo was not setup for save operation.");
        return false;
    }
    if (isVideoStreamType(streamType)) {
        frameCountOut = frameCount;
        return getWriterStatus(info, frameCountOut, received, saved, ok, complete);
    }
    frameCountOut = expectedFrames;
    // For non-video types both counts are the frames written, not the frames handed over. The
    // return value is false on this path even for a finished save, so callers must read ok and
    // complete.
    received = saved = framesWritten;
    QString error;
    {
        QMutexLocker lock(&writerMutex);
        error = last_err_msg.shown;
        ok = !lastWriteFailed && error.isEmpty();
    }
    info = QStringLiteral("SaveVideo Status: buffers[expected = %1][received=%2][saved=%3][error=%4].")
               .arg(frameCountOut)
               .arg(received)
               .arg(saved)
               .arg(error);
    // With 10 frames expected, complete turns true at 10 written and no error; a remaining error
    // holds it false.
    complete = ok && frameCountOut == saved;
    return false;
}

QString SaveVideo::getLastErrorMessage() const
{
    // The worker may be changing the message, so it is copied under the lock.
    QMutexLocker lock(&writerMutex);
    return last_err_msg.shown;
}

QString SaveVideo::getLastErrorLogText() const
{
    QMutexLocker lock(&writerMutex);
    return last_err_msg.logged;
}

void SaveVideo::free_buffer()
{
    drainFreeList(false, true);
}

// Hands written buffers back, with a release signal for each if asked. Stopping the worker first
// means it can add no more buffers during the drain.
void SaveVideo::drainFreeList(bool stopFirst, bool emitRelease)
{
    if (stopFirst)
        stopWorker();
    // The buffers are taken out under the lock and handed back without it: the release signal's
    // slots (progress, the end of a stack save) take other locks, the receive list's among them,
    // and the worker takes this lock while it holds that one.
    for (;;) {
        // Buffers can be added while the previous batch is handed back, so the loop ends only when
        // a swap finds the list empty.
        std::deque<BufferPtr> drained;
        {
            QMutexLocker lock(&freeListMutex);
            drained.swap(imageBufferFreeList);
        }
        if (drained.empty())
            return;
        for (BufferPtr& buffer : drained) {
            // Emitted before the hand-back, while the sequence number can still be read from the
            // buffer.
            if (emitRelease)
                emit saverBufferReleaseSignal(buffer ? buffer->GetSeqNbr() : 0);
            release_image(std::move(buffer));
        }
    }
}

// Gives back frames that were queued but not written. No release signal is emitted for them,
// though release_image still counts them.
void SaveVideo::drainRecvList()
{
    std::deque<QueuedFrame> drained;
    {
        QMutexLocker lock(&recvListMutex);
        drained.swap(imageBufferRecvList);
    }
    for (QueuedFrame& frame : drained)
        release_image(std::move(frame.buffer));
}

// The common end of every buffer, written or refused. Only one with a nonzero sequence number and
// image data goes back to the host; the others have their live flag cleared and are dropped.
void SaveVideo::release_image(BufferPtr buffer)
{
    countReleasedBuffer();
    if (!buffer)
        return;
    if (buffer->GetSeqNbr() == 0) {
        // Length and data state are read now because the log line comes after the buffer is gone.
        const uint32_t len = buffer->GetImageDataLen();
        const bool hasData = buffer->GetImageDataPtr() != nullptr;
        buffer->ClearLiveFlag();
        buffer.reset();
        KX_LOG_DEBUG() << Q_FUNC_INFO << "SeqNbr=0.  Placeholder Frame Scenario for Missed Frame [imageDataLen:" << len
                       << "][imageDataPtr:" << (hasData ? "HAS DATA" : "EMPTY")
                       << "][releasedBufferCount:" << releasedBufferCount.load() << "]";
        return;
    }
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << kNoCamera;
        buffer->ClearLiveFlag();
        return;
    }
    if (buffer->GetImageDataPtr())
        host->release_buffer(std::move(buffer));
    else
        buffer->ClearLiveFlag();
}

// Must be called before the re-sent frame is handed to receive_image, which copies the place into
// its queue entry. In an AVI copy the place is made relative: frame 120 of a copy starting at 100
// is stored as 20. The dialog shows the numbers as they were passed in.
void SaveVideo::setRetryFrame(uint32_t retry_frame, int retry_frame_rel, uint32_t retry_frames_resent,
    uint32_t total_retry_frames)
{
    KX_LOG_DEBUG() << "void SaveVideo::setRetryFrame(uint32_t, int, uint32_t, uint32_t)"
                   << "retry_frame(absolute):" << retry_frame << "retry_frame_rel:" << retry_frame_rel
                   << "retry_frames_resent:" << retry_frames_resent << "total_retry_frames:" << total_retry_frames
                   << "clip_start:" << clipStart << "retry_in_progress:" << (retry_in_progress ? "true" : "false")
                   << "calledByCopyToPC:" << (calledByCopyToPC ? "true" : "false")
                   << "streamType:" << ("[" + streamTypeToQString(streamType) + "]")
                   << "imageType:" << ("[" + imageTypeToQString(imageInputType) + "]");
    flushXferDialog();
    if (xferDialog) {
        const QString progress = QStringLiteral("received %1 of %2 missed frame%3.")
                                     .arg(retry_frames_resent)
                                     .arg(total_retry_frames)
                                     .arg(total_retry_frames < 2 ? QString() : QStringLiteral("s"));
        xferDialog->setStatusText(QStringLiteral("Resending frame [%1] %2").arg(retry_frame_rel).arg(progress));
        xferDialog->setStatusIcon(0);
        xferDialog->showStatusIcon(true);
        xferDialog->showStatusText(true);
        xferDialog->setProgressRange(0, int(total_retry_frames));
        xferDialog->setProgressValue(int(retry_frames_resent));
    }
    // A video copy's missed frame counts from the copy's first frame.
    if (calledByCopyToPC && streamType == KX_SAVER::AVI)
        retry_frame -= copy_start_frame;
    // The place goes with the frames handed over from now on: one handed over before, still waiting
    // for the worker, keeps its own place.
    handedRetryFrame = retry_frame;
    // Set after the place, as receive_image reads the flag first: a frame marked as a retry then
    // does not get a place from before the first retry.
    retry_in_progress = true;
}
