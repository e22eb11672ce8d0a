#pragma once

#include "FrameSource.h"

#include <QJsonObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace emu {

// Makes the frames of a camera's stream on a thread of its own, a few ahead of the sending, so that
// the camera keeps answering its control channel while a large frame is rendered and encoded, a
// block of records is built or a 20 MiB session block is packed: a real camera answers its
// registers whatever its stream is doing.
//
// The source is made on the main loop from the registers as they stand (a snapshot: the worker never
// touches the register map or any other state of the main loop) and handed over whole with start().
// From then on the worker calls its next() and works out each frame's SHA-256; the main loop takes
// the frames in order with take(). The queue holds at most `ahead` frames; when it is full the
// worker waits. A start() or stop() drops every frame made for the source before it at once, and a
// frame still being made for it is finished by the worker and thrown away: neither waits for a
// render, so a stop never sends a frame made before it and an abort is answered at once.
//
// All public functions run on the main loop; `ready` runs on the worker, after a frame or the end of
// the current source can be taken (it should only post a call to the main loop).
class FrameProducer {
public:
    enum class Take { Frame, Pending, End };

    FrameProducer(QString thread_name, std::function<void()> ready);
    ~FrameProducer(); // drops the source, waits for a render still running and ends the thread
    FrameProducer(const FrameProducer&) = delete;
    FrameProducer& operator=(const FrameProducer&) = delete;

    // Replaces the source (nullptr: none) and starts making its frames.
    void start(std::unique_ptr<FrameSource> source, std::size_t ahead = 2);
    void stop();
    bool active() const { return current != nullptr; }

    // The next frame of the source in order, Pending while the worker is still making it (`ready`
    // follows), or End once the source has no more, with its summary.
    Take take(StreamFrame& frame, QJsonObject* summary);
    // Waits at most timeout_ms until take() would give a frame or the end; false when it still
    // would not (or no source is set).
    bool wait_for_frame(int timeout_ms) const;
    // Where the source stands after the last frame taken (the next one it would send), when it says.
    std::optional<uint32_t> position() const { return taken_position; }
    // The frame drawn again at another size (the stream fault resize); made on the caller's thread
    // from what the source was made with, which next() does not change.
    std::optional<StreamFrame> resized(const StreamFrame& frame, int width, int height) const;

    // Frames made ahead and thrown away by a start() or stop().
    uint64_t dropped() const;

private:
    struct Made {
        StreamFrame frame;
        std::optional<uint32_t> position;
    };

    void run();

    std::function<void()> ready;
    // The source as the main loop sees it (resized); the worker keeps its own reference while it
    // makes a frame, so a source dropped mid-render lives until that render ends.
    std::shared_ptr<FrameSource> current;
    std::optional<uint32_t> taken_position;

    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable made_one; // a frame or the end can be taken
    // guarded by mutex
    std::shared_ptr<FrameSource> job;
    uint64_t generation = 0;
    std::size_t ahead = 2;
    std::deque<Made> made;
    bool ended = false;
    QJsonObject end_summary;
    uint64_t dropped_frames = 0;
    bool quit = false;

    std::thread worker; // last: started once everything above is built
};

} // namespace emu
