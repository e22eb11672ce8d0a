#!/usr/bin/env bash
# Starts the emulated cameras and Selvane inside the current network namespace, which must be a
# fresh one (scripts/run.sh starts this script under 'unshare --net').
set -euo pipefail
build=${1:?build folder}
here=$(cd "$(dirname "$0")" && pwd)

ns=$("$here/testnet.sh" up 4)
emulator_pid=""
program_pid=""
update_pid=""
ssh_dir=""
# Ends a child: TERM, up to the given seconds to go, then KILL.
stop() {
  local pid=$1 seconds=$2
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq $((seconds * 10))); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# Runs once, however the script ends (the program quit, an error, or a signal): the program and the
# emulator end and the cameras' namespace goes (this script's own namespace goes with its last
# process).
cleanup() {
  trap - EXIT HUP INT TERM
  # On TERM the program closes its camera windows and gives the cameras back, as File > Exit
  # does, and ends on its own within 10 s: the cameras and their network stay until it has.
  stop "$program_pid" 15
  stop "$emulator_pid" 5
  stop "$update_pid" 2
  [ -z "$ssh_dir" ] || "$here/../tools/camera-ssh/start.sh" remove "$ssh_dir" || true
  "$here/testnet.sh" down "$ns"
}
trap cleanup EXIT
trap 'cleanup; exit 129' HUP
trap 'cleanup; exit 130' INT
trap 'cleanup; exit 143' TERM

