/*
 * Fills one window with sample widgets, a titled group box for each kind, so their states can be
 * compared side by side. The constructor calls one builder per box; a builder creates the box
 * without a parent, presets its widgets and returns it, and the grid then takes it over. The
 * builders do not depend on each other, so their order sets the layout and nothing else. Some
 * parts go on after construction: a timer feeds one countdown, a delayed call opens a slider's
 * zoom window, and the curve editor answers its own signals.
 */
#include "GalleryWindow.h"

#include "ClickableSlider.h"
#include "ComboBoxItemDelegate.h"
#include "IPCtrl.h"
#include "KxCountDown.h"
#include "MacCtrl.h"
#include "SliderMarks.h"
#include "TouchScrollArea.h"
#include "kxLabel.h"
#include "kxPlainTextEdit.h"
#include "kxProgBar.h"
#include "kxSlider.h"
#include "kxSpanSlider.h"
#include "kxStringSpinBox.h"
#include "kxSplineWidget.h"
#include "kxSwitchButton.h"
#include "kxThermo.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <array>

namespace {

// The minimum width gives short labels one common width, so the widgets beside them start at the
// same distance from the edge in different boxes. A longer text widens its own box's label column.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

GalleryWindow::GalleryWindow(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Selvane widget gallery"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(progressBars(), 0, 0);
    grid->addWidget(countDowns(), 0, 1);
    grid->addWidget(spanSliders(), 1, 0);
    grid->addWidget(playbackSliders(), 1, 1);
    grid->addWidget(switches(), 2, 0);
    grid->addWidget(addressEditors(), 2, 1);
    grid->addWidget(textEditor(), 3, 0);
    grid->addWidget(smallWidgets(), 3, 1);
    // The last two rows span both columns, since the curve and the row of thermometers need the
    // width.
    grid->addWidget(curveEditor(), 4, 0, 1, 2);
    grid->addWidget(thermometers(), 5, 0, 1, 2);
    // Equal stretch makes the two columns share extra width evenly.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// The first four bars share a length of 1000 and a trigger at 500 and differ in the value: 120
// before it, 500 on it once and twice, 760 after it. The fifth has no length.
QGroupBox* GalleryWindow::progressBars()
{
    auto* box = new QGroupBox(QStringLiteral("kxProgBar"));
    auto* form = new QFormLayout(box);

    auto* before = new kxProgBar(box);
    // The length is set before the value, so that 120 lies within the range when it arrives.
    before->setMaximum(1000);
    before->setTriggerPosition(500);
    before->setValue(120);
    before->show();
    form->addRow(caption(QStringLiteral("before trigger")), before);

    auto* atTrigger = new kxProgBar(box);
    atTrigger->setMaximum(1000);
    atTrigger->setTriggerPosition(500);
    atTrigger->setValue(500);
    atTrigger->show();
    form->addRow(caption(QStringLiteral("at trigger (1st)")), atTrigger);

    auto* atTriggerAgain = new kxProgBar(box);
    atTriggerAgain->setMaximum(1000);
    atTriggerAgain->setTriggerPosition(500);
    atTriggerAgain->setValue(500);
    // The repeated call is intended: this row shows the bar after the trigger position has been
    // set twice in a row, next to the row above where it was set once. Without it both rows would
    // be the same.
    atTriggerAgain->setValue(500);
    atTriggerAgain->show();
    form->addRow(caption(QStringLiteral("at trigger (2nd)")), atTriggerAgain);

    auto* after = new kxProgBar(box);
    after->setMaximum(1000);
    after->setTriggerPosition(500);
    after->setValue(760);
    after->show();
    form->addRow(caption(QStringLiteral("after trigger")), after);

    auto* busy = new kxProgBar(box);
    // A maximum of 0 leaves no length to show progress against; no trigger or value is set, as
    // neither would have a scale.
    busy->setMaximum(0);
    busy->show();
    form->addRow(caption(QStringLiteral("no length (busy)")), busy);
    return box;
}

QGroupBox* GalleryWindow::countDowns()
{
    auto* box = new QGroupBox(QStringLiteral("KxCountDown"));
    auto* form = new QFormLayout(box);

    auto* idle = new KxCountDown(box);
    idle->setMinimumHeight(36);
    form->addRow(caption(QStringLiteral("idle")), idle);

    auto* counting = new KxCountDown(box);
    counting->setMinimumHeight(36);
    // 3725 seconds are 1 x 3600 + 2 x 60 + 5, the 1:02:05 of the caption.
    counting->setTime(3725, true);
    form->addRow(caption(QStringLiteral("counting 1:02:05")), counting);

    // Started before the widget below reads it, because remainingTime() is -1 while a timer is not
    // running. The timer is a member, so it goes on after this function returns; it is not single
    // shot and starts over every 90 seconds.
    timeTriggerTimer.start(90'000);
    auto* following = new KxCountDown(box);
    following->setMinimumHeight(36);
    following->setTime(90, false);
    following->setCamera(&timeTriggerTimer);
    // The timer counts in milliseconds and the widget is given whole seconds. The division drops
    // the rest, so 89,999 ms left becomes 89.
    following->setRemaining(timeTriggerTimer.remainingTime() / 1000);
    form->addRow(caption(QStringLiteral("following a 90 s timer")), following);
    return box;
}

QGroupBox* GalleryWindow::textEditor()
{
    auto* box = new QGroupBox(QStringLiteral("kxPlainTextEdit (bookmarks on 3 and 10, cursor on 5)"));
    auto* layout = new QVBoxLayout(box);
    auto* editor = new kxPlainTextEdit(box);
    QStringList lines;
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("Dec 13 07:%1:00 camera kernel: line %2 of the camera journal")
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(i);
    editor->setPlainText(lines.join(QLatin1Char('\n')));
    const QTextDocument* document = editor->document();
    for (int line : { 3, 10 }) {
        QTextCursor cursor(document->findBlockByNumber(line - 1));
        // toggleBookmark takes no line number, so the cursor has to be put on the line first.
        editor->setTextCursor(cursor);
        editor->toggleBookmark();
    }
    editor->setTextCursor(QTextCursor(document->findBlockByNumber(4)));
    // Without wrapping each journal line keeps to one row, however narrow the column gets.
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor->setMinimumHeight(200);
    layout->addWidget(editor);
    return box;
}

QGroupBox* GalleryWindow::switches()
{
    auto* box = new QGroupBox(QStringLiteral("kxSwitchButton"));
    auto* grid = new QGridLayout(box);
    // The position in this list is the style number handed to the button in the loop, so the order
    // must follow the styles 0, 1 and 2.
    const std::array<QString, 3> names
        = { QStringLiteral("Yes/No"), QStringLiteral("On/Off"), QStringLiteral("True/False") };
    for (int style = 0; style < 3; ++style) {
        grid->addWidget(caption(names[static_cast<size_t>(style)]), style, 0);
        // Never given a value, so this column shows the state a new switch starts in.
        auto* off = new kxSwitchButton(box, style);
        off->setFixedSize(80, 24);
        grid->addWidget(off, style, 1);
        auto* on = new kxSwitchButton(box, style);
        on->setFixedSize(80, 24);
        on->setValue(true);
        grid->addWidget(on, style, 2);
    }
    grid->addWidget(caption(QStringLiteral("disabled off / on")), 3, 0);
    auto* disabledOff = new kxSwitchButton(box, kxSwitchButton::ON_OFF);
    disabledOff->setFixedSize(80, 24);
    disabledOff->setSwitchEnabled(false);
    grid->addWidget(disabledOff, 3, 1);
    auto* disabledOn = new kxSwitchButton(box, kxSwitchButton::ON_OFF);
    disabledOn->setFixedSize(80, 24);
    // The value is set while the switch is still enabled, so the row does not depend on how a
    // disabled switch treats a new value.
    disabledOn->setValue(true);
    disabledOn->setSwitchEnabled(false);
    grid->addWidget(disabledOn, 3, 2);
    grid->addWidget(caption(QStringLiteral("no caption (style 5)")), 4, 0);
    // 5 lies outside the three captioned styles above and shows how the button is drawn without a
    // text.
    auto* blank = new kxSwitchButton(box, 5);
    blank->setFixedSize(80, 24);
    grid->addWidget(blank, 4, 1);
    return box;
}

QGroupBox* GalleryWindow::addressEditors()
{
    auto* box = new QGroupBox(QStringLiteral("IPCtrl / MacCtrl"));
    auto* form = new QFormLayout(box);
    auto* ip = new IPCtrl(box);
    ip->set_address(QHostAddress(QStringLiteral("192.168.1.20")));
    form->addRow(caption(QStringLiteral("IP 192.168.1.20")), ip);
    // Left without an address to show the editor's initial state, as is the second MAC editor
    // below.
    auto* emptyIp = new IPCtrl(box);
    form->addRow(caption(QStringLiteral("IP empty")), emptyIp);
    auto* mac = new MacCtrl(box);
    const uint8_t bytes[6] = { 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E };
    mac->set_mac(bytes);
    form->addRow(caption(QStringLiteral("MAC")), mac);
    auto* emptyMac = new MacCtrl(box);
    form->addRow(caption(QStringLiteral("MAC empty")), emptyMac);
    return box;
}

QGroupBox* GalleryWindow::spanSliders()
{
    auto* box = new QGroupBox(QStringLiteral("kxSpanSlider (0..1000, span 200..700, trigger 500)"));
    auto* form = new QFormLayout(box);
    // The entries are positions on the 0..1000 scale, except RANGE_MARKER, which is a special
    // entry and not a position. It stands between 100 and 160, and its place in the list has to be
    // kept.
    const QList<uint32_t> marks = { 100, SliderMarks::RANGE_MARKER, 160, 400, 850 };

    auto* plain = new kxSpanSlider(box);
    plain->setOrientation(Qt::Horizontal);
    // The scale is set before the span and the marks, so that they fall inside it.
    plain->setRange(0, 1000);
    plain->setSpan(200, 700);
    plain->setTriggerPosition(500);
    plain->setEventMarks(marks);
    plain->setMinimumHeight(28);
    form->addRow(caption(QStringLiteral("marks + trigger")), plain);

    auto* zoomed = new kxSpanSlider(box);
    zoomed->setOrientation(Qt::Horizontal);
    zoomed->setRange(0, 1000);
    // The value 380 lies within the span 300..450 while the trigger at 500 lies outside it. The
    // delayed call below centres the zoom on the same 380.
    zoomed->setSpan(300, 450);
    zoomed->setValue(380);
    zoomed->setTriggerPosition(500);
    zoomed->setEventMarks(marks);
    zoomed->setMinimumHeight(28);
    form->addRow(caption(QStringLiteral("zoom window")), zoomed);
    // Open the zoom window the way the operator does, once the slider has its size.
    QTimer::singleShot(200, zoomed, [zoomed] {
        // Worked out when the timer fires and not when it is set up, since the slider has no final
        // size before the window is laid out. The slider is also the call's context object, so
        // nothing runs if it is gone by then.
        const QPointF centre(zoomed->width() / 2.0, zoomed->height() / 2.0);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, zoomed->mapToGlobal(centre),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the event before it returns, which is why the events can live on the
        // stack.
        QApplication::sendEvent(zoomed, &doubleClick);
        // Completes the click, so the slider is not left with a pressed button. The button state
        // is empty because the left button is already up at a release.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, zoomed->mapToGlobal(centre), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(zoomed, &release);
        // Follows the two mouse events, so the zoom is on and centred on 380 whatever they left
        // behind.
        zoomed->changeZoom(true);
        zoomed->centerZoom(380);
    });

    auto* together = new kxSpanSlider(box);
    together->setOrientation(Qt::Horizontal);
    together->setRange(0, 100);
    // An empty span: both handles stand at 40, on top of each other. The trigger is at 0, the very
    // start of the scale.
    together->setSpan(40, 40);
    together->setTriggerPosition(0);
    together->setMinimumHeight(28);
    form->addRow(caption(QStringLiteral("handles together")), together);
    return box;
}

QGroupBox* GalleryWindow::playbackSliders()
{
    auto* box = new QGroupBox(QStringLiteral("kxSlider / ClickableSlider"));
    auto* form = new QFormLayout(box);
    auto* marked = new kxSlider(box);
    marked->setOrientation(Qt::Horizontal);
    marked->setRange(0, 1000);
    marked->setValue(300);
    // The same marks as on the span sliders plus one at 0, to show a mark at the very edge.
    marked->setEventMarks({ 0, 100, SliderMarks::RANGE_MARKER, 160, 400, 850 });
    // Set on this slider only; the one below keeps the class's own default.
    marked->throttle_ms = 250;
    marked->setMinimumHeight(28);
    form->addRow(caption(QStringLiteral("kxSlider with marks")), marked);
    auto* bare = new kxSlider(box);
    bare->setOrientation(Qt::Horizontal);
    bare->setRange(0, 100);
    bare->setValue(70);
    form->addRow(caption(QStringLiteral("kxSlider")), bare);
    auto* clickable = new ClickableSlider(Qt::Horizontal, box);
    clickable->setRange(0, 100);
    clickable->setValue(25);
    form->addRow(caption(QStringLiteral("ClickableSlider")), clickable);
    return box;
}

QGroupBox* GalleryWindow::smallWidgets()
{
    auto* box = new QGroupBox(QStringLiteral("Small widgets"));
    auto* form = new QFormLayout(box);

    auto* spin = new kxStringSpinBox(box);
    // The strings go in before the value, so that 2 already has an entry to refer to.
    spin->setStrings({ QStringLiteral("Ch0"), QStringLiteral("Ch1"), QStringLiteral("Sync In"),
        QStringLiteral("Trigger") });
    spin->setValue(2);
    form->addRow(caption(QStringLiteral("kxStringSpinBox")), spin);

    auto* combo = new QComboBox(box);
    combo->addItems({ QStringLiteral("English"), QStringLiteral("Deutsch"), QStringLiteral("Français") });
    // The delegate draws the items of the drop-down list, so the taller rows are seen once the
    // list is opened.
    combo->setItemDelegate(new ComboBoxItemDelegate(combo));
    form->addRow(caption(QStringLiteral("48 px items")), combo);

    auto* scroll = new TouchScrollArea(box);
    auto* content = new QLabel;
    content->setText(QStringLiteral("A touch scroll area: one finger drags this text around. ").repeated(3));
    content->setWordWrap(true);
    // Much taller than the 80 pixels of the scroll area, so there is always something to drag.
    content->setFixedSize(600, 300);
    content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(content);
    scroll->setFixedHeight(80);
    scroll->horizontalScrollBar()->setValue(60);
    form->addRow(caption(QStringLiteral("TouchScrollArea")), scroll);

    QPixmap picture(200, 100);
    {
        // The painter lives in a block of its own so that it has finished before the pixmap is
        // handed to the labels. A new pixmap has undefined contents, and the gradient covers all
        // of it.
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 200, 0);
        gradient.setColorAt(0, Qt::darkGreen);
        gradient.setColorAt(1, Qt::green);
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(Qt::white);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("200 x 100"));
    }
    auto* row = new QWidget(box);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* scaled = new kxLabel(row);
    scaled->scaleToFit = true;
    scaled->setFrameShape(QFrame::Box);
    // A square label for a picture twice as wide as high: the 200 x 100 pixmap cannot fill it
    // without a change of size or shape. The label after it gets the same picture with no scaling.
    scaled->setFixedSize(100, 100);
    scaled->setPixmap(picture);
    rowLayout->addWidget(scaled);
    auto* unscaled = new kxLabel(row);
    unscaled->setPixmap(picture);
    rowLayout->addWidget(unscaled);
    // Takes up the spare width, so the two labels stay together on the left.
    rowLayout->addStretch();
    form->addRow(caption(QStringLiteral("kxLabel fit / plain")), row);
    return box;
}

QGroupBox* GalleryWindow::curveEditor()
{
    auto* box = new QGroupBox(QStringLiteral(
        "kxSplineWidget (drag knots; right-click adds or deletes; Ctrl+right-click: Cubic or Linear)"));
    auto* layout = new QVBoxLayout(box);
    auto* editor = new kxSplineWidget(box);
    editor->setMinimumHeight(220);
    editor->step = 0.1;
    // The curve starts with 5 knots, which leaves room for 11 more.
    editor->max_knots = 16;
    // The knots map 0..1023 to 0..255, for example 512 to 128. Their inputs are in rising order,
    // with a knot at each end of the range.
    const auto spline = aaAaa::make_lut_spline(
        "gallery", 0, { { 0, 0 }, { 300, 60 }, { 512, 128 }, { 800, 230 }, { 1023, 255 } });
    editor->set_spline(spline);
    // The owner changes the type and hands the curve over again, as the curve dialog does.
    connect(editor, &kxSplineWidget::switchType, editor, [editor, spline](int type) {
        {
            // The type is changed under the curve's own lock, and the inner block releases it
            // before set_spline runs. The lambda holds spline by value, because the local variable
            // is gone by the time the signal arrives.
            std::lock_guard guard(spline->lock);
            spline->type = type;
        }
        editor->set_spline(spline);
    });
    auto* values = new QLabel(QStringLiteral("Knot: -"), box);
    connect(editor, &kxSplineWidget::selectValuesChanged, values, [values](float t, float v) {
        // Both numbers are shown with one decimal, so the knot at 512 reads "Knot: 512.0, 128.0".
        values->setText(QStringLiteral("Knot: %1, %2").arg(t, 0, 'f', 1).arg(v, 0, 'f', 1));
    });
    layout->addWidget(editor);
    layout->addWidget(values);
    return box;
}

QGroupBox* GalleryWindow::thermometers()
{
    auto* box = new QGroupBox(QStringLiteral(
        "kxThermo (20..80 with the telemetry colour map at 20, 45, 53, 56, 80; plain with alarm at 50)"));
    auto* row = new QHBoxLayout(box);
    kxColorMap map(Qt::green, Qt::red);
    // Stops are fractions of the scale. On 20..80 a stop at 0.55 lies at 20 + 0.55 x 60 = 53 and
    // one at 0.6 at 56, so yellow turns to orange within three units. Green and red are the two
    // ends.
    map.addColorStop(0.55, Qt::yellow);
    map.addColorStop(0.6, QColor(255, 165, 0));
    // Both ends, both inner stops and one value between green and yellow. With the alarm at 50,
    // the first two are below it and the other three above.
    for (const double value : { 20.0, 45.0, 53.0, 56.0, 80.0 }) {
        // Created without a parent; adding it to the row makes the box its owner.
        auto* thermo = new kxThermo;
        thermo->setScale(20, 80);
        thermo->setColorMap(map);
        thermo->setPipeWidth(5);
        thermo->setAlarmLevel(50);
        thermo->setAlarmEnabled(true);
        thermo->setValue(value);
        row->addWidget(thermo);
    }
    // Keeps the default colours and pipe width for comparison, with 70 above the alarm level.
    auto* plain = new kxThermo;
    plain->setScale(0, 100);
    plain->setAlarmLevel(50);
    plain->setAlarmEnabled(true);
    plain->setValue(70);
    row->addWidget(plain);
    row->addStretch(1);
    return box;
}

#include "moc_GalleryWindow.cpp"
