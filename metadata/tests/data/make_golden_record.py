#!/usr/bin/python3
"""Writes golden_record.pm: the 648-byte capture record that golden_metadata.txt describes."""
import struct
import sys

rec = bytearray(648)


def put(fmt, off, *vals):
    struct.pack_into("<" + fmt, rec, off, *vals)


def text(off, width, s):
    b = s.encode("latin-1")[:width]
    rec[off:off + len(b)] = b


text(0, 32, "Tervik")
text(32, 32, "Pyrel X9")
text(80, 32, "3.2.1")
text(112, 16, "Bay 4 left")
rec[128:134] = bytes([0x00, 0x11, 0x22, 0xAA, 0xBB, 0xCC])
put("B", 134, 0x23)
put("I", 136, 0x01020304)
put("HHHH", 140, 16, 8, 1280, 1024)
put("II", 148, 5000, 190)
put("I", 156, 0x58394843)          # 'X9HC', stored lowest byte first: "CH9X"
put("I", 224, 1000)
put("I", 232, 900)
put("I", 236, 100)
put("II", 240, 31536000 * 26 + 86400 * 41 + 3600 * 13 + 60 * 7 + 9, 123456789)
for i, v in enumerate([5000, -600, -304, -500, 4800, -204, -100, -700, 4896]):
    put("i", 264 + 4 * i, v)       # matrix slots: signed value in the low half
put("iii", 300, 4300, 4096, 5200)  # red, green, blue balance
put("BB", 312, 3, 7)               # multi slope
put("BBBBB", 314, 50, 1, 0x10, 10, 20)
text(352, 64, "Run 3, lens A; take 2")
put("BB", 416, 2, 1)
put("H", 424, 144)
put("HHHH", 428, 256, 384, 257, 100)  # red, green, blue gain; gamma
put("iii", 436, 12, -8, 0)
sys.stdout.buffer.write(bytes(rec)) if len(sys.argv) < 2 else open(sys.argv[1], "wb").write(bytes(rec))
