#!/usr/bin/env bash
# Starts the emulated cameras and Selvane inside the current network namespace, which must be a
# fresh one (scripts/run.sh starts this script under 'unshare --net').
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)

ns=$("$here/testnet.sh" up 4)
emulator_pid=""
cleanup() {
  [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null || true
  "$here/testnet.sh" down "$ns"
}
trap cleanup EXIT

log_dir=$(mktemp -d /tmp/selvane-run.XXXXXX)
if [ -x "$build/tools/camera-emulator/camera-emulator" ]; then
  # The emulator's control channel reads JSON lines from stdin: feed it from a FIFO that this script
  # keeps open, so an operator can write to it from another terminal.
  control="$log_dir/emulator-control"
  mkfifo "$control"
  exec 3<>"$control"
  ip netns exec "$ns" "$build/tools/camera-emulator/camera-emulator" \
      --config "$here/cameras.json" --log "$log_dir/emulator-commands.jsonl" \
      < "$control" > "$log_dir/emulator.out" 2>&1 &
  emulator_pid=$!
  cat <<MSG
Emulated cameras: 10.77.0.11 (older generation, UDP stream) and 10.77.0.12 (newer generation, TCP stream).
Silence the second camera and bring it back:
  echo '{"op":"silence","camera":"10.77.0.12","on":true}'  > $control
  echo '{"op":"silence","camera":"10.77.0.12","on":false}' > $control
Emulator log: $log_dir/emulator-commands.jsonl
MSG
fi

if [ ! -x "$build/app/Selvane" ]; then
  echo "Selvane is not built in $build." >&2
  exit 1
fi
"$build/app/Selvane" "${@:2}"
