// Members of the camera window that the multi-camera dock calls and that other parts of the
// program fill in: until they do, these log what was asked and do the least that keeps the group
// commands safe.

#include "CameraMDI.h"

// (do_camera_autosave_enable and start_autosave are the window's autosave, CameraMDIAutosave.cpp)
