/*
 * Keeps the installed host in one unguarded pointer, null until install is called, and supplies
 * default display-page answers that bind nothing and report a missing control panel.
 */
#include "PlaybackWindowHost.h"

namespace {
PlaybackWindowHost* g_host = nullptr;
}

PlaybackWindowHost::~PlaybackWindowHost() = default;

void PlaybackWindowHost::install(PlaybackWindowHost* host)
{
    g_host = host;
}

PlaybackWindowHost* PlaybackWindowHost::instance()
{
    return g_host;
}

PlaybackWindowHost::DisplayPage PlaybackWindowHost::display_playback_connect(QWidget*, uint32_t, bool)
{
    return DisplayPage::no_control_panel;
}

PlaybackWindowHost::DisplayPage PlaybackWindowHost::display_playback_disconnect()
{
    return DisplayPage::no_control_panel;
}
