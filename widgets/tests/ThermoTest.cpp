#include "kxThermo.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The telemetry dock's gauge: 20 to 80, green through yellow (0.55) and orange (0.6) to red.
void setUpGauge(kxThermo& thermo)
{
    thermo.setScale(20, 80);
    kxColorMap map(Qt::green, Qt::red);
    map.addColorStop(0.55, Qt::yellow);
    map.addColorStop(0.6, QColor(255, 165, 0));
    thermo.setColorMap(map);
    thermo.setPipeWidth(5);
    thermo.resize(thermo.sizeHint());
}

// The topmost pixel of the pipe's middle column that is not the pipe's background.
std::optional<QColor> fillTop(kxThermo& thermo)
{
    const QImage image = thermo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect pipe = thermo.pipeRect();
    const QRgb background = thermo.palette().color(QPalette::Base).rgb();
    const int x = pipe.center().x();
    for (int y = pipe.top(); y <= pipe.bottom(); ++y)
        if (image.pixel(x, y) != background)
            return QColor(image.pixel(x, y));
    return std::nullopt;
}

} // namespace

TEST(Thermo, TheFillsTopTakesTheColourMapsColourOfTheValue)
{
    kxThermo thermo;
    setUpGauge(thermo);
    struct Row {
        double value;
        QColor expected;
    };
    const Row rows[] = {
        { 20, Qt::green }, { 53, Qt::yellow }, { 56, QColor(255, 165, 0) }, { 80, Qt::red },
        { 86, Qt::red }, // above the scale: full and red
    };
    for (const Row& row : rows) {
        thermo.setValue(row.value);
        const auto top = fillTop(thermo);
        ASSERT_TRUE(top) << row.value;
        EXPECT_EQ(top->rgb(), row.expected.rgb()) << row.value << ": " << top->name().toStdString();
    }
    // Between stops the colour is interpolated: a quarter of the way from orange to red at 0.7.
    kxColorMap map(Qt::green, Qt::red);
    map.addColorStop(0.6, QColor(255, 165, 0));
    EXPECT_EQ(map.colorAt(0.7).rgb(), QColor(255, 124, 0).rgb());
}

TEST(Thermo, KeepsAlarmAndScaleProperties)
{
    kxThermo thermo;
    setUpGauge(thermo);
    thermo.setAlarmLevel(50);
    thermo.setAlarmEnabled(true);
    EXPECT_EQ(thermo.property("alarmLevel").toDouble(), 50);
    EXPECT_TRUE(thermo.property("alarmEnabled").toBool());
    EXPECT_EQ(thermo.property("pipeWidth").toInt(), 5);
    EXPECT_EQ(thermo.pipeRect().width(), 5);
    // Fahrenheit, as the telemetry dock converts its gauges.
    thermo.setScale(20 * 1.8 + 32, 80 * 1.8 + 32);
    EXPECT_DOUBLE_EQ(thermo.lowerBound(), 68);
    EXPECT_DOUBLE_EQ(thermo.upperBound(), 176);
    EXPECT_EQ(thermo.tickValues(), (QList<double> { 80, 100, 120, 140, 160 }));
    thermo.setScale(20, 80);
    EXPECT_EQ(thermo.tickValues(), (QList<double> { 20, 30, 40, 50, 60, 70, 80 }));

    // Without a colour map the part above the alarm level is drawn in the alarm colour.
    kxThermo plain;
    plain.setScale(0, 100);
    plain.setFillColor(Qt::blue);
    plain.setAlarmColor(Qt::red);
    plain.setAlarmLevel(50);
    plain.setValue(90);
    plain.resize(plain.sizeHint());
    plain.setAlarmEnabled(false);
    EXPECT_EQ(fillTop(plain)->rgb(), QColor(Qt::blue).rgb());
    plain.setAlarmEnabled(true);
    EXPECT_EQ(fillTop(plain)->rgb(), QColor(Qt::red).rgb());
    plain.setValue(40);
    EXPECT_EQ(fillTop(plain)->rgb(), QColor(Qt::blue).rgb());
}
