// The playback window: construction, opening a file, activation in the main window, closing.

#include "PlaybackMDI.h"

#include "CameraInfo.h"
#include "CameraReview.h"
#include "CameraVideo.h"
#include "ExportDlg.h"
#include "KxSaver.h"
#include "Logger.h"
#include "NonModalMessageBox.h"
#include "PlaybackMetaInfo.h"
#include "PlaybackWindowHost.h"
#include "SaveDialog.h"
#include "SourceText.h"
#include "kxPixmap.h"
#include "kxProgressDialog.h"
#include "kx_video.h"
#include "kx_video_stream.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMetaType>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Matched against the lower-cased suffix of the file, so a new entry has to be written in lower
// case. An "avi" must also pass an opening test in isVideoFileValid().
const char* const kSupportedSuffixes[] = {"avi", "bmp", "cap", "dng", "jpg", "tif"};

// Returns false in every case, so a check can report and fail in one statement with "return
// refuse(...)". The log gets the logged form of the text and the operator the shown form; without
// a host the message box has no parent.
bool refuse(const KX_LOG::UserText& text)
{
    KX_LOG_WARN() << "static bool PlaybackMDI::isVideoFileValid(const QString&)" << text.logged;
    PlaybackWindowHost* host = PlaybackWindowHost::instance();
    showNonModalCritical(host ? host->main_widget() : nullptr, text.shown, QString());
    return false;
}

// Logs the two results that mean the display page could not be reached; any other value passes
// silently. Both focusInEvent() and setInactive() hand their result straight to it.
void logDisplayPage(const char* who, PlaybackWindowHost::DisplayPage page)
{
    if (page == PlaybackWindowHost::DisplayPage::no_control_panel)
        KX_LOG_DEBUG() << who << "No control panel?";
    else if (page == PlaybackWindowHost::DisplayPage::no_display_page)
        KX_LOG_DEBUG() << who << "No display panel?";
}

} // namespace

// The three panels are created first because the connections and the layout below use them. They
// are children of this window, so Qt deletes them with it. No file is open yet: setFile() supplies
// the reader, the metadata and the frame range.
PlaybackMDI::PlaybackMDI(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlaybackMDI"));
    buildLuts("PlaybackMDI::PlaybackMDI(QWidget*)");

    camera_info = new CameraInfo(this);
    video_player = new CameraVideo(this);
    review_controls = new CameraReview(this);
    // The info cursor action is shared by the main window, so a new window takes over its present
    // state. hostAction() gives null when there is no host, and the view then keeps its own
    // default.
    if (QAction* info = hostAction("action_info_cursor"))
        video_player->set_info_cursor(info->isChecked());
    camera_info->enable_player_mode();
    review_controls->enable_player_mode();
    // Qt needs the type registered under this name to carry a uint32_t argument through a queued
    // connection.
    qRegisterMetaType<uint32_t>("uint32_t");

    connect(review_controls, &CameraReview::play_reverse, this, &PlaybackMDI::videoPlayReverse, Qt::UniqueConnection);
    connect(review_controls, &CameraReview::review_stop, this, &PlaybackMDI::videoReviewStop, Qt::UniqueConnection);
    connect(review_controls, &CameraReview::play_forward, this, &PlaybackMDI::videoPlayForward, Qt::UniqueConnection);
    connect(review_controls, &CameraReview::jump_time, this, &PlaybackMDI::videoJumpTime, Qt::UniqueConnection);
    connect(review_controls, &CameraReview::current_frame_changed, this, &PlaybackMDI::videoCurrentFrameChanged,
        Qt::UniqueConnection);
    connect(review_controls, &CameraReview::play_update, this, &PlaybackMDI::updatePfmd);
    connect(review_controls, &CameraReview::playback_rate_changed, this, &PlaybackMDI::videoRateChanged);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(camera_info, 0);
    // Only the video view has a stretch factor, so it takes the spare height while the strips
    // above and below keep the height they ask for.
    layout->addWidget(video_player, 7);
    layout->addWidget(review_controls, 0);

    readEventSettings();
    // Lets a click or the Tab key give the window the focus, which matters because focusInEvent()
    // is where the menus and the display page are bound to it.
    setFocusPolicy(Qt::StrongFocus);
}

