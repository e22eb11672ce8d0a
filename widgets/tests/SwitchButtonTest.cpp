/*
 * Exercises a two-state switch with a sliding knob, a track and one caption per state. Most tests
 * let the fixture build and show an 80 x 24 switch with a signal spy on it, then act by click, key
 * or setValue and read the parts back. Values and signals are checked right after the action, but
 * the knob and track are animated, so their geometry is polled or read after a wait.
 */
#include "SwitchBackground.h"
#include "SwitchCircle.h"
#include "kxSwitchButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

class SwitchButtonTest : public ::testing::Test {
protected:
    void make(int style)
    {
        button = std::make_unique<kxSwitchButton>(nullptr, style);
        button->resize(80, 24);
        button->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(button.get()));
        // Attached last, so the counts start at zero for a switch that is already shown.
        spy = std::make_unique<QSignalSpy>(button.get(), &kxSwitchButton::valueChanged);
    }
    // Declared before the spy, so the spy is destroyed first, while the switch it watches still
    // exists.
    std::unique_ptr<kxSwitchButton> button;
    std::unique_ptr<QSignalSpy> spy;
};

} // namespace

TEST_F(SwitchButtonTest, CaptionsByStyle)
{
    struct Row {
        int style;
        const char* off;
        const char* on;
    };
    // Style 5 has no captions: both texts are empty, yet the off label is still the one not
    // hidden.
    const Row rows[] = { { 0, "No", "Yes" }, { 1, "Off", "On" }, { 2, "False", "True" }, { 5, "", "" } };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.style);
        kxSwitchButton button(nullptr, row.style);
        EXPECT_EQ(button.offCaption()->text(), QString::fromLatin1(row.off));
        EXPECT_EQ(button.onCaption()->text(), QString::fromLatin1(row.on));
        EXPECT_FALSE(button.getValue());
        // isHidden reads the label's own state. isVisible would be false for both labels here,
        // since the switch itself is not shown.
        EXPECT_TRUE(button.onCaption()->isHidden());
        EXPECT_FALSE(button.offCaption()->isHidden());
        EXPECT_TRUE(button.onCaption()->styleSheet().contains(QStringLiteral("font-weight: bold;")));
        EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
    }
}

// A change of the interface language reaches the captions of the style, also the hidden one, and
// centres them anew; a caption an owner gave its own text, and a switch without captions, stay.
TEST_F(SwitchButtonTest, CaptionsFollowTheInterfaceLanguage)
{
    // A null string tells Qt that this translator has no entry, so the source text is used.
    struct Catalogue : QTranslator {
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            if (QByteArrayView(context) != "kxSwitchButton")
                return {};
            const QByteArrayView text(source);
            if (text == "On")
                return QStringLiteral("Eingeschaltet");
            if (text == "Off")
                return QStringLiteral("Aus");
            if (text == "Yes")
                return QStringLiteral("Ja");
            if (text == "No")
                return QStringLiteral("Nein");
            return {};
        }
        // A QTranslator without a loaded file counts as empty, and Qt announces no language change
        // when an empty one is installed.
        bool isEmpty() const override { return false; }
    } catalogue;

    make(kxSwitchButton::ON_OFF);
    // Makes "On" the visible caption and "Off" the hidden one, so both cases are covered.
    button->setValue(true);
    kxSwitchButton own(nullptr, kxSwitchButton::YES_NO);
    // Replaces just the on caption. The off caption keeps its style's text and must still follow
    // the language, to "Nein" and back to "No".
    const_cast<QLabel*>(own.onCaption())->setText(QStringLiteral("Lamp"));
    kxSwitchButton blank(nullptr, 5);

    QCoreApplication::installTranslator(&catalogue);
    // The application posts the change to its windows.
    const QLabel* on = button->onCaption();
    EXPECT_TRUE(QTest::qWaitFor([&] { return on->text() == QStringLiteral("Eingeschaltet"); }, 3000)) << on->text().toStdString();
    // The wait ends once the first switch has changed; this delivers what may still be posted to
    // the other two.
    QCoreApplication::processEvents();
    EXPECT_EQ(button->offCaption()->text(), QStringLiteral("Aus"));
    EXPECT_FALSE(on->isHidden());
    EXPECT_GE(on->width(), on->fontMetrics().boundingRect(on->text()).width());
    // The knob is 20 wide, so the free space left of it has its middle at (80 - 20) / 2 = 30. Half
    // the text width back from there is where the new, longer text must start.
    EXPECT_EQ(on->x(), (80 - 20) / 2 - on->fontMetrics().boundingRect(on->text()).width() / 2);
    EXPECT_EQ(own.onCaption()->text(), QStringLiteral("Lamp"));
    EXPECT_EQ(own.offCaption()->text(), QStringLiteral("Nein"));
    EXPECT_EQ(blank.onCaption()->text(), QString());

    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_TRUE(QTest::qWaitFor([&] { return on->text() == QStringLiteral("On"); }, 3000)) << on->text().toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(button->offCaption()->text(), QStringLiteral("Off"));
    EXPECT_EQ(own.onCaption()->text(), QStringLiteral("Lamp"));
    EXPECT_EQ(own.offCaption()->text(), QStringLiteral("No"));
}

