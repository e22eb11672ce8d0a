#include "NestedLoopGuard.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window in a frame (as a camera window sits in its sub-window), both deleted on close.
struct FramedWindow {
    QPointer<QWidget> frame = new QWidget;
    QPointer<QWidget> window = new QWidget(frame);
    FramedWindow() { frame->setAttribute(Qt::WA_DeleteOnClose); }
    ~FramedWindow() { delete frame.data(); }
};

// Runs `act` from the event loop once a modal dialog is up (bounded), as a camera list's verdict
// arrives while the operator looks at a dialog.
void when_modal(std::function<void()> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, act] {
        if (!QApplication::activeModalWidget() && ++*ticks < 500)
            return;
        timer->deleteLater();
        act();
    });
    timer->start();
}

} // namespace

// One row a way of deleting the window and a kind of loop: the loop ends, the code after it sees
// the window going and finds it alive, and the window is deleted once the guard has ended.
TEST(NestedLoopGuard, AWindowDeletedInItsDialogsLoopOutlivesTheLoopAndGoesAfterIt)
{
    enum class Loop { StackDialogChild, MessageBoxStatic, FileDialogStatic, EventLoop };
    enum class Delete { WindowLater, FrameClosed };
    struct Row {
        const char* name;
        Loop loop;
        Delete how;
    };
    const Row rows[] = {
        { "a child dialog on the stack, the window's deleteLater", Loop::StackDialogChild, Delete::WindowLater },
        { "a child dialog on the stack, its frame closed", Loop::StackDialogChild, Delete::FrameClosed },
        { "a static question box, the window's deleteLater", Loop::MessageBoxStatic, Delete::WindowLater },
        { "a static file dialog, its frame closed", Loop::FileDialogStatic, Delete::FrameClosed },
        { "a QEventLoop with its ender, the window's deleteLater", Loop::EventLoop, Delete::WindowLater },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FramedWindow framed;
        framed.frame->show();
        QPointer<QWidget> window = framed.window;
        bool alive_after_loop = false;
        bool gone_after_loop = false;
        const auto take_away = [&] {
            if (row.how == Delete::WindowLater)
                window->deleteLater();
            else
                framed.frame->close();
        };
        if (row.loop == Loop::EventLoop)
            QTimer::singleShot(0, framed.frame, take_away);
        else
            when_modal(take_away);
        if (row.loop == Loop::EventLoop) {
            QEventLoop loop;
            NestedLoopGuard guard(window, [&loop] { loop.quit(); });
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            alive_after_loop = !window.isNull();
            gone_after_loop = guard.gone();
        } else {
            NestedLoopGuard guard(window);
            if (row.loop == Loop::StackDialogChild) {
                QDialog dialog(window);
                EXPECT_EQ(dialog.exec(), QDialog::Rejected);
            } else if (row.loop == Loop::MessageBoxStatic) {
                EXPECT_NE(QMessageBox::question(window, QStringLiteral("Q"), QStringLiteral("Sure?")),
                    QMessageBox::Yes);
            } else {
                EXPECT_TRUE(QFileDialog::getOpenFileName(window, QStringLiteral("Open"), QString(), QString(),
                    nullptr, QFileDialog::DontUseNativeDialog)
                                .isEmpty());
            }
            alive_after_loop = !window.isNull();
            gone_after_loop = guard.gone();
            EXPECT_TRUE(NestedLoopGuard::delete_held(row.how == Delete::WindowLater
                    ? static_cast<QObject*>(window.data())
                    : framed.frame.data()));
        }
        EXPECT_TRUE(alive_after_loop);
        EXPECT_TRUE(gone_after_loop);
        EXPECT_EQ(NestedLoopGuard::active_count(), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000)) << "the window was never deleted";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A loop for one window goes on when another window goes; a window deleted with no loop of its
// own goes at once; a guard of a window that stays changes nothing.
TEST(NestedLoopGuard, OnlyTheGoingWindowsLoopsEnd)
{
    FramedWindow staying;
    FramedWindow going;
    staying.frame->show();
    going.frame->show();
    QPointer<QWidget> unguarded = new QWidget;
    QDialog outer(staying.window);
    bool inner_gone = false;
    bool outer_open_after_inner = false;
    QTimer::singleShot(0, &outer, [&] {
        NestedLoopGuard inner_guard(going.window);
        QDialog inner(going.window);
        when_modal([&] {
            going.window->deleteLater();
            unguarded->deleteLater();
        });
        inner.exec();
        inner_gone = inner_guard.gone();
        outer_open_after_inner = outer.isVisible();
        when_modal([&] { outer.accept(); });
    });
    NestedLoopGuard outer_guard(staying.window);
    EXPECT_EQ(outer.exec(), QDialog::Accepted);
    EXPECT_TRUE(inner_gone);
    EXPECT_TRUE(outer_open_after_inner);
    EXPECT_FALSE(outer_guard.gone());
    EXPECT_TRUE(unguarded.isNull()) << "a delete no guard covers was held back";
    EXPECT_TRUE(QTest::qWaitFor([&] { return going.window.isNull(); }, 5000));
    EXPECT_FALSE(staying.window.isNull());
}

// A window deleted outright is gone for the guard too.
TEST(NestedLoopGuard, ADirectDeleteIsSeenAsGone)
{
    auto* window = new QWidget;
    NestedLoopGuard guard(window);
    EXPECT_FALSE(guard.gone());
    delete window;
    EXPECT_TRUE(guard.gone());
    NestedLoopGuard none(nullptr);
    EXPECT_TRUE(none.gone());
}

// A window whose close waits for a call below in the stack is going all the same: the dialog that
// runs for it (or for what it holds) ends, and its guard says so; nothing is deleted yet.
TEST(NestedLoopGuard, AWindowGoingWithoutItsDeleteYetEndsItsLoopsToo)
{
    FramedWindow framed;
    framed.frame->show();
    auto* holder = new QWidget(framed.window);
    QDialog dialog(holder);
    NestedLoopGuard guard(holder);
    NestedLoopGuard elsewhere(framed.frame);
    when_modal([&] { NestedLoopGuard::window_going(framed.window); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(guard.gone());
    EXPECT_FALSE(elsewhere.gone()) << "a guard of what holds the window is not the window's";
    EXPECT_FALSE(framed.window.isNull());
}
