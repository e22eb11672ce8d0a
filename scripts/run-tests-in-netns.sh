#!/usr/bin/env bash
# Runs the test suite of a build folder inside the current network namespace, which must be a fresh
# one (the test command starts this script under 'unshare --net'). The tests that need the camera
# test network build one of their own (scripts/with-own-testnet.sh), at most SELVANE_TESTNET_SLOTS
# (default 5) at a time; the one built here serves the programs run by hand beside them. Every
# network is removed afterwards, also when tests fail or time out.
set -euo pipefail
build=${1:?build folder}
shift
here=$(cd "$(dirname "$0")" && pwd)

export SELVANE_TESTNET_TAG="run$$"
ns=$("$here/testnet.sh" up 4)
cleanup() {
  "$here/testnet.sh" down "$ns"
  for left in $(ip netns list | awk '{print $1}' | grep "^selvane-cam-$SELVANE_TESTNET_TAG-" || true); do
    "$here/testnet.sh" down "$left"
  done
  rm -f "$slots_file"
}
slots_file=$(mktemp --suffix=.json)
trap cleanup EXIT
export SELVANE_CAM_NS="$ns"
# In a sanitizer build a UBSan report ends the program that made it: by default UBSan goes on after
# its report, and the test would pass.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

slots=${SELVANE_TESTNET_SLOTS:-5}
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"testnet": ['
  for ((i = 0; i < slots; i++)); do
    [ "$i" -gt 0 ] && printf ', '
    printf '{"id": "%d", "slots": 1}' "$i"
  done
  printf ']}]}\n'
} >"$slots_file"

# A fresh build has no record of how long each test takes, so ctest would start them in the order
# they were declared and a long one could start last; seed the record with the times measured here.
costs="$build/Testing/Temporary/CTestCostData.txt"
if [ ! -s "$costs" ]; then
  mkdir -p "$(dirname "$costs")"
  cp "$here/../tests/ctest-costs.txt" "$costs"
fi

# Most tests wait on the cameras' timers: on two cores, one test a core leaves them about two-thirds
# idle, so at least five run at once (up to five of them on camera networks of their own; four
# still left the two cores a third idle).
cores=$(nproc)
jobs=${SELVANE_TEST_JOBS:-$((cores > 5 ? cores : 5))}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" --resource-spec-file "$slots_file" "$@"
