// Saving the clip range of a playback window: the save dialog, the transfer dialog and its polls
// on the GUI thread, and the save task on the program's pool for long work.
//
// The task works on copies taken by doImageSave (SaveJob): its own AVI reader, the display tables
// and gains, the metadata groups and per-frame records. The saver is made and published by
// doImageSave before the transfer dialog polls; saverMutex serialises every call on it. A frame
// that cannot be read, encoded or written ends the save as a failure: the output keeps the frames
// written, a stack's note names the rest, and no metadata file is written. A cancelled save keeps
// the frames its output holds and writes the metadata of those frames.

#include "PlaybackMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "KxSaver.h"
#include "Logger.h"
#include "LongWorkPool.h"
#include "MetadataText.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackWindowHost.h"
#include "SaveDialog.h"
#include "SourceText.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kx_video.h"
#include "kx_video_stream.h"
#include "metadata_keys.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QMessageBox>
#include <QPixmapCache>
#include <QSaveFile>
#include <QThread>
#include <QTime>
#include <QtConcurrent>

#include <cmath>

// Named, not anonymous: the window's save job holds one as a member.
namespace PLAYBACK_SAVE {

// The status strip as the burnt-in overlays of a save see it: the window's texts taken when the
// save starts, and the per-frame texts of each saved frame's own record.
class SavedStrip : public OverlayStatusStrip {
public:
    // Runs on the GUI thread before the task starts. The time, markers, sync and time source texts
    // are only starting values: they stay in use until set_record brings a frame's own.
    void take(const CameraInfo& info)
    {
        camera_name = info.get_camera_name();
        exposure = info.get_exposure_text();
        gain = info.get_gain_text();
        roi = info.get_roi_text();
        trigger = info.get_trigger_text();
        rate = info.get_frame_rate();
        // Kept beside the texts because set_record passes it to pfmd_texts for each frame, so the
        // window's choice at the start of the save holds for the whole clip.
        local_frame_time = info.get_show_local_frame_time();
        time = info.get_time_text();
        markers = info.get_markers_text();
        sync = info.get_sync_text();
        time_source = info.get_time_source_text();
    }
    // Replaces only what changes from frame to frame. Camera name, exposure, gain, ROI, trigger
    // and rate stay as take left them.
    void set_record(const QByteArray* record)
    {
        const CameraInfo::PfmdTexts texts = CameraInfo::pfmd_texts(record, local_frame_time);
        time = texts.time;
        markers = texts.markers;
        sync = texts.sync;
        time_source = texts.time_source;
        state = texts.vt_state;
        changes = texts.vt_count;
    }

    QString get_camera_name() const override { return camera_name; }
    QString get_exposure_text() const override { return exposure; }
    QString get_gain_text() const override { return gain; }
    QString get_markers_text() const override { return markers; }
    QString get_roi_text() const override { return roi; }
    QString get_sync_text() const override { return sync; }
    QString get_time_source_text() const override { return time_source; }
    QString get_time_text() const override { return time; }
    QString get_trigger_text() const override { return trigger; }
    int get_frame_rate() const override { return rate; }
    uint32_t vt_flags() const override { return uint32_t(state); }
    uint32_t vt_change_count() const override { return changes; }
    float vt_change_percent() const override { return 0.0f; }

private:
    QString camera_name, exposure, gain, roi, trigger, time, markers, sync, time_source;
    int rate = 0;
    bool local_frame_time = false;
    int32_t state = 0;
    uint32_t changes = 0;
};

} // namespace PLAYBACK_SAVE

// Filled completely by doImageSave before the task is started, then shared by pointer between the
// window and the task. After that only the task touches the strip, which mergeOverlay rewrites
// from frame to frame, so the job needs no lock.
struct PlaybackMDI::SaveJob {
    KX_SAVER::SAVE_PARAMS params;
    // Both ends are inclusive window frame numbers: 100 to 109 is a clip of 10 frames.
    uint32_t clip_start = 0;
    uint32_t clip_end = 0;
    FrameSource source;
    // Applied to each frame before the overlays are merged, so the display gains do not alter the
    // overlay colours.
    std::array<uint8_t, 256> r_lut {}, g_lut {}, b_lut {};
    // The frame size given to the video writer. It starts as the recording's size and becomes the
    // render scene's size when overlays are burnt in.
    uint32_t width = 0;
    uint32_t height = 0;
    QString camera_name;
    // Stays empty when the recording yields no such record; the packed writer is then prepared
    // with the empty array.
    QByteArray capture_record;      // for DUZ Packed
    METADATA::MetadataGroups groups; // the metadata text, the export group included
    // Records lie back to back, record_length bytes each, so a frame's record is found by its
    // distance from record_start.
    QByteArray per_frame;           // the source's per-frame records
    uint32_t record_start = 0;      // frame of record 0
    // Zero means there is no usable record layout, and the task then writes no per-frame records.
    uint32_t record_length = 0;
    // Burning the view's overlays in: the render scene was made on the GUI thread before the task
    // started; the overlays read these copies.
    bool burn = false;
    PLAYBACK_SAVE::SavedStrip strip;
    // Set only when burn is true. It is a separate reader of the same metadata files, so the task
    // never shares pbMetaInfoPtr with the GUI thread.
    std::unique_ptr<METADATA::PlaybackMetadata> meta;
};

