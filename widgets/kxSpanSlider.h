#pragma once

// A slider with two handles that select a span [lower, upper] of its range (the clip in and out
// points of a recorded capture). It also shows event marks (single frames and frame ranges), a
// trigger mark, tool tips for the marks, and a zoom window: a translucent rectangle over the part
// of the range that the review shows enlarged elsewhere. GUI thread only.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSlider>
#include <QStyle>

#include <cstdint>

class QStyleOptionSlider;
class QStylePainter;

namespace KX_SPAN_SLIDER {
enum SPAN_HANDLE : int { NO_HANDLE = 0, LOWER_HANDLE = 1, UPPER_HANDLE = 2 };
}

class kxSpanSlider : public QSlider {
    Q_OBJECT

public:
    static constexpr int MAX_ZOOM_LEVEL = 15;

    explicit kxSpanSlider(QWidget* parent = nullptr);

    int lowerValue() const;
    int upperValue() const;
    int lowerPosition() const { return lowerPos; }
    int upperPosition() const { return upperPos; }

    const QList<uint32_t>& eventMarks() const { return marks; }
    void setEventMarks(const QList<uint32_t>& new_marks);

    int triggerPosition() const { return triggerValue; }
    void setTriggerPosition(int value);
    void setTriggerColor(const QColor& colour);
    void setMarkColor(const QColor& colour);

    // The zoom window's first and last value; 0 while no zoom window is shown.
    int zoomMinimum() const;
    int zoomMaximum() const;
    int zoomLevelValue() const { return zoomLevel; }
    bool isZoomShown() const { return !zoomRect.isNull(); }
    QRect zoomRectangle() const { return zoomRect; }
    // One zoom level in or out around the slider's own value; nothing while no zoom window is shown.
    void changeZoom(bool in);
    // Moves the zoom window (same size) so that it is centred on this value.
    void centerZoom(int value);

    // The handle the keyboard addresses (the one pressed last).
    KX_SPAN_SLIDER::SPAN_HANDLE lastPressedHandle() const { return lastPressed; }
    // Where a handle is drawn, in widget coordinates.
    QRect handleRect(KX_SPAN_SLIDER::SPAN_HANDLE handle) const;
    // Pixel position of a value across the widget, and the value at a pixel (marks, trigger, tips).
    int pixelFromValue(int value) const;
    int valueFromPixel(int x) const;

public slots:
    void setSpan(int new_lower, int new_upper);
    void setLowerValue(int new_lower);
    void setUpperValue(int new_upper);
    void setLowerPosition(int new_lower);
    void setUpperPosition(int new_upper);
    void updateRange(int min, int max);
    void movePressedHandle();

signals:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);
    void lowerPositionChanged(int lower);
    void upperPositionChanged(int upper);
    void sliderPressed(KX_SPAN_SLIDER::SPAN_HANDLE handle);
    void zoom_showing();
    void zoom_hiding();
    void zoom_changing();
    void zoom_moving();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void initStyleOption(QStyleOptionSlider* option) const override;

private:
    void triggerSpanAction(QAbstractSlider::SliderAction action, bool main);
    void moveHandlePosition(KX_SPAN_SLIDER::SPAN_HANDLE handle, int position);
    // The held or moving handle crosses the other one: the roles of the two handles exchange and
    // the standing end becomes the other handle's.
    void crossHandles(KX_SPAN_SLIDER::SPAN_HANDLE moving);
    void setHandlePosition(KX_SPAN_SLIDER::SPAN_HANDLE handle, int position);
    void setLowerPositionImpl(int position);
    void setUpperPositionImpl(int position);
    int pick(const QPoint& point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }
    // The value under a point as the platform slider maps it over the groove.
    int grooveValueAt(const QPoint& point) const;
    QString toolTipAt(int x) const;
    void spanPinned(int span, int& zmin, int& zmax) const;

    void drawSpan(QStylePainter& painter, const QRect& rect) const;
    void drawHandle(QStylePainter& painter, KX_SPAN_SLIDER::SPAN_HANDLE handle) const;

    QColor markColor;
    QList<uint32_t> marks;
    QColor triggerColor;
    int triggerValue = 0;
    QRect zoomRect;
    int zoomMin = 0;
    int zoomMax = 0;
    int zoomLevel = 0;
    bool zoomDragging = false;
    QPoint dragPos;
    int lower = 0;
    int upper = 0;
    int lowerPos = 0;
    int upperPos = 0;
    int pressValue = 0;
    bool firstMovement = false;
    bool blockTracking = false;
    QStyle::SubControl lowerPressed = QStyle::SC_None;
    QStyle::SubControl upperPressed = QStyle::SC_None;
    KX_SPAN_SLIDER::SPAN_HANDLE mainControl = KX_SPAN_SLIDER::NO_HANDLE;
    KX_SPAN_SLIDER::SPAN_HANDLE lastPressed = KX_SPAN_SLIDER::LOWER_HANDLE;
};
