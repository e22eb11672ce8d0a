/*
 * Builds a sliding switch from two captions, a track and a knob, all placed by hand without a
 * layout. Clicks, keys and setValue() meet in changeValue(), which stores the value, starts the
 * knob and track animations and then emits valueChanged(). Those animations compute their end
 * points from the current size, while resizeEvent() cancels them and puts the children straight at
 * their resting places. Captions are centred again by placeCaptions() after a resize or a language
 * change.
 */
#include "kxSwitchButton.h"

#include "SwitchBackground.h"
#include "SwitchCircle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include <algorithm>

kxSwitchButton::kxSwitchButton(QWidget* parent, int style)
    : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);

    // Taken once: the switch is enabled and without focus when it is made.
    const QPalette palette = QApplication::palette();
    onTextColour = palette.color(QPalette::Inactive, QPalette::HighlightedText);
    knobColour = palette.color(QPalette::Inactive, QPalette::Button);
    trackColour = palette.color(QPalette::Inactive, QPalette::Highlight);

    // Siblings created later are drawn on top, so this order matters: the track covers the "off"
    // caption, the "on" caption lies over the track, and the knob is above them all.
    labelOff = new QLabel(this);
    background = new SwitchBackground(this, trackColour);
    labelOn = new QLabel(this);
    circle = new SwitchCircle(this, knobColour);

    labelOn->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3); font-weight: bold;")
                               .arg(onTextColour.red())
                               .arg(onTextColour.green())
                               .arg(onTextColour.blue()));

    // The animations write the Qt properties "pos" and "size" of their targets by name, so a
    // misspelt name would only show at run time.
    knobAnimation = new QPropertyAnimation(this);
    knobAnimation->setTargetObject(circle);
    knobAnimation->setPropertyName("pos");
    trackAnimation = new QPropertyAnimation(this);
    trackAnimation->setTargetObject(background);
    trackAnimation->setPropertyName("size");

    // Must be set before the two calls below, since both pick their text by captionStyle.
    captionStyle = style;
    styleOff = styleOffText();
    styleOn = styleOnText();
    labelOff->setText(styleOff);
    labelOn->setText(styleOn);
    labelOn->hide();
    labelOff->show();
    background->move(2, 2);
    circle->move(2, 2);
}

// The labels and animations have the switch as their QObject parent, which deletes them, so
// nothing is freed by hand.
kxSwitchButton::~kxSwitchButton() = default;

// tr() looks the text up at each call, so calling this again after a language change gives the new
// wording. An unknown style gives an empty caption.
QString kxSwitchButton::styleOffText() const
{
    switch (captionStyle) {
    case YES_NO:
        return tr("No");
    case ON_OFF:
        return tr("Off");
    case TRUE_FALSE:
        return tr("False");
    default:
        return {};
    }
}

QString kxSwitchButton::styleOnText() const
{
    switch (captionStyle) {
    case YES_NO:
        return tr("Yes");
    case ON_OFF:
        return tr("On");
    case TRUE_FALSE:
        return tr("True");
    default:
        return {};
    }
}

// A caption counts as the style's own only while it still equals the text last set from the style.
// If "No" was set and the label still says "No", it is translated; if an owner made it "Closed",
// it stays. The remembered texts are replaced after both comparisons, ready for the next language
// change.
void kxSwitchButton::retranslateCaptions()
{
    const QString off = styleOffText();
    const QString on = styleOnText();
    if (labelOff->text() == styleOff)
        labelOff->setText(off);
    if (labelOn->text() == styleOn)
        labelOn->setText(on);
    styleOff = off;
    styleOn = on;
    // The new words may be wider or narrower, so they have to be centred again.
    placeCaptions();
}

void kxSwitchButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateCaptions();
    QWidget::changeEvent(event);
}

QSize kxSwitchButton::sizeHint() const
{
    return QSize(70, 24);
}

void kxSwitchButton::setValue(bool newValue)
{
    // Setting the value it already has neither animates nor signals, so two controls that set each
    // other do not loop.
    if (newValue != value)
        changeValue(newValue);
}

void kxSwitchButton::setSwitchEnabled(bool enabled)
{
    switchEnabled = enabled;
    circle->setKnobEnabled(enabled);
    if (!enabled) {
        labelOn->setVisible(value);
        labelOff->setVisible(!value);
    }
    // A child disabled by its own call stays disabled when its parent is enabled again, so the
    // captions need the flag in both directions.
    labelOn->setEnabled(enabled);
    labelOff->setEnabled(enabled);
    setEnabled(enabled);
}

void kxSwitchButton::changeValue(bool newValue)
{
    // Stored first: toggleAnimation() chooses its direction from it, and slots that call
    // getValue() must see the new state. The signal goes out when the animation starts, not when
    // it ends.
    value = newValue;
    toggleAnimation();
    emit valueChanged(value);
}

