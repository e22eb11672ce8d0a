/*
 * Defines the interfaces' empty virtual destructors once, outside the header.
 */
#include "OverlaySources.h"

OverlayStatusStrip::~OverlayStatusStrip() = default;
OverlayCamera::~OverlayCamera() = default;
OverlayWindow::~OverlayWindow() = default;
