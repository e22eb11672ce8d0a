// The raw-drive playback window: opening a camera medium, its frames and its metadata files.

#include "PlaybackRawMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "CaptureMetaInfo.h"
#include "Logger.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackRawSave.h"
#include "PlaybackWindowHost.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"
#include "SourceText.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kxRawDrive.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPixmapCache>
#include <QTemporaryDir>

namespace {

// Plays a capture read straight from a drive. setFile opens the reader, has initMetadata export
// the capture's metadata into two files in a temporary folder and load them back, and then fills
// the controls from the result. loadFrame later reads pictures through the same reader, using the
// capture record for their colour settings. The drive has to be open before the metadata can be
// exported, and the export also sets the capture record that the window title, the colours and the
// save depend on. Saving opens a second reader, so playback keeps its own position.
bool writePrivateFile(const QString& path, const QByteArray& bytes, const char* who)
{
    // NewOnly below refuses a file that already exists, so a copy left by an earlier call has to
    // go first.
    QFile::remove(path);
    QFile file(path);
    // The permissions are narrowed to the owner before the first byte is written, so the contents
    // do not sit in a more widely readable file even briefly.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        KX_LOG_ERROR() << who << "Unable to open file:" << path << "Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    // A short write counts as a failure too; the partial file stays until the next call removes it
    // or the folder goes.
    if (file.write(bytes) != bytes.size()) {
        KX_LOG_ERROR() << who << "Unable to write file:" << path << "Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    return true;
}

} // namespace

PlaybackRawMDI::PlaybackRawMDI(QWidget* parent)
    : PlaybackMDI(parent)
{
    setObjectName(QStringLiteral("PlaybackRawMDI"));
}

PlaybackRawMDI::~PlaybackRawMDI()
{
    // Raised before the wait so that a running save leaves its loops soon. The save task holds a
    // plain pointer to this window, so destruction must not go on until the task has ended.
    save_cancel = true;
    writer_complete = true;
    if (save_future.isRunning())
        save_future.waitForFinished();
    if (rawDrive) {
        rawDrive->close();
        rawDrive.reset();
    }
}

QString PlaybackRawMDI::temporaryFolder() const
{
    return temp_dir ? temp_dir->path() : QString();
}

const QByteArray& PlaybackRawMDI::getRawImageBuffer() const
{
    // The function returns a reference, so it needs an object that outlives the call when there is
    // no drive or no buffer. Otherwise the reference points into the reader's own buffer.
    static const QByteArray empty;
    const QByteArray* buffer = rawDrive ? rawDrive->getRawImageBuffer() : nullptr;
    return buffer ? *buffer : empty;
}

bool PlaybackRawMDI::setFile(const QString& device)
{
    constexpr auto kSignature = "virtual bool PlaybackRawMDI::setFile(const QString&)";
    rawDrive = QSharedPointer<kxRawDrive>(new kxRawDrive(nullptr));
    if (!rawDrive->open(device)) {
        KX_LOG_ERROR() << kSignature << "Unable to open the drive:" << device;
        // Leaves no half-opened reader behind: loadFrame and the metadata exports test this
        // pointer for null.
        rawDrive.reset();
        return false;
    }
    file_name = device;
    // On success this has also set capture_meta and pbMetaInfoPtr, which is why both are used
    // below without a null test.
    if (!initMetadata()) {
        KX_LOG_ERROR() << kSignature << "Unable to initialize the metadata structures!";
        return false;
    }
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance())
        host->set_metadata_info(pbMetaInfoPtr);
    const pm_metadata_type* r = capture_meta->record();
    // A name that fills the whole field has no terminating zero, so its length is bounded by the
    // field's size.
    setWindowTitle(QDir::toNativeSeparators(device)
        + QStringLiteral(" [%1]").arg(QString::fromUtf8(r->camera_name, qstrnlen(r->camera_name, sizeof(r->camera_name)))));
    frame_count = pbMetaInfoPtr->getFrameCount();
    has_metadata_file = pbMetaInfoPtr->metadata().hasGroups();
    has_pfmd_file = !pbMetaInfoPtr->getRawMetadataFileName().isEmpty();
    trigger_frame = pbMetaInfoPtr->getTriggerFrame();
    const auto& m = pbMetaInfoPtr->metadata();
    review_controls->set_pb_trigger_frame(trigger_frame);
    review_controls->set_pb_start_frame(pbMetaInfoPtr->getStartFrame());
    review_controls->set_pb_end_frame(pbMetaInfoPtr->getEndFrame());
    review_controls->set_pb_frame_rate(m.getFps());
    camera_info->set_pfmd_available(has_pfmd_file, has_metadata_file);
    // The top bit is added to the value passed to the summary, so 100 goes out as 2147483748;
    // trigger_frame itself stays unchanged.
    camera_info->update_summary(m.getWidth(), m.getHeight(), m.getFps(), m.getShutterSpeed(), trigger_frame | 0x80000000u,
        m.getSensorGain());
    review_controls->set_pb_frame_count(frame_count);
    review_controls->set_controls_enabled(true);
    if (playback_action) {
        KX_LOG_WARN() << kSignature << "playback_action is not null!";
        // Opening another device in the same window comes through here again; the old action would
        // otherwise stay alive as a child of the window.
        delete playback_action;
    }
    playback_action = new QAction(this);
    playback_action->setCheckable(true);
    playback_action->setText(windowTitle());
    connect(playback_action, &QAction::triggered, this, [this] {
        show();
        setFocus(Qt::OtherFocusReason);
    });
    // Playback opens at the trigger frame, after the range and the frame count have been set.
    review_controls->set_current_frame(trigger_frame);
    review_controls->update_signal_names();
    camera_info->show_autosave_progress(0);
    setActionChecked("action_summary", camera_info->get_show_summary());
    setActionChecked("action_pfmd", camera_info->get_show_pfmd());
    setActionChecked("action_local_frametime", camera_info->get_show_local_frame_time());
    camera_info->update_visibility();
    // The search reads each record in the byte order of its installed length, whichever search it is.
    if (camera_info->get_show_pfmd()) {
        updatePfmd();
        updateEventInfo();
    }
    video_player->set_image_active(true);
    // loadFrame stores the number of the frame it was asked for, so 0xFFFFFFFF is taken to mean
    // that no frame has been requested yet and the first picture is requested here.
    if (loaded_frame == 0xFFFFFFFF)
        videoCurrentFrameChanged();
    return true;
}

