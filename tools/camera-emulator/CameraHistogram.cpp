/*
 * Counts pixel values of the camera's picture and publishes the results through registers, two
 * readable buffers and the command log. Register traffic drives it: a write of 1 to 0xC238 runs
 * the processed count, a read of 0xC200 the raw one. Both take the live picture or a chosen test
 * scene, clip it to the region registers, fill bins and leave little-endian words that later
 * memory reads fetch piece by piece. The two paths have separate buffers and cursors but share the
 * scene and the length override. A client triggers a count first and then reads its buffer.
 */
#include "CameraHistogram.h"

#include "CameraConfig.h"
#include "CommandLog.h"
#include "EmulatedCamera.h"
#include "RawFrame.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SANITIZE_THREAD__)
// Entry points of the thread-sanitizer runtime, declared by hand; they exist in sanitizer builds
// only, so the calls below sit under the same condition.
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace emu {

namespace {

// The thread-sanitizer build leaves what runs between these two unchecked (see picture()).
void histo_unchecked_begin()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_begin();
#endif
}

// Must follow histo_unchecked_begin() on the same thread, or that thread's later accesses stay
// unchecked as well.
void histo_unchecked_end()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_ignore_thread_end();
#endif
}

// 0xC204 and 0xC240 are buffer addresses: they get memory readers in the constructor and no
// register row. 0xC020 and 0xC064 are not declared here either, just read to choose the bin count
// and to tell colour sensors from mono ones.
constexpr uint32_t HISTO_RAW_LENGTH = 0xC200;
constexpr uint32_t HISTO_RAW_BUFFER = 0xC204;
constexpr uint32_t HISTO_REGION_X = 0xC208;
constexpr uint32_t HISTO_REGION_Y = 0xC20C;
constexpr uint32_t HISTO_MEANS = 0xC210;
constexpr uint32_t HISTO_COUNT = 0xC238;
constexpr uint32_t HISTO_LENGTH = 0xC23C;
constexpr uint32_t HISTO_BUFFER = 0xC240;
constexpr uint32_t HISTO_BIT_MODE = 0xC020;
constexpr uint32_t HISTO_SENSOR = 0xC064;

RegisterDecl histo_row(uint32_t address, const char* name, Access access)
{
    return RegisterDecl { address, QLatin1StringView(name), access, Guard::Controlled, 0, nullptr, nullptr };
}

// Gives nothing unless the value is exactly three whole numbers of 0..255. A value that is no
// array turns into an empty one and fails the size test; text or a fraction such as 12.5 turns
// into -1 and fails the range test.
std::optional<QColor> histo_colour(const QJsonValue& value)
{
    const QJsonArray parts = value.toArray();
    if (parts.size() != 3)
        return std::nullopt;
    std::array<int, 3> c {};
    for (int i = 0; i < 3; ++i) {
        c[i] = parts.at(i).toInt(-1);
        if (c[i] < 0 || c[i] > 255)
            return std::nullopt;
    }
    return QColor(c[0], c[1], c[2]);
}

// Lays the counts out as the client reads them, four bytes per bin whatever the host's byte order:
// a count of 258 becomes 02 01 00 00.
QByteArray histo_words(const std::vector<uint32_t>& counts)
{
    QByteArray bytes(static_cast<qsizetype>(counts.size() * 4), '\0');
    for (std::size_t i = 0; i < counts.size(); ++i)
        qToLittleEndian<uint32_t>(counts[i], bytes.data() + i * 4);
    return bytes;
}

} // namespace

QList<RegisterDecl> histogram_registers(const CameraConfig&)
{
    QList<RegisterDecl> rows { histo_row(HISTO_RAW_LENGTH, "histogram_raw_length", Access::ReadOnly),
        histo_row(HISTO_REGION_X, "histogram_region_x", Access::ReadWrite),
        histo_row(HISTO_REGION_Y, "histogram_region_y", Access::ReadWrite),
        histo_row(HISTO_MEANS, "histogram_means", Access::ReadOnly),
        histo_row(HISTO_COUNT, "histogram_count", Access::ReadWrite),
        histo_row(HISTO_LENGTH, "histogram_length", Access::ReadOnly) };
    // Nine consecutive words: three sums, then three 64-bit sums of squares split into low and
    // high halves.
    for (uint32_t address = 0xC214; address <= 0xC234; address += 4)
        rows.append(histo_row(address, "histogram_statistics", Access::ReadOnly));
    return rows;
}

