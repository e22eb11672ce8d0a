/*
 * Shows a frame count as a coloured bar with a text beside it. Callers set the maximum and the
 * trigger position, then feed counts to setValue, which picks the colour by comparing the count
 * with the trigger. The text is rebuilt from the bar itself after each change. The timer does no
 * work here; its ticks are passed on as time_to_update for the owner to act on.
 */
#include "kxProgBar.h"

#include "ui_kxProgBar.h"

// Each style replaces the whole sheet of the bar, so each repeats the text alignment.
const QString kxProgBar::kGreenStyle
    = QStringLiteral("QProgressBar { text-align: center; } ::chunk { background-color: #00CC00; }");
const QString kxProgBar::kOrangeStyle
    = QStringLiteral("QProgressBar { text-align: center; } ::chunk { background-color: #FFCC00; }");
const QString kxProgBar::kYellowStyle
    = QStringLiteral("QProgressBar { text-align: center; } ::chunk { background-color: #FFFF00; }");
const QString kxProgBar::kRedStyle
    = QStringLiteral("QProgressBar { text-align: center; } ::chunk { background-color: #CC0000; }");

kxProgBar::kxProgBar(QWidget* parent)
    : QWidget(parent)
    , form(std::make_unique<Ui::kxProgBar>())
{
    form->setupUi(this);
    connect(&updateTimer, &QTimer::timeout, this, &kxProgBar::time_to_update);
    reset();
    // The camera window shows the bar only while the camera captures.
    hide();
}

kxProgBar::~kxProgBar() = default;

void kxProgBar::reset()
{
    updateTimer.stop();
    maximumFrames = 100;
    triggerFrames = 0;
    blink = false;
    // The range comes first, so 0 lies inside it when the value is set.
    form->prg_position->setMinimum(0);
    form->prg_position->setMaximum(100);
    form->prg_position->setValue(0);
    form->prg_position->setStyleSheet(kGreenStyle);
    refreshLabel();
}

void kxProgBar::setMaximum(int frames)
{
    maximumFrames = frames;
    form->prg_position->setMaximum(frames);
    refreshLabel();
}

void kxProgBar::setTriggerPosition(int frames)
{
    // The colour is not touched; it follows at the next setValue.
    triggerFrames = frames;
    refreshLabel();
}

void kxProgBar::setValue(int frames)
{
    form->prg_position->setValue(frames);
    // With the trigger at 50, 49 is green, 50 alternates, starting with orange after a reset, and
    // 51 is red.
    if (frames == triggerFrames) {
        // Standing at the trigger position: alternate orange and yellow on every update.
        form->prg_position->setStyleSheet(blink ? kYellowStyle : kOrangeStyle);
        blink = !blink;
    } else if (frames > triggerFrames) {
        form->prg_position->setStyleSheet(kRedStyle);
    } else {
        form->prg_position->setStyleSheet(kGreenStyle);
    }
    refreshLabel();
}

void kxProgBar::startUpdateTimer(int interval_ms)
{
    updateTimer.start(interval_ms);
}

void kxProgBar::stopUpdateTimer()
{
    updateTimer.stop();
}

bool kxProgBar::isUpdateTimerActive() const
{
    return updateTimer.isActive();
}

int kxProgBar::value() const
{
    return form->prg_position->value();
}

QString kxProgBar::barStyle() const
{
    return form->prg_position->styleSheet();
}

QString kxProgBar::rangeText() const
{
    return form->lbl_range->text();
}

bool kxProgBar::isRangeTextShown() const
{
    // isHidden reports the label's own flag, so the answer holds even while the whole bar is
    // hidden.
    return !form->lbl_range->isHidden();
}

void kxProgBar::refreshLabel()
{
    form->lbl_range->setText(QString::number(form->prg_position->value()) + QLatin1Char('/')
        + QString::number(form->prg_position->maximum()));
    form->lbl_range->setVisible(form->prg_position->maximum() != 0);
}

#include "moc_kxProgBar.cpp"