namespace {

// Only marked for translation here; the lookup happens at each use through PlaybackMDI::tr, whose
// context must match the one named in the macro.
constexpr auto kSaveErrorTitle = QT_TRANSLATE_NOOP("PlaybackMDI", "Error Saving File");

// Must run on the GUI thread; the task reaches it through a queued call. open() returns at once,
// so the box has to delete itself when it is closed.
void showSaveError(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(
        QMessageBox::Warning, PlaybackMDI::tr(kSaveErrorTitle), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("PlaybackSaveError"));
    box->open();
}

// A video's text sits beside it: "run.avi" gives "run.txt". The search runs from the end so that
// an "avi" earlier in the path, such as in a folder name, is left alone. For the other types the
// name is appended as it is, so the output must be a folder path that ends in a separator.
QString metadataTextName(const QString& output, KX_SAVER::STREAM_TYPE type)
{
    QString name = output;
    const char* ext = type == KX_SAVER::AVI ? "avi" : type == KX_SAVER::MP4 ? "mp4" : nullptr;
    if (!ext)
        return name + QStringLiteral("metadata.txt");
    const qsizetype at = name.lastIndexOf(QLatin1String(ext));
    if (at >= 0)
        name.replace(at, 3, QStringLiteral("txt"));
    return name;
}

} // namespace

void PlaybackMDI::logSaveSummary(const QString& output, qint64 ms, uint64_t total_bytes, uint32_t frames,
    const QString& format)
{
    // A save can finish within the timer's resolution; at least 1 ms keeps the rate below from
    // dividing by zero.
    ms = std::max<qint64>(1, ms);
    const QString line(75, QLatin1Char('='));
    KX_LOG_INFO() << line;
    KX_LOG_INFO() << output;
    // The rate counts 1048576 bytes to the MB: 104857600 bytes in 2000 ms is 52428800 bytes a
    // second, logged as 50 MB/s.
    KX_LOG_INFO() << QStringLiteral("Duration: %1  TotalBytes: %2  TotalFrames: %3  EffectiveRate: %4 MB/s  Format: %5")
                         .arg(QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("hh:mm:ss.zzz")))
                         .arg(total_bytes)
                         .arg(frames)
                         .arg(double(total_bytes) / (double(ms) / 1000.0) / 1048576.0)
                         .arg(format);
}

// The lock covers only the reading of the pointer. A caller still needs saverMutex for calls on
// the saver, and must not keep the pointer across doImageSave, which replaces the object.
KxSaver* PlaybackMDI::currentSaver() const
{
    QMutexLocker lock(&saverMutex);
    return saver.get();
}

// ---- GUI thread -----------------------------------------------------------------------------------

