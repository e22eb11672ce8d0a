// The save engine: the camera window's Save command (the save dialog, the checks of the chosen
// folder and medium, then configure) and the binding of the packed-stream library's checks.
#include "SaveVideo.h"

#include "KxInternal.h"
#include "Logger.h"
#include "NestedLoopGuard.h"
#include "PackedStreamOutput.h"
#include "SaveAsker.h"
#include "SaveDestinationChecks.h"
#include "SaveDialog.h"
#include "SourceText.h"

#include <QDir>
#include <QFileInfo>

namespace {

SaveVideo::DialogRunner& dialogRunner()
{
    static SaveVideo::DialogRunner runner;
    return runner;
}

constexpr uint32_t kSaveHeartbeatMs = 30000;

}  // namespace

int SaveVideo::runSaveDialog(SaveDialog& dialog)
{
    return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}

void SaveVideo::set_dialog_runner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

void SaveVideo::installPackedLibraryChecks()
{
    KX_SAVER::setPackedBytesEstimator(&SAVE_PACKED::requiredBytes);
    SaveDialog::set_packed_library_probe([] { return KxInternal::factory() != nullptr; });
}

bool SaveVideo::start_overlay_render(const KX_SAVER::SAVE_PARAMS& params)
{
    renderWidth = renderHeight = 0;
    if (!params.burn_overlay || !host)
        return true;
    uint32_t width = 0, height = 0;
    if (host->render_start(&width, &height)) {
        renderWidth = width;
        renderHeight = height;
        return true;
    }
    if (isVideoStreamType(params.stream_type)) {
        KX_LOG_WARN() << Q_FUNC_INFO << "scene_ptr is nullptr?!";
        return false;
    }
    return true;
}

bool SaveVideo::save_recording()
{
    if (!host) {
        KX_LOG_WARN() << Q_FUNC_INFO << "[CHECK FAILED] The camera pointer was null!";
        return false;
    }
    autosave_enabled = false;
    autosave_configured = false;
    saveDeclined = false;

    // A CAP save is sized from the recording's registers: those the window has not read yet are
    // asked for while the operator fills in the dialog (the sizing waits for any still missing).
    for (const uint32_t reg : { 0xC140u, 0xC010u, 0xC01Cu, 0xD300u, 0xD304u, 0xC020u })
        if (!host->camera_cache_holds(reg))
            host->start_camera_read_reg(reg);

    QWidget* window = host->host_widget();
    SaveDialog dialog(host->get_ip_addr(), window, host->save_dialog_host());
    // a newer camera's dialog asks for the media list and waits for it before it takes choices
    dialog.init_controls(true);
    dialog.set_autosave(false);
    dialog.set_clip_range(host->get_clip_start(), host->get_clip_end());
    dialog.set_overlay_available(host->has_overlays());
    // The dialog is the window's child; the window may go while it, a box or the set-up's wait runs:
    // nothing more of it is done then.
    NestedLoopGuard guard(window);
    const auto window_gone = [&] { return window && guard.gone(); };
    const int result = runSaveDialog(dialog);
    if (window_gone()) {
        saveDeclined = true;
        return false;
    }
    if (result != QDialog::Accepted) {
        saveDeclined = true;
        return false;
    }

    KX_SAVER::SAVE_PARAMS params;
    dialog.get_save_params(params, host->is_vardo());
    KX_SAVER::SaveAsker& asker = KX_SAVER::SaveAsker::instance();
    if (params.destination == KX_SAVER::DESTINATION_PC) {
        if (params.dest_path.isEmpty()) {
            const auto make_text = [&]() -> QString { return tr("The download path must not be empty!"); };
            const QString text = make_text();
            KX_LOG_WARN() << Q_FUNC_INFO << KX_LOG::sourceText(make_text);
            asker.show(KX_SAVER::SaveAsker::Kind::Critical, window, tr("Configuration Error"), text);
            return false;
        }
        if (!QFileInfo(params.dest_path).isDir()) {
            KX_LOG_TRACE() << Q_FUNC_INFO << "Path doesn't exist. Creating:" << params.dest_path;
            if (!QDir().mkpath(params.dest_path)) {
                asker.show(KX_SAVER::SaveAsker::Kind::Critical, window, tr("Configuration Error"),
                    tr("The download path (%1) does not exist.").arg(params.dest_path));
                return false;
            }
        }
    }

    if (!start_overlay_render(params))
        return false;

    const bool configured = configure(params);
    if (window_gone())
        return false;
    if (configured) {
        host->set_long_operation(true);
        host->set_heartbeat_timeout(kSaveHeartbeatMs);
    }
    return configured;
}