log_dir=$(mktemp -d /tmp/selvane-run.XXXXXX)
# Sample data in the run folder: a camera medium (a disk-image file that File > Open Tervik Drive...
# lists, unless SELVANE_RAW_DRIVES names other media) and a long-record folder (open any of its
# .cap files).
media_tools="$here/../tools/media-image"
if python3 "$media_tools/make_media.py" write "$log_dir/sample-medium" complete --sectors 20000 >/dev/null &&
   python3 "$media_tools/raw_oracle.py" longrec "$log_dir/sample-long-record" 320 200 picture >/dev/null; then
  rm -f "$log_dir"/sample-long-record/*.bin "$log_dir"/sample-long-record/*.json
  export SELVANE_RAW_DRIVES="${SELVANE_RAW_DRIVES:-$log_dir/sample-medium/complete.img}"
  echo "Sample camera medium: $log_dir/sample-medium/complete.img"
  echo "Sample long-record folder: $log_dir/sample-long-record"
fi
if [ -x "$build/tools/camera-emulator/camera-emulator" ]; then
  # The emulator's control channel reads JSON lines from stdin: feed it from a FIFO that this script
  # keeps open, so an operator can write to it from another terminal.
  # The newer camera's SSH side (its journal, for Help > System Logs and the update status), with
  # the preferences' default account and a day of sample journal lines.
  config="$here/cameras.json"
  if [ -x /usr/sbin/sshd ] && ssh_out=$("$here/../tools/camera-ssh/start.sh" "$ns" 10.77.0.12); then
    ssh_dir=$(sed -n 's/^folder=//p' <<<"$ssh_out")
    python3 - "$ssh_dir/journal" "$here/cameras.json" "$log_dir/cameras.json" <<'PY'
import json, random, sys, time
journal, source, target = sys.argv[1:4]
now = int(time.time() * 1000)
idents = [("Selvane", 1201), ("camera_server", 644), ("kernel", 0), ("systemd", 1), ("update.sh", 812)]
with open(journal, "a") as f:
    f.write(json.dumps({"boot": 1, "marker": "boot"}) + "\n")
    for i in range(1440):
        ident, pid = idents[i % len(idents)]
        f.write(json.dumps({"boot": 1, "t_ms": now - (1440 - i) * 60000, "prio": random.choice([3, 4, 5, 6, 6, 6, 7]),
                            "ident": ident, "pid": pid, "msg": "sample line %d" % i}) + "\n")
with open(source) as f:
    cameras = json.load(f)
for camera in cameras["cameras"]:
    if camera["address"] == "10.77.0.12":
        camera["journal"] = journal
with open(target, "w") as f:
    json.dump(cameras, f)
PY
    config="$log_dir/cameras.json"
    fingerprint=$(sed -n 's/^fingerprint=//p' <<<"$ssh_out")
    cat <<MSG
Camera SSH (10.77.0.12, its journal for Help > System Logs): account wirdol / wirdol (the preferences'
default); host key $fingerprint
MSG
  fi
  control="$log_dir/emulator-control"
  mkfifo "$control"
  exec 3<>"$control"
  # The newer cameras keep their media under $log_dir/media/<address>, which also stands for their
  # network shares ("//<address>/...").
  config="$log_dir/cameras.json"
  python3 - "$here/cameras.json" "$log_dir/media" > "$config" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
for camera in config["cameras"]:
    if camera.get("generation") == "newer":
        camera.setdefault("media_root", sys.argv[2] + "/" + camera["address"])
json.dump(config, sys.stdout, indent=1)
PY
  export SELVANE_SHARE_ROOT="$log_dir/media/%1"
  ip netns exec "$ns" "$build/tools/camera-emulator/camera-emulator" \
      --config "$config" --log "$log_dir/emulator-commands.jsonl" \
      < "$control" > "$log_dir/emulator.out" 2>&1 &
  emulator_pid=$!
  cat <<MSG
Emulated cameras: 10.77.0.11 "Bench left" (older generation, UDP stream), 10.77.0.12 "Bench right" and
10.77.0.13 "Bench centre" (newer generation, TCP stream, one model: they can be locked together).
Silence the second camera and bring it back:
  echo '{"op":"silence","camera":"10.77.0.12","on":true}'  > $control
  echo '{"op":"silence","camera":"10.77.0.12","on":false}' > $control
Emulator log: $log_dir/emulator-commands.jsonl
Camera shares (media) of the newer cameras: $log_dir/media/<address>
MSG
fi

# A local update server on the program's side of the test network (tools/update-server).
update_tools="$here/../tools/update-server"
if python3 "$update_tools/make_tree.py" "$log_dir/updates" --app 3.8.0 --vardo 3.5.0 --qn 9.9.9 --mib 4; then
  python3 "$update_tools/serve.py" "$log_dir/updates" --address 10.77.0.1 --port 8080 \
      > "$log_dir/update-server.jsonl" 2>&1 &
  update_pid=$!
  cat <<MSG
Update server: http://10.77.0.1:8080 (tree $log_dir/updates, requests in $log_dir/update-server.jsonl).
Point Selvane at it in ~/.config/Tervik/Selvane.conf: [Updater] and [DocDownloader] server_url=http://10.77.0.1:8080
MSG
fi

if [ ! -x "$build/app/Selvane" ]; then
  echo "Selvane is not built in $build." >&2
  exit 1
fi
# In the background, so that a signal to this script is handled at once (bash runs traps only after
# a foreground child has ended). A background job of a script ignores SIGINT, and the program keeps
# it so: a Ctrl-C in the terminal reaches it once, as this script's TERM.
"$build/app/Selvane" "${@:2}" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=""
# A copy that the program restarted (File > Preferences, touch mode) runs on detached from this
# script: the cameras and their network stay while it runs, and it is ended like the first one.
restarted_copy() {
  local own_net program d
  own_net=$(readlink /proc/$$/ns/net)
  program=$(readlink -f "$build/app/Selvane")
  for d in /proc/[0-9]*; do
    [ "$(readlink "$d/ns/net" 2>/dev/null)" = "$own_net" ] || continue
    [ "$(readlink "$d/exe" 2>/dev/null)" = "$program" ] || continue
    tr '\0' '\n' < "$d/cmdline" 2>/dev/null | grep -qx -- '--restart' || continue
    echo "${d#/proc/}"
    return 0
  done
  return 1
}
while program_pid=$(restarted_copy); do
  echo "Selvane restarted itself (process $program_pid); the cameras stay until it ends."
  while kill -0 "$program_pid" 2>/dev/null; do sleep 0.5; done
  status=0
done
program_pid=""
exit "$status"