// Besides loadFrame, PlaybackRawSave::doImageSave calls this with an empty pixmap to take over the
// window's colour state for a save.
bool PlaybackRawMDI::init_ccm_ctldata(kxPixmap* pixmap, bool& fpn)
{
    return apply_record_colour(capture_meta ? capture_meta->record() : nullptr, pixmap, fpn,
        "virtual bool PlaybackRawMDI::init_ccm_ctldata(kxPixmap*, bool&)");
}

// Returns true only when a new picture was read into the pixmap. False covers errors as well as
// the harmless case of a frame that is already loaded.
bool PlaybackRawMDI::loadFrame(uint32_t frame, kxPixmap* pixmap, bool force)
{
    constexpr auto kSignature = "virtual bool PlaybackRawMDI::loadFrame(uint32_t, kxPixmap*, bool)";
    if (!pixmap) {
        KX_LOG_DEBUG() << kSignature << "pixmap_ptr is nullptr!";
        return false;
    }
    if (!rawDrive) {
        KX_LOG_DEBUG() << kSignature << "The rawDrive has not been created properly!";
        return false;
    }
    // Normally savePmMetadata has already created the record; this covers a call that comes
    // without one.
    if (!capture_meta || !capture_meta->record())
        capture_meta = CaptureMetaInfo::CreateCaptureMetaInfo(rawDrive);
    if (!capture_meta || !capture_meta->record()) {
        KX_LOG_FATAL() << kSignature << "The pm_metadata managed by pmMetaDataInfo is invalid!";
        return false;
    }
    // The pixmap is left untouched here, so the caller has to keep showing what it has. With force
    // the frame is read again.
    if (frame == loaded_frame && !force)
        return false;
    // Takes bit 2 of byte 323 of the record: 0x04 gives true, 0x0B gives false. init_ccm_ctldata
    // receives the flag by reference and may change it before readFrame uses it.
    bool fpn = (reinterpret_cast<const uint8_t*>(capture_meta->record())[323] >> 2) & 1u;
    // A failure is logged, but the frame is still read.
    if (!init_ccm_ctldata(pixmap, fpn))
        KX_LOG_ERROR() << kSignature << "init_ccm_ctldata failed!";
    if (force)
        QPixmapCache::clear();
    // Set before the read, so a frame that fails is not tried again until another frame is
    // requested or force is given.
    loaded_frame = frame;
    if (!rawDrive->readFrame(frame, fpn, pixmap)) {
        KX_LOG_ERROR() << kSignature << "Unable to load the image. Frame_num: " << frame;
        return false;
    }
    return true;
}

