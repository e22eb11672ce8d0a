// Colourise and focus assist against numpy and OpenCV's Python binding, and the rejection of
// filter settings the edge detector cannot take.
#include "CameraVideo.h"
#include "FocusAssist.h"
#include "FrameDecoder.h"
#include "ViewTestSupport.h"

#include "LogCapture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace view_test;

namespace {

const QString python = QStringLiteral("/usr/bin/python3");
// The pixels of the composite that may differ from a painter's on the rim of the lines, as a
// share of the painter's line pixels (seen: 0.5 %, 5 % and 18 % for pens 1, 3 and 6).
int rim_share_percent(int pen)
{
    return 4 * pen + 2;
}

QByteArray run_oracle(const QStringList& arguments)
{
    QProcess process;
    process.start(python, QStringList { QStringLiteral(SELVANE_FILTER_ORACLE) } + arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "oracle failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

QByteArray raw_bytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
}

// Pixels around the threshold, alpha values that must stay, and an odd width.
QImage colour_probe(QImage::Format format)
{
    QImage image(37, 9, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = 240 + (x + y) % 16; // 240..255
            const int alpha = format == QImage::Format_RGB888 || format == QImage::Format_RGB32 ? 255 : 100 + x;
            QColor colour(x % 3 == 0 ? v : 100, x % 3 == 1 ? v : 100, x % 3 == 2 ? v : 100, alpha);
            if (y == 0)
                colour = x % 2 ? QColor(250, 250, 250, alpha) : QColor(251, 0, 0, alpha);
            image.setPixelColor(x, y, colour);
        }
    return image;
}

class DisplayFilterTest : public ::testing::Test {
protected:
    TempSettings settings;
    QTemporaryDir folder;
};

TEST_F(DisplayFilterTest, ColouriseMatchesNumpy)
{
    QSettings().setValue(QStringLiteral("Colorize/color"), 0xFF12C0FEu);
    for (const QImage::Format format : { QImage::Format_RGB888, QImage::Format_RGB32, QImage::Format_ARGB32 }) {
        SCOPED_TRACE(int(format));
        QImage image = colour_probe(format);
        const QString in = folder.filePath(QStringLiteral("in.raw"));
        const QString out = folder.filePath(QStringLiteral("out.raw"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(raw_bytes(image));
        file.close();
        const int depth = format == QImage::Format_RGB888 ? 3 : 4;
        run_oracle({ QStringLiteral("colorize"), in, QString::number(image.width()), QString::number(image.height()),
            QString::number(image.bytesPerLine()), QString::number(depth), QStringLiteral("18"),
            QStringLiteral("192"), QStringLiteral("254"), out });
        CameraVideo::apply_colorize(&image);
        QFile expected(out);
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(raw_bytes(image), expected.readAll());
        // the threshold itself: 251 painted, 250 kept
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), qRgb(18, 192, 254));
        EXPECT_EQ(image.pixelColor(1, 0).rgb(), qRgb(250, 250, 250));
        if (format == QImage::Format_ARGB32) {
            EXPECT_EQ(image.pixelColor(5, 3).alpha(), 105) << "alpha is kept";
        }
    }
}

TEST_F(DisplayFilterTest, FocusAssistContoursMatchOpenCv)
{
    const QImage grey = test_picture(161, 97, true);
    const QString path = folder.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(grey.save(path));
    struct Case {
        int ksize;
        const char* sigma;
        const char* lt;
        int aperture;
    };
    for (const Case& c : { Case { 3, "0.0", "0.5", 3 }, Case { 5, "1.5", "0.3", 5 }, Case { 7, "0", "0.8", 7 } }) {
        QSettings s;
        s.setValue(QStringLiteral("FocusAssist/ksize"), c.ksize);
        s.setValue(QStringLiteral("FocusAssist/sigmaX"), QString::fromLatin1(c.sigma));
        s.setValue(QStringLiteral("FocusAssist/ltFactor"), QString::fromLatin1(c.lt));
        s.setValue(QStringLiteral("FocusAssist/apertureSize"), c.aperture);
        s.sync();
        const auto settings = VIDEO_VIEW::FocusAssistSettings::load();
        QImage work = grey.copy();
        const VIDEO_VIEW::Contours ours = VIDEO_VIEW::edge_contours(work, settings);
        const QJsonArray theirs = QJsonDocument::fromJson(run_oracle({ QStringLiteral("contours"), path,
                                                                QString::number(c.ksize), QString::fromLatin1(c.sigma),
                                                                QString::fromLatin1(c.lt), QString::number(c.aperture) }))
                                      .array();
        ASSERT_FALSE(ours.empty());
        ASSERT_EQ(qsizetype(ours.size()), theirs.size()) << "ksize " << c.ksize;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            const QJsonArray points = theirs[qsizetype(i)].toArray();
            ASSERT_EQ(qsizetype(ours[i].size()), points.size());
            for (std::size_t p = 0; p < ours[i].size(); ++p) {
                EXPECT_EQ(ours[i][p].x, points[qsizetype(p)].toArray()[0].toInt());
                EXPECT_EQ(ours[i][p].y, points[qsizetype(p)].toArray()[1].toInt());
            }
        }
    }
}

TEST_F(DisplayFilterTest, FocusAssistComposite)
{
    // a uniform frame has no contour: the result is the frame as 32-bit ARGB
    QImage uniform(33, 21, QImage::Format_Grayscale8);
    uniform.fill(117);
    QImage result = uniform;
    CameraVideo::apply_focus_assist(&result);
    EXPECT_TRUE(result.hasAlphaChannel());
    EXPECT_EQ(result.depth(), 32);
    EXPECT_EQ(result.convertToFormat(QImage::Format_ARGB32), uniform.convertToFormat(QImage::Format_ARGB32));

    // edges are drawn: a picture with sharp edges gains pixels that differ from the frame, while
    // far from any edge the frame shows unchanged
    QSettings().setValue(QStringLiteral("FocusAssist/color"), 0xFF00FF00u);
    const QImage frame = test_picture(160, 120, false);
    result = frame;
    CameraVideo::apply_focus_assist(&result);
    const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
    const QImage shown = result.convertToFormat(QImage::Format_ARGB32);
    int changed = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            changed += shown.pixel(x, y) != argb.pixel(x, y);
    EXPECT_GT(changed, 100);
    EXPECT_EQ(shown.pixel(2, 2), argb.pixel(2, 2));
}

// The edge layer as a painter draws it: a transparent layer, and on it each contour as an open
// polyline through its points with an opaque pen of the settings' colour and width, not
// antialiased (composition mode Source).
QImage painter_edge_layer(QSize size, const VIDEO_VIEW::Contours& contours, const VIDEO_VIEW::FocusAssistSettings& settings)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setPen(QPen(QColor(settings.color.red(), settings.color.green(), settings.color.blue()), settings.pen_width));
    for (const auto& contour : contours) {
        QPolygon line;
        for (const cv::Point& point : contour)
            line << QPoint(point.x, point.y);
        painter.drawPolyline(line);
    }
    return layer;
}

