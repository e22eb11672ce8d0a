/*
 * Serves the save engines from the main window and makes itself the installed SaveShell while it
 * lives. The engines find it through that one slot, so it must exist before they ask and the
 * window must outlive it. Lens values come from the control panel's lens page when there is one.
 */
#include "ShellSaveHost.h"

#include "CameraMDI.h"
#include "ControlPanel.h"
#include "MainWindow.h"
#include "PanelLens.h"


ShellSaveHost::ShellSaveHost(MainWindow& window)
    : window_(window)
{
    // Done in the body, after window_ is bound, so a call through the slot finds a complete host.
    install(this);
}

ShellSaveHost::~ShellSaveHost()
{
    // A host installed after this one keeps the slot.
    if (instance() == this)
        install(nullptr);
}

bool ShellSaveHost::check_avail_space(const QString& destination, uint32_t frame_count,
    KX_SAVER::STREAM_TYPE stream_type, uint32_t width, uint32_t height, uint32_t bit_mode, bool mono,
    uint64_t* space_calc)
{
    return window_.check_avail_space(destination, frame_count, stream_type, width, height, bit_mode, mono, space_calc);
}

bool ShellSaveHost::fs_supports_large_files(const QString& path)
{
    return window_.fs_supports_large_files(path);
}

void ShellSaveHost::stop_camera_scan()
{
    window_.stop_camera_scan();
}

void ShellSaveHost::start_camera_scan()
{
    window_.start_camera_scan();
}

void ShellSaveHost::show_status_message(const QString& text, int timeout_ms)
{
    window_.show_status_message(text, timeout_ms);
}

void ShellSaveHost::pause_other_cameras(QObject* except)
{
    // If except is null or not a CameraMDI, the main window receives null, naming no camera to
    // leave out.
    window_.pause_other_cameras(qobject_cast<CameraMDI*>(except));
}

bool ShellSaveHost::save_stats_enabled() const
{
    return window_.get_save_stats();
}

std::optional<KX_SAVER::LensValues> ShellSaveHost::lens_values() const
{
    const ControlPanel* dock = window_.control_panel();
    // No dock, no page or a page of another type all end in nullopt, which callers can tell apart
    // from real lens values.
    const auto* page = dock ? qobject_cast<const PanelLens*>(dock->getPanel(ControlPanel::PAGE_LENS)) : nullptr;
    if (!page)
        return std::nullopt;
    KX_SAVER::LensValues lens;
    std::string name;
    page->getLensName(name);
    lens.name = QString::fromStdString(name);
    lens.focal_length = page->getFocalLength();
    lens.f_number = page->getFNumber();
    return lens;
}
