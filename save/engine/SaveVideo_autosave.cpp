// The save engine's autosave: set-up with the save dialog, arming with the check that the
// recording's geometry is unchanged, stop, cancel, the running autosave's dialog and the frame
// range of each cycle.
#include "SaveVideo.h"

#include "Logger.h"
#include "NestedLoopGuard.h"
#include "SaveAsker.h"
#include "SaveDialog.h"
#include "SourceText.h"
#include "kxProgressDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

// Offsets of the camera registers used in this file. Values are read with host->read_camera_cache
// and written with write_camera_register; the comment block alone goes through
// write_camera_buffer.
constexpr uint32_t kAsRegAutosave = 0xA050;
constexpr uint32_t kAsRegDestination = 0xC290;
constexpr uint32_t kAsRegComment = 0xC2BC;
constexpr uint32_t kAsRegJpegQuality = 0xC0AC;
constexpr uint32_t kAsRegWidth = 0xD300;
constexpr uint32_t kAsRegHeight = 0xD304;
constexpr uint32_t kAsRegBitMode = 0xC020;
constexpr uint32_t kAsRegRecorded = 0xC140;
constexpr uint32_t kAsRegTrigger = 0xC180;
constexpr uint32_t kAsRegClipStart = 0xA054;
constexpr uint32_t kAsRegClipEnd = 0xA058;
constexpr uint32_t kAsRegCameraState = 0xE854;
constexpr uint32_t kAsRegChangeState = 0xD310;

// Gives the words true and false for the trace lines. Both are string literals, so the caller
// never frees them.
const char* asYesNo(bool b)
{
    return b ? "true" : "false";
}

}  // namespace

// Puts the host's overwrite check in front of set-up and arming. False, whether from a missing
// camera or from the check itself, makes both callers return before they have changed the clip
// range, the flags or a register. The check may open a question, so callers test afterwards
// whether the window still exists.
bool SaveVideo::queryFreePartition()
{
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    return host->verify_dirty_overwrite(true, tr("Autosave operations"));
}

// Autosave into a CAP partition does not count as active here even when it is switched on and goes
// to the PC.
bool SaveVideo::is_autosave_active() const
{
    return autosave_enabled && autosaveToPC && streamType != KX_SAVER::CAP_PARTITION;
}

