#include "kxPixmap.h"

#include "DcrawUtil.h"
#include "Logger.h"
#include "SourceText.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QScopeGuard>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <jpeglib.h>

namespace {

using Matrix = double[3][4];

constexpr uint32_t SENSOR_AL5C = 0x414C3543;
constexpr uint32_t SENSOR_X9HC = 0x58394843;
constexpr qint64 MAX_DNG_FILE = qint64(1) << 30;

constexpr Matrix IDENTITY = {{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Built-in matrices by preset (0 Daylight, 1 Tungsten, 2 Fluorescent) and sensor.
constexpr Matrix AL5C[3] = {
    {{-0.056408, 1.215392, -0.124575, -0.090818}, {-0.0493, -0.132548, 1.307234, -0.174686},
     {-0.04863, 0.077666, -0.559067, 1.481401}},
    {{-0.027663, 1.063022, 0.035831, -0.098853}, {-0.021364, -0.396392, 1.294551, 0.101842},
     {-0.036942, 0.021363, -0.98643, 1.965067}},
    {{-0.044966, 1.397403, -0.418906, 0.021502}, {-0.041379, -0.267418, 1.228331, 0.039087},
     {-0.051119, 0.117922, -0.767874, 1.649952}},
};
constexpr Matrix X9HC[3] = {
    {{-0.045251, 1.53508, -0.331541, -0.158288}, {-0.042715, -0.225976, 1.497115, -0.228423},
     {-0.052206, 0.030874, -0.683932, 1.705264}},
    {{-0.026387, 1.530243, -0.203461, -0.300395}, {-0.022123, -0.482243, 1.557487, -0.053121},
     {-0.025158, -0.106007, -1.540637, 2.671802}},
    {{-0.1645, 1.8674, -0.8518, 0.1489}, {-0.1829, -0.2886, 1.1619, 0.3096}, {-0.2041, 0.079, -0.7577, 1.8828}},
};

bool isDng(const QString& fileName, const char* format)
{
    return QFileInfo(fileName).suffix().compare(QLatin1String("dng"), Qt::CaseInsensitive) == 0
        || (format != nullptr && QString::fromLatin1(format).compare(QLatin1String("dng"), Qt::CaseInsensitive) == 0);
}

// ---- JPEG files straight into the pixmap's format ------------------------------------------------
//
// Qt's JPEG reader decodes colour frames into RGB rows and converts each into RGB32 (a pass that
// costs a sixth of a 1080p frame). libjpeg writes that format itself, with the same decoder
// settings (accurate DCT, smooth upsampling) and so the same pixels; greyscale frames stay
// greyscale, as Qt reads them. Files with what Qt reads beyond the pixels (an orientation, a colour
// profile) or in other colour spaces, and every file libjpeg warns about, are left to Qt.

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    void* band = nullptr; // freed when decoding fails
};

void jpegFails(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void jpegWarningSilent(j_common_ptr info, int level)
{
    if (level < 0)
        ++info->err->num_warnings;
}

bool hasMarker(jpeg_decompress_struct& info, int code, const char* signature, size_t length)
{
    for (jpeg_saved_marker_ptr m = info.marker_list; m; m = m->next)
        if (m->marker == code && m->data_length >= length && std::memcmp(m->data, signature, length) == 0)
            return true;
    return false;
}

// Decodes bytes into image (RGB32 or Grayscale8); false leaves the file to Qt. With tables (three,
// a null one keeps its channel) a colour frame is decoded a band of rows at a time into a small
// buffer, mapped through the tables there while it is in the cache and copied into the image, and
// *looked_up is set; a greyscale frame is decoded without them. (libjpeg writes aligned rows past
// the cache, which a separate pass over the frame would then read back from memory.) No C++
// object with a destructor lives in the frame a failure jumps out of.
bool decodeJpegDirect(const QByteArray& bytes, QImage& image, const uint8_t* const* tables, bool* looked_up)
{
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8)
        return false;
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFails;
    errors.manager.emit_message = jpegWarningSilent;
    QImage* out = &image;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(errors.band);
        *out = QImage();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const bool plain = !hasMarker(info, JPEG_APP0 + 1, "Exif", 4) && !hasMarker(info, JPEG_APP0 + 2, "ICC_PROFILE", 11);
    QImage::Format format = QImage::Format_Invalid;
    if (plain && info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)) {
        info.out_color_space = JCS_EXT_BGRX; // RGB32's bytes, alpha 0xFF
        format = QImage::Format_RGB32;
    } else if (plain && info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE) {
        format = QImage::Format_Grayscale8;
    }
    if (format == QImage::Format_Invalid) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    *out = QImage(int(info.output_width), int(info.output_height), format);
    if (out->isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // 16 rows of 1080p: 120 KiB
    constexpr int BAND = 16;
    const bool mapped = tables && format == QImage::Format_RGB32;
    const qsizetype stride = out->bytesPerLine();
    // the band's rows start 16 bytes past a 32-byte boundary: libjpeg stores them through the cache
    uchar* band = nullptr;
    if (mapped) {
        band = static_cast<uchar*>(std::malloc(size_t(BAND * stride + 64)));
        if (!band) {
            jpeg_destroy_decompress(&info);
            *out = QImage();
            return false;
        }
        errors.band = band;
    }
    uchar* const rows_at = band ? band + (32 - reinterpret_cast<quintptr>(band) % 32) + 16 : nullptr;
    while (info.output_scanline < info.output_height) {
        const int first = int(info.output_scanline);
        const int count = int(std::min<JDIMENSION>(BAND, info.output_height - info.output_scanline));
        if (!mapped) {
            JSAMPROW rows[BAND];
            for (int i = 0; i < count; ++i)
                rows[i] = out->scanLine(first + i);
            jpeg_read_scanlines(&info, rows, JDIMENSION(count));
            continue;
        }
        // a whole band (libjpeg gives a row group or two a call), then the tables, then the copy
        int done = 0;
        while (done < count) {
            JSAMPROW rows[BAND];
            for (int i = done; i < count; ++i)
                rows[i - done] = rows_at + i * stride;
            const int got = int(jpeg_read_scanlines(&info, rows, JDIMENSION(count - done)));
            if (got <= 0)
                break;
            done += got;
        }
        if (done <= 0)
            break;
        QImage part(rows_at, int(info.output_width), done, stride, QImage::Format_RGB32);
        KX_IMAGING::lookupRgb32(part, tables[0], tables[1], tables[2]);
        std::memcpy(out->scanLine(first), rows_at, size_t(done * stride));
    }
    if (band) {
        errors.band = nullptr;
        std::free(band);
    }
    jpeg_finish_decompress(&info);
    const bool clean = errors.manager.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    if (!clean)
        *out = QImage();
    else if (looked_up)
        *looked_up = mapped;
    return clean;
}

} // namespace

namespace {

// The transfer function of one gamma as the 255 smallest values reaching each output level,
// searched with the function itself, so that a lookup gives what the function gives. The search
// needs the function non-decreasing on [0, inf), which holds for a finite positive exponent;
// other values, and negative ones where they need not give 0, are passed to the function.
class TransferTable {
public:
    static std::shared_ptr<const TransferTable> of(double gamma)
    {
        static std::mutex mutex;
        static std::vector<std::shared_ptr<const TransferTable>> cache; // most recent last
        const std::lock_guard lock(mutex);
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (std::memcmp(&(*it)->gamma_, &gamma, sizeof gamma) == 0) {
                auto found = *it;
                cache.erase(it);
                cache.push_back(found);
                return found;
            }
        }
        if (cache.size() >= 8)
            cache.erase(cache.begin());
        cache.push_back(std::make_shared<const TransferTable>(gamma));
        return cache.back();
    }

