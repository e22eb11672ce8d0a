// The CAP and long-record playback window: opening, capture switching, frames, the capture's
// display LUT, its metadata files and the event-marker scan.

#include "PlaybackCap.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "CaptureMetaInfo.h"
#include "KxDisplayLut.h"
#include "KxMetaMap.h"
#include "Logger.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackMetaInfoZZLR.h"
#include "PlaybackRawSave.h"
#include "PlaybackWindowHost.h"
#include "RawToXML.h"
#include "SaveMetadataFiles.h"
#include "SourceText.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kxRawFile.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPixmapCache>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Writes bytes to a new file of the window's private folder, readable by its owner only.
bool writePrivateFile(const QString& path, const QByteArray& bytes, const char* who)
{
    // NewOnly refuses a path that already exists, so an earlier file of the same name has to go
    // first. Reopening in the same window writes "metadata.txt" again in the same folder and
    // depends on this removal.
    QFile::remove(path);
    QFile file(path);
    // The permissions are narrowed while the file is still empty, so no metadata byte is ever in a
    // file with wider access. Failing to set them counts as failing to open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        KX_LOG_ERROR() << who << "Unable to open file:" << path << "Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        KX_LOG_ERROR() << who << "Unable to write file:" << path << "Err:" << KX_LOG::errorName(file.error());
        return false;
    }
    return true;
}

// A record shorter than 32 bytes gives 0, which reads as "no event, no state", so the marker scan
// then skips the merge. The bytes are taken as little-endian on every host: 00 00 20 00 gives
// 0x00200000, which is bit 21. The scan asks for this word only when the recording is not vardo.
uint32_t flagsWord(const char* record, uint32_t length)
{
    // Bytes 28-31 of a newer camera's record; 32-byte records carry none that is used.
    return length >= 32 ? qFromLittleEndian<uint32_t>(record + 28) : 0;
}

} // namespace

PlaybackCap::PlaybackCap(QWidget* parent)
    : PlaybackMDI(parent)
{
    setObjectName(QStringLiteral("PlaybackCap"));
}

// Both flags are set before the wait because waitForFinished blocks this thread, and nothing here
// could set them afterwards. The map and the reader are dropped only once the task has ended.
PlaybackCap::~PlaybackCap()
{
    // A save still running reads its own readers; it ends before the window's go.
    save_cancel = true;
    writer_complete = true;
    if (save_future.isRunning())
        save_future.waitForFinished();
    metaMap.reset();
    capRawFile.reset();
}

QString PlaybackCap::temporaryFolder() const
{
    return temp_dir ? temp_dir->path() : QString();
}

// The result is a reference, so the "nothing loaded" case needs an object that outlives the call;
// the static empty array serves for that. Callers get an empty array both without a reader and
// when the reader has no buffer.
const QByteArray& PlaybackCap::getRawImageBuffer() const
{
    static const QByteArray empty;
    if (!capRawFile)
        return empty;
    const QByteArray* buffer = capRawFile->getRawImageBuffer();
    return buffer ? *buffer : empty;
}

// Returns the window to "nothing open" after a failed setFile. The host is given null before the
// metadata object is deleted, or it would be left with a pointer to freed memory. Setting
// capActiveId back to unset makes the next frame of a long recording count as a capture change, so
// its record is read anew. The temporary folder stays and is used again by the next init_metadata.
void PlaybackCap::releaseSources()
{
    metaMap.reset();
    if (pbMetaInfoPtr) {
        if (PlaybackWindowHost* host = PlaybackWindowHost::instance())
            host->set_metadata_info(nullptr);
        delete pbMetaInfoPtr;
        pbMetaInfoPtr = nullptr;
    }
    capRawFile.reset();
    capture_meta.reset();
    capActiveId = UNSET_UINT32;
}

