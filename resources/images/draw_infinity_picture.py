#!/usr/bin/python3
"""Draws the lens page's infinity mark at the far end of the focus row (Infinity16X8.png):
16 x 8 RGBA, a dark lemniscate on a transparent ground, antialiased, drawn at 8x and scaled down
like the other pictures of this folder.

Run from this folder: /usr/bin/python3 draw_infinity_picture.py
"""
import math

import cv2
import numpy as np

SCALE = 8
WIDTH, HEIGHT = 16, 8
LINE = (40, 40, 40)


def main():
    image = np.zeros((HEIGHT * SCALE, WIDTH * SCALE, 4), np.uint8)
    # the lemniscate of Gerono, stretched to the picture less a margin for the stroke
    half_w, half_h = (WIDTH / 2 - 1.2) * SCALE, (HEIGHT / 2 - 1.2) * SCALE
    cx, cy = WIDTH * SCALE / 2, HEIGHT * SCALE / 2
    points = []
    for i in range(400):
        t = 2 * math.pi * i / 400
        x = math.cos(t)
        y = math.sin(t) * math.cos(t)
        points.append((int(round(cx + x * half_w)), int(round(cy + 2 * y * half_h))))
    b, g, r = LINE[2], LINE[1], LINE[0]
    cv2.polylines(image, [np.array(points, np.int32)], True, (b, g, r, 255), int(1.3 * SCALE), cv2.LINE_AA)
    small = cv2.resize(image, (WIDTH, HEIGHT), interpolation=cv2.INTER_AREA)
    cv2.imwrite("Infinity16X8.png", small)


if __name__ == "__main__":
    main()