    explicit TransferTable(double gamma)
        : gamma_(gamma)
    {
        const bool srgb = std::fabs(gamma - 2.2) * 1e12 <= std::min(std::fabs(gamma), 2.2);
        const double e = 1.0 / gamma;
        tabled_ = srgb || (gamma > 0 && std::isfinite(gamma) && std::isfinite(e) && e > 0);
        negative_zero_ = srgb || (tabled_ && std::fmod(e, 2.0) != 0.0);
        if (!tabled_)
            return;
        constexpr uint64_t INF_BITS = 0x7FF0000000000000ull;
        threshold_[0] = 0;
        for (int v = 1; v < 256; ++v) {
            uint64_t lo = 0, hi = INF_BITS; // the answer lies in [lo, hi]; INF_BITS if never reached
            while (lo < hi) {
                const uint64_t mid = lo + (hi - lo) / 2;
                if (KX_IMAGING::transfer(std::bit_cast<double>(mid), gamma) >= v)
                    hi = mid;
                else
                    lo = mid + 1;
            }
            threshold_[v] = std::bit_cast<double>(lo);
            if (threshold_[v] < threshold_[v - 1]) { // not monotone after all
                tabled_ = false;
                return;
            }
        }
        double top = 0;
        for (int v = 255; v > 0 && top == 0; --v)
            if (std::isfinite(threshold_[v]))
                top = threshold_[v];
        scale_ = top > 0 ? BUCKETS / top : 0;
        // Each bucket starts at the count of thresholds that every value landing in it passes.
        int v = 0;
        for (int b = 0; b < BUCKETS; ++b) {
            while (v < 255 && bucket(threshold_[v + 1]) < b)
                ++v;
            start_[b] = uint8_t(v);
        }
        // The most levels one bucket holds, the last one reaching up to +inf.
        for (int b = 0; b < BUCKETS; ++b)
            steps_ = std::max(steps_, (b + 1 < BUCKETS ? start_[b + 1] : 255) - start_[b]);
        std::fill(std::begin(threshold_) + 256, std::end(threshold_), INFINITY);
    }

