#!/usr/bin/env bash
# Configures and builds Selvane into build/ (or $SELVANE_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELVANE_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja ${SELVANE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel "${SELVANE_BUILD_JOBS:-$(nproc)}"
