#pragma once

// The record that describes one save: which frames, in which output type and encoding, to which
// destination, with which names and which extra files. A plain value: copied by value between the
// dialog, the save engine and the saver; the strings are implicitly shared.

#include "KxSaverTypes.h"

#include <QString>

#include <cstdint>

namespace KX_SAVER {

struct SAVE_PARAMS {
    int32_t clip_end = 0;      // last frame of the range, relative to frame_offset
    int32_t clip_start = 0;    // first frame of the range, relative to frame_offset
    uint32_t frame_end = 0;    // frame_offset + clip_end
    uint32_t frame_start = 0;  // frame_offset + clip_start
    uint32_t jpeg_quality = 0; // percent the camera uses for JPEG frames
    uint32_t h264_quality = 0; // percent (MP4 only)
    uint32_t h264_speed = 0;   // preset 0 to 3
    bool h264_enable_all_keyframes = false;
    bool create_xml = false;
    bool spare_flag = false;
    bool use_camera_name = false;
    bool use_camera_range = false;
    bool burn_overlay = false;
    int32_t destination = DESTINATION_PC; // -1: the PC; otherwise the camera medium
    QString media_label;
    uint32_t playback_rate = 30;          // frames per second of AVI and MP4 files (1 to 999)
    STREAM_TYPE stream_type = UNKNOWN;
    IMAGE_TYPE image_input_type = NO_IMAGE;
    IMAGE_TYPE image_output_type = NO_IMAGE;
    bool raw_input = false;
    bool save_metadata_cfg = false;
    bool save_pfmd = false;
    int32_t frame_offset = 0;
    QString comment;
    QString dest_path;
    QString tag;

    // clip_end - clip_start + 1; 0 for an inverted range.
    uint32_t frameCount() const
    {
        const int64_t n = int64_t(clip_end) - int64_t(clip_start) + 1;
        return n > 0 ? uint32_t(n) : 0u;
    }
};

}  // namespace KX_SAVER
