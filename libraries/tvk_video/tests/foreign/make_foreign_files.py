#!/usr/bin/python3
"""Writes BMP and JPEG files made by other programs, with what Python reads from them.

usage: make_foreign_files.py <folder>

For every BMP, <name>.topdown holds its pixel rows as stored (padded to 4 bytes) in top-down
order, parsed here from the file itself. manifest.txt lists: name kind width height extra, where
extra is the bits per pixel of a BMP or "accept"/"refuse" and the components of a JPEG.
"""
import os
import struct
import subprocess
import sys


def run(*args):
    subprocess.run(args, check=True, capture_output=True)


def parse_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    bits, = struct.unpack_from("<H", data, 28)
    row = (bits * width + 31) // 32 * 4
    rows = [data[offset + i * row: offset + (i + 1) * row] for i in range(abs(height))]
    if height > 0:
        rows.reverse()
    return width, abs(height), bits, b"".join(rows)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    p = lambda name: os.path.join(folder, name)
    manifest = []

    # A grey pattern of all 256 levels, 641 x 16, and a colour one.
    w, h = 641, 16
    grey = bytes((x + 3 * y) % 256 for y in range(h) for x in range(w))
    open(p("grey.gray"), "wb").write(grey)
    run("convert", "-size", f"{w}x{h}", "-depth", "8", "gray:" + p("grey.gray"), p("grey.png"))
    colour = bytes(v for y in range(h) for x in range(w) for v in ((x * 5) % 256, (y * 17) % 256, (x + y) % 256))
    open(p("colour.rgb"), "wb").write(colour)
    run("convert", "-size", f"{w}x{h}", "-depth", "8", "rgb:" + p("colour.rgb"), p("colour.png"))

    run("convert", p("colour.png"), "-type", "TrueColor", "BMP3:" + p("truecolor.bmp"))
    run("convert", p("grey.png"), "-type", "Palette", "-colors", "256", "-compress", "None", "BMP3:" + p("palette.bmp"))

    # A top-down 24-bit BMP written here.
    row = (3 * w + 3) // 4 * 4
    pixels = b"".join(colour[y * 3 * w:(y + 1) * 3 * w] + bytes(row - 3 * w) for y in range(h))
    header = struct.pack("<2sIHHIIiiHHIIiiII", b"BM", 54 + len(pixels), 0, 0, 54, 40, w, -h, 1, 24, 0,
                         len(pixels), 0, 0, 0, 0)
    open(p("topdown.bmp"), "wb").write(header + pixels)

    for name in ("truecolor.bmp", "palette.bmp", "topdown.bmp"):
        width, height, bits, rows = parse_bmp(p(name))
        open(p(name + ".topdown"), "wb").write(rows)
        manifest.append(f"{name} bmp {width} {height} {bits}")

    # JPEGs: baseline colour and grey with EXIF and a comment before the start of frame.
    run("convert", p("colour.png"), "-quality", "90", "-set", "comment", "a comment", p("colour.jpg"))
    run("convert", p("grey.png"), "-quality", "90", "-set", "comment", "a comment", p("grey.jpg"))
    for name in ("colour.jpg", "grey.jpg"):
        run("exiftool", "-q", "-overwrite_original", "-Artist=Selvane tests", p(name))
    manifest.append(f"colour.jpg jpeg {w} {h} accept 3")
    manifest.append(f"grey.jpg jpeg {w} {h} accept 1")
    run("convert", p("colour.png"), "-interlace", "JPEG", p("progressive.jpg"))
    manifest.append(f"progressive.jpg jpeg {w} {h} refuse 3")
    data = bytearray(open(p("colour.jpg"), "rb").read())
    sof = data.index(b"\xff\xc0")
    data[sof + 4] = 12
    open(p("twelve_bit.jpg"), "wb").write(bytes(data))
    manifest.append(f"twelve_bit.jpg jpeg {w} {h} refuse 3")

    # The segments before the start of frame must include EXIF and the comment.
    data = open(p("colour.jpg"), "rb").read()
    sof = data.index(b"\xff\xc0")
    assert b"Exif" in data[:sof] and b"\xff\xfe" in data[:sof], "EXIF and comment precede SOF0"
    open(p("manifest.txt"), "w").write("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