// The order matters: first the save task is told to stop and waited for, then the dialogs, the
// timer and the reader go, and the saver is released last.
PlaybackMDI::~PlaybackMDI()
{
    // A save still running reads this window's copies only; wait for it before they go.
    save_cancel = true;
    // waitForFinished() blocks this thread, so whatever it has to tell the task must be set
    // beforehand.
    writer_complete = true;
    if (save_future.isRunning())
        save_future.waitForFinished();
    // A virtual call inside a destructor runs this class's version, even when the object was
    // created as a derived window, whose own part is already gone.
    closeProgressDialogs();
    // Taking a widget out of the layout does not delete it; the panels stay children of the window
    // and are destroyed by the QWidget base.
    if (layout) {
        layout->removeWidget(review_controls);
        layout->removeWidget(video_player);
        layout->removeWidget(camera_info);
    }
    if (play_timer)
        play_timer->stop();
    // The action is a child of this window, but deleting it here takes it off the child list, so
    // the base destructor does not delete it again. A null pointer is harmless.
    delete playback_action;
    playback_action = nullptr;
    if (avi_reader) {
        const TVK_VIDEO::STREAM_STATUS status = avi_reader->CloseStream();
        if (status != TVK_VIDEO::STREAM_CLOSED)
            KX_LOG_WARN() << "PlaybackMDI::~PlaybackMDI()" << "Closing AVIStreamReader was not clean.  Stream status="
                          << int(status);
        avi_reader.reset();
    }
    // The saver is only touched under this mutex, its release included. The lock ends with the
    // destructor body, before the mutex itself is destroyed as a member.
    QMutexLocker lock(&saverMutex);
    saver.reset();
}

// ---- opening --------------------------------------------------------------------------------

bool PlaybackMDI::isVideoFileValid(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(KX_LOG::userText([&]() -> QString { return tr("Cannot find file '%1'.").arg(path); }));
    // The marker's suffix is added to the whole file name, extension included. The mere existence
    // of that file beside the video means the recording was not completed; its content is not
    // read.
    const QString note = path + QString::fromStdString(TVK_VIDEO::KxVideo::GetIncompleteFileSuffix());
    if (QFileInfo::exists(note))
        return refuse(KX_LOG::userText(
            [&]() -> QString { return tr("The video '%1' is incomplete and cannot be opened.").arg(path); }));
    // QFileInfo::suffix() gives the part after the last dot, so "shot.v2.AVI" is tested as "avi".
    const QString suffix = info.suffix().toLower();
    if (std::none_of(std::begin(kSupportedSuffixes), std::end(kSupportedSuffixes),
            [&](const char* s) { return suffix == QLatin1String(s); }))
        return refuse(KX_LOG::userText([&]() -> QString { return tr("File '%1' is not supported.").arg(path); }));
    if (suffix == QLatin1String("avi")) {
        KX_LOG_DEBUG() << "static bool PlaybackMDI::isVideoFileValid(const QString&)"
                       << "Creating local AVI Stream Reader:  " << path;
        // This reader serves the test alone and is local to it; setFile() creates the one the
        // window keeps.
        auto reader = TVK_VIDEO::KxVideo::CreateAVIVideoStreamReader(path.toStdString());
        // The facade hands out a reader even for a file it could not read as an AVI (random
        // bytes, a cut-off file, another container): only a ready reader holds a video.
        if (!reader || !reader->IsStreamReady()) {
            KX_LOG_ERROR() << "static bool PlaybackMDI::isVideoFileValid(const QString&)"
                           << "Unable to create local AVI Stream Reader for: " << path;
            return refuse(
                KX_LOG::userText([&]() -> QString { return tr("Unable to validate the video file %1").arg(path); }));
        }
        reader->CloseStream();
    }
    return true;
}