// The composite against one made by a painter from a painter's edge layer: a transparent canvas,
// the layer drawn SourceOver, the frame drawn over it in Overlay mode. The view widens one-pixel
// lines by the pen's brush instead of stroking them with the pen, so the two layers may differ on
// the rim of the painter's lines (pixels with both painted and unpainted ones within a quarter of
// the pen's width, one pixel at the least), and there only, up to a share of the line pixels that
// grows with the pen; inside the lines and away from them they agree exactly.
TEST_F(DisplayFilterTest, CompositeEqualsThePaintersOverlayOfThePaintersPolylines)
{
    for (const bool grey : { false, true }) {
        for (const int pen : { 1, 3, 6 }) {
            SCOPED_TRACE(testing::Message() << "grey " << grey << " pen " << pen);
            VIDEO_VIEW::FocusAssistSettings settings;
            settings.pen_width = pen;
            // the colour's alpha is not used: the lines are opaque
            settings.color = QColor(40, 220, 90, pen == 3 ? 100 : 255);
            const QImage frame = test_picture(121, 83, grey);
            QImage work = VIDEO_VIEW::to_grey8(frame);
            const VIDEO_VIEW::Contours contours = VIDEO_VIEW::edge_contours(work, settings);
            ASSERT_FALSE(contours.empty());
            const QImage layer = painter_edge_layer(frame.size(), contours, settings);
            QImage expected(frame.size(), QImage::Format_ARGB32);
            expected.fill(Qt::transparent);
            QPainter painter(&expected);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(0, 0, layer);
            painter.setCompositionMode(QPainter::CompositionMode_Overlay);
            painter.drawImage(0, 0, frame);
            painter.end();
            const QImage ours = VIDEO_VIEW::compose(frame, contours, settings).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(ours.size(), expected.size());

            const auto painted = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < layer.width() && y < layer.height() && qAlpha(layer.pixel(x, y)) != 0;
            };
            // the rim: pixels within `rim` of both painted and unpainted ones (a wide pen's caps
            // and joins reach about a quarter of its width beyond the brush's round)
            const int rim = std::max(1, (pen + 2) / 4);
            int lines = 0;
            int differing = 0;
            int off_the_rim = 0;
            for (int y = 0; y < frame.height(); ++y) {
                for (int x = 0; x < frame.width(); ++x) {
                    lines += painted(x, y);
                    if (ours.pixel(x, y) == expected.pixel(x, y))
                        continue;
                    ++differing;
                    int around = 0;
                    for (int dy = -rim; dy <= rim; ++dy)
                        for (int dx = -rim; dx <= rim; ++dx)
                            around += painted(x + dx, y + dy);
                    if (around == 0 || around == (2 * rim + 1) * (2 * rim + 1)) {
                        ++off_the_rim;
                        ADD_FAILURE() << "pixel " << x << "," << y << " differs away from the rim of the lines";
                    }
                    if (off_the_rim > 5)
                        FAIL() << "and more";
                }
            }
            ASSERT_GT(lines, 0);
            EXPECT_LE(differing * 100, lines * rim_share_percent(pen)) << differing << " of " << lines;
        }
    }
}

