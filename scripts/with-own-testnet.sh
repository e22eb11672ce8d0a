#!/usr/bin/env bash
# Runs one test program in a camera test network of its own: a fresh network namespace holding
# loopback and the program side of the veth pair, joined to a cameras' namespace of its own
# (scripts/testnet.sh). Both are removed when the program ends. CTest starts every test that needs
# the camera network through this script, so that such tests can run side by side without seeing
# each other's cameras or competing for their addresses.
#
#   scripts/with-own-testnet.sh PROGRAM [ARGS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec unshare --net -- bash -c '
  here=$1; shift
  if ! ns=$("$here/testnet.sh" up 4); then
    echo "with-own-testnet: the camera test network could not be built (root is needed)" >&2
    exit 1
  fi
  trap "\"$here/testnet.sh\" down \"$ns\"" EXIT
  SELVANE_CAM_NS=$ns "$@"
' with-own-testnet "$here" "$@"
