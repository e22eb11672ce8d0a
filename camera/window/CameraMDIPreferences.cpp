// Camera > Preferences of a camera window: the camera's JPEG quality, default gamma, I/O voltage
// and auto-playback (registers 0xC0AC, 0xC03C, 0xA03C) and the window's metadata auto-download.

#include "CameraMDI.h"

#include "CameraAsker.h"
#include "CameraPreferences.h"
#include "KxCamRegGroup.h"
#include "KxSaver.h"
#include "Logger.h"
#include "NestedLoopGuard.h"

#include <QSettings>
#include <QTimer>

namespace {

constexpr uint32_t kRegGamma = 0xC03C;
constexpr uint32_t kRegJpegQuality = 0xC0AC;
constexpr uint32_t kRegPreferences = 0xA03C;
constexpr uint32_t kAutoPlaybackBit = 0x1;
constexpr uint32_t kIo5VBit = 0x4;
// Goes into the gamma word beside the new value, which a write carries in the low bits although a
// read returns it in the upper half.
constexpr uint32_t kSetDefaultBit = 0x80000000u;

}  // namespace

// The dialog is filled from cached register values, so it opens only on a pass that finds all
// three fresh; otherwise the pass ends after requesting them. After acceptance, only settings that
// differ are written.
void CameraMDI::do_camera_preferences()
{
    constexpr auto kSignature = "void CameraMDI::do_camera_preferences()";
    bool gamma_fresh = false;
    bool quality_fresh = false;
    bool preferences_fresh = false;
    const uint32_t gamma_reg = read_camera_cache(kRegGamma, &gamma_fresh);
    const uint32_t quality = read_camera_cache(kRegJpegQuality, &quality_fresh);
    const uint32_t old_preferences = read_camera_cache(kRegPreferences, &preferences_fresh);
    if (!gamma_fresh || !quality_fresh || !preferences_fresh) {
        // Read the three as one group; chk_camera_preference_read comes back here once the last
        // one has arrived.
        QSharedPointer<KxCamRegGroup> group = KxCamRegGroup::create();
        if (!group) {
            KX_LOG_TRACE() << kSignature << "[CHECK FAILED] Unable to create a camera group read object!";
            return;
        }
        group->add_reg(kRegGamma);
        group->add_reg(kRegJpegQuality);
        // This register has to be the last of the group, because chk_camera_preference_read reacts
        // to its address alone. Were another one last, the repeated pass could start before that
        // value had arrived.
        group->add_last_reg(kRegPreferences);
        read_camera_registers(group);
        return;
    }

    const bool newer = !is_vardo();
    // A register value of 0x00640000 gives gamma 100; choosing 100 in the dialog is written back
    // as 0x80000064.
    const int old_gamma = static_cast<int>(gamma_reg >> 16);
    const bool old_playback = old_preferences & kAutoPlaybackBit;
    const bool old_io_5v = old_preferences & kIo5VBit;

    CameraPreferences dialog(this);
    dialog.set_gamma(old_gamma);
    KxSaver::verifyJpegQuality(kSignature, "jpeg_quality", quality, false);
    dialog.set_jpeg_quality(static_cast<int>(quality));
    dialog.set_auto_download_metadata(autodownload_metadata);
    dialog.set_auto_playback(old_playback);
    if (newer)
        dialog.set_io_5v(old_io_5v);
    // Read back from the dialog so that a value it adjusts when set doesn't count as a change by
    // the user.
    const int shown_quality = dialog.get_jpeg_quality();

    // the window may go while the dialog is open
    NestedLoopGuard guard(this);
    // The guard is tested straight after exec returns, before any member is touched, since the
    // code below uses this window.
    if (CameraAsker::current().exec(dialog) != QDialog::Accepted || guard.gone())
        return;

    const int new_gamma = dialog.get_gamma();
    if (new_gamma != old_gamma)
        write_camera_register(kRegGamma, static_cast<uint32_t>(new_gamma) | kSetDefaultBit);
    const int new_quality = dialog.get_jpeg_quality();
    if (new_quality != shown_quality) {
        KxSaver::verifyJpegQuality(kSignature, "dlg_jpeg_quality()", static_cast<uint32_t>(new_quality), false);
        write_camera_register(kRegJpegQuality, static_cast<uint32_t>(new_quality));
    }
    // This setting belongs to the window, so it goes to the member and QSettings and not to a
    // camera register.
    if (dialog.get_auto_download_metadata() != autodownload_metadata) {
        autodownload_metadata = dialog.get_auto_download_metadata();
        QSettings settings;
        settings.setValue(QStringLiteral("SaveSettings/autodownload_metadata"), autodownload_metadata);
    }
    // Starting from the word that was read keeps its other bits: 0x5 with auto-playback switched
    // off becomes 0x4.
    uint32_t preferences = old_preferences;
    preferences = dialog.get_auto_playback() ? (preferences | kAutoPlaybackBit) : (preferences & ~kAutoPlaybackBit);
    // When is_vardo() holds, the dialog was never given the voltage, so that bit stays as read.
    if (newer && dialog.get_io_5v() != old_io_5v)
        preferences = dialog.get_io_5v() ? (preferences | kIo5VBit) : (preferences & ~kIo5VBit);
    if (preferences != old_preferences)
        write_camera_register(kRegPreferences, preferences);
}

void CameraMDI::chk_camera_preference_read(uint32_t ip_addr, uint32_t reg_addr)
{
    // The zero timer lets the caller return before the dialog's nested event loop starts, and it
    // won't fire if the window is destroyed first.
    if (is_own_camera(ip_addr) && reg_addr == kRegPreferences)
        QTimer::singleShot(0, this, &CameraMDI::do_camera_preferences);
}
