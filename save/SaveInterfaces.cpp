// The installed main-window shell of the save engine and the camera-host interface's destructor.
#include "SaveCameraHost.h"
#include "SaveShell.h"

#include <atomic>

namespace KX_SAVER {

namespace {
std::atomic<SaveShell*> installedShell{nullptr};
}

SaveCameraHost::~SaveCameraHost() = default;

SaveShell::~SaveShell() = default;

std::optional<LensValues> SaveShell::lens_values() const
{
    return std::nullopt;
}

void SaveShell::install(SaveShell* shell)
{
    installedShell.store(shell);
}

SaveShell* SaveShell::instance()
{
    return installedShell.load();
}

}  // namespace KX_SAVER
