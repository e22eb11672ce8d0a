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

void colorize_words(uint32_t* pixels, int64_t count, uint32_t colour)
{
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t pixel = pixels[i];
        pixels[i] = saturated(pixel) ? (pixel & 0xFF000000u) | colour : pixel;
    }
}

void colorize_triples(uchar* p, int64_t count, uchar first, uchar second, uchar third)
{
    // most rows hold no saturated byte: look for one first
    uchar largest = 0;
    for (int64_t i = 0; i < count * 3; ++i)
        largest = std::max(largest, p[i]);
    if (largest <= 250)
        return;
    for (int64_t i = 0; i < count; ++i, p += 3) {
        if ((p[0] > 250) | (p[1] > 250) | (p[2] > 250)) {
            p[0] = first;
            p[1] = second;
            p[2] = third;
        }
    }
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

// The pixels the contours cover: 255 under the pen, 0 elsewhere (reused per thread).
static const cv::Mat& edge_mask(QSize size, const Contours& contours, const FocusAssistSettings& settings)
{
    thread_local cv::Mat mask;
    mask.create(size.height(), size.width(), CV_8UC1);
    mask.setTo(0);
    cv::polylines(mask, contours, false, cv::Scalar(255), std::max(1, settings.pen_width), cv::LINE_8);
    return mask;
}

QImage paint_edges(QSize size, const Contours& contours, const FocusAssistSettings& settings)
{
    // The pen is opaque and not antialiased: the layer is the colour under the mask, transparent
    // elsewhere. (OpenCV's line drawing; the painter's stroker is far slower on the long contours
    // of a large frame.)
    const cv::Mat& mask = edge_mask(size, contours, settings);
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
    const cv::Mat& mask = edge_mask(frame->size(), contours, settings);
    cv::Rect reach;
    for (const auto& contour : contours)
        reach |= cv::boundingRect(contour);
    const int margin = settings.pen_width / 2 + 2;
    const QRect area = QRect(reach.x - margin, reach.y - margin, reach.width + 2 * margin, reach.height + 2 * margin)
                           .intersected(frame->rect());
    const int red = settings.color.red();
    const int green = settings.color.green();
    const int blue = settings.color.blue();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* m = mask.ptr<uchar>(y);
        auto* out = reinterpret_cast<QRgb*>(frame->scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!m[x])
                continue;
            const QRgb f = out[x]; // the frame's opaque pixel
            out[x] = qRgba(overlay(red, qRed(f), 255), overlay(green, qGreen(f), 255), overlay(blue, qBlue(f), 255), 255);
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
    // Large frames are split over a few threads; more only wait on each other for memory.
    const int threads = int(std::clamp<int64_t>(count / (2 * 1024 * 1024), 1, 4));

    // One contiguous range of pixels per thread; the first (count % threads) take one more.
#pragma omp parallel num_threads(threads)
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
    QImage grey = VIDEO_VIEW::to_grey8(*image);
    const VIDEO_VIEW::Contours contours = VIDEO_VIEW::edge_contours(grey, settings);
    VIDEO_VIEW::compose(image, contours, settings);
}