// Opens a path in one of two ways. If the folder yields a frame map and the metadata object
// accepts it, the long recording is played; otherwise the file is opened alone. Both ways must
// leave pbMetaInfoPtr, capRawFile and capture_meta in place, because finishOpening builds on them.
// Once a reader or map has been tried, a failure goes through releaseSources, so no half-opened
// state remains.
bool PlaybackCap::setFile(const QString& path)
{
    constexpr auto kSignature = "virtual bool PlaybackCap::setFile(const QString&)";
    if (pbMetaInfoPtr) {
        KX_LOG_WARN() << kSignature << "pbMetaInfoPtr is not null!";
        delete pbMetaInfoPtr;
        pbMetaInfoPtr = nullptr;
    }
    capRawFile.reset();
    file_name = path;
    suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("cap")) {
        KX_LOG_WARN() << kSignature << "This function is for processing CAP files!";
        metaMap.reset();
        return false;
    }
    metaMap = KX_METAMAP::KxMetaMap::CreateMetaMap(QFileInfo(path).absolutePath());
    if (metaMap) {
        auto* info = new PlaybackMetaInfoZZLR(this);
        info->hide();
        if (info->installMetaMap(metaMap)) {
            // The member is set before prepare_to_frameload is called, since refresh_pm_metadata,
            // which that call reaches, refuses to work without it.
            pbMetaInfoPtr = info;
            uint32_t frame = 0, capId = 0;
            if (!metaMap->GetFirstPlayableFrame(frame, capId)) {
                KX_LOG_ERROR() << kSignature << "Unable to locate first playable frame for" << path;
                releaseSources();
                return false;
            }
            // Loading no image yet, this makes the capture of the first playable frame current:
            // its reader, record, LUT, per-frame file and window title. finishOpening later copies
            // that title into the playback action. cap_frame is needed only by the call itself.
            uint32_t cap_frame = 0;
            if (!prepare_to_frameload(frame, cap_frame)) {
                KX_LOG_ERROR() << kSignature << "Unable to prepare_to_frameload for:" << path << "frame:" << frame;
                releaseSources();
                return false;
            }
        } else {
            // The object was never published in pbMetaInfoPtr, so deleting it here is enough.
            // Clearing metaMap sends control into the single-file branch below, so a refused map
            // is not an error by itself.
            delete info;
            metaMap.reset();
        }
    }
    if (!metaMap) {
        KX_LOG_DEBUG() << kSignature << "Opening file:" << path << "for single CAP playback operation.";
        capRawFile = QSharedPointer<kxRawFile>(new kxRawFile(nullptr));
        if (!capRawFile->open(path)) {
            KX_LOG_ERROR() << kSignature << "Unable to open the cap file:" << path;
            releaseSources();
            return false;
        }
        // The order matters: init_metadata reads from the opened capRawFile, and it loads
        // capture_meta on the way through save_pm_metadata. retitle needs that record for the
        // camera name and would do nothing before it.
        if (!init_metadata()) {
            KX_LOG_ERROR() << kSignature << "Unable to initialize the metadata structures!";
            releaseSources();
            return false;
        }
        retitle();
    }
    if (!finishOpening(path)) {
        releaseSources();
        return false;
    }
    return true;
}

// Builds "<name> [<camera>]". Without a map the name is the opened path; with one it is the active
// capture's file. Does nothing until a capture record is loaded.
void PlaybackCap::retitle()
{
    if (!capture_meta || !capture_meta->record())
        return;
    const pm_metadata_type* r = capture_meta->record();
    // The name is a fixed-size field that may be filled to its last byte without a terminating
    // zero, so its length is bounded by the field's size.
    const QString camera = QString::fromUtf8(r->camera_name, qstrnlen(r->camera_name, sizeof(r->camera_name)));
    QString text = file_name;
    // When the map cannot name the active capture, its id stands in: capture 7 is titled "CapId:7
    // Unverified [<camera>]".
    if (metaMap && capActiveId != UNSET_UINT32 && !metaMap->GetCAPName(capActiveId, text))
        text = tr("CapId:%1 Unverified").arg(capActiveId);
    setWindowTitle(QDir::toNativeSeparators(text) + QStringLiteral(" [%1]").arg(camera));
}