// Fills the window from a path in two ways, as an AVI or as an image sequence or still, then sets
// up the strips and menus in common. It does not call isVideoFileValid() itself. It returns false
// only when no ready AVI reader can be had.
bool PlaybackMDI::setFile(const QString& path)
{
    constexpr auto kSignature = "virtual bool PlaybackMDI::setFile(const QString&)";
    file_name = path;
    local_file = true;
    // The code below only ever sets these flags to true, so they have to be cleared first or a
    // second call would keep the findings of the previous file.
    has_pfmd_file = has_metadata_file = false;
    // Created once and reused by later calls, with this window as its parent and owner.
    if (!pbMetaInfoPtr)
        pbMetaInfoPtr = new PlaybackMetaInfo(this);
    pbMetaInfoPtr->hide();
    if (PlaybackWindowHost* host = PlaybackWindowHost::instance())
        host->set_metadata_info(pbMetaInfoPtr);

    const QFileInfo info(path);
    suffix = info.suffix().toLower();
    uint32_t initial = 0;
    if (suffix == QLatin1String("avi")) {
        setWindowTitle(QDir::toNativeSeparators(path));
        KX_LOG_DEBUG() << kSignature << "Creating Video Stream Reader for video:  " << path;
        if (!avi_reader) {
            avi_reader = TVK_VIDEO::KxVideo::CreateAVIVideoStreamReader(path.toStdString());
            if (!avi_reader || !avi_reader->IsStreamReady()) {
                avi_reader.reset();
                KX_LOG_ERROR() << kSignature << "Unable to create AVI Video Stream Reader for video: " << path;
                return false;
            }
        }
        // The base name ends at the first dot, not the last: "/d/run1.part2.avi" gives the prefix
        // "/d/run1." and so looks for "run1.txt", "run1.xml" and "run1.pm".
        const QString prefix = info.path() + QLatin1Char('/') + info.fileName().section(QLatin1Char('.'), 0, 0)
            + QLatin1Char('.');
        if (QFileInfo::exists(prefix + QStringLiteral("txt")))
            has_metadata_file = true;
        // The paths are stored and passed on even when the files do not exist; the has_ flags tell
        // whether they were found.
        metadata_text_file = prefix + QStringLiteral("txt");
        metadata_xml_file = prefix + QStringLiteral("xml");
        pbMetaInfoPtr->setMetadataFile(metadata_text_file);
        pbMetaInfoPtr->setXmlMetadataFile(metadata_xml_file);
        if (QFileInfo::exists(prefix + QStringLiteral("pm")))
            has_pfmd_file = true;
        pbMetaInfoPtr->setRawMetadataFile(prefix + QStringLiteral("pm"), pfmdLength());
        camera_info->set_pfmd_available(has_pfmd_file, has_metadata_file);
        frame_count = avi_reader->GetFrameCount();
        // With metadata groups, the trigger, range and rate come from the capture, so the strip
        // can number frames from a start other than 0. Without them the video runs from 0 at the
        // rate of the AVI itself.
        if (pbMetaInfoPtr->metadata().hasGroups()) {
            trigger_frame = pbMetaInfoPtr->getTriggerFrame();
            review_controls->set_pb_trigger_frame(trigger_frame);
            review_controls->set_pb_start_frame(pbMetaInfoPtr->getStartFrame());
            review_controls->set_pb_end_frame(pbMetaInfoPtr->getEndFrame());
            review_controls->set_pb_frame_rate(pbMetaInfoPtr->metadata().getFps());
            const auto& m = pbMetaInfoPtr->metadata();
            // The trigger frame goes to the summary with bit 31 set, so 1200 is passed as
            // 0x800004B0. The member trigger_frame keeps the plain number.
            camera_info->update_summary(m.getWidth(), m.getHeight(), m.getFps(), m.getShutterSpeed(),
                trigger_frame | 0x80000000u, m.getSensorGain());
        } else {
            KX_LOG_DEBUG() << kSignature << "No capture metadata available.";
            trigger_frame = 0;
            review_controls->set_pb_trigger_frame(0);
            review_controls->set_pb_start_frame(0);
            // The count is unsigned, so without the test an empty video would give 0 - 1 =
            // 4294967295 as its last frame.
            review_controls->set_pb_end_frame(frame_count > 0 ? frame_count - 1 : 0);
            review_controls->set_pb_frame_rate(avi_reader->GetFrameRate());
            camera_info->set_show_pfmd(false);
            camera_info->set_show_summary(has_metadata_file);
        }
        // A video opens on its trigger frame, or on frame 0 when there is no capture metadata.
        initial = trigger_frame;
    } else {
        img_subfolders = path.contains(QLatin1String("/img"));
        uint32_t number = 0;
        // On success the folder and the number of the opened picture come back through the
        // arguments. The scan then finds the range of the whole sequence, while the number becomes
        // the first frame shown, so the window opens on the picture that was chosen.
        if (PLAYBACK::parseSequenceName(path, img_subfolders, folder, number)) {
            const PLAYBACK::SequenceScan scan = PLAYBACK::scanSequence(folder);
            frame_count = scan.count;
            first_frame = scan.first;
            last_frame = scan.last;
            initial = number;
        } else {
            // A single still: its folder is its own.
            img_subfolders = false;
            // The trailing slash is needed because file names such as "metadata.txt" are appended
            // to the folder directly.
            folder = info.path() + QLatin1Char('/');
            // A still is treated as a sequence of one frame, numbered 0, so the review strip needs
            // no special case.
            frame_count = 1;
            first_frame = last_frame = 0;
        }
        setWindowTitle(QDir::toNativeSeparators(folder));
        const QString text = folder + QStringLiteral("metadata.txt");
        if (QFileInfo::exists(text))
            has_metadata_file = true;
        pbMetaInfoPtr->setMetadataFile(text);
        const QString xml = folder + QStringLiteral("metadata.xml");
        metadata_text_file = text;
        metadata_xml_file = xml;
        pbMetaInfoPtr->setXmlMetadataFile(xml);
        const QString pm = folder + QStringLiteral("metadata.pm");
        if (QFileInfo::exists(pm))
            has_pfmd_file = true;
        pbMetaInfoPtr->setRawMetadataFile(pm, pfmdLength());
        camera_info->set_pfmd_available(has_pfmd_file, has_metadata_file);
        trigger_frame = pbMetaInfoPtr->getTriggerFrame();
        if (pbMetaInfoPtr->metadata().hasGroups()) {
            review_controls->set_pb_trigger_frame(trigger_frame);
            review_controls->set_pb_frame_rate(pbMetaInfoPtr->metadata().getFps());
            const auto& m = pbMetaInfoPtr->metadata();
            camera_info->update_summary(m.getWidth(), m.getHeight(), m.getFps(), m.getShutterSpeed(),
                trigger_frame | 0x80000000u, m.getSensorGain());
        } else {
            // Without capture metadata the opened picture takes the place of the trigger mark and
            // a fixed rate of 500 is used, since image files are not asked for a rate here.
            review_controls->set_pb_trigger_frame(initial);
            review_controls->set_pb_frame_rate(500);
            camera_info->set_show_pfmd(false);
            camera_info->set_show_summary(has_metadata_file);
        }
        // Unlike a video with metadata, a sequence takes its range from the files found in the
        // folder. If only frames 500 to 799 are there, the strip runs from 500 to 799 whatever the
        // metadata says.
        review_controls->set_pb_start_frame(first_frame);
        review_controls->set_pb_end_frame(last_frame);
    }

    review_controls->set_pb_frame_count(frame_count);
    review_controls->set_controls_enabled(true);
    if (playback_action) {
        KX_LOG_WARN() << kSignature << "playback_action is not null!";
        delete playback_action;
    }
    playback_action = new QAction(this);
    playback_action->setCheckable(true);
    playback_action->setText(path);
    // Choosing this window's action shows it again and gives it the focus, which in turn binds the
    // menus through focusInEvent().
    connect(playback_action, &QAction::triggered, this, [this] {
        show();
        setFocus(Qt::OtherFocusReason);
    });
    // Comes after the range, the rate and the count, so that the strip already knows the new file
    // when it is given a position.
    review_controls->set_current_frame(initial);
    review_controls->update_signal_names();
    camera_info->show_autosave_progress(0);
    // The menu ticks are read back from the strip instead of being assumed, because the branches
    // above may have switched parts of it off.
    setActionChecked("action_summary", camera_info->get_show_summary());
    setActionChecked("action_pfmd", camera_info->get_show_pfmd());
    setActionChecked("action_local_frametime", camera_info->get_show_local_frame_time());
    camera_info->update_visibility();
    if (camera_info->get_show_pfmd()) {
        updatePfmd();
        updateEventInfo();
    }
    const bool groups = pbMetaInfoPtr->metadata().hasGroups();
    // These three commands need both parsed metadata groups and the text file on disk; either one
    // alone leaves them disabled.
    for (const char* name : {"action_save", "action_export", "action_summary"})
        setActionEnabled(name, groups && has_metadata_file);
    // Replaces the summary state set in the branches above, which is why the tick and the
    // visibility are updated a second time.
    camera_info->set_show_summary(groups && has_metadata_file);
    setActionChecked("action_summary", camera_info->get_show_summary());
    camera_info->update_visibility();
    video_player->set_image_active(true);
    updateGainInfo();
    // The first picture: the review position was set before the window could show it when it
    // did not change.
    if (loaded_frame == 0xFFFFFFFF)
        videoCurrentFrameChanged();
    return true;
}

