#pragma once

#include "FrameSource.h"

#include <QJsonObject>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace emu {

// Makes the frames of a camera's stream on threads of their own, a few ahead of the sending, so
// that the camera keeps answering its control channel while a large frame is rendered and encoded, a
// block of records is built or a 20 MiB session block is packed: a real camera answers its
// registers whatever its stream is doing.
//
// The source is made on the main loop from the registers as they stand (a snapshot: the workers
// never touch the register map or any other state of the main loop) and handed over whole with
// start(). From then on a worker calls its next() and works out each frame's SHA-256; the main loop
// takes the frames in order with take(). The queue holds at most `ahead` frames; when it is full
// the workers wait. A source whose frames are independent of each other (FrameSource::claim(), the
// live scene) has them made by every worker at once, one frame each, and they are taken in the
// order they were claimed: a live stream at gigabit rate needs about a hundred frames a second,
// more than one thread renders, encodes and digests. Other sources are made by one worker at a
// time, in order. A start() or stop() drops every frame made for the source before it at once, and
// a frame still being made for it is finished by its worker and thrown away: neither waits for a
// render, so a stop never sends a frame made before it and an abort is answered at once.
//
// All public functions run on the main loop; `ready` runs on a worker, after a frame or the end of
// the current source can be taken (it should only post a call to the main loop).
class FrameProducer {
public:
    enum class Take { Frame, Pending, End };

    // `workers` threads (at least one); default_workers() suits a live stream at gigabit rate.
    FrameProducer(QString thread_name, std::function<void()> ready, int workers = 1);
    ~FrameProducer(); // drops the source, waits for the renders still running and ends the threads
    static int default_workers();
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

    // A frame finished out of turn, or the end (more false), waiting for the frames claimed before it.
    struct Finished {
        bool more = false;
        Made made;
        QJsonObject summary;
    };

    void run();
    bool may_make() const; // under mutex

    std::function<void()> ready;
    const std::size_t worker_count;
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
    // Frames of the current source claimed, and taken into `made` (or its end), so far; those
    // finished in between wait in `finished` by their claim; `making` counts the frames being made
    // for any source.
    uint64_t claimed = 0;
    uint64_t published = 0;
    std::map<uint64_t, Finished> finished;
    int making = 0;
    bool parallel = false; // the current source's frames are claimed
    bool claims_ended = false; // a claimed frame gave the end: no more claims
    bool ended = false;
    QJsonObject end_summary;
    uint64_t dropped_frames = 0;
    bool quit = false;

    std::vector<std::thread> workers; // last: started once everything above is built
};

} // namespace emu