// Passes the opened recording's frame range, trigger and summary to the controls and the host.
// pbMetaInfoPtr must be set, as it is used here unchecked. The trigger frame becomes the current
// frame, so playback opens there rather than at the start.
bool PlaybackCap::finishOpening(const QString& path)
{
    file_name = path;
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance())
        host->set_metadata_info(pbMetaInfoPtr);
    frame_count = pbMetaInfoPtr->getFrameCount();
    has_metadata_file = pbMetaInfoPtr->metadata().hasGroups();
    has_pfmd_file = !pbMetaInfoPtr->getRawMetadataFileName().isEmpty();
    if (!review_controls) {
        KX_LOG_DEBUG() << "virtual bool PlaybackCap::setFile(const QString&)" << "The review_controls object was not allocated!";
        return false;
    }
    trigger_frame = pbMetaInfoPtr->getTriggerFrame();
    review_controls->set_pb_trigger_frame(trigger_frame);
    review_controls->set_pb_start_frame(pbMetaInfoPtr->getStartFrame());
    review_controls->set_pb_end_frame(pbMetaInfoPtr->getEndFrame());
    const auto& m = pbMetaInfoPtr->metadata();
    review_controls->set_pb_frame_rate(m.getFps());
    camera_info->set_pfmd_available(has_pfmd_file, has_metadata_file);
    // Bit 31 is set only in the value passed on; a trigger at frame 100 goes out as 0x80000064
    // while trigger_frame itself stays 100.
    camera_info->update_summary(m.getWidth(), m.getHeight(), m.getFps(), m.getShutterSpeed(), trigger_frame | 0x80000000u,
        m.getSensorGain());
    review_controls->set_pb_frame_count(frame_count);
    review_controls->set_controls_enabled(true);
    if (playback_action) {
        KX_LOG_WARN() << "virtual bool PlaybackCap::setFile(const QString&)" << "playback_action is not null!";
        delete playback_action;
    }
    playback_action = new QAction(this);
    playback_action->setCheckable(true);
    playback_action->setText(windowTitle());
    connect(playback_action, &QAction::triggered, this, [this] {
        show();
        setFocus(Qt::OtherFocusReason);
    });
    review_controls->set_current_frame(trigger_frame);
    review_controls->update_signal_names();
    camera_info->show_autosave_progress(0);
    setActionChecked("action_summary", camera_info->get_show_summary());
    setActionChecked("action_pfmd", camera_info->get_show_pfmd());
    setActionChecked("action_local_frametime", camera_info->get_show_local_frame_time());
    camera_info->update_visibility();
    if (camera_info->get_show_pfmd()) {
        updatePfmd();
        updateEventInfo();
    }
    video_player->set_image_active(true);
    updateGainInfo();
    const pm_metadata_type* r = capture_meta ? capture_meta->record() : nullptr;
    KX_LOG_DEBUG() << "virtual bool PlaybackCap::setFile(const QString&)"
                   << ((r && (reinterpret_cast<const uint8_t*>(r)[323] & 4u)) ? "FPN ENABLED" : "FPN DISABLED");
    // loadFrame puts the number of the frame it takes on into loaded_frame. If that still holds
    // 0xFFFFFFFF, setting the current frame above has not led to a load, and the first image is
    // requested here.
    if (loaded_frame == 0xFFFFFFFF)
        videoCurrentFrameChanged();
    return true;
}

// ---- capture switching --------------------------------------------------------------------------

bool PlaybackCap::locateFrame(KX_METAMAP::KxMetaMap* map, const QSharedPointer<kxRawFile>& single, uint32_t frame_num,
    QSharedPointer<kxRawFile>& reader, uint32_t& cap_id, uint32_t& cap_frame)
{
    // Works on its arguments alone and changes nothing in the window, so it can also serve a
    // caller with its own map and reader. Example: a relative frame of 5 in a file with a skip
    // count of 2 gives cap_frame 7. Without a map, cap_id stays unset and frame_num is passed
    // through unchanged.
    constexpr auto kSignature = "bool PlaybackCap::locateFrame(...)";
    cap_id = UNSET_UINT32;
    cap_frame = frame_num;
    if (!map) {
        reader = single;
    } else {
        uint32_t rel = 0;
        reader = map->GetCAPFileUsingFrame(frame_num, cap_id, rel);
        if (reader)
            cap_frame = rel + reader->get_skip_count();
    }
    if (!reader) {
        KX_LOG_DEBUG() << kSignature << "The capRawFile is nullptr!?";
        return false;
    }
    // This refusal comes after reader has already been assigned, so a caller must look at the
    // result before adopting the reader.
    if (reader->getFrameCount() == 0) {
        QString name;
        reader->getFileName(name);
        KX_LOG_ERROR() << kSignature << "The capture record of" << name << "counts no frames: frame" << frame_num
                       << "refused.";
        return false;
    }
    return true;
}

