#!/usr/bin/python3
"""Expected results of ROI autoset for RecSettingsMathTest, from the page's rule for it:

  landscape (width above height): for m from the width maximum downward in column steps, while m is
  not below the width minimum: H = ceil(m / ratio) reduced to a multiple of the row step,
  X = ((halfW - (m >> 1)) >> 1) / column step * column step; the first m whose rate at (X, m, H)
  reaches the frame rate gives W = m;
  portrait or square: for m from the height maximum downward in row steps, while not below the
  height minimum: W = ceil(ratio * m) reduced to a multiple of the column step, X as above for W;
  the first m that reaches the frame rate gives H = m;
  then Y = ((halfH - (H >> 1)) >> 1) / row step * row step, with halfW = maxW >> 1 and
  halfH = maxH >> 1; no m that reaches the rate: no result (the ROI stays).

The rate is the LUPA-1300's (model_oracle.py beside the sensor-model tests), capped at 1000 fps,
image memory, 8 bits.

Reads a JSON list of cases on standard input, each {"fps", "ratio", "landscape", "width": [min, max],
"height": [min, max], "max_width", "max_height", "x_step", "y_step"}, and writes a JSON list with,
for each, [W, H, X, Y] or null. Run by the test; by hand:
    echo '[{"fps": 500, "ratio": 1.3333333333333333, "landscape": true, "width": [64, 1280],
            "height": [48, 960], "max_width": 1280, "max_height": 1024, "x_step": 4, "y_step": 2}]' |
        /usr/bin/python3 panels/tests/auto_roi_oracle.py
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "camera", "link", "tests",
                                "model"))
import model_oracle  # noqa: E402

U32 = 0xFFFFFFFF


def rate(x, w, h):
    return model_oracle.max_framerate_lupa(1000, x, w, h, 0, False, 0, True)


def down_to(value, step):
    return value // step * step


def quarter_free(half, length, step):
    # unsigned 32-bit, as the page computes it
    return down_to(((half - (length >> 1)) & U32) >> 1, step)


def autoset(case):
    ratio = case["ratio"]
    xs, ys = case["x_step"], case["y_step"]
    half_w, half_h = case["max_width"] >> 1, case["max_height"] >> 1
    found = None
    if case["landscape"]:
        low, m = case["width"]
        while m >= low:
            h = down_to(math.ceil(m / ratio), ys)
            x = quarter_free(half_w, m, xs)
            if rate(x, m, h) >= case["fps"]:
                found = (m, h, x)
                break
            m -= xs
    else:
        low, m = case["height"]
        while m >= low:
            w = down_to(math.ceil(ratio * m), xs)
            x = quarter_free(half_w, w, xs)
            if rate(x, w, m) >= case["fps"]:
                found = (w, m, x)
                break
            m -= ys
    if found is None:
        return None
    w, h, x = found
    return [w, h, x, quarter_free(half_h, h, ys)]


def main():
    json.dump([autoset(case) for case in json.load(sys.stdin)], sys.stdout)


if __name__ == "__main__":
    main()