    uint8_t level(double c) const
    {
        if (!tabled_ || !(c >= 0 && c < INFINITY))
            return negative_zero_ && c < 0 ? 0 : KX_IMAGING::transfer(c, gamma_);
        if (c >= threshold_[255])
            return 255;
        int v = start_[bucket(c)];
        while (c >= threshold_[v + 1]) // stops below 255, as c < threshold_[255]
            ++v;
        return uint8_t(v);
    }

    // Where values below 0 (and undefined ones) give 0: the same without branches on the value.
    bool branchless() const { return tabled_ && negative_zero_; }
    int steps() const { return steps_; }
    // For vector forms of level_branchless: the bucket of c is min(max(c * scale, 0), buckets - 1)
    // truncated, its first level starts()[bucket], and thresholds() reaches to 511.
    static constexpr int buckets() { return BUCKETS; }
    double scale() const { return scale_; }
    const uint8_t* starts() const { return start_; }
    const double* thresholds() const { return threshold_; }
    template <int STEPS>
    uint8_t level_branchless(double c) const
    {
        const int steps = STEPS > 0 ? STEPS : steps_;
#if defined(__SSE2__)
        // maxsd gives its second operand, 0, for an undefined value
        const __m128d x = _mm_min_sd(_mm_max_sd(_mm_set_sd(c * scale_), _mm_setzero_pd()), _mm_set_sd(BUCKETS - 1));
        int v = start_[_mm_cvttsd_si32(x)];
#else
        const double x = std::min(std::max(0.0, c * scale_), double(BUCKETS - 1)); // NaN -> 0
        int v = start_[int(x)];
#endif
        for (int k = 0; k < steps; ++k)
            v += c >= threshold_[v + 1] ? 1 : 0; // past 255: the +inf guards
        return uint8_t(v);
    }

private:
    // 8 KiB: one step for gammas 1.0 to 2.2, and with the term tables it stays in the first-level
    // cache (65,536 buckets spent a second-level access a channel).
    static constexpr int BUCKETS = 1 << 13;

    int bucket(double c) const
    {
        const double x = c * scale_;
        return x < BUCKETS ? int(x) : BUCKETS - 1;
    }

