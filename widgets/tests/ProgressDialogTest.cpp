/*
 * Checks a progress dialog made by two factories, one for transfers with source and destination
 * rows and one for a plain message. The tests find the dialog's widgets by object name, so
 * renaming one breaks them. Yes, No and Cancel are recorded as flags and announced by signals, and
 * the dialog merely hides; its owner still holds it and destroys it through closeDialog(). Tests
 * that depend on the event loop put a time limit on their waits, so a lost event ends in a failure
 * and not in a hang.
 */
#include "LogCapture.h"
#include "kxProgressDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using selvane_test::LogCapture;

namespace {

// Neighbouring characters differ, so a path cut one character too early or too late does not
// compare equal. A length of 0 gives an empty string.
QString repeatedPath(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(u'a' + i % 26);
    return text;
}

template <typename T> T* child(const kxProgressDialog& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    // EXPECT is used because ASSERT cannot return from a function with a result; the name in the
    // message tells which widget was not found.
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(ProgressDialog, SourceAndDestinationKeepTheirLast48Characters)
{
    struct Row {
        int length;
        bool shortened;
    };
    // The lengths sit around the limit: 48 still fits, 49 is the first to be cut, and an empty
    // path stays empty without dots.
    const Row rows[] = { { 0, false }, { 47, false }, { 48, false }, { 49, true }, { 200, true } };
    auto dialog
        = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_COPYING, QString(), QStringLiteral("test"));
    auto* source = child<QLabel>(*dialog, "infoXferSrc");
    auto* destination = child<QLabel>(*dialog, "infoXferDest");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        const QString path = repeatedPath(row.length);
        dialog->setXferSrc(path);
        dialog->setXferDest(path);
        // The end of the path is kept because it holds the file name. For 49 characters just the
        // first is lost, yet the text grows to 51 with the dots.
        const QString expected = row.shortened ? QStringLiteral("...") + path.right(48) : path;
        EXPECT_EQ(source->text(), expected);
        EXPECT_EQ(destination->text(), expected);
        if (row.shortened) {
            EXPECT_EQ(source->text().size(), 51);
        }
    }
    // The row caption is never shortened.
    dialog->setXferSrcTitle(repeatedPath(60));
    EXPECT_EQ(child<QLabel>(*dialog, "labelXferSrc")->text(), repeatedPath(60));
}

TEST(ProgressDialog, ButtonBitsSelectTheButtons)
{
    struct Row {
        int flags;
        bool yes, no, cancel, frame;
    };
    // 0x4000 stands for Yes, 0x10000 for No and 0x400000 for Cancel; 0x414000 is all three
    // combined. The frame round the buttons shows as soon as one of them does.
    const Row rows[] = {
        { 0, false, false, false, false }, { 0x400000, false, false, true, true },
        { 0x4000, true, false, false, true }, { 0x10000, false, true, false, true },
        { 0x414000, true, true, true, true },
        { 0x1 | 0x800, false, false, false, false }, // other bits are ignored
    };
    auto dialog = kxProgressDialog::CreateProgressDlg(
        QStringLiteral("Title"), QStringLiteral("Message"), 0, QStringLiteral("test"));
    // The same dialog serves all rows, so a button must also disappear again when its bit is gone,
    // as Cancel does from the second row to the third.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.flags);
        dialog->setButtons(row.flags);
        // The dialog is not shown here, so isVisible() would be false for every child; isHidden()
        // tells whether the widget itself was hidden.
        EXPECT_EQ(!child<QPushButton>(*dialog, "pb_yes")->isHidden(), row.yes);
        EXPECT_EQ(!child<QPushButton>(*dialog, "pb_no")->isHidden(), row.no);
        EXPECT_EQ(!child<QPushButton>(*dialog, "pb_cancel")->isHidden(), row.cancel);
        EXPECT_EQ(!child<QFrame>(*dialog, "frameControlBtns")->isHidden(), row.frame);
    }
}