// Settings the edge detector cannot take: one warning, the defaults, and every frame still shown.
TEST_F(DisplayFilterTest, BadFocusAssistSettingsNeverStopTheView)
{
    make_image_pool();
    FakeCameraWindow window;
    auto* video = new CameraVideo(&window);
    CameraVideo::focus_assist_enabled = true;
    const QByteArray jpeg = encode(test_picture(80, 60, false), "jpeg");
    struct Case {
        const char* key;
        QVariant value;
    };
    const Case cases[] = {
        { "ksize", 4 }, { "ksize", 0 }, { "ksize", -3 }, { "apertureSize", 4 }, { "apertureSize", 9 },
        { "penWidth", -2 }, { "sigmaX", QStringLiteral("nan") }, { "sigmaX", QStringLiteral("inf") },
        { "ltFactor", QStringLiteral("-inf") },
    };
    uint32_t number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QSettings().clear();
        QSettings().setValue(QStringLiteral("FocusAssist/enable"), true); // the first frame loads the switch
        QSettings().setValue(QStringLiteral("FocusAssist/") + QLatin1String(c.key), c.value);
        selvane_test::LogCapture log;
        for (int frame = 0; frame < 2; ++frame) {
            QPixmap before;
            video->get_pixmap(before);
            video->receive_image(make_frame(jpeg, ++number));
            ASSERT_TRUE(pump_until([&] {
                QPixmap now;
                video->get_pixmap(now);
                return now.cacheKey() != before.cacheKey() && !video->holds_frame() && video->free_image_count() == 5;
            })) << "frame " << frame << " was not shown";
        }
        EXPECT_EQ(log.count(KX_LOG::Level::Warn, QStringLiteral("Bad setting FocusAssist/") + QLatin1String(c.key)), 1);
    }
    CameraVideo::focus_assist_enabled = false;
    delete video;
    EXPECT_EQ(window.released, int(number));
}

} // namespace