void PlaybackMDI::doImageSave()
{
    constexpr auto kSignature = "virtual void PlaybackMDI::doImageSave()";
    KX_LOG_DEBUG() << kSignature;
    if (!pbMetaInfoPtr) {
        KX_LOG_DEBUG() << kSignature << "No metadata pointer!";
        return;
    }
    if (!review_controls) {
        KX_LOG_DEBUG() << kSignature << "No review_controls pointer!";
        return;
    }
    // A running task uses the window's saver for each frame, and the code below replaces that
    // saver, so a second save must not get past this point.
    if (save_future.isRunning()) {
        KX_LOG_DEBUG() << kSignature << "A save is running.";
        return;
    }
    if (local_file && !has_metadata_file) {
        QMessageBox::warning(this, PlaybackMDI::tr(kSaveErrorTitle),
            tr("Unable to save without partition metadata."), QMessageBox::Ok);
        return;
    }
    if (play_timer && play_timer->isActive()) {
        QMessageBox::warning(
            this, PlaybackMDI::tr(kSaveErrorTitle), tr("Unable to save during playback"), QMessageBox::Ok);
        return;
    }
    // Kept as a member after it closes, because CreateXferDialog reads the path, type and clip
    // range from it.
    save_dialog = std::make_shared<SaveDialog>(0, this);
    save_dialog->sensor_type = pbMetaInfoPtr->getSensorType();
    // A one-frame clip makes the dialog take its limits from the frame count as frames 0 to count - 1;
    // a recording saved from a later frame then needs the count up to its last frame to hold it.
    const bool one_frame = review_controls->get_clip_start() == review_controls->get_clip_end();
    // For example, a recording of frames 500 to 599 has a count of 100, which would limit the
    // dialog to 0 to 99. Saving frame 550 alone takes max(100, 600) = 600, so the limits become 0
    // to 599 and hold it.
    save_dialog->set_frame_count(one_frame ? std::max(pbMetaInfoPtr->getFrameCount(), pbMetaInfoPtr->getEndFrame() + 1)
                                           : pbMetaInfoPtr->getFrameCount());
    save_dialog->trigger_offset = int32_t(pbMetaInfoPtr->getTriggerFrame());
    save_dialog->set_playback_save(true);
    save_dialog->raw_tif_allowed = false;
    save_dialog->xml_allowed = false;
    save_dialog->set_clip_range(review_controls->get_clip_start(), review_controls->get_clip_end());
    save_dialog->init_controls(true);
    save_dialog->set_overlay_available(video_player->has_overlays());
    // exec() blocks here until the user decides. A rejected dialog is dropped before any export
    // value has been set.
    if (!save_dialog->exec()) {
        save_dialog.reset();
        return;
    }
    // Read back from the dialog, since the user may have changed the range offered. Both ends are
    // saved, so 20 to 29 gives 10 frames.
    const uint32_t clip_start = save_dialog->get_clip_start();
    const uint32_t clip_end = save_dialog->get_clip_end();
    const uint32_t count = clip_end - clip_start + 1;
    const auto type = KX_SAVER::STREAM_TYPE(save_dialog->get_save_type());
    const auto& m = pbMetaInfoPtr->metadata();
    // The space check belongs to the host window; with no host the save goes on without it.
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance()) {
        if (!host->check_avail_space(save_dialog->get_dest_path(), count, type, m.getWidth(), m.getHeight(),
                m.getConvertedBitMode(), pbMetaInfoPtr->getSensorType() != 0))
            return;
    }
    // The export group has to be complete before getGroups copies it into the job below, as that
    // copy is what the metadata text is written from.
    auto& meta = pbMetaInfoPtr->metadata();
    meta.setExportStartFrame(int(clip_start));
    meta.setExportEndFrame(int(clip_end));
    meta.setExportFrameCount(int(count));
    meta.setExportCodec(type);
    meta.setExportComment(save_dialog->get_comment());

    // The window reads the recording's own values while the export group waits for the task (the
    // frame range, count and size would otherwise answer the export's).
    meta.setUseExportValues(false);

    // What the task reads, taken now on the GUI thread.
    auto job = std::make_shared<SaveJob>();
    save_dialog->get_save_params(job->params, isVardo());
    job->clip_start = clip_start;
    job->clip_end = clip_end;
    job->source = currentSource();
    job->r_lut = r_lut;
    job->g_lut = g_lut;
    job->b_lut = b_lut;
    job->groups = meta.getGroups();
    job->width = meta.getWidth();
    job->height = meta.getHeight();
    job->camera_name = meta.getCameraName();
    // With no raw buffer the copy stays empty, and the task then skips the per-frame records.
    if (const QByteArray* raw = pbMetaInfoPtr->getRawBuffer())
        job->per_frame = *raw;
    job->record_start = pbMetaInfoPtr->frameOfRecord(0);
    job->record_length = pbMetaInfoPtr->getPfmdLength();
    // Recovery comes first so that getPmMetadata can find what it restored. The bytes are copied,
    // so the job does not depend on the lifetime of the window's record.
    if (type == KX_SAVER::DUZ_PACKED) {
        pbMetaInfoPtr->recoverPmMetadata();
        if (const pm_metadata_type* record = pbMetaInfoPtr->getPmMetadata())
            job->capture_record = QByteArray(reinterpret_cast<const char*>(record), sizeof(pm_metadata_type));
    }
    // The overlays are burnt into every frame but those of a packed stream, which keeps the
    // capture's own frame size.
    if (type != KX_SAVER::DUZ_PACKED && save_dialog->is_overlay_checked() && video_player->has_overlays()) {
        job->burn = true;
        // Reads the live status strip, so it has to happen here and not in the task.
        job->strip.take(*camera_info);
        job->meta = std::make_unique<METADATA::PlaybackMetadata>();
        job->meta->setMetadataFile(metadata_text_file);
        job->meta->setXmlMetadataFile(metadata_xml_file);
        if (!pbMetaInfoPtr->getRawMetadataFileName().isEmpty())
            job->meta->setRawMetadataFile(pbMetaInfoPtr->getRawMetadataFileName(), pfmdLength());
        // Must come before the scene is asked for its size. The matching render_stop is in
        // saveImagesCompleted, after the last frame has been rendered.
        video_player->render_start();
        if (const QGraphicsScene* scene = video_player->get_render_scene()) {
            // Burnt frames are rendered from the scene, so the writer must expect its size.
            // Fractions are cut: 1280.6 becomes 1280. Without a scene the recording's size stays,
            // which suits mergeOverlay handing back the plain frame.
            job->width = uint32_t(std::trunc(scene->sceneRect().width()));
            job->height = uint32_t(std::trunc(scene->sceneRect().height()));
        }
    }
    // Set before the task is started, because SaveImages and mergeOverlay both fetch the job from
    // this member.
    save_job = job;
    // Qt's pixmap cache belongs to the GUI thread.
    QPixmapCache::clear();
    {
        // Published before the transfer dialog polls; no task runs, so the old saver may go.
        QMutexLocker lock(&saverMutex);
        saver = std::make_unique<KxSaver>();
    }
    CreateXferDialog(nullptr);
    // The dialog may be missing if it could not be made. The save still runs, only without
    // progress display.
    if (xfer_progress)
        xfer_progress->setPollInterval(100);
    {
        QMutexLocker lock(&fileTextMutex);
        // Otherwise a poll made before the first file is written would show the last file of an
        // earlier save as the destination.
        current_file_text.clear();
    }
    // The signal is emitted on a pool thread and the window lives on the GUI thread, so the slot
    // is queued there. The unique connection keeps it from running twice for one save.
    connect(this, &PlaybackMDI::saveImagesComplete, this, &PlaybackMDI::saveImagesCompleted, Qt::UniqueConnection);
    // Cleared before the task starts: a flag left over from an earlier cancel would end the frame
    // loop before its first frame.
    save_cancel = false;
    save_future = QtConcurrent::run(KX_WORK::longWorkPool(), &PlaybackMDI::SaveImages, static_cast<QObject*>(this));
}

