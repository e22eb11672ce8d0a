#!/usr/bin/python3
"""Draws the control-panel dock's lock buttons: a closed padlock (Lock.png, the page is kept
open) and an open one (Unlock.png). 32 x 32 RGBA, antialiased, drawn at 4x and scaled down, like
the strips' pictures (draw_strip_pictures.py).

Run from this folder: /usr/bin/python3 draw_lock_pictures.py
"""
import cv2
import numpy as np

SCALE = 4
SIZE = 32 * SCALE
BODY = (200, 150, 40)
LINE = (40, 40, 40)
SHACKLE = (120, 120, 120)


def bgra(rgb, alpha=255):
    r, g, b = rgb
    return (b, g, r, alpha)


def p(x, y):
    return (int(round(x * SCALE)), int(round(y * SCALE)))


def padlock(name, open_shackle):
    image = np.zeros((SIZE, SIZE, 4), np.uint8)
    # the shackle: an arch over the body, lifted and swung to the right when open
    lift = 5 if open_shackle else 0
    shift = 7 if open_shackle else 0
    centre = p(16 + shift, 12 - lift)
    axes = (int(6 * SCALE), int(7 * SCALE))
    cv2.ellipse(image, centre, axes, 0, 180, 360, bgra(LINE), int(4.2 * SCALE), cv2.LINE_AA)
    cv2.ellipse(image, centre, axes, 0, 180, 360, bgra(SHACKLE), int(2.4 * SCALE), cv2.LINE_AA)
    for x in (10 + shift, 22 + shift):
        if open_shackle and x == 10 + shift:
            bottom = 12 - lift + 2
        else:
            bottom = 16
        cv2.line(image, p(x, 12 - lift), p(x, bottom), bgra(LINE), int(4.2 * SCALE), cv2.LINE_AA)
        cv2.line(image, p(x, 12 - lift), p(x, bottom), bgra(SHACKLE), int(2.4 * SCALE), cv2.LINE_AA)
    # the body with its keyhole
    body = np.array([p(6, 15), p(26, 15), p(26, 29), p(6, 29)], np.int32)
    cv2.fillPoly(image, [body], bgra(BODY), cv2.LINE_AA)
    cv2.polylines(image, [body], True, bgra(LINE), SCALE, cv2.LINE_AA)
    cv2.circle(image, p(16, 21), int(2 * SCALE), bgra(LINE), -1, cv2.LINE_AA)
    cv2.line(image, p(16, 21), p(16, 26), bgra(LINE), int(1.5 * SCALE), cv2.LINE_AA)
    small = cv2.resize(image, (32, 32), interpolation=cv2.INTER_AREA)
    cv2.imwrite(name, small)


def main():
    padlock("Lock.png", False)
    padlock("Unlock.png", True)


if __name__ == "__main__":
    main()
