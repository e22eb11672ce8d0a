// The recording-settings page and the camera's image memory: how many frames fit, and freeing the
// recording before settings that would lose it are written.
#include "PanelRecSettings.h"

#include "CameraMDI.h"
#include "Logger.h"

uint32_t PanelRecSettings::calc_max_total_frames()
{
    CameraMDI* camera = current_camera();
    if (!camera) {
        KX_LOG_DEBUG() << Q_FUNC_INFO << "No camera pointer!";
        return 0;
    }
    return camera->get_max_frames();
}

void PanelRecSettings::free_recording()
{
    if (CameraMDI* camera = current_camera())
        camera->free_partition(true);
}