// Fails only when no dialog can be made. Without a save dialog the progress dialog is created but
// left without texts, range or connections.
bool PlaybackMDI::CreateXferDialog(QWidget* parent)
{
    xfer_progress = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, camera_info->get_camera_name(),
        QStringLiteral("virtual bool PlaybackMDI::CreateXferDialog(QWidget*)"), parent);
    if (!xfer_progress) {
        KX_LOG_ERROR() << "virtual bool PlaybackMDI::CreateXferDialog(QWidget*)"
                       << "Unable to allocate a transfer progress dialog!";
        return false;
    }
    if (save_dialog) {
        xfer_progress->setXferSrcTitle(QStringLiteral("Received Frame:"));
        xfer_progress->showXferSrc(true);
        xfer_progress->setXferDest(save_dialog->get_dest_path());
        xfer_progress->showXferDest(true);
        const auto type = KX_SAVER::STREAM_TYPE(save_dialog->get_save_type());
        const QString t = KxSaver::streamTypeToQString(type, true);
        xfer_progress->setXferTypeText(t);
        xfer_progress->showXferType(true);
        xfer_progress->showStatusIcon(false);
        xfer_progress->setStatusIcon(9);
        xfer_progress->setStatusText(tr("Saving ") + t + (KxSaver::isVideoStreamType(type) ? tr(" Video") : QString()));
        xfer_progress->showStatusText(true);
        // The bar starts out in window frame numbers, the unit of save_current_frame. Once the
        // writer reports a status, UpdateSaveProgress changes the range to 0 up to the writer's
        // count.
        xfer_progress->setProgressRange(int(save_dialog->get_clip_start()), int(save_dialog->get_clip_end()));
        xfer_progress->setProgressValue(int(save_dialog->get_clip_start()));
        xfer_progress->showProgressBar(true);
        xfer_progress->showControlButtons(true);
        connect(xfer_progress.get(), &kxProgressDialog::progressCancelled, this, &PlaybackMDI::UserCancelledSave,
            Qt::UniqueConnection);
        connect(xfer_progress.get(), &kxProgressDialog::progressUpdatePollCycle, this,
            &PlaybackMDI::UpdateSaveProgress, Qt::UniqueConnection);
    }
    return true;
}

void PlaybackMDI::closeProgressDialogs()
{
    if (event_progress)
        kxProgressDialog::closeDialog(event_progress);
    if (xfer_progress)
        kxProgressDialog::closeDialog(xfer_progress);
}

