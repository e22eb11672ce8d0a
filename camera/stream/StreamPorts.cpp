/*
 * Defines the virtual destructors that the three port interfaces declare without a body.
 */
#include "StreamCameraHost.h"
#include "StreamHubPort.h"
#include "StreamReceiverPort.h"

namespace CAMERA_STREAM {

StreamCameraHost::~StreamCameraHost() = default;
StreamHubPort::~StreamHubPort() = default;
StreamReceiverPort::~StreamReceiverPort() = default;

} // namespace CAMERA_STREAM