// Collects the settings, applies them to the camera, records the geometry they were made for and
// then arms through autosave_start. The same function is entered again from autosave_start when
// the configuration is missing or no longer fits the recording.
bool SaveVideo::autosave_setup()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "[<<<<ENTERED>>>>]" << "IP[" << (host ? host->get_ip_string() : QStringLiteral("No Camera Parent"))
                   << "]" << "autosave_enabled" << asYesNo(autosave_enabled) << "autosave_configured"
                   << asYesNo(autosave_configured);
    if (!hostWithComm(Q_FUNC_INFO))
        return false;
    QWidget* window = host->host_widget();
    // The window may go while its question, the dialog (its child) or a box is open: nothing more
    // of it is done then.
    NestedLoopGuard guard(window);
    // Without a host widget the guard is not consulted and the set-up runs on. Each test stands
    // directly after a call that can open a nested event loop, before members are used again.
    const auto window_gone = [&] { return window && guard.gone(); };
    if (!queryFreePartition() || window_gone())
        return false;
    // Cleared before the dialog opens, so a rejected dialog leaves the range at 0 to 0 and not at
    // the values of an earlier set-up.
    as_clip_start = as_clip_end = 0;
    const bool zzlr = host->is_long_record_on();
    {
        SaveDialog dialog(host->get_ip_addr(), window, host->save_dialog_host());
        dialog.init_controls(true);
        dialog.set_autosave(true);
        dialog.set_clip_range(0, 0xFFFFFFFFu);
        dialog.set_overlay_available(host->has_overlays());
        // With long record on, the dialog is built but never shown: the short-circuit skips
        // runSaveDialog, and get_save_params below reads the dialog's initial values. The block
        // after this one then overwrites the destination, stream and image types and the comment,
        // while fields such as the clip range and JPEG quality keep what the dialog gave.
        if (!zzlr && (runSaveDialog(dialog) != QDialog::Accepted || window_gone()))
            return false;
        dialog.get_save_params(autosaveParams, host->is_vardo());
    }
    if (zzlr) {
        QString label;
        QString mountDir;
        int kind = 0;
        host->get_zzlr_destination(&label, &mountDir, &kind);
        autosaveParams.media_label = label;
        autosaveParams.dest_path = mountDir;
        autosaveParams.stream_type = KX_SAVER::CAP_STACK;
        autosaveParams.image_input_type = KX_SAVER::NO_IMAGE;
        autosaveParams.image_output_type = KX_SAVER::NO_IMAGE;
        autosaveParams.destination = kind;
        autosaveParams.comment.clear();
    }
    if (KxSaver::configure(autosaveParams) != 0) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "kxSaver::configure() failed!";
        return false;
    }
    if (window_gone())
        return false;
    host->write_camera_buffer(kAsRegComment, commentBytes);
    as_clip_end = autosaveParams.clip_end;
    as_clip_start = autosaveParams.clip_start;

    // the camera's quality as for a manual save
    const uint32_t old = jpeg_quality_restored >= 0 ? uint32_t(jpeg_quality_restored)
                                                    : host->read_camera_cache(kAsRegJpegQuality, nullptr);
    set_jpeg_quality_old_camset(int(old), QStringLiteral("bool SaveVideo::autosave_setup()"));
    verifyJpegQuality(Q_FUNC_INFO, "jpeg_quality_old_camset", uint32_t(jpeg_quality_old_camset), false);
    verifyJpegQuality(Q_FUNC_INFO, "save_info.jpeg_quality", autosaveParams.jpeg_quality, false);
    if (autosaveParams.jpeg_quality != uint32_t(jpeg_quality_old_camset)) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Modifying the JPEG quality factor to " << autosaveParams.jpeg_quality;
        host->write_camera_register(kAsRegJpegQuality, autosaveParams.jpeg_quality);
    }
    jpegQuality = int32_t(autosaveParams.jpeg_quality);
    autosave_enabled = true;

    bool result = false;
    KX_SAVER::SaveAsker& asker = KX_SAVER::SaveAsker::instance();
    if (autosaveParams.destination == KX_SAVER::DESTINATION_PC) {
        if (autosaveParams.dest_path.isEmpty()) {
            // The message is built in a lambda because it is needed twice: called here for the
            // box, and handed to sourceText for the log line.
            const auto make_text = [&]() -> QString { return tr("The download path must not be empty!"); };
            const QString text = make_text();
            KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
            asker.show(KX_SAVER::SaveAsker::Kind::Critical, window, tr("Configuration Error"), text);
            return false;
        }
        // A missing folder is created with all its parents; only when that fails is the user told
        // and the set-up ended.
        if (!QFileInfo(autosaveParams.dest_path).isDir()) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "Path doesn't exist. Creating:" << autosaveParams.dest_path;
            if (!QDir().mkpath(autosaveParams.dest_path)) {
                const auto make_text = [&]() -> QString {
                    return tr("The download path (%1) does not exist.").arg(autosaveParams.dest_path);
                };
                const QString text = make_text();
                KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
                asker.show(KX_SAVER::SaveAsker::Kind::Critical, window, tr("Configuration Error"), text);
                return false;
            }
        }
        autosaveToPC = true;
        resetSaveState();
        savingToPC = true;
        result = save_to_pc(autosaveParams);
        if (window_gone())
            return false;
        host->write_camera_register(kAsRegDestination, 0xF00);
    } else {
        autosaveToPC = false;
        savingToPC = false;
        // The camera-side destination has two ways of being set up, and is_vardo decides which one
        // this camera gets.
        result = host->is_vardo() ? save_to_camera(autosaveParams) : save_to_camera_json(autosaveParams);
        if (window_gone())
            return false;
    }
    // Snapshot of the recording's geometry. autosave_start compares it with the camera before
    // arming again, and autosave_handover passes it on so that autosave_take_over can make the
    // same comparison. A further value that makes a set-up invalid has to be added in all of these
    // places.
    asFrameWidth = host->read_camera_cache(kAsRegWidth, nullptr);
    asFrameHeight = host->read_camera_cache(kAsRegHeight, nullptr);
    asBitMode = host->read_camera_cache(kAsRegBitMode, nullptr);
    asMaxFrames = host->get_max_frames();
    autosave_configured = true;
    // The transfer dialog is prepared only after the save itself was set up, and from then on its
    // result is what the caller receives.
    if (result)
        result = PrepXferDialogFromSaveParams(autosaveParams, savingToPC, QStringLiteral("bool SaveVideo::autosave_setup()"));
    // Both autosave_enabled and autosave_configured are set by now, so autosave_start passes over
    // the two branches that would call autosave_setup again. It does repeat the overwrite check
    // before arming.
    autosave_start();
    return result;
}

