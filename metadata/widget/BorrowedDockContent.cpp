#include "BorrowedDockContent.h"

#include <QDockWidget>
#include <QPointer>

namespace METADATA {

namespace {

// Lives as a child of the dock and remembers what the dock shows and whose it is.
class DockLoan : public QObject {
public:
    static constexpr auto kName = "selvane_borrowed_dock_content";

    explicit DockLoan(QDockWidget* dock) : QObject(dock), dock_(dock)
    {
        setObjectName(QLatin1String(kName));
        // Emitted before the dock deletes its children: the shown widget is given back first.
        connect(dock, &QObject::destroyed, this, [this]() { giveBack(true); });
    }

    void show(QWidget* widget)
    {
        if (shown_ == widget)
            return;
        giveBack(false);
        owner_ = widget->parentWidget();
        shown_ = widget;
        if (owner_)
            ownerGone_ = connect(owner_, &QObject::destroyed, this, [this]() {
                // The owner is gone: its widget goes with it.
                QWidget* widget = shown_;
                shown_ = nullptr;
                delete widget;
            });
        dock_->setWidget(widget);
    }

private:
    // dockDying: the dock is being destroyed; its layout is gone already, only the widget moves.
    void giveBack(bool dockDying)
    {
        disconnect(ownerGone_);
        QWidget* widget = shown_;
        QWidget* owner = owner_;
        shown_ = nullptr;
        owner_ = nullptr;
        if (!widget)
            return;
        if (!dockDying && dock_ && dock_->widget() == widget)
            dock_->setWidget(nullptr);
        widget->setParent(owner);
        widget->hide();
    }

    QPointer<QDockWidget> dock_;
    QPointer<QWidget> shown_;
    QPointer<QWidget> owner_;
    QMetaObject::Connection ownerGone_;
};

}  // namespace

void showBorrowedInDock(QDockWidget* dock, QWidget* widget)
{
    if (!dock || !widget)
        return;
    auto* loan = static_cast<DockLoan*>(
        dock->findChild<QObject*>(QLatin1String(DockLoan::kName), Qt::FindDirectChildrenOnly));
    if (!loan)
        loan = new DockLoan(dock);
    loan->show(widget);
}

}  // namespace METADATA
