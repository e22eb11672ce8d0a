/*
 * Shows message boxes that do not block and checks that each one frees itself once dismissed. The
 * tests hold every box in a QPointer, which turns null when the box is destroyed, so they first
 * require a live box, then dismiss it and wait for the pointer to clear. That wait has to run the
 * event loop.
 */
#include "NonModalMessageBox.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// qWaitFor processes events, deferred deletions included, until the pointer is null; after 5000 ms
// it gives false.
bool waitUntilDeleted(const QPointer<QMessageBox>& box)
{
    return QTest::qWaitFor([&box] { return box.isNull(); }, 5000);
}

}  // namespace

TEST(NonModalMessageBox, ShowsAtOnceWithIconAndTexts)
{
    QWidget parent;
    const QPointer<QMessageBox> critical = showNonModalCritical(&parent, QStringLiteral("Camera lost"), QString());
    ASSERT_FALSE(critical.isNull());
    EXPECT_TRUE(critical->isVisible());
    EXPECT_EQ(critical->parentWidget(), &parent);
    EXPECT_EQ(critical->icon(), QMessageBox::Critical);
    EXPECT_EQ(critical->text(), QStringLiteral("Camera lost"));
    EXPECT_TRUE(critical->informativeText().isEmpty());

    const QPointer<QMessageBox> warning =
        showNonModalWarning(&parent, QStringLiteral("Disk nearly full"), QStringLiteral("12 MB left"));
    ASSERT_FALSE(warning.isNull());
    EXPECT_EQ(warning->icon(), QMessageBox::Warning);
    EXPECT_EQ(warning->informativeText(), QStringLiteral("12 MB left"));
}

TEST(NonModalMessageBox, FreedHoweverItIsDismissed)
{
    // Four ways of dismissal with two functions make eight boxes, each freed before the next is
    // shown.
    const std::pair<const char*, std::function<void(QMessageBox*)>> ways[] = {
        {"OK button", [](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); }},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"window closed", [](QMessageBox* box) { box->close(); }},
        {"rejected", [](QMessageBox* box) { box->reject(); }},
    };
    QWidget parent;
    for (const auto& [name, dismiss] : ways) {
        SCOPED_TRACE(name);
        for (auto show : {&showNonModalCritical, &showNonModalWarning}) {
            const QPointer<QMessageBox> box = show(&parent, QStringLiteral("Text"), QStringLiteral("Detail"));
            ASSERT_FALSE(box.isNull());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            dismiss(box);
            EXPECT_TRUE(waitUntilDeleted(box));
        }
    }
    // The parent is still alive here, so its destructor cannot be what removed the boxes.
    EXPECT_TRUE(parent.findChildren<QMessageBox*>().isEmpty());
}

TEST(NonModalMessageBox, WithoutParentStillFreesItself)
{
    // Without a parent, no owner would delete the box later.
    const QPointer<QMessageBox> box = showNonModalWarning(nullptr, QStringLiteral("Text"), QString());
    ASSERT_FALSE(box.isNull());
    box->close();
    EXPECT_TRUE(waitUntilDeleted(box));
}
