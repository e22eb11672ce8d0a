/*
 * Throttles a camera through register writes when the receiver's free buffers or the memory pool
 * run low. check_pause() and test_resume() flip paused_ in turn, so repeated calls while the
 * shortage lasts send one pause, and a resume follows only a pause. handle_emergency_delay() works
 * apart from them and steps delay_stage_ upward; start() returns it to 0 for the next stream.
 */
#include "StreamFlowControl.h"

#include "KxMemoryPool.h"
#include "Logger.h"

namespace KX_STREAM {

using KX_MEMPOOL::KxMemoryPool;

StreamFlowControl::StreamFlowControl(StreamControlPort* control, const FrameBufferStock& stock)
    : control_(control)
    , stock_(stock)
{
}

// Dereferences control_ unchecked, so callers must have tested it for null.
void StreamFlowControl::write(uint32_t reg, uint32_t value)
{
    control_->write_reg(control_->camera_key(), reg, value, false, false);
}

void StreamFlowControl::start(uint32_t packet_delay_base)
{
    packet_delay_base_ = packet_delay_base;
    delay_stage_ = 0;
}

bool StreamFlowControl::check_pause()
{
    if (paused_)
        return false;
    const int free = stock_.free_count();
    const bool pool_low = KxMemoryPool::IsPoolLow();
    // Either shortage is enough to pause. With a back-off level of 10, 10 free buffers pause the
    // stream and 11 do not, unless the pool is low.
    if (free > stock_.backoff_level() && !pool_low)
        return false;
    KX_LOG_DEBUG() << "PAUSE. imageBufferFreeList:" << free << "backoff:" << stock_.backoff_level() << "KxMemoryPool:" << KxMemoryPool::GetFreeBlockCount()
                   << "IsPoolLow:" << (pool_low ? "true" : "false");
    // Offline, nothing can be written, but the receiver counts itself paused all the same.
    if (control_ && !control_->is_offline())
        write(GIGE_REG_STREAM_CONTROL, STREAM_CONTROL_PAUSE);
    // Blocks further pause requests until test_resume() clears it.
    paused_ = true;
    return true;
}

bool StreamFlowControl::test_resume(ResumeTrigger trigger)
{
    if (!paused_) {
        if (trigger == ResumeTrigger::Requested)
            KX_LOG_DEBUG() << "Stream is not paused.";
        return false;
    }
    // The comparison below is strict: with a resume level of 20, 20 free buffers stay paused and
    // 21 resume, if the pool allows it.
    const int free = stock_.free_count();
    if (trigger == ResumeTrigger::Requested)
        KX_LOG_DEBUG() << "RESUME level:" << stock_.resume_level() << "imageBufferFreeList:" << free;
    // Resume only when both reasons to pause are gone: enough free buffers and a pool that is no
    // longer low (a pool emptied by other holders would pause the camera again at the next leader).
    if (free <= stock_.resume_level() || KxMemoryPool::IsPoolLow())
        return false;
    if (trigger != ResumeTrigger::Requested)
        KX_LOG_DEBUG() << "RESUME. imageBufferFreeList:" << free << "resume_level:" << stock_.resume_level();
    if (control_)
        write(GIGE_REG_STREAM_CONTROL, STREAM_CONTROL_RESUME);
    paused_ = false;
    return true;
}

void StreamFlowControl::handle_emergency_delay(bool force)
{
    if (!control_) {
        KX_LOG_DEBUG() << "zcp_socket is null.";
        return;
    }
    switch (delay_stage_) {
    case 0: {
        // Both stages add to the base, not to the last delay: base 400 gives 500, then 600.
        const uint32_t delay = packet_delay_base_ + DELAY_STAGE_STEP;
        write(GIGE_REG_SCPD0, delay);
        delay_stage_ = 1;
        KX_LOG_DEBUG() << "Increasing delay (stage 1) to camera:" << delay;
        break;
    }
    case 1: {
        // Leaving here keeps stage 1, so a later call tests again; 500 emergency buffers are not
        // enough, 501 are.
        if (!force && stock_.emergency_count() <= FORCE_FREE_EMERGENCY_BUFFERS)
            break;
        const uint32_t delay = packet_delay_base_ + 2 * DELAY_STAGE_STEP;
        write(GIGE_REG_SCPD0, delay);
        delay_stage_ = 2;
        KX_LOG_DEBUG() << "Increasing delay (stage 2) to camera:" << delay;
        break;
    }
    // Top stage: nothing more is written until start() resets the stage.
    case 2:
        break;
    default:
        KX_LOG_DEBUG() << "Unknown emergency delay value:" << delay_stage_;
        break;
    }
}

// Repeats the sums of handle_emergency_delay() rather than storing the written value, so the two
// must change together.
int StreamFlowControl::packet_delay() const
{
    switch (delay_stage_) {
    case 0:
        return static_cast<int>(packet_delay_base_);
    case 1:
        return static_cast<int>(packet_delay_base_ + DELAY_STAGE_STEP);
    case 2:
        return static_cast<int>(packet_delay_base_ + 2 * DELAY_STAGE_STEP);
    default:
        return 0;
    }
}

}  // namespace KX_STREAM