// Called before every frame load. The new reader is held in a local and replaces capRawFile only
// after locateFrame succeeds, so an unknown frame leaves the shown capture alone. Frames within
// the same capture cost only the lookup, because the record and LUT are renewed only when the
// capture id changes or no record is loaded.
bool PlaybackCap::prepare_to_frameload(uint32_t frame_num, uint32_t& cap_frame)
{
    constexpr auto kSignature = "bool PlaybackCap::prepare_to_frameload(uint32_t, uint32_t&)";
    QSharedPointer<kxRawFile> reader;
    uint32_t capId = UNSET_UINT32;
    if (!locateFrame(metaMap.data(), capRawFile, frame_num, reader, capId, cap_frame))
        return false;
    capRawFile = reader;
    if (metaMap && capId != capActiveId) {
        capActiveId = capId;
        if (!refresh_pm_metadata()) {
            KX_LOG_ERROR() << kSignature << "Unable to refresh_pm_metadata, unable to process capId:" << capActiveId
                           << "for frame:" << frame_num;
            return false;
        }
        QString name;
        // Each capture has its own per-frame file, so the metadata object must follow the switch
        // or it would go on reading the previous capture's records. The record length is carried
        // over from the current setting.
        if (pbMetaInfoPtr && metaMap->GetPFMDName(capActiveId, name))
            pbMetaInfoPtr->setRawMetadataFile(name, int(pbMetaInfoPtr->getPfmdLength()));
        retitle();
    }
    if (capture_meta && capture_meta->record())
        return true;
    if (refresh_pm_metadata())
        return true;
    QString name;
    capRawFile->getFileName(name);
    KX_LOG_DEBUG() << kSignature << "The pm_metadata managed by pmMetaDataInfo is invalid!" << "For CAP:" << name;
    return false;
}

// Reads the current reader's capture record and then installs the display LUT it names. It needs
// both capRawFile and pbMetaInfoPtr. The result concerns the record only: a LUT that cannot be
// built or installed is logged and still gives true, so the frames remain playable.
bool PlaybackCap::refresh_pm_metadata()
{
    constexpr auto kSignature = "bool PlaybackCap::refresh_pm_metadata()";
    if (!capRawFile) {
        KX_LOG_DEBUG() << kSignature << "The capRawFile has not been created properly!";
        return false;
    }
    if (!pbMetaInfoPtr) {
        KX_LOG_DEBUG() << kSignature << "There is no Playback Metadata Information pointer allocated!";
        return false;
    }
    capture_meta = CaptureMetaInfo::CreateCaptureMetaInfo(capRawFile);
    if (!capture_meta || !capture_meta->record()) {
        QString name;
        capRawFile->getFileName(name);
        KX_LOG_DEBUG() << kSignature << "The pm_metadata managed by pmMetaDataInfo is invalid!" << "For CAP:" << name;
        return false;
    }
    const pm_metadata_type& record = *capture_meta->record();
    if (record.lut_type == 0)
        return true;
    std::shared_ptr<KxDisplayLut> lut
        = KxDisplayLut::CreateDisplayLut(!pbMetaInfoPtr->isColor(), pbMetaInfoPtr->isVardo(), record);
    if (!lut) {
        KX_LOG_DEBUG() << kSignature << "Unable to KxDisplayLut::CreateDisplayLut()!";
        return true;
    }
    display_lut = lut;
    KX_LOG_DEBUG() << kSignature << "KxDisplayLut::CreateDisplayLut() created capLuts isUsingColor():" << lut->isUsingColor();
    if (lut->isUsingColor()) {
        KX_LOG_DEBUG() << kSignature << "Installing CAP custom RGB luts.";
        bool rb = false, gb = false, bb = false;
        QVector<double>* r = lut->GetRedOrGammaCameraLut(rb);
        QVector<double>* g = lut->GetGreenCameraLut(gb);
        QVector<double>* b = lut->GetBlueCameraLut(bb);
        // The checks run left to right, so set10BitRgbLuts is reached only when all three curves
        // were built and are non-null. One missing channel means none is installed, which avoids a
        // mix of old and new curves.
        const bool installed = rb && gb && bb && r && g && b && set10BitRgbLuts(*r, *g, *b);
        if (!installed)
            KX_LOG_DEBUG() << kSignature << "The custom LUT data was not set [RBuilt:" << rb << "][GBuilt:" << gb
                           << "][BBuilt:" << bb << "][LUT installed:" << installed << "]";
    } else {
        KX_LOG_DEBUG() << kSignature << "Installing CAP custom gamma luts.";
        bool built = false;
        // A gamma LUT has a single curve, fetched through the same getter that gives the red curve
        // of a colour LUT.
        QVector<double>* gamma_lut = lut->GetRedOrGammaCameraLut(built);
        const bool installed = built && gamma_lut && set10BitGammaLut(*gamma_lut);
        if (!installed)
            KX_LOG_DEBUG() << kSignature << "The custom LUT data was not read properly [built:" << built
                           << "][installed:" << installed << "]";
    }
    return true;
}