    double gamma_;
    bool tabled_ = false;
    bool negative_zero_ = false;
    double scale_ = 0;
    int steps_ = 0;
    double threshold_[256 + 256] = {}; // with guards of +inf
    uint8_t start_[BUCKETS] = {};
};

#if defined(__x86_64__)
#define KX_PIXMAP_AVX2 1

bool haveAvx2()
{
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// Table entries of 4 pixels' same sample.
__attribute__((target("avx2"))) inline __m256d get(const double* t, const uchar* p)
{
    return _mm256_setr_pd(t[p[0]], t[p[3]], t[p[6]], t[p[9]]);
}

// The colour stage of one row of RGB888 into RGB32, 4 pixels at a time, for a branchless table
// of one step: the same double sums in the same order (nothing here multiplies into a sum, so
// nothing can be contracted), the same bucket and the same one comparison as level_branchless<1>.
// terms holds channel k's first, second and third tables of 256 at terms + 768 k. (Gathers are
// slower here than the loads one by one.) Gives the pixels done; the caller does the rest.
__attribute__((target("avx2"))) int stageRowAvx2(const uchar* p, QRgb* q, int width, const double* terms,
                                                 const TransferTable& transfer)
{
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    const __m256d scale = _mm256_set1_pd(transfer.scale());
    const __m256d zero = _mm256_setzero_pd();
    const __m256d last = _mm256_set1_pd(TransferTable::buckets() - 1);
    const uint8_t* st = transfer.starts();
    const double* above = transfer.thresholds() + 1;
    int x = 0;
    for (; x + 4 <= width; x += 4, p += 12) {
        __m128i out = _mm_set1_epi32(int(0xFF000000u));
#pragma GCC unroll 3
        for (int k = 0; k < 3; ++k) {
            const double* t = terms + 768 * k;
            const __m256d c = _mm256_add_pd(_mm256_add_pd(get(t, p), get(t + 256, p + 1)), get(t + 512, p + 2));
            // maxpd gives its second operand, 0, for an undefined value, as maxsd does
            const __m256d b = _mm256_min_pd(_mm256_max_pd(_mm256_mul_pd(c, scale), zero), last);
            alignas(16) int bi[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(bi), _mm256_cvttpd_epi32(b));
            const int v0 = st[bi[0]], v1 = st[bi[1]], v2 = st[bi[2]], v3 = st[bi[3]];
            __m128i v = _mm_setr_epi32(v0, v1, v2, v3);
            const __m256d passed = _mm256_cmp_pd(c, _mm256_setr_pd(above[v0], above[v1], above[v2], above[v3]), _CMP_GE_OQ);
            const __m128i step = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_castpd_si256(passed), evens));
            v = _mm_sub_epi32(v, step); // a passed comparison is -1
            out = _mm_or_si128(out, _mm_sll_epi32(v, _mm_cvtsi32_si128(16 - 8 * k)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q + x), out);
    }
    return x;
}

bool haveVbmi()
{
    static const bool have = __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw");
    return have;
}

// RGB32 rows through byte tables, 16 pixels at a time: a 256-entry table is two permutes over
// 128 bytes each, chosen by the index's top bit, and each byte takes its own channel's result
// (alpha 255). tables holds the blue, green and red tables of 256 at tables + 256 k, in the
// order of a pixel's bytes. Rows are read from `from` and written to `to` (the same rows for an
// in-place pass). Masked loads and stores end a row without touching what follows it.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void lookupRowsVbmi(const uchar* from, qsizetype fromStride,
    uchar* to, qsizetype toStride, int width, int height, const uint8_t* tables)
{
    __m512i quarters[3][4];
    for (int k = 0; k < 3; ++k)
        for (int q = 0; q < 4; ++q)
            quarters[k][q] = _mm512_loadu_si512(tables + 256 * k + 64 * q);
    const __mmask64 blue = 0x1111111111111111ull;
    const __mmask64 positions[3] = {blue, blue << 1, blue << 2};
    const __m512i alpha = _mm512_set1_epi32(int(0xFF000000u));
    for (int y = 0; y < height; ++y) {
        const uchar* in = from + y * fromStride;
        uchar* row = to + y * toStride;
        for (int x = 0; x < width; x += 16) {
            const int n = std::min(16, width - x);
            const __mmask16 lanes = __mmask16((1u << n) - 1);
            uchar* p = row + 4 * x;
            const __m512i v = _mm512_maskz_loadu_epi32(lanes, in + 4 * x);
            const __mmask64 high = _mm512_movepi8_mask(v);
            __m512i out = alpha;
#pragma GCC unroll 3
            for (int k = 0; k < 3; ++k) {
                const __m512i low = _mm512_permutex2var_epi8(quarters[k][0], v, quarters[k][1]);
                const __m512i up = _mm512_permutex2var_epi8(quarters[k][2], v, quarters[k][3]);
                out = _mm512_mask_mov_epi8(out, positions[k], _mm512_mask_blend_epi8(high, low, up));
            }
            _mm512_mask_storeu_epi32(p, lanes, out);
        }
    }
}
#endif

} // namespace

