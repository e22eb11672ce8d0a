/*
 * Turns a camera's share name into a path under a local folder, or into nothing. The name is
 * checked first, address then path components, and the root is looked up last, so a malformed name
 * is refused whatever is configured. Nothing is cached here.
 */
#include "SharePath.h"

#include <QSettings>
#include <QStringList>

namespace {

// Four decimal numbers 0..255 joined by dots, nothing else.
bool isIpv4Text(const QString& text)
{
    const QStringList numbers = text.split(QLatin1Char('.'));
    if (numbers.size() != 4)
        return false;
    for (const QString& number : numbers) {
        // Three digits at most keep toInt far from overflow; "1..2.3" fails on its empty part.
        if (number.isEmpty() || number.size() > 3)
            return false;
        // Checked by hand because toInt would also take a sign, as in "+1".
        for (const QChar c : number)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        if (number.toInt() > 255)
            return false;
    }
    return true;
}

} // namespace

namespace SHARE_PATH {

QString shareRoot()
{
    const QString from_environment = qEnvironmentVariable("SELVANE_SHARE_ROOT");
    if (!from_environment.isEmpty())
        return from_environment;
    return QSettings().value(QStringLiteral("PathInfo/share_root")).toString();
}

std::optional<QString> resolveSharePath(const QString& share_name)
{
    QString name = share_name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!name.startsWith(QLatin1StringView("//")) || name.contains(QChar(0)))
        return std::nullopt;
    const QStringList parts = name.mid(2).split(QLatin1Char('/'));
    const QString address = parts.value(0);
    if (!isIpv4Text(address) || parts.size() < 2)
        return std::nullopt;
    QString path;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString& component = parts[i];
        if (component.isEmpty() || component == QLatin1StringView(".") || component == QLatin1StringView(".."))
            return std::nullopt;
        path += QLatin1Char('/') + component;
    }
    QString root = shareRoot();
    if (root.isEmpty())
        return std::nullopt;
    root.replace(QLatin1StringView("%1"), address);
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root + path;
}

} // namespace SHARE_PATH
