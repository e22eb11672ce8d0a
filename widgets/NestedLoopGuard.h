#pragma once

// A window must not be deleted under a nested event loop that runs on its behalf: a dialog's exec(),
// a question or notice box, a file dialog, a progress dialog's or a QEventLoop's wait. The window's
// close may well be asked for inside that loop (its camera went away, a restart, the program's end),
// and a delete run there frees the dialog on the stack (a child of the window) and leaves the code
// after exec() with a dangling `this`.
//
// A NestedLoopGuard stands on the stack around such a loop, naming the window it runs for:
//
//     NestedLoopGuard guard(this);
//     const int result = dialog.exec();
//     if (guard.gone())
//         return;            // the window is going: nothing more of it is touched
//
// While a guard stands, a deferred delete (deleteLater(), a closed Qt::WA_DeleteOnClose widget) of
// the window or of any object that holds it is held back, and the loop is ended at once: every modal
// dialog opened since the guard was made is rejected, the topmost first, and the guard's own ender
// runs (a QEventLoop's quit, say). gone() then says so to the code after the loop. Once the last guard
// that held a delete ends, the delete is asked for again from the frame that made the guard, so the
// window closes as it would have without the dialog, only that much later.
//
// A direct `delete` cannot be held back; gone() is true after it too (the guard follows the window
// with a QPointer), but the frames below must not touch the window then: close windows with
// deleteLater() while a guard may stand.
//
// Everything here runs on the GUI thread.

#include <QList>
#include <QPointer>

#include <functional>

class QObject;
class QWidget;

class NestedLoopGuard {
public:
    // `end_loop` ends a loop that is no modal dialog (a QEventLoop's quit); it runs once, when the
    // window starts to go.
    explicit NestedLoopGuard(QObject* window, std::function<void()> end_loop = {});
    ~NestedLoopGuard();
    NestedLoopGuard(const NestedLoopGuard&) = delete;
    NestedLoopGuard& operator=(const NestedLoopGuard&) = delete;

    // The window is being deleted (held back until the guards end) or is gone already; also true
    // for a guard made for no window.
    bool gone() const;
    QObject* window() const { return guarded.data(); }

    // The window is going, though its delete is not asked for yet (a close that waits for a call
    // below in the stack): the loops that run for it, or for what it holds, end now, and their guards
    // say gone().
    static void window_going(QObject* window);

    // The number of guards standing now, and whether a delete of `object` is being held back
    // (for tests and diagnostics).
    static int active_count();
    static bool delete_held(const QObject* object);

private:
    friend class NestedLoopDeleteHold;
    void end_loop_now();

    QPointer<QObject> guarded;
    std::function<void()> ender;
    // The modal windows open when the guard was made: the loop's own dialogs are those above them.
    QList<QPointer<QWidget>> modal_before;
    bool going = false;
};
