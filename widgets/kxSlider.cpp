/*
 * Relays each value change as valueSlowChanged and, while the handle is held, repeats the current
 * value from a timer, so a listener keeps hearing from a slider that stands still. Pressing starts
 * the timer, releasing stops it, and throttle_id is 0 whenever none runs. Painting is left to the
 * base class unless there are event marks; then groove, marks and handle are drawn in that order,
 * which keeps the handle on top.
 */
#include "kxSlider.h"

#include "Logger.h"
#include "SliderMarks.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTimerEvent>

#include <algorithm>

kxSlider::kxSlider(QWidget* parent)
    : ClickableSlider(parent)
    , markColor(palette().color(QPalette::Dark))
{
    connect(this, &ClickableSlider::valueChanged, this, &kxSlider::valueSlowChanged);
    connect(this, &QAbstractSlider::sliderPressed, this, &kxSlider::handleSliderPressed);
    connect(this, &QAbstractSlider::sliderReleased, this, &kxSlider::handleSliderReleased);
    connect(this, &QAbstractSlider::sliderReleased, this, &kxSlider::released);
}

void kxSlider::setEventMarks(const QList<uint32_t>& new_marks)
{
    marks = new_marks;
    update();
}

void kxSlider::handleSliderPressed()
{
    if (throttle_id != 0) {
        KX_LOG_WARN() << "void kxSlider::handleSliderPressed()"
                      << "Already have a throttle_id?!";
        killTimer(throttle_id);
        throttle_id = 0;
    }
    // The interval is read only here, so a changed throttle_ms takes effect at the next press.
    if (throttle_ms != 0)
        throttle_id = startTimer(throttle_ms, Qt::CoarseTimer);
}

void kxSlider::handleSliderReleased()
{
    if (throttle_id != 0) {
        killTimer(throttle_id);
        throttle_id = 0;
    }
}

void kxSlider::timerEvent(QTimerEvent* event)
{
    if (throttle_id != 0 && event->timerId() == throttle_id)
        emit valueSlowChanged(value());
}

void kxSlider::paintEvent(QPaintEvent* event)
{
    if (marks.isEmpty()) {
        ClickableSlider::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);

    opt.subControls = QStyle::SC_SliderGroove;
    painter.drawComplexControl(QStyle::CC_Slider, opt);

    const auto xOf = [this](int value) {
        return QStyle::sliderPositionFromValue(
            minimum(), maximum(), std::clamp(value, minimum(), maximum()), width(), false);
    };
    painter.setPen(markColor);
    for (const SliderMarks::Mark& mark : SliderMarks::parse(marks)) {
        if (mark.isRange) {
            const int start = xOf(mark.first);
            const int end = xOf(mark.last);
            // Corners are inclusive and the pen adds a column: start 10 and end 13 give an outline
            // over columns 10 to 12.
            if (end - start >= 3) {
                painter.setBrush(Qt::yellow);
                painter.drawRect(QRect(QPoint(start, 1), QPoint(end - 2, height() - 2)));
            } else {
                // too narrow for an outlined box: the run's own columns
                painter.fillRect(QRect(QPoint(start, 1), QPoint(end, height() - 2)), markColor);
            }
        } else {
            const int x = xOf(mark.first);
            // Clamping puts marks below the minimum on column 0, where no line is drawn.
            if (x != 0)
                painter.drawLine(x, 0, x, height());
        }
    }

    opt.subControls = QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, opt);
}

#include "moc_kxSlider.cpp"
