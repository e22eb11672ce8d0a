#!/usr/bin/python3
"""Draws the camera strips' pictures that are plain shapes: the stream toggle's pause and play
forward, the arm button's de-arm and de-trigger variants, and the battery levels with and without
charging. 32 x 32 RGBA, antialiased, drawn at 4x and scaled down, like the other button pictures.

Run from this folder: /usr/bin/python3 draw_strip_pictures.py
"""
import cv2
import numpy as np

SCALE = 4
SIZE = 32 * SCALE


def canvas():
    return np.zeros((SIZE, SIZE, 4), np.uint8)


def bgra(rgb, alpha=255):
    r, g, b = rgb
    return (b, g, r, alpha)


def p(x, y):
    return (int(round(x * SCALE)), int(round(y * SCALE)))


def save(image, name):
    small = cv2.resize(image, (32, 32), interpolation=cv2.INTER_AREA)
    cv2.imwrite(name, small)


def outlined_polygon(image, points, fill, line=(40, 40, 40)):
    pts = np.array([p(x, y) for x, y in points], np.int32)
    cv2.fillPoly(image, [pts], bgra(fill), cv2.LINE_AA)
    cv2.polylines(image, [pts], True, bgra(line), SCALE, cv2.LINE_AA)


def pause():
    image = canvas()
    for x in (8, 19):
        outlined_polygon(image, [(x, 6), (x + 5, 6), (x + 5, 26), (x, 26)], (40, 90, 200))
    save(image, "pause.png")


def play_forward():
    image = canvas()
    outlined_polygon(image, [(9, 5), (27, 16), (9, 27)], (40, 90, 200))
    save(image, "play_forward.png")


def dearm():
    # The arm button's red disc with a white square: a click stops the recording.
    image = canvas()
    cv2.circle(image, p(16, 16), 13 * SCALE, bgra((220, 40, 40)), -1, cv2.LINE_AA)
    cv2.circle(image, p(16, 16), 13 * SCALE, bgra((120, 20, 20)), SCALE, cv2.LINE_AA)
    outlined_polygon(image, [(11, 11), (21, 11), (21, 21), (11, 21)], (255, 255, 255), (120, 20, 20))
    save(image, "dearmbtn.png")


def detrigger():
    # An amber disc with a white cross: a click cancels the trigger.
    image = canvas()
    cv2.circle(image, p(16, 16), 13 * SCALE, bgra((240, 150, 20)), -1, cv2.LINE_AA)
    cv2.circle(image, p(16, 16), 13 * SCALE, bgra((140, 80, 10)), SCALE, cv2.LINE_AA)
    for a, b in (((10, 10), (22, 22)), ((22, 10), (10, 22))):
        cv2.line(image, p(*a), p(*b), bgra((255, 255, 255)), 3 * SCALE, cv2.LINE_AA)
    save(image, "detrigbtn.png")


def battery(level, charging, name, missing=False):
    image = canvas()
    body = [(3, 9), (26, 9), (26, 23), (3, 23)]
    cap = [(26, 13), (29, 13), (29, 19), (26, 19)]
    outlined_polygon(image, body, (250, 250, 250))
    outlined_polygon(image, cap, (90, 90, 90))
    if missing:
        for a, b in (((8, 11), (21, 21)), ((21, 11), (8, 21))):
            cv2.line(image, p(*a), p(*b), bgra((210, 30, 30)), 2 * SCALE, cv2.LINE_AA)
    else:
        colour = (210, 30, 30) if level <= 15 else (230, 170, 20) if level <= 50 else (40, 170, 60)
        right = 5 + 19 * max(level, 4) / 100.0
        pts = np.array([p(5, 11), p(right, 11), p(right, 21), p(5, 21)], np.int32)
        cv2.fillPoly(image, [pts], bgra(colour), cv2.LINE_AA)
    if charging:
        bolt = [(17, 4), (10, 17), (15, 17), (13, 28), (21, 14), (16, 14)]
        outlined_polygon(image, bolt, (255, 220, 0), (60, 50, 0))
    save(image, name)


def main():
    pause()
    play_forward()
    dearm()
    detrigger()
    battery(0, False, "batteryNotThere.png", missing=True)
    for level, name in ((5, "battery5"), (12, "battery6to15"), (35, "battery25to50"), (55, "battery50"),
                        (75, "battery75"), (100, "battery100")):
        battery(level, False, name + ".png")
        battery(level, True, name + "Charging.png")


if __name__ == "__main__":
    main()
