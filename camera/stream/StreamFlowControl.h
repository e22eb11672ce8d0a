#pragma once

// Flow control of one camera's stream: asks the camera to pause (0xD314 := 16) when the receiver's
// free buffers are down to the back-off level or the pool is low, and to resume (0xD314 := 32)
// once more than the resume level are free and the pool is no longer low; raises the camera's
// packet delay (0x0D08) in two stages when memory runs out. All writes go unacknowledged through
// the camera's control socket. Runs on the receiver's thread.

#include "FrameBufferStock.h"
#include "StreamControlPort.h"

#include <cstdint>

namespace KX_STREAM {

class StreamFlowControl {
public:
    static constexpr uint32_t GIGE_REG_STREAM_CONTROL = 0xD314;
    static constexpr uint32_t GIGE_REG_SCPD0 = 0x0D08;
    static constexpr uint32_t STREAM_CONTROL_PAUSE = 16;
    static constexpr uint32_t STREAM_CONTROL_RESUME = 32;
    static constexpr uint32_t DELAY_STAGE_STEP = 100;
    // The second delay stage without force only after more than this many emergency buffers.
    static constexpr int FORCE_FREE_EMERGENCY_BUFFERS = 500;

    // Which caller runs the resume test; selects its log line.
    enum class ResumeTrigger { BufferReturned, Requested, Timer };

    StreamFlowControl(StreamControlPort* control, const FrameBufferStock& stock);

    // The pause test. True when it has just paused the stream.
    bool check_pause();
    // The resume test. True when it has just resumed the stream.
    bool test_resume(ResumeTrigger trigger);
    // One packet-delay step: stage 0 -> 1 always, 1 -> 2 only when forced or after more than 500
    // emergency buffers.
    void handle_emergency_delay(bool force);
    // A new stream: the camera's normal packet delay, stage 0 (nothing is written).
    void start(uint32_t packet_delay_base);

    bool paused() const { return paused_; }
    int delay_stage() const { return delay_stage_; }
    // The packet delay the camera runs with now: base, base + 100 or base + 200.
    int packet_delay() const;

private:
    void write(uint32_t reg, uint32_t value);

    StreamControlPort* control_;
    const FrameBufferStock& stock_;
    bool paused_ = false;
    int delay_stage_ = 0;
    uint32_t packet_delay_base_ = 0;
};

}  // namespace KX_STREAM
