// The save engine's transfer dialog, progress, statistics and the CAP block count.
#include "SaveVideo.h"

#include "ClientMath.h"
#include "KxCameraInfo.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveShell.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QStandardPaths>
#include <QStringList>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

const char* const kNoCamera = "[CHECK FAILED] The camera pointer was null!";
const char* const kNoComm = "[CHECK FAILED] The communications pointer was null!";

// A CAP partition arrives in buffers that are not frames, so the dialog must not call them frames.
QString sourceTitle(KX_SAVER::STREAM_TYPE type)
{
    return type == KX_SAVER::CAP_PARTITION ? QStringLiteral("Received Buffer:") : QStringLiteral("Received Frame:");
}

// An empty result means the type has no word here, and statsExtension then leaves that part out.
QString imageWord(KX_SAVER::IMAGE_TYPE type)
{
    switch (type) {
    case KX_SAVER::JPEG: return QStringLiteral("jpg");
    case KX_SAVER::BMP: return QStringLiteral("bmp");
    case KX_SAVER::BMP_PLANAR: return QStringLiteral("bpp");
    default: return QString();
    }
}

}  // namespace

// Decides whether the dialog can cancel the save and what drives its bar. It runs again for a
// dialog that is reused, so connections are made unique and an unwanted one is taken away.
void SaveVideo::connectProgress(bool toPC)
{
    if (!xferDialog)
        return;
    // A missing host is treated like a vardo camera. For a CAP partition this hides the buttons,
    // and it also removes a cancel connection that an earlier save may have left on the same
    // dialog.
    const bool olderCap = (!host || host->is_vardo()) && streamType == KX_SAVER::CAP_PARTITION;
    if (olderCap) {
        xferDialog->showControlButtons(false);
        disconnect(xferDialog.get(), &kxProgressDialog::progressCancelled, this, &SaveVideo::userHasCancelled);
    } else {
        xferDialog->showControlButtons(true);
        connect(xferDialog.get(), &kxProgressDialog::progressCancelled, this, &SaveVideo::userHasCancelled,
            Qt::UniqueConnection);
    }
    if (!toPC)
        return;
    // Video progress is asked for by the dialog's own poll timer, since frames pass through an
    // encoder; stacks and CAP partitions step once per buffer the saver releases. The second
    // connection hangs on the engine, not the dialog, so it outlives a replaced dialog and must
    // not be made twice.
    if (isVideoStreamType(streamType))
        connect(xferDialog.get(), &kxProgressDialog::progressUpdatePollCycle, this,
            &SaveVideo::timeForVideoProgressPollUpdate, Qt::UniqueConnection);
    else if (isImageStackType(streamType) || streamType == KX_SAVER::CAP_PARTITION)
        connect(this, &SaveVideo::saverBufferReleaseSignal, this, &SaveVideo::timeForStackProgressFrameUpdate,
            Qt::UniqueConnection);
}

// Makes a new dialog from the parameters of a save, where PrepXferDialogFromFSaver works from the
// engine's own fields and keeps a dialog that is already there. A missing camera costs just the
// name in the title; false means that no dialog could be made.
bool SaveVideo::PrepXferDialogFromSaveParams(KX_SAVER::SAVE_PARAMS params, bool toPC, const QString& whoCalledMe)
{
    QString prefix = QStringLiteral("Camera Name Not Found");
    bool vardo = true;
    if (host) {
        prefix = host->get_camera_name();
        vardo = host->is_vardo();
    } else {
        KX_LOG_WARN() << Q_FUNC_INFO << kNoCamera;
    }
    // Must come before the new dialog: it stops the refresh timer and empties the pending steps,
    // which would otherwise be added to the new bar.
    flushXferDialog();
    xferDialog.reset();
    xferDialog = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, prefix, whoCalledMe);
    if (!xferDialog) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to allocate a transfer progress dialog!";
        return false;
    }
    xferDialog->setXferSrcTitle(sourceTitle(params.stream_type));
    xferDialog->showXferSrc(toPC);
    if (!params.dest_path.isEmpty()) {
        xferDialog->setXferDest(params.dest_path);
        xferDialog->showXferDest(true);
    }
    xferDialog->setXferTypeText(streamTypeToQString(params.stream_type));
    xferDialog->showXferType(true);
    xferDialog->showStatusIcon(false);
    xferDialog->setStatusIcon(0);
    const uint32_t count = toPC ? frameCount.load() : params.frameCount();
    // QString::arg fills the lowest-numbered marker present, so a lone %2 works: 120 frames give
    // "Saved [0] frames of [120]".
    xferDialog->setStatusText(QStringLiteral("Saved [0] frames of [%2]").arg(count));
    // A save to the PC is measured in frames, one on the camera in percent.
    xferDialog->setProgressRange(0, toPC ? int(count) : 100);
    xferDialog->setProgressValue(0);
    KX_LOG_DEBUG() << Q_FUNC_INFO << "isVardo:" << vardo << "savingToPC:" << toPC << "whoCalledMe:" << whoCalledMe
                   << "frame_count:" << count;
    xferDialog->showProgressBar(true);
    xferDialog->showStatusText(!vardo && isVideoStreamType(params.stream_type));
    connectProgress(toPC);
    return true;
}

