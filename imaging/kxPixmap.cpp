#include "kxPixmap.h"

#include "DcrawUtil.h"
#include "Logger.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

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

} // namespace

namespace KX_IMAGING {

int jpegQuality(int quality)
{
    if (quality < 10)
        KX_LOG_WARN() << Q_FUNC_INFO << "JPEG Quality < 10%:" << quality;
    return quality == -1 ? 80 : quality;
}

bool saveImage(const QImage& image, QByteArray* array, KX_SAVER::IMAGE_TYPE type, int quality)
{
    const char* format = nullptr;
    switch (type) {
    case KX_SAVER::JPEG:
        format = "jpg";
        if (quality <= 9)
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
                       << QStringLiteral("Error opening DNG: '%1' code:%2 (%3)").arg(fileName).arg(int(file.error())).arg(file.errorString());
        return false;
    }
    QByteArray bytes = file.read(MAX_DNG_FILE);
    file.close();
    return load_from_buf(bytes, TVK_VIDEO::KX_DNG_CODEC);
}

bool kxPixmap::load(const QString& fileName, const char* format, Qt::ImageConversionFlags flags)
{
    if (isDng(fileName, format)) {
        if (load_raw(fileName, format, flags))
            return true;
        KX_LOG_DEBUG() << Q_FUNC_INFO << "load_raw(" << fileName << ") Failed!";
        return false;
    }
    if (QPixmap::load(fileName, format, flags))
        return true;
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
    QImage out(in.size(), in.format());
    const int width = in.width(), height = in.height();
    const double gains[3] = {r_wb_gain, g_wb_gain, b_wb_gain};
    const double g = gamma;
    const uchar* src = in.constBits();
    uchar* dst = out.bits();
    const qsizetype inStride = in.bytesPerLine(), outStride = out.bytesPerLine();
    const int64_t pixels = int64_t(width) * height;
#pragma omp parallel for schedule(static)
    for (int64_t i = 0; i < pixels; ++i) {
        const int64_t y = i / width, x = i % width;
        const uchar* p = src + y * inStride + x * 3;
        uchar* q = dst + y * outStride + x * 3;
        const double c[3] = {p[0] / 255.0 * gains[0], p[1] / 255.0 * gains[1], p[2] / 255.0 * gains[2]};
        for (int k = 0; k < 3; ++k)
            q[k] = KX_IMAGING::transfer(m[k][0] / 255.0 + m[k][1] * c[0] + m[k][2] * c[1] + m[k][3] * c[2], g);
    }
    if (!convertFromImage(out))
        KX_LOG_DEBUG() << Q_FUNC_INFO << "convertFromImage() failed!";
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
    image = image.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int64_t pixels = int64_t(width) * image.height();
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
#pragma omp parallel for schedule(static)
    for (int64_t i = 0; i < pixels; ++i) {
        auto* p = reinterpret_cast<QRgb*>(bits + (i / width) * stride) + i % width;
        const QRgb c = *p;
        *p = qRgba(red ? red[qRed(c)] : qRed(c), green ? green[qGreen(c)] : qGreen(c), blue ? blue[qBlue(c)] : qBlue(c), 255);
    }
    convertFromImage(image);
}

void kxPixmap::set_jpeg_quality(int quality) { jpeg_quality = KX_IMAGING::jpegQuality(quality); }

void kxPixmap::save_image(QByteArray* array, KX_SAVER::IMAGE_TYPE type)
{
    KX_IMAGING::saveImage(toImage(), array, type, jpeg_quality);
}
