// Writes pictures of the curve editor in its typical states into a folder, for a person to look at:
//   curve-shot <dir>
// default.png, dragging.png (a knot held mid-drag), cubic-16.png, linear-16.png, rgb-record.png
// (the three curves of a capture's RGB LUT) and single-knot.png.

#include "KxDisplayLut.h"
#include "kxSplineWidget.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>

namespace {

// Editors, their images and the row offsets of the stacked RGB picture share this size, so
// changing it here keeps them in step.
constexpr QSize kSize(800, 300);

// main passes type 0 for the cubic pictures and 1 for the linear one.
std::shared_ptr<aaAaa::aaSpline> curve(int type, const std::vector<aaAaa::aaKnot>& knots)
{
    return aaAaa::make_lut_spline("curve-shot", type, knots);
}

std::vector<aaAaa::aaKnot> sixteenKnots()
{
    std::vector<aaAaa::aaKnot> knots;
    for (int i = 0; i < 16; ++i) {
        // Steps of 68 would put the last knot at 15 * 68 = 1020, so it is set to 1023, the end of
        // the range, by hand.
        const float x = i == 15 ? 1023.0f : static_cast<float>(i * 68);
        // The height repeats every four knots: i = 0 to 3 give 208, 101.3, 101.3 and 208, a zigzag
        // that makes cubic and linear curves look clearly different.
        const float y = static_cast<float>(128 + 100 * ((i % 4) - 1.5) / 1.5 * (i % 2 ? 1 : -1) * 0.8);
        knots.push_back({ x, std::clamp(y, 0.0f, 255.0f) });
    }
    // Both end knots had a computed height of 208; they are replaced so that the curve runs from
    // corner to corner.
    knots.front() = { 0, 0 };
    knots.back() = { 1023, 255 };
    return knots;
}

QImage shot(const std::shared_ptr<aaAaa::aaSpline>& spline, const std::function<void(kxSplineWidget&)>& act = {})
{
    kxSplineWidget editor;
    editor.resize(kSize);
    editor.step = 0.1;
    editor.max_knots = 16;
    editor.set_spline(spline);
    if (act)
        act(editor);
    QImage image(kSize, QImage::Format_RGB32);
    // render paints the widget straight into the image, so the editor is never shown. act has to
    // run before this for its changes to be in the picture.
    editor.render(&image);
    return image;
}

bool save(const QImage& image, const QDir& dir, const char* name)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    // No format is given, so Qt picks it from the suffix of the name, here .png.
    if (!image.save(path)) {
        std::fprintf(stderr, "curve-shot: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: curve-shot <dir>\n");
        return 2;
    }
    QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "curve-shot: cannot create %s\n", argv[1]);
        return 1;
    }
    const std::vector<aaAaa::aaKnot> standard = { { 0, 0 }, { 512, 128 }, { 1023, 255 } };
    bool ok = save(shot(curve(0, standard)), dir, "default.png");
    // save stands before ok in these expressions: the other way round, one failed picture would
    // short-circuit the calls after it and the remaining files would be missing.
    ok = save(shot(curve(0, { { 0, 0 }, { 300, 60 }, { 512, 128 }, { 1023, 255 } }),
                   [](kxSplineWidget& editor) {
                       // The point selected is the second knot of the curve above. It is moved and
                       // not released, which leaves the editor in its mid-drag state for the
                       // picture.
                       editor.marker_selected(QPointF(300, 60));
                       editor.marker_moved(QPointF(340, 170));
                   }),
             dir, "dragging.png")
        && ok;
    ok = save(shot(curve(0, sixteenKnots())), dir, "cubic-16.png") && ok;
    ok = save(shot(curve(1, sixteenKnots())), dir, "linear-16.png") && ok;

    // A capture's RGB LUT: red lifted, green as stored, blue lowered.
    QVector<unsigned short> values(96, 0);
    const unsigned short red[] = { 200, 90, 600, 200 }, green[] = { 300, 60, 700, 190 }, blue[] = { 400, 60, 800, 150 };
    // Each channel owns 32 consecutive values, starting at 0, 32 and 64. Four are filled and the
    // other 28 stay zero.
    std::copy(std::begin(red), std::end(red), values.begin());
    std::copy(std::begin(green), std::end(green), values.begin() + 32);
    std::copy(std::begin(blue), std::end(blue), values.begin() + 64);
    const auto lut = KxDisplayLut::CreateDisplayLut(false, false, 2, values);
    if (!lut) {
        std::fprintf(stderr, "curve-shot: no LUT from the RGB record\n");
        return 1;
    }
    QImage rgb(kSize.width(), kSize.height() * 3, QImage::Format_RGB32);
    {
        // The enclosing block ends the painter before rgb is saved. The image starts with
        // undefined pixels, but the three drawings cover its 900 rows completely.
        QPainter painter(&rgb);
        for (int c = 0; c < 3; ++c)
            painter.drawImage(0, c * kSize.height(), shot(lut->GetSpline(static_cast<DISPLAY_LUT::CURVE_ID>(c))));
        painter.setPen(Qt::darkGray);
        for (int c = 1; c < 3; ++c)
            painter.drawLine(0, c * kSize.height(), kSize.width(), c * kSize.height());
    }
    ok = save(rgb, dir, "rgb-record.png") && ok;
    ok = save(shot(curve(0, { { 500, 100 } })), dir, "single-knot.png") && ok;
    return ok ? 0 : 1;
}
