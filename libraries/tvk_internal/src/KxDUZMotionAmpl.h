// Motion amplifier: keeps a moving per-pixel sum over a window of the last W 8-bit frames, derives the
// reference (moving average) frame from it, and brightens each pixel of the newest frame by a multiple
// of the amount by which it exceeds the reference. W spans NUM_CYCLES_REQD periods of the lowest
// frequency of interest.
//
// Frames are added on one thread while amplified or reference frames are fetched on another; the
// window and the sums are guarded by instance_mutex.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace TVK_DUZ {

class KxDUZMotionAmpl {
public:
    static constexpr int32_t NUM_CYCLES_REQD = 3;

    // The window length in frames for the parameters, or 0 when they are not usable (a rate or minimum
    // frequency that is not a positive finite number, or a window beyond 31 bits).
    static int32_t windowFor(double framerate, double minFreqOfInterest);

    KxDUZMotionAmpl() = default;
    ~KxDUZMotionAmpl();
    KxDUZMotionAmpl(const KxDUZMotionAmpl&) = delete;
    KxDUZMotionAmpl& operator=(const KxDUZMotionAmpl&) = delete;

    // Configures the window and empties it. Callers validate the parameters first (windowFor, and a
    // positive width x height that fits in 31 bits).
    void setParameters(double framerate, double minFreqOfInterest, int32_t width, int32_t height, double factor);
    // Takes over frame (width x height bytes from malloc) and releases it with free() when it leaves
    // the window; also when the amplifier cannot take it.
    void addFrame(uint8_t* frame);
    bool amplifyAvailable();
    bool getReference(uint8_t* refFrame);
    bool amplifyFrame(uint8_t* ampFrame);
    int32_t getRefWindowSize() const { return ref_window; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    void setAmplificationFactor(double factor) { ampl_factor.store(factor, std::memory_order_relaxed); }

    static uint8_t minus_floor(uint8_t lhs, uint8_t rhs) { return rhs > lhs ? 0 : uint8_t(lhs - rhs); }
    static uint8_t plus_clip(uint8_t lhs, uint8_t rhs) { return lhs + rhs > 255 ? 255 : uint8_t(lhs + rhs); }

private:
    struct FreeDeleter {
        void operator()(uint8_t* frame) const;
    };
    using Frame = std::unique_ptr<uint8_t, FreeDeleter>;

    void reset();
    bool availableLocked() const { return ref_window > 0 && ref_frame_queue.size() >= size_t(ref_window); }
    size_t pixels() const { return size_t(width) * size_t(height); }

    std::atomic<double> ampl_factor{1.0};
    int32_t ref_window = 1;
    int32_t width = 0;
    int32_t height = 0;
    std::mutex instance_mutex;
    std::deque<Frame> ref_frame_queue;  // oldest first
    std::unique_ptr<uint32_t[]> sum_frame;
};

}  // namespace TVK_DUZ
