#!/usr/bin/env bash
# The test command: installs what is missing, builds, and runs every test inside a fresh network
# namespace that holds nothing but loopback and the camera test network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELVANE_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
# Sources are compiled in batches with line tables only (cmake/SelvaneUnity.cmake): a clean build
# on two cores is most of the test command's time. SELVANE_FAST_BUILD=OFF builds one object a source.
# The benchmarks are no tests: the test command leaves them out (SELVANE_BENCHMARKS=ON brings them back).
export SELVANE_CMAKE_ARGS="-DSELVANE_FAST_BUILD=${SELVANE_FAST_BUILD:-ON} -DSELVANE_BENCHMARKS=${SELVANE_BENCHMARKS:-OFF} ${SELVANE_CMAKE_ARGS:-}"
"$root/scripts/build.sh"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO unshare --net -- "$root/scripts/run-tests-in-netns.sh" "$build" "$@"