// ---- frames -------------------------------------------------------------------------------------

bool PlaybackCap::init_ccm_ctldata(kxPixmap* pixmap, bool& fpn)
{
    return apply_record_colour(capture_meta ? capture_meta->record() : nullptr, pixmap, fpn,
        "virtual bool PlaybackCap::init_ccm_ctldata(kxPixmap*, bool&)");
}

// Decodes one playback frame into pixmap. False does not always mean an error: a frame that is
// already loaded also gives false unless force is set, and the pixmap is then untouched. The
// capture switch comes first because the colour setup reads the record of the capture that holds
// the frame.
bool PlaybackCap::loadFrame(uint32_t frame, kxPixmap* pixmap, bool force)
{
    constexpr auto kSignature = "virtual bool PlaybackCap::loadFrame(uint32_t, kxPixmap*, bool)";
    if (!pixmap) {
        KX_LOG_DEBUG() << kSignature << "pixmap_ptr is nullptr!";
        return false;
    }
    if (frame == loaded_frame && !force)
        return false;
    uint32_t cap_frame = 0;
    if (!prepare_to_frameload(frame, cap_frame))
        return false;
    // A forced load is wanted when the same frame must be drawn anew, so pixmaps cached earlier
    // must not be reused. QPixmapCache is shared by the whole application, so this empties it for
    // other users too.
    if (force)
        QPixmapCache::clear();
    // Recorded before decoding: if a step below fails, the same frame is not tried again until
    // another frame is loaded or force is given.
    loaded_frame = frame;
    bool fpn = false;
    if (!init_ccm_ctldata(pixmap, fpn)) {
        KX_LOG_ERROR() << kSignature << "Unable to initialize CCM control data. Frame_num: " << frame;
        return false;
    }
    // The reader is given its own frame number, not the playback one; the two differ in a long
    // recording. fpn was filled in by init_ccm_ctldata just above.
    if (!capRawFile->readFrame(cap_frame, fpn, pixmap)) {
        KX_LOG_ERROR() << kSignature << "Unable to load the image. Frame_num: " << frame;
        return false;
    }
    return true;
}

// ---- metadata of a single CAP file ----------------------------------------------------------------