CameraHistogram::CameraHistogram(EmulatedCamera* camera, CommandLog& log, PictureSource picture)
    : QObject(camera)
    , camera(camera)
    , log(log)
    , live(std::move(picture))
{
    setObjectName(QStringLiteral("camera_histogram"));
    // Keeps 0xC200 announcing the right size before it is read, since count_raw() does not set it.
    // At 8 bits that is 4 x 256 = 1024 bytes, at 12 bits 16384; a non-zero override replaces
    // either. "this->" is needed because the constructor's parameter hides the member and is not
    // captured.
    const auto raw_length = [this] {
        const uint32_t bins = 1u << RawGeometry::bits_of_mode(reg(HISTO_BIT_MODE, 0));
        this->camera->set_register_quietly(HISTO_RAW_LENGTH, length_override ? length_override : 4 * bins);
    };
    raw_length();
    // The lambda holds its own copy of raw_length, which would otherwise be gone once the
    // constructor returns. Writing anything but 1 to 0xC238 starts no count.
    connect(camera, &EmulatedCamera::register_written, this, [this, raw_length](uint32_t address, uint32_t value) {
        if (address == HISTO_COUNT && value == 1)
            count_processed();
        if (address == HISTO_BIT_MODE)
            raw_length();
    });
    connect(camera, &EmulatedCamera::register_read, this, [this](uint32_t address) {
        if (address == HISTO_RAW_LENGTH)
            count_raw();
    });
    camera->set_memory_reader(HISTO_BUFFER, [this](uint32_t count) { return next_piece(processed, processed_cursor, count); });
    camera->set_memory_reader(HISTO_RAW_BUFFER, [this](uint32_t count) { return next_piece(raw, raw_cursor, count); });
}

// Relies on the object name set in the constructor; null when the camera has no histogram child.
CameraHistogram* CameraHistogram::of(EmulatedCamera* camera)
{
    return camera->findChild<CameraHistogram*>(QStringLiteral("camera_histogram"), Qt::FindDirectChildrenOnly);
}

uint32_t CameraHistogram::reg(uint32_t address, uint32_t fallback) const
{
    return camera->register_value(address).value_or(fallback);
}

// Works on copies and stores them at the end, so a rejected request leaves scene, colours and
// override as they were. Members that are absent keep their current setting.
bool CameraHistogram::configure(const QJsonObject& request, QString* error)
{
    Scene new_scene = scene;
    QColor left = left_colour;
    QColor right = right_colour;
    if (request.contains(QLatin1StringView("scene"))) {
        const QString name = request.value(QLatin1StringView("scene")).toString();
        if (name == QLatin1StringView("live"))
            new_scene = Scene::Live;
        else if (name == QLatin1StringView("flat"))
            new_scene = Scene::Flat;
        else if (name == QLatin1StringView("split"))
            new_scene = Scene::Split;
        else {
            *error = QStringLiteral("histogram: scene must be live, flat or split");
            return false;
        }
        if (new_scene != Scene::Live) {
            const auto first = histo_colour(request.value(QLatin1StringView("rgb")));
            // A flat scene needs just "rgb"; the second colour then repeats the first, so one test
            // covers both scenes.
            const auto second = new_scene == Scene::Split ? histo_colour(request.value(QLatin1StringView("rgb2"))) : first;
            if (!first || !second) {
                *error = QStringLiteral("histogram: \"rgb\" (and \"rgb2\" for split) must be [r, g, b] of 0..255");
                return false;
            }
            left = *first;
            right = *second;
        }
    }
    if (request.contains(QLatin1StringView("length"))) {
        const qint64 length = request.value(QLatin1StringView("length")).toInteger(-1);
        if (length < 0 || length > 1 << 20) {
            *error = QStringLiteral("histogram: length must be 0..1048576");
            return false;
        }
        // The scene part has passed its checks by now, so nothing can fail after this assignment.
        // 0xC200 changes at once, while 0xC23C and the bytes already counted keep their old length
        // until the next count.
        length_override = static_cast<uint32_t>(length);
        const uint32_t bins = 1u << RawGeometry::bits_of_mode(reg(HISTO_BIT_MODE, 0));
        camera->set_register_quietly(HISTO_RAW_LENGTH, length_override ? length_override : 4 * bins);
    }
    scene = new_scene;
    left_colour = left;
    right_colour = right;
    return true;
}

