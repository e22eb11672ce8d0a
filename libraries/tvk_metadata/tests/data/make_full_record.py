#!/usr/bin/python3
"""Writes full_record.pm, the 648-byte capture record whose metadata text is full_record.txt.

The record is built field by field with struct at the offsets of the stored format, so that the
text written by hand can be checked against values that do not come from the program.
"""
import struct
import sys

FIELDS = [
    # offset, format, value
    (0, "32s", b"Tervik"),
    (32, "32s", b"Pyrel X9"),
    (64, "16s", b"SN-0042"),
    (80, "32s", b"2.4.1"),
    (112, "16s", b"bench-cam-1"),
    (128, "6B", (0x00, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F)),
    (134, "B", 17),            # bit mode 8:1
    (136, "<I", 0x0102A0FF),   # FPGA revision
    (140, "<HHHH", (16, 8, 1280, 1024)),
    (148, "<I", 2000),         # fps
    (152, "<I", 250),          # shutter speed
    (156, "<I", 0x58394843),   # sensor X9HC, stored C H 9 X
    (224, "<I", 1000),         # frames in the ring
    (232, "<I", 900),          # ring position of the first frame
    (236, "<I", 100),          # ring position of the trigger frame
    (240, "<I", 784000000),    # time stamp seconds
    (244, "<I", 123456789),    # nanoseconds
    (252, "<iii", (0x10000000, 0x0C000000, 0x18000000)),
    (264, "<III", (0x00001000, 0x0000FC00, 0)),           # red matrix row
    (276, "<III", (0xABCDFF9C, 4200, 12)),                # green row; high halves are ignored
    (288, "<III", (7, 0x0000FFF9, 4000)),                 # blue row
    (300, "<iii", (-1, 5, 7)),                            # balances
    (312, "BB", (3, 4)),
    (314, "B", 50),            # trigger setting in percent
    (315, "BBBB", (0x12, 0x03, 10, 20)),
    (348, "<I", 333),          # trigger setting in frames (unused below 101 %)
    (352, "64s", b"Drop test; 50% load"),
    (416, "BB", (2, 1)),       # binning, subsampling
    (424, "<H", 300),          # sensor gain
    (428, "<HHHH", (384, 257, 256, 22)),  # red, green, blue gain; gamma
    (436, "<III", (0x1234FFFB, 0, 12)),   # offsets: -5, 0, 12 in the low halves
    (644, "<I", 0),            # ring flag: positions are ring positions
]


def build():
    record = bytearray(648)
    for offset, fmt, value in FIELDS:
        values = value if isinstance(value, tuple) else (value,)
        struct.pack_into(fmt if fmt[0] in "<>" else "<" + fmt, record, offset, *values)
    return bytes(record)


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "full_record.pm"
    with open(out, "wb") as f:
        f.write(build())
