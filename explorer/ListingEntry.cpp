/*
 * Decides by character tests alone whether a name from the camera can stand as one path component.
 */
#include "ListingEntry.h"

namespace CAM_EXPLORE {

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1StringView(".") && name != QLatin1StringView("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace CAM_EXPLORE
