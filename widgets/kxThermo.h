#pragma once

// A vertical thermometer gauge: a scale with labelled ticks beside a pipe that fills from the lower
// bound up to the value.
//
// Without a colour map the fill is drawn in the fill colour, and, while the alarm is on, the part
// above the alarm level in the alarm colour. With a colour map every row of the fill takes the map's
// colour at its place on the scale (lower bound 0, upper bound 1), so the fill's top shows the
// colour of the value; the alarm level and flag are then kept as properties only.

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

// Colour stops at positions 0 to 1, interpolated linearly in RGB between neighbours.
class kxColorMap {
public:
    kxColorMap() = default;
    kxColorMap(const QColor& from, const QColor& to);
    // Adds (or replaces) a stop; positions outside 0 to 1 are clamped.
    void addColorStop(double position, const QColor& color);
    QColor colorAt(double position) const;
    bool isEmpty() const { return stops.isEmpty(); }

private:
    QList<QPair<double, QColor>> stops; // sorted by position
};

class kxThermo : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double lowerBound READ lowerBound)
    Q_PROPERTY(double upperBound READ upperBound)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double alarmLevel READ alarmLevel WRITE setAlarmLevel)
    Q_PROPERTY(bool alarmEnabled READ alarmEnabled WRITE setAlarmEnabled)
    Q_PROPERTY(int pipeWidth READ pipeWidth WRITE setPipeWidth)

public:
    explicit kxThermo(QWidget* parent = nullptr);

    void setScale(double lower, double upper);
    double lowerBound() const { return lower; }
    double upperBound() const { return upper; }
    double value() const { return current; }
    double alarmLevel() const { return alarm_level; }
    void setAlarmLevel(double level);
    bool alarmEnabled() const { return alarm_on; }
    void setAlarmEnabled(bool on);
    int pipeWidth() const { return pipe_width; }
    void setPipeWidth(int width);
    void setColorMap(const kxColorMap& map);
    const kxColorMap& colorMap() const { return color_map; }
    void setFillColor(const QColor& color);
    void setAlarmColor(const QColor& color);

    // Where the pipe is drawn (inside its frame), in widget coordinates.
    QRect pipeRect() const;
    // The scale's tick values (major ticks, labelled).
    QList<double> tickValues() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void setValue(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The pixel row of a value inside the pipe (clamped to the pipe).
    int rowOf(double value, const QRect& pipe) const;
    int scaleWidth() const;

    double lower = 0.0;
    double upper = 100.0;
    double current = 0.0;
    double alarm_level = 0.0;
    bool alarm_on = false;
    int pipe_width = 10;
    kxColorMap color_map;
    QColor fill_color { Qt::blue };
    QColor alarm_color { Qt::red };
};
