#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace emu {

// Writes a camera's files on a thread of its own, one job after the other in the order they were
// given, so that the camera keeps answering its control channel while it writes a large file: a
// real camera answers discovery and its registers whatever its medium is doing.
//
// A job's `work` runs on the thread and must touch nothing of the main loop (it gets what it
// writes as values); its `done` then runs on the main loop, posted to `context`. The writer is a
// member of its context: its destructor lets the job being written finish, drops those not
// started and ends the thread, and a `done` still posted goes with the context. All public
// functions run on the main loop.
class BackgroundWriter {
public:
    BackgroundWriter(const QString& thread_name, QObject* context);
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    void post(std::function<void()> work, std::function<void()> done);
    // Jobs given and not yet done (their `done` not yet run).
    int pending() const { return given - completed; }

private:
    struct Job {
        std::function<void()> work;
        std::function<void()> done;
    };

    void run();

    QObject* context;
    int given = 0;
    int completed = 0;

    std::mutex mutex;
    std::condition_variable wake;
    // guarded by mutex
    std::deque<Job> jobs;
    bool quit = false;

    std::thread worker; // last: started once everything above is built
};

} // namespace emu
