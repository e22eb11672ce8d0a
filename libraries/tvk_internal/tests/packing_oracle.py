#!/usr/bin/env python3
"""Calls kxGetPackedSize and kxConvertTiffImageData of libtvk_internal.so through ctypes and checks them
against a numpy model of the packed frame size and of the 8-bit and 12-bit packing rules."""
import ctypes
import struct
import sys
import time

import numpy as np

from oracle_common import arguments, pack_model, tiff_bytes

KXP_OK, BAD_PARAMETER, NO_STREAM_IMAGE = 0, 11, 14


def size_model(width, height, bits):
    size = (width * height if bits == 8 else (width * height * 3) // 2) + 16
    return size if size <= 0xFFFFFFFF else 0


def main():
    args = arguments()
    lib = ctypes.CDLL(args.library)
    lib.kxGetPackedSize.restype = ctypes.c_uint32
    lib.kxGetPackedSize.argtypes = [ctypes.c_uint32, ctypes.c_uint32, ctypes.c_int]
    lib.kxConvertTiffImageData.restype = ctypes.c_uint32
    lib.kxConvertTiffImageData.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int, ctypes.c_uint32,
                                           ctypes.c_uint32, ctypes.c_int]

    table = [(2, 2, 8, 20), (2, 2, 12, 22), (3, 1, 16, 20), (65536, 65536, 8, 0), (65535, 65535, 12, 0),
             (1431998437, 4293939527, 12, 0), (0xFFFFFFFF, 0xFFFFFFFF, 12, 0)]
    for width, height, bits, expected in table:
        assert lib.kxGetPackedSize(width, height, bits) == expected, (width, height, bits)
    rng = np.random.default_rng(16103)
    for round_ in range(400):
        # Half the sizes of camera frames, half anywhere in 32 bits (where pixels x 3 passes 2^64).
        top = 70000 if round_ % 2 == 0 else 1 << 32
        width, height = (int(v) for v in rng.integers(0, top, size=2, dtype=np.uint64))
        bits = int(rng.choice([8, 10, 12, 16]))
        assert lib.kxGetPackedSize(width, height, bits) == size_model(width, height, bits), (width, height, bits)

    sizes = [(1, 1), (1, 4), (2, 1), (3, 2), (5, 5), (13, 7), (14, 6), (64, 3), (333, 17), (1921, 41)]
    for width, height in sizes:
        for bits in (8, 10, 12, 16):
            top = 256 if bits == 8 else 65536
            samples = rng.integers(0, top, size=(height, width))
            source = tiff_bytes(samples, bits)
            size = lib.kxGetPackedSize(width, height, bits)
            out = np.full(size + 8, 0xA5, dtype=np.uint8)  # eight guard bytes
            before = time.time()
            status = lib.kxConvertTiffImageData(source.ctypes.data, out.ctypes.data, 4321, width, height, bits)
            assert status == KXP_OK, status
            assert np.all(out[size:] == 0xA5), "wrote past the packed frame"
            expected = pack_model(samples, bits)
            assert np.array_equal(out[16:size], expected), "%dx%d at %d bits packs differently" % (width, height, bits)
            number, seconds, microseconds = struct.unpack("<IQI", out[:16].tobytes())
            assert number == 4321
            assert before - 1 <= seconds + microseconds / 1e6 <= time.time() + 1, (seconds, microseconds)
            assert microseconds < 1000000

    # The worked example and the lost low bits, spelled out.
    for samples, expected in (([[0xABC0, 0x1230]], [0xAB, 0x3C, 0x12]), ([[0x0FFF, 0x0FFF]], [0x0F, 0xFF, 0x0F])):
        out = np.zeros(19, dtype=np.uint8)
        source = tiff_bytes(np.array(samples), 12)
        assert lib.kxConvertTiffImageData(source.ctypes.data, out.ctypes.data, 0, 2, 1, 12) == KXP_OK
        assert list(out[16:]) == expected, list(out[16:])

    out = np.zeros(64, dtype=np.uint8)
    assert lib.kxConvertTiffImageData(None, out.ctypes.data, 0, 2, 2, 8) == NO_STREAM_IMAGE
    assert lib.kxConvertTiffImageData(out.ctypes.data, None, 0, 2, 2, 8) == NO_STREAM_IMAGE
    assert lib.kxConvertTiffImageData(out.ctypes.data, out.ctypes.data, 0, 65536, 65536, 8) == BAD_PARAMETER
    assert lib.kxConvertTiffImageData(out.ctypes.data, out.ctypes.data, 0, 1431998437, 4293939527, 12) == BAD_PARAMETER
    assert not out.any(), "a refused frame wrote to its buffer"
    print("packed sizes and packing match the model")
    return 0


if __name__ == "__main__":
    sys.exit(main())