void PlaybackMDI::attachSubWindow(QMdiSubWindow* window)
{
    // The unique connection keeps a repeated call for the same sub-window from running
    // windowActivating() twice per activation.
    if (window)
        connect(window, &QMdiSubWindow::aboutToActivate, this, &PlaybackMDI::windowActivating, Qt::UniqueConnection);
}

// Turns the activation of the sub-window into a focus change, since all binding to the main window
// hangs on focusInEvent().
void PlaybackMDI::windowActivating()
{
    if (hasFocus())
        return;
    setFocus(Qt::OtherFocusReason);
    // The focus reaches the window only while the main window is the active window: a window
    // opened right after a dialog (the file or drive chooser) is activated before that, and what
    // follows the focus (the menus, the display page) is bound to it from the event loop instead
    // of staying with the window before (not from within the activation, which it would repeat).
    if (hasFocus())
        return;
    // Passing this as the context object drops the call if the window is destroyed before the
    // event loop gets to it.
    QTimer::singleShot(0, this, [this] {
        auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
        // Things may have changed since the timer was set: the real focus may have arrived and
        // done the binding, or another window may have become the active one and must not lose the
        // menus to this one.
        if (hasFocus() || !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub)
            return;
        // The made-up event runs the binding only; it does not move the keyboard focus.
        QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
        focusInEvent(&focus);
    });
}

