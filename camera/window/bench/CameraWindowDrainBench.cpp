// The camera window's drain of queued live frames (display mode: the older frames go back at once,
// the newest to the video view) against a plain take/give loop over the same receiver stock, for
// frames of 1 MiB and 20 MiB. A batch is as many frames as the pool holds at a time (32 of 1 MiB,
// 8 of 20 MiB); 256 frames per iteration. Frames are never written, so the time per frame shows
// whether any byte is copied. The drain hands a frame to another thread once per batch, which the
// plain loop does not: BM_TakeGiveLoopHandOver is that loop with the least such hand-over added.
//
//   cmake -S . -B build -G Ninja -DSELVANE_BENCHMARKS=ON
//   cmake --build build --target bench_camera_window_drain
//   unshare --net -- env QT_QPA_PLATFORM=offscreen build/camera/window/bench_camera_window_drain

#include "StreamRequestTestSupport.h"

#include "CameraStream.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

using namespace stream_request_test;

namespace {

constexpr int kFramesPerIteration = 256;
constexpr uint32_t kMiB = 1024 * 1024;

// The receiver's stock: batch frames of the given size, with pool memory reserved but untouched.
void fill_stock(Receiver& receiver, int batch, uint32_t bytes)
{
    receiver.keep_stock = true;
    for (int i = 0; i < batch; ++i) {
        auto frame = KX_MEMPOOL::KxImageBuffer::CreateImageBuffer();
        auto resource = KX_MEMPOOL::KxMemoryPool::GetMemoryResource(bytes, false);
        if (!resource)
            return;
        uint32_t available = 0;
        if (!resource->AppendBytesExternally(bytes, available) || !resource->CompleteExternalAppend(bytes))
            return;
        frame->AttachImageData(std::move(resource));
        frame->ClearLiveFlag();
        receiver.stock.push_back(std::move(frame));
    }
}

void queue_stock(Receiver& receiver)
{
    for (auto& frame : receiver.stock)
        receiver.queued.push_back(std::move(frame));
    receiver.stock.clear();
}

struct Fixture {
    explicit Fixture(int batch, uint32_t bytes)
        : batch(batch)
    {
        info.ip_addr = 0x0B004D0A;
        std::strcpy(info.model, "TVK-N2000");
        window = std::make_unique<CameraMDI>();
        window->set_camera_record(&info);
        window->get_streamer()->follow_hub(std::make_unique<HubPort>(receiver));
        window->get_streamer()->attach();
        fill_stock(receiver, batch, bytes);
    }
    ~Fixture()
    {
        window.reset();
        receiver.queued.clear();
        receiver.stock.clear();
    }

    // Waits until the view has given its frame back: the whole stock is home again.
    void settle()
    {
        QElapsedTimer waited;
        waited.start();
        while (static_cast<int>(receiver.stock.size()) < batch && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    int batch;
    StandInHost host;
    Receiver receiver;
    KX_COMM::KX_CAMERA_INFO info {};
    std::unique_ptr<CameraMDI> window;
};

// Runs kFramesPerIteration frames per iteration in batches: refills the queue, times drain(), then
// runs settle() untimed.
template <typename Drain, typename Settle>
void run_batches(benchmark::State& state, Fixture& fixture, Drain drain, Settle settle)
{
    if (static_cast<int>(fixture.receiver.stock.size()) != fixture.batch) {
        state.SkipWithError("the pool cannot hold a batch");
        return;
    }
    for (auto _ : state) {
        double seconds = 0;
        for (int done = 0; done < kFramesPerIteration; done += fixture.batch) {
            queue_stock(fixture.receiver);
            const auto begin = std::chrono::steady_clock::now();
            drain();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            settle();
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kFramesPerIteration);
}

int batch_of(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
uint32_t bytes_of(const benchmark::State& state) { return static_cast<uint32_t>(state.range(1)) * kMiB; }

void BM_Drain(benchmark::State& state)
{
    Fixture fixture(batch_of(state), bytes_of(state));
    run_batches(
        state, fixture, [&] { fixture.window->drain_frames(CAMERA_STREAM::STREAM_LIVE_IMAGE); },
        [&] { fixture.settle(); }); // the view's frame comes back from its worker
}

void BM_TakeGiveLoop(benchmark::State& state)
{
    Fixture fixture(batch_of(state), bytes_of(state));
    ReceiverPort port(fixture.receiver);
    run_batches(
        state, fixture,
        [&] {
            while (port.get_received_count() > 0)
                port.image_release(port.image_take_first());
        },
        [] {});
}

// The least a hand-over to another thread costs: a thread that waits on a condition variable takes
// the frame and hands it straight back (it converts nothing).
class HandOverThread {
public:
    HandOverThread()
        : worker([this] { run(); })
    {
    }
    ~HandOverThread()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        worker.join();
    }
    void hand(std::unique_ptr<KX_MEMPOOL::KxImageBuffer> frame)
    {
        {
            std::lock_guard lock(mutex);
            given = std::move(frame);
        }
        wake.notify_one();
    }
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> take_back()
    {
        std::unique_lock lock(mutex);
        came_back.wait_for(lock, std::chrono::seconds(5), [this] { return returned != nullptr; });
        return std::move(returned);
    }

private:
    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || given; });
            if (stopping)
                return;
            returned = std::move(given);
            came_back.notify_one();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable came_back;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> given;
    std::unique_ptr<KX_MEMPOOL::KxImageBuffer> returned;
    bool stopping = false;
    std::thread worker;
};

// The loop with the hand-over the drain cannot do without: of each batch the older frames go back
// and the newest goes to a waiting thread, which gives it back (not timed).
void BM_TakeGiveLoopHandOver(benchmark::State& state)
{
    Fixture fixture(batch_of(state), bytes_of(state));
    ReceiverPort port(fixture.receiver);
    HandOverThread thread;
    run_batches(
        state, fixture,
        [&] {
            std::unique_ptr<KX_MEMPOOL::KxImageBuffer> newest;
            while (port.get_received_count() > 0) {
                if (newest)
                    port.image_release(std::move(newest));
                newest = port.image_take_first();
            }
            thread.hand(std::move(newest));
        },
        [&] { port.image_release(thread.take_back()); });
}

// {frames per batch, MiB per frame}; 8 frames of 1 MiB compare sizes at the same batch length. Only
// the drain (or the loop) is timed, not the refilling of the queue.
BENCHMARK(BM_TakeGiveLoop)->Args({ 32, 1 })->Args({ 8, 1 })->Args({ 8, 20 })->UseManualTime();
BENCHMARK(BM_TakeGiveLoopHandOver)->Args({ 32, 1 })->Args({ 8, 1 })->Args({ 8, 20 })->UseManualTime();
BENCHMARK(BM_Drain)->Args({ 32, 1 })->Args({ 8, 1 })->Args({ 8, 20 })->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    KX_MEMPOOL::KxMemoryPool::CreateMemoryPool(40, 0x1410000, 5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
