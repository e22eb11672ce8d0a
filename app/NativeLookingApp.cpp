/*
 * Filters events on their way to delivery: polish events mark the widget first, then every event
 * goes on to the base class.
 */
#include "NativeLookingApp.h"

#include <QEvent>
#include <QWidget>

void NativeLookingApp::apply_small_size(QWidget* widget)
{
    // A size already set wins, so repeated polishing changes nothing.
    if (widget->testAttribute(Qt::WA_MacMiniSize) || widget->testAttribute(Qt::WA_MacSmallSize) ||
        widget->testAttribute(Qt::WA_MacNormalSize))
        return;
    // inherits() matches subclasses too: a QTextEdit counts as a QFrame.
    static constexpr const char* kSmallKinds[] = {"QLabel",      "QLineEdit",    "QComboBox", "QCheckBox",
                                                  "QRadioButton", "QFrame",       "QSpinBox",  "QAbstractItemView"};
    for (const char* kind : kSmallKinds) {
        if (widget->inherits(kind)) {
            widget->setAttribute(Qt::WA_MacSmallSize);
            return;
        }
    }
}

bool NativeLookingApp::notify(QObject* receiver, QEvent* event)
{
    // isWidgetType() makes the downcast in the next statement valid.
    if (receiver && (event->type() == QEvent::PolishRequest || event->type() == QEvent::Polish) &&
        receiver->isWidgetType())
        apply_small_size(static_cast<QWidget*>(receiver));
    return SingleInstanceApplication::notify(receiver, event);
}

#include "moc_NativeLookingApp.cpp"
