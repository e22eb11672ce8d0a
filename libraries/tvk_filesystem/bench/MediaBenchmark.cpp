// The wrap scan of an interrupted long-record capture, against plain reads of the same bytes.
//   Table:    1,000,000 slots with a record table, wrapping at slot 700,000; reference: sequential
//             1 MiB reads of the table sectors the scan covers.
//   Trailers: 16,384 slots of 1 MiB, wrapping at slot 11,468; reference: 32-byte preads at the
//             same offsets.
// The images are written by make_media.py into a temporary folder (sparse files).
// Refusals: a capture append refused on a looping capture chain and on a last capture whose data
// run far past the partition, and a resize by a huge amount, each on a laid-out image of a million
// sectors (the requests are refused before any write; the tests check that they end and write nothing).
#include "fs_device.h"
#include "fs_worker.h"
#include "kx_filesystem.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace TVK_FILESYSTEM;

namespace {

struct Images {
    std::string dir;
    Images()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_media_XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : "/tmp";
        const std::string command = "/usr/bin/python3 " SELVANE_MAKE_MEDIA " write " + dir + " bench_table bench_trailer";
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
    ~Images() { std::error_code e; std::filesystem::remove_all(dir, e); }
    std::string path(const char* name) const { return dir + "/" + name + ".img"; }
};

const Images& images()
{
    static Images instance;
    return instance;
}

// Layout of the benchmark images (as make_media.py places them): partition at LBA 1, capture at 2.
constexpr uint64_t CAPTURE_LBA = 2;

LR_CAPTURE_HDR header(const std::string& path)
{
    LR_CAPTURE_HDR h {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::pread(fd, &h, sizeof(h), CAPTURE_LBA * 512 + 8);
    ::close(fd);
    return h;
}

void analyse(benchmark::State& state, const char* name, uint64_t records)
{
    const std::string path = images().path(name);
    fsWorker* worker = fsWorker::factory();
    // Each analysis replaces the drive's cache entry: no clearing between runs.
    for (auto _ : state) {
        fsAnalyzeMessage analyze;
        analyze.dev_path = path;
        analyze.send(worker);
        if (analyze.status != 1)
            state.SkipWithError("analysis failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations() * records));
}

void BM_AnalysisTable(benchmark::State& state)
{
    device::seam().reset();
    analyse(state, "bench_table", 700'001);
    state.counters["reads/s"] = benchmark::Counter(double(device::seam().reads.load()), benchmark::Counter::kIsRate);
}

void BM_ReferenceTable(benchmark::State& state)
{
    const std::string path = images().path("bench_table");
    const LR_CAPTURE_HDR h = header(path);
    const uint64_t sectors = 700'001 / 16 + 1;
    std::vector<uint8_t> buffer(1 << 20);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    uint64_t reads = 0;
    for (auto _ : state) {
        for (uint64_t done = 0; done < sectors * 512; done += buffer.size(), ++reads)
            benchmark::DoNotOptimize(::pread(fd, buffer.data(), buffer.size(), off_t(h.pfmd_lba * 512 + done)));
    }
    ::close(fd);
    state.SetItemsProcessed(int64_t(state.iterations() * 700'001));
    state.counters["reads/s"] = benchmark::Counter(double(reads), benchmark::Counter::kIsRate);
}

void BM_AnalysisTrailers(benchmark::State& state)
{
    device::seam().reset();
    analyse(state, "bench_trailer", 11'470);
    state.counters["reads/s"] = benchmark::Counter(double(device::seam().reads.load()), benchmark::Counter::kIsRate);
}

void BM_ReferenceTrailers(benchmark::State& state)
{
    const std::string path = images().path("bench_trailer");
    const LR_CAPTURE_HDR h = header(path);
    uint8_t record[32];
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    uint64_t reads = 0;
    for (auto _ : state) {
        for (uint64_t s = 0; s <= 11'469; ++s, ++reads)
            benchmark::DoNotOptimize(::pread(fd, record, sizeof(record),
                                             off_t(h.data_lba * 512 + s * h.frame_bytes + h.frame_bytes - 64)));
    }
    ::close(fd);
    state.SetItemsProcessed(int64_t(state.iterations() * 11'470));
    state.counters["reads/s"] = benchmark::Counter(double(reads), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_AnalysisTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalysisTrailers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReferenceTrailers)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {
void BM_WrapScanOnly(benchmark::State& state)
{
    const std::string path = images().path("bench_table");
    const LR_CAPTURE_HDR h = header(path);
    fsWorker* worker = fsWorker::factory();
    fsClearCacheMessage sync;
    sync.send(worker);
    worker->setDrivePath(path);
    for (auto _ : state) {
        LR_CAPTURE_HDR copy = h;
        benchmark::DoNotOptimize(worker->findLrCaptureWrap(&copy));
    }
    worker->setDrivePath("");
}
} // namespace
BENCHMARK(BM_WrapScanOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace {

// A million-sector sparse image with one STOR partition of three captures of 1000 sectors, laid out
// and analysed; a field of the last capture's header (at LBA 2016) changed and signed again, unless
// `field` is SIZE_MAX.
std::string storedImage(const char* name, size_t field = SIZE_MAX, uint64_t value = 0)
{
    const std::string path = images().dir + "/" + name + ".img";
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, off_t(1'000'000) * SECTOR_BYTES) != 0)
        std::abort();
    ::close(fd);
    KxFilesystem* fs = KxFilesystem::GetInstance();
    LAYOUT_PARTITION part;
    part.signature = SIG_STOR;
    part.part_size = 20000;
    part.captures = { { 0, 1000, 0 }, { 0, 1000, 0 }, { 0, 1000, 0 } };
    if (!fs->layout(path, "BENCH", 1'000'000, { part }) || !fs->analyze(path))
        std::abort();
    if (field == SIZE_MAX)
        return path;
    constexpr uint64_t last_capture = 2016;
    uint8_t sector[SECTOR_BYTES];
    const int rw = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (::pread(rw, sector, SECTOR_BYTES, off_t(last_capture * SECTOR_BYTES)) != ssize_t(SECTOR_BYTES))
        std::abort();
    std::memcpy(sector + sizeof(KX_SIG) + field, &value, sizeof value);
    signHeader(sector);
    if (::pwrite(rw, sector, SECTOR_BYTES, off_t(last_capture * SECTOR_BYTES)) != ssize_t(SECTOR_BYTES))
        std::abort();
    ::close(rw);
    return path; // (the requests read the headers they need again)
}

void BM_RefusedAppendOnALoopingChain(benchmark::State& state)
{
    const std::string path = storedImage("looping", offsetof(STOR_CAPTURE_HDR, next_lba), 1008);
    for (auto _ : state)
        benchmark::DoNotOptimize(KxFilesystem::GetInstance()->appendCapture(path, 1, { { SIG_CSTR, 100, 0 } }));
}

void BM_RefusedAppendBehindHugeData(benchmark::State& state)
{
    const std::string path = storedImage("huge_data", offsetof(STOR_CAPTURE_HDR, data_sectors), uint64_t(1) << 62);
    for (auto _ : state)
        benchmark::DoNotOptimize(KxFilesystem::GetInstance()->appendCapture(path, 1, { { SIG_CSTR, 100, 0 } }));
}

void BM_RefusedHugeResize(benchmark::State& state)
{
    const std::string path = storedImage("huge_resize");
    for (auto _ : state)
        benchmark::DoNotOptimize(KxFilesystem::GetInstance()->resizePartition(path, 1, UINT64_MAX - 1));
}

} // namespace
BENCHMARK(BM_RefusedAppendOnALoopingChain)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RefusedAppendBehindHugeData)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RefusedHugeResize)->Unit(benchmark::kMicrosecond)->UseRealTime();
