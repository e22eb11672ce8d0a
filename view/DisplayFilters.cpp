// The two display filters of the video view: colourise and focus assist. Both run on the
// conversion task's thread on the freshly decoded image; their settings are read per frame.

#include "CameraVideo.h"
#include "FocusAssist.h"
#include "FrameDecoder.h"

#include "Logger.h"

#include <QMutex>
#include <QSet>
#include <QSettings>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef _OPENMP
#include <omp.h>
#endif

namespace VIDEO_VIEW {

namespace {

// One warning per bad setting value, not one per frame.
void warn_once(const QString& key, const QString& value, const QString& used)
{
    static QMutex mutex;
    static QSet<QString> warned;
    const QString entry = key + QLatin1Char('=') + value;
    {
        QMutexLocker lock(&mutex);
        if (warned.contains(entry))
            return;
        warned.insert(entry);
    }
    KX_LOG_WARN() << "FocusAssistSettings FocusAssistSettings::load()" << "Bad setting FocusAssist/" + key << value
                  << "- using" << used;
}

// A pixel (B, G, R, A in memory) is saturated when one of its colour bytes is 251 or more: per
// byte, bit 7 set and (its low 7 bits + 5) reaching bit 7. No carry leaves a byte.
inline uint32_t saturated(uint32_t pixel)
{
    return pixel & 0x808080u & ((pixel & 0x7F7F7Fu) + 0x050505u);
}

// Pixels are looked at in blocks; a block without a saturated pixel (most of them) is only read.
constexpr int64_t kBlock = 16;

// Four pixels at a time (GCC's portable vectors: SSE2 on x86-64, NEON on ARM).
using Pixels4 = uint32_t __attribute__((vector_size(16)));

inline Pixels4 load4(const uint32_t* p)
{
    Pixels4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline Pixels4 saturated4(Pixels4 v)
{
    return v & 0x808080u & ((v & 0x7F7F7Fu) + 0x050505u);
}

void colorize_words(uint32_t* pixels, int64_t count, uint32_t colour)
{
    int64_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        Pixels4 v[kBlock / 4];
        Pixels4 any = { 0, 0, 0, 0 };
        for (int k = 0; k < kBlock / 4; ++k) {
            v[k] = load4(pixels + i + 4 * k);
            any |= saturated4(v[k]);
        }
        if ((any[0] | any[1] | any[2] | any[3]) == 0)
            continue;
        for (int k = 0; k < kBlock / 4; ++k) {
            const Pixels4 hit = saturated4(v[k]) != 0; // all ones where saturated
            const Pixels4 painted = (v[k] & 0xFF000000u) | colour;
            const Pixels4 result = (hit & painted) | (~hit & v[k]);
            std::memcpy(pixels + i + 4 * k, &result, sizeof result);
        }
    }
    for (; i < count; ++i) {
        const uint32_t pixel = pixels[i];
        pixels[i] = saturated(pixel) ? (pixel & 0xFF000000u) | colour : pixel;
    }
}

void colorize_triples(uchar* p, int64_t count, uchar first, uchar second, uchar third)
{
    const auto paint = [&](uchar* q, int64_t pixels) {
        for (int64_t i = 0; i < pixels; ++i, q += 3) {
            if ((q[0] > 250) | (q[1] > 250) | (q[2] > 250)) {
                q[0] = first;
                q[1] = second;
                q[2] = third;
            }
        }
    };
    int64_t i = 0;
    for (; i + kBlock <= count; i += kBlock, p += 3 * kBlock) {
        uchar largest = 0;
        for (int64_t k = 0; k < 3 * kBlock; ++k)
            largest = std::max(largest, p[k]);
        if (largest > 250)
            paint(p, kBlock);
    }
    paint(p, count - i);
}

QColor opaque(uint32_t argb)
{
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace

FocusAssistSettings FocusAssistSettings::load()
{
    FocusAssistSettings result;
    const FocusAssistSettings defaults;
    QSettings settings;
    settings.beginGroup(QStringLiteral("FocusAssist"));
    result.aperture_size = settings.value(QStringLiteral("apertureSize"), defaults.aperture_size).toInt();
    result.ksize = settings.value(QStringLiteral("ksize"), defaults.ksize).toInt();
    // texts that are not numbers read as 0
    const QString sigma = settings.value(QStringLiteral("sigmaX"), QStringLiteral("0.0")).toString();
    const QString lt = settings.value(QStringLiteral("ltFactor"), QStringLiteral("0.5")).toString();
    result.sigma_x = sigma.toDouble();
    result.lt_factor = lt.toDouble();
    result.pen_width = settings.value(QStringLiteral("penWidth"), defaults.pen_width).toInt();
    result.color = opaque(settings.value(QStringLiteral("color"), 0xFFFF0000u).toUInt());

    if (result.ksize <= 0 || result.ksize % 2 == 0) {
        warn_once(QStringLiteral("ksize"), QString::number(result.ksize), QString::number(defaults.ksize));
        result.ksize = defaults.ksize;
    }
    if (result.aperture_size != 3 && result.aperture_size != 5 && result.aperture_size != 7) {
        warn_once(QStringLiteral("apertureSize"), QString::number(result.aperture_size),
            QString::number(defaults.aperture_size));
        result.aperture_size = defaults.aperture_size;
    }
    if (result.pen_width < 0) {
        warn_once(QStringLiteral("penWidth"), QString::number(result.pen_width), QString::number(defaults.pen_width));
        result.pen_width = defaults.pen_width;
    }
    if (!std::isfinite(result.sigma_x)) {
        warn_once(QStringLiteral("sigmaX"), sigma, QStringLiteral("0.0"));
        result.sigma_x = defaults.sigma_x;
    }
    if (!std::isfinite(result.lt_factor)) {
        warn_once(QStringLiteral("ltFactor"), lt, QStringLiteral("0.5"));
        result.lt_factor = defaults.lt_factor;
    }
    return result;
}

Contours edge_contours(QImage& grey, const FocusAssistSettings& settings)
{
    // The grey pixels as a matrix, without copying; its row step is the image's line length.
    cv::Mat matrix(grey.height(), grey.width(), CV_8UC1, grey.bits(), static_cast<size_t>(grey.bytesPerLine()));
    cv::GaussianBlur(matrix, matrix, cv::Size(settings.ksize, settings.ksize), settings.sigma_x, 0);
    cv::Mat discarded;
    const double level = cv::threshold(matrix, discarded, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
    cv::Canny(matrix, matrix, settings.lt_factor * level, level, settings.aperture_size, false);
    cv::dilate(matrix, matrix, cv::Mat());
    Contours contours;
    cv::findContours(matrix, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
    return contours;
}

namespace {

// The frame area the contours reach, with room for the pen.
QRect contour_reach(QSize size, const Contours& contours, const FocusAssistSettings& settings)
{
    cv::Rect reach;
    for (const auto& contour : contours)
        reach |= cv::boundingRect(contour);
    const int margin = settings.pen_width / 2 + 2;
    return QRect(reach.x - margin, reach.y - margin, reach.width + 2 * margin, reach.height + 2 * margin)
        .intersected(QRect(QPoint(0, 0), size));
}

// The pixels the contours cover: 255 under the pen, 0 elsewhere (reused per thread). Only the
// area given is cleared: nothing is drawn outside the contours' reach. A wide pen is drawn as a
// one-pixel line widened by a brush of the pen's width (the shape of OpenCV's thick lines with
// round joints, without their polygon fill per segment, which took most of the time on the many
// short segments of a contour).
const cv::Mat& edge_mask(QSize size, QRect area, const Contours& contours, const FocusAssistSettings& settings)
{
    thread_local cv::Mat mask;
    thread_local cv::Mat thin;
    mask.create(size.height(), size.width(), CV_8UC1);
    if (area.isEmpty())
        return mask;
    const cv::Rect roi(area.x(), area.y(), area.width(), area.height());
    cv::Mat region = mask(roi);
    region.setTo(0);
    const int pen = std::max(1, settings.pen_width);
    if (pen == 1) {
        cv::polylines(mask, contours, false, cv::Scalar(255), 1, cv::LINE_8);
        return mask;
    }
    thin.create(size.height(), size.width(), CV_8UC1);
    cv::Mat thin_region = thin(roi);
    thin_region.setTo(0);
    cv::polylines(thin, contours, false, cv::Scalar(255), 1, cv::LINE_8);
    thread_local int brush_width = 0;
    thread_local cv::Mat brush;
    if (brush_width != pen) {
        // up to 3 pixels a disc is its square; the square runs through OpenCV's faster separable path
        brush = cv::getStructuringElement(pen <= 3 ? cv::MORPH_RECT : cv::MORPH_ELLIPSE, cv::Size(pen, pen));
        brush_width = pen;
    }
    cv::dilate(thin_region, region, brush, cv::Point(-1, -1), 1, cv::BORDER_CONSTANT | cv::BORDER_ISOLATED, cv::Scalar(0));
    return mask;
}

} // namespace

QImage paint_edges(QSize size, const Contours& contours, const FocusAssistSettings& settings)
{
    // The pen is opaque and not antialiased: the layer is the colour under the mask, transparent
    // elsewhere. (OpenCV's line drawing; the painter's stroker is far slower on the long contours
    // of a large frame.)
    const cv::Mat& mask = edge_mask(size, QRect(QPoint(0, 0), size), contours, settings);
    QImage edges(size, QImage::Format_ARGB32_Premultiplied);
    edges.fill(Qt::transparent);
    const QRgb colour = settings.color.rgb() | 0xFF000000u;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* m = mask.ptr<uchar>(y);
        auto* out = reinterpret_cast<QRgb*>(edges.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (m[x])
                out[x] = colour;
    }
    return edges;
}

namespace {

// x / 255 rounded, as the raster engine computes it.
inline int div_255(int x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

// One channel of the Overlay mode: the frame (src, opaque) drawn over the edge layer (dst, alpha
// da, premultiplied).
inline int overlay(int dst, int src, int da)
{
    const int temp = src * (255 - da);
    if (2 * dst < da)
        return div_255(2 * src * dst + temp);
    return div_255(255 * da - 2 * (da - dst) * (255 - src) + temp);
}

} // namespace

void compose(QImage* frame, const Contours& contours, const FocusAssistSettings& settings)
{
    // Where the edge layer is transparent the composite is the frame itself, so only the pixels
    // under the painted contours are blended, in place.
    to_display_format(frame);
    if (frame->format() != QImage::Format_ARGB32_Premultiplied)
        frame->reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied); // 32-bit RGB is opaque ARGB
    if (contours.empty())
        return;
    const QRect area = contour_reach(frame->size(), contours, settings);
    const cv::Mat& mask = edge_mask(frame->size(), area, contours, settings);
    // The layer's colour is the same everywhere: the blend of each channel is a table over the
    // frame's byte.
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    for (int f = 0; f < 256; ++f) {
        red[f] = uint8_t(overlay(settings.color.red(), f, 255));
        green[f] = uint8_t(overlay(settings.color.green(), f, 255));
        blue[f] = uint8_t(overlay(settings.color.blue(), f, 255));
    }
    const int left = area.left();
    const int end = area.right() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* m = mask.ptr<uchar>(y);
        auto* out = reinterpret_cast<QRgb*>(frame->scanLine(y));
        int x = left;
        while (x < end) {
            // the mask is mostly empty: skip it eight bytes at a time
            if (x + 8 <= end) {
                uint64_t eight;
                std::memcpy(&eight, m + x, sizeof eight);
                if (eight == 0) {
                    x += 8;
                    continue;
                }
            }
            const int stop = std::min(x + 8, end);
            for (; x < stop; ++x) {
                if (!m[x])
                    continue;
                const QRgb f = out[x]; // the frame's opaque pixel
                out[x] = qRgba(red[qRed(f)], green[qGreen(f)], blue[qBlue(f)], 255);
            }
        }
    }
}

QImage compose(const QImage& frame, const Contours& contours, const FocusAssistSettings& settings)
{
    QImage result = frame;
    compose(&result, contours, settings);
    return result;
}

} // namespace VIDEO_VIEW

void CameraVideo::apply_colorize(QImage* image)
{
    if (!image || image->isNull())
        return;
    const uint32_t colour = QSettings().value(QStringLiteral("Colorize/color"), 0xFFFF0000u).toUInt();
    const uint8_t red = (colour >> 16) & 0xFF;
    const uint8_t green = (colour >> 8) & 0xFF;
    const uint8_t blue = colour & 0xFF;

    const QImage::Format format = image->format();
    const bool rgb888 = format == QImage::Format_RGB888;
    if (!rgb888 && format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        *image = image->convertToFormat(QImage::Format_RGB32);
    const int pixel_bytes = rgb888 ? 3 : 4;
    // the colour's bytes in the pixel's byte order: R G B for 24-bit, B G R (A) for 32-bit
    const uint8_t first = rgb888 ? red : blue;
    const uint8_t third = rgb888 ? blue : red;
    const int64_t width = image->width();
    const int64_t count = width * image->height();
    const qsizetype line = image->bytesPerLine();
    uchar* bits = image->bits();

    const uint32_t colour32 = (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
    // The vectorised loop runs near memory speed on one thread; a second one helps from about a
    // megapixel on. More only waited for CPUs on a busy machine (up to 20 times slower).
    const int threads = int(std::clamp<int64_t>(count / (512 * 1024), 1, 2));

    // One contiguous range of pixels per thread; the first (count % threads) take one more.
#pragma omp parallel num_threads(threads) if (threads > 1)
    {
        int64_t team = 1;
        int64_t index = 0;
#ifdef _OPENMP
        team = omp_get_num_threads();
        index = omp_get_thread_num();
#endif
        const int64_t base = count / team;
        const int64_t extra = count % team;
        const int64_t begin = index * base + std::min(index, extra);
        const int64_t end = begin + base + (index < extra ? 1 : 0);
        int64_t row = width ? begin / width : 0;
        int64_t column = width ? begin % width : 0;
        for (int64_t done = begin; done < end;) {
            const int64_t run = std::min(width - column, end - done);
            uchar* p = bits + row * line + column * pixel_bytes;
            if (pixel_bytes == 4)
                VIDEO_VIEW::colorize_words(reinterpret_cast<uint32_t*>(p), run, colour32);
            else
                VIDEO_VIEW::colorize_triples(p, run, first, green, third);
            done += run;
            ++row;
            column = 0;
        }
    }
}

void CameraVideo::apply_focus_assist(QImage* image)
{
    if (!image || image->isNull())
        return;
    const VIDEO_VIEW::FocusAssistSettings settings = VIDEO_VIEW::FocusAssistSettings::load();
    // the grey copy's pixels are reused frame after frame (a new 4K image costs 2000 page faults)
    thread_local QImage grey;
    VIDEO_VIEW::to_grey8(*image, &grey);
    const VIDEO_VIEW::Contours contours = VIDEO_VIEW::edge_contours(grey, settings);
    VIDEO_VIEW::compose(image, contours, settings);
}