void kxSwitchButton::toggleAnimation()
{
    // A disabled switch keeps its old look.
    if (!switchEnabled)
        return;
    // A second toggle can come within the duration of the first, so both runs are stopped before
    // their ranges change.
    knobAnimation->stop();
    trackAnimation->stop();
    knobAnimation->setDuration(duration_ms);
    trackAnimation->setDuration(duration_ms);

    const int knobWidth = circle->width();
    const int w = width();
    if (value) {
        labelOn->show();
        labelOff->hide();
        knobAnimation->setStartValue(QPoint(2, 2));
        // Two pixels stay free at each side: at a width of 70 with a 20 pixel knob, the knob ends
        // at x = 48 and the track grows to 66.
        knobAnimation->setEndValue(QPoint(w - knobWidth - 2, 2));
        trackAnimation->setStartValue(QSize(knobWidth, knobWidth));
        trackAnimation->setEndValue(QSize(w - 4, knobWidth));
    } else {
        labelOn->hide();
        labelOff->show();
        knobAnimation->setStartValue(QPoint(w - knobWidth - 2, 2));
        knobAnimation->setEndValue(QPoint(2, 2));
        trackAnimation->setStartValue(QSize(knobWidth, knobWidth));
        trackAnimation->setEndValue(QSize(knobWidth, knobWidth));
    }
    knobAnimation->start();
    trackAnimation->start();
}

void kxSwitchButton::paintEvent(QPaintEvent*)
{
    // Focus takes precedence over the disabled look, and a switch with neither is drawn in the
    // inactive colours.
    QPalette::ColorGroup group = QPalette::Inactive;
    if (hasFocus())
        group = QPalette::Active;
    else if (!switchEnabled)
        group = QPalette::Disabled;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);

    const QPalette& pal = palette();
    painter.setBrush(pal.color(group, hasFocus() ? QPalette::Highlight : QPalette::Shadow));
    // The whole body is filled in the rim colour first; the gradient drawn over it is inset by one
    // pixel, which leaves a thin outline.
    painter.drawRoundedRect(QRect(0, 0, width(), height()), bodyRadius, bodyRadius);

    // Runs from the bottom edge up to the top, dark at both ends and flat between 25 and 75
    // percent.
    QLinearGradient gradient(width() / 2, height(), width() / 2, 0);
    gradient.setColorAt(0, pal.color(group, QPalette::Mid));
    gradient.setColorAt(0.25, pal.color(group, QPalette::Button));
    gradient.setColorAt(0.75, pal.color(group, QPalette::Button));
    gradient.setColorAt(1, pal.color(group, QPalette::Mid));
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRect(1, 1, width() - 2, height() - 2), bodyRadius - 2, bodyRadius - 2);
}

void kxSwitchButton::mousePressEvent(QMouseEvent* event)
{
    if (!switchEnabled)
        return;
    setFocus(Qt::OtherFocusReason);
    changeValue(!value);
    event->accept();
}

void kxSwitchButton::keyReleaseEvent(QKeyEvent* event)
{
    // Left and Right name a side and go through setValue(), so they do nothing when the switch is
    // already there, while Space always flips it. Other keys go on to the base class.
    switch (event->key()) {
    case Qt::Key_Left:
        setValue(false);
        break;
    case Qt::Key_Right:
        setValue(true);
        break;
    case Qt::Key_Space:
        changeValue(!value);
        break;
    default:
        QWidget::keyReleaseEvent(event);
        break;
    }
}

void kxSwitchButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // Leaves 2 pixels above and below: a height of 24 gives a 20 pixel knob.
    const int knobWidth = h - 4;
    circle->setFixedSize(knobWidth, knobWidth);
    // Knob and track stand where the value puts them, also for a switch that was set before it got
    // its final size (an animation in flight would end at stale coordinates).
    knobAnimation->stop();
    trackAnimation->stop();
    if (value) {
        background->resize(w - 4, knobWidth);
        circle->move(w - knobWidth - 2, 2);
    } else {
        background->resize(knobWidth, knobWidth);
        circle->move(2, 2);
    }
    labelOn->setVisible(value);
    labelOff->setVisible(!value);
    placeCaptions();
    repaint();
}

void kxSwitchButton::placeCaptions()
{
    labelOff->adjustSize();
    labelOn->adjustSize();
    const int h = height();
    const int knobWidth = h - 4;
    const QRect offText = labelOff->fontMetrics().boundingRect(labelOff->text());
    const QRect onText = labelOn->fontMetrics().boundingRect(labelOn->text());
    const int textHeight = std::max(offText.height(), onText.height());
    // Both captions use the taller text's height, so they sit at the same y.
    const int y = h / 2 - textHeight / 2;
    // Half of the space the knob leaves free. At 70 by 24 this is (70 - 20) / 2 = 25, so the "off"
    // text is centred at x = 45, right of the resting knob, and the "on" text at x = 25, left of
    // the knob at the other end.
    const int freeHalf = (width() - knobWidth) / 2;
    labelOff->move(knobWidth + static_cast<int>(freeHalf - offText.width() * 0.5), y);
    labelOn->move(static_cast<int>(freeHalf - onText.width() * 0.5), y);
}

#include "moc_kxSwitchButton.cpp"