// Arms the camera with the existing set-up, or sends the user back to autosave_setup when there is
// none or the recording has changed. In those cases the return value is that of the new set-up,
// which arms by calling back here.
bool SaveVideo::autosave_start()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "[<<<<ENTERED>>>>]" << "autosave_enabled" << asYesNo(autosave_enabled)
                   << "autosave_configured" << asYesNo(autosave_configured);
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    KX_SAVER::SaveAsker& asker = KX_SAVER::SaveAsker::instance();
    QWidget* window = host->host_widget();
    // The window may go while a box or its question is open: nothing more of it is done then.
    NestedLoopGuard guard(window);
    const auto window_gone = [&] { return window && guard.gone(); };
    if (!autosave_configured) {
        const auto make_text = [&]() -> QString {
            return tr("Did the camera go offline?  Autosave configuration must be reset.\nAfter you hit [Ok] "
                      "%1you be presented with Autosave Setup.")
                .arg(autosave_enabled ? tr("Autosave will disable on camera and ") : QString());
        };
        const QString text = make_text();
        asker.show(KX_SAVER::SaveAsker::Kind::Information, window, host->get_camera_name(), text);
        KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
        if (window_gone())
            return false;
        // Stopping first clears the camera's autosave register and drops the cancel connections,
        // so the new set-up does not begin on an armed camera.
        if (autosave_enabled)
            autosave_stop();
        return autosave_setup();
    }
    if (!queryFreePartition() || window_gone())
        return false;
    // The geometry is compared only when autosave is being turned on again after a stop; a call
    // from autosave_setup arrives with the flag already set and skips this.
    if (!autosave_enabled) {
        const uint32_t width = host->read_camera_cache(kAsRegWidth, nullptr);
        const uint32_t height = host->read_camera_cache(kAsRegHeight, nullptr);
        const uint32_t bitMode = host->read_camera_cache(kAsRegBitMode, nullptr);
        const uint32_t maxFrames = host->get_max_frames();
        // One differing value is enough to discard the set-up. If only the width went from 1280 to
        // 1920, the message has the width line alone, as the other three placeholders receive
        // empty strings.
        if (width != asFrameWidth || height != asFrameHeight || bitMode != asBitMode || maxFrames != asMaxFrames) {
            const auto make_text = [&]() -> QString {
                // All four strings go into a single arg() call, which fills the placeholders in
                // one pass, so a percent sign inside an inserted text is not taken for a
                // placeholder.
                return tr("Autosave configuration reset because record information changed:\n%1%2%3%4")
                    .arg(width != asFrameWidth
                            ? tr("\nFrame Width[%1] was changed to [%2]").arg(asFrameWidth).arg(width)
                            : QString(),
                        height != asFrameHeight
                            ? tr("\nFrame Height[%1] was changed to [%2]").arg(asFrameHeight).arg(height)
                            : QString(),
                        bitMode != asBitMode ? tr("\nFrame Bit Depth was modified") : QString(),
                        maxFrames != asMaxFrames ? tr("\nPartition Size was modified") : QString());
            };
            const QString text = make_text();
            asker.show(KX_SAVER::SaveAsker::Kind::Information, window, host->get_camera_name(), text);
            KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
            if (window_gone())
                return false;
            return autosave_setup();
        }
    }
    // arm
    autosave_enabled = true;
    resetSaveState();
    connect_autosave_signals();
    // The counterpart is the 0 that autosave_stop writes to the same register. It is the last
    // step, after the save state is reset and the cancel signals are connected, so a cycle cannot
    // start before those are in place.
    host->write_camera_register(kAsRegAutosave, 0x80000000u);
    return true;
}

// May be called repeatedly: a connection is made only while its handle is empty, since a second
// one would run the cancel twice per signal. autosave_stop empties the handles again. Both
// connections are queued, so the cancel runs from the event loop and not inside the emitting call.
void SaveVideo::connect_autosave_signals()
{
    if (!autosaveCancelConnection)
        autosaveCancelConnection = connect(this, &SaveVideo::userCancelledSaveSignal, this,
            [this] { autosave_cancelled(); }, Qt::QueuedConnection);
    if (!autosaveDiscardConnection) {
        // The signal is looked up by name at run time because the host object's class need not
        // have it. Without it the handle stays empty and the next call looks again. The string
        // form of connect also needs autosave_cancelled_slot to remain a slot of that exact name.
        if (QObject* window = host->host_object();
            window && window->metaObject()->indexOfSignal("dearm_session_discard()") >= 0)
            autosaveDiscardConnection = connect(window, SIGNAL(dearm_session_discard()), this,
                SLOT(autosave_cancelled_slot()), Qt::QueuedConnection);
    }
}