bool PlaybackCap::init_metadata()
{
    // Produces the metadata files of a single CAP file and hands them to the metadata object.
    // There is no early return, so the progress dialog is closed on success and failure alike.
    // Both files must be written for the result to be true, unless the metadata object already
    // names a per-frame file.
    constexpr auto kSignature = "bool PlaybackCap::init_metadata()";
    if (!event_progress)
        event_progress = kxProgressDialog::CreateProgressDlg(camera_info->get_camera_name(), tr("Accumulating Metadata..."),
            0, QString::fromLatin1(kSignature), nullptr);
    if (event_progress) {
        event_progress->setProgressRange(0, 0);
        event_progress->showProgressBar(true);
        event_progress->show();
        // Lets the dialog paint before the file work below keeps this thread busy.
        QCoreApplication::processEvents();
    }
    // Must exist before save_pm_metadata runs, because loading the capture record through
    // refresh_pm_metadata fails without it.
    if (!pbMetaInfoPtr) {
        pbMetaInfoPtr = new PlaybackMetaInfo(this);
        pbMetaInfoPtr->hide();
    }
    bool ok = false;
    // One private folder per window: nobody else can read or replace the files, and they go with it.
    if (!temp_dir)
        temp_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/selvane-cap-XXXXXX"));
    if (!temp_dir->isValid()) {
        KX_LOG_ERROR() << kSignature << "Unable to create a temporary folder:" << QDir::tempPath();
    } else {
        const QString text = temp_dir->filePath(QStringLiteral("metadata.txt"));
        if (!save_pm_metadata(text)) {
            KX_LOG_ERROR() << kSignature << "Unable to save the pm_metadata to:" << text;
        } else {
            pbMetaInfoPtr->setMetadataFile(text);
            ok = true;
            // Asked only after setMetadataFile, so a per-frame file that is known by then is kept
            // and none is extracted from the CAP file.
            if (pbMetaInfoPtr->getRawMetadataFileName().isEmpty()) {
                const QString pm = temp_dir->filePath(QStringLiteral("metadata.pm"));
                if (save_raw_metadata(pm)) {
                    pbMetaInfoPtr->setRawMetadataFile(pm, int(pbMetaInfoPtr->getPfmdLength()));
                } else {
                    KX_LOG_ERROR() << kSignature << "Unable to save the pm_metadata to:" << pm;
                    ok = false;
                }
            }
        }
    }
    kxProgressDialog::closeDialog(event_progress);
    return ok;
}

// Writes the capture record as text, loading the record first if none is held. An empty text
// counts as failure and no file is created.
bool PlaybackCap::save_pm_metadata(const QString& path)
{
    constexpr auto kSignature = "bool PlaybackCap::save_pm_metadata(const QString&)";
    if (!capRawFile) {
        KX_LOG_DEBUG() << kSignature << "The capRawFile has not been created properly!";
        return false;
    }
    if ((!capture_meta || !capture_meta->record()) && !refresh_pm_metadata()) {
        QString name;
        capRawFile->getFileName(name);
        KX_LOG_DEBUG() << kSignature << "The pm_metadata managed by pmMetaDataInfo is invalid!" << "For CAP:" << name;
        return false;
    }
    const pm_metadata_type& r = *capture_meta->record();
    VIDEO_GAINS gains {};
    // Gains are handed over in units of 1/256, with any remainder cut off: 1.0 becomes 256 and 1.5
    // becomes 384.
    gains.red = int32_t(r_gain * 256.0);
    gains.green = int32_t(g_gain * 256.0);
    gains.blue = int32_t(b_gain * 256.0);
    const uint32_t n = capRawFile->getFrameCount();
    // The reader's own skip count decides (the cleaned record of an older software version has none).
    const uint32_t first = capRawFile->get_skip_count() != 0 ? r.start_frame : 0;
    // The last frame is inclusive. With a start frame of 1000 and 200 frames the range is 1000 to
    // 1199; for a reader with a skip count of 0 the same file gives 0 to 199.
    const uint32_t last = first + n - 1;
    QByteArray record(reinterpret_cast<const char*>(&r), sizeof(pm_metadata_type));
    SaveMetadataFiles files;
    const QString text = files.metadataToText(&record, KX_SAVER::CAP_PARTITION, KX_SAVER::IMAGE_TYPE(0), first, last, &gains);
    if (text.isEmpty())
        return false;
    return writePrivateFile(path, text.toUtf8(), kSignature);
}

// Extracts the per-frame records from the CAP file into one of their own. Finding none is reported
// to the operator as well as logged, and in init_metadata it makes the opening fail.
bool PlaybackCap::save_raw_metadata(const QString& path)
{
    constexpr auto kSignature = "bool PlaybackCap::save_raw_metadata(const QString&)";
    QCoreApplication::processEvents();
    if (!capRawFile) {
        KX_LOG_WARN() << kSignature << "No opened cap file exists!";
        return false;
    }
    QByteArray records;
    const uint32_t n = capRawFile->readPerFrameMetadata(records);
    if (n == 0) {
        QMessageBox::critical(this, tr("CAP File"), tr("No images were found in the CAP file: %1").arg(file_name),
            QMessageBox::Ok);
        KX_LOG_ERROR() << kSignature << file_name << ": Unable to read the per-frame metadata from the drive.";
        return false;
    }
    // n is a length in bytes, so whatever the buffer holds beyond it is not written.
    return writePrivateFile(path, records.left(qsizetype(n)), kSignature);
}