// Prepares the dialog from what the engine is already set up with, creating one only when there is
// none. Since an old dialog may be reused, each property is set again, including those a previous
// save had hidden.
bool SaveVideo::PrepXferDialogFromFSaver(const QString& whoCalledMe)
{
    QString prefix = QStringLiteral("Camera Name Not Found");
    if (host)
        prefix = host->get_camera_name();
    else
        KX_LOG_WARN() << Q_FUNC_INFO << kNoCamera;
    // Pending steps belong to the old range and are settled before the range below replaces it.
    flushXferDialog();
    if (!xferDialog) {
        xferDialog = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, prefix, whoCalledMe);
        if (!xferDialog) {
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to allocate a transfer progress dialog!";
            return false;
        }
    }
    const bool toPC = destination == KX_SAVER::DESTINATION_PC;
    xferDialog->setXferSrcTitle(sourceTitle(streamType));
    xferDialog->showXferSrc(toPC);
    xferDialog->setXferDest(destPath);
    xferDialog->showXferDest(true);
    xferDialog->setXferTypeText(streamTypeToQString(streamType));
    xferDialog->showXferType(true);
    xferDialog->showStatusIcon(false);
    xferDialog->setStatusIcon(0);
    xferDialog->setStatusText(QStringLiteral("Saving %1 %2")
                                  .arg(isVideoStreamType(streamType) ? QStringLiteral("Video") : QString(),
                                      toPC ? QString() : QStringLiteral("On Camera Device")));
    xferDialog->showStatusText(isVideoStreamType(streamType));
    // The range is in frame numbers of the clip: a start of 100 with 50 frames runs from 100 to
    // 149.
    if (toPC) {
        // The bar counts released buffers from the first frame on.
        xferDialog->setProgressRange(int(clipStart), int(clipStart + frameCount - 1));
        xferDialog->setProgressValue(int(clipStart));
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Set the min:" << clipStart << "the max:" << clipStart + frameCount - 1
                       << "whoCalledMe:" << whoCalledMe;
    } else {
        xferDialog->setProgressRange(0, 100);
        xferDialog->setProgressValue(0);
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Set the max to 100% whoCalledMe:" << whoCalledMe;
    }
    xferDialog->showProgressBar(true);
    connectProgress(toPC);
    return true;
}

