#pragma once

#include "Logger.h"

#include <QString>

namespace KX_LOG {

// Appends lines to a new file. The file is created exclusively: an existing file or symbolic link
// of that name is never opened or followed (isValid() is then false and lines are dropped).
DestinationPtr makeFileDestination(const QString& path);

// Writes lines to the standard error stream (the platform's debug output).
DestinationPtr makeDebugOutputDestination();

}  // namespace KX_LOG