// Copies what another SaveVideo needs to carry on this autosave: the parameters, clip range,
// geometry and earlier JPEG quality. Nothing is changed here, and there is no value when no PC
// autosave is being served.
std::optional<SAVE_VIDEO::AUTOSAVE_HANDOVER> SaveVideo::autosave_handover() const
{
    if (!serves_pc_autosave())
        return std::nullopt;
    SAVE_VIDEO::AUTOSAVE_HANDOVER handover;
    handover.params = autosaveParams;
    handover.clip_start = as_clip_start;
    handover.clip_end = as_clip_end;
    handover.frame_width = asFrameWidth;
    handover.frame_height = asFrameHeight;
    handover.bit_mode = asBitMode;
    handover.max_frames = asMaxFrames;
    // Falls back to the restored quality when none was remembered at set-up. If both are negative
    // the result is negative too, which autosave_take_over reads as unknown.
    handover.jpeg_quality_before = jpeg_quality_old_camset >= 0 ? jpeg_quality_old_camset : jpeg_quality_restored;
    return handover;
}

// Continues an autosave that was set up in another instance, without dialog or question. All
// refusals come before the first member is changed, so a false result leaves this object's own
// set-up as it was. Unlike autosave_setup it neither calls autosave_start nor writes the autosave
// register: the camera's arming is left as it stands.
bool SaveVideo::autosave_take_over(const SAVE_VIDEO::AUTOSAVE_HANDOVER& handover)
{
    if (!hostWithComm(Q_FUNC_INFO))
        return false;
    // Taking over replaces the save parameters and resets the save state, which a running,
    // prepared or register-awaiting save still depends on.
    if (isWorkerRunning() || setUpForSave || awaitingRegisters) {
        KX_LOG_WARN() << Q_FUNC_INFO << host->get_ip_string() << "A save is under way: the autosave is not taken over.";
        return false;
    }
    // as when autosave is turned on again: the recording must be the one the set-up was made for
    const uint32_t width = host->read_camera_cache(kAsRegWidth, nullptr);
    const uint32_t height = host->read_camera_cache(kAsRegHeight, nullptr);
    const uint32_t bitMode = host->read_camera_cache(kAsRegBitMode, nullptr);
    const uint32_t maxFrames = host->get_max_frames();
    if (width != handover.frame_width || height != handover.frame_height || bitMode != handover.bit_mode
        || maxFrames != handover.max_frames) {
        KX_LOG_WARN() << Q_FUNC_INFO << host->get_ip_string()
                      << "The camera records otherwise than at the autosave set-up; the set-up is not taken over."
                      << "width" << handover.frame_width << "->" << width << "height" << handover.frame_height << "->"
                      << height << "bit mode" << handover.bit_mode << "->" << bitMode << "frames"
                      << handover.max_frames << "->" << maxFrames;
        return false;
    }
    autosaveParams = handover.params;
    as_clip_start = handover.clip_start;
    as_clip_end = handover.clip_end;
    asFrameWidth = handover.frame_width;
    asFrameHeight = handover.frame_height;
    asBitMode = handover.bit_mode;
    asMaxFrames = handover.max_frames;
    KxSaver::configure(autosaveParams);
    host->write_camera_buffer(kAsRegComment, commentBytes);
    // A negative value means the earlier quality is unknown; the one this object already holds is
    // then kept.
    if (handover.jpeg_quality_before >= 0)
        set_jpeg_quality_old_camset(handover.jpeg_quality_before, QStringLiteral("bool SaveVideo::autosave_take_over()"));
    // Compared with the camera's cached value, so the register is written only when the quality
    // really differs.
    if (host->read_camera_cache(kAsRegJpegQuality, nullptr) != autosaveParams.jpeg_quality)
        host->write_camera_register(kAsRegJpegQuality, autosaveParams.jpeg_quality);
    jpegQuality = int32_t(autosaveParams.jpeg_quality);
    autosave_enabled = true;
    autosaveToPC = true;
    resetSaveState();
    savingToPC = true;
    calledByCopyToPC = false;
    setPath(autosaveParams.dest_path);
    persist_save_settings(autosaveParams);
    host->write_camera_register(kAsRegDestination, 0xF00);
    autosave_configured = true;
    PrepXferDialogFromSaveParams(autosaveParams, savingToPC, QStringLiteral("bool SaveVideo::autosave_take_over()"));
    connect_autosave_signals();
    KX_LOG_INFO() << Q_FUNC_INFO << host->get_ip_string() << "The autosave to" << autosaveParams.dest_path
                  << "goes on in this window.";
    return true;
}

