#!/usr/bin/env python3
"""Runs tvk-internal-check (which loads libtvk_internal.so with dlopen and writes an 8-bit and a 12-bit
packed stream of seeded frames), then reads both streams back: every field of the 2998-byte header, the
division files, each frame's header with its integer frame time, and the pixels (12-bit frames through a
numpy unpacker) against frames made from the same seed."""
import os
import struct
import subprocess
import sys

import numpy as np

from oracle_common import arguments, seeded_samples, unpack12

HEADER_SIZE = 2998
MAX_DIV_FILESIZE = 0x7FFFFFFF
SEED = 20261213
START_SECONDS, START_MICROSECONDS, FRAME_RATE, FRAME_COUNT = 1700000000, 250000, 30, 8
STREAMS = {8: (13, 7), 12: (14, 6)}


def text(value, width):
    raw = value.encode()[:width]
    return raw + b"\0" * (width - len(raw))


def expected_header(width, height, bits, images_per_div):
    """The header with every field as laid down, the three identifiers left zero."""
    h = bytearray(HEADER_SIZE)

    def put(offset, fmt, *values):
        struct.pack_into("<" + fmt, h, offset, *values)

    put(0, "5s", text("v3.0", 5))
    put(5, "151s", text("frames made from seed %d" % SEED, 151))
    put(156, "d", 35.0)                      # focalLength
    put(164, "d", 1.0)                       # distance
    put(172, "I", 0)                         # distanceUnits
    put(176, "HH", width, height)
    put(180, "I", 0 if bits == 8 else 1)     # imageBPP
    put(184, "d", float(FRAME_RATE))
    put(192, "d", 0.0)                       # gain
    put(200, "d", 500.0)                     # shutter
    put(208, "70s", text("Converted", 70))   # driverName
    put(278, "30s", text("Converted", 30))   # firmwareBuildTime
    put(308, "12s", text("Converted", 12))   # firmwareVersion
    put(320, "I", 0)                         # iidcVersion
    put(324, "60s", text("tvk-internal-check", 60))
    put(384, "60s", text("Converted", 60))   # sensorInfo
    put(444, "16s", text("Converted", 16))   # sensorResolution
    put(460, "I", 0)                         # serialNumber
    put(464, "I", images_per_div)            # numImagesEachFile
    put(468, "I", FRAME_COUNT)               # totalNumImages
    put(472, "B", 0)                         # demoFile
    put(473, "I", 1)                         # lightingType
    put(477, "I", 0)                         # aquisitionMode
    put(481, "H", 0)                         # brightness
    put(483, "d", 60.0)                      # lineFrequency
    put(491, "5s", text("v3.0", 5))          # collectedFileVersions
    put(1766, "I", 1)                        # acquisitionType
    put(1770, "d", float(FRAME_RATE))        # actualFramerate
    put(1806, "I", 1)                        # binning (2x)
    return bytes(h)


def check_stream(work, bits):
    width, height = STREAMS[bits]
    packed_size = width * height if bits == 8 else (width * height * 3) // 2
    frame_size = 16 + packed_size
    images_per_div = MAX_DIV_FILESIZE // frame_size
    name = os.path.join(work, "check%d.duz" % bits)

    with open(name, "rb") as f:
        header = f.read()
    assert len(header) == HEADER_SIZE, len(header)
    ids = header[1698:1746]
    recording, original, parent = ids[0:16], ids[16:32], ids[32:48]
    assert recording == original, "originalRecordingId differs from recordingId"
    assert parent == bytes(16), "parentRecordingId is not zero"
    assert all(v <= 32767 for v in struct.unpack("<4I", recording)), recording.hex()
    blanked = header[:1698] + bytes(48) + header[1746:]
    expected = expected_header(width, height, bits, images_per_div)
    if blanked != expected:
        first = next(i for i in range(HEADER_SIZE) if blanked[i] != expected[i])
        raise AssertionError("%d-bit header differs first at offset %d" % (bits, first))

    folder = os.path.join(work, "check%d" % bits)
    assert sorted(os.listdir(folder)) == ["check%d_0001.div" % bits], os.listdir(folder)
    with open(os.path.join(folder, "check%d_0001.div" % bits), "rb") as f:
        division = np.frombuffer(f.read(), dtype=np.uint8)
    assert division.size == FRAME_COUNT * frame_size, division.size
    assert not os.path.exists(name + ".incomplete.txt")

    for k in range(FRAME_COUNT):
        frame = division[k * frame_size:(k + 1) * frame_size]
        number, seconds, microseconds = struct.unpack("<IQI", frame[:16].tobytes())
        offset_us = START_MICROSECONDS + k * 1000000 // FRAME_RATE
        assert number == k, (bits, k, number)
        assert (seconds, microseconds) == (START_SECONDS + offset_us // 1000000, offset_us % 1000000), \
            (bits, k, seconds, microseconds)
        samples = seeded_samples(SEED, bits, k, width, height)
        pixels = frame[16:]
        if bits == 8:
            expected_pixels = (samples & 0xFF).astype(np.uint8).ravel()
            assert np.array_equal(pixels, expected_pixels), "8-bit frame %d differs" % k
        else:
            values = unpack12(pixels, width, height)
            assert np.array_equal(values, ((samples & 0xFFFF) >> 4).astype(np.int32)), "12-bit frame %d differs" % k


def main():
    args = arguments()
    result = subprocess.run([args.check, args.library, args.work, str(SEED)], capture_output=True, text=True)
    assert result.returncode == 0, result.stderr + result.stdout
    for bits in STREAMS:
        check_stream(args.work, bits)
    print("both streams read back as written")
    return 0


if __name__ == "__main__":
    sys.exit(main())
