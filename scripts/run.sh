#!/usr/bin/env bash
# The run command: installs what is missing, builds, and starts Selvane with three emulated cameras
# (one of the older generation, two of the newer) on the isolated camera test network, on the user's display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELVANE_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The test command's configuration and build folder (scripts/build.sh), but only what runs here: the
# program (with the packed-stream library it loads) and the camera emulator.
"$root/scripts/build.sh" Selvane camera-emulator

if [ -z "${DISPLAY:-}" ]; then
  cat <<MSG
Selvane is built in $build, but there is no display (DISPLAY is not set).
To run it on a virtual display and take a screenshot:
  Xvfb :57 -screen 0 1600x1000x24 &
  DISPLAY=:57 $0 &
  sleep 5; DISPLAY=:57 import -window root selvane.png
MSG
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo --preserve-env=DISPLAY,XAUTHORITY,HOME"; fi
exec $SUDO unshare --net -- "$root/scripts/run-in-testnet.sh" "$build" "$@"