TEST(ProgressDialog, ProgressShapeShowsTheMessageOnly)
{
    auto dialog = kxProgressDialog::CreateProgressDlg(
        QStringLiteral("Truncating"), QStringLiteral("Please wait"), 0x400000, QStringLiteral("test"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Truncating"));
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    // The factory leaves showing to the caller.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(child<QFrame>(*dialog, "frameXferSrc")->isHidden());
    EXPECT_TRUE(child<QFrame>(*dialog, "frameXferDest")->isHidden());
    EXPECT_TRUE(child<QFrame>(*dialog, "frameXferType")->isHidden());
    EXPECT_TRUE(child<QLabel>(*dialog, "statusLineIcon")->isHidden());
    EXPECT_FALSE(child<QLabel>(*dialog, "statusLineData")->isHidden());
    EXPECT_FALSE(child<QProgressBar>(*dialog, "progress")->isHidden());
    EXPECT_EQ(child<QLabel>(*dialog, "statusLineData")->text(), QStringLiteral("Please wait"));
    EXPECT_EQ(child<QPushButton>(*dialog, "pb_cancel")->text(), QStringLiteral("Cancel"));
    // No close button in the title bar, and the window system cannot close it.
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    dialog->show();
    // close() is refused, so the code that owns the dialog decides when it goes away.
    dialog->close();
    EXPECT_TRUE(dialog->isVisible());

    dialog->setCancelText(QStringLiteral("Close"));
    // An empty text is ignored and the previous caption stays, so the button cannot end up blank.
    dialog->setCancelText(QString());
    EXPECT_EQ(child<QPushButton>(*dialog, "pb_cancel")->text(), QStringLiteral("Close"));
}

TEST(ProgressDialog, TransferTitles)
{
    LogCapture log;
    auto saving = kxProgressDialog::CreateXferDlg(
        KX_PROGRESS::XFER_SAVING, QStringLiteral("Camera 1"), QStringLiteral("test"));
    EXPECT_EQ(saving->windowTitle(), QStringLiteral("Camera 1: Saving"));
    // Transfers start with Cancel as the way out and no Yes button.
    EXPECT_TRUE(child<QPushButton>(*saving, "pb_yes")->isHidden());
    EXPECT_FALSE(child<QPushButton>(*saving, "pb_cancel")->isHidden());
    EXPECT_FALSE(child<QFrame>(*saving, "frameXferSrc")->isHidden());

    saving->setXferTypeTitle(KX_PROGRESS::XFER_LOADING, QString());
    // Without a prefix the colon is dropped as well.
    EXPECT_EQ(saving->windowTitle(), QStringLiteral("Loading"));
    saving->setXferTypeTitle(KX_PROGRESS::XFER_COPYING, QStringLiteral("X"));
    EXPECT_EQ(saving->windowTitle(), QStringLiteral("X: Copying"));

    EXPECT_EQ(log.count(KX_LOG::Level::Error, QStringLiteral("Unexpected transfer type:")), 0);
    // 7 is not a known transfer type. The title keeps its prefix and colon with no type name after
    // them, and one error is logged with the number.
    saving->setXferTypeTitle(static_cast<KX_PROGRESS::XFER_TYPES>(7), QStringLiteral("Camera 1"));
    EXPECT_EQ(saving->windowTitle(), QStringLiteral("Camera 1: "));
    EXPECT_EQ(log.count(KX_LOG::Level::Error, QStringLiteral("Unexpected transfer type: 7")), 1);
}

TEST(ProgressDialog, ValuesAreClampedToTheRange)
{
    auto dialog = kxProgressDialog::CreateProgressDlg(QString(), QString(), 0, QStringLiteral("test"));
    dialog->setProgressRange(10, 20);
    dialog->setProgressValue(25);
    EXPECT_EQ(dialog->progressValue(), 20);
    // Already at the maximum, so the increment has no effect.
    dialog->incrementProgress();
    EXPECT_EQ(dialog->progressValue(), 20);
    dialog->setProgressValue(3);
    EXPECT_EQ(dialog->progressValue(), 10);
    // 3 was raised to the minimum of 10, so the increment continues from the stored 10 and gives
    // 11, not 4.
    dialog->incrementProgress();
    EXPECT_EQ(dialog->progressValue(), 11);
    EXPECT_EQ(dialog->progressMaximum(), 20);
}

TEST(ProgressDialog, EscapeCancelsOnceAndTheOwnerClosesIt)
{
    auto dialog
        = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, QString(), QStringLiteral("test"));
    QSignalSpy cancelled(dialog.get(), &kxProgressDialog::progressCancelled);
    dialog->showDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // Escape takes the same path as Cancel: one signal, the flag set and the dialog hidden.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(dialog->wasCancelled());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(dialog);

    // The watcher must be set up before closeDialog(), which empties the owner's pointer and
    // leaves no other way to see the dialog's end.
    QPointer<kxProgressDialog> watched(dialog.get());
    EXPECT_TRUE(kxProgressDialog::closeDialog(dialog));
    EXPECT_FALSE(dialog);
    // With the pointer already empty there is nothing to close, which is reported as false and is
    // otherwise harmless.
    EXPECT_FALSE(kxProgressDialog::closeDialog(dialog));
    // Polling with the event loop running allows for a deletion that is deferred until control
    // returns to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000));
}

TEST(ProgressDialog, ButtonsSetTheirFlagAndEndAModalRun)
{
    auto dialog = kxProgressDialog::CreateProgressDlg(
        QStringLiteral("Question"), QStringLiteral("Save first?"), 0x414000, QStringLiteral("test"));
    QSignalSpy yes(dialog.get(), &kxProgressDialog::progressYesPushed);
    // exec() blocks below, so the click is queued beforehand and delivered from the modal event
    // loop.
    QTimer::singleShot(0, dialog.get(), [&dialog] {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pb_yes")), Qt::LeftButton);
    });
    // Never hang the suite: end the modal run if the click went astray.
    QTimer::singleShot(5000, dialog.get(), [&dialog] { dialog->done(QDialog::Rejected); });
    // Returns once the Yes button has hidden the dialog, so the flags can be read right after it.
    dialog->exec();
    EXPECT_EQ(yes.count(), 1);
    EXPECT_TRUE(dialog->wasYesPushed());
    EXPECT_FALSE(dialog->wasNoPushed());
    EXPECT_FALSE(dialog->wasCancelled());
    EXPECT_FALSE(dialog->isVisible());

    QSignalSpy no(dialog.get(), &kxProgressDialog::progressNoPushed);
    // The dialog can be shown again after a modal run, and a click works without exec() too.
    dialog->showDialog();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("pb_no")), Qt::LeftButton);
    EXPECT_EQ(no.count(), 1);
    EXPECT_TRUE(dialog->wasNoPushed());
    EXPECT_TRUE(dialog->wasYesPushed()); // flags stay set
}