// ---- accessors ----------------------------------------------------------------------------------

bool PlaybackMDI::isVardo() const
{
    // Without a metadata object the answer is true, so callers get a usable value before a file is
    // opened.
    return pbMetaInfoPtr ? pbMetaInfoPtr->isVardo() : true;
}

uint32_t PlaybackMDI::getPixelFormat() const
{
    const pm_metadata_type* record = pbMetaInfoPtr ? pbMetaInfoPtr->getPmMetadata() : nullptr;
    if (!record)
        return 2;
    // The format is read by its byte offset in the raw record, so the record must be at least 135
    // bytes long and any change to its layout has to be followed here. Without a record the answer
    // is 2.
    return reinterpret_cast<const uint8_t*>(record)[134];
}

bool PlaybackMDI::metadata_is_color() const { return pbMetaInfoPtr && pbMetaInfoPtr->isColor(); }

int PlaybackMDI::metadata_width() const
{
    return pbMetaInfoPtr ? static_cast<int>(pbMetaInfoPtr->metadata().getWidth()) : 0;
}

int PlaybackMDI::metadata_height() const
{
    return pbMetaInfoPtr ? static_cast<int>(pbMetaInfoPtr->metadata().getHeight()) : 0;
}

QString PlaybackMDI::strip_camera_name() const { return camera_info ? camera_info->get_camera_name() : QString(); }

