"""Shared pieces of the Python oracles: arguments, the seeded pixel generator and the packing rule, all
written from the packed-stream file layout, not from the library's code."""
import argparse
import os
import shutil

import numpy as np

MASK32 = 0xFFFFFFFF


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--library", required=True, help="path of libtvk_internal.so")
    parser.add_argument("--check", required=True, help="path of tvk-internal-check")
    parser.add_argument("--work", required=True, help="scratch folder (emptied first)")
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    return args


def lowbias32(x):
    x = np.asarray(x, dtype=np.uint64) & MASK32
    x ^= x >> np.uint64(16)
    x = (x * np.uint64(0x7FEB352D)) & np.uint64(MASK32)
    x ^= x >> np.uint64(15)
    x = (x * np.uint64(0x846CA68B)) & np.uint64(MASK32)
    x ^= x >> np.uint64(16)
    return x


def seeded_samples(seed, bits, frame, width, height):
    """Pixel i (row-major) of frame `frame`: lowbias32(seed*0x9E3779B1 + bits*0x85EBCA77 + frame*0xC2B2AE3D + i)."""
    base = (seed * 0x9E3779B1 + bits * 0x85EBCA77 + frame * 0xC2B2AE3D) & MASK32
    index = np.arange(width * height, dtype=np.uint64)
    return lowbias32((np.uint64(base) + index) & np.uint64(MASK32)).reshape(height, width)


def tiff_stride(width, bits):
    return width + (4 - width % 4) % 4 if bits == 8 else 2 * width + 2 * (width % 2)


def pack_model(samples, bits):
    """Packed pixel bytes of a (height, width) array of 8-bit pixels or 16-bit samples."""
    height, width = samples.shape
    if bits == 8:
        return samples.astype(np.uint8).ravel()
    out = np.zeros((width * height * 3) // 2, dtype=np.uint8)
    pairs = width // 2
    if pairs == 0 or height == 0:
        return out
    s = samples.astype(np.uint32)
    s0 = s[:, 0:2 * pairs:2]
    s1 = s[:, 1:2 * pairs:2]
    rows = np.arange(height)[:, None]
    at = (3 * (width * rows + 2 * np.arange(pairs)[None, :])) // 2
    out[at] = s0 >> 8
    out[at + 1] = (s1 & 0xF0) | ((s0 >> 4) & 0x0F)
    out[at + 2] = s1 >> 8
    return out


def unpack12(packed, width, height):
    """12-bit values of a packed frame, (height, width); an odd row's last pixel reads as -1."""
    values = np.full((height, width), -1, dtype=np.int32)
    pairs = width // 2
    if pairs == 0:
        return values
    b = packed.astype(np.int32)
    at = (3 * (width * np.arange(height)[:, None] + 2 * np.arange(pairs)[None, :])) // 2
    values[:, 0:2 * pairs:2] = (b[at] << 4) | (b[at + 1] & 0x0F)
    values[:, 1:2 * pairs:2] = (b[at + 2] << 4) | (b[at + 1] >> 4)
    return values


def tiff_bytes(samples, bits, pad=0xEE):
    """TIFF-strip input bytes: rows padded to 4 bytes, 16-bit samples little-endian."""
    height, width = samples.shape
    stride = tiff_stride(width, bits)
    raw = np.full((height, stride), pad, dtype=np.uint8)
    if bits == 8:
        raw[:, :width] = samples.astype(np.uint8)
    else:
        s = samples.astype(np.uint16)
        raw[:, 0:2 * width:2] = s & 0xFF
        raw[:, 1:2 * width:2] = s >> 8
    return raw.ravel()