// ---- event markers ------------------------------------------------------------------------------

bool PlaybackCap::merge_event_flags(uint32_t index, uint32_t& word, uint32_t* previous, uint32_t flags,
    uint32_t previous_flags)
{
    return PLAYBACK::mergeVideoTriggerFlags(index, word, previous, flags, previous_flags);
}

// Scans the frames from first up to first + count for event markers; the numbers are indexes from
// the recording's start, not absolute frames. True means the scan is over, and the early exits
// give it too, so that a caller does not go on asking for chunks that cannot be read. False means
// there is more, starting at first + count.
bool PlaybackCap::getRawMarkers(uint32_t first, uint32_t count, bool do_swap)
{
    Q_UNUSED(do_swap);
    constexpr auto kSignature = "virtual bool PlaybackCap::getRawMarkers(uint32_t, uint32_t, bool)";
    if (!pbMetaInfoPtr || !pbMetaInfoPtr->metadata().hasGroups())
        return true;
    const uint32_t total = pbMetaInfoPtr->getFrameCount();
    const uint32_t start = pbMetaInfoPtr->getStartFrame();
    const uint32_t length = uint32_t(pfmdLength());
    // The chunk's records with the one before it (when there is one), record f at (f - base) x length.
    QByteArray& chunk = scan_chunk;
    const char* data = nullptr;
    uint64_t base = 0, held = 0;
    if (metaMap) {
        if (first >= total) {
            KX_LOG_DEBUG() << kSignature << "starting_frame_num:" << first << "is bigger than total frames in video:" << total;
            return true;
        }
        // An event is judged against the frame before it, so each chunk after the first also reads
        // one earlier record. Example: first 1000, count 500 and total 1200 give n = 200 + 1 =
        // 201, base 999 and held 1200, where held is the index just past the last record.
        const uint32_t before = first > 0 ? 1 : 0;
        const uint32_t n = std::min<uint32_t>(count, total - first) + before;
        // Captures are looked up by absolute frame: the recording's start plus the index. A new
        // scan opens its files afresh.
        if (first == 0)
            scan_cursor.reset();
        if (!metaMap->GetRecords(start + first - before, n, chunk, &scan_cursor)) {
            KX_LOG_DEBUG() << kSignature << "Unable read pfmd file for starting_frame_num:" << first;
            return true;
        }
        data = chunk.constData();
        base = first - before;
        held = uint64_t(first - before) + n;
    } else {
        if (total < count) {
            KX_LOG_DEBUG() << kSignature << "frame_count:" << count << "is bigger than total number of frames:" << total;
            return true;
        }
        const QByteArray* raw = pbMetaInfoPtr->getRawBuffer();
        if (!raw || raw->isEmpty()) {
            KX_LOG_WARN() << kSignature << "No raw data.";
            return true;
        }
        data = raw->constData();
        // Here the buffer begins at record 0, so base stays 0. The integer division leaves out an
        // incomplete record at the end.
        held = uint64_t(raw->size()) / length;
    }
    const bool vardo = pbMetaInfoPtr->isVardo();
    const PLAYBACK::EventMarkerTester isEvent(event_selections, logic_is_and, vardo);
    const int64_t trigger = int64_t(pbMetaInfoPtr->getTriggerFrame());
    auto record = [&](uint64_t i) { return data + (i - base) * length; };
    uint32_t previous = 0, previous_flags = 0;
    // Restores the state the previous chunk ended with, so an event on a chunk's first frame is
    // judged as it would be in mid-chunk. Bit 21 of the flags goes to bit 31, where the merge
    // keeps the state; otherwise a state lasting across the boundary would look like a new change.
    if (first > 0 && first - 1 < held) {
        previous = PLAYBACK::eventWord(record(first - 1), length);
        if (!vardo) {
            previous_flags = flagsWord(record(first - 1), length);
            if (previous_flags & (1u << 21))
                previous |= 1u << 31;
        }
    }
    const uint64_t last = std::min<uint64_t>(uint64_t(first) + count, held);
    for (uint64_t i = first; i < last; ++i) {
        const uint32_t read = PLAYBACK::eventWord(record(i), length);
        uint32_t word = read;
        // The recording's first frame has no predecessor and is compared with itself, so it cannot
        // show a change.
        if (i == 0) {
            previous = word;
            previous_flags = 0;
        }
        bool merged = false;
        if (!vardo) {
            const uint32_t flags = flagsWord(record(i), length);
            // Without an event or state bit now or a state before, the merge changes nothing.
            if ((flags & (3u << 20)) != 0 || (previous_flags & (1u << 21)) != 0)
                merged = merge_event_flags(uint32_t(i), word, &previous, flags, previous_flags);
            previous_flags = flags;
        }
        // Marks are placed relative to the trigger and are negative before it. With start 5000,
        // index 1000 and trigger 5990 the mark is at 10. Signed 64-bit arithmetic keeps a frame
        // before the trigger from wrapping to a huge number.
        if (isEvent(previous, word))
            PLAYBACK::addEventMark(event_marks, int(int64_t(start) + int64_t(i) - trigger));
        // The merged word is carried on only when the merge reports a state; otherwise the word as
        // read is kept, so a lone event bit folded into this frame does not become the next
        // frame's "before".
        previous = merged ? word : read;
    }
    // Added in 64 bits, as a sum that wrapped in 32 bits would look smaller than the total and the
    // scan would not end. At the end the cursor is reset, which lets go of its open file.
    const bool done = uint64_t(first) + count >= total;
    if (done)
        scan_cursor.reset();
    return done;
}

