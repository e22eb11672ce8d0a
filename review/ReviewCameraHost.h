#pragma once

// What the review strip needs of its camera window. The camera window implements it and hands it to
// the strip; tests use fakes. Without a host the strip is in no camera window (a playback window's
// strip in player mode). GUI thread only.

#include <QList>
#include <QStringList>

#include <cstdint>

class ReviewCameraHost {
public:
    virtual ~ReviewCameraHost() = default;

    // Older camera generation (UDP stream, six I/O signals on the graphs).
    virtual bool is_vardo() const = 0;
    virtual uint32_t read_camera_cache(uint32_t reg, bool* ok) const = 0;
    virtual void write_camera_register(uint32_t reg, uint32_t value) = 0;
    // Status of the last write of reg (0 = accepted), taken once.
    virtual uint32_t take_write_status(uint32_t reg) = 0;
    virtual void start_camera_read_reg(uint32_t reg) = 0;
    // Reads regs in order; the window reports the group's last register when it is complete. False
    // when the group cannot be made.
    virtual bool read_camera_registers(const QList<uint32_t>& regs) = 0;
    // Drops a pending group that completes with last_reg.
    virtual void remove_register_group(uint32_t last_reg) = 0;
    virtual void invalidate_cache(uint32_t reg) = 0;

    // The window's image stream: whether it is ready, exists, and its playback states.
    virtual bool is_stream_ready() const = 0;
    virtual bool has_stream() const = 0;
    virtual bool is_stream_paused() const = 0;
    virtual bool is_single_frame_pending() const = 0;
    virtual bool is_stream_playback() const = 0;
    // Streams the camera's playback into the window's video view.
    virtual void attach_to_playback(bool forward) = 0;

    // Newer generation: the names of I/O channels 0, 1 and 2 as the recording controls label them.
    virtual QStringList io_signal_names() const = 0;
};
