#include "SyntheticScene.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace emu {

namespace {

    // The thread-sanitizer build leaves what runs between these two unchecked (see render()).
    void scene_unchecked_begin()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_ignore_thread_begin();
#endif
    }

    void scene_unchecked_end()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_ignore_thread_end();
#endif
    }

    // 5 x 7 block digits, one row per byte (bit 4 = left column).
    constexpr uint8_t digit_rows[10][7] = {
        { 0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E },
        { 0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E },
        { 0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F },
        { 0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E },
        { 0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02 },
        { 0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E },
        { 0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E },
        { 0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08 },
        { 0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E },
        { 0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C },
    };

    void draw_number(QPainter& painter, uint64_t number, int x, int y, int cell)
    {
        const QByteArray text = QByteArray::number(static_cast<qulonglong>(number));
        painter.fillRect(x - cell, y - cell, (text.size() * 6 + 1) * cell, 9 * cell, Qt::black);
        for (const char c : text) {
            const auto& rows = digit_rows[c - '0'];
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (rows[row] & (0x10 >> column))
                        painter.fillRect(x + column * cell, y + row * cell, cell, cell, Qt::white);
            x += 6 * cell;
        }
    }

} // namespace

SyntheticScene::SyntheticScene(int width, int height, uint32_t seed, bool grey)
    : width(width)
    , height(height)
    , seed(seed)
    , grey(grey)
{
}

QImage SyntheticScene::render(uint64_t index) const
{
    // Qt fills a picture of this size on its own worker threads and hands it back in a way the
    // thread sanitizer does not see: every later access of this thread to those pixels or to the
    // painter's data (a copy, a conversion, the picture's release) was a report to it, suppressed
    // but each one symbolised, a good part of a second per frame with every command waiting. That
    // build paints unchecked and takes the pixels over into a picture of this thread's own in one
    // block copy; painter, gradient and painted picture go before checking resumes.
    scene_unchecked_begin();
    QImage image(width, height, QImage::Format_RGB32);
    const int hue = static_cast<int>((seed * 47u) % 360u);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor::fromHsv(hue, 160, 90));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 160, 200));
    std::optional<QPainter> painter_holder(std::in_place, &image);
    QPainter& painter = *painter_holder;
    painter.fillRect(image.rect(), gradient);

    // a checkerboard strip that scrolls one cell every 4 frames
    const int cell = std::max(4, height / 16);
    const int shift = static_cast<int>((index / 4) % 2);
    for (int x = 0; x < width; x += cell)
        for (int row = 0; row < 2; ++row)
            if (((x / cell) + row + shift) % 2 == 0)
                painter.fillRect(x, height - 2 * cell + row * cell, cell, cell, QColor(230, 230, 230));

    // vertical bars moving right
    const int bar = std::max(2, width / 32);
    for (int i = 0; i < 4; ++i) {
        const int x = static_cast<int>((index * 3 + static_cast<uint64_t>(i) * width / 4) % width);
        painter.fillRect(x, 0, bar, height - 2 * cell, QColor::fromHsv((hue + 60 * i) % 360, 255, 255));
    }

    // a ball bouncing between the walls
    const int radius = std::max(4, std::min(width, height) / 10);
    const int span_x = std::max(1, width - 2 * radius);
    const int span_y = std::max(1, height - 2 * cell - 2 * radius);
    const auto bounce = [](uint64_t t, int span) {
        const auto period = static_cast<uint64_t>(2 * span);
        const auto phase = static_cast<int>(t % period);
        return phase < span ? phase : 2 * span - phase;
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(QPoint(radius + bounce(index * 5, span_x), radius + bounce(index * 3 + seed, span_y)),
        radius, radius);

    draw_number(painter, index, std::max(2, width / 40) + 2, std::max(2, height / 40) + 2,
        std::max(2, std::min(width, height) / 40));
    if (look.box) {
        const int level = std::clamp(look.level, 0, 255);
        painter.fillRect(*look.box, QColor(level, level, level));
    }
    painter.end();
    painter_holder.reset();
#if defined(__SANITIZE_THREAD__)
    // Only that build needs the copy (8 MB a 1920 x 1080 frame, in pages fresh each time): the
    // others keep the painted picture.
    QImage own(width, height, QImage::Format_RGB32);
    std::memcpy(own.bits(), image.constBits(), static_cast<std::size_t>(std::min(own.sizeInBytes(), image.sizeInBytes())));
    image.swap(own);
    own = QImage();
#endif
    gradient = QLinearGradient();
    scene_unchecked_end();
    if (look.brightness != 1.0) {
        // every channel scaled, clipped at full scale
        uint8_t scaled[256];
        for (int v = 0; v < 256; ++v)
            scaled[v] = static_cast<uint8_t>(std::clamp(static_cast<int>(v * look.brightness + 0.5), 0, 255));
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = qRgb(scaled[qRed(line[x])], scaled[qGreen(line[x])], scaled[qBlue(line[x])]);
        }
    }
    return grey ? image.convertToFormat(QImage::Format_Grayscale8) : image;
}

QByteArray SyntheticScene::jpeg(uint64_t index, int quality, uint32_t pad_to) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(render(index)))
        return {};
    buffer.close();
    return pad_to > static_cast<uint32_t>(bytes.size()) ? pad_jpeg(bytes, pad_to) : bytes;
}

QByteArray SyntheticScene::pad_jpeg(QByteArray jpeg, uint32_t size)
{
    constexpr qsizetype segment_max = 4 + 65533; // marker, length (counts itself) and comment bytes
    if (jpeg.size() < 2 || static_cast<uint32_t>(jpeg.size()) >= size)
        return jpeg;
    qsizetype missing = static_cast<qsizetype>(size) - jpeg.size();
    QByteArray segments;
    segments.reserve(missing);
    while (missing >= 4) {
        qsizetype segment = std::min(missing, segment_max);
        if (missing - segment > 0 && missing - segment < 4)
            segment -= 4; // leave enough for one more segment
        const qsizetype length = segment - 2;
        segments.append('\xFF').append('\xFE');
        segments.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF));
        segments.append(QByteArray(segment - 4, 'P'));
        missing -= segment;
    }
    jpeg.insert(2, segments);
    jpeg.append(QByteArray(missing, '\0'));
    return jpeg;
}

QByteArray replace_content(const QByteArray& jpeg, const QString& kind, uint32_t seed)
{
    if (kind == QLatin1StringView("truncated"))
        return jpeg.left(jpeg.size() / 2);
    if (kind == QLatin1StringView("garbage")) {
        QByteArray bytes(jpeg.size(), Qt::Uninitialized);
        uint32_t state = seed | 1u;
        for (char& byte : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            byte = static_cast<char>(state >> 24);
        }
        return bytes;
    }
    const QImage picture = QImage::fromData(jpeg, "jpeg");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !QImageWriter(&buffer, kind.toLatin1()).write(picture))
        return jpeg;
    return bytes;
}

} // namespace emu
