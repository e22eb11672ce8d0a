/*
 * Turns a raw byte buffer into a QImage and converts images between the layouts used for grey
 * processing, RGB output and display. decode_frame() lets through only data with a TIFF header or
 * a complete JPEG, then hands it to Qt's reader under that fixed format. The common conversions
 * run in OpenCV directly on the QImages' memory, and other formats fall back to Qt's
 * convertToFormat(). to_grey8() and to_shown_frame() can reuse the destination's pixels from one
 * frame to the next, provided its size and format fit and nobody else shares them.
 */
#include "FrameDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <opencv2/imgproc.hpp>

namespace VIDEO_VIEW {

// The number 42 follows the byte-order mark in that same order: 42, 0 after "II" and 0, 42 after
// "MM". Only these four bytes are checked, so a cut TIFF still passes.
bool is_tiff_header(const uint8_t* data, uint32_t length)
{
    if (!data || length < 4)
        return false;
    return (data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0)
        || (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42);
}

bool is_complete_jpeg(const uint8_t* data, uint32_t length)
{
    // start-of-image marker first, end-of-image marker last (behind it only zero padding): the
    // decoder would show the grey rest of a cut frame as a picture
    if (!data || length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    uint32_t end = length;
    while (end > 2 && data[end - 1] == 0)
        --end;
    // Requiring four bytes keeps the two markers from overlapping: FF D8 00 00 shrinks to end = 2
    // and is refused, while FF D8 FF D9 00 00 shrinks to 4 and passes.
    return end >= 4 && data[end - 2] == 0xFF && data[end - 1] == 0xD9;
}

// Data refused by the header checks leaves the image untouched, but a failure in the reader may
// come after it has been cleared, so use the image only when this returns true.
bool decode_frame(const uint8_t* data, uint32_t length, QImage* image)
{
    if (!data || length == 0 || !image)
        return false;
    const bool tiff = is_tiff_header(data, length);
    if (!tiff && !is_complete_jpeg(data, length))
        return false;
    // Refers to the caller's bytes without copying them, so they must stay valid and unchanged
    // until the read is done.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(length));
    QBuffer device;
    device.setData(bytes);
    if (!device.open(QIODevice::ReadOnly))
        return false;
    if (!image->isDetached())
        *image = QImage(); // still shown by a pixmap: decode into new pixels rather than copy them
    QImageReader reader(&device, tiff ? QByteArrayLiteral("tiff") : QByteArrayLiteral("jpeg"));
    // Keeps Qt from trying other formats, so the header check above alone decides which decoder
    // sees the data.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    return reader.read(image);
}

namespace {

    // A matrix over the image's own pixels, valid only as long as they are. The cast is there
    // because cv::Mat takes no const data; use the result for reading only.
    cv::Mat wrap(const QImage& image, int type)
    {
        return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
            static_cast<size_t>(image.bytesPerLine()));
    }

    // The writable form: bits() first detaches an image that shares its pixels, so writing doesn't
    // reach the other copies.
    cv::Mat wrap(QImage& image, int type)
    {
        return cv::Mat(image.height(), image.width(), type, image.bits(), static_cast<size_t>(image.bytesPerLine()));
    }

    bool is_32bit_rgb(QImage::Format format)
    {
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
            || format == QImage::Format_ARGB32_Premultiplied;
    }

} // namespace

QImage to_rgb888(const QImage& image)
{
    if (image.format() != QImage::Format_Grayscale8 || image.isNull())
        return image.convertToFormat(QImage::Format_RGB888);
    QImage result(image.size(), QImage::Format_RGB888);
    // Size and type must match what cvtColor() produces. Otherwise OpenCV would allocate a new
    // matrix and the image's pixels would stay unwritten; the same holds for the other conversions
    // here.
    cv::Mat out = wrap(result, CV_8UC3);
    cv::cvtColor(wrap(image, CV_8UC1), out, cv::COLOR_GRAY2RGB);
    return result;
}

QImage to_grey8(const QImage& image)
{
    QImage result;
    to_grey8(image, &result);
    return result;
}

void to_grey8(const QImage& image, QImage* grey)
{
    const QImage::Format format = image.format();
    if (image.isNull() || (format != QImage::Format_Grayscale8 && !is_32bit_rgb(format) && format != QImage::Format_RGB888)) {
        *grey = image.convertToFormat(QImage::Format_Grayscale8);
        return;
    }
    // The buffer is kept only if it fits and isn't shared; otherwise a new one is made, and other
    // holders of the old pixels keep them unchanged.
    if (grey->size() != image.size() || grey->format() != QImage::Format_Grayscale8 || !grey->isDetached()
        || grey->constBits() == image.constBits())
        *grey = QImage(image.size(), QImage::Format_Grayscale8);
    cv::Mat out = wrap(*grey, CV_8UC1);
    if (format == QImage::Format_Grayscale8)
        wrap(image, CV_8UC1).copyTo(out);
    else if (format == QImage::Format_RGB888)
        cv::cvtColor(wrap(image, CV_8UC3), out, cv::COLOR_RGB2GRAY);
    else
        cv::cvtColor(wrap(image, CV_8UC4), out, cv::COLOR_BGRA2GRAY);
}

void to_display_format(QImage* image)
{
    const QImage::Format format = image->format();
    if (image->isNull() || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return;
    if (format != QImage::Format_Grayscale8 && format != QImage::Format_RGB888) {
        *image = image->convertToFormat(image->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
        return;
    }
    QImage result(image->size(), QImage::Format_RGB32);
    // Four channels, because the conversions below also write alpha as 255: an RGB pixel 10, 20,
    // 30 becomes the bytes 30, 20, 10, 255.
    cv::Mat out = wrap(result, CV_8UC4);
    if (format == QImage::Format_Grayscale8)
        cv::cvtColor(wrap(*image, CV_8UC1), out, cv::COLOR_GRAY2BGRA);
    else
        cv::cvtColor(wrap(*image, CV_8UC3), out, cv::COLOR_RGB2BGRA);
    *image = std::move(result);
}

// Afterwards the work image may hold something else: a frame already in a display format is
// swapped, not copied, so work receives the previously shown image. On the other paths it keeps
// its frame.
void to_shown_frame(QImage* work, QImage* shown)
{
    const QImage::Format format = work->format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied) {
        std::swap(*work, *shown);
        return;
    }
    // A null frame comes this way too and leaves the shown image null.
    if (format != QImage::Format_Grayscale8 && format != QImage::Format_RGB888) {
        *shown = *work;
        to_display_format(shown);
        return;
    }
    if (shown->size() != work->size() || shown->format() != QImage::Format_RGB32 || !shown->isDetached())
        *shown = QImage(work->size(), QImage::Format_RGB32);
    cv::Mat out = wrap(*shown, CV_8UC4);
    // as_const selects the read-only wrap(), so a work image that shares its pixels isn't copied
    // just to be read.
    if (format == QImage::Format_Grayscale8)
        cv::cvtColor(wrap(std::as_const(*work), CV_8UC1), out, cv::COLOR_GRAY2BGRA);
    else
        cv::cvtColor(wrap(std::as_const(*work), CV_8UC3), out, cv::COLOR_RGB2BGRA);
}

} // namespace VIDEO_VIEW
