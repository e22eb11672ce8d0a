// Per-frame metadata hot paths against plain file and XML reading in the same run.

#include "PlaybackMetadata.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <map>
#include <random>
#include <unistd.h>

namespace {

// Each generated frame k gets the second kBase + k / 4, in the record files and the XML files
// alike, so a benchmark can work out the time of a frame it looks for. The product is 819,936,000,
// which fits a signed 32-bit int.
constexpr uint32_t kBase = 31'536'000 * 26;

// The directory is made on the first call and shared by the benchmarks. It is deleted with its
// contents when the static object is destroyed at process exit.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// A 64-byte little-endian record file of n frames, four frames per second.
QString recordFile(uint32_t n)
{
    // Remembers the path for each n, so a file is written once per process although the benchmark
    // library may run a function several times to settle its iteration count. The callers fetch
    // the path before their timed loop, which keeps the writing out of the measurement.
    static std::map<uint32_t, QString> made;
    auto& path = made[n];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("r%1.pm").arg(n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray block;
        for (uint32_t k = 0; k < n; ++k) {
            // Sixteen 4-byte words make the 64 bytes; the ones not named here are zero. Frame 5,
            // for example, holds kBase + 1, 250000, 0 and 5. The words are copied in the host's
            // byte order.
            uint32_t words[16] = {kBase + k / 4, (k % 4) * 250'000u, 0, k};
            block.append(reinterpret_cast<const char*>(words), 64);
            // Flushes after every 16,384 records (1 MiB), and at the last frame so that a
            // part-filled block is not lost.
            if (block.size() >= 1 << 20 || k + 1 == n) {
                f.write(block);
                block.clear();
            }
        }
    }
    return path;
}

// The metadata XML document of n frames, as the save engine writes it.
QString xmlFile(uint32_t n)
{
    static std::map<uint32_t, QString> made;
    auto& path = made[n];
    if (path.isEmpty()) {
        path = folder().filePath(QStringLiteral("x%1.xml").arg(n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TervikMetadata>\n  <frames>\n";
        for (uint32_t k = 0; k < n; ++k) {
            const QString time = METADATA::PlaybackMetadata::cameraTimeText(kBase + k / 4, (k % 4) * 250'000u);
            // Both %1 markers take the frame number. The markers field holds its low 16 bits as
            // four hex digits, so frame 65537 gives 0x0001.
            out += QStringLiteral("    <frame>\n      <number>%1</number>\n      <hw_number>%1</hw_number>\n"
                                  "      <irig>0</irig>\n      <sync_mode>1</sync_mode>\n      <time_state>0</time_state>\n"
                                  "      <markers>0x%2</markers>\n      <time>%3</time>\n      <vtrig_area>0</vtrig_area>\n"
                                  "      <vtrig_flags>0</vtrig_flags>\n    </frame>\n")
                       .arg(k)
                       .arg(k & 0xFFFF, 4, 16, QLatin1Char('0'))
                       .arg(time)
                       .toUtf8();
            // Keeps the text in memory near 1 MiB. What is left after the loop goes out together
            // with the closing tags.
            if (out.size() > 1 << 20) {
                f.write(out);
                out.clear();
            }
        }
        out += "  </frames>\n</TervikMetadata>\n";
        f.write(out);
    }
    return path;
}

// A metadata object of a newer camera (64-byte little-endian records).
void loadNewerCamera(METADATA::PlaybackMetadata& m)
{
    const QString path = folder().filePath(QStringLiteral("newer.txt"));
    // The inner scope closes, and so flushes, the file before its path is handed over.
    if (!QFile::exists(path)) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("[Camera]\nmodel=Pyrel X9\n");
    }
    m.setMetadataFile(path);
}

void BM_PreadReference(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(recordFile(100'000));
    std::mt19937 rng(1);
    char record[64];
    // Opening and closing are timed with the read. The seed and the range match those of
    // BM_GetPfmdTime, so both visit the same frames in the same order.
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::pread(fd, record, 64, off_t(rng() % 100'000) * 64));
        ::close(fd);
    }
}
BENCHMARK(BM_PreadReference);

void BM_GetPfmdTime(benchmark::State& state)
{
    METADATA::PlaybackMetadata m;
    loadNewerCamera(m);
    m.setRawMetadataFile(recordFile(100'000), 64);
    std::mt19937 rng(1);
    uint32_t us = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.getPfmdTime(rng() % 100'000, us, 0));
}
BENCHMARK(BM_GetPfmdTime);

void BM_BlockReadReference(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(recordFile(1'000'000));
    std::vector<char> block(64 * 1024);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        off_t at = 0;
        ssize_t n;
        uint32_t last = 0;
        while ((n = ::pread(fd, block.data(), block.size(), at)) > 0) {
            // Takes the first word of the last record in each block, so the data read is used. The
            // 64,000,000 bytes fill 976 blocks of 1,024 records and a last one of 576, so n is a
            // multiple of 64.
            std::memcpy(&last, block.data() + n - 64, 4);
            at += n;
        }
        ::close(fd);
        benchmark::DoNotOptimize(last);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 64'000'000);
}
BENCHMARK(BM_BlockReadReference)->Unit(benchmark::kMillisecond);

void BM_FindFrameLast(benchmark::State& state)
{
    METADATA::PlaybackMetadata m;
    loadNewerCamera(m);
    m.setRawMetadataFile(recordFile(1'000'000), 64);
    // The target is the final record: second kBase + 249,999 and 750,000 microseconds.
    const uint32_t last = 999'999;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.findFrame(kBase + last / 4, (last % 4) * 250'000u, 64));
    // Counts the whole file for each lookup, as BM_BlockReadReference does, so the two rates can
    // be compared directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * 64'000'000);
}
BENCHMARK(BM_FindFrameLast)->Unit(benchmark::kMillisecond);

void BM_XmlReaderReference(benchmark::State& state)
{
    const QString path = xmlFile(100'000);
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        int64_t tokens = 0;
        // Walks the tokens without storing any frame, which gives the cost of parsing alone.
        while (!xml.atEnd()) {
            xml.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_XmlReaderReference)->Unit(benchmark::kMillisecond);

void BM_SetXmlMetadataFile(benchmark::State& state)
{
    const QString path = xmlFile(100'000);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new object per iteration puts its construction and destruction inside the timing along
        // with the load.
        METADATA::PlaybackMetadata m;
        m.setXmlMetadataFile(path);
        bytes = m.xmlFrames().heapBytes();
    }
    state.counters["heap_bytes_per_frame"] = double(bytes) / 100'000;
}
BENCHMARK(BM_SetXmlMetadataFile)->Unit(benchmark::kMillisecond);

void BM_XmlLookup(benchmark::State& state)
{
    const auto n = uint32_t(state.range(0));
    METADATA::PlaybackMetadata m;
    loadNewerCamera(m);
    m.setXmlMetadataFile(xmlFile(n));
    std::mt19937 rng(2);
    uint32_t us = 0;
    for (auto _ : state) {
        // One k serves both lookups, first by number and then by time: k = 10 is sought at kBase +
        // 2 and 500,000 microseconds.
        const uint32_t k = rng() % n;
        benchmark::DoNotOptimize(m.getPfmdTime(k, us, 0));
        benchmark::DoNotOptimize(m.findFrame(kBase + k / 4, (k % 4) * 250'000u, 0));
    }
}
// The two sizes show how the lookup cost changes when there are a hundred times as many frames.
BENCHMARK(BM_XmlLookup)->Arg(1'000)->Arg(100'000);

}  // namespace
