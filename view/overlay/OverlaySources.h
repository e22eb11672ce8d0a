#pragma once

// Where the information overlays take their values from, behind small interfaces so that the view
// does not depend on the camera window, its status strip or the playback windows (which own the
// view):
//   OverlayStatusStrip  the status strip (CameraInfo) of a camera or playback window
//   OverlayCamera       the camera window (CameraMDI): register cache, camera record, frame times
//   OverlayWindow       the window that holds a video view: its current frame, its strip, its
//                       capture metadata and camera (either may be absent), its review clip
// The capture metadata of a playback window is its PlaybackMetaInfo's model
// (METADATA::PlaybackMetadata), which answers through the widget's own virtual operations.
//
// GUI thread only.

#include <QString>

#include <cstdint>

namespace KX_COMM {
struct KX_CAMERA_INFO;
}
namespace METADATA {
class PlaybackMetadata;
}

class OverlayStatusStrip {
public:
    virtual ~OverlayStatusStrip();

    // The current text of one label of the strip (empty when empty).
    virtual QString get_camera_name() const = 0;
    virtual QString get_exposure_text() const = 0;
    virtual QString get_gain_text() const = 0;
    virtual QString get_markers_text() const = 0;
    virtual QString get_roi_text() const = 0;
    virtual QString get_sync_text() const = 0;
    virtual QString get_time_source_text() const = 0;
    virtual QString get_time_text() const = 0;
    virtual QString get_trigger_text() const = 0;
    // The frame-rate label as a decimal int; 0 when empty or not a number.
    virtual int get_frame_rate() const = 0;
    // The video-trigger values of the last per-frame record the strip showed.
    virtual uint32_t vt_flags() const = 0;
    virtual uint32_t vt_change_count() const = 0;
    virtual float vt_change_percent() const = 0;
};

class OverlayCamera {
public:
    virtual ~OverlayCamera();

    virtual uint32_t read_camera_cache(uint32_t reg, bool* fresh) const = 0;
    // The camera's discovery record; null before the window is attached to a camera.
    virtual KX_COMM::KX_CAMERA_INFO* get_camera_info() const = 0;
    virtual QString get_mac_address() const = 0;
    virtual QString get_software_version() const = 0;
    // A frame's time in seconds; 0 while no record is at hand (one is then asked for).
    virtual double get_frame_time(uint32_t frame) = 0;
    // Whether the window holds the per-frame record (or the trigger time) of a frame, so that
    // get_frame_time answers from it without asking the camera.
    virtual bool has_frame_time(uint32_t frame) const = 0;
    // The capture record's time stamp in seconds; 0 without record.
    virtual double get_capture_time_stamp() const = 0;
    // The trigger time the window keeps (0 until computed).
    virtual double get_trigger_time() const = 0;
};

class OverlayWindow {
public:
    virtual ~OverlayWindow();

    // The frame the window shows (a camera window: its review strip's current frame).
    virtual uint32_t overlay_current_frame() const = 0;
    virtual OverlayStatusStrip* overlay_status_strip() const = 0;
    // The capture metadata (playback windows); null for a camera window.
    virtual METADATA::PlaybackMetadata* overlay_metadata() const { return nullptr; }
    // The camera window; null for a playback window.
    virtual OverlayCamera* overlay_camera() { return nullptr; }
    // The current frame, clip start and clip end of the review strip, relative to the trigger
    // frame; false (all three untouched) without a review strip.
    virtual bool overlay_clip_values(int* current, int* start, int* end) const = 0;
};
