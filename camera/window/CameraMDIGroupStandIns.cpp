// Members of the camera window that the multi-camera dock calls and that other parts of the
// program fill in: until they do, these log what was asked and do the least that keeps the group
// commands safe.

#include "CameraMDI.h"
#include "Logger.h"

namespace {
constexpr uint32_t kGroupUpdateMetadataReg = 0xC28C; // GIGE_REG_UPDATE_METADATA
}

void CameraMDI::do_camera_autosave_enable(bool do_enable)
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "do_enable:" << do_enable;
    KX_LOG_ERROR() << Q_FUNC_INFO << get_ip_string() << "save_video object not allocated?!";
}

void CameraMDI::start_autosave()
{
    KX_LOG_TRACE() << Q_FUNC_INFO << "autosave turn:" << get_ip_string();
    write_camera_register(kGroupUpdateMetadataReg, 1);
}
