#pragma once

// Critical and warning message boxes shown without waiting for them (GUI thread only).
// The box frees itself however it is dismissed: a button, Esc, or closing its window; a parent
// that goes first takes it along. The returned pointer turns null once the box is gone.

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// informativeText is shown only when it is not empty.
QPointer<QMessageBox> showNonModalCritical(QWidget* parent, const QString& text, const QString& informativeText);
QPointer<QMessageBox> showNonModalWarning(QWidget* parent, const QString& text, const QString& informativeText);