// Disarms the camera but leaves autosave_configured and the stored parameters alone. The next
// autosave_start can therefore arm again without the dialog, provided the geometry still matches.
bool SaveVideo::autosave_stop()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "[<<<<ENTERED>>>>]" << "autosave_enabled" << asYesNo(autosave_enabled)
                   << "autosave_configured" << asYesNo(autosave_configured);
    if (!host) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    host->write_camera_register(kAsRegAutosave, 0);
    autosave_enabled = false;
    // Disconnecting an empty handle does nothing, so stopping is also fine when no signals were
    // connected.
    disconnect(autosaveCancelConnection);
    disconnect(autosaveDiscardConnection);
    autosaveCancelConnection = {};
    autosaveDiscardConnection = {};
    if (zzlrSavingDlg) {
        zzlrSavingDlg->hideDialog();
        kxProgressDialog::closeDialog(zzlrSavingDlg);
    }
    return true;
}

void SaveVideo::autosave_cancelled_slot()
{
    autosave_cancelled();
}

// Asks the host to cancel the camera's save on the next pass of the event loop. It does not itself
// clear autosave_enabled or the autosave register; that is the work of autosave_stop.
void SaveVideo::autosave_cancelled()
{
    if (!autosave_configured || !autosave_enabled || !host)
        return;
    if (QObject* window = host->host_object()) {
        // With the window as context object, Qt drops the call if the window is destroyed before
        // the timer fires. The host pointer is tested again inside because it may have been
        // cleared in between.
        QTimer::singleShot(0, window, [this] {
            if (host)
                host->cancel_camera_save(QStringLiteral("void SaveVideo::autosave_cancelled()"));
        });
    } else {
        QTimer::singleShot(0, this, [this] {
            if (host)
                host->cancel_camera_save(QStringLiteral("void SaveVideo::autosave_cancelled()"));
        });
    }
}

// Shows the settings of the running autosave. Accepting this dialog stops autosave; closing it any
// other way leaves autosave running.
void SaveVideo::autosave_display()
{
    if (!hostWithComm(Q_FUNC_INFO))
        return;
    SaveDialog dialog(host->get_ip_addr(), host->host_widget(), host->save_dialog_host());
    dialog.init_controls(true);
    dialog.set_autosave(true);
    dialog.set_clip_range(0, 0xFFFFFFFFu);
    dialog.set_overlay_available(host->has_overlays());
    dialog.set_autosave_active(true);
    // For an autosave to the PC the range is held in this object and is given as a relative range;
    // otherwise the camera's own clip registers are shown. A reversed range is only logged and is
    // still passed to the dialog.
    if (autosave_enabled && autosaveToPC) {
        if (as_clip_end < as_clip_start)
            KX_LOG_WARN() << Q_FUNC_INFO << "Video clip range is invalid." << "[as_clip_start:" << as_clip_start
                          << "as_clip_end:" << as_clip_end << "]";
        dialog.set_rel_range(as_clip_start, as_clip_end);
    } else {
        const uint32_t start = host->read_camera_cache(kAsRegClipStart, nullptr);
        const uint32_t end = host->read_camera_cache(kAsRegClipEnd, nullptr);
        if (start > end)
            KX_LOG_WARN() << Q_FUNC_INFO << "Video clip range is invalid." << "[user_clip_start:" << start
                          << "user_clip_end:" << end << "]";
        dialog.set_clip_range(start, end);
    }
    if (runSaveDialog(dialog) == QDialog::Accepted)
        autosave_stop();
}

