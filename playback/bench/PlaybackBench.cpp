// bench_playback: each case beside its reference in the same run.
//   Event search over 10^6 64-byte records: the search's chunk work (event words, the test and the
//   runs of marks, in chunks of 5000 without the 10 ms gaps) against a plain loop calling
//   eventMarkerTest.
//   Showing 1920x1080 JPEG sequence frames: kxPixmap::load, apply_lookup and CameraVideo::show_pixmap
//   against QImage::load of the same files.
//   Showing frames of a newer camera's 12-bit 2560x2048 CAP file with its noise correction
//   (PlaybackCap::loadFrame to the pixmap shown) against kxRawFile::readFrame and
//   kxPixmap::load_from_buf of the same frames.
//   The event scan of a long recording of 10^6 frames in 100 captures: the window's chunk work
//   (PlaybackCap::getRawMarkers over chunks of 5000) and KxMetaMap::GetPFMDEvents, each against one
//   sequential read of the same .pm files plus a plain loop doing the same per-record work.

#include "CameraVideo.h"
#include "KxMetaMap.h"
#include "PlaybackCap.h"
#include "PlaybackCore.h"
#include "kxPixmap.h"
#include "kxRawFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kRecords = 1'000'000;
constexpr int kLength = 64;

// Built on the first call and kept, so callers fetch the pointer before their timed loop. The
// fixed seed gives both event search cases the same records in every run.
const std::vector<char>& records()
{
    static const std::vector<char> data = [] {
        std::vector<char> d(size_t(kRecords) * kLength, 0);
        std::mt19937 rng(7);
        for (int i = 0; i < kRecords; ++i) {
            // Channel 0 high in runs of a few frames now and then.
            const uint32_t word = (rng() % 97 < 3) ? (1u << 24) : 0u;
            // The word sits at byte 8 of its record; on a little-endian machine bit 24 is then the
            // lowest bit of byte 11.
            std::memcpy(d.data() + size_t(i) * kLength + 8, &word, 4);
        }
        return d;
    }();
    return data;
}

// bm_longrec_scan_chunks writes the same eight values to the settings; the two lists must stay
// equal, or the window and its reference loop test for different events.
const QList<int> kCodes = {0, 0, 0, 3, 0, 0, 0, 0};

void bm_event_search_chunks(benchmark::State& state)
{
    const char* data = records().data();
    for (auto _ : state) {
        QList<int> marks;
        // Starting from record 0's own word makes the first comparison one of equal words. The
        // variable lives outside the chunk loop, so record 5000 is compared with record 4999
        // across the chunk border.
        uint32_t previous = PLAYBACK::eventWord(data, kLength);
        for (int first = 0; first < kRecords; first += 5000) {
            const int last = std::min(first + 5000, kRecords);
            for (int i = first; i < last; ++i) {
                const uint32_t cur = PLAYBACK::eventWord(data + size_t(i) * kLength, kLength);
                // Marks are stored relative to a trigger in the middle of the records, so they run
                // from -500000 to 499999.
                if (PLAYBACK::eventMarkerTest(previous, cur, kCodes, true, false))
                    PLAYBACK::addEventMark(marks, i - 500000);
                previous = cur;
            }
        }
        benchmark::DoNotOptimize(marks);
    }
}

// The bare cost of the test: the word is copied straight from byte 8 and hits are only counted,
// with no chunks and no list of marks.
void bm_event_search_reference(benchmark::State& state)
{
    const char* data = records().data();
    for (auto _ : state) {
        int hits = 0;
        uint32_t previous = 0;
        for (int i = 0; i < kRecords; ++i) {
            uint32_t cur;
            std::memcpy(&cur, data + size_t(i) * kLength + 8, 4);
            hits += PLAYBACK::eventMarkerTest(previous, cur, kCodes, true, false);
            previous = cur;
        }
        benchmark::DoNotOptimize(hits);
    }
}

struct Sequence {
    QTemporaryDir dir;
    QStringList files;
    Sequence()
    {
        for (int n = 0; n < 8; ++n) {
            QImage image(1920, 1080, QImage::Format_RGB32);
            QPainter p(&image);
            for (int y = 0; y < 1080; y += 40)
                for (int x = 0; x < 1920; x += 40)
                    p.fillRect(x, y, 40, 40, QColor((x * 7 + n * 13) % 256, (y * 5) % 256, (x + y) % 256));
            // The painter must let go of the image before it is saved.
            p.end();
            const QString name = dir.path() + QStringLiteral("/%1.jpg").arg(n, 7, 10, QLatin1Char('0'));
            image.save(name, "JPG", 85);
            files << name;
        }
    }
};