namespace KX_IMAGING {

int jpegQuality(int quality)
{
    // -1 asks for the default quality, which is no low one
    if (quality != -1 && quality < 10)
        KX_LOG_WARN() << Q_FUNC_INFO << "JPEG Quality < 10%:" << quality;
    return quality == -1 ? 80 : quality;
}

bool saveImage(const QImage& image, QByteArray* array, KX_SAVER::IMAGE_TYPE type, int quality)
{
    const char* format = nullptr;
    switch (type) {
    case KX_SAVER::JPEG:
        format = "jpg";
        if (quality != -1 && quality <= 9)
            KX_LOG_WARN() << Q_FUNC_INFO << "JPEG Quality < 10%:" << quality;
        break;
    case KX_SAVER::BMP:
        format = "bmp";
        quality = -1;
        break;
    case KX_SAVER::TIF:
    case KX_SAVER::TIF_RAW:
        format = "tif";
        quality = -1;
        break;
    default:
        KX_LOG_DEBUG() << Q_FUNC_INFO << "Unexpected format_type:" << uint32_t(type);
        return false;
    }
    QBuffer buffer(array);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "QPixmap::save failed to transcode using QIODevice interface!";
        return false;
    }
    return true;
}

uint8_t transfer(double c, double gamma)
{
    if (std::fabs(gamma - 2.2) * 1e12 <= std::min(std::fabs(gamma), 2.2))
        c = c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c;
    else
        c = std::pow(c, 1.0 / gamma);
    const double v = std::floor(c * 255.0);
    if (!(v > 0))  // below 0, or undefined
        return 0;
    return v >= 255 ? 255 : uint8_t(v);
}

namespace {

// The pass itself: width x height RGB32 pixels from `from` to `to` (which may be the same rows).
void lookupPixels(const uchar* from, qsizetype fromStride, uchar* to, qsizetype toStride, int width, int height,
    const uint8_t* red, const uint8_t* green, const uint8_t* blue, bool vectors)
{
    // Null tables leave their channel as it is.
    const uint8_t* given[3] = {red, green, blue};
#if defined(KX_PIXMAP_AVX2)
    // A frame's pass is a fraction of a millisecond this way: one thread does it. (Split over
    // threads it was ten times slower on a loaded machine.)
    if (vectors && haveVbmi()) {
        alignas(64) uint8_t bytes[3][256];
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 256; ++i)
                bytes[k][i] = given[2 - k] ? given[2 - k][i] : uint8_t(i);
        lookupRowsVbmi(from, fromStride, to, toStride, width, height, bytes[0]);
        return;
    }
#else
    Q_UNUSED(vectors);
#endif
    // Each channel's table gives its output already in place in the 32-bit pixel, so that a pixel
    // is three look-ups and two ORs.
    uint32_t tables[3][256];
    for (int k = 0; k < 3; ++k) {
        const int shift = 16 - 8 * k;
        for (int i = 0; i < 256; ++i)
            tables[k][i] = (given[k] ? given[k][i] : uint32_t(i)) << shift;
    }
    for (uint32_t& v : tables[0])
        v |= 0xFF000000u;
    const uint32_t* r = tables[0];
    const uint32_t* g = tables[1];
    const uint32_t* b = tables[2];
#pragma omp parallel for schedule(static)
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(from + y * fromStride);
        auto* out = reinterpret_cast<QRgb*>(to + y * toStride);
        for (int x = 0; x < width; ++x) {
            const QRgb c = in[x];
            out[x] = r[(c >> 16) & 0xFF] | g[(c >> 8) & 0xFF] | b[c & 0xFF];
        }
    }
}

} // namespace

void lookupRgb32(QImage& image, const uint8_t* red, const uint8_t* green, const uint8_t* blue, bool vectors)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    lookupPixels(bits, stride, bits, stride, image.width(), image.height(), red, green, blue, vectors);
}

bool lookupRgb32Into(const QImage& source, QImage& destination, const uint8_t* red, const uint8_t* green,
    const uint8_t* blue, bool vectors)
{
    Q_ASSERT(source.format() == QImage::Format_RGB32);
    // A destination that somebody else also holds (a copy, a pixmap made from it) keeps its
    // pixels: the result goes into a buffer of its own.
    if (destination.isNull() || destination.size() != source.size()
        || destination.format() != QImage::Format_RGB32 || !destination.isDetached())
        destination = QImage(source.size(), QImage::Format_RGB32);
    if (destination.isNull())
        return source.isNull();
    const uchar* from = source.constBits();
    uchar* to = destination.bits();  // detached: no copy
    lookupPixels(from, source.bytesPerLine(), to, destination.bytesPerLine(), source.width(), source.height(), red,
        green, blue, vectors);
    return true;
}

} // namespace KX_IMAGING

