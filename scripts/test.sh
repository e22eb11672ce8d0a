#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test inside a fresh network
# namespace that holds nothing but loopback and the camera test network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELVANE_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
# Every target, in the configuration and folder the run command uses too (scripts/build.sh).
"$root/scripts/build.sh"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO unshare --net -- "$root/scripts/run-tests-in-netns.sh" "$build" "$@"
