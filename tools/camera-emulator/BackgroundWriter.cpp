#include "BackgroundWriter.h"

#include <QMetaObject>

#include <pthread.h>

namespace emu {

BackgroundWriter::BackgroundWriter(const QString& thread_name, QObject* context)
    : context(context)
    , worker([this] { run(); })
{
    // thread names are at most 15 bytes
    pthread_setname_np(worker.native_handle(), thread_name.toUtf8().left(15).constData());
}

BackgroundWriter::~BackgroundWriter()
{
    {
        const std::lock_guard lock(mutex);
        quit = true;
        jobs.clear();
    }
    wake.notify_all();
    worker.join();
}

void BackgroundWriter::post(std::function<void()> work, std::function<void()> done)
{
    ++given;
    // The count of jobs done is kept on the main loop, with the job's own `done`.
    std::function<void()> finished = [this, done = std::move(done)] {
        ++completed;
        if (done)
            done();
    };
    {
        const std::lock_guard lock(mutex);
        jobs.push_back({ std::move(work), std::move(finished) });
    }
    wake.notify_one();
}

void BackgroundWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return quit || !jobs.empty(); });
            if (quit)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        if (job.work)
            job.work();
        // The context outlives this thread (the writer is its member); a call still posted when
        // it goes is dropped with it.
        QMetaObject::invokeMethod(context, std::move(job.done), Qt::QueuedConnection);
    }
}

} // namespace emu
