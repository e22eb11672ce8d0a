#!/usr/bin/python3
"""The local update server of the tests and of manual runs: serves a folder over HTTP (or HTTPS
with --tls CERT KEY) on loopback or on the camera test network, never on any other address.

Each request is logged as one JSON line on stdout: {"path", "status", "bytes"}. The first line is
{"listening": PORT}. Fault switches, from arguments or from a JSON control file that is read again
at every request (--control FILE):
  {"not_found": ["/path", ...],          404 for these paths
   "cut": {"/path": N},                  announce the whole length, send N bytes, close
   "short": {"/path": N},                announce the whole length, send N bytes, then hold the
                                         connection open without sending (at most "hold" seconds,
                                         5 by default) before closing it
   "long": {"/path": N},                 announce the whole length, send N bytes more than that
   "no_length": ["/path", ...],          send the whole file without a length, then close
   "status": {"/path": CODE},            answer with this status (a 2xx) and the whole file
   "endless": ["/path", ...],            status 200 without a length and an endless body (it ends
                                         when the client leaves, or after 256 MiB)
   "rate": BYTES_PER_SECOND,             slow every body down (0: no limit)
   "redirect": {"/path": "http://..."}}  302 to that address
"""
import argparse
import ipaddress
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

ALLOWED = [ipaddress.ip_network("127.0.0.0/8"), ipaddress.ip_network("10.77.0.0/24")]
CHUNK = 64 * 1024
ENDLESS_BOUND = 256 * 1024 * 1024
LOG_LOCK = threading.Lock()


def allowed_address(text):
    try:
        address = ipaddress.ip_address(text)
    except ValueError:
        return False
    return any(address in net for net in ALLOWED)


class Faults:
    def __init__(self, args):
        self.args = args

    def current(self):
        faults = {"not_found": list(self.args.not_found or []), "cut": {}, "rate": self.args.rate or 0,
                  "redirect": {}, "short": {}, "long": {}, "no_length": [], "status": {}, "endless": [],
                  "hold": 5}
        for item in self.args.cut or []:
            path, _, count = item.partition("=")
            faults["cut"][path] = int(count)
        for item in self.args.redirect or []:
            path, _, target = item.partition("=")
            faults["redirect"][path] = target
        if self.args.control and os.path.exists(self.args.control):
            try:
                with open(self.args.control, encoding="utf-8") as handle:
                    extra = json.load(handle)
            except (OSError, ValueError):
                extra = {}
            faults["not_found"] += extra.get("not_found", [])
            faults["cut"].update(extra.get("cut", {}))
            faults["redirect"].update(extra.get("redirect", {}))
            for key in ("short", "long", "status"):
                faults[key].update(extra.get(key, {}))
            faults["no_length"] += extra.get("no_length", [])
            faults["endless"] += extra.get("endless", [])
            if "hold" in extra:
                faults["hold"] = min(float(extra["hold"]), 30.0)
            if "rate" in extra:
                faults["rate"] = extra["rate"]
        return faults


def make_handler(root, faults):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def record(self, path, status, sent):
            with LOG_LOCK:
                print(json.dumps({"path": path, "status": status, "bytes": sent}), flush=True)

        def do_GET(self):
            path = unquote(urlsplit(self.path).path)
            now = faults.current()
            if path in now["redirect"]:
                self.send_response(302)
                self.send_header("Location", now["redirect"][path])
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.record(path, 302, 0)
                return
            if path in now["endless"]:
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.end_headers()
                sent = 0
                piece = b"9" * CHUNK
                try:
                    while sent < ENDLESS_BOUND:
                        self.wfile.write(piece)
                        sent += len(piece)
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                    pass
                self.record(path, 200, sent)
                self.close_connection = True
                return
            local = os.path.realpath(os.path.join(root, path.lstrip("/")))
            inside = local == root or local.startswith(root + os.sep)
            if path in now["not_found"] or not inside or not os.path.isfile(local):
                body = b"<html><body>404 Not Found</body></html>\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                self.record(path, 404, len(body))
                return
            size = os.path.getsize(local)
            limit = now["cut"].get(path, now["short"].get(path, size))
            extra = now["long"].get(path, 0)
            rate = now["rate"]
            self.send_response(int(now["status"].get(path, 200)))
            self.send_header("Content-Type", "application/octet-stream")
            if path not in now["no_length"]:
                self.send_header("Content-Length", str(size))
            self.end_headers()
            sent = 0
            started = time.monotonic()
            try:
                with open(local, "rb") as handle:
                    while sent < limit:
                        piece = handle.read(min(CHUNK, limit - sent))
                        if not piece:
                            break
                        self.wfile.write(piece)
                        sent += len(piece)
                        if rate:
                            ahead = sent / rate - (time.monotonic() - started)
                            if ahead > 0:
                                time.sleep(ahead)
                if extra:
                    self.wfile.write(b"\0" * extra)
                    sent += extra
                self.wfile.flush()
                if path in now["short"]:
                    # the connection stays open, silent, until the client leaves or the hold ends
                    self.connection.settimeout(now["hold"])
                    try:
                        self.connection.recv(1)
                    except OSError:
                        pass
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass
            self.record(path, int(now["status"].get(path, 200)), sent)
            self.close_connection = True

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", help="folder to serve")
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--control", help="JSON file of fault switches, read at every request")
    parser.add_argument("--not-found", action="append", metavar="PATH")
    parser.add_argument("--cut", action="append", metavar="PATH=N")
    parser.add_argument("--rate", type=int, default=0, metavar="BYTES_PER_S")
    parser.add_argument("--redirect", action="append", metavar="PATH=URL")
    args = parser.parse_args()
    if not allowed_address(args.address):
        sys.exit(f"serve.py: {args.address} is not loopback or the camera test network; refusing to serve")
    root = os.path.realpath(args.root)
    server = ThreadingHTTPServer((args.address, args.port), make_handler(root, Faults(args)))
    server.daemon_threads = True
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls[0], args.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(json.dumps({"listening": server.server_address[1]}), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