kxPixmap::kxPixmap() = default;

kxPixmap::kxPixmap(const QPixmap& pixmap)
    : QPixmap(pixmap)
{
}

kxPixmap::kxPixmap(int width, int height)
    : QPixmap(width, height)
{
}

kxPixmap::kxPixmap(const QString& fileName, const char* format, Qt::ImageConversionFlags flags)
    : QPixmap(fileName, format, flags)
{
}

kxPixmap::kxPixmap(const kxPixmap& other)
    : QPixmap(other)
{
    copyColourState(other);
}

kxPixmap& kxPixmap::operator=(const kxPixmap& other)
{
    if (this != &other) {
        QPixmap::operator=(other);
        copyColourState(other);
        stage3_image.reset();
    }
    return *this;
}

kxPixmap::~kxPixmap() = default;

void kxPixmap::copyColourState(const kxPixmap& other)
{
    jpeg_quality = other.jpeg_quality;
    ccm_valid = other.ccm_valid;
    std::copy(&other.ccm[0][0], &other.ccm[0][0] + 12, &ccm[0][0]);
    gamma = other.gamma;
    white_balance = other.white_balance;
    r_wb_gain = other.r_wb_gain;
    g_wb_gain = other.g_wb_gain;
    b_wb_gain = other.b_wb_gain;
    sensor_type = other.sensor_type;
}

void kxPixmap::set_ccm(const double (*m)[4])
{
    std::copy(&m[0][0], &m[0][0] + 12, &ccm[0][0]);
    ccm_valid = true;
}

bool kxPixmap::load_from_buf(QByteArray& bytes, TVK_VIDEO::VIDEO_CODEC codec)
{
    DcrawUtil decoder;
    switch (codec) {
    case TVK_VIDEO::KX_DNG_CODEC:
        break;
    case TVK_VIDEO::KX_BMP_CODEC:
        return loadFromData(bytes, "BMP");
    case TVK_VIDEO::KX_TIFF_STACK_CODEC:
        return loadFromData(bytes, "TIF");
    default:
        KX_LOG_ERROR() << Q_FUNC_INFO << "Unsupported codec type:" << uint32_t(codec);
        return false;
    }
    stage3_image.reset();
    const bool known = sensor_type == SENSOR_AL5C || sensor_type == SENSOR_X9HC;
    if (!known)
        KX_LOG_ERROR() << Q_FUNC_INFO << "Invalid sensor type:" << QStringLiteral("0x%1").arg(sensor_type, 0, 16);
    bytes.detach();
    stage3_image.reset(decoder.debayer(bytes.constData(), int(std::min<qsizetype>(bytes.size(), INT32_MAX))));
    if (!stage3_image)
        return false;
    if (ccm_valid) {
        apply_matrix(ccm);
        return true;
    }
    if (white_balance <= 2) {
        // Sensors without a built-in matrix are shown through the identity.
        apply_matrix(!known ? IDENTITY : sensor_type == SENSOR_AL5C ? AL5C[white_balance] : X9HC[white_balance]);
    } else {
        if (white_balance != 3)
            KX_LOG_DEBUG() << Q_FUNC_INFO << "Unsupported white balance value:" << white_balance;
        apply_matrix(IDENTITY);
    }
    return true;
}

bool kxPixmap::load_raw(const QString& fileName, const char*, Qt::ImageConversionFlags)
{
    QFile file(fileName);
    const QFileInfo info(fileName);
    if (info.exists() && (!info.isFile() || info.size() > MAX_DNG_FILE)) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "Refused:" << fileName << "is not a regular file of at most 1 GiB";
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        KX_LOG_ERROR() << Q_FUNC_INFO
                       << QStringLiteral("Error opening DNG: '%1' code:%2 (%3)")
                              .arg(fileName)
                              .arg(int(file.error()))
                              .arg(KX_LOG::errorName(file.error()));
        return false;
    }
    QByteArray bytes = file.read(MAX_DNG_FILE);
    file.close();
    return load_from_buf(bytes, TVK_VIDEO::KX_DNG_CODEC);
}

