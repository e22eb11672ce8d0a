#pragma once

// A playback window as the histogram dock sees it: its capture metadata, its pixel format, the raw
// bytes of its current frame, its video view and the camera name of its information strip.
//
// Header only, so that the playback windows implement it without linking the dock. GUI thread only.

#include <QByteArray>
#include <QString>

#include <cstdint>

class CameraVideo;

class HistoPlaybackSource {
public:
    virtual ~HistoPlaybackSource() = default;
    // False when the file has no capture metadata.
    virtual bool has_metadata() const = 0;
    virtual bool metadata_is_color() const = 0;
    virtual int metadata_width() const = 0;
    virtual int metadata_height() const = 0;
    // The capture's pixel format code; 2 without metadata.
    virtual int8_t pixel_format() const = 0;
    // The raw bytes of the current frame; empty for an ordinary playback window.
    virtual QByteArray raw_frame() const = 0;
    virtual CameraVideo* video_view() const = 0;
    virtual QString strip_camera_name() const = 0;
};