// Called for each buffer the saver releases. It advances the bar, then looks whether this was the
// last buffer and, if so, ends the save through saving_finished.
void SaveVideo::timeForStackProgressFrameUpdate(uint32_t bufferSeqNbr)
{
    if (xferDialog) {
        // Steps are gathered instead of drawn one by one. With the bar at 140 of 149, the ninth
        // pending step reaches the end and is drawn without waiting for the timer.
        ++dialogPendingSteps;
        // The last step is shown at once.
        if (xferDialog->progressValue() + dialogPendingSteps >= xferDialog->progressMaximum())
            flushXferDialog();
        else
            refreshXferDialogSoon();
    }
    // A copy has its progress shown here but is not ended here: copy_finished closes its output.
    if (calledByCopyToPC)
        return;
    // Until the last frame is written there is nothing to decide; the full status takes the
    // writer's lock, which the worker holds for a whole frame write, and this runs on the GUI
    // thread (which receives the frames) once per written frame.
    if (!isVideoStreamType(streamType) && (!setUpForSave || framesWritten.load() < expectedFrames))
        return;
    QString info;
    uint32_t count = 0;
    uint32_t received = 0;
    uint32_t saved = 0;
    bool ok = false;
    bool complete = false;
    // Asked afresh because the quick test above is on frames written, and video passes it on every
    // buffer; what the status reports as saved decides.
    getSaveStatus(info, count, received, saved, ok, complete);
    if (!setUpForSave || saved < count)
        return;
    // Both cases are logged and no more: the save still has to be brought to its end below, or it
    // would stay open with all its frames in.
    if (!ok)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Saver reports error: " << info << "bufferSeqNbr:" << bufferSeqNbr;
    else if (!complete)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Saver framesSaved == frameCount but reporting it is not complete.  infoStr:"
                       << info << "bufferSeqNbr:" << bufferSeqNbr;
    // Buffer signals can keep coming after the last frame has been counted. The two flags together
    // let the end run once: one says it was announced, the other that it has already begun.
    if (!emittedSaveComplete) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "[" << (savingHasFinished ? "savingHasFinished" : "!savingHasFinished")
                       << "] and !emittedSaveComplete.  Signalled by bufferSeqNbr:" << bufferSeqNbr
                       << "stream_save_buffer_count" << framesWritten.load();
        if (!savingHasFinished)
            saving_finished(QString::fromLatin1(Q_FUNC_INFO));
    }
}

// Limits how often the dialog is redrawn. A refresh that comes too early arms the timer for the
// rest of the interval: with a quarter of DIALOG_REFRESH_MS gone, it waits three quarters more. A
// clock that was never started counts as a full interval, so the first refresh is immediate.
void SaveVideo::refreshXferDialogSoon()
{
    const qint64 since = dialogRefreshClock.isValid() ? dialogRefreshClock.elapsed() : DIALOG_REFRESH_MS;
    if (since >= DIALOG_REFRESH_MS)
        flushXferDialog();
    else if (!dialogRefreshTimer->isActive())
        dialogRefreshTimer->start(int(DIALOG_REFRESH_MS - since));
}

// Brings everything gathered since the last refresh into the dialog at once and starts a new
// interval. Callers use it before they change the range, replace the dialog or set a value
// directly.
void SaveVideo::flushXferDialog()
{
    dialogRefreshTimer->stop();
    dialogRefreshClock.start();
    // The counters are emptied even when there is no dialog, so steps left over from one save
    // cannot appear in the next one's bar, and none is counted twice.
    const int steps = std::exchange(dialogPendingSteps, 0);
    const bool source = std::exchange(dialogSourcePending, false);
    if (!xferDialog)
        return;
    if (source)
        xferDialog->setXferSrc(dialogPendingSource);
    // As that many increments would: up to the maximum.
    if (steps > 0 && xferDialog->progressValue() < xferDialog->progressMaximum())
        xferDialog->setProgressValue(int(std::min<qint64>(qint64(xferDialog->progressValue()) + steps,
            xferDialog->progressMaximum())));
}

// While the save waits for the writer to end, this asks for the status as soon as the writer has
// run dry instead of at the dialog's next poll. Once the finish has been signalled there is
// nothing left to ask.
void SaveVideo::videoWriterDrained()
{
    if (isVideoStreamType(streamType) && wait_for_save_complete && !finishSignalled)
        timeForVideoProgressPollUpdate();
}