void kxPixmap::set_display_tables(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    display_tables[0] = red;
    display_tables[1] = green;
    display_tables[2] = blue;
}

bool kxPixmap::load(const QString& fileName, const char* format, Qt::ImageConversionFlags flags)
{
    tables_applied = false;
    // the tables serve this load only
    const auto forget = qScopeGuard([this] { set_display_tables(nullptr, nullptr, nullptr); });
    if (isDng(fileName, format)) {
        if (load_raw(fileName, format, flags))
            return true;
        KX_LOG_DEBUG() << Q_FUNC_INFO << "load_raw(" << fileName << ") Failed!";
        return false;
    }
    // Read as QPixmap::load reads, but past Qt's pixmap cache: a frame is shown once and then
    // rewritten by the display tables, which a cached copy would make copy first. Plain JPEG files
    // are decoded straight into RGB32.
    QImage image;
    const QByteArray wanted = QByteArray(format).toLower();
    if (format == nullptr || wanted == "jpg" || wanted == "jpeg") {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly) && file.size() <= MAX_DNG_FILE) {
            const QByteArray bytes = file.read(4);
            if (bytes.size() == 4 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF
                && file.seek(0)) {
                bool identity = true;
                for (const uint8_t* table : display_tables)
                    for (int i = 0; table && identity && i < 256; ++i)
                        identity = table[i] == i;
                decodeJpegDirect(file.readAll(), image, identity ? nullptr : display_tables, &tables_applied);
            }
        }
    }
    if (image.isNull())
        image = QImageReader(fileName, format).read();
    if (!image.isNull()) {
        QPixmap::operator=(QPixmap::fromImage(std::move(image), flags));
        if (!isNull())
            return true;
    }
    KX_LOG_DEBUG() << Q_FUNC_INFO << "QPixmap::load(" << fileName << ") Failed!";
    return false;
}

void kxPixmap::set_stage3(const QImage& picture)
{
    stage3_image = std::make_unique<QImage>(picture.convertToFormat(QImage::Format_RGB888));
}

void kxPixmap::apply_matrix(const double (*m)[4])
{
    if (!stage3_image) {
        KX_LOG_TRACE() << Q_FUNC_INFO << "No stage3 image to work with!";
        return;
    }
    const QImage& in = *stage3_image;
    const int width = in.width(), height = in.height();
    const double gains[3] = {r_wb_gain, g_wb_gain, b_wb_gain};
    // Each output channel is ((m0 / 255 + m1 * c0) + m2 * c1) + m3 * c2 with cj = pj / 255 * gainj:
    // the first sum and the two products depend on one 8-bit sample each, so they come from tables
    // computed with exactly those operations, and the sums keep their order.
    struct Terms { double first[256], second[256], third[256]; };
    std::vector<Terms> terms(3);
    for (int k = 0; k < 3; ++k) {
        for (int p = 0; p < 256; ++p) {
            terms[k].first[p] = m[k][0] / 255.0 + m[k][1] * (p / 255.0 * gains[0]);
            terms[k].second[p] = m[k][2] * (p / 255.0 * gains[1]);
            terms[k].third[p] = m[k][3] * (p / 255.0 * gains[2]);
        }
    }
    const std::shared_ptr<const TransferTable> table = TransferTable::of(gamma);
    const TransferTable& transfer = *table;
    // Written as RGB32, the pixmap's own format, and handed over without a copy. The pixmap's
    // previous pixels of that size are written over where nothing else holds them (warm memory).
    QImage out = toImage();
    QPixmap::operator=(QPixmap());
    if (out.size() != in.size() || out.format() != QImage::Format_RGB32 || !out.isDetached())
        out = QImage(in.size(), QImage::Format_RGB32);
    const uchar* src = in.constBits();
    uchar* dst = out.bits();
    const qsizetype inStride = in.bytesPerLine(), outStride = out.bytesPerLine();
    const Terms* t = terms.data();
    // head does a row's first pixels some faster way and gives how many.
    const auto pass = [&](auto level, auto head) {
#pragma omp parallel for schedule(static)
        for (int y = 0; y < height; ++y) {
            const uchar* p = src + y * inStride;
            auto* q = reinterpret_cast<QRgb*>(dst + y * outStride);
            const int from = head(p, q);
            p += 3 * qsizetype(from);
            for (int x = from; x < width; ++x, p += 3) {
                uint8_t c[3];
                for (int k = 0; k < 3; ++k)
                    c[k] = level(t[k].first[p[0]] + t[k].second[p[1]] + t[k].third[p[2]]);
                q[x] = qRgb(c[0], c[1], c[2]);
            }
        }
    };
    const auto none = [](const uchar*, QRgb*) { return 0; };
    if (!transfer.branchless()) {
        pass([&](double v) { return transfer.level(v); }, none);
    } else if (transfer.steps() == 1) {
        const auto one = [&](double v) { return transfer.level_branchless<1>(v); };
#if defined(KX_PIXMAP_AVX2)
        if (haveAvx2()) {
            const double* all = t[0].first;
            pass(one, [&](const uchar* p, QRgb* q) { return stageRowAvx2(p, q, width, all, transfer); });
        } else
#endif
            pass(one, none);
    } else if (transfer.steps() == 2) {
        pass([&](double v) { return transfer.level_branchless<2>(v); }, none);
    } else {
        pass([&](double v) { return transfer.level_branchless<0>(v); }, none);
    }
    QPixmap picture = QPixmap::fromImage(std::move(out));
    if (picture.isNull())
        KX_LOG_DEBUG() << Q_FUNC_INFO << "convertFromImage() failed!";
    else
        QPixmap::operator=(std::move(picture));
}

