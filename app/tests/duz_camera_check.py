#!/usr/bin/env python3
"""Checks a DUZ Packed save of an emulated camera against the camera's own samples.

  duz_camera_check.py DUZ WIDTH HEIGHT FRAMES SHIFT DIGESTS

DUZ is the stream's header file; its frames are in the division files of the folder beside it
(same name). DIGESTS is a JSON list of the camera's sample digests in frame order: SHA-256 of each
frame's samples as 16-bit little-endian right-aligned words, row after row. Each stored frame (a
16-byte frame header, then 8-bit samples or 12-bit samples packed two to three bytes) is unpacked
with the library's Python reader pieces, shifted right by SHIFT (the stream keeps 12 bits: a
camera's 10-bit samples are stored two bits up) and digested the same way.

Written from the packed-stream file layout, not from the program's code."""
import hashlib
import json
import os
import struct
import sys

import numpy as np

sys.path.insert(0, os.environ.get("TVK_INTERNAL_TESTS", ""))
from oracle_common import unpack12  # noqa: E402

HEADER_SIZE = 2998


def main(path, width, height, frames, shift, digests_path):
    width, height, frames, shift = int(width), int(height), int(frames), int(shift)
    with open(path, "rb") as f:
        header = f.read()
    assert len(header) == HEADER_SIZE, len(header)
    assert header[0:5] == b"v3.0\0", header[0:5]
    assert struct.unpack_from("<HH", header, 176) == (width, height), struct.unpack_from("<HH", header, 176)
    twelve = struct.unpack_from("<I", header, 180)[0] == 1
    assert struct.unpack_from("<I", header, 468)[0] == frames, struct.unpack_from("<I", header, 468)
    name = os.path.splitext(os.path.basename(path))[0]
    folder = os.path.join(os.path.dirname(path), name)
    data = b""
    for division in sorted(n for n in os.listdir(folder) if n.endswith(".div")):
        with open(os.path.join(folder, division), "rb") as f:
            data += f.read()
    size = 16 + (width * height * 3 // 2 if twelve else width * height)
    assert len(data) == frames * size, (len(data), frames * size)
    with open(digests_path) as f:
        digests = json.load(f)
    assert len(digests) == frames, (len(digests), frames)
    for k in range(frames):
        pixels = np.frombuffer(data[k * size + 16:(k + 1) * size], dtype=np.uint8)
        samples = unpack12(pixels, width, height) if twelve else pixels.astype(np.int32)
        words = (samples.astype(np.uint32) >> shift).astype("<u2")
        got = hashlib.sha256(words.tobytes()).hexdigest()
        assert got == digests[k], "frame %d: samples differ from the camera's (%s, camera %s)" % (k, got, digests[k])
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:7]))
