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