// One round of the video poll. The timer is stopped first and started again only while the writer
// reports well and is not complete, so rounds do not overlap and polling ends by itself on
// completion or on an error.
void SaveVideo::timeForVideoProgressPollUpdate()
{
    if (!xferDialog)
        return;
    flushXferDialog();
    xferDialog->stopPollTimer();
    QString info;
    uint32_t count = frameCount;
    uint32_t added = 0;
    uint32_t encoded = 0;
    bool ok = false;
    bool complete = false;
    if (!getWriterStatus(info, count, added, encoded, ok, complete) || !xferDialog)
        return;
    if (ok) {
        // A hidden dialog or a retry under way skips the drawing but not the polling below, so the
        // display picks up again later.
        if (xferDialog->isVisible() && !retry_in_progress) {
            xferDialog->showStatusIcon(false);
            xferDialog->setStatusText(info);
            xferDialog->setProgressRange(0, int(count));
            // The bar follows the frames encoded, not those handed to the writer, which may be
            // further ahead.
            xferDialog->setProgressValue(int(encoded));
            xferDialog->showStatusText(true);
        }
        if (!complete)
            xferDialog->startPollTimer();
        return;
    }
    if (!host)
        KX_LOG_WARN() << Q_FUNC_INFO << kNoCamera;
    // On an error the timer stays stopped, so the icon and the message remain in place and are not
    // overwritten by a later round.
    if (xferDialog->isVisible()) {
        xferDialog->setStatusIcon(10);
        xferDialog->showStatusIcon(true);
        xferDialog->setStatusText(info);
    }
}

// Pending steps are drawn first, so this increment counts on from the true position.
void SaveVideo::update_progress()
{
    flushXferDialog();
    if (xferDialog)
        xferDialog->incrementProgress();
    else
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No xferDialog was it calledByCopyToPC?:" << (calledByCopyToPC ? "true" : "false");
}

// Starts the figures for a new save, which update_stats reads at its end. A missing camera or
// connection is logged but does not stop the timing.
void SaveVideo::reset_stats()
{
    resetSaveState();
    statBytes = 0;
    statFrames = 0;
    // Each test relies on the one before it: the host must exist before it is asked for its
    // connection, and the receiver's figures are reset only when there is one.
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << kNoCamera;
    } else if (!host->has_comm()) {
        KX_LOG_WARN() << Q_FUNC_INFO << kNoComm;
    } else if (!host->reset_stream_stats()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "ZSPSocket pointer was NULL from KX_comm pointer!";
    }
    // Two clocks for two uses: the timer measures the duration, the date and time stamp the row in
    // the statistics file.
    saveTimer.start();
    saveStartTime = QDateTime::currentDateTime();
}

// For video, the kinds of image going in and coming out are added: an extension of avi with BMP in
// and JPEG out gives "avi/In:bmp/Enc:jpg". The output is named only when the input is known.
QString SaveVideo::statsExtension() const
{
    QString ext = fileExtension;
    if (isVideoStreamType(streamType)) {
        const QString in = imageWord(imageInputType);
        if (!in.isEmpty()) {
            ext += QStringLiteral("/In:") + in;
            const QString out = imageWord(imageOutputType);
            if (!out.isEmpty())
                ext += QStringLiteral("/Enc:") + out;
        }
    }
    return ext;
}

// The sixteen columns must keep the order of the fields that update_stats builds. The line is
// written when the file is created, so a file that exists already keeps the heading it began with.
QString SaveVideo::statsCsvHeader()
{
    return QStringLiteral("Timestamp,Duration,Bytes,Speed,MissFrames,GoodFrames,PktSize,PktDlyBegin,PktDlyEnd,Buffer,"
                          "Backoff,Min,Drv,Ext,CamIP,Destination\n");
}

// Fields holding a comma, a quote or a line break are put in quotes, with inner quotes doubled, so
// a path with a comma stays in one column: a,b"c becomes "a,b""c".
QString SaveVideo::statsCsvRow(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) {
        if (f.contains(QLatin1Char(',')) || f.contains(QLatin1Char('"')) || f.contains(QLatin1Char('\n'))
            || f.contains(QLatin1Char('\r'))) {
            QString q = f;
            q.replace(QLatin1String("\""), QLatin1String("\"\""));
            out << QLatin1Char('"') + q + QLatin1Char('"');
        } else {
            out << f;
        }
    }
    return out.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// Reports the save that reset_stats began: a summary to the log, and a row in stats.csv when the
