#pragma once

// Faults in freshly mapped frame memory on a few background threads, so that creating the pool
// does not wait for the kernel to hand out (and zero) some 200 000 pages one by one.
//
// The memory must already read as zeros (an anonymous mapping does) and may be used while this
// runs: pages are brought in with MADV_POPULATE_WRITE, which never changes a byte, so a frame
// written into a block before its turn comes keeps its contents; each page is then read once from
// user space (ReadEveryPage). Ranges are taken in the order
// given, in 2 MiB steps, so the blocks the pool hands out first come in first; each range reports
// when all of its pages are in.
//
// Stop() must return before any of the ranges is unmapped; after it nothing touches them.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace KX_MEMPOOL {

// Reads one byte of every page of [bytes, bytes + length), from user space and then by the kernel
// (a pipe's copy), and changes none. Some virtual machines keep a process's page tables in the
// hypervisor as well (shadow paging): there MADV_POPULATE_WRITE fills the guest kernel's tables
// only, and the first access of each page still traps into the hypervisor, once for user space and
// once for the kernel's own copies (about 5 us a page each on the development machine: a frame
// copied at 0.7-0.8 GB/s instead of 16-18). A read takes each trap here, ahead of the stream, and
// leaves the page writable at full speed for both; elsewhere it costs little. The memory may be
// written by other threads meanwhile: the bytes read are not used.
void ReadEveryPage(const void* bytes, uint64_t length);

class KxFirstTouch {
public:
    struct Range {
        uint8_t* bytes = nullptr;
        uint64_t length = 0;
    };

    enum class State {
        Running,
        Done, // every page is in
        Stopped, // Stop() came first
        Unsupported, // the kernel cannot populate (before Linux 5.14): pages come in on first use
        Failed, // the kernel could not provide the memory (logged)
    };

    // Starts up to threads workers (at least one) at a lower scheduling priority.
    KxFirstTouch(const std::vector<Range>& ranges, unsigned threads);
    ~KxFirstTouch();

    KxFirstTouch(const KxFirstTouch&) = delete;
    KxFirstTouch& operator=(const KxFirstTouch&) = delete;

    // Ends the work after the step in progress and joins the workers. Safe to call repeatedly.
    void Stop();
    // Waits until the work has ended (done, stopped or given up) or the time-out passed; the state.
    State WaitUntilEnded(std::chrono::milliseconds timeout);
    State GetState() const;
    // Whether every page of the range with that index (in the order given) is in. Lock-free.
    bool RangeDone(size_t rangeIndex) const;

private:
    struct Step {
        Range range;
        size_t rangeIndex = 0;
    };

    void Work();
    // Claims the next step; false when none is left or the work is to end.
    bool NextStep(Step& step);
    void Finish(State reason);

    std::vector<Step> steps;
    // Steps of each range not done yet; sized once, before any worker starts.
    std::unique_ptr<std::atomic<uint32_t>[]> stepsLeft;
    size_t rangeCount = 0;
    size_t nextStep = 0;
    unsigned workersLeft = 0;
    bool stopRequested = false;
    State state = State::Running;
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::vector<std::thread> workers;
};

} // namespace KX_MEMPOOL
