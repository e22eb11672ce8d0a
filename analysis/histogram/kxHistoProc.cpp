#include "kxHistoProc.h"

#include "Logger.h"

#include <QImage>
#include <QPixmap>


namespace {

constexpr qsizetype picture_bins = 256;

void zero_fill(QList<uint32_t>& list, qsizetype size)
{
    list.resize(size);
    std::fill(list.begin(), list.end(), 0u);
}

void zero_fill(QList<int32_t>& list, qsizetype size)
{
    list.resize(size);
    std::fill(list.begin(), list.end(), 0);
}

// The luma products of each channel value: the same doubles that (0.2126 r + 0.7152 g) + 0.0722 b
// multiplies out per pixel, so the sum and its rounding are unchanged.
struct HistoLumaTables {
    double red[picture_bins];
    double green[picture_bins];
    double blue[picture_bins];
};

const HistoLumaTables& histo_luma_tables()
{
    static const HistoLumaTables tables = [] {
        HistoLumaTables t {};
        for (int v = 0; v < picture_bins; ++v) {
            t.red[v] = 0.2126 * v;
            t.green[v] = 0.7152 * v;
            t.blue[v] = 0.0722 * v;
        }
        return t;
    }();
    return tables;
}

// std::ceil of a value in [0, 2^32).
inline uint32_t histo_ceil(double x)
{
    const auto whole = static_cast<uint32_t>(x);
    return whole + (static_cast<double>(whole) < x ? 1u : 0u);
}

// The sum and the sum of squares of the values a histogram counted (the same wrap-around as adding
// them up value by value).
void histo_sums(const QList<uint32_t>& bins, uint32_t* sum, uint64_t* sum_sq)
{
    uint32_t s = 0;
    uint64_t sq = 0;
    for (qsizetype v = 0; v < bins.size(); ++v) {
        s += static_cast<uint32_t>(v) * bins[v];
        sq += static_cast<uint64_t>(v) * static_cast<uint64_t>(v) * bins[v];
    }
    *sum = s;
    *sum_sq = sq;
}

} // namespace

kxHistoProc::kxHistoProc(QObject* parent)
    : QObject(parent)
{
}

kxHistoProc::~kxHistoProc() = default;

bool kxHistoProc::choose_region(const QRect& image, const char* signature, QRect* region) const
{
    if (roi.right() - roi.left() == -1 || roi.bottom() - roi.top() == -1) {
        *region = image;
        return true;
    }
    if (image.contains(roi)) {
        *region = roi;
        return true;
    }
    KX_LOG_DEBUG() << signature << "Histogram ROI:" << roi << "Not in range:" << image;
    return false;
}

void kxHistoProc::calc(const QPixmap& pixmap)
{
    calc(pixmap.toImage());
}

void kxHistoProc::calc(const QImage& image)
{
    for (QList<uint32_t>* list : { &red_histo, &green_histo, &blue_histo, &luma_histo })
        zero_fill(*list, picture_bins);
    sum_x_red = sum_x_green = sum_x_blue = 0;
    sum_sq_red = sum_sq_green = sum_sq_blue = 0;

    QRect region;
    if (!choose_region(image.rect(), "void kxHistoProc::calc(const QPixmap&)", &region)) {
        emit fault();
        return;
    }
    const int width = region.width();
    zero_fill(roi_values, qsizetype(width) * region.height());

    // Reads every pixel as 32-bit ARGB; a format conversion of the whole image is cheaper than
    // QImage::pixel per pixel for anything but 32-bit images.
    const QImage argb = (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                               || image.format() == QImage::Format_ARGB32_Premultiplied)
        ? image
        : image.convertToFormat(QImage::Format_ARGB32);
    // The sums come from the bins afterwards: the pixel loop only counts (sums kept in members
    // would be stored back at every pixel, as the bins might alias them).
    uint32_t* red = red_histo.data();
    uint32_t* green = green_histo.data();
    uint32_t* blue = blue_histo.data();
    uint32_t* luma = luma_histo.data();
    int32_t* values = roi_values.data();
    const HistoLumaTables& weights = histo_luma_tables();
    const bool grey = mono;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int32_t* out = values + qsizetype(y - region.top()) * width;
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb pixel = line[x];
            const uint32_t r = qRed(pixel);
            ++red[r];
            uint32_t l = r;
            if (!grey) {
                const uint32_t g = qGreen(pixel);
                const uint32_t b = qBlue(pixel);
                ++green[g];
                ++blue[b];
                l = histo_ceil((weights.red[r] + weights.green[g]) + weights.blue[b]);
            }
            const uint32_t k = std::min<uint32_t>(l, 255);
            ++luma[k];
            out[x - region.left()] = static_cast<int32_t>(k);
        }
    }
    histo_sums(red_histo, &sum_x_red, &sum_sq_red);
    histo_sums(green_histo, &sum_x_green, &sum_sq_green);
    histo_sums(blue_histo, &sum_x_blue, &sum_sq_blue);
    emit ready();
}

void kxHistoProc::calc(const QByteArray& frame, int depth, const QRect& frame_rect)
{
    static const char signature[] = "void kxHistoProc::calc(const QByteArray&, int, const QRect&)";
    const bool depth_ok = depth >= 1 && depth <= 16;
    zero_fill(red_histo, depth_ok ? qsizetype(1) << depth : 0);
    green_histo.clear();
    blue_histo.clear();
    luma_histo.clear();
    sum_x_red = 0;
    sum_sq_red = 0;

    QRect region;
    if (!choose_region(frame_rect, signature, &region)) {
        emit fault();
        return;
    }
    // The callers guarantee these; a count that would read outside the buffer is refused instead.
    const qsizetype sample_bytes = depth > 8 ? 2 : 1;
    const qsizetype needed = qsizetype(std::max(0, frame_rect.width())) * std::max(0, frame_rect.height())
        * sample_bytes;
    if (!depth_ok || frame.size() < needed || region.width() < 0 || region.height() < 0) {
        KX_LOG_DEBUG() << signature << "Bad raw frame: depth" << depth << "bytes" << frame.size() << "for"
                       << frame_rect;
        emit fault();
        return;
    }
    const int width = region.width();
    zero_fill(roi_values, qsizetype(width) * region.height());
    const int frame_width = frame_rect.width();
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
    const int shift = 16 - depth;
    uint32_t* red = red_histo.data();
    int32_t* values = roi_values.data();
    for (int y = region.top(); y <= region.bottom(); ++y) {
        int32_t* out = values + qsizetype(y - region.top()) * width;
        for (int x = region.left(); x <= region.right(); ++x) {
            const qsizetype i = qsizetype(y) * frame_width + x;
            uint32_t v;
            if (depth > 8)
                v = uint32_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)) >> shift;
            else
                v = bytes[i];
            // a byte of a depth below 8 may exceed the bins; it is counted in the last one
            v = std::min<uint32_t>(v, uint32_t(red_histo.size() - 1));
            ++red[v];
            sum_x_red += v;
            sum_sq_red += uint64_t(v) * v;
            out[x - region.left()] = static_cast<int32_t>(v);
        }
    }
    emit ready();
}

#include "moc_kxHistoProc.cpp"