void kxPixmap::auto_wb(double* red, double* green, double* blue)
{
    struct Entry { int brightness = 0, x = 0, y = 0; };
    Entry table[10];
    int d = 0;
    const QImage image = toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int w = 11 * qRed(row[x]) + 16 * qGreen(row[x]) + 5 * qBlue(row[x]);
            if (w > 6687)
                continue;
            const int brightness = w / 32;
            for (int k = 0; k < 10; ++k) {
                const int slot = (d + k) % 10;
                if (table[slot].brightness < brightness) {
                    table[slot] = {brightness, x, y};
                    d = (slot + 1) % 10;
                    break;
                }
            }
        }
    }
    int h = 0, s = 0, v = 0, taken = 0;
    for (; taken < 10 && table[taken].brightness != 0; ++taken) {
        int eh = 0, es = 0, ev = 0;
        QColor(image.pixel(table[taken].x, table[taken].y)).getHsv(&eh, &es, &ev);
        h += eh, s += es, v += ev;
    }
    if (taken > 0)
        h /= taken, s /= taken, v /= taken;
    const QColor average = QColor::fromHsv(h, s, v, 255);
    const int r = average.red(), gr = average.green(), b = average.blue();
    if (r == 0 || gr == 0 || b == 0) {
        *red = *green = *blue = 1.0;
        return;
    }
    const double m = std::max({r, gr, b});
    *red = m / r;
    *green = m / gr;
    *blue = m / b;
}

void kxPixmap::apply_lookup(const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    QImage image = toImage();
    if (image.isNull()) {
        KX_LOG_ERROR() << Q_FUNC_INFO << "The toImage() function returned a null QImage!";
        return;
    }
    // The result is opaque RGB32: identity tables on such a frame change nothing.
    bool identity = true;
    for (const uint8_t* table : {red, green, blue})
        for (int i = 0; table && identity && i < 256; ++i)
            identity = table[i] == i;
    if (identity && image.format() == QImage::Format_RGB32)
        return;
    // The pixels are rewritten in place: once this pixmap lets go of them, the image is their only
    // holder (a copy of the pixmap keeps its own), and the result goes back without a copy.
    QPixmap::operator=(QPixmap());
    if (image.format() != QImage::Format_RGB32)
        image.convertTo(QImage::Format_RGB32);
    KX_IMAGING::lookupRgb32(image, red, green, blue);
    QPixmap::operator=(QPixmap::fromImage(std::move(image)));
}

void kxPixmap::set_jpeg_quality(int quality) { jpeg_quality = KX_IMAGING::jpegQuality(quality); }

void kxPixmap::save_image(QByteArray* array, KX_SAVER::IMAGE_TYPE type)
{
    KX_IMAGING::saveImage(toImage(), array, type, jpeg_quality);
}
