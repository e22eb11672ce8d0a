#pragma once

// The camera's network share on this computer.
//
// Files on a newer camera's share are named "//<address>/<camera path>". On Linux the share is
// mounted in a folder of this computer, given by the setting "PathInfo/share_root" ("%1" stands
// for the camera's address, e.g. "/mnt/cameras/%1"); the environment variable SELVANE_SHARE_ROOT
// takes its place when set. resolveSharePath turns the share name into the local path.

#include <QString>

#include <optional>

namespace SHARE_PATH {

// The folder that stands for "//address": SELVANE_SHARE_ROOT, else the setting (empty: none).
QString shareRoot();

// The local path of a share name "//address/path" (slashes or backslashes): the share root with
// "%1" replaced by the address, followed by the path. Nothing when no root is set, the text is
// not a share name of an IPv4 address, or the path has an empty, "." or ".." component or a NUL
// (a camera's file name never leads out of its share).
std::optional<QString> resolveSharePath(const QString& share_name);

} // namespace SHARE_PATH
