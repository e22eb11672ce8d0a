// The PC-side video trigger's per-frame work: the changed-pixel count of vt_process over the
// histogram processor's per-pixel list (one 32-bit grey value a pixel) against the learned
// reference, beside a plain loop of absolute differences and counts over the same values as bytes.
// Regions of 0x20000 pixels (the reticle's largest area) and 256 x 256.
#include "CameraMDI.h"

#include <benchmark/benchmark.h>

#include <QList>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct TriggerRegion {
    QList<int32_t> values;
    QList<uint32_t> reference;
    std::vector<uint8_t> value_bytes;
    std::vector<uint8_t> reference_bytes;

    explicit TriggerRegion(int pixels)
    {
        std::mt19937 random(54);
        for (int i = 0; i < pixels; ++i) {
            const auto ref = static_cast<uint8_t>(random() & 0xFF);
            const auto now = static_cast<uint8_t>(i % 7 == 0 ? 255 - ref : ref);
            values.append(now);
            reference.append(ref);
            value_bytes.push_back(now);
            reference_bytes.push_back(ref);
        }
    }
};

void BM_VtProcessCount(benchmark::State& state)
{
    const TriggerRegion region(static_cast<int>(state.range(0)));
    const int level = CameraMDI::vt_pixel_level(50);
    for (auto _ : state)
        benchmark::DoNotOptimize(CameraMDI::vt_count_changed(region.values, region.reference, level));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainAbsDiffCount(benchmark::State& state)
{
    const TriggerRegion region(static_cast<int>(state.range(0)));
    const int level = CameraMDI::vt_pixel_level(50);
    const std::size_t n = region.value_bytes.size();
    for (auto _ : state) {
        const uint8_t* a = region.value_bytes.data();
        const uint8_t* b = region.reference_bytes.data();
        benchmark::DoNotOptimize(a);
        uint32_t changed = 0;
        for (std::size_t i = 0; i < n; ++i)
            changed += std::abs(int(a[i]) - int(b[i])) >= level ? 1u : 0u;
        benchmark::DoNotOptimize(changed);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_VtProcessCount)->Arg(0x20000)->Arg(256 * 256);
BENCHMARK(BM_PlainAbsDiffCount)->Arg(0x20000)->Arg(256 * 256);
