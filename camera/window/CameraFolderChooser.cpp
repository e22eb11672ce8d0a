/*
 * Keeps the installed factory and makes folder choosers through it, giving null while the factory
 * is empty.
 */
#include "CameraFolderChooser.h"

namespace {

CameraFolderChooser::Factory& installed_factory()
{
    // Built on first use, so install also works during static initialization.
    static CameraFolderChooser::Factory factory;
    return factory;
}

} // namespace

CameraFolderChooser::~CameraFolderChooser() = default;

void CameraFolderChooser::install(Factory factory)
{
    installed_factory() = std::move(factory);
}

std::unique_ptr<CameraFolderChooser> CameraFolderChooser::create(CameraMDI* camera)
{
    const Factory& factory = installed_factory();
    return factory ? factory(camera) : nullptr;
}
