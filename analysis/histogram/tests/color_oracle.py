#!/usr/bin/python3
"""Reference colour conversions for the colour-tool test.

stdin: one line per colour, "r g b X65 Y65 Z65 X50 Y50 Z50" (the program's own XYZ values).
argv[1] "d65": prints "X Y Z" per line from colorspacious (sRGB255 -> XYZ1).
argv[1] "d50": prints "X Y Z" per line: the D65 sRGB matrix adapted to D50 with numpy (Bradford).
argv[1] "cct": prints "cct65 cct50" per line: Robertson's isotemperature-line method, written
from the published table, applied to the program's own XYZ values.
Exit 77 when colorspacious is missing (mode d65)."""
import sys

import numpy as np

ROBERTSON = [  # reciprocal megakelvin, u, v, slope
    (0, 0.18006, 0.26352, -0.24341), (10, 0.18066, 0.26589, -0.25479),
    (20, 0.18133, 0.26846, -0.26876), (30, 0.18208, 0.27119, -0.28539),
    (40, 0.18293, 0.27407, -0.30470), (50, 0.18388, 0.27709, -0.32675),
    (60, 0.18494, 0.28021, -0.35156), (70, 0.18611, 0.28342, -0.37915),
    (80, 0.18740, 0.28668, -0.40955), (90, 0.18880, 0.28997, -0.44278),
    (100, 0.19032, 0.29326, -0.47888), (125, 0.19462, 0.30141, -0.58204),
    (150, 0.19962, 0.30921, -0.70471), (175, 0.20525, 0.31647, -0.84901),
    (200, 0.21142, 0.32312, -1.0182), (225, 0.21807, 0.32909, -1.2168),
    (250, 0.22511, 0.33439, -1.4512), (275, 0.23247, 0.33904, -1.7298),
    (300, 0.24010, 0.34308, -2.0637), (325, 0.24792, 0.34655, -2.4681),
    (350, 0.25591, 0.34951, -2.9641), (375, 0.26400, 0.35200, -3.5814),
    (400, 0.27218, 0.35407, -4.3633), (425, 0.28039, 0.35577, -5.3762),
    (450, 0.28863, 0.35714, -6.7262), (475, 0.29685, 0.35823, -8.5955),
    (500, 0.30505, 0.35907, -11.324), (525, 0.31320, 0.35968, -15.628),
    (550, 0.32129, 0.36011, -23.325), (575, 0.32931, 0.36038, -40.770),
    (600, 0.33724, 0.36051, -116.45),
]


def robertson(X, Y, Z):
    if X < 1e-20 and Y < 1e-20 and Z < 1e-20:
        return -1
    d = X + 15 * Y + 3 * Z
    u, v = 4 * X / d, 6 * Y / d
    prev = None
    for i, (mired, ui, vi, ti) in enumerate(ROBERTSON):
        di = ((v - vi) - ti * (u - ui)) / np.hypot(1.0, ti)
        if prev is not None and (di < 0) != (prev[0] < 0):
            p = prev[0] / (prev[0] - di)
            mk = prev[1] + (mired - prev[1]) * p
            return int(np.floor(1e6 / mk + 0.5))
        prev = (di, mired)
    return -1


def bradford_d50(m65):
    bradford = np.array([[0.8951, 0.2664, -0.1614], [-0.7502, 1.7135, 0.0367], [0.0389, -0.0685, 1.0296]])
    w65 = np.array([0.95047, 1.0, 1.08883])
    w50 = np.array([0.96422, 1.0, 0.82521])
    scale = np.diag((bradford @ w50) / (bradford @ w65))
    return np.linalg.inv(bradford) @ scale @ bradford @ m65


def linear(c):
    c = np.asarray(c, dtype=float) / 255.0
    return np.where(c > 0.04045, ((c + 0.055) / 1.055) ** 2.4, c / 12.92)


def main():
    mode = sys.argv[1]
    rows = [list(map(float, line.split())) for line in sys.stdin if line.strip()]
    out = []
    if mode == "d65":
        try:
            import colorspacious
        except ImportError:
            sys.exit(77)
        for r in rows:
            xyz = colorspacious.cspace_convert(r[0:3], "sRGB255", "XYZ1")
            out.append("%.9f %.9f %.9f" % tuple(xyz))
    elif mode == "d50":
        m65 = np.array([[0.4124564, 0.3575761, 0.1804375], [0.2126729, 0.7151522, 0.0721750],
                        [0.0193339, 0.1191920, 0.9503041]])
        m50 = bradford_d50(m65)
        for r in rows:
            out.append("%.9f %.9f %.9f" % tuple(m50 @ linear(r[0:3])))
    else:
        for r in rows:
            out.append("%d %d" % (robertson(*r[3:6]), robertson(*r[6:9])))
    print("\n".join(out))


main()
