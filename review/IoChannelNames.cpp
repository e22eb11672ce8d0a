/*
 * Keeps one process-wide pointer to the current namer and asks it again on every call, so no label
 * is stored here.
 */
#include "IoChannelNames.h"

namespace REVIEW_IO {

namespace {

    ChannelNamer*& current()
    {
        static ChannelNamer* namer = nullptr;
        return namer;
    }

} // namespace

void install(ChannelNamer* namer)
{
    // The pointer is not owned: a namer must be uninstalled before it is destroyed, or
    // function_label would call through a dangling pointer.
    current() = namer;
}

void uninstall(ChannelNamer* namer)
{
    if (current() == namer)
        current() = nullptr;
}

QString function_label(uint32_t camera_ip, int channel)
{
    return current() ? current()->function_label(camera_ip, channel) : QString();
}

QStringList channel_names(uint32_t camera_ip)
{
    QStringList names;
    for (int channel = 0; channel < 3; ++channel) {
        QString name = QStringLiteral("Ch%1").arg(channel);
        const QString label = function_label(camera_ip, channel);
        if (!label.isEmpty())
            name += QLatin1Char('/') + label;
        names.append(name);
    }
    return names;
}

} // namespace REVIEW_IO
