#pragma once

// What a video view needs of the camera window that holds it, behind a small interface so that the
// view does not depend on the camera window (which owns the view). A view whose parent widget
// implements this interface treats it as its camera window; any other parent (a playback window)
// has none.
//
// The camera window also has a signal closing(), which the view connects to parent_closing by
// name. GUI thread only.

#include "KxImageBuffer.h"

#include <cstdint>
#include <memory>

class KX_comm;

class CameraVideoHost {
public:
    virtual ~CameraVideoHost();

    // Gives a frame back to the camera's stream receiver.
    virtual void release_buffer(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> buffer) = 0;
    // Set once the window's offline and shutdown sequence has begun.
    virtual bool is_shutting_down() const = 0;
    // The camera's address key (0xFFFFFFFF without camera information).
    virtual uint32_t get_ip_addr() const = 0;
    // The hub the window follows; null when none.
    virtual KX_comm* hub() const = 0;
};
