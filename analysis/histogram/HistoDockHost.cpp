/*
 * Keeps one process-wide host pointer, null until install() sets it, and recognises a playback
 * window by casting its widget to HistoPlaybackSource.
 */
#include "HistoDockHost.h"

#include <QWidget>

namespace {

HistoDockHost* installed_histo_dock_host = nullptr;

} // namespace

HistoDockHost::~HistoDockHost() = default;

HistoPlaybackSource* HistoDockHost::playback_of(QWidget* widget) const
{
    return dynamic_cast<HistoPlaybackSource*>(widget);
}

void HistoDockHost::install(HistoDockHost* host) { installed_histo_dock_host = host; }

HistoDockHost* HistoDockHost::instance() { return installed_histo_dock_host; }
