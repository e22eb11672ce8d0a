// The image memory pool: creating it with the program's block size, and the reserve/release pair
// that every received frame costs.
#include "KxMemoryBlock.h"
#include "KxMemoryPool.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

using namespace KX_MEMPOOL;

namespace {

constexpr uint32_t kBlockBytes = 0x1410000;
constexpr uint32_t kBlocks = 40;
constexpr uint32_t kBackoffBlocks = 5;
constexpr double kMiB = 1024.0 * 1024.0;

double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long total_pages = 0;
    long resident_pages = 0;
    statm >> total_pages >> resident_pages;
    return static_cast<double>(resident_pages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Bytes of this process backed by transparent huge pages.
double HugePageBytes()
{
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string key;
    double kib = 0;
    while (rollup >> key) {
        if (key == "AnonHugePages:") {
            rollup >> kib;
            break;
        }
    }
    return kib * 1024.0;
}

bool EnsurePool()
{
    static const bool created
        = KxMemoryPool::PoolExists() || KxMemoryPool::CreateMemoryPool(kBlocks, kBlockBytes, kBackoffBlocks);
    return created;
}

// The pool exists once per process, so its creation is measured once. The time is what the
// caller (the GUI thread at start-up) waits; resident_ms is from the call until the background
// first touch has faulted in every page, and rss_growth_MiB is measured after that.
void BM_PoolCreation(benchmark::State& state)
{
    double resident_before = 0;
    double resident_after = 0;
    double resident_ms = 0;
    bool all_in = false;
    for (auto _ : state) {
        if (KxMemoryPool::PoolExists()) {
            state.SkipWithError("the pool was already created in this process");
            break;
        }
        resident_before = ResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        const bool created = KxMemoryPool::CreateMemoryPool(kBlocks, kBlockBytes, kBackoffBlocks);
        state.PauseTiming();
        all_in = KxMemoryPool::WaitForFirstTouch(std::chrono::seconds(60)) == KxFirstTouch::State::Done;
        resident_ms
            = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        resident_after = ResidentBytes();
        state.ResumeTiming();
        if (!created)
            state.SkipWithError("CreateMemoryPool failed");
    }
    state.counters["blocks"] = KxMemoryPool::GetStatus().memoryBlocksAllocated;
    state.counters["resident_ms"] = resident_ms;
    state.counters["all_pages_in"] = all_in ? 1 : 0;
    state.counters["rss_MiB"] = resident_after / kMiB;
    state.counters["rss_growth_MiB"] = (resident_after - resident_before) / kMiB;
    state.counters["huge_pages_MiB"] = HugePageBytes() / kMiB;
}
BENCHMARK(BM_PoolCreation)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The yardstick for BM_PoolCreation: zero-filling the same number of bytes (40 blocks) in memory
// that is already faulted in, i.e. the cost of the bytes alone without any page faults.
void BM_MemsetOfThePoolsBytes(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kBlocks) * kBlockBytes;
    std::unique_ptr<char[]> memory(new char[bytes]);
    std::memset(memory.get(), 1, bytes); // faulted in before the measurement
    for (auto _ : state) {
        std::memset(memory.get(), 0, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemsetOfThePoolsBytes)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// One block as growth makes it: allocated and zero-filled. Blocks are mapped afresh each time (a
// fixed mmap threshold keeps glibc from recycling the freed block's pages), so page faults count.
void BM_BlockCreation(benchmark::State& state)
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    for (auto _ : state) {
        std::unique_ptr<KxMemoryBlock> block = KxMemoryBlock::CreateMemoryBlock(0, kBlockBytes);
        benchmark::DoNotOptimize(block.get());
        block->ClearInPool();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBlockBytes);
}
BENCHMARK(BM_BlockCreation)->Unit(benchmark::kMillisecond);

// Reserve a frame and release it at once; range(0) is the frame size in bytes. With several
// threads they share the active block, so the figure includes the block locks' contention.
void BM_ReserveRelease(benchmark::State& state)
{
    if (!EnsurePool()) {
        state.SkipWithError("no pool");
        return;
    }
    const auto frame_bytes = static_cast<uint32_t>(state.range(0));
    int64_t failed = 0;
    for (auto _ : state) {
        KxMemoryResourcePtr frame = KxMemoryPool::GetMemoryResource(frame_bytes, false);
        if (!frame)
            ++failed;
        benchmark::DoNotOptimize(frame.get());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_ReserveRelease)
    ->ArgName("frame_bytes")
    ->Arg(4096)
    ->Arg(1920 * 1080 * 2)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

} // namespace
