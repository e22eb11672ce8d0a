#pragma once

// What the stream state machine needs of its camera window. The camera window implements it and is
// the state machine's Qt parent; tests use fakes. GUI thread only.

#include "KxCameraInfo.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace CAMERA_STREAM {

class StreamHubPort;

class StreamCameraHost {
public:
    virtual ~StreamCameraHost();

    // The camera's record; null before a camera is attached to the window.
    virtual KX_COMM::KX_CAMERA_INFO* get_camera_info() const = 0;
    // The camera's address key (network byte order); 0xFFFFFFFF without a camera record.
    virtual uint32_t get_ip_addr() const = 0;
    // Dotted address text, for log lines.
    virtual QString get_ip_string() const = 0;
    virtual bool is_offline() const = 0;
    // Older camera generation: the stream runs over UDP; newer: TCP.
    virtual bool is_vardo() const = 0;
    virtual bool is_busy() const = 0;
    // Frames are paced by the camera's sync input.
    virtual bool is_sync_in_enabled() const = 0;
    // The sync input has been reported suspended for at least ms milliseconds.
    virtual bool sync_in_suspended_for(int ms) const = 0;
    virtual uint32_t read_camera_cache(uint32_t reg, bool* fresh) const = 0;
    // Queues one register write through the hub; nothing while offline or without a hub.
    virtual void write_camera_register(uint32_t reg, uint32_t value) = 0;
    // The window is shutting down for good (set once).
    virtual bool is_closing() const = 0;
    // This window is the main window's active camera window.
    virtual bool is_active_camera_window() const = 0;
    // A port onto the hub the window follows; null while there is none.
    virtual std::unique_ptr<StreamHubPort> stream_hub() const = 0;
};

} // namespace CAMERA_STREAM
