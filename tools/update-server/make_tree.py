#!/usr/bin/python3
"""Lays out an update server tree: the three version files, one package per kind (a few MiB of
repeatable bytes) and the seven documentation PDFs.

  make_tree.py DIR [--app 3.8.0] [--vardo 3.4.1] [--qn 9.9.9] [--mib 2] [--docs-folder /docs/User_Manuals/]
An empty version writes an empty version file and no package of that kind.
"""
import argparse
import hashlib
import os

DOCS = ["Selvane.pdf", "PX_Manual.pdf", "PX_QSG.pdf", "JQ_Manual.pdf", "JQ_QSG.pdf", "WD_Manual.pdf", "WD_QSG.pdf"]


def pattern(name, size):
    """Bytes that differ per file and per position, so that a mixed-up or shifted file shows."""
    out = bytearray()
    block = 0
    while len(out) < size:
        out += hashlib.sha256(f"{name}:{block}".encode()).digest() * 32
        block += 1
    return bytes(out[:size])


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root")
    parser.add_argument("--app", default="3.8.0")
    parser.add_argument("--vardo", default="3.4.1")
    parser.add_argument("--qn", default="9.9.9")
    parser.add_argument("--mib", type=float, default=2)
    parser.add_argument("--docs-folder", default="/docs/User_Manuals/")
    args = parser.parse_args()
    size = int(args.mib * 1024 * 1024)
    kinds = [
        ("win/Selvane", args.app, "Selvane_{v}.exe"),
        ("win/cameraVD", args.vardo, "tervik_{v}.exe"),
        ("linux/cameraQN", args.qn, "tervik_{v}.tar.xz"),
    ]
    for folder, version, name in kinds:
        write(os.path.join(args.root, folder, "latest"), (version + "\n").encode() if version else b"")
        if version:
            file_name = name.format(v=version)
            write(os.path.join(args.root, folder, f"rev{version}", file_name), pattern(file_name, size))
    for index, doc in enumerate(DOCS):
        body = b"%PDF-1.4\n" + pattern(doc, 64 * 1024 * (index + 1))
        write(os.path.join(args.root, args.docs_folder.strip("/"), doc), body)


if __name__ == "__main__":
    main()