// Gives the picture to count, in RGB32 so that the counting loops can read each row as QRgb
// values. Without a live picture a black 320 x 240 one stands in, which also sets the size of the
// test scenes.
QImage CameraHistogram::picture() const
{
    QImage frame = live ? live() : QImage();
    if (frame.isNull()) {
        frame = QImage(320, 240, QImage::Format_RGB32);
        frame.fill(Qt::black);
    }
    if (scene != Scene::Live) {
        // counting only: the scene's colours at the streamed size, in a picture of its own
        QImage plain(frame.size(), QImage::Format_RGB32);
        plain.fill(left_colour);
        if (scene == Scene::Split) {
            const QRgb right = right_colour.rgb();
            for (int y = 0; y < plain.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(plain.scanLine(y));
                // The right half starts at width / 2, so an odd width gives it the extra column:
                // 321 pixels split into 160 and 161.
                std::fill(line + plain.width() / 2, line + plain.width(), right);
            }
        }
        return plain;
    }
    frame = frame.convertToFormat(QImage::Format_RGB32);
    // Qt paints and converts a picture on its own worker threads and hands it over in a way the
    // thread sanitizer does not see, so every access of ours to those pixels is a report to it
    // (suppressed, as Qt's own, but each one symbolised: a 1280 x 1024 count took minutes, a
    // copy of a small picture a second, every command waiting). The picture is taken over in one
    // block copy that this build leaves unchecked; the count then reads pixels of its own.
    QImage own(frame.size(), QImage::Format_RGB32);
    histo_unchecked_begin();
    std::memcpy(own.bits(), frame.constBits(), static_cast<std::size_t>(std::min(own.sizeInBytes(), frame.sizeInBytes())));
    histo_unchecked_end();
    return own;
}

// Unpacks position from the high and size from the low 16 bits: 0x00400020 in 0xC208 means x = 64,
// w = 32. On a frame 80 pixels wide the clipping leaves a width of 16. The registers keep what was
// written; the clipped area goes to the log.
QRect CameraHistogram::region(const QImage& frame) const
{
    const uint32_t horizontal = reg(HISTO_REGION_X, 0);
    const uint32_t vertical = reg(HISTO_REGION_Y, 0);
    const QRect asked(static_cast<int>(horizontal >> 16), static_cast<int>(vertical >> 16),
        static_cast<int>(horizontal & 0xFFFF), static_cast<int>(vertical & 0xFFFF));
    return asked.intersected(frame.rect());
}

