/*
 * Moves frame buffers between a free list and a received queue, and derives from the buffer count
 * the levels at which the receiver pauses and resumes. Each take or give locks just one list for
 * one pointer move, so holders on other threads are hardly delayed. Refilling and emergency growth
 * change the count and recompute both levels before returning. An empty list yields null rather
 * than waiting, and null buffers handed in are ignored.
 */
#include "FrameBufferStock.h"

#include "Logger.h"

#include <exception>

namespace KX_STREAM {

namespace {

// A buffer destroyed by the stock ends its life in order: no "before its time" line.
void destroy(FrameBufferStock::BufferPtr buffer)
{
    if (buffer) {
        buffer->ClearLiveFlag();
        buffer.reset();
    }
}

}  // namespace

// The resume level lies halfway between the back-off level and the full count, so a stream that
// paused does not restart on the first returned buffer. For 256 buffers the back-off level is 64
// and the resume level 64 + 192 / 2 = 160.
FrameBufferStock::Thresholds FrameBufferStock::thresholds_for(int buffer_count)
{
    Thresholds t;
    t.backoff = static_cast<int>(static_cast<float>(buffer_count) * 0.25f);
    t.resume = t.backoff + (buffer_count - t.backoff) / 2;
    return t;
}

FrameBufferStock::~FrameBufferStock()
{
    // Both lists are swapped out under their mutex and destroyed after it is released, so no
    // buffer's destructor runs with a lock held.
    std::deque<BufferPtr> received;
    {
        std::lock_guard lock(received_mutex_);
        received.swap(received_);
    }
    for (auto& buffer : received)
        destroy(std::move(buffer));
    std::deque<BufferPtr> free_list;
    {
        std::lock_guard lock(free_mutex_);
        free_list.swap(free_list_);
    }
    for (auto& buffer : free_list)
        destroy(std::move(buffer));
}

void FrameBufferStock::update_thresholds()
{
    const Thresholds t = thresholds_for(buffer_count_);
    backoff_level_ = t.backoff;
    resume_level_ = t.resume;
}

// Only buffers in the free list are counted: those queued or with a holder at this time are left
// out of the new buffer count. When creation fails or throws, the buffers made so far stay and the
// levels follow the smaller number.
int FrameBufferStock::fill_free_list(int count)
{
    int reached = 0;
    {
        std::lock_guard lock(free_mutex_);
        while (static_cast<int>(free_list_.size()) > count) {
            destroy(std::move(free_list_.front()));
            free_list_.pop_front();
        }
        try {
            while (static_cast<int>(free_list_.size()) < count) {
                BufferPtr buffer = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
                if (!buffer)
                    break;
                free_list_.push_back(std::move(buffer));
            }
        } catch (const std::exception&) {
        }
        reached = static_cast<int>(free_list_.size());
    }
    if (reached < count) {
        KX_LOG_DEBUG() << "Unable to allocate image buffer.  Needed: " << count << " buffers - adjusting to: " << reached << ".";
    }
    buffer_count_ = reached;
    update_thresholds();
    return reached;
}

bool FrameBufferStock::add_emergency_batch()
{
    if (emergency_count_ >= MAX_EMERGENCY_BUFFERS) {
        KX_LOG_FATAL() << "Maximum emergency buffer allocation reached!";
        return false;
    }
    int added = 0;
    try {
        for (; added < EMERGENCY_BATCH; ++added) {
            BufferPtr buffer = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
            if (!buffer)
                break;
            // The lock is taken per buffer, after its creation, so other threads can take and give
            // buffers while the batch is being allocated.
            std::lock_guard lock(free_mutex_);
            free_list_.push_back(std::move(buffer));
        }
    } catch (const std::exception& e) {
        KX_LOG_DEBUG() << "Allocation exception for IMAGE_BUFFER:" << e.what();
    }
    if (added == 0)
        return false;
    buffer_count_ += added;
    // The budget is charged a whole batch even when fewer buffers were made, so at most ten calls
    // succeed. The buffer count grows by the real number: 256 plus a full batch gives 356, with
    // levels 89 and 89 + 267 / 2 = 222.
    emergency_count_ += EMERGENCY_BATCH;
    update_thresholds();
    KX_LOG_DEBUG() << "emergency_allocation:" << emergency_count_ << "num_buf:" << buffer_count_ << "backoff:" << backoff_level_
                   << "resume:" << resume_level_;
    return true;
}

FrameBufferStock::BufferPtr FrameBufferStock::take_free()
{
    std::lock_guard lock(free_mutex_);
    if (free_list_.empty())
        return nullptr;
    BufferPtr buffer = std::move(free_list_.front());
    free_list_.pop_front();
    return buffer;
}

void FrameBufferStock::give_free(BufferPtr buffer)
{
    if (!buffer)
        return;
    std::lock_guard lock(free_mutex_);
    free_list_.push_back(std::move(buffer));
}

void FrameBufferStock::queue_received(BufferPtr buffer)
{
    if (!buffer)
        return;
    std::lock_guard lock(received_mutex_);
    received_.push_back(std::move(buffer));
}

FrameBufferStock::BufferPtr FrameBufferStock::take_received()
{
    std::lock_guard lock(received_mutex_);
    if (received_.empty())
        return nullptr;
    BufferPtr buffer = std::move(received_.front());
    received_.pop_front();
    return buffer;
}

void FrameBufferStock::recycle_received(const QString& operation)
{
    KX_LOG_DEBUG() << "RESOURCES: imageBufferRecvList.size(): " << received_count() << "imageBufferFreeList.size(): " << free_count();
    const QString trace = QStringLiteral("[%1-RECYCLING]").arg(operation);
    // Each call locks and unlocks the received queue before give_free() locks the free list, so
    // the two mutexes never overlap. Frames queued while the loop runs are recycled too.
    while (BufferPtr buffer = take_received()) {
        buffer->LogMyId(&trace);
        KX_MEMPOOL::KxMemoryResourcePtr resource = buffer->DetachImageData();
        if (!resource)
            KX_LOG_DEBUG() << "[RESOURCE EMPTY] memDataPtr was nullptr!";
        // The image memory is let go before the buffer is offered again, so whoever takes it finds
        // no old frame attached.
        resource.reset();
        give_free(std::move(buffer));
    }
}

int FrameBufferStock::free_count() const
{
    std::lock_guard lock(free_mutex_);
    return static_cast<int>(free_list_.size());
}

int FrameBufferStock::received_count() const
{
    std::lock_guard lock(received_mutex_);
    return static_cast<int>(received_.size());
}

void FrameBufferStock::note_free_level()
{
    const int free = free_count();
    // The mark only falls here; reset_min_free() is what raises it again.
    if (free < min_free_)
        min_free_ = free;
}

}  // namespace KX_STREAM
