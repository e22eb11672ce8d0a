#!/usr/bin/python3
"""Reference formatter of the status strip's per-frame metadata row (non-local time form).

Reads one record per line (hex, any length) on stdin and prints for each:
time|markers|sync|time source|irig locked (0/1)
Written from the description of the strip alone: little-endian fields, missing bytes are zero;
time at byte 0 (seconds in years of 365 days from 2000), flags at 4 (bits 0-19 microseconds,
20-22 time source, 24-25 sync, 31 IRIG lock), markers at 8 (16 bits: levels 0-7, edges 8-15).
"""
import struct
import sys

YEAR = 31536000


def describe(record):
    record = record + bytes(max(0, 32 - len(record)))
    time, flags = struct.unpack_from("<II", record, 0)
    (markers,) = struct.unpack_from("<H", record, 8)
    year, rest = divmod(time, YEAR)
    day, rest = divmod(rest, 86400)
    hour, rest = divmod(rest, 3600)
    minute, second = divmod(rest, 60)
    micro = flags & 0xFFFFF
    text = "%02d:%03d:%02d:%02d:%02d.%06d" % (year, day + 1, hour, minute, second, micro)
    marks = ""
    for n in range(7, -1, -1):
        level = (markers >> n) & 1
        if (markers >> (n + 8)) & 1:
            marks += "\u2191" if level else "\u2193"
        else:
            marks += "1" if level else "0"
    sync = ["Internal", "1PPF", "1PPS", "Unknown"][(flags >> 24) & 3]
    if flags & 0x700000 == 0:
        source = "Internal"
    elif flags & 0x400000:
        source = "IRIG"
    else:
        source = "1PPS"
    return "|".join([text, marks, sync, source, str(flags >> 31)])


def main():
    out = []
    for line in sys.stdin:
        line = line.strip()
        out.append(describe(bytes.fromhex(line)))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
