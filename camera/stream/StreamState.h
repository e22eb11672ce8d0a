#pragma once

// The states of a camera's stream channel, the stream image types the camera window routes frames
// by, and the camera registers that the stream state machine writes.

#include <cstdint>

namespace CAMERA_STREAM {

// The value is what a request carries.
enum StreamState : uint32_t {
    STATE_INIT = 0,
    STATE_LINK_NEGOTIATE = 1,
    STATE_LIVE = 2,
    STATE_PAUSE = 3,
    STATE_SINGLE_FRAME = 4,
    STATE_PLAYBACK = 5,
    STATE_SAVE_METADATA = 6,
    STATE_SAVE_SESSION = 7,
    STATE_SAVE_VIDEO = 8,
    STATE_COPY_FILES = 9,
    STATE_IDLE = 10,
};

// What a frame of the current state is for (CameraStream::get_stream_mode).
enum StreamImageType : uint32_t {
    STREAM_COPY_IMAGE = 0,
    STREAM_LIVE_IMAGE = 1,
    STREAM_RAW_METADATA = 2,
    STREAM_SAVE_IMAGE = 3,
    STREAM_SESSION_IMAGE = 4,
    STREAM_IDLE_IMAGE = 5,
    STREAM_DROP_IMAGE = STREAM_IDLE_IMAGE, // the camera window's name: frames of no transfer
};

// Values of the stream control register 0xD314 written by the state machine. Bits 4 to 7 belong
// to the stream receiver's flow control (16 pause, 32 resume).
enum StreamControl : uint32_t {
    STREAM_CONTROL_STOP = 0,
    STREAM_CONTROL_LIVE = 1,
    STREAM_CONTROL_PLAY_RANGE = 2,
    STREAM_CONTROL_SAVE_RANGE = 3,
    STREAM_CONTROL_SINGLE_FRAME = 4,
    STREAM_CONTROL_COPY_FILE = 5,
    STREAM_CONTROL_RESUME_PLAYBACK = 6,
    STREAM_CONTROL_RAW_METADATA = 7,
    STREAM_CONTROL_SESSION = 8,
};
constexpr uint32_t STREAM_CONTROL_FLOW_BITS = 0xF0;

namespace REG {
constexpr uint32_t SCP0_PORT = 0x0D00;
constexpr uint32_t SCPS0_PACKET_SIZE = 0x0D04;
constexpr uint32_t GIGE_REG_SCPD0 = 0x0D08;
constexpr uint32_t SCDA0_DESTINATION = 0x0D18;
constexpr uint32_t PLAYBACK_PERIOD = 0xB808;
constexpr uint32_t GIGE_REG_STREAM_FORMAT = 0xC294;
constexpr uint32_t GIGE_REG_STREAM_CONTROL = 0xD314;
constexpr uint32_t GIGE_REG_STREAM_FILEPATH = 0xD318;
constexpr uint32_t COPY_POSITION = 0xD518;
constexpr uint32_t CAMERA_STATE = 0xE854;
constexpr uint32_t START_FRAME = 0xE918;
constexpr uint32_t FIRST_FRAME = 0xE924;
constexpr uint32_t LAST_FRAME = 0xE928;
constexpr uint32_t FRAME_STEP = 0xE92C;
constexpr uint32_t GIGE_REG_STREAM_FRAME_DELAY = 0xE930;
} // namespace REG

// Bits of the packet-size register 0x0D04.
constexpr uint32_t PACKET_FIRE_TEST = 0x80000000;
constexpr uint32_t PACKET_DO_NOT_FRAGMENT = 0x40000000;

// Camera stream formats (0xC294) that a save-video request turns into JPEG frames.
constexpr uint32_t GIGE_STREAM_FORMAT_JPEG = 1;
constexpr uint32_t GIGE_STREAM_FORMAT_AVI = 5;
constexpr uint32_t GIGE_STREAM_FORMAT_MP4 = 8;

// GigE Vision acknowledge statuses the machine tells apart.
constexpr uint32_t GEV_STATUS_SUCCESS = 0;
constexpr uint32_t GEV_STATUS_BUSY = 0x8007;
constexpr uint32_t GEV_STATUS_WRONG_CONFIG = 0x800F;

} // namespace CAMERA_STREAM
