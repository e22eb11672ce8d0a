#pragma once

// The application object: the single-instance application plus the small-size look for the
// common input and frame widgets, applied when each widget is first polished.

#include "SingleInstanceApplication.h"

class NativeLookingApp : public SingleInstanceApplication {
    Q_OBJECT

public:
    using SingleInstanceApplication::SingleInstanceApplication;

    bool notify(QObject* receiver, QEvent* event) override;

    // The polish rule on its own: sets Qt::WA_MacSmallSize on widgets of the listed kinds unless
    // the widget already carries one of the three size attributes.
    static void apply_small_size(QWidget* widget);
};