int PlaybackMDI::pfmdLength() const
{
    // The metadata object knows the record length of its capture; 32 applies only until that
    // object exists.
    return pbMetaInfoPtr ? int(pbMetaInfoPtr->getPfmdLength()) : 32;
}

const QByteArray& PlaybackMDI::getRawImageBuffer() const
{
    // The function returns a reference, so the empty buffer has to outlive the call. It is shared
    // by all windows that do not override this.
    static const QByteArray empty;
    return empty;
}

bool PlaybackMDI::get_sensor_type(uint32_t& type) const
{
    // On false the caller's variable is left as it was.
    if (!pbMetaInfoPtr)
        return false;
    type = pbMetaInfoPtr->getSensorType();
    return true;
}

uint32_t PlaybackMDI::get_max_frames(uint32_t width, uint32_t height, bool ltr_mode) const
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    Q_UNUSED(ltr_mode);
    // The arguments play no part because the length of a recording is fixed, whatever size is
    // asked about. The metadata's count goes before the number of frames found on disk.
    return pbMetaInfoPtr ? pbMetaInfoPtr->getFrameCount() : frame_count;
}

QAction* PlaybackMDI::hostAction(const char* name) const
{
    PlaybackWindowHost* host = PlaybackWindowHost::instance();
    // Null without a host, so every use has to test the result; the two setters below do that for
    // the common cases.
    return host ? host->action(QString::fromLatin1(name)) : nullptr;
}

void PlaybackMDI::setActionEnabled(const char* name, bool on) const
{
    if (QAction* a = hostAction(name))
        a->setEnabled(on);
}

void PlaybackMDI::setActionChecked(const char* name, bool on) const
{
    if (QAction* a = hostAction(name))
        a->setChecked(on);
}

// ---- activation ---------------------------------------------------------------------------------

