#!/usr/bin/env bash
# Runs the test suite of a build folder inside the current network namespace, which must be a fresh
# one (the test command starts this script under 'unshare --net'). Builds the camera test network
# first and removes it afterwards, also when tests fail.
set -euo pipefail
build=${1:?build folder}
shift
here=$(cd "$(dirname "$0")" && pwd)

ns=$("$here/testnet.sh" up 4)
trap '"$here/testnet.sh" down "$ns"' EXIT
export SELVANE_CAM_NS="$ns"

jobs=${SELVANE_TEST_JOBS:-$(nproc)}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@"
