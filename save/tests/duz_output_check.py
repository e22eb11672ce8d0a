#!/usr/bin/env python3
"""Fixture frames for the packed-stream output tests, and the check of the streams written from them.

  duz_output_check.py make WORK         writes the fixture frames: packed frames of a newer camera
                                        (camera frame header + packed pixels) and one-channel TIFF
                                        files (written by OpenCV) of an older camera
  duz_output_check.py focal WORK CASE NAME MM
                                        the header of WORK/CASE/NAME.duz gives the focal length MM
  duz_output_check.py check WORK CASE [REF GAPS]
                                        reads WORK/CASE/ref.duz and WORK/CASE/gaps.duz (or the streams
                                        named REF and GAPS there) with the library's Python reader
                                        pieces (packing model, unpacker) and the header layout,
                                        against the fixture's samples

Written from the packed-stream file layout, not from the program's code."""
import json
import os
import struct
import sys
import time

import cv2
import numpy as np

sys.path.insert(0, os.environ.get("TVK_INTERNAL_TESTS", ""))
from oracle_common import pack_model, seeded_samples, unpack12  # noqa: E402

HEADER_SIZE = 2998
SEED = 20261213
FRAMES = 6
# case: width, height, bits, frame rate, kind
CASES = {
    "packed12": (64, 48, 12, 1000, "packed"),
    "tiff12": (64, 48, 12, 100, "tiff"),
    "tiff8": (62, 30, 8, 100, "tiff"),
}
COMMENT = "run 7 & <rig> 100% \u00fc"
MODEL = {"packed": "TS5-2560", "tiff": "WD2000"}


def samples(case, k):
    width, height, bits, _, _ = CASES[case]
    raw = seeded_samples(SEED, bits, k, width, height)
    return (raw & 0xFF).astype(np.uint8) if bits == 8 else (raw & 0xFFF).astype(np.uint16)


def camera_header(k):
    return struct.pack("<IQI", 100 + k, 1700000000 + k, 1000 * k)


def make(work):
    for case, (width, height, bits, _, kind) in CASES.items():
        folder = os.path.join(work, case)
        os.makedirs(folder, exist_ok=True)
        for k in range(FRAMES):
            s = samples(case, k)
            if kind == "packed":
                with open(os.path.join(folder, "frame_%d.bin" % k), "wb") as f:
                    f.write(camera_header(k) + pack_model(s.astype(np.uint32) << 4, bits).tobytes())
            else:
                image = s if bits == 8 else (s << 4).astype(np.uint16)  # 12 bits MSB-aligned in 16
                assert cv2.imwrite(os.path.join(folder, "frame_%d.tif" % k), image)


def text(raw):
    return raw.split(b"\0", 1)[0].decode("utf-8")


def check_header(header, case):
    width, height, bits, fps, kind = CASES[case]
    assert len(header) == HEADER_SIZE, len(header)
    assert header[0:5] == b"v3.0\0"
    assert text(header[5:156]) == COMMENT, header[5:156]
    assert struct.unpack_from("<d", header, 156)[0] == 35.0           # focal length without a lens page
    assert struct.unpack_from("<HH", header, 176) == (width, height)
    assert struct.unpack_from("<I", header, 180)[0] == (0 if bits == 8 else 1)
    assert struct.unpack_from("<d", header, 184)[0] == float(fps)
    assert struct.unpack_from("<d", header, 200)[0] == 500.0          # shutter
    assert text(header[324:384]) == MODEL[kind]
    assert struct.unpack_from("<I", header, 468)[0] == FRAMES
    assert struct.unpack_from("<I", header, 1806)[0] == 1             # binning 2x


def start_time(case):
    """Start of frame 0 (the capture record of the tiff cases: trigger 1000.25 camera seconds at ring
    index 500, first index 0, clipStart 400, 100 frames/s -> 999.25 camera seconds)."""
    camera_seconds = 999
    local = time.mktime((2000, 1, 1, 0, camera_seconds // 60, camera_seconds % 60, 0, 1, -1))
    return int(local), 250000


def read_stream(work, case, name):
    width, height, bits, _, _ = CASES[case]
    with open(os.path.join(work, case, name + ".duz"), "rb") as f:
        header = f.read()
    division = os.path.join(work, case, name, name + "_0001.div")
    with open(division, "rb") as f:
        data = np.frombuffer(f.read(), dtype=np.uint8)
    packed = width * height if bits == 8 else (width * height * 3) // 2
    frame_size = 16 + packed
    assert data.size == FRAMES * frame_size, (data.size, FRAMES * frame_size)
    assert not os.path.exists(os.path.join(work, case, name + ".duz.incomplete.txt"))
    return header, [data[k * frame_size:(k + 1) * frame_size] for k in range(FRAMES)]


def check(work, case, ref="ref", gaps="gaps"):
    width, height, bits, fps, kind = CASES[case]
    header, frames = read_stream(work, case, ref)
    check_header(header, case)
    for k, frame in enumerate(frames):
        number, seconds, microseconds = struct.unpack("<IQI", frame[:16].tobytes())
        if kind == "packed":
            assert frame[:16].tobytes() == camera_header(k), (k, number, seconds, microseconds)
        else:
            start_s, start_us = start_time(case)
            offset = start_us + k * 1000000 // fps
            assert (number, seconds, microseconds) == (k, start_s + offset // 1000000, offset % 1000000), \
                (case, k, number, seconds, microseconds, start_s)
        pixels = frame[16:]
        expected = samples(case, k)
        if bits == 8:
            assert np.array_equal(pixels, expected.ravel()), "%s frame %d differs" % (case, k)
        else:
            assert np.array_equal(unpack12(pixels, width, height), expected.astype(np.int32)), \
                "%s frame %d differs" % (case, k)
    # Placeholders replaced by their re-sent frames give the stream of a save without gaps.
    gaps_header, gaps_frames = read_stream(work, case, gaps)
    blank = lambda h: h[:1698] + bytes(48) + h[1746:]  # the three recording identifiers differ
    assert blank(gaps_header) == blank(header)
    for k in range(FRAMES):
        assert np.array_equal(gaps_frames[k], frames[k]), "%s: frame %d differs after replacement" % (case, k)


def focal(work, case, name, millimetres):
    with open(os.path.join(work, case, name + ".duz"), "rb") as f:
        header = f.read()
    assert len(header) == HEADER_SIZE, len(header)
    got = struct.unpack_from("<d", header, 156)[0]
    assert got == float(millimetres), "focal length %r, not %s" % (got, millimetres)


def main():
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "focal":
        focal(*sys.argv[2:6])
    else:
        check(*sys.argv[2:6])
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
