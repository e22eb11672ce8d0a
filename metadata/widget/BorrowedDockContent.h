#pragma once

// Shows a widget in a dock without handing it to the dock: the widget stays its owner's. When it is
// replaced, or when the dock is destroyed, it goes back to the widget that was its parent before
// (hidden), and when that owner is destroyed while the widget is shown, the widget goes with it,
// as it would have as the owner's child. A shown widget that its owner deletes leaves the dock
// empty.

class QDockWidget;
class QWidget;

namespace METADATA {

// Makes widget the dock's content (widget not null; the dock's visibility is left unchanged).
void showBorrowedInDock(QDockWidget* dock, QWidget* widget);

}  // namespace METADATA