// Handles one poll. The timer is stopped on entry and started again only on the paths where more
// progress is expected, so polls cannot pile up. Progress comes from the writer's status when
// there is one, otherwise from the frame number kept by the task.
void PlaybackMDI::UpdateSaveProgress()
{
    if (!xfer_progress) {
        KX_LOG_DEBUG() << "virtual void PlaybackMDI::UpdateSaveProgress()"
                       << "Polling timer set for progress updates but we have no progress dialog!";
        return;
    }
    xfer_progress->stopPollTimer();
    // With the task gone there is nothing left to poll. The cancel path is used for its tidying:
    // it closes the dialogs and restores the metadata, and has no task to wait for.
    if (!save_future.isRunning()) {
        KX_LOG_TRACE() << "virtual void PlaybackMDI::UpdateSaveProgress()" << "Thread isn't running.";
        UserCancelledSave();
        return;
    }
    // The timer stays stopped here, since the end of the task closes the dialog.
    if (save_cancel || writer_complete)
        return;
    QString text;
    uint32_t count = 0, added = 0, encoded = 0;
    bool healthy = false, complete = false;
    bool status = false;
    {
        // The lock ends with this block, so the task is not held up while the dialog is redrawn.
        QMutexLocker lock(&saverMutex);
        if (!saver)
            return;
        status = saver->getWriterStatus(text, count, added, encoded, healthy, complete);
    }
    if (status) {
        if (xfer_progress->isVisible()) {
            // Added frames are shown as received, while the bar follows the encoded ones, which
            // can lag behind.
            xfer_progress->setXferSrc(QString::number(added));
            xfer_progress->setProgressRange(0, int(count));
            xfer_progress->setProgressValue(int(encoded));
            xfer_progress->setStatusText(text);
            xfer_progress->showStatusIcon(!healthy);
            if (!healthy)
                xfer_progress->setStatusIcon(10);
        }
        // The encoded count alone is not enough; the task must also have handed over its last
        // frame. For a clip of 100, an encoded count of 60 keeps polling, and 100 with all frames
        // submitted sets the flag that ends the task's wait.
        if (encoded >= save_total_frames && all_frames_submitted && (complete || healthy))
            writer_complete = true;
        // writer_failed also ends the wait in SaveImages, which then reports the failure. Polling
        // is not resumed.
        if (!healthy) {
            status_seen = true;
            writer_failed = true;
            return;
        }
        if (!writer_complete)
            xfer_progress->startPollTimer();
        return;
    }
    // The task stores the number after the frame it has just saved, so 121 is shown once frame 120
    // is done.
    const uint32_t current = save_current_frame.load();
    if (int(current) != xfer_progress->progressValue()) {
        xfer_progress->setXferSrc(QString::number(current));
        xfer_progress->setProgressValue(int(current));
        QMutexLocker lock(&fileTextMutex);
        // Filled only for image stacks, whose file changes with each frame. A video's destination
        // is set once by a queued call from the task.
        if (!current_file_text.isEmpty())
            xfer_progress->setXferDest(current_file_text);
    }
    xfer_progress->startPollTimer();
}

// Blocks the GUI thread until the task has ended. The task must therefore never wait for the GUI
// thread; its calls into the window are queued, and those run after this returns.
void PlaybackMDI::UserCancelledSave()
{
    // Raised before the wait, which would otherwise last for the whole remaining save.
    save_cancel = true;
    if (save_future.isRunning())
        save_future.waitForFinished();
    closeProgressDialogs();
    if (pbMetaInfoPtr) {
        // Undoes what doImageSave did to the window's metadata: export values answer again, and
        // the export group of this save is removed.
        pbMetaInfoPtr->setUseExportValues(true);
        pbMetaInfoPtr->clearExport();
    }
}

void PlaybackMDI::saveImagesCompleted(bool savedOK)
{
    KX_LOG_DEBUG() << "virtual void PlaybackMDI::saveImagesCompleted(bool)" << "savedOK:" << (savedOK ? "true" : "false");
    // Pairs with the connect in doImageSave, which is made anew for each save.
    disconnect(this, &PlaybackMDI::saveImagesComplete, this, &PlaybackMDI::saveImagesCompleted);
    // The task renders nothing after its last frame, before this signal: the render scene may go.
    video_player->render_stop();
    closeProgressDialogs();
    if (pbMetaInfoPtr) {
        pbMetaInfoPtr->setUseExportValues(true);
        pbMetaInfoPtr->clearExport();
    }
}

// ---- the save task ------------------------------------------------------------------------------

kxPixmap PlaybackMDI::mergeOverlay(uint32_t frame, kxPixmap source)
{
    constexpr auto kSignature = "virtual kxPixmap PlaybackMDI::mergeOverlay(uint32_t, kxPixmap)";
    KX_LOG_DEBUG() << kSignature << "seq_number:" << frame;
    // The local reference keeps the job alive for the whole call, even if the member is replaced.
    const std::shared_ptr<SaveJob> job = save_job;
    if (!job || !job->burn)
        return source;
    if (job->meta && job->meta->hasPfmd()) {
        // Turns a frame number into a record index: with records starting at frame 100, frame 130
        // uses record 30. A frame below the start is used as the index itself, which avoids an
        // unsigned wrap.
        const uint32_t index = frame >= job->record_start ? frame - job->record_start : frame;
        // The returned array is owned here and freed after each frame.
        const std::unique_ptr<QByteArray> record(job->meta->getRawPFMD(index, job->meta->recordsBigEndian()));
        // When no record is found the strip keeps the texts it already had.
        if (record)
            job->strip.set_record(record.get());
    }
    // The order matters: the frame goes into the scene, the overlays are brought to the same
    // frame, and only then does render_frame take the picture.
    video_player->render_add_image(source);
    video_player->render_update_overlays(frame, &job->strip, job->meta.get());
    if (!video_player->get_render_scene()) {
        KX_LOG_DEBUG() << kSignature << "scene_ptr is nullptr?!";
        return source;
    }
    return kxPixmap(QPixmap::fromImage(video_player->render_frame()));
}

