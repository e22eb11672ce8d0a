#!/usr/bin/env python3
"""Expected values of the sensor-model and camera-arithmetic tests.

Computed independently of the C++ code, from the formulas in plain integer arithmetic, with
float32 rounding emulated through struct, and with datetime/zoneinfo for calendar questions.
Run it and compare with the tables in kxSensorModelTest.cpp, kxSensorTest.cpp (calc_max_framerate)
and ClientMathTest.cpp:

    python3 camera/link/tests/model/model_oracle.py
"""
import math
import struct
from datetime import date, datetime, timedelta
from zoneinfo import ZoneInfo


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def ceil_to(x, n):
    return -(-x // n) * n


# ---- sensor formulas -------------------------------------------------------------------------
def lupa(x1, x2, rows, max_fps):
    blocks = int(x2 / 24) - int(x1 / 24) + 1           # truncating toward zero
    clocks = rows * (2 * blocks + 12) + 465
    return math.floor(min(max_fps, 63_000_000 / clocks))


def lux13(rows, max_fps):
    return min(max_fps, 133_000_000 // ((rows // 4) * 168 + 580))


def lux19(rows, max_fps):
    return min(max_fps, 87_500_000 // ((rows // 4) * 128 + 440))


def lince_window(x, w, factor):
    start, end = x - x % 64, ceil_to(x + w, 64)
    if end - start < 80 * factor and start >= 64:
        start -= 64
    if end - start < 80 * factor and end <= 2495:
        end += 64
    return start, end


def lince(x, y, w, h, options):
    factor = ((options >> 8) & 0xFF) * (options & 0xFF) or 1
    x, w, h = (x * factor) % 65536, (w * factor) % 65536, (h * factor) % 65536
    w, h = min(w, 2560), min(h, 2048)
    if x + w > 2560:
        x = 2560 - w
    start, end = lince_window(x, w, factor)
    cols, rows = (end - start) // factor, h // factor
    binning = options & 0xFF
    if cols <= 768:
        cls = 52 if binning >= 2 else 84
    elif cols <= 1280:
        cls = 84
    elif cols <= 1920:
        cls = 124
    elif cols <= 2048:
        cls = 132
    else:
        cls = 165
    slow = bool(options & (1 << 28))
    d = {52: 4}.get(cls, 2)
    e_fast = {52: 682, 84: 253, 124: 1024, 132: 1024, 165: 860}[cls]
    e_slow = {52: 682, 84: 213, 124: 737, 132: 737, 165: 725}[cls]
    clock = 72_000_000 if slow else 86_400_000
    return clock // ((e_slow if slow else e_fast) + cls * (rows + d + 8))


# ---- camera arithmetic -----------------------------------------------------------------------
def reg_to_fps(v):
    v &= 0xFFFFFFFF
    if v & 0x80000000:
        return f32(f32(v & 0x7FFFFFFF) * 2.0 ** -16)
    return f32(v)


def fps_to_reg(f):
    f = f32(f)
    t = int(f)
    if abs(f32(f - f32(t))) <= f32(0.00001):
        return t & 0xFFFFFFFF
    return (int(f * 65536.0) & 0xFFFFFFFF) | 0x80000000


def max_exposure(v, overhead):
    overhead = overhead or 6
    if v == 0:
        return 0
    fps = reg_to_fps(v)
    diff = f32(f32(1_000_000.0 / fps) - f32(overhead))
    return max(0, int(diff))


def frames_to_time(n, v):
    fps = reg_to_fps(v)
    ms = int(n * 1000.0 / fps + 0.5)
    minutes = ms // 60000
    return ms, minutes // 60, minutes % 60, (ms // 1000) % 60, ms % 1000


def frame_size(w, h, mode):
    if w == 0 or h == 0:
        return 0
    if mode == 48:
        return h * -(-w // 5) * 8
    if mode == 3 or 32 <= mode <= 35:
        return h * -(-w // 3) * 4
    return h * -(-w // 4) * 4


def frames_in_mem(b, w, h, mode, long_record, older):
    s = frame_size(w, h, mode)
    if long_record and older:
        slot = ceil_to(s, 4096)
        return 1 if slot == 0 else (b // slot) // 128 * 128
    if long_record:
        return b // (ceil_to(s, 64) + 64)
    if older:
        return b // (ceil_to(s, 16) + 32)
    slot = ceil_to(s, 64) + 64
    n = b // slot
    if n == 0:
        return 0
    return n - 1 if b < (n - 1) * slot + ceil_to(slot, 4096) else n


def max_framerate_lupa(max_fps, x, w, h, mode, long_record, rate, older):
    fps = lupa(x, x + w - 1, h, max_fps) if w > 0 and h > 0 else 0
    if not long_record:
        return fps
    s = frame_size(w, h, mode)
    slot = ceil_to(s, 4096) if older else ceil_to(s, 64) + 64
    if slot == 0:
        return 1
    return min(fps, rate // slot)


def camera_time(secs, zone):
    years, rest = divmod(secs, 365 * 86400)
    yday, rest = divmod(rest, 86400)
    year = (2000 if secs <= 3_153_599_999 else 1900) + years
    moment = datetime(year, 1, 1) + timedelta(days=yday, seconds=rest)
    local = moment.replace(tzinfo=ZoneInfo(zone))
    isdst = 1 if local.dst() else 0
    wday = (moment.weekday() + 1) % 7
    return (moment.year, moment.month - 1, moment.day, moment.hour, moment.minute, moment.second, yday, wday, isdst)


def kx_time(text):
    parts = text.split(":")
    if not text or len(parts) < 2:
        return ""
    def num(p):
        try:
            return int(p, 10)
        except ValueError:
            return 0
    d = date(2000 + num(parts[0]), 1, 1) + timedelta(days=num(parts[1]) - 1)
    return d.isoformat() + " " + text[-15:]


def main():
    print("// LUPA-1300: x1, x2, rows, max_fps -> rate")
    for x1, x2, rows, mx in [(0, 1279, 1024, 100000), (0, 1279, 1024, 500), (77, 600, 100, 100000),
                             (23, 24, 2, 100000), (0, 3, 1, 100000), (0, 1279, 1024, 0), (1256, 1279, 1, 100000)]:
        print(f"    {{{x1}, {x2}, {rows}, {mx}, {lupa(x1, x2, rows, mx)}}},")
    print("// LUX13HS / LUX19HS: rows -> uncapped rate")
    for rows in [1024, 1, 4, 1023, 2048]:
        print(f"    {{{rows}, {lux13(rows, 1 << 31)}u, {lux19(rows, 1 << 31)}u}},")
    print("// Lince5M: x, y, w, h, options -> uncapped rate")
    for x, y, w, h, o in [(0, 0, 2560, 2048, 0x0101), (0, 0, 2560, 2048, 0x10000101), (0, 0, 100, 100, 0x0202),
                          (10, 0, 16, 16, 0x0101), (0, 0, 768, 512, 0x0101), (0, 0, 769, 512, 0x0101),
                          (0, 0, 1280, 720, 0x0101), (0, 0, 1920, 1080, 0x0101), (0, 0, 1920, 1080, 0x10000101),
                          (0, 0, 2048, 1080, 0x0101), (64, 0, 2049, 1080, 0x0101), (2000, 0, 1000, 4000, 0x0101),
                          (0, 0, 640, 512, 0x0102), (0, 0, 640, 512, 0x0201), (0, 0, 320, 256, 0x0104),
                          (0, 0, 320, 256, 0x0401), (0, 0, 1280, 1024, 0x0102), (0, 0, 1280, 1024, 0),
                          (20000, 0, 640, 512, 0x0202)]:
        print(f"    {{{x}, {y}, {w}, {h}, 0x{o:x}, {lince(x, y, w, h, o)}u}},")
    print("// Lince5M column windows: x, w, factor -> start, end")
    for x, w, fac in [(10, 16, 1), (100, 16, 1), (0, 16, 4), (2500, 40, 1), (2490, 60, 1), (0, 2560, 1),
                      (640, 200, 2), (2496, 64, 4)]:
        print(f"    {{{x}, {w}, {fac}, {lince_window(x, w, fac)[0]}, {lince_window(x, w, fac)[1]}}},")

    print("// reg_to_framerate: value -> fps (float32)")
    for v in [0x80018000, 1000, 0x80000001, 0x801DF852, 0xFFFFFFFF, 0]:
        print(f"    {{0x{v:08x}u, {reg_to_fps(v)!r}f}},")
    print("// framerate_to_reg: fps -> value")
    for f in [1.5, 1000.0, 0.5, 29.97, 59.94, 1000.000001, 0.0, 100000.25]:
        print(f"    {{{f!r}f, 0x{fps_to_reg(f):08x}u}},")
    print("// calc_max_exposure: value, overhead -> us")
    for v, o in [(1000, 0), (0x80018000, 10), (30, 0), (29, 6), (0x801DF852, 0), (1000000, 6), (0, 5), (166666, 0)]:
        print(f"    {{0x{v:x}, {o}, {max_exposure(v, o)}u}},")
    print("// frames_to_time: frames, value -> ms, h, m, s, ms")
    for n, v in [(100, 30), (1000000, 0x80018000), (7, 0x801DF852), (0, 30), (4294967295, 1), (1, 3)]:
        print(f"    {{{n}u, 0x{v:x}, {', '.join(map(str, frames_to_time(n, v)))}}},")
    print("// calc_frame_size: w, h, mode -> bytes")
    for w, h, m in [(1280, 1024, 8), (1280, 1024, 3), (1280, 1024, 48), (1, 1, 8), (1281, 7, 32), (1281, 7, 35),
                    (1281, 7, 36), (1283, 3, 48), (0, 5, 8), (5, 0, 48), (2560, 2048, 16)]:
        print(f"    {{{w}, {h}, {m}, {frame_size(w, h, m)}u}},")
    print("// calc_frames_in_mem: bytes, w, h, mode, long_record, older -> frames")
    for b, w, h, m, lr, old in [(100, 1280, 1024, 8, False, False), (2621568, 1280, 1024, 8, False, False),
                                (2625600, 1280, 1024, 8, False, False), (8 << 30, 1280, 1024, 8, False, False),
                                (8 << 30, 1280, 1024, 8, False, True), (8 << 30, 1280, 1024, 8, True, False),
                                (8 << 30, 1280, 1024, 8, True, True), (100 << 20, 1280, 1024, 8, True, True),
                                (4096, 0, 1024, 8, True, True), (4096, 0, 1024, 8, True, False),
                                (4096, 0, 1024, 8, False, True), (64 << 30, 2560, 2048, 3, False, False)]:
        print(f"    {{{b}ull, {w}, {h}, {m}, {str(lr).lower()}, {str(old).lower()}, "
              f"{frames_in_mem(b, w, h, m, lr, old)}u}},")
    print("// calc_max_framerate, LUPA-1300 with max_fps 100000: x, w, h, mode, long_record, rate, older -> fps")
    for x, w, h, m, lr, rate, old in [(0, 1280, 1024, 8, False, 0, False), (0, 1280, 1024, 8, True, 1_000_000_000, False),
                                      (0, 1280, 1024, 8, True, 500_000_000, False),
                                      (0, 1280, 1024, 8, True, 500_000_000, True),
                                      (100, 640, 480, 3, True, 800_000_000, False),
                                      (0, 1280, 1024, 8, True, 1_000_000, True), (0, 0, 1024, 8, True, 1000, True)]:
        print(f"    {{{x}, {w}, {h}, {m}, {str(lr).lower()}, {rate}u, {str(old).lower()}, "
              f"{max_framerate_lupa(100000, x, w, h, m, lr, rate, old)}u}},")
    print("// calc_session_units / floor_session_units")
    for u in [0x1000001, 0, 0x1000000, 0xFFFFFFFF]:
        print(f"    units 0x{u:x} -> {math.ceil(u / 2 ** 24)}")
    for u in [0x50000000, 0x3FFFFFF, 0x4000000, 0xFFFFFFFFF]:
        print(f"    floor 0x{u:x} -> {(u >> 26) << 2}")
    print("// camera_time_to_tm in Europe/Berlin: secs -> year, mon, mday, hour, min, sec, yday, wday, isdst")
    for s in [0, 31 * 86400, 59 * 86400, 364 * 86400 + 86399, 365 * 86400 + 364 * 86400 + 3600,
              24 * 31536000 + 122 * 86400 + 12 * 3600 + 34 * 60 + 56, 24 * 31536000 + 200 * 86400,
              3_153_599_999, 3_153_600_000, 4_294_967_295]:
        print(f"    {{{s}u, {', '.join(map(str, camera_time(s, 'Europe/Berlin')))}}},")
    print("// kx_time_to_local")
    for t in ["24:123:12:34:56.123456", "0:1:00:00:00.000000", "23:365:23:59:59.999999", "24:366:01:02:03.000004",
              "x:5:10:00:00.000000", "24:0:10:00:00.000000", "24:1:5", "", "123456", "7:"]:
        print(f'    {{"{t}", "{kx_time(t)}"}},')


if __name__ == "__main__":
    main()
