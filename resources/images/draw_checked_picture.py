#!/usr/bin/python3
"""Draws the check mark an I/O tab of the recording-controls page shows while its function is on
(checked.png): a green tick, 32 x 32 RGBA, antialiased, drawn at 4x and scaled down like the lock
pictures (draw_lock_pictures.py).

Run from this folder: /usr/bin/python3 draw_checked_picture.py
"""
import cv2
import numpy as np

SCALE = 4
SIZE = 32 * SCALE
TICK = (30, 160, 40)
LINE = (20, 70, 20)


def p(x, y):
    return (int(round(x * SCALE)), int(round(y * SCALE)))


def main():
    image = np.zeros((SIZE, SIZE, 4), np.uint8)
    points = np.array([p(5, 17), p(13, 25), p(27, 7)], np.int32)
    for colour, width in ((LINE, 7.0), (TICK, 4.6)):
        r, g, b = colour
        cv2.polylines(image, [points], False, (b, g, r, 255), int(width * SCALE), cv2.LINE_AA)
    small = cv2.resize(image, (32, 32), interpolation=cv2.INTER_AREA)
    cv2.imwrite("checked.png", small)


if __name__ == "__main__":
    main()