void PlaybackMDI::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    PlaybackWindowHost* host = PlaybackWindowHost::instance();
    if (!host)
        return;
    host->change_mdi_child(this);
    host->reflect_camera_state();
    host->bind_commands(*this);
    // the view's "Add Overlay" acts on this window's view while it has the focus
    connect(video_player->action_overlay, &QAction::triggered, video_player, &CameraVideo::do_add_overlay,
        Qt::UniqueConnection);
    host->enable_zoom_actions(true);
    setActionEnabled("action_review_controls", true);
    setActionChecked("action_review_controls", review_controls->isVisible());

    const bool groups = pbMetaInfoPtr && pbMetaInfoPtr->metadata().hasGroups();
    if (groups) {
        const bool pfmd = pbMetaInfoPtr->hasPfmd();
        setActionEnabled("action_save", !pbMetaInfoPtr->hasExport());
        setActionEnabled("action_summary", true);
        setActionChecked("action_summary", camera_info->get_show_summary());
        // The tick of the shared action carries the operator's choice from one playback window to
        // the next, but it only takes effect if this recording has per-frame data. The tick is
        // then set to the result, so moving to a window without such data clears it.
        camera_info->set_show_pfmd(pfmd && hostAction("action_pfmd") && hostAction("action_pfmd")->isChecked());
        setActionEnabled("action_pfmd", pfmd);
        setActionChecked("action_pfmd", camera_info->get_show_pfmd());
        setActionEnabled("action_local_frametime", pfmd);
        setActionEnabled("action_event_markers", !pbMetaInfoPtr->getRawMetadataFileName().isEmpty());
    } else {
        setActionEnabled("action_save", false);
        camera_info->set_show_summary(false);
        setActionEnabled("action_summary", false);
        setActionChecked("action_summary", false);
        camera_info->set_show_pfmd(false);
        setActionEnabled("action_pfmd", false);
        setActionChecked("action_pfmd", false);
        setActionEnabled("action_local_frametime", false);
        setActionEnabled("action_event_markers", false);
    }
    // For avi, jpg, tif and bmp an opened file needs its metadata text file. Other suffixes, such
    // as cap or dng, need metadata groups and no export mark; groups can only be true with a
    // metadata object, so the pointer is valid there.
    bool export_allowed = false;
    if (suffix == QLatin1String("avi") || suffix == QLatin1String("jpg") || suffix == QLatin1String("tif")
        || suffix == QLatin1String("bmp"))
        export_allowed = !local_file || has_metadata_file;
    else
        export_allowed = groups && !pbMetaInfoPtr->hasExport();
    // Export is only switched on here. Switching it off and disconnecting it is left to
    // setInactive().
    if (export_allowed) {
        if (QAction* a = hostAction("action_export")) {
            a->setEnabled(true);
            a->setVisible(true);
            connect(a, &QAction::triggered, this, &PlaybackMDI::exportVideo, Qt::UniqueConnection);
        }
    }
    host->set_zoom_checked(video_player->get_zoom_type());
    host->set_metadata_info(pbMetaInfoPtr);
    // The display page acts on the active playback window.
    const uint32_t sensor = pbMetaInfoPtr ? pbMetaInfoPtr->getSensorType() : 0;
    logDisplayPage("virtual void PlaybackMDI::focusInEvent(QFocusEvent*)",
        host->display_playback_connect(this, sensor, first_activation));
    // Cleared after the call above, so the display page is told of a first activation exactly once
    // in the life of the window.
    first_activation = false;
    camera_info->update_visibility();
}

// The counterpart of focusInEvent(). The actions belong to the main window and outlive this one,
// so its connections to them must be taken off.
void PlaybackMDI::setInactive()
{
    PlaybackWindowHost* host = PlaybackWindowHost::instance();
    if (!host)
        return;
    host->enable_zoom_actions(false);
    host->unbind_commands(*this);
    disconnect(video_player->action_overlay, &QAction::triggered, video_player, &CameraVideo::do_add_overlay);
    if (QAction* a = hostAction("action_export")) {
        // Left connected, a click on Export made for another window would open this window's
        // dialog as well.
        disconnect(a, &QAction::triggered, this, &PlaybackMDI::exportVideo);
        a->setEnabled(false);
        a->setVisible(false);
    }
    logDisplayPage("virtual void PlaybackMDI::setInactive()", host->display_playback_disconnect());
}

void PlaybackMDI::closeEvent(QCloseEvent* event)
{
    // The window is unbound before closing() is emitted, so the slots on that signal find the
    // menus already free of it.
    setInactive();
    emit closing();
    event->accept();
}

