#!/usr/bin/env bash
# The run command: installs what is missing and builds everything. The program itself is not
# built yet; this command will start it with the emulated cameras once the application exists.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
echo "Selvane: everything is built in ${SELVANE_BUILD_DIR:-$root/build}. The application window is not built yet."
