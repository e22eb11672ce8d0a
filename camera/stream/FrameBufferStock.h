#pragma once

// The stream receiver's stock of frame buffers: the free list (empty buffers ready for the next
// frames), the received queue (finished frames, oldest first), the buffer count with the pause and
// resume thresholds derived from it, the emergency count and the low-water mark of the free list.
//
// Buffers move free list -> active block (held by the receiver) -> received queue -> holder (video
// view, save engine) -> free list. The free-list mutex guards the free list and the received mutex
// the received queue; the two are never held together, so buffers may be taken and given back on
// any thread. Counts and thresholds change on the receiver's thread only.

#include "KxImageBuffer.h"

#include <QString>

#include <deque>
#include <memory>
#include <mutex>

namespace KX_STREAM {

class FrameBufferStock {
public:
    using BufferPtr = std::unique_ptr<KX_MEMPOOL::KxImageBuffer>;

    static constexpr int INITIAL_BUFFERS = 256;
    static constexpr int EMERGENCY_BATCH = 100;
    static constexpr int MAX_EMERGENCY_BUFFERS = 1000;

    struct Thresholds {
        int backoff = 0;
        int resume = 0;
    };
    // Back-off level B = count x 0.25 (single precision, truncated); resume level B + (count - B) / 2.
    static Thresholds thresholds_for(int buffer_count);

    FrameBufferStock() = default;
    // Destroys every buffer still in the free list or the received queue (their reservations are
    // released); buffers that holders own at that time are theirs to destroy.
    ~FrameBufferStock();
    FrameBufferStock(const FrameBufferStock&) = delete;
    FrameBufferStock& operator=(const FrameBufferStock&) = delete;

    // Brings the free list to `count` buffers (destroying from the front, or creating), sets the
    // buffer count to the free-list size and recomputes the thresholds. The number reached.
    int fill_free_list(int count);
    // Adds up to EMERGENCY_BATCH new buffers: false when the emergency budget is spent or none
    // could be created (the log says which). Updates the counts and thresholds.
    bool add_emergency_batch();

    BufferPtr take_free();
    void give_free(BufferPtr buffer);
    void queue_received(BufferPtr buffer);
    BufferPtr take_received();
    // Every queued frame goes back to the free list with its reservation released; `operation`
    // names the caller in the trace lines.
    void recycle_received(const QString& operation);

    int free_count() const;
    int received_count() const;
    int buffer_count() const { return buffer_count_; }
    int backoff_level() const { return backoff_level_; }
    int resume_level() const { return resume_level_; }
    int emergency_count() const { return emergency_count_; }
    int min_free() const { return min_free_; }
    // Low-water mark back to the buffer count.
    void reset_min_free() { min_free_ = buffer_count_; }
    // Takes the free-list size into the low-water mark when it is lower.
    void note_free_level();

private:
    void update_thresholds();

    mutable std::mutex free_mutex_;
    std::deque<BufferPtr> free_list_;
    mutable std::mutex received_mutex_;
    std::deque<BufferPtr> received_;
    int buffer_count_ = 0;
    int backoff_level_ = 0;
    int resume_level_ = 0;
    int emergency_count_ = 0;
    int min_free_ = INITIAL_BUFFERS - 1;
};

}  // namespace KX_STREAM
