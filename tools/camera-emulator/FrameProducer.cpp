#include "FrameProducer.h"

#include <QCryptographicHash>

#include <pthread.h>

#include <algorithm>

namespace emu {

FrameProducer::FrameProducer(QString thread_name, std::function<void()> ready)
    : ready(std::move(ready))
    , worker([this] { run(); })
{
    // thread names are at most 15 bytes
    pthread_setname_np(worker.native_handle(), thread_name.toUtf8().left(15).constData());
}

FrameProducer::~FrameProducer()
{
    {
        const std::lock_guard lock(mutex);
        quit = true;
        job.reset();
        made.clear();
    }
    wake.notify_all();
    worker.join();
}

void FrameProducer::start(std::unique_ptr<FrameSource> source, std::size_t frames_ahead)
{
    current = std::move(source);
    taken_position = current ? current->position() : std::nullopt;
    {
        const std::lock_guard lock(mutex);
        ++generation;
        dropped_frames += made.size();
        made.clear();
        ended = false;
        end_summary = {};
        job = current;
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

void FrameProducer::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || (job && !ended && made.size() < ahead); });
        if (quit)
            return;
        std::shared_ptr<FrameSource> source = job;
        const uint64_t made_for = generation;
        lock.unlock();

        Made next;
        const bool more = source->next(next.frame);
        QJsonObject summary;
        if (more) {
            next.position = source->position();
            if (next.frame.digest.isEmpty())
                next.frame.digest = QString::fromLatin1(
                    QCryptographicHash::hash(next.frame.bytes, QCryptographicHash::Sha256).toHex());
        } else {
            summary = source->summary();
        }
        // a source dropped meanwhile ends here, on this thread
        source.reset();

        lock.lock();
        if (made_for != generation) {
            dropped_frames += more ? 1 : 0;
            continue;
        }
        if (more) {
            made.push_back(std::move(next));
        } else {
            ended = true;
            end_summary = std::move(summary);
        }
        made_one.notify_all();
        lock.unlock();
        ready();
        lock.lock();
    }
}

} // namespace emu
