#pragma once

#include "NestedLoopGuard.h"
#include "kxOverlay.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include <functional>

// Stands around a nested loop run for an overlay (its menu, a chooser): the overlay, and the
// window of the view that shows it (a camera window, whose going deletes the scene), may go while
// the loop runs. gone(): nothing more of the overlay is touched.
class OverlayLoopGuard {
public:
    explicit OverlayLoopGuard(kxOverlay* overlay, const std::function<void()>& end_loop = {})
        : self(overlay, end_loop)
        , view(view_of(overlay), end_loop)
        , had_view(view.window() != nullptr)
    {
    }
    bool gone() const { return self.gone() || (had_view && view.gone()); }

private:
    static QObject* view_of(const kxOverlay* overlay)
    {
        const QGraphicsScene* scene = overlay ? overlay->scene() : nullptr;
        return scene && !scene->views().isEmpty() ? scene->views().first() : nullptr;
    }

    NestedLoopGuard self;
    NestedLoopGuard view;
    bool had_view;
};
