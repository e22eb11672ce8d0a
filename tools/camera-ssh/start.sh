#!/usr/bin/env bash
# The camera's SSH side in the camera test network: an sshd on <address>:22 inside the cameras'
# namespace whose only command is camera-journal (the camera's journalctl).
#
#   start.sh <namespace> <address>       sets up a folder and starts the sshd; prints "folder=...",
#                                        "pid=...", "user=..." and "fingerprint=..."
#   start.sh restart <folder>            starts the sshd of a folder again (after "stop-sshd");
#                                        CAMERA_SSH_NEW_KEY=1 makes a new host key first, of the
#                                        type CAMERA_SSH_KEY_TYPE (ed25519 by default)
#   start.sh stop-sshd <folder>          stops the folder's sshd (by its pid)
#   start.sh remove <folder>             stops it and removes /etc/netns/<namespace> and the folder
#
# The account: CAMERA_SSH_USER and CAMERA_SSH_PASSWORD from the environment (never the command
# line), by default the preferences' default account. The camera's journal file is <folder>/journal;
# <folder>/home/following appears once a follow (journalctl -f) has started.
# The sshd runs only inside the namespace (ip netns exec binds /etc/netns/<namespace> over /etc
# there, with the test account in its passwd and shadow); never run this in the machine's own
# network namespace.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

fail() { echo "camera-ssh: $*" >&2; exit 1; }

wait_port() { # ns address
  for _ in $(seq 100); do
    if ip netns exec "$1" bash -c "exec 3<>/dev/tcp/$2/22" 2>/dev/null; then return 0; fi
    sleep 0.05
  done
  return 1
}

serve() { # folder
  local dir=$1 ns address
  ns=$(cat "$dir/namespace"); address=$(cat "$dir/address")
  if [ "${CAMERA_SSH_NEW_KEY:-0}" = 1 ]; then
    rm -f "$dir/host_key" "$dir/host_key.pub"
    ssh-keygen -q -t "${CAMERA_SSH_KEY_TYPE:-ed25519}" -N '' -C camera -f "$dir/host_key"
  fi
  mkdir -p /run/sshd
  # the sshd goes with the namespace's processes; its own session, so that a test's signals miss it
  setsid ip netns exec "$ns" /usr/sbin/sshd -D -e -f "$dir/sshd_config" >>"$dir/sshd.log" 2>&1 </dev/null &
  echo $! >"$dir/sshd.pid"
  wait_port "$ns" "$address" || fail "the sshd did not come up on $address:22: $(tail -3 "$dir/sshd.log")"
  echo "pid=$(cat "$dir/sshd.pid")"
  echo "fingerprint=$(ssh-keygen -lf "$dir/host_key.pub" -E sha256)"
}

stop_sshd() { # folder
  local dir=$1 pid
  [ -f "$dir/sshd.pid" ] || return 0
  pid=$(cat "$dir/sshd.pid")
  # the listener first, then the per-connection children it started
  kill -CONT "$pid" 2>/dev/null || true
  pkill -TERM -P "$pid" 2>/dev/null || true
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$dir/sshd.pid"
}

case "${1:-}" in
  restart) serve "${2:?folder}"; exit 0 ;;
  stop-sshd) stop_sshd "${2:?folder}"; exit 0 ;;
  remove)
    dir=${2:?folder}
    [ -f "$dir/namespace" ] || fail "$dir is not a camera-ssh folder"
    stop_sshd "$dir"
    ns=$(cat "$dir/namespace")
    case "$ns" in selvane-cam-*) rm -rf "/etc/netns/$ns" ;; esac
    rm -rf "$dir"
    exit 0 ;;
esac

ns=${1:?namespace}
address=${2:?address}
case "$ns" in selvane-cam-*) ;; *) fail "refusing namespace '$ns' (not a camera test network)" ;; esac
ip netns list | awk '{print $1}' | grep -qx "$ns" || fail "no namespace $ns"
[ -x /usr/sbin/sshd ] || fail "openssh-server is not installed (scripts/install-deps.sh)"
user=${CAMERA_SSH_USER:-wirdol}
password=${CAMERA_SSH_PASSWORD:-wirdol}

dir=$(mktemp -d "${TMPDIR:-/tmp}/camera-ssh.XXXXXX")
chmod 0755 "$dir"
echo "$ns" >"$dir/namespace"
echo "$address" >"$dir/address"
cp "$here/camera-journal" "$dir/camera-journal"
chmod 0755 "$dir/camera-journal"
mkdir -p "$dir/home"
: >"$dir/journal"; chmod 0644 "$dir/journal"
: >"$dir/commands.jsonl"
cat >"$dir/camera-journal.json" <<JSON
{"journal": "$dir/journal", "log": "$dir/commands.jsonl", "host": "camera", "following": "$dir/home/following"}
JSON
ssh-keygen -q -t ed25519 -N '' -C camera -f "$dir/host_key"

# the test account, in copies of passwd, shadow and group that only the namespace sees
uid=47811
etc="/etc/netns/$ns"
mkdir -p "$etc"
cp /etc/passwd /etc/shadow /etc/group "$etc/"
chmod 0640 "$etc/shadow"
grep -q "^$user:" "$etc/passwd" && fail "an account named $user exists already"
hash=$(printf '%s' "$password" | openssl passwd -6 -stdin)
echo "$user:x:$uid:$uid:camera journal:$dir/home:/bin/sh" >>"$etc/passwd"
echo "$user:$hash:20000:0:99999:7:::" >>"$etc/shadow"
echo "$user:x:$uid:" >>"$etc/group"
chown "$uid:$uid" "$dir/home" "$dir/commands.jsonl"

cat >"$dir/sshd_config" <<CONF
ListenAddress $address:22
HostKey $dir/host_key
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
UsePAM no
PermitRootLogin no
AllowUsers $user
ForceCommand $dir/camera-journal
PidFile $dir/sshd.run.pid
StrictModes no
PrintMotd no
LogLevel VERBOSE
CONF
echo "folder=$dir"
echo "user=$user"
serve "$dir"
