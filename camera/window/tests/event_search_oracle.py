#!/usr/bin/python3
"""Reference event search over a camera's downloaded per-frame records, in one pass.

Arguments: records file, record size (32 older, 64 newer), frame base, logic ("and"/"or"), then
eight condition codes. Prints the marks, one per line (runs of three or more as first,
2147483647, last).

Written from the description alone: the event word is the 32-bit word at byte 8, little-endian in
the older 32-byte records and most significant byte first in the newer 64-byte ones. The newer
records carry video-trigger flags in the little-endian word at byte 28 (bit 20 an event, bit 21
the trigger holding), folded into entry 7 of the lines (state bit 31, edge bit 23). Codes: 0 unused,
1 low, 2 falling, 3 high, 4 rising, 5 changed, 6 edge without change. The older generation reads
lines 0-7 (state bit 24 + i, edge bit 16 + i); the newer lines 3-7 (bits 24-26 / 16-18, 30 / 22,
31 / 23). The first record is compared with itself.
"""
import struct
import sys

RUN = 0x7FFFFFFF


def bits(entry, older):
    if older:
        return 24 + entry, 16 + entry
    return {3: (24, 16), 4: (25, 17), 5: (26, 18), 6: (30, 22), 7: (31, 23)}.get(entry)


def holds(code, previous, current, line):
    state_bit, edge_bit = line
    state = (current >> state_bit) & 1
    edge = (current >> edge_bit) & 1
    before = (previous >> state_bit) & 1
    return {1: not state, 2: edge and not state, 3: state, 4: edge and state,
            5: state != before, 6: edge and state == before}.get(code, False)


def matches(previous, current, codes, use_and, older):
    used = held = 0
    for entry in range(0 if older else 3, 8):
        code = codes[entry]
        if code < 1 or code > 6:
            continue
        line = bits(entry, older)
        if line is None:
            continue
        used += 1
        held += 1 if holds(code, previous, current, line) else 0
    if used == 0:
        return False
    return held == used if use_and else held > 0


def main():
    data = open(sys.argv[1], "rb").read()
    size = int(sys.argv[2])
    base = int(sys.argv[3])
    use_and = sys.argv[4] == "and"
    codes = [int(c) for c in sys.argv[5:13]]
    older = size == 32
    marks = []
    previous = 0
    previous_flags = 0
    for k in range(len(data) // size):
        record = data[k * size:(k + 1) * size]
        word = struct.unpack_from("<I" if older else ">I", record, 8)[0]
        if k == 0:
            previous = word
        if not older:
            flags = struct.unpack_from("<I", record, 28)[0]
            if flags & (1 << 20):
                word |= 1 << 23
            if flags & (1 << 21):
                word |= 1 << 31
                if k != 0 and not previous_flags & (1 << 21):
                    word |= 1 << 23
                if k == 0:
                    previous |= 1 << 31
            elif k > 0 and previous_flags & (1 << 21):
                word |= 1 << 23
            previous_flags = flags
        if matches(previous, word, codes, use_and, older):
            m = k - base
            if len(marks) >= 2 and marks[-1] == m - 1 and marks[-2] == m - 2:
                marks[-1] = RUN
                marks.append(m)
            elif len(marks) >= 2 and marks[-1] == m - 1 and marks[-2] == RUN:
                marks[-1] = m
            else:
                marks.append(m)
        previous = word
    for m in marks:
        print(m)


if __name__ == "__main__":
    main()
