#pragma once

// The program's own thread pool for work that may run long or block: saves and copies.
//
// Qt's drawing on the GUI thread hands pieces of its work (filling, image conversion and
// scaling) to QThreadPool::globalInstance() and waits for them. A task that holds a thread of the
// global pool for a whole save freezes the window while it runs, and deadlocks it where the pool
// has one thread (one CPU) and the task waits for frames the GUI thread hands over. Such work
// therefore runs here; short, bounded work (one frame's conversion, a small parse) may stay on
// the global pool.
//
// The pool is made on first use. Its threads are named "selvane-work" and their number does not
// follow the CPU count: a one-CPU machine runs saves and copies beside the GUI. When the
// application object ends, the pool is waited for and its threads are ended, so no thread of it
// outlives main.

class QThreadPool;

namespace KX_WORK {

// Threads the pool may run at once: every camera window's save, every playback window's save and
// every explorer's copy may run together; a task beyond this waits for a thread.
inline constexpr int kLongWorkThreads = 64;

QThreadPool* longWorkPool();

} // namespace KX_WORK
