#pragma once

// The names of a newer camera's three I/O channels as the review strips offer them: "Ch0", "Ch1",
// "Ch2", each followed by "/" and the short label of the function the recording-controls page has
// given that channel ("Ch1/T-I"). The page installs itself as the namer, so that the camera and
// playback windows need not know it. GUI thread only.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace REVIEW_IO {

class ChannelNamer {
public:
    virtual ~ChannelNamer() = default;
    // The short label of channel's function on the camera at camera_ip ("T-I"), empty when the
    // channel has none or the namer does not follow that camera. camera_ip 0 asks for whichever
    // camera the namer follows (a saved video has no camera of its own).
    virtual QString function_label(uint32_t camera_ip, int channel) const = 0;
};

// One namer at a time; uninstall only removes the namer it is given.
void install(ChannelNamer* namer);
void uninstall(ChannelNamer* namer);
// The three names; the channel names alone without a namer.
QStringList channel_names(uint32_t camera_ip);
// The installed namer's label of channel's function; empty without a namer or function.
QString function_label(uint32_t camera_ip, int channel);

} // namespace REVIEW_IO