// Runs on a pool thread in stages: prepare the writer, encode and hand over each frame, wait for a
// video writer to catch up, finish the output, then write the metadata. Once the job is held,
// every way out emits saveImagesComplete exactly once, which the window relies on to stop
// rendering and close its dialogs.
void PlaybackMDI::SaveImages(QObject* object)
{
    constexpr auto kSignature = "static void PlaybackMDI::SaveImages(QObject*)";
    auto* window = qobject_cast<PlaybackMDI*>(object);
    if (!window) {
        KX_LOG_ERROR() << kSignature << "Null parent!";
        return;
    }
    const std::shared_ptr<SaveJob> job = window->save_job;
    if (!job) {
        KX_LOG_ERROR() << kSignature << "There is no save dialog holding save information!";
        return;
    }
    const KX_SAVER::SAVE_PARAMS& p = job->params;
    const KX_SAVER::STREAM_TYPE type = p.stream_type;
    const bool video = KxSaver::isVideoStreamType(type);
    const bool packed = type == KX_SAVER::DUZ_PACKED;
    const uint32_t count = job->clip_end - job->clip_start + 1;
    QMutex& saverMutex = window->saverMutex;

    int rc = 0;
    QString destination;
    {
        // Held over the whole setup so that a poll from the GUI thread cannot query a
        // half-configured saver.
        QMutexLocker lock(&saverMutex);
        KxSaver* s = window->saver.get();
        s->configure(p);
        s->setPath(p.dest_path);
        s->setFileExtension(type);
        // A packed stream takes each frame as an 8-bit TIFF.
        const KX_SAVER::IMAGE_TYPE out = packed ? KX_SAVER::TIF_RAW : p.image_output_type;
        s->setStreamType(type, out, out);
        s->setPlaybackRate(p.playback_rate);
        s->setH264Speed(p.h264_speed);
        s->setH264Quality(p.h264_quality);
        s->setH264AllKeyframes(p.h264_enable_all_keyframes);
        s->setSaveMetadataCfg(p.save_metadata_cfg);
        s->setFolderCounter(0);
        s->setTag(p.tag);
        if (p.use_camera_name)
            s->setCameraName(job->camera_name);
        // A stack's files take their frames' numbers (the window's, as a camera's stack does), so
        // that the stack opens again on its range and its metadata; its incomplete note counts
        // from there too.
        if (KxSaver::isImageStackType(type))
            s->setClipRange(job->clip_start, job->clip_end);
        else
            s->setClipRange(0, count - 1);
        s->setFrameCount(count);
        if (video) {
            // Packed streams never burn overlays, so for them this is still the recording's own
            // size.
            s->setFrameSize(job->width, job->height);
            if (packed) {
                // Replaces the zero-based range set above with the window's frame numbers, before
                // the packed writer is prepared.
                s->setClipRange(job->clip_start, job->clip_end);
                rc = s->preparePackedWriter(job->capture_record);
            } else {
                rc = s->prepareStreamWriter();
            }
            if (rc != 0)
                KX_LOG_ERROR() << kSignature << "PrepareStreamWriter() failed!";
            else
                destination = s->getDestPath();
        } else {
            rc = s->createDestPath();
            if (rc != 0)
                KX_LOG_ERROR() << kSignature << "create_dest_path() failed!";
        }
        // A failed setup returns before the finishing stage, so its leftovers have to be removed
        // here.
        if (rc != 0)
            s->cleanUpIncompleteOutput();
    }
    if (rc != 0) {
        emit window->saveImagesComplete(false);
        return;
    }
    // The final path is known only after the writer is prepared. The dialog belongs to the GUI
    // thread and may be closed by the time the call runs, hence the queued call and the second
    // check.
    if (video && !destination.isEmpty())
        QMetaObject::invokeMethod(window, [window, destination] {
            if (window->xfer_progress)
                window->xfer_progress->setXferDest(destination);
        }, Qt::QueuedConnection);

    // These flags still hold the outcome of the previous save. A writer_complete left true would
    // end the wait for the writer before it began.
    window->all_frames_submitted = false;
    window->status_seen = false;
    window->writer_complete = false;
    window->writer_failed = false;
    window->save_total_frames = count;
    QElapsedTimer elapsed;
    elapsed.start();
    window->save_current_frame = job->clip_start;

    // The task's own reader of a video.
    std::unique_ptr<TVK_VIDEO::KxVideoStream> reader;
    // Stays null for a source that is not a video, and is passed on as null to readSourceFrame.
    if (job->source.video)
        reader = TVK_VIDEO::KxVideo::CreateAVIVideoStreamReader(job->source.file_name.toStdString());

    uint64_t total_bytes = 0;
    QString failure;
    // Declared outside the loop because the finishing stage names it in its failure text.
    uint32_t c = job->clip_start;
    QByteArray collected;
    // Cancel is looked at between frames, so a frame already begun is still written in full.
    for (; !window->save_cancel && c <= job->clip_end; ++c) {
        KX_LOG::UserText reason;
        kxPixmap pixmap;
        if (!readSourceFrame(job->source, reader.get(), c, &pixmap, job->clip_start, kSignature) || pixmap.isNull()) {
            KX_LOG_ERROR() << kSignature << "Unable to load the frame.";
            // The reason carries two texts: the shown one goes to the message box, the logged one
            // to the log. An empty reason means the frame is still good, and each later step tests
            // for that.
            reason = KX_LOG::userText([]() -> QString { return tr("Frame read error."); });
        }
        QByteArray buffer;
        if (reason.isEmpty()) {
            pixmap.apply_lookup(job->r_lut.data(), job->g_lut.data(), job->b_lut.data());
            if (job->burn)
                pixmap = window->mergeOverlay(c, pixmap);
            if (packed) {
                QBuffer out(&buffer);
                out.open(QIODevice::WriteOnly);
                const QImage grey = pixmap.toImage().convertToFormat(QImage::Format_Grayscale8);
                QImageWriter writer(&out, "tif");
                // A failed write may leave part of a TIFF behind; clearing the buffer lets the
                // empty check below catch it as a transcoding error.
                if (!writer.write(grey))
                    buffer.clear();
            } else {
                pixmap.set_jpeg_quality(int(p.jpeg_quality));
                pixmap.save_image(&buffer, p.image_output_type);
            }
            if (buffer.isEmpty())
                reason = KX_LOG::userText([]() -> QString { return tr("Frame transcoding error."); });
        }
        if (reason.isEmpty()) {
            total_bytes += uint64_t(buffer.size());
            QMutexLocker lock(&saverMutex);
            KxSaver* s = window->saver.get();
            const auto* bytes = reinterpret_cast<const uint8_t*>(buffer.constData());
            // The two calls number frames differently. For a clip that starts at 100, frame 100 is
            // number 0 in a packed stream and number 1 in the others.
            const bool written = packed ? s->saveToPackedStream(bytes, uint32_t(buffer.size()), c - job->clip_start, false)
                                        : s->saveToStream(bytes, uint32_t(buffer.size()), c - job->clip_start + 1, false);
            if (!written) {
                KX_LOG_ERROR() << kSignature << (packed ? "saveToPackedStream() failed! seqNbr:" : "SaveToStream() failed!")
                               << (c - job->clip_start) << "frame:" << c;
                reason = KX_LOG::userText([]() -> QString { return tr("Save to stream error."); });
            } else if (KxSaver::isImageStackType(type)) {
                const QString last = s->getLastWritten();
                // Taken while saverMutex is held. Code that needs both must lock in this order, or
                // the task and the GUI thread could block each other.
                QMutexLocker text_lock(&window->fileTextMutex);
                window->current_file_text = last;
            }
        }
        if (!reason.isEmpty()) {
            // Built twice, once with the shown reason and once with the logged one, so both
            // messages name the same frame.
            const auto make_failure = [&](const QString& why) -> QString {
                return tr("Saving error has occurred ") + tr("[frame=%1 %2]").arg(c).arg(why);
            };
            failure = make_failure(reason.shown);
            KX_LOG_ERROR() << kSignature << KX_LOG::sourceText([&]() -> QString { return make_failure(reason.logged); });
            break;
        }
        // Set only after the frame has been written, so the progress never runs ahead of the
        // output.
        window->save_current_frame = c + 1;
    }

    bool ok = failure.isEmpty();
    // Only a video writer may still have frames to encode at this point; a stack goes straight to
    // the finishing stage.
    if (ok && video && !window->save_cancel) {
        window->all_frames_submitted = true;
        window->status_seen = true;
        // The writer's own count decides, whether or not the transfer dialog polls it as well (the
        // dialog belongs to the GUI thread: the task never looks at it).
        while (!window->save_cancel && !window->writer_complete && !window->writer_failed) {
            {
                // The inner block releases saverMutex before the sleep, which leaves the GUI poll
                // room to take it between two looks.
                QString text;
                uint32_t n = 0, added = 0, encoded = 0;
                bool healthy = false, complete = false;
                QMutexLocker lock(&saverMutex);
                const bool status = window->saver->getWriterStatus(text, n, added, encoded, healthy, complete);
                if (status && !healthy)
                    window->writer_failed = true;
                // Leaves the wait when the writer offers no status, has encoded the whole clip, or
                // has failed. The comparison uses the task's own count, not the one the writer
                // returns.
                if (!status || encoded >= count || !healthy)
                    break;
            }
            QThread::msleep(5);
        }
        // The flag may come from the loop above or from the GUI poll. A cancel takes precedence,
        // so no error is shown for a save the user has stopped.
        if (window->writer_failed && !window->save_cancel) {
            // The writer took the frames but could not write them out.
            const auto make_failure = [&]() -> QString {
                return tr("Saving error has occurred ")
                    + tr("[frame=%1 %2]").arg(job->clip_end).arg(tr("Save to stream error."));
            };
            failure = make_failure();
            KX_LOG_ERROR() << kSignature << KX_LOG::sourceText(make_failure);
            ok = false;
        }
    }

    // Read once so that all decisions below agree, even if the user cancels while the output is
    // being finished.
    const bool cancelled = window->save_cancel.load();
    uint32_t held = count; // the frames the output holds
    {
        QMutexLocker lock(&saverMutex);
        KxSaver* s = window->saver.get();
        // finishSave comes first in the condition so that it runs after a failure or a cancel too.
        // Its own failure counts only if nothing else has ended the save, which keeps the first
        // error as the one reported.
        if (!s->finishSave() && ok && !cancelled) {
            const auto make_failure = [&](const QString& why) -> QString {
                return tr("Saving error has occurred ") + tr("[frame=%1 %2]").arg(c).arg(why);
            };
            failure = make_failure(s->getLastErrorMessage());
            KX_LOG_ERROR() << kSignature
                           << KX_LOG::sourceText([&]() -> QString { return make_failure(s->getLastErrorLogText()); });
            ok = false;
        }
        if (!ok || cancelled) {
            s->cleanUpIncompleteOutput();
            // Asked after the cleanup, so the number matches what is left in the output.
            held = s->framesHeld();
        } else {
            s->removeIncompleteNote();
        }
    }
    if (!failure.isEmpty())
        QMetaObject::invokeMethod(window, [window, failure] { showSaveError(window, failure); }, Qt::QueuedConnection);
    // A failed save writes no metadata; a cancelled one describes the frames its output holds, and
    // with none it has nothing to describe.
    if (!ok || held == 0) {
        emit window->saveImagesComplete(false);
        return;
    }

    QString output;
    {
        QMutexLocker lock(&saverMutex);
        // The video file, or the stack folder that holds the metadata.
        output = window->saver->getDestPath();
    }
    // The return above rules out zero, which would wrap here. A clip from 100 with 25 frames held
    // ends at 124.
    const uint32_t last = job->clip_start + held - 1;
    METADATA::MetadataGroups groups = job->groups;
    if (cancelled) {
        // Changes the task's own copy of the groups. The start frame stays right, since a
        // cancelled save always holds the first frames of the clip.
        QVariantMap& exported = groups[QLatin1String(TVK_METADATA::Keys::Export)];
        exported[QLatin1String(TVK_METADATA::Keys::end_frame)] = int(last);
        exported[QLatin1String(TVK_METADATA::Keys::frame_count)] = int(held);
        KX_LOG_INFO() << kSignature << "The save was cancelled after" << held << "of" << count
                      << "frames: its metadata describes frames" << job->clip_start << "to" << last;
    } else {
        logSaveSummary(output, elapsed.elapsed(), total_bytes, count, QString::number(int(type)));
    }

    if (!packed) {
        const QString name = metadataTextName(output, type);
        // QSaveFile replaces the target only on commit, so a failed write leaves no partial text
        // behind. The failure is logged, but the saved frames still count as a success.
        QSaveFile file(name);
        const QByteArray text = METADATA::formatMetadataText(groups);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
            KX_LOG_ERROR() << kSignature << "Unable to write" << name << KX_LOG::errorName(file.error());
        if (!job->per_frame.isEmpty() && job->record_length != 0) {
            QByteArray records;
            for (uint32_t f = job->clip_start; f <= last; ++f) {
                // With records of 512 bytes starting at frame 100, frame 130 lies at 30 * 512 =
                // 15360. The signed 64-bit arithmetic lets a frame before the first record come
                // out negative instead of wrapping.
                const qint64 at = (qint64(f) - qint64(job->record_start)) * job->record_length;
                // The first frame without a full record ends the copy, so the records written are
                // one unbroken run from the start of the clip.
                if (at < 0 || at + job->record_length > job->per_frame.size())
                    break;
                records.append(job->per_frame.constData() + at, job->record_length);
            }
            QMutexLocker lock(&saverMutex);
            window->saver->saveRawMetadata(&records, nullptr, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        }
    }
    // A cancelled save reports false even though its metadata has been written.
    emit window->saveImagesComplete(!cancelled);
}