// shell has that turned on. A copied CAP partition is left out.
void SaveVideo::update_stats()
{
    if (calledByCopyToPC && streamType == KX_SAVER::CAP_PARTITION)
        return;
    if (!hostWithComm(Q_FUNC_INFO))
        return;
    // A timer that was not started gives 0 ms, and the speed is then 0 instead of a division by
    // zero.
    const qint64 ms = saveTimer.isValid() ? saveTimer.elapsed() : 0;
    const uint64_t bytes = statBytes;
    // Megabytes here are 1048576 bytes: 10485760 bytes in 2000 ms make 5 MB/s.
    const double speed = ms > 0 ? double(bytes) / (double(ms) / 1000.0) / 1048576.0 : 0.0;
    // Milliseconds are counted from midnight to get a readable time: 61500 becomes 00:01:01.500.
    const QString duration = QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss.zzz"));
    const QString out = destPath;
    // The first two characters of the destination, which for a Windows path are the drive letter
    // and its colon.
    const QString drive = out.left(2);
    const QString ext = statsExtension();
    const uint32_t missed = host->get_missed_frame_count();
    // A CAP session arrives in a few blocks: its frames are the range's, not the blocks written.
    const uint32_t frames = streamType == KX_SAVER::CAP_PARTITION && clipEnd >= clipStart
        ? clipEnd - clipStart + 1
        : statFrames.load();
    // Drive and extension go in with a single call at the end, so that a percent sign with a digit
    // in one of them is not taken for a marker of the other.
    const QString summary = QStringLiteral("Duration: %1  TotalBytes: %2  TotalFrames: %3  EffectiveRate: %4 MB/s  "
                                           "MissedFrames: %5  Drv: %6  Ext: %7")
                                .arg(duration)
                                .arg(bytes)
                                .arg(frames)
                                .arg(speed, 0, 'g')
                                .arg(missed)
                                .arg(drive, ext);
    const QString rule(75, QLatin1Char('='));
    KX_LOG_INFO() << rule;
    KX_LOG_INFO() << out;
    KX_LOG_INFO() << summary;
    KX_LOG_INFO() << rule;

    // The log has its summary by now; without a shell, or with the option off, no file is touched.
    const KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance();
    if (!shell || !shell->save_stats_enabled())
        return;
    const QStringList docs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        return;
    QDir().mkpath(docs.first());
    const QString path = QDir(docs.first()).filePath(QStringLiteral("stats.csv"));
    QFile file(path);
    // Must be asked before the file is opened, since opening creates it. The answer picks both the
    // mode and whether the heading is written: an existing file is appended to, so earlier rows
    // stay.
    const bool existed = file.exists();
    if (!file.open(existed ? (QIODevice::Append | QIODevice::Text) : (QIODevice::WriteOnly | QIODevice::Text))) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to open file:" << path
                       << "Err:" << KX_LOG::errorName(file.error());
        return;
    }
    if (!existed)
        file.write(statsCsvHeader().toUtf8());
    const KX_SAVER::StreamReceiverFigures figures = host->get_stream_figures();
    const KX_COMM::KX_CAMERA_INFO* info = host->get_camera_info();
    // One entry for each column of statsCsvHeader, in the same order; add to both together. The
    // camera's information may be absent, and its packet delay is then written as 0.
    const QStringList fields = {
        saveStartTime.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")),
        duration,
        QString::number(bytes),
        QString::number(speed, 'g'),
        QString::number(missed),
        QString::number(frames),
        QString::number(host->get_packet_size()),
        QString::number(info ? info->pkt_delay : 0),
        QString::number(figures.packetDelayEnd),
        QString::number(figures.bufferCount),
        QString::number(figures.backoff),
        QString::number(figures.minFreeBuffers),
        drive,
        ext,
        host->get_ip_string(),
        out,
    };
    file.write(statsCsvRow(fields).toUtf8());
    file.close();
}

// Serves both long record dialogs. The cached register holds the total in its second-lowest byte
// and the number done in its lowest: 0x0401 gives 4 and 1, so 3 remain. Without a host both counts
// stay 0.
void SaveVideo::getPartialRecordingStatus(QString& text, int32_t& total, uint32_t& remaining)
{
    total = 0;
    remaining = 0;
    if (host) {
        const uint32_t value = host->read_camera_cache(0xA050, nullptr) & 0xFFFF;
        const uint32_t all = (value >> 8) & 0xFF;
        const uint32_t done = value & 0xFF;
        total = int32_t(all);
        remaining = all >= done ? all - done : 0;
    }
    const QString inner = remaining < 2 ? tr("there is 1 capture buffer to process.")
                                        : tr("there are %1 capture buffers to process.").arg(remaining);
    text = tr("Completing partial recording, %1").arg(inner);
}