Sequence& sequence()
{
    static Sequence s;
    return s;
}

void bm_show_sequence_frame(benchmark::State& state)
{
    CameraVideo view(nullptr);
    view.resize(960, 540);
    uint8_t lut[256];
    // An inverting table changes nearly every value, so applying it is real work and not an
    // identity pass.
    for (int i = 0; i < 256; ++i)
        lut[i] = uint8_t(255 - i);
    int n = 0;
    double t[3] = {}; // seconds spent reading, in the tables and showing: the counters in ms
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        // as the playback window does: the tables go with the read, and apply where it did not
        kxPixmap pixmap;
        pixmap.set_display_tables(lut, lut, lut);
        // The index wraps after the eight files, so frame 8 shows file 0 again.
        pixmap.load(sequence().files[n++ % sequence().files.size()]);
        const auto b = std::chrono::steady_clock::now();
        if (!pixmap.display_tables_applied())
            pixmap.apply_lookup(lut, lut, lut);
        const auto c = std::chrono::steady_clock::now();
        view.show_pixmap(pixmap);
        const auto d = std::chrono::steady_clock::now();
        t[0] += std::chrono::duration<double>(b - a).count();
        t[1] += std::chrono::duration<double>(c - b).count();
        t[2] += std::chrono::duration<double>(d - c).count();
    }
    // Seconds summed over the run become milliseconds per frame: 0.5 s over 100 iterations gives
    // 5.
    state.counters["load"] = t[0] * 1000 / state.iterations();
    state.counters["lookup"] = t[1] * 1000 / state.iterations();
    state.counters["show"] = t[2] * 1000 / state.iterations();
}

void bm_show_sequence_reference(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        QImage image;
        image.load(sequence().files[n++ % sequence().files.size()]);
        benchmark::DoNotOptimize(image);
    }
}

// ---- CAP files and long recordings ----------------------------------------------------------

