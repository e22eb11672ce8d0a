#!/usr/bin/python3
"""Expected ROI autoset results for RecSettingsMathTest: an independent search over the LUPA-1300
rate formula (the one of camera/link/tests/model/model_oracle.py). Run: /usr/bin/python3 auto_roi_oracle.py
"""
import math
def lupa(x, w, h, max_fps=1000):
    blocks = (x + w - 1)//24 - x//24 + 1
    clocks = h*(2*blocks+12)+465
    return math.floor(min(max_fps, 63_000_000/clocks))
def auto(fps, ratio, landscape, wr, hr, maxw, maxh, xs, ys):
    halfw, halfh = maxw >> 1, maxh >> 1
    q = lambda half, l, s: max(0, (half - (l >> 1)) >> 1)//s*s
    if landscape:
        m = wr[1]
        while m >= wr[0]:
            h = math.ceil(m/ratio)//ys*ys; x = q(halfw, m, xs)
            if lupa(x, m, h) >= fps: return (m, h, x, q(halfh, h, ys))
            m -= xs
    else:
        m = hr[1]
        while m >= hr[0]:
            w = math.ceil(ratio*m)//xs*xs; x = q(halfw, w, xs)
            if lupa(x, w, m) >= fps: return (w, m, x, q(halfh, m, ys))
            m -= ys
    return None
for args in [(500, 4/3, True, (64,1280),(48,960)), (1000, 4/3, True, (64,1280),(48,960)), (800, 16/9, True, (64,1280),(36,720)),
             (700, 1.0, False, (64,1024),(64,1024)), (2000, 1.0, False, (64,1024),(64,1024)), (300, 1.25, True, (64,1280),(52,1024))]:
    print(args, auto(*args, 1280, 1024, 4, 2))