TEST_F(SwitchButtonTest, ClickTurnsOnAndSlidesTheKnobRight)
{
    make(kxSwitchButton::ON_OFF);
    // A margin of 2 on each side leaves 24 - 2 * 2 = 20 for the knob.
    EXPECT_EQ(button->knob()->size(), QSize(20, 20));
    EXPECT_EQ(button->knob()->pos(), QPoint(2, 2));
    QTest::mouseClick(button.get(), Qt::LeftButton);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_EQ(spy->at(0).at(0).toBool(), true);
    EXPECT_TRUE(button->getValue());
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->onCaption()->isHidden());
    EXPECT_TRUE(button->offCaption()->isHidden());
    EXPECT_LT(button->onCaption()->x(), 40); // the caption sits left of the knob
    // Turned on, the knob rests at 80 - 20 - 2 = 58, the same margin from the right edge, and the
    // track grows to 80 - 4 = 76.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->knob()->pos() == QPoint(80 - 20 - 2, 2); }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->track()->size() == QSize(76, 20); }, 1000));

    QTest::mouseClick(button.get(), Qt::RightButton); // any button toggles
    EXPECT_FALSE(button->getValue());
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->knob()->pos() == QPoint(2, 2); }, 1000));
}

TEST_F(SwitchButtonTest, KeysSetAndToggle)
{
    make(kxSwitchButton::YES_NO);
    struct Step {
        Qt::Key key;
        bool value;
        int signalCount;
    };
    // Signal counts add up over the rows. Left sets off and Right sets on, so repeating them is
    // silent; Space toggles and therefore signals each time.
    const Step steps[] = {
        { Qt::Key_Left, false, 0 }, // already off
        { Qt::Key_Right, true, 1 },
        { Qt::Key_Right, true, 1 },
        { Qt::Key_Space, false, 2 },
        { Qt::Key_Space, true, 3 },
        { Qt::Key_Left, false, 4 },
        { Qt::Key_A, false, 4 },
    };
    for (const Step& step : steps) {
        // Sends a release without a press, because the switch acts on the release.
        QTest::keyRelease(button.get(), step.key);
        EXPECT_EQ(button->getValue(), step.value) << step.key;
        EXPECT_EQ(spy->count(), step.signalCount) << step.key;
    }
}

TEST_F(SwitchButtonTest, SetValueSignalsOnlyChanges)
{
    make(kxSwitchButton::YES_NO);
    button->setValue(false);
    EXPECT_EQ(spy->count(), 0);
    button->setValue(true);
    EXPECT_EQ(spy->count(), 1);
    button->setValue(true);
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(SwitchButtonTest, DisabledSwitchIgnoresClicksAndKeepsItsLook)
{
    make(kxSwitchButton::ON_OFF);
    button->setSwitchEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(button->knob()->isKnobEnabled());
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(spy->count(), 0);
    EXPECT_FALSE(button->getValue());

    // Disabling blocks the user, not the program: the value changes and signals, while the knob
    // and captions stay as they were.
    button->setValue(true);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(button->getValue());
    // Gives an animation time to run, so an unmoved knob means that none was started.
    QTest::qWait(150);
    EXPECT_EQ(button->knob()->pos(), QPoint(2, 2));
    EXPECT_TRUE(button->onCaption()->isHidden());

    // Disabling shows the caption of the value.
    button->setSwitchEnabled(true);
    button->setSwitchEnabled(false);
    EXPECT_FALSE(button->onCaption()->isHidden());
    EXPECT_TRUE(button->offCaption()->isHidden());
}

TEST_F(SwitchButtonTest, SwitchSetBeforeItsFinalSizeStandsRight)
{
    kxSwitchButton early(nullptr, kxSwitchButton::ON_OFF);
    early.setValue(true); // animates within the default size
    early.resize(100, 30);
    early.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&early));
    // Lets the animation started at the default size run out, so a knob sent to the old end
    // position would show.
    QTest::qWait(150);
    // The height of 30 gives a knob of 30 - 4 = 26, resting at 100 - 26 - 2 = 72, with a track of
    // 96 x 26.
    EXPECT_EQ(early.knob()->pos(), QPoint(100 - 26 - 2, 2));
    EXPECT_EQ(early.track()->size(), QSize(96, 26));
}
