#!/usr/bin/env bash
# Makes, with the openssl command, a test CA and two server certificates signed by it into DIR:
#   ca.pem                         the CA (what a client trusts)
#   server.pem, server.key         for IP 127.0.0.1 and localhost
#   other.pem, other.key           for another name only (updates.other.invalid)
# Nothing here is a secret: the keys exist for one test run.
set -euo pipefail
dir=${1:?folder}
mkdir -p "$dir"
cd "$dir"
openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj "/CN=Selvane test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
make_server() {
  local name=$1 san=$2
  openssl req -newkey rsa:2048 -nodes -keyout "$name.key" -out "$name.csr" -subj "/CN=$name" 2>/dev/null
  printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$san" >"$name.ext"
  openssl x509 -req -in "$name.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -out "$name.pem" -days 2 \
    -extfile "$name.ext" 2>/dev/null
  rm -f "$name.csr" "$name.ext"
}
make_server server "IP:127.0.0.1,DNS:localhost"
make_server other "DNS:updates.other.invalid"