void PlaybackMDI::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives on the stack and does not own the actions added to it, so the shared ones
    // survive it. Their enabled state is refreshed first, and that also shows in the main window's
    // menus.
    QMenu menu(this);
    setActionEnabled("action_review_controls", true);
    if (pbMetaInfoPtr) {
        const bool pfmd = pbMetaInfoPtr->hasPfmd();
        for (const char* name : {"action_pfmd", "action_local_frametime", "action_event_markers"})
            setActionEnabled(name, pfmd);
        setActionEnabled("action_summary", !local_file || has_metadata_file);
        setActionEnabled("action_save", !pbMetaInfoPtr->hasExport());
        setActionEnabled("action_export", !pbMetaInfoPtr->hasExport());
    } else {
        setActionEnabled("action_summary", false);
    }
    // An action the host does not have is left out of the menu instead of being added as null.
    auto add = [&](const char* name) {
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
    add("action_export");
    menu.exec(event->globalPos());
}

// ---- panels -------------------------------------------------------------------------------------

void PlaybackMDI::showControls()
{
    review_controls->setVisible(!review_controls->isVisible());
}

void PlaybackMDI::showSummary()
{
    camera_info->set_show_summary(!camera_info->get_show_summary());
    setActionChecked("action_summary", camera_info->get_show_summary());
    camera_info->update_visibility();
}

void PlaybackMDI::showPfmd()
{
    const bool on = !camera_info->get_show_pfmd();
    KX_LOG_INFO() << "[SHOW_PFMD NEW SETTING MARKING enable_pfmd][" << (on ? "true" : "false") << "]";
    camera_info->set_show_pfmd(on);
    setActionChecked("action_pfmd", camera_info->get_show_pfmd());
    camera_info->update_visibility();
    // The per-frame values are only fetched when the strip really shows them, as read back after
    // the change.
    if (camera_info->get_show_pfmd())
        updatePfmd();
}

void PlaybackMDI::showLocalFrametime()
{
    camera_info->set_show_local_frame_time(!camera_info->get_show_local_frame_time());
    setActionChecked("action_local_frametime", camera_info->get_show_local_frame_time());
    camera_info->update_visibility();
    updatePfmd();
}

void PlaybackMDI::doViewAimingCursor()
{
    if (QAction* a = hostAction("action_aiming_cursor"))
        video_player->set_aiming_cursor(a->isChecked());
    video_player->rezoom();
}

void PlaybackMDI::doViewInfoCursor()
{
    if (QAction* a = hostAction("action_info_cursor"))
        video_player->set_info_cursor(a->isChecked());
}

void PlaybackMDI::exportVideo()
{
    ExportDlg dialog(this);
    // The dialog has to be filled before exec(), which blocks until the operator closes it.
    prepareExport(dialog);
    dialog.exec();
}

void PlaybackMDI::prepareExport(ExportDlg& dialog) const
{
    const bool video = suffix == QLatin1String("avi");
    // Frames as the review strip counts them: a video from 0, a sequence by its file numbers.
    const int first = video ? 0 : int(first_frame);
    // A video of 100 frames gives 0 to 99, and an empty one 0 to 0 instead of wrapping round. A
    // sequence whose files run from 500 to 799 gives 500 to 799.
    const int last = video ? int(frame_count > 0 ? frame_count - 1 : 0) : int(last_frame);
    uint32_t fps = 0;
    if (pbMetaInfoPtr && pbMetaInfoPtr->metadata().hasGroups())
        fps = uint32_t(pbMetaInfoPtr->metadata().getFps());
    // The AVI's own rate is used only when the metadata gives none. The cast drops any fraction,
    // so 29.97 would become 29. A sequence without metadata leaves the rate at 0.
    if (fps == 0 && video && avi_reader)
        fps = uint32_t(avi_reader->GetFrameRate());
    dialog.set_total_frames(frame_count);
    dialog.set_record_rate(fps);
    dialog.set_frame_offset(0);
    dialog.set_source(file_name);
    dialog.set_frame_range(first, last);
    dialog.set_clip(int(review_controls->get_clip_start()), int(review_controls->get_clip_end()));
}

#include "moc_PlaybackMDI.cpp"
