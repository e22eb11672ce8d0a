#include "FrameProducer.h"

#include "FrameDigest.h"

#include <pthread.h>

#include <algorithm>

namespace emu {

FrameProducer::FrameProducer(QString thread_name, std::function<void()> ready, int workers_wanted)
    : ready(std::move(ready))
    , worker_count(static_cast<std::size_t>(std::max(workers_wanted, 1)))
{
    // thread names are at most 15 bytes
    const QByteArray name = thread_name.toUtf8().left(15);
    for (std::size_t i = 0; i < worker_count; ++i) {
        workers.emplace_back([this] { run(); });
        pthread_setname_np(workers.back().native_handle(), name.constData());
    }
}

FrameProducer::~FrameProducer()
{
    {
        const std::lock_guard lock(mutex);
        quit = true;
        job.reset();
        made.clear();
        finished.clear();
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

int FrameProducer::default_workers()
{
    // A 1920 x 1080 live frame takes about 10 ms to draw, encode and digest; four threads make the
    // hundred a second of a gigabit stream with room to spare, and leave the machine's other half
    // to the program that receives them.
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
}

void FrameProducer::start(std::unique_ptr<FrameSource> source, std::size_t frames_ahead)
{
    current = std::move(source);
    taken_position = current ? current->position() : std::nullopt;
    {
        const std::lock_guard lock(mutex);
        ++generation;
        dropped_frames += made.size();
        for (const auto& [claim, frame] : finished)
            dropped_frames += frame.more ? 1 : 0;
        made.clear();
        finished.clear();
        claimed = 0;
        published = 0;
        claims_ended = false;
        ended = false;
        end_summary = {};
        job = current;
        parallel = current && current->independent_frames();
        ahead = std::max<std::size_t>(frames_ahead, 1);
    }
    wake.notify_all();
}

void FrameProducer::stop()
{
    start(nullptr);
}

FrameProducer::Take FrameProducer::take(StreamFrame& frame, QJsonObject* summary)
{
    if (!current)
        return Take::End;
    {
        const std::lock_guard lock(mutex);
        if (made.empty()) {
            if (!ended)
                return Take::Pending;
            *summary = end_summary;
            return Take::End;
        }
        frame = std::move(made.front().frame);
        if (made.front().position)
            taken_position = made.front().position;
        made.pop_front();
    }
    wake.notify_all();
    return Take::Frame;
}

bool FrameProducer::wait_for_frame(int timeout_ms) const
{
    if (!current)
        return false;
    std::unique_lock lock(mutex);
    return made_one.wait_for(
        lock, std::chrono::milliseconds(timeout_ms), [this] { return !made.empty() || ended; });
}

std::optional<StreamFrame> FrameProducer::resized(const StreamFrame& frame, int width, int height) const
{
    return current ? current->resized(frame, width, height) : std::nullopt;
}

uint64_t FrameProducer::dropped() const
{
    const std::lock_guard lock(mutex);
    return dropped_frames;
}

bool FrameProducer::may_make() const
{
    if (!job || ended || claims_ended)
        return false;
    // one frame at a time from a source that makes them in order; from one of independent frames,
    // one per worker, with what is made and waiting within `ahead` frames plus those being made
    if (!parallel)
        return making == 0 && made.size() < ahead;
    return made.size() + finished.size() + static_cast<std::size_t>(making) < ahead + worker_count;
}

void FrameProducer::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || may_make(); });
        if (quit)
            return;
        std::shared_ptr<FrameSource> source = job;
        const uint64_t made_for = generation;
        const uint64_t claim = claimed++;
        // claims are taken in order, under the lock; the work runs outside it
        FrameSource::Work work = parallel ? source->claim() : FrameSource::Work {};
        ++making;
        lock.unlock();

        Finished next;
        next.more = work ? work(next.made.frame) : source->next(next.made.frame);
        if (next.more) {
            if (!work)
                next.made.position = source->position();
            if (next.made.frame.digest.isEmpty())
                next.made.frame.digest = frame_digest(next.made.frame.bytes);
        } else if (work) {
            // other workers may be claiming from the source right now
            lock.lock();
            next.summary = source->summary();
            lock.unlock();
        } else {
            next.summary = source->summary();
        }
        // a source dropped meanwhile ends here, on this thread
        source.reset();

        lock.lock();
        --making;
        if (made_for != generation) {
            dropped_frames += next.more ? 1 : 0;
            wake.notify_all(); // a worker may wait for this one's turn to end
            continue;
        }
        if (ended) {
            // claimed behind the end of the source: never sent
            dropped_frames += next.more ? 1 : 0;
            wake.notify_all();
            continue;
        }
        if (!next.more)
            claims_ended = true;
        finished.emplace(claim, std::move(next));
        // everything finished in the order of the claims goes to the queue
        bool published_any = false;
        while (!ended && !finished.empty() && finished.begin()->first == published) {
            Finished done = std::move(finished.begin()->second);
            finished.erase(finished.begin());
            ++published;
            published_any = true;
            if (done.more) {
                made.push_back(std::move(done.made));
            } else {
                ended = true;
                end_summary = std::move(done.summary);
                // frames claimed behind the end are never sent
                for (const auto& [later, frame] : finished)
                    dropped_frames += frame.more ? 1 : 0;
                finished.clear();
            }
        }
        wake.notify_all();
        if (!published_any)
            continue;
        made_one.notify_all();
        lock.unlock();
        ready();
        lock.lock();
    }
}

} // namespace emu