void putWord(QByteArray& b, int at, uint32_t v, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A newer camera's CAP file: record, correction and gain tables (words reversed as stored), then
// `count` slots of the packed frame and its 64-byte record. bit_mode 48 packs five 12-bit samples
// in a big-endian 8-byte word; 0 stores 8-bit samples.
void writeCap(const QString& path, int width, int height, uint8_t mode, uint32_t count, bool fpn, uint32_t seed,
    const QByteArray& cameraName = QByteArray("BENCH-CAM"))
{
    std::mt19937 rng(seed);
    // Bytes of one row. In mode 48 a started group of five samples takes a full 8-byte word, so
    // 2560 pixels need 512 words or 4096 bytes. Any other mode is sized as one byte per pixel,
    // rounded up to a multiple of 4.
    const uint64_t row = mode == 48 ? uint64_t((width + 4) / 5) * 8 : uint64_t((width + 3) / 4) * 4;
    const uint64_t image = row * uint64_t(height);
    // Frame plus record, rounded up to 4 bytes: 2560x2048 in mode 48 gives 8388608 + 64 = 8388672,
    // and 8x2 in mode 0 gives 16 + 64 = 80.
    const uint64_t slot = (image + 64 + 3) / 4 * 4;
    const uint32_t table = uint32_t((width + 3) / 4 * 4) * uint32_t(height);
    // The tables and the frames each start on a rounded offset. For 8x2 a table is 16 bytes: the
    // first lies at 1024, the second at 1040 rounded up to 1088, and the frames begin at 1104
    // rounded up to 2048.
    const uint32_t ct_offset = 1024, ct_length = (table + 15) / 16 * 16;
    const uint32_t gt_offset = (ct_offset + ct_length + 63) / 64 * 64;
    const uint32_t data_offset = (gt_offset + ct_length + 1023) / 1024 * 1024;
    QByteArray r(648, '\0');
    // Each replace removes as many bytes as it inserts, so the record keeps its 648 bytes and the
    // offsets after it hold. The camera name must stay under 23 bytes, or the mode byte at 134
    // overwrites its end.
    r.replace(32, 9, "Tolvar T4");
    r.replace(80, 5, "4.0.0");
    r.replace(112, int(cameraName.size()), cameraName);
    r[134] = char(mode);
    putWord(r, 144, uint32_t(width), 2);
    putWord(r, 146, uint32_t(height), 2);
    putWord(r, 148, 1000);
    putWord(r, 156, 0x5836304D); // "M06X"
    putWord(r, 224, count);
    // These three values must agree with the write loop below, which puts slot s at data_offset +
    // s * slot.
    putWord(r, 228, uint32_t(slot));
    putWord(r, 248, data_offset);
    // Only this byte tells the two kinds of file apart; the tables and their offsets are written
    // either way.
    r[323] = char(fpn ? 4 : 0);
    putWord(r, 324, ct_offset);
    putWord(r, 328, ct_length);
    // A failure here ends the program, since no case could run on a file that was not written.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(r);
    QByteArray ct(int(ct_length), '\0'), gt(int(ct_length), '\0');
    for (auto& c : ct)
        c = char(rng() % 48);
    for (auto& g : gt)
        g = char(rng() % 256);
    f.seek(ct_offset);
    f.write(ct);
    f.seek(gt_offset);
    f.write(gt);
    // Only the image part is refilled for each slot, so the 64 record bytes behind it stay zero in
    // all of them. The image size is a multiple of 4, which lets the loop write whole words.
    QByteArray body(qsizetype(slot), '\0');
    for (uint32_t s = 0; s < count; ++s) {
        for (uint64_t i = 0; i < image; i += 4)
            putWord(body, int(i), uint32_t(rng()));
        f.seek(qint64(data_offset + s * slot));
        f.write(body);
    }
}

// The directory is declared before the path because the path is built from it. Six slots and the
// tables make a file of about 61 MB, removed with the directory when the static object is
// destroyed.
struct Cap12 {
    QTemporaryDir dir;
    QString path;
    static constexpr uint32_t kFrames = 6;
    Cap12()
        : path(dir.path() + QStringLiteral("/frames12.cap"))
    {
        writeCap(path, 2560, 2048, 48, kFrames, true, 11);
    }
};

Cap12& cap12()
{
    static Cap12 c;
    return c;
}

void bm_cap12_show(benchmark::State& state)
{
    // The window is made and the file opened before the loop, so that only loading frames is
    // timed.
    PlaybackCap window;
    if (!window.setFile(cap12().path)) {
        state.SkipWithError("the CAP file did not open");
        return;
    }
    uint32_t n = 0;
    for (auto _ : state) {
        kxPixmap pixmap;
        // The width is checked as well as the result, so that a pixmap of another size ends the
        // case instead of being timed as a frame. SkipWithError does not leave the function, hence
        // the return.
        if (!window.loadFrame(n++ % Cap12::kFrames, &pixmap, true) || pixmap.width() != 2560) {
            state.SkipWithError("a frame was not shown");
            return;
        }
        benchmark::DoNotOptimize(pixmap);
    }
}

void bm_cap12_reference(benchmark::State& state)
{
    kxRawFile file(nullptr);
    if (!file.open(cap12().path)) {
        state.SkipWithError("the CAP file did not open");
        return;
    }
    uint8_t lut[256];
    // An identity table: the read gets a table to work with but the values stay as they are.
    for (int i = 0; i < 256; ++i)
        lut[i] = uint8_t(i);
    uint32_t n = 0;
    for (auto _ : state) {
        // Codec and buffer start afresh for each frame; readFrame fills both, and load_from_buf
        // needs that codec to understand the buffer.
        TVK_VIDEO::VIDEO_CODEC codec = KX_RAW_DRIVE::KX_NO_CODEC;
        QByteArray buffer;
        kxPixmap pixmap;
        if (!file.readFrame(n++ % Cap12::kFrames, true, lut, false, &codec, &buffer) || !pixmap.load_from_buf(buffer, codec)
            || pixmap.width() != 2560) {
            state.SkipWithError("a frame was not read");
            return;
        }
        benchmark::DoNotOptimize(pixmap);
    }
}

// A long recording of 10^6 frames in 100 captures of 10^4: each capture a one-frame CAP file, its
// .pm of 64-byte records (I/O line 0 high in short runs now and then) and its metadata text.
struct LongRecording {
    static constexpr uint32_t kCaptures = 100;
    static constexpr uint32_t kPerCapture = 10'000;
    static constexpr uint32_t kTotal = kCaptures * kPerCapture;
    QTemporaryDir dir;
    // Kept in capture order, because readRecordsInOrder numbers the records by counting through
    // the files.
    QStringList pmFiles;
    LongRecording()
    {
        std::mt19937 rng(5);
        QJsonArray map;
        for (uint32_t c = 0; c < kCaptures; ++c) {
            // Names count from 1 and frames from 0: capture 3 is 0000003 and covers frames 20000
            // to 29999.
            const uint32_t id = c + 1, first = c * kPerCapture;
            const QString base = dir.path() + QStringLiteral("/%1").arg(id, 7, 10, QLatin1Char('0'));
            // The CAP file holds a single tiny frame of 8x2, though the text and the map give
            // 10000 frames for the capture; the event cases draw on the .pm records, so the images
            // can stay small.
            writeCap(base + QStringLiteral(".cap"), 8, 2, 0, 1, false, id, "LR-CAM");
            QByteArray pm(qsizetype(kPerCapture) * 64, '\0');
            for (uint32_t i = 0; i < kPerCapture; ++i) {
                const uint32_t frame = first + i;
                // The first two words advance at 1000 frames per step of the first, in line with
                // the fps of the text file: frame 12345 gets 112 and 345000. The fourth word is
                // the frame number across the whole recording.
                putWord(pm, int(i * 64), 100 + frame / 1000);
                putWord(pm, int(i * 64 + 4), (frame % 1000) * 1000);
                putWord(pm, int(i * 64 + 8), (rng() % 97 < 3) ? (1u << 24) : 0u);
                putWord(pm, int(i * 64 + 12), frame);
            }
            QFile f(base + QStringLiteral(".pm"));
            f.open(QIODevice::WriteOnly);
            f.write(pm);
            pmFiles << f.fileName();
            QFile text(base + QStringLiteral(".txt"));
            text.open(QIODevice::WriteOnly);
            text.write(QStringLiteral("[Camera]\n\tcamera_name=LR-CAM\n\tmodel=Tolvar T4\n\tsensor_type=M06X\n\n[Image]\n"
                                      "\twidth=8\n\theight=2\n\tstart_frame=%1\n\tend_frame=%2\n\tframe_count=%3\n"
                                      "\ttrigger_frame=%1\n\n[Record]\n\tfps=1000\n")
                           .arg(first)
                           .arg(first + kPerCapture - 1)
                           .arg(kPerCapture)
                           .toUtf8());
            QJsonObject entry {{QStringLiteral("name"), int(id)}, {QStringLiteral("sframe"), int(first)},
                {QStringLiteral("eframe"), int(first + kPerCapture - 1)}, {QStringLiteral("fcount"), int(kPerCapture)}};
            // Only the first capture carries a trigger. Its 100 is the offset subtracted in
            // bm_longrec_scan_reference, so the two must change together.
            if (id == 1)
                entry.insert(QStringLiteral("tframe"), 100); // the trigger, where playback starts
            map.append(entry);
        }
        // The totals here come from the same constants as the loop above, so the map and the files
        // on disk describe the same captures.
        const QJsonObject doc {{QStringLiteral("recmode"), QStringLiteral("basic")}, {QStringLiteral("start_cap"), 1},
            {QStringLiteral("end_cap"), int(kCaptures)}, {QStringLiteral("trigger_cap"), 1},
            {QStringLiteral("tframes"), int(kTotal)}, {QStringLiteral("psize"), 0}, {QStringLiteral("map"), map}};
        QFile f(dir.path() + QStringLiteral("/metamap.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(QJsonDocument(doc).toJson());
    }
};

LongRecording& longRecording()
{
    static LongRecording r;
    return r;
}

// The window's scan, its marks emptied before each pass.
class ScanWindow : public PlaybackCap {
public:
    // Gives each pass an empty list to fill, as the local list does in bm_longrec_scan_reference.
    void clearMarks() { event_marks.clear(); }
};

void bm_longrec_scan_chunks(benchmark::State& state)
{
    // Line 0 high, OR; no search of its own when the window opens.
    QSettings settings;
    // Written before the window is made, so that it finds them however early it reads. The logic
    // and the codes match the arguments bm_longrec_scan_reference passes to eventMarkerTest.
    settings.setValue(QStringLiteral("EventMarkers/useEventMarkers"), false);
    settings.setValue(QStringLiteral("EventMarkers/logicIsAnd"), false);
    settings.setValue(QStringLiteral("EventMarkers/eventSelections"), QVariantList {0, 0, 0, 3, 0, 0, 0, 0});
    ScanWindow window;
    if (!window.setFile(longRecording().dir.path() + QStringLiteral("/0000001.cap"))) {
        state.SkipWithError("the long recording did not open");
        return;
    }
    // Shows whether the window took up the whole recording: 1000000 frames, not just those of the
    // capture it was given.
    state.counters["frames"] = double(window.frameCount());
    qsizetype marks = 0;
    for (auto _ : state) {
        window.clearMarks();
        // This makes 200 calls. Two chunks of 5000 fill one capture of 10000, so no chunk spans
        // two captures.
        for (uint32_t first = 0; first < LongRecording::kTotal; first += 5000)
            window.getRawMarkers(first, 5000, false);
        marks = window.eventMarks().size();
    }
    // Reported by the reference too, so that the two counts can be set side by side.
    state.counters["marks"] = double(marks);
}

void bm_longrec_pfmd_events(benchmark::State& state)
{
    const auto map = KX_METAMAP::KxMetaMap::CreateMetaMap(longRecording().dir.path());
    if (!map) {
        state.SkipWithError("the frame map did not open");
        return;
    }
    int64_t marked = 0;
    for (auto _ : state) {
        // The caller owns the returned array; holding it here frees it at the end of each pass.
        std::unique_ptr<uint8_t[]> events(map->GetPFMDEvents(false));
        if (!events) {
            state.SkipWithError("no event bytes");
            return;
        }
        // Counts the bytes equal to 1 over all frames, so the array must hold kTotal entries. The
        // count is inside the timed loop here and in the reference alike.
        marked = std::count(events.get(), events.get() + LongRecording::kTotal, uint8_t(1));
    }
    state.counters["marked"] = double(marked);
}

// One sequential read of each .pm file into a buffer kept from file to file, then the plain loops:
// the event test with runs of marks, and the event byte of each record.
template <typename PerRecord>
void readRecordsInOrder(std::vector<char>& buffer, PerRecord&& perRecord)
{
    // Runs on from file to file: the first record of the second capture is number 10000.
    uint32_t index = 0;
    for (const QString& name : longRecording().pmFiles) {
        QFile f(name);
        // A file that does not open ends the walk, and the later records are not visited.
        if (!f.open(QIODevice::ReadOnly))
            return;
        // The files are equally long, 640000 bytes, so after the first one the resize allocates
        // nothing.
        buffer.resize(size_t(f.size()));
        const qint64 got = f.read(buffer.data(), qint64(buffer.size()));
        // Walks whole records within what was really read: a cut-off record at the end is left
        // out, and a failed read, which gives -1, yields none.
        for (qint64 at = 0; at + 64 <= got; at += 64)
            perRecord(index++, buffer.data() + at);
    }
}

void bm_longrec_scan_reference(benchmark::State& state)
{
    // Builds the recording before the timed loop; otherwise the first pass would include writing
    // its files.
    longRecording();
    std::vector<char> buffer;
    qsizetype marks = 0;
    for (auto _ : state) {
        QList<int> found;
        uint32_t previous = 0;
        readRecordsInOrder(buffer, [&](uint32_t i, const char* record) {
            const uint32_t cur = PLAYBACK::eventWord(record, 64);
            // The first record is compared with itself, as in bm_event_search_chunks.
            if (i == 0)
                previous = cur;
            // A mark is the frame number less the trigger's 100, so frame 250 is marked as 150.
            if (PLAYBACK::eventMarkerTest(previous, cur, kCodes, false, false))
                PLAYBACK::addEventMark(found, int(i) - 100);
            previous = cur;
        });
        marks = found.size();
    }
    state.counters["marks"] = double(marks);
}

void bm_longrec_events_reference(benchmark::State& state)
{
    longRecording();
    std::vector<char> buffer;
    int64_t marked = 0;
    for (auto _ : state) {
        // Allocated anew in each pass, because the measured call also hands over an array per
        // pass.
        std::unique_ptr<uint8_t[]> events(new uint8_t[LongRecording::kTotal]);
        // Byte 11 is the top byte of the word at byte 8, where bit 24 was set, so a marked record
        // gives 1 and the others 0.
        readRecordsInOrder(buffer, [&](uint32_t i, const char* record) { events[i] = uint8_t(record[11]); });
        marked = std::count(events.get(), events.get() + LongRecording::kTotal, uint8_t(1));
    }
    state.counters["marked"] = double(marked);
}

// Each case is registered just before its reference, so the report lists the pairs together.
BENCHMARK(bm_event_search_chunks)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_event_search_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_show_sequence_frame)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_show_sequence_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_cap12_show)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_cap12_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_longrec_scan_chunks)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_longrec_scan_reference)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_longrec_pfmd_events)->Unit(benchmark::kMillisecond);
BENCHMARK(bm_longrec_events_reference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is made, which picks the platform then; the cases
    // need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    QCoreApplication::setOrganizationName(QStringLiteral("SelvaneBench"));
    // Together with the path below this sends default-made QSettings to an INI file in the
    // temporary directory. It has to come before the cases run, since bm_longrec_scan_chunks
    // writes settings and would otherwise put them among the user's own.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    // Runs after QApplication has taken its own options out of the arguments, and reads the
    // benchmark options from the rest.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
