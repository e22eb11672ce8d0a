#pragma once

// A two-state slide switch: a rounded body, a sliding knob, a coloured track behind the knob when
// on, and a caption in the free part of the body ("No"/"Yes", "Off"/"On" or "False"/"True").
// A click, Space, Left or Right toggle it with a short animation and emit valueChanged().
// The captions of a style follow a change of the interface language; a caption that an owner gave
// a text of its own keeps it. GUI thread only.

#include <QColor>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

class kxSwitchButton : public QWidget {
    Q_OBJECT

public:
    class SwitchBackground;
    class SwitchCircle;

    // Caption styles.
    enum Style : int { YES_NO = 0, ON_OFF = 1, TRUE_FALSE = 2 };

    explicit kxSwitchButton(QWidget* parent = nullptr, int style = YES_NO);
    ~kxSwitchButton() override;

    void setValue(bool value);
    bool getValue() const { return value; }
    void setSwitchEnabled(bool enabled);
    bool isSwitchEnabled() const { return switchEnabled; }

    // Read access for owners and tests.
    const QLabel* offCaption() const { return labelOff; }
    const QLabel* onCaption() const { return labelOn; }
    const SwitchCircle* knob() const { return circle; }
    const SwitchBackground* track() const { return background; }
    int animationDuration() const { return duration_ms; }

    QSize sizeHint() const override;

signals:
    void valueChanged(bool newvalue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The style's captions in the current language ("" for a style without captions).
    QString styleOffText() const;
    QString styleOnText() const;
    // Gives the captions still showing the style's texts those of the current language.
    void retranslateCaptions();
    void placeCaptions();
    void changeValue(bool newValue);
    void toggleAnimation();

    bool value = false;
    int captionStyle = YES_NO;
    // The style's texts as last set on the captions.
    QString styleOff;
    QString styleOn;
    int duration_ms = 100;
    QColor onTextColour;
    QColor knobColour;
    QColor trackColour;
    int bodyRadius = 12;
    QLabel* labelOff = nullptr;
    SwitchBackground* background = nullptr;
    QLabel* labelOn = nullptr;
    SwitchCircle* circle = nullptr;
    bool switchEnabled = true;
    QPropertyAnimation* knobAnimation = nullptr;
    QPropertyAnimation* trackAnimation = nullptr;
};