TEST(ProgressDialog, RepeatedPollIntervalPollsOncePerTick)
{
    auto dialog
        = kxProgressDialog::CreateXferDlg(KX_PROGRESS::XFER_SAVING, QString(), QStringLiteral("test"));
    int hits = 0;
    QObject::connect(dialog.get(), &kxProgressDialog::progressUpdatePollCycle, dialog.get(), [&] {
        ++hits;
        // Stop after the first tick so the count is exactly what one tick delivers.
        dialog->stopPollTimer();
    });
    // The save engine sets the interval once when it configures a save and again when it starts.
    dialog->setPollInterval(20);
    // The second call must replace the first setup. If it connected the timer again, a single tick
    // would raise hits to 2.
    dialog->setPollInterval(20);
    // Setting the interval also shows the dialog; showDialog() was not called.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isPolling());
    EXPECT_TRUE(QTest::qWaitFor([&] { return hits >= 1; }, 2000));
    EXPECT_EQ(hits, 1);
    // Three more intervals pass, so a second timer left running would be noticed.
    QTest::qWait(60);
    EXPECT_EQ(hits, 1);

    // Showing, hiding and the buttons end polling.
    dialog->setPollInterval(20);
    // Polling is switched on again before each of these calls, because the previous one ended it.
    dialog->showDialog();
    EXPECT_FALSE(dialog->isPolling());
    dialog->setPollInterval(20);
    dialog->hideDialog();
    EXPECT_FALSE(dialog->isPolling());
    dialog->setPollInterval(20);
    // Cancelling from code ends polling and hides the dialog, just as the button does.
    dialog->cancelDialog();
    EXPECT_FALSE(dialog->isPolling());
    EXPECT_FALSE(dialog->isVisible());
}
