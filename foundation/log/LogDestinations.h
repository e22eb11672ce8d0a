#pragma once

#include "Logger.h"

#include <QString>

namespace KX_LOG {

// Appends lines to a new file. The file is created exclusively: an existing file or symbolic link
// of that name is never opened or followed (isValid() is then false and lines are dropped).
// With a size limit (maxBytes > 0 and an earlierPartPath), a line that would take the file past the
// limit first renames the file to earlierPartPath (replacing the earlier part) and starts a new file
// of the first name, so the log of one run never holds more than about twice the limit.
DestinationPtr makeFileDestination(const QString& path, qint64 maxBytes = 0, const QString& earlierPartPath = {});

// Writes lines to the standard error stream (the platform's debug output).
DestinationPtr makeDebugOutputDestination();

}  // namespace KX_LOG