// Counts the region after scaling by the gains, then refreshes the buffer, its cursor, the
// statistics registers, the log and the state that state() returns.
void CameraHistogram::count_processed()
{
    const QImage frame = picture();
    const QRect area = region(frame);
    const bool mono = (reg(HISTO_SENSOR, 0) & 0xFF) != 'C';
    const std::array<uint32_t, 3> gains { reg(0xC274, 4096), reg(0xC278, 4096), reg(0xC27C, 4096) };
    std::vector<uint32_t> counts(768, 0);
    // The sums are 32 bits wide like their registers; the 64-bit totals hold the same additions
    // for the means.
    std::array<uint32_t, 3> sums {};
    std::array<uint64_t, 3> squares {};
    std::array<uint64_t, 3> totals {};
    qint64 pixels = 0;
    for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const std::array<int, 3> raw_rgb { qRed(line[x]), qGreen(line[x]), qBlue(line[x]) };
            for (int c = 0; c < 3; ++c) {
                // A mono sensor counts the red component three times, each time with that
                // channel's own gain, so unequal gains still give different thirds.
                const int source = mono ? raw_rgb[0] : raw_rgb[c];
                // Fixed point with 4096 as 1.0, cut off at the top bin: 200 at gain 6144 gives 300
                // and is counted as 255; at gain 2048 it gives 100. The cap also keeps the index
                // inside the channel's 256 bins.
                const uint32_t v = std::min<uint32_t>(255, static_cast<uint32_t>(source) * gains[c] / 4096);
                // Each channel has its own third: value 100 lands in bin 100 for red, 356 for
                // green and 612 for blue.
                ++counts[static_cast<std::size_t>(c * 256 + v)];
                sums[c] += v;
                squares[c] += uint64_t(v) * v;
                totals[c] += v;
            }
            ++pixels;
        }
    }
    processed = histo_words(counts);
    // The override cuts the data or pads it with zeros to exactly that many bytes; the statistics
    // and the digest still cover the full counts.
    if (length_override)
        processed = processed.left(length_override).leftJustified(length_override, '\0');
    processed_cursor = 0;
    const uint32_t length = length_override ? length_override : static_cast<uint32_t>(processed.size());
    std::array<uint32_t, 3> means {};
    // An empty region has no pixels, so its means are set to 0 instead of dividing by zero.
    for (int c = 0; c < 3; ++c)
        means[c] = pixels ? static_cast<uint32_t>(std::lround(double(totals[c]) / double(pixels))) : 0;
    camera->set_register_quietly(HISTO_LENGTH, length);
    camera->set_register_quietly(HISTO_MEANS, (means[0] << 16) | (means[1] << 8) | means[2]);
    for (int c = 0; c < 3; ++c) {
        camera->set_register_quietly(0xC214 + 4 * c, sums[c]);
        camera->set_register_quietly(0xC220 + 8 * c, static_cast<uint32_t>(squares[c]));
        camera->set_register_quietly(0xC224 + 8 * c, static_cast<uint32_t>(squares[c] >> 32));
    }
    QJsonArray count_list;
    for (const uint32_t n : counts)
        count_list.append(static_cast<qint64>(n));
    // The squares go out as text because a JSON number read as a double is exact only up to 2^53.
    last_processed = { { QStringLiteral("region"), QJsonArray { area.x(), area.y(), area.width(), area.height() } },
        { QStringLiteral("length"), static_cast<qint64>(length) },
        { QStringLiteral("sums"), QJsonArray { static_cast<qint64>(sums[0]), static_cast<qint64>(sums[1]), static_cast<qint64>(sums[2]) } },
        { QStringLiteral("squares"),
            QJsonArray { QString::number(squares[0]), QString::number(squares[1]), QString::number(squares[2]) } },
        { QStringLiteral("means"), QJsonArray { static_cast<qint64>(means[0]), static_cast<qint64>(means[1]), static_cast<qint64>(means[2]) } },
        { QStringLiteral("counts_digest"),
            QString::fromLatin1(QCryptographicHash::hash(histo_words(counts), QCryptographicHash::Sha256).toHex()) } };
    QJsonObject entry = last_processed;
    entry.insert(QStringLiteral("kind"), QStringLiteral("histogram"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    entry.insert(QStringLiteral("raw"), false);
    log.write(entry);
    // Added after the log entry was copied, so the 768 single counts show up in state() but not in
    // the log.
    last_processed.insert(QStringLiteral("counts"), count_list);
}

// Counts sensor samples instead of display values: the picture is turned into a RawFrame at the
// current bit depth, and no gain register is read here. The statistics registers stay untouched.
void CameraHistogram::count_raw()
{
    const QImage frame = picture();
    const QRect area = region(frame);
    RawGeometry geometry;
    geometry.width = frame.width();
    geometry.height = frame.height();
    geometry.bit_mode = reg(HISTO_BIT_MODE, 0);
    geometry.sensor_code = reg(HISTO_SENSOR, 0);
    geometry.bayer = (geometry.sensor_code & 0xFF) == 'C';
    const RawFrame samples = RawFrame::from_picture(frame, geometry, 0);
    // One bin for each possible sample, so a sample must stay below 2^bits to index the table.
    std::vector<uint32_t> counts(std::size_t(1) << geometry.bits(), 0);
    for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[samples.samples[static_cast<std::size_t>(y) * samples.width() + x]];
    raw = histo_words(counts);
    if (length_override)
        raw = raw.left(length_override).leftJustified(length_override, '\0');
    raw_cursor = 0;
    QJsonArray count_list;
    for (const uint32_t n : counts)
        count_list.append(static_cast<qint64>(n));
    last_raw = { { QStringLiteral("region"), QJsonArray { area.x(), area.y(), area.width(), area.height() } },
        { QStringLiteral("length"), static_cast<qint64>(raw.size()) },
        { QStringLiteral("counts_digest"),
            QString::fromLatin1(QCryptographicHash::hash(histo_words(counts), QCryptographicHash::Sha256).toHex()) } };
    QJsonObject entry = last_raw;
    entry.insert(QStringLiteral("kind"), QStringLiteral("histogram"));
    entry.insert(QStringLiteral("camera"), camera->address().toString());
    entry.insert(QStringLiteral("raw"), true);
    log.write(entry);
    last_raw.insert(QStringLiteral("counts"), count_list);
}

// Takes the next count bytes and moves the cursor by the full count, even past the end. With 3072
// bytes and reads of 536, the sixth read gets 392 bytes plus zeros and leaves the cursor at 3216,
// so the seventh starts over. With reads of 512 the sixth ends exactly at 3072, the seventh is all
// zeros and the eighth starts over.
QByteArray CameraHistogram::next_piece(QByteArray& data, int& cursor, uint32_t count)
{
    // the read after one that reached past the end starts again at byte 0
    if (cursor > data.size())
        cursor = 0;
    QByteArray piece = data.mid(cursor, static_cast<qsizetype>(count));
    cursor += static_cast<int>(count);
    return piece.leftJustified(static_cast<qsizetype>(count), '\0');
}

// Both members are empty objects until the first count of their kind.
QJsonObject CameraHistogram::state() const
{
    return { { QStringLiteral("processed"), last_processed }, { QStringLiteral("raw"), last_raw } };
}

} // namespace emu

#include "moc_CameraHistogram.cpp"
