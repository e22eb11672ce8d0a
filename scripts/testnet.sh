#!/usr/bin/env bash
# The camera test network. Run it inside a fresh network namespace (unshare --net), never in the
# machine's own: there it would add interfaces to the real network.
#
#   scripts/testnet.sh up [CAMERA_COUNT]   builds the network and prints the cameras' namespace name
#   scripts/testnet.sh down NAMESPACE      removes the cameras' namespace (and with it the veth pair)
#
# Program side (this namespace): sv-prog 10.77.0.1/24, broadcast 10.77.0.255, default route via sv-prog
# (without a default route Linux refuses sends to 255.255.255.255 with "Network is unreachable").
# Camera side (namespace selvane-cam-<pid>): sv-cam with 10.77.0.11/24, .12, ... one per camera.
# SELVANE_TESTNET_MTU sets the link's MTU (default 1500; 9000 for jumbo-frame benchmarks).
set -euo pipefail

self_check() {
  # Refuse to touch a namespace that has a real interface.
  local names
  names=$(awk -F: 'NR>2 {gsub(/ /,"",$1); print $1}' /proc/self/net/dev)
  for n in $names; do
    case "$n" in
      lo|sv-*) ;;
      *) echo "testnet: interface '$n' found: run this inside 'unshare --net', never in the machine's own namespace" >&2
         exit 2 ;;
    esac
  done
}

cmd=${1:-}
case "$cmd" in
  up)
    count=${2:-4}
    self_check
    # (SELVANE_TESTNET_TAG groups the namespaces of one test run, which removes them at its end)
    ns="selvane-cam-${SELVANE_TESTNET_TAG:+$SELVANE_TESTNET_TAG-}$$-$RANDOM"
    mtu=${SELVANE_TESTNET_MTU:-1500}
    # two ip processes in place of one a step: a test run builds a network for each test program
    # that uses one, and starting the processes is most of what a step costs
    ip -batch - <<EOF
link set lo up
netns add $ns
link add sv-prog mtu $mtu type veth peer name sv-cam mtu $mtu netns $ns
addr add 10.77.0.1/24 broadcast 10.77.0.255 dev sv-prog
link set sv-prog up
route add default dev sv-prog
EOF
    {
      echo "link set lo up"
      for ((i = 0; i < count; i++)); do
        echo "addr add 10.77.0.$((11 + i))/24 broadcast 10.77.0.255 dev sv-cam"
      done
      echo "link set sv-cam up"
      echo "route add default dev sv-cam"
    } | ip -n "$ns" -batch -
    # wait until the link is up on both sides (veth carrier follows the peer)
    for _ in $(seq 50); do
      if ip link show sv-prog | grep -q 'state UP'; then break; fi
      sleep 0.1
    done
    echo "$ns"
    ;;
  down)
    ns=${2:?namespace name}
    ip netns pids "$ns" 2>/dev/null | xargs -r kill 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
    # the camera SSH side's accounts (tools/camera-ssh/start.sh), seen only inside the namespace
    case "$ns" in selvane-cam-*) rm -rf "/etc/netns/$ns" ;; esac
    ;;
  *)
    echo "usage: $0 up [CAMERA_COUNT] | down NAMESPACE" >&2
    exit 64
    ;;
esac