bool PlaybackRawMDI::initMetadata()
{
    constexpr auto kSignature = "bool PlaybackRawMDI::initMetadata()";
    if (!event_progress)
        event_progress = kxProgressDialog::CreateProgressDlg(camera_info->get_camera_name(), tr("Accumulating Metadata..."),
            0, QString::fromLatin1(kSignature), nullptr);
    if (event_progress) {
        event_progress->setProgressRange(0, 0);
        event_progress->showProgressBar(true);
        event_progress->show();
        // Lets the dialog paint now, because the reads below keep the GUI thread busy.
        QCoreApplication::processEvents();
    }
    // Created once and kept hidden; a later call loads the new files into the same object.
    if (!pbMetaInfoPtr) {
        pbMetaInfoPtr = new PlaybackMetaInfo(this);
        pbMetaInfoPtr->hide();
    }
    bool ok = false;
    // The X characters are replaced with a unique suffix, and the folder with its contents is
    // deleted along with this object. A later call reuses the folder and replaces both files.
    if (!temp_dir)
        temp_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/selvane-drive-XXXXXX"));
    if (!temp_dir->isValid()) {
        KX_LOG_ERROR() << kSignature << "Unable to create a temporary folder:" << QDir::tempPath();
    } else {
        const QString text = temp_dir->filePath(QStringLiteral("metadata.txt"));
        // The text comes first because this call also creates the capture record. A failure in any
        // step falls through with ok still false, so the dialog is closed on every path.
        if (!savePmMetadata(text)) {
            KX_LOG_ERROR() << kSignature << "Unable to save the pm_metadata to:" << text;
        } else {
            pbMetaInfoPtr->setMetadataFile(text);
            const QString pm = temp_dir->filePath(QStringLiteral("metadata.pm"));
            if (saveRawPerFrameMetadata(pm)) {
                // The record length the drive delivered: 32 bytes from a record table, 64 from trailers.
                const uint32_t frames = rawDrive->getFrameCount();
                const qint64 bytes = QFileInfo(pm).size();
                // The length is worked out from the file size: 1000 frames in 32000 bytes give 32,
                // and any other quotient gives 64. The zero test guards the division.
                const int length = frames != 0 && bytes / frames == 32 ? 32 : 64;
                pbMetaInfoPtr->setRawMetadataFile(pm, length);
                ok = true;
            } else {
                KX_LOG_ERROR() << kSignature << "Unable to save the pm_metadata to:" << pm;
            }
        }
    }
    kxProgressDialog::closeDialog(event_progress);
    return ok;
}

