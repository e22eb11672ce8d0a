/*
 * Checks a string spin box, a combo box item delegate, a touch scroll area and a picture label
 * through their public calls. Each test builds its own objects, so no state passes between tests.
 * The spin box and delegate tests work on widgets that are not shown. The scroll area and the
 * scaling label are shown and waited for first, because their layout and resize handling must have
 * run before bar values and picture sizes are read.
 */
#include "ComboBoxItemDelegate.h"
#include "LogCapture.h"
#include "TouchScrollArea.h"
#include "kxLabel.h"
#include "kxStringSpinBox.h"

#include <QLineEdit>
#include <QPointingDevice>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using selvane_test::LogCapture;

namespace {

// Exposes the spin box's line edit to read what it shows.
class ShownSpinBox : public kxStringSpinBox {
public:
    using kxStringSpinBox::kxStringSpinBox;
    QString shownText() const { return lineEdit()->text(); }
};

} // namespace

TEST(StringSpinBox, ValidatesAndFixesUpAgainstItsStrings)
{
    kxStringSpinBox spin;
    spin.setStrings({ QStringLiteral("Ch0"), QStringLiteral("Ch1"), QStringLiteral("Sync In") });
    struct Row {
        QString text;
        QValidator::State state;
        QString fixed;
    };
    // The state and the fixed text are independent. "  sync   i " is Invalid as typed, yet fixup
    // drops the outer spaces, joins the inner ones, ignores case and completes it to "Sync In".
    // "X" begins none of the strings and stays as it is, and empty text stays empty although it
    // would be a prefix of each string.
    const Row rows[] = {
        { QStringLiteral("c"), QValidator::Intermediate, QStringLiteral("Ch0") },
        { QStringLiteral("ch1"), QValidator::Intermediate, QStringLiteral("Ch1") },
        { QStringLiteral("Ch1"), QValidator::Acceptable, QStringLiteral("Ch1") },
        { QString(), QValidator::Intermediate, QString() },
        { QStringLiteral("X"), QValidator::Invalid, QStringLiteral("X") },
        { QStringLiteral("  sync   i "), QValidator::Invalid, QStringLiteral("Sync In") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        // Fixup rewrites its argument, so each row works on a copy.
        QString text = row.text;
        int pos = 0;
        EXPECT_EQ(spin.validate(text, pos), row.state);
        spin.fixup(text);
        EXPECT_EQ(text, row.fixed);
    }
    EXPECT_EQ(spin.valueFromText(QStringLiteral("Ch1")), 1);
    // The lookup is exact, including case: "ch1" gives -1 although fixup would turn it into "Ch1".
    EXPECT_EQ(spin.valueFromText(QStringLiteral("ch1")), -1);
    EXPECT_EQ(spin.textFromValue(2), QStringLiteral("Sync In"));
    EXPECT_EQ(spin.maximum(), 2);
}

TEST(StringSpinBox, ShowsTheStringsAndSignalsChanges)
{
    LogCapture log;
    ShownSpinBox spin;
    // Connected before setStrings, so the count of 1 below also proves that filling the list,
    // which leaves the value at 0, sends no signal.
    QSignalSpy changed(&spin, &kxStringSpinBox::value_changed);
    spin.setStrings({ QStringLiteral("Ch0"), QStringLiteral("Ch1") });
    EXPECT_EQ(spin.shownText(), QStringLiteral("Ch0"));
    spin.setValue(1);
    EXPECT_EQ(spin.shownText(), QStringLiteral("Ch1"));
    EXPECT_EQ(changed.count(), 1);

    // With two strings the valid indices are 0 and 1. An index past them gives empty text and one
    // logged warning.
    EXPECT_EQ(spin.textFromValue(7), QString());
    EXPECT_EQ(log.count(KX_LOG::Level::Warn, QStringLiteral("Sanity check failed!")), 1);

    // An empty list gives the range 0 to 0, not 0 to -1, and the value 0 then has no string to
    // show.
    spin.setStrings({});
    EXPECT_EQ(spin.minimum(), 0);
    EXPECT_EQ(spin.maximum(), 0);
    EXPECT_EQ(spin.shownText(), QString());
}

TEST(ComboBoxItemDelegate, ItemsAre48PixelsHigh)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("English")));
    QStyleOptionViewItem option;
    const QModelIndex index = model.index(0, 0);
    const QSize natural = QStyledItemDelegate().sizeHint(option, index);
    const QSize size = ComboBoxItemDelegate().sizeHint(option, index);
    // If the natural height were already 48, the next check could not tell whether the delegate
    // sets it.
    EXPECT_LT(natural.height(), 48);
    EXPECT_EQ(size, QSize(natural.width(), 48));
}

