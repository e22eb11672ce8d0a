#include "NestedLoopGuard.h"

#include "Logger.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The guards standing now, outermost first (a stack: nested loops end in the reverse order).
std::vector<NestedLoopGuard*> standing;
// Objects whose deferred delete was held back, to be asked for again once no guard covers them.
QList<QPointer<QObject>> held;
// Objects the hold filters, removed from it once the last guard ends.
QList<QPointer<QObject>> filtered;

bool covers(const NestedLoopGuard& guard, const QObject* object)
{
    for (const QObject* at = guard.window(); at; at = at->parent())
        if (at == object)
            return true;
    return false;
}

bool covered(const QObject* object)
{
    return std::any_of(standing.begin(), standing.end(), [object](const NestedLoopGuard* guard) {
        return covers(*guard, object);
    });
}

} // namespace

// Holds back the deferred deletes of guarded windows and of what holds them.
class NestedLoopDeleteHold final : public QObject {
public:
    using QObject::QObject;

    static NestedLoopDeleteHold* instance()
    {
        static QPointer<NestedLoopDeleteHold> hold;
        if (!hold)
            hold = new NestedLoopDeleteHold(QCoreApplication::instance());
        return hold;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::DeferredDelete || !covered(watched))
            return false;
        if (!held.contains(watched))
            held.append(watched);
        KX_LOG_DEBUG() << "NestedLoopGuard: the delete of" << watched->metaObject()->className()
                       << watched->objectName() << "waits for the loops that run for it";
        // Outermost first: ending its dialogs ends the ones stacked above them too.
        const std::vector<NestedLoopGuard*> guards = standing;
        for (NestedLoopGuard* guard : guards) {
            if (!covers(*guard, watched) || guard->going)
                continue;
            guard->going = true;
            guard->end_loop_now();
        }
        return true;
    }
};

NestedLoopGuard::NestedLoopGuard(QObject* window, std::function<void()> end_loop)
    : guarded(window)
    , ender(std::move(end_loop))
{
    if (!window)
        return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isModal())
            modal_before.append(widget);
    NestedLoopDeleteHold* hold = NestedLoopDeleteHold::instance();
    for (QObject* at = window; at; at = at->parent()) {
        at->installEventFilter(hold);
        if (!filtered.contains(at))
            filtered.append(at);
    }
    standing.push_back(this);
}

NestedLoopGuard::~NestedLoopGuard()
{
    const auto at = std::find(standing.begin(), standing.end(), this);
    if (at == standing.end())
        return;
    standing.erase(at);
    // The deletes held back for this guard alone are asked for again, from this frame's loop.
    const QList<QPointer<QObject>> waiting = held;
    for (const QPointer<QObject>& object : waiting) {
        if (object && covered(object))
            continue;
        held.removeAll(object);
        if (object)
            object->deleteLater();
    }
    held.removeAll(nullptr);
    if (standing.empty()) {
        if (NestedLoopDeleteHold* hold = NestedLoopDeleteHold::instance())
            for (const QPointer<QObject>& object : std::as_const(filtered))
                if (object)
                    object->removeEventFilter(hold);
        filtered.clear();
    }
}

bool NestedLoopGuard::gone() const
{
    return going || !guarded;
}

void NestedLoopGuard::window_going(QObject* window)
{
    if (!window)
        return;
    const std::vector<NestedLoopGuard*> guards = standing;
    for (NestedLoopGuard* guard : guards) {
        if (guard->going || !guard->guarded)
            continue;
        // the guard's object is the window or lies inside it
        bool inside = false;
        for (const QObject* at = guard->guarded; at && !inside; at = at->parent())
            inside = at == window;
        if (!inside)
            continue;
        guard->going = true;
        guard->end_loop_now();
    }
}

int NestedLoopGuard::active_count()
{
    return static_cast<int>(standing.size());
}

bool NestedLoopGuard::delete_held(const QObject* object)
{
    return object && std::any_of(held.begin(), held.end(), [object](const QPointer<QObject>& entry) {
        return entry == object;
    });
}

void NestedLoopGuard::end_loop_now()
{
    // The modal windows above those open at the start are this loop's (and loops nested in it):
    // rejected from the top down, as the operator's Cancel would.
    for (int step = 0; step < 64; ++step) {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || modal_before.contains(top))
            break;
        if (auto* dialog = qobject_cast<QDialog*>(top))
            dialog->reject();
        else
            top->close();
        if (QApplication::activeModalWidget() == top) {
            // It would not close (a dialog that refuses its close): at least hide it.
            top->hide();
            if (QApplication::activeModalWidget() == top)
                break;
        }
    }
    if (ender)
        ender();
}