// Works out how many bytes a CAP session will bring and how many blocks carry them. It may wait
// for the camera, running an event loop meanwhile, and returns false when a needed value is not to
// be had.
bool SaveVideo::calc_blob_count_for_cap(uint32_t frames, uint32_t& blobs, uint64_t& bytes)
{
    blobs = 0;
    bytes = 0;
    // Cleared first and set again only on success, so after a failed call sessionBlockBytes does
    // not work with the previous session's size.
    sessionBytes = 0;
    if (!hostWithSensor(Q_FUNC_INFO))
        return false;
    // Values are widened to 64 bits before any multiplication: 16 times 0x10000000 is already one
    // more than 32 bits can hold.
    const auto reg = [this](uint32_t r) { return uint64_t(host->read_camera_cache(r, nullptr)); };
    // A register the camera has not reported (never read, or invalidated for a re-read) reads 0
    // from the cache: a bit mode of 0 would size a 10/12-bit session as 8-bit and the file would
    // end short yet be reported complete. The size waits for the camera's answers instead.
    if (!awaitCameraRegisters({ 0xC140 }))
        return false;
    // Asking for as many frames as register 0xC140 reports counts as the whole session, whose size
    // the camera gives directly. A shorter range is added up from its frames.
    const bool whole = frames == uint32_t(reg(0xC140));
    // Each way waits just for the registers it uses, so one it does not need cannot hold up or
    // fail the save.
    if (!(whole ? awaitCameraRegisters({ 0xC010 }) : awaitCameraRegisters({ 0xC01C, 0xD300, 0xD304, 0xC020 })))
        return false;
    if (whole) {
        // 0xC07C = 0 sets no limit (and is what a register not yet read holds)
        bytes = reg(0xC010) * 16;
        // The limit is in units of 0x10000000 bytes: a value of 2 caps the session at 536870912
        // bytes.
        if (reg(0xC07C) != 0)
            bytes = std::min<uint64_t>(bytes, reg(0xC07C) * 0x10000000ull);
    } else {
        const uint64_t frameBytes = uint64_t(ClientMath::calc_frame_size(uint32_t(reg(0xD300)), uint32_t(reg(0xD304)),
                                        uint32_t(reg(0xC020))))
            + host->get_pfmd_size();
        // A fixed part is added to the frames: with 64 in 0xC01C and 10 frames of 1000 bytes, 1024
        // and 10000 make 11024.
        bytes = reg(0xC01C) * 16 + uint64_t(frames) * frameBytes;
    }
    // Without a block size there is no count to give, and the division below needs a divisor.
    const uint64_t block = host->get_blob_size();
    if (block == 0)
        return false;
    // Rounded up so that the remainder gets a block of its own: 2500 bytes in blocks of 1000 make
    // 3. Anything up to one block, even 0 bytes, counts as 1.
    blobs = bytes <= block ? 1 : uint32_t((bytes + block - 1) / block);
    sessionBytes = bytes;
    return true;
}

// Tells how many bytes block seq should bring, with blocks numbered from 1. For a session of 2500
// bytes in blocks of 1000, blocks 1 and 2 give 1000, block 3 gives 500 and block 4 gives 0. The
// result is also 0 when no size is known or the save is a copy, so 0 must be read as "no
// expectation".
uint64_t SaveVideo::sessionBlockBytes(uint32_t seq) const
{
    if (streamType != KX_SAVER::CAP_PARTITION || calledByCopyToPC || sessionBytes == 0 || blobSize == 0
        || seq == 0)
        return 0;
    const uint64_t begin = uint64_t(seq - 1) * blobSize;
    if (begin >= sessionBytes)
        return 0;
    // The multiplication above is done in 64 bits, and the test before this line keeps the
    // subtraction from going below zero.
    return std::min<uint64_t>(blobSize, sessionBytes - begin);
}

namespace {

constexpr int kDefaultRegisterWaitMs = 15000;
// One bound for all engines in the process, read when a wait starts; changing it does not shorten
// a wait already running.
int registerWaitMs = kDefaultRegisterWaitMs;

// For the log: 49472 is written as 0xC140. Only the digits are put in upper case, so the prefix
// keeps its small x.
QString registerNames(const QList<uint32_t>& regs)
{
    QStringList names;
    for (const uint32_t r : regs)
        names << QStringLiteral("0x") + QString::number(r, 16).toUpper();
    return names.join(QLatin1String(", "));
}

}  // namespace