TEST(TouchScrollArea, OneFingerScrollsTwoFingersDoNot)
{
    TouchScrollArea area;
    auto* content = new QWidget;
    content->setFixedSize(800, 600);
    auto* slider = new QSlider(Qt::Horizontal, content);
    slider->setGeometry(0, 0, 300, 40);
    area.setWidget(content);
    // A 200 x 150 view on 800 x 600 content leaves both bars a range well beyond 100, so the
    // values set below are not clamped.
    area.resize(200, 150);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    EXPECT_TRUE(area.testAttribute(Qt::WA_AcceptTouchEvents));
    QScrollBar* horizontal = area.horizontalScrollBar();
    QScrollBar* vertical = area.verticalScrollBar();
    horizontal->setValue(100);
    vertical->setValue(100); // the slider is now out of view
    // The test owns the device it creates (deleting it also unregisters it).
    const std::unique_ptr<QPointingDevice> owned_device(QTest::createTouchDevice());
    QPointingDevice* device = owned_device.get();

    // The content follows the finger: 30 pixels left and 10 up raise the bars from 100 to 130 and
    // 110.
    QTest::touchEvent(&area, device).press(0, QPoint(120, 80), &area);
    QTest::touchEvent(&area, device).move(0, QPoint(90, 70), &area);
    QTest::touchEvent(&area, device).release(0, QPoint(90, 70), &area);
    EXPECT_EQ(horizontal->value(), 130);
    EXPECT_EQ(vertical->value(), 110);

    QTest::touchEvent(&area, device).press(0, QPoint(120, 80), &area).press(1, QPoint(140, 80), &area);
    QTest::touchEvent(&area, device).move(0, QPoint(60, 40), &area).move(1, QPoint(80, 40), &area);
    QTest::touchEvent(&area, device).release(0, QPoint(60, 40), &area).release(1, QPoint(80, 40), &area);
    EXPECT_EQ(horizontal->value(), 130);
    EXPECT_EQ(vertical->value(), 110);

    // A drag that starts on an enabled slider is the slider's.
    horizontal->setValue(0);
    vertical->setValue(0);
    const QPoint onSlider = slider->mapTo(&area, QPoint(150, 20));
    QTest::touchEvent(&area, device).press(0, onSlider, &area);
    // The drag goes left because that would raise the bar from 0. A drag to the right would be
    // clamped at 0 and prove nothing.
    QTest::touchEvent(&area, device).move(0, onSlider - QPoint(40, 0), &area);
    QTest::touchEvent(&area, device).release(0, onSlider - QPoint(40, 0), &area);
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(vertical->value(), 0);
}

TEST(kxLabel, ScalesItsPixmapKeepingTheAspect)
{
    QPixmap picture(200, 100);
    picture.fill(Qt::green);

    kxLabel scaled;
    scaled.scaleToFit = true;
    scaled.resize(100, 100);
    scaled.setPixmap(picture);
    // The smaller ratio decides: 100/200 = 0.5 against 100/100 = 1 gives 100 x 50. At 300 x 90 it
    // is 0.9 from the height, giving 180 x 90.
    EXPECT_EQ(scaled.pixmap().size(), QSize(100, 50));
    scaled.resize(300, 90);
    // Qt holds back the resize event of a hidden widget until it is shown, so the new size is
    // checked after exposure.
    scaled.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scaled));
    EXPECT_EQ(scaled.pixmap().size(), QSize(180, 90));
    scaled.resize(100, 100);
    EXPECT_EQ(scaled.pixmap().size(), QSize(100, 50));

    kxLabel plain;
    plain.resize(100, 100);
    plain.setPixmap(picture);
    EXPECT_EQ(plain.pixmap().size(), QSize(200, 100));
}