// ---- context menu -------------------------------------------------------------------------------

void PlaybackCap::contextMenuEvent(QContextMenuEvent* event)
{
    // Entries are looked up by name in the host and left out when it has no such action, so the
    // menu can be shorter than the list. The actions belong to others; the menu only shows them
    // and is gone when exec returns.
    QMenu menu(this);
    auto add = [&](const char* name) {
        if (QAction* a = hostAction(name))
            menu.addAction(a);
    };
    for (const char* name : {"action_summary", "action_review_controls", "action_pfmd", "action_local_frametime",
                             "action_event_markers", "action_info_cursor"})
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

// ---- saving -------------------------------------------------------------------------------------

void PlaybackCap::doImageSave()
{
    // The shared save routine gets a callback that fills in the job from this window; returning
    // false from it refuses the save. Everything the task needs must be put into the job here,
    // since the window can move to another capture while the save runs.
    PlaybackRawSave::doImageSave(*this, true, "virtual void PlaybackCap::doImageSave()", [this](RawSaveJob& job) {
        if (!capture_meta || !capture_meta->record()) {
            KX_LOG_ERROR() << "virtual void PlaybackCap::doImageSave()" << "The pm_metadata managed by pmMetaDataInfo is invalid!";
            return false;
        }
        if (!capRawFile) {
            KX_LOG_DEBUG() << "virtual void PlaybackCap::doImageSave()" << "The capRawFile has not been created properly!";
            return false;
        }
        // A deep copy of the record's bytes: capture_meta is replaced at the next capture switch,
        // and a pointer into it would not outlast that.
        job.capture_record = QByteArray(reinterpret_cast<const char*>(capture_meta->record()), sizeof(pm_metadata_type));
        // Readers of the task's own: a frame map of its own, or its own reader of the file.
        if (metaMap) {
            // The record is the current capture's; the saved range's metadata keeps the recording's
            // trigger (an absolute frame, as its first and last frames are).
            job.recording_trigger = pbMetaInfoPtr->getTriggerFrame();
            job.map = KX_METAMAP::KxMetaMap::CreateMetaMap(metaMap->folder());
            return bool(job.map);
        }
        job.single = QSharedPointer<kxRawFile>(new kxRawFile(nullptr));
        if (!job.single->open(file_name))
            return false;
        // Per-frame data is optional for a single file: without a buffer, job.per_frame is left as
        // it was and the save still goes ahead.
        if (const QByteArray* raw = pbMetaInfoPtr->getRawBuffer())
            job.per_frame = *raw;
        // The frame number of the first record and the length of each record are what tie a
        // position in per_frame to a frame.
        job.record_start = pbMetaInfoPtr->frameOfRecord(0);
        job.record_length = pbMetaInfoPtr->getPfmdLength();
        return true;
    });
}

#include "moc_PlaybackCap.cpp"
