#!/usr/bin/env python3
"""Drives the motion amplifier of libtvk_internal.so through ctypes with malloc'ed frames and checks the
reference and amplified frames against a numpy model of the moving window: the window holds the last W
frames (W = 3 x trunc(framerate / minimum frequency), at least 1), the reference is sum // W, and each
pixel f becomes f + trunc(max(f - reference, 0) x factor), at most 255."""
import ctypes
import math
import sys
from collections import deque

import numpy as np

from oracle_common import arguments

KXP_OK, MA_CLOSED, MA_FAULT = 0, 25, 26


class MaConfiguration(ctypes.Structure):
    _fields_ = [("framerate", ctypes.c_double), ("minFreqOfInterest", ctypes.c_double),
                ("width", ctypes.c_int32), ("height", ctypes.c_int32), ("factor", ctypes.c_double)]


def window_model(framerate, min_freq):
    q = math.trunc(framerate / min_freq)
    return 1 if q == 0 else 3 * q


def bind(library):
    lib = ctypes.CDLL(library)
    handle_arg = [ctypes.c_uint32]
    lib.kxCreateMotionAmplifier.restype = ctypes.c_uint32
    lib.kxCreateMotionAmplifier.argtypes = [ctypes.POINTER(MaConfiguration)]
    lib.kxMAAddFrame.restype = ctypes.c_uint32
    lib.kxMAAddFrame.argtypes = handle_arg + [ctypes.c_void_p]
    lib.kxMAAvailable.restype = ctypes.c_bool
    lib.kxMAAvailable.argtypes = handle_arg
    for name in ("kxMAGetFrame", "kxMAGetRefFrame"):
        getattr(lib, name).restype = ctypes.c_uint32
        getattr(lib, name).argtypes = handle_arg + [ctypes.c_void_p]
    lib.kxMAGetRefWindowSize.restype = ctypes.c_int
    lib.kxMAGetRefWindowSize.argtypes = handle_arg
    lib.kxMAUpdateAmpFactor.restype = None
    lib.kxMAUpdateAmpFactor.argtypes = handle_arg + [ctypes.c_int]
    lib.kxCloseMotionAmplifier.restype = ctypes.c_uint32
    lib.kxCloseMotionAmplifier.argtypes = handle_arg
    return lib


def main():
    args = arguments()
    lib = bind(args.library)
    # malloc as the process resolves it (a sanitizer's allocator when one is preloaded), like the library's free
    libc = ctypes.CDLL(None)
    libc.malloc.restype = ctypes.c_void_p
    libc.malloc.argtypes = [ctypes.c_size_t]
    rng = np.random.default_rng(16104)

    for framerate, min_freq, width, height, factors in ((100, 30, 40, 30, (2.5, 0)), (30, 60, 7, 3, (4,)),
                                                        (1000, 250, 160, 128, (1, 3)), (50, 49, 5, 5, (-1.5,))):
        for factor in factors:
            config = MaConfiguration(framerate, min_freq, width, height, factor)
            handle = lib.kxCreateMotionAmplifier(ctypes.byref(config))
            assert handle != 0
            window = window_model(framerate, min_freq)
            assert lib.kxMAGetRefWindowSize(handle) == window
            held = deque()
            out = np.zeros(width * height, dtype=np.uint8)
            for k in range(window + 5):
                frame = rng.integers(0, 256, size=width * height, dtype=np.uint8)
                if k == window + 2 and float(factor).is_integer():
                    lib.kxMAUpdateAmpFactor(handle, int(factor) + 1)
                    factor = float(int(factor) + 1)
                buffer = libc.malloc(frame.size)
                ctypes.memmove(buffer, frame.ctypes.data, frame.size)
                assert lib.kxMAAddFrame(handle, buffer) == KXP_OK  # the library frees it
                held.append(frame.astype(np.int64))
                if len(held) > window:
                    held.popleft()
                available = len(held) == window
                assert lib.kxMAAvailable(handle) == available, (k, window)
                if not available:
                    out[:] = 0x5A
                    assert lib.kxMAGetRefFrame(handle, out.ctypes.data) == MA_FAULT
                    assert lib.kxMAGetFrame(handle, out.ctypes.data) == MA_FAULT
                    assert np.all(out == 0x5A)
                    continue
                reference = sum(held) // window
                assert lib.kxMAGetRefFrame(handle, out.ctypes.data) == KXP_OK
                assert np.array_equal(out, reference.astype(np.uint8)), "reference of frame %d" % k
                newest = held[-1]
                gain = np.trunc(np.maximum(newest - reference, 0) * factor)
                expected = np.clip(newest + gain, 0, 255).astype(np.uint8)
                assert lib.kxMAGetFrame(handle, out.ctypes.data) == KXP_OK
                assert np.array_equal(out, expected), "amplified frame %d (factor %g)" % (k, factor)
            assert lib.kxCloseMotionAmplifier(handle) == MA_CLOSED
            assert lib.kxMAGetRefWindowSize(handle) == 0

    for bad in ((0, 10, 4, 4), (30, 0, 4, 4), (-1, 10, 4, 4), (float("nan"), 10, 4, 4), (30, 10, 0, 4),
                (30, 10, 4, -1), (1e10, 1, 4, 4), (30, 10, 65536, 32768)):
        assert lib.kxCreateMotionAmplifier(ctypes.byref(MaConfiguration(*bad, 1.0))) == 0, bad
    print("the amplifier matches the window model")
    return 0


if __name__ == "__main__":
    sys.exit(main())
