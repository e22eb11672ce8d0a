// The reconnect count-down: ticks, its buttons, Escape and its width.

#include "CountdownDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString count_text(const CountdownDialog& dialog)
{
    // Depends on the label's object name; if it were renamed, findChild would return null and the
    // tests would crash here.
    return dialog.findChild<QLabel*>(QStringLiteral("count_label"))->text();
}

// Finds the timer by type alone, so a second QTimer inside the dialog would make the answer
// ambiguous.
bool counting(const CountdownDialog& dialog)
{
    return dialog.findChild<QTimer*>()->isActive();
}

// Returns null when no button has exactly this text; the caller clicks the result without
// checking, so the captions are part of what is tested.
QPushButton* button(const CountdownDialog& dialog, const QString& text)
{
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

TEST(CountdownDialogTest, TenTicksCountDownToZeroAndAccept)
{
    CountdownDialog dialog(10, QStringLiteral("Error: x"), nullptr);
    dialog.show();
    QSignalSpy finished(&dialog, &QDialog::finished);
    // The label starts as a bare number and gains its unit with the first tick.
    EXPECT_EQ(count_text(dialog), QStringLiteral("10"));
    EXPECT_TRUE(counting(dialog));
    QStringList shown;
    for (int tick = 0; tick < 10; ++tick) {
        EXPECT_EQ(finished.count(), 0) << tick;
        // Calls the tick directly instead of waiting ten seconds. The running timer cannot add
        // ticks of its own, because the loop never returns to the event loop.
        dialog.updateCountdown();
        shown.append(count_text(dialog));
    }
    EXPECT_EQ(shown,
        QStringList({ "9 seconds", "8 seconds", "7 seconds", "6 seconds", "5 seconds", "4 seconds", "3 seconds",
            "2 seconds", "1 second", "0 seconds" }));
    // Exactly one finish, and only after the tenth tick, since the loop checks for none before
    // each tick.
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(counting(dialog));
}

TEST(CountdownDialogTest, ACountOfOneAcceptsAtTheFirstTick)
{
    CountdownDialog dialog(1, QStringLiteral("Error: x"), nullptr);
    dialog.show();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    // The real timer, once.
    ASSERT_TRUE(accepted.wait(CountdownDialog::tick_ms + 1000));
    EXPECT_EQ(count_text(dialog), QStringLiteral("0 seconds"));
}

TEST(CountdownDialogTest, ButtonsAndEscapeEndTheCount)
{
    struct Case {
        const char* how;
        int result;
    };
    for (const Case& c : { Case { "Connect", QDialog::Accepted }, Case { "Cancel", QDialog::Rejected },
             Case { "Escape", QDialog::Rejected } }) {
        SCOPED_TRACE(c.how);
        CountdownDialog dialog(10, QStringLiteral("Error: x"), nullptr);
        dialog.show();
        QSignalSpy finished(&dialog, &QDialog::finished);
        // Escape has no button, so the key goes to the dialog itself.
        if (QString::fromLatin1(c.how) == QStringLiteral("Escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            button(dialog, QString::fromLatin1(c.how))->click();
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result);
        EXPECT_FALSE(dialog.isVisible());
        // No later tick changes the label or ends the dialog again.
        EXPECT_FALSE(counting(dialog));
        // Still the starting text, so no tick ran before the dialog closed.
        EXPECT_EQ(count_text(dialog), QStringLiteral("10"));
    }
}

TEST(CountdownDialogTest, QuarterOfTheScreenWideAndALongTextWrapsDownwards)
{
    // Truncated to whole pixels, as the widths compared below are integers.
    const int width = static_cast<int>(QGuiApplication::primaryScreen()->geometry().width() * 0.25);
    CountdownDialog short_text(10, QStringLiteral("Error: x"), nullptr);
    // Twenty words of 40 letters, each followed by a space, give the label places to wrap; the
    // width must stay the same while the height grows by more than 40 pixels.
    CountdownDialog long_text(10, QStringLiteral("Error: ") + QString(40, 'w').append(' ').repeated(20), nullptr);
    short_text.show();
    long_text.show();
    EXPECT_EQ(short_text.width(), width);
    EXPECT_EQ(long_text.width(), width);
    EXPECT_GT(long_text.height(), short_text.height() + 40);
    EXPECT_TRUE(short_text.windowTitle().isEmpty() || short_text.windowTitle() == QCoreApplication::applicationName());
}

} // namespace
