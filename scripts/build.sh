#!/usr/bin/env bash
# Configures and builds Selvane into build/ (or $SELVANE_BUILD_DIR): the one configuration that the
# run command and the test command share, so that what CI builds is what the run command builds and
# both use one build folder. Arguments name the targets to build (default: all of them, tests and
# benchmarks included); the run command builds only the program and the camera emulator.
#
# Sources are compiled in batches with line tables only (cmake/SelvaneUnity.cmake): a clean build on
# two cores is most of the test command's time. SELVANE_FAST_BUILD=OFF builds one object a source.
# The benchmarks are built too (they are no tests and no test runs them), so that a change that
# breaks one is seen by CI; SELVANE_BENCHMARKS=OFF leaves them out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SELVANE_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja \
  -DSELVANE_FAST_BUILD="${SELVANE_FAST_BUILD:-ON}" -DSELVANE_BENCHMARKS="${SELVANE_BENCHMARKS:-ON}" \
  ${SELVANE_CMAKE_ARGS:-} >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "${SELVANE_BUILD_JOBS:-$(nproc)}" "${targets[@]}"
