/*
 * Keeps per-pixel sums in step with a queue of frames, so adding a frame costs at most one
 * subtraction and one addition per pixel, whatever the window length. setParameters must come
 * first: without its sums, addFrame only frees what it is given. Output starts once the queue
 * holds a full window. Queue and sums change together under instance_mutex; the gain is atomic and
 * needs no lock.
 */
#include "KxDUZMotionAmpl.h"

#include "KxLogger.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace TVK_DUZ {

void KxDUZMotionAmpl::FreeDeleter::operator()(uint8_t* frame) const
{
    std::free(frame);
}

int32_t KxDUZMotionAmpl::windowFor(double framerate, double minFreqOfInterest)
{
    if (!std::isfinite(framerate) || !std::isfinite(minFreqOfInterest) || framerate <= 0 || minFreqOfInterest <= 0)
        return 0;
    // 100 frames per second at 3 Hz gives trunc(33.3) = 33 frames a period, so a window of 99.
    const double cycles = std::trunc(framerate / minFreqOfInterest);
    if (cycles == 0)
        return 1;
    const double window = NUM_CYCLES_REQD * cycles;
    if (!(window <= double(std::numeric_limits<int32_t>::max())))
        return 0;
    return int32_t(window);
}

KxDUZMotionAmpl::~KxDUZMotionAmpl()
{
    reset();
}

void KxDUZMotionAmpl::setParameters(double framerate, double minFreqOfInterest, int32_t frameWidth,
                                    int32_t frameHeight, double factor)
{
    width = frameWidth;
    height = frameHeight;
    ampl_factor.store(factor, std::memory_order_relaxed);
    ref_window = windowFor(framerate, minFreqOfInterest);
    sum_frame.reset(width > 0 && height > 0 ? new uint32_t[pixels()] : nullptr);
    // Must follow the allocation, which leaves the sums uninitialised; reset() zeroes them.
    reset();
}

void KxDUZMotionAmpl::reset()
{
    std::lock_guard lock(instance_mutex);
    ref_frame_queue.clear();
    if (sum_frame)
        std::memset(sum_frame.get(), 0, pixels() * sizeof(uint32_t));
}

void KxDUZMotionAmpl::addFrame(uint8_t* frame)
{
    // Owned before anything can return, so each exit frees the frame or queues it.
    Frame owned(frame);
    std::lock_guard lock(instance_mutex);
    if (!sum_frame || ref_window <= 0) {
        KX_LOG::KxLogger::factory()->kx_log(7, "%s: unexpectedly null summer!", "addFrame");
        return;  // the frame is released with `owned`
    }
    const size_t count = pixels();
    uint32_t* const sums = sum_frame.get();
    // A full window drops its oldest frame first, so the queue never exceeds ref_window and the
    // sums cover exactly the queued frames.
    if (availableLocked()) {
        const uint8_t* oldest = ref_frame_queue.front().get();
        for (size_t i = 0; i < count; ++i)
            sums[i] -= oldest[i];
        ref_frame_queue.pop_front();
    }
    for (size_t i = 0; i < count; ++i)
        sums[i] += frame[i];
    ref_frame_queue.push_back(std::move(owned));
}

bool KxDUZMotionAmpl::amplifyAvailable()
{
    std::lock_guard lock(instance_mutex);
    return availableLocked();
}

bool KxDUZMotionAmpl::getReference(uint8_t* refFrame)
{
    std::lock_guard lock(instance_mutex);
    if (!availableLocked())
        return false;
    const size_t count = pixels();
    const uint32_t window = uint32_t(ref_window);
    for (size_t i = 0; i < count; ++i)
        refFrame[i] = uint8_t(sum_frame[i] / window);
    return true;
}

bool KxDUZMotionAmpl::amplifyFrame(uint8_t* ampFrame)
{
    std::vector<uint8_t> reference(pixels());
    // Called before locking because getReference takes the same non-recursive mutex.
    if (!getReference(reference.data())) {
        KX_LOG::KxLogger::factory()->kx_log(7, "%s: Unable to get the reference frame!", "amplifyFrame");
        return false;
    }
    std::lock_guard lock(instance_mutex);
    if (ref_frame_queue.empty())
        return false;
    const uint8_t* const newest = ref_frame_queue.back().get();
    const uint8_t* const ref = reference.data();
    const double factor = ampl_factor.load(std::memory_order_relaxed);
    const int64_t count = int64_t(pixels());
#pragma omp parallel for schedule(static) if (count >= 16384)
    for (int64_t i = 0; i < count; ++i) {
        // Pixels at or below the reference get d = 0 and stay unchanged at a finite factor. With
        // newest 120, reference 100 and factor 2.5, d = 20 and the result is 170.
        const uint8_t d = minus_floor(newest[i], ref[i]);
        // The gain is clamped to what a byte can take; a negative factor darkens down to 0.
        double value = double(newest[i]) + std::trunc(double(d) * factor);
        // The negated test also catches NaN (0 times an infinite factor), which keeps the original
        // pixel.
        if (!(value >= 0))
            value = value < 0 ? 0 : newest[i];
        ampFrame[i] = value > 255 ? 255 : uint8_t(value);
    }
    return true;
}

}  // namespace TVK_DUZ