// Turns the clip, held relative to the trigger, into absolute frame numbers for this cycle and
// sets the expected count. False is returned only when a CAP cycle cannot be sized. Without a
// camera, or with an unusable range, the result is true but frameCount and expectedFrames are not
// set here.
bool SaveVideo::update_autosave_setup()
{
    if (!hostWithComm(Q_FUNC_INFO))
        return true;
    resetSaveState();
    // A CAP cycle is sized from the recording's registers: the range's too are the camera's own.
    if (streamType == KX_SAVER::CAP_PARTITION && !awaitCameraRegisters({ kAsRegRecorded, kAsRegTrigger })) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to calculate buffer counts and space needed for CAP file!";
        return false;
    }
    // For a CAP cycle these values were awaited from the camera just above; the other stream types
    // work with whatever the cache holds.
    const uint32_t recorded = host->read_camera_cache(kAsRegRecorded, nullptr);
    const uint32_t trigger = host->read_camera_cache(kAsRegTrigger, nullptr);
    // In 64 bits: the camera's trigger frame may be any 32-bit value.
    int64_t first = std::max<int64_t>(int64_t(as_clip_start) + int64_t(trigger), 0);
    // Both ends are shifted by the trigger frame and held at 0 or above. A clip from -100 to 200
    // with the trigger at frame 50 gives -50 and 250, so first becomes 0 and last stays 250.
    int64_t last = std::max<int64_t>(int64_t(as_clip_end) + int64_t(trigger), 0);
    // Two different ends can both be clamped to 0 when the clip lies wholly before frame 0. From
    // -500 to -200 with the trigger at 100, both become 0, and the clip's length of 300 puts last
    // at 300, or at the recorded count if that is smaller. A clip with equal ends stays a single
    // frame and is turned down below.
    if (first == last)
        last = first + std::min(uint32_t(as_clip_end) - uint32_t(as_clip_start), recorded);
    // The clip was chosen before the recording existed, round an estimated trigger frame: a range
    // running past the last frame would wait for frames the camera never sends. It is moved back
    // into the recording, keeping its length where the recording allows.
    if (recorded > 0 && last >= int64_t(recorded)) {
        // With 1000 frames recorded and a range of 800 to 1099, the excess is 1099 - 999 = 100,
        // and the range becomes 700 to 999, still 300 frames.
        const int64_t excess = last - (int64_t(recorded) - 1);
        last -= excess;
        // The start cannot move below 0, so a clip longer than the recording is shortened: 100 to
        // 1299 out of 1000 frames becomes 0 to 999.
        first = std::max<int64_t>(first - excess, 0);
    }
    // Reached only when the recorded count is 0, since otherwise last has already been brought
    // below it. The test protects the narrowing to 32 bits that follows, which would wrap to a
    // small frame number.
    if (last > int64_t(std::numeric_limits<uint32_t>::max())) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The clip" << as_clip_start << "to" << as_clip_end << "around trigger frame"
                       << trigger << "lies past the last frame number; nothing is saved.";
        return true;
    }
    clipStart = uint32_t(first);
    clipEnd = uint32_t(last);
    // Both ends are included, hence the + 1: 700 to 999 is 300 frames. A reversed range or an
    // empty recording gives 0.
    const uint32_t count = last >= first ? uint32_t(std::min<int64_t>(recorded, last - first + 1)) : 0;
    if (count == 0 || count == 1) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Not enough frames captured!";
        return true;
    }
    if (streamType == KX_SAVER::CAP_PARTITION) {
        uint32_t blobs = 0;
        uint64_t bytes = 0;
        if (!calc_blob_count_for_cap(count, blobs, bytes)) {
            // the counts of an earlier cycle would end this session's file short
            KX_LOG_ERROR() << Q_FUNC_INFO << "Unable to calculate buffer counts and space needed for CAP file!";
            return false;
        }
        // For a CAP file the progress is counted in blobs and not in frames, so both counters take
        // the blob count; the byte total is not used here.
        frameCount = blobs;
        expectedFrames = blobs;
        return true;
    }
    frameCount = count;
    expectedFrames = count;
    return true;
}

// The engine's part of a cancel while autosave runs: autosave stops and an armed, triggered or
// autosaving camera goes back to live.
void SaveVideo::stop_autosave_on_cancel()
{
    if (!autosave_enabled || !host)
        return;
    // Autosave is switched off before the camera is sent back, so it does not return to live with
    // the autosave register still set.
    autosave_stop();
    const uint32_t state = host->read_camera_cache(kAsRegCameraState, nullptr);
    // In any other state the camera is left where it is and nothing is written.
    if (state == 2 || state == 4 || state == 32)
        host->write_camera_register(kAsRegChangeState, 1);
}