// Zero or a negative bound restores the default of 15 seconds, so that a wait cannot be set to end
// before the camera has had time to answer.
void SaveVideo::setRegisterWaitBound(int ms)
{
    registerWaitMs = ms > 0 ? ms : kDefaultRegisterWaitMs;
}

// Notes a failed read for the wait in progress. Outside a wait it is ignored, as other reads time
// out too and must not count against a later wait.
void SaveVideo::read_timed_out(uint32_t reg)
{
    if (awaitingRegisters)
        timedOutReads << reg;
}

// Returns true once the cache holds every register asked for, starting reads for those it lacks.
// It blocks its caller but keeps the event loop running, so other slots of the engine can run
// before it returns.
bool SaveVideo::awaitCameraRegisters(std::initializer_list<uint32_t> regs)
{
    QList<uint32_t> missing;
    // (a window that lets go of its engine meanwhile leaves every register missing)
    const auto update = [&] {
        missing.clear();
        for (const uint32_t r : regs)
            if (!host || !host->camera_cache_holds(r))
                missing << r;
    };
    // With everything in the cache already, no read is started and no event loop is entered.
    update();
    if (missing.isEmpty())
        return true;
    // A second wait from within the loop would clear the first one's list of failed reads and
    // reset its flag, so it is refused.
    if (awaitingRegisters) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "A wait for the camera's registers is already running.";
        return false;
    }
    KX_LOG_INFO() << Q_FUNC_INFO << host->get_ip_string() << "Waiting for the camera to report"
                  << registerNames(missing);
    // Set before the reads are started, so that a failure reported straight away is already
    // recorded by read_timed_out.
    awaitingRegisters = true;
    timedOutReads.clear();
    for (const uint32_t r : std::as_const(missing))
        host->start_camera_read_reg(r);
    // The answers arrive through the event loop; the operator's input is held back meanwhile, and
    // a set-up that the loop would enter again refuses (setup).
    QEventLoop loop;
    QTimer poll;
    QTimer bound;
    bound.setSingleShot(true);
    bool timedOut = false;
    // Looks at the cache before the failures, so a register that timed out once but has since
    // arrived does not end the wait. A host that is gone or a camera that is offline ends it
    // without using up the bound.
    const auto check = [&] {
        update();
        for (const uint32_t r : std::as_const(timedOutReads))
            if (missing.contains(r))
                timedOut = true;
        if (!host || host->is_camera_offline())
            timedOut = true;
        if (missing.isEmpty() || timedOut)
            loop.quit();
    };
    connect(&poll, &QTimer::timeout, &loop, check);
    connect(&bound, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    poll.start(5);
    bound.start(registerWaitMs);
    // A first look before the loop runs. Quitting a loop that has not started has no effect, so it
    // is the condition before exec that keeps a wait already settled from being entered.
    check();
    // The window (which deletes this engine) may go while the wait runs: nothing more of it is asked.
    QWidget* const window = host ? host->host_widget() : nullptr;
    NestedLoopGuard guard(window, [&loop] { loop.quit(); });
    if (!missing.isEmpty() && !timedOut)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    awaitingRegisters = false;
    timedOutReads.clear();
    if (window && guard.gone()) {
        KX_LOG_WARN() << Q_FUNC_INFO << "The camera window went while its registers were awaited.";
        return false;
    }
    // The cache has the last word, not the timeout flag: an answer that came in just as the bound
    // ran out still counts.
    update();
    if (!missing.isEmpty()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << (host ? host->get_ip_string() : QString()) << "The camera did not report"
                       << registerNames(missing);
        return false;
    }
    return true;
}

// With the worker gone, the shell resumes its search for cameras and drops the status message.
// Without a shell there is nothing to do.
void SaveVideo::do_worker_thread_exit()
{
    if (KX_SAVER::SaveShell* shell = KX_SAVER::SaveShell::instance()) {
        shell->start_camera_scan();
        shell->show_status_message(QString(), 0);
    }
}