bool PlaybackRawMDI::savePmMetadata(const QString& path)
{
    constexpr auto kSignature = "bool PlaybackRawMDI::savePmMetadata(const QString&)";
    if (!rawDrive) {
        KX_LOG_ERROR() << kSignature << "The rawDrive has not been created properly!";
        return false;
    }
    // Read afresh at each call, so the record belongs to the drive that is open now.
    capture_meta = CaptureMetaInfo::CreateCaptureMetaInfo(rawDrive);
    if (!capture_meta || !capture_meta->record()) {
        KX_LOG_ERROR() << kSignature << "The pm_metadata managed by pmMetaDataInfo is invalid!" << "for kxRawDrive:"
                       << file_name << "!";
        return false;
    }
    VIDEO_GAINS gains {};
    // Gains are passed on as whole numbers with 256 for 1.0, cut off rather than rounded: 1.5
    // becomes 384.
    gains.red = int32_t(r_gain * 256.0);
    gains.green = int32_t(g_gain * 256.0);
    gains.blue = int32_t(b_gain * 256.0);
    const uint32_t n = rawDrive->getFrameCount();
    QByteArray record(reinterpret_cast<const char*>(capture_meta->record()), sizeof(pm_metadata_type));
    SaveMetadataFiles files;
    // The clip runs from 0 to the last frame. With no frames the end stays 0, since 0 - 1 would
    // wrap to 0xFFFFFFFF.
    const QString text
        = files.metadataToText(&record, KX_SAVER::CAP_PARTITION, KX_SAVER::IMAGE_TYPE(0), 0, n == 0 ? 0 : n - 1, &gains);
    // Nothing has been written at this point, so a file from an earlier export keeps its contents.
    if (text.isEmpty())
        return false;
    return writePrivateFile(path, text.toUtf8(), kSignature);
}

bool PlaybackRawMDI::saveRawPerFrameMetadata(const QString& path)
{
    constexpr auto kSignature = "bool PlaybackRawMDI::saveRawPerFrameMetadata(const QString&)";
    if (!rawDrive) {
        KX_LOG_ERROR() << kSignature << "The rawDrive has not been created properly!";
        return false;
    }
    QByteArray records;
    const uint32_t n = rawDrive->readPerFrameMetadata(records);
    if (n == 0) {
        KX_LOG_ERROR() << kSignature << file_name << ": Unable to read the per-frame metadata from the drive.";
        return false;
    }
    // The count returned by the drive is used as a number of bytes, not of frames, and trims
    // whatever the buffer holds beyond it.
    return writePrivateFile(path, records.left(qsizetype(n)), kSignature);
}

void PlaybackRawMDI::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    auto add = [&](const char* name) {
        // An action the host does not provide is left out of the menu. The menu shows existing
        // actions without owning them, so they outlive it.
        if (QAction* a = hostAction(name))
            menu.addAction(a);
    };
    for (const char* name : {"action_summary", "action_review_controls", "action_pfmd", "action_local_frametime",
                             "action_event_markers", "action_aiming_cursor", "action_info_cursor"})
        add(name);
    if (video_player->action_overlay)
        menu.addAction(video_player->action_overlay);
    menu.addSeparator();
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance())
        if (QAction* dock = host->metadata_dock_action())
            menu.addAction(dock);
    menu.addSeparator();
    add("action_save");
    menu.exec(event->globalPos());
}

void PlaybackRawMDI::doImageSave()
{
    // The lambda runs on the GUI thread while doImageSave is still active, after the dialog was
    // accepted. Returning false abandons the save before a task is started.
    PlaybackRawSave::doImageSave(*this, false, "virtual void PlaybackRawMDI::doImageSave()", [this](RawSaveJob& job) {
        if (!capture_meta || !capture_meta->record() || !rawDrive)
            return false;
        job.capture_record = QByteArray(reinterpret_cast<const char*>(capture_meta->record()), sizeof(pm_metadata_type));
        // A reader of the task's own on the same path: the window's keeps its position, layout and tables.
        job.drive = QSharedPointer<kxRawDrive>(new kxRawDrive(nullptr));
        if (!job.drive->open(file_name))
            return false;
        // Without loaded records per_frame is not set here.
        if (const QByteArray* raw = pbMetaInfoPtr->getRawBuffer())
            job.per_frame = *raw;
        // The frame number of the first record. SaveImages subtracts it from a frame number to
        // find that frame's place in per_frame.
        job.record_start = pbMetaInfoPtr->frameOfRecord(0);
        job.record_length = pbMetaInfoPtr->getPfmdLength();
        return true;
    });
}

#include "moc_PlaybackRawMDI.cpp"
