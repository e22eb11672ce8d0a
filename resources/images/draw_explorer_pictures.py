#!/usr/bin/python3
"""Draws the media explorer's pictures: the folder of the tree's roots, a still, a stack of
frames and the eject button. 32 x 32 RGBA, antialiased, drawn at 4x and scaled down, like the
strips' pictures (draw_strip_pictures.py).

Run from this folder: /usr/bin/python3 draw_explorer_pictures.py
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


def picture(image, x, y, w, h):
    """A framed picture: sky, a sun and a hill."""
    outlined_polygon(image, [(x, y), (x + w, y), (x + w, y + h), (x, y + h)], (150, 200, 240))
    cv2.circle(image, p(x + w * 0.72, y + h * 0.3), int(h * 0.14 * SCALE), bgra((250, 210, 60)), -1, cv2.LINE_AA)
    hill = [(x + 1, y + h - 1), (x + w * 0.35, y + h * 0.45), (x + w * 0.6, y + h * 0.7), (x + w * 0.8, y + h * 0.55),
            (x + w - 1, y + h - 1)]
    pts = np.array([p(a, b) for a, b in hill], np.int32)
    cv2.fillPoly(image, [pts], bgra((80, 150, 70)), cv2.LINE_AA)
    cv2.polylines(image, [np.array([p(x, y), p(x + w, y), p(x + w, y + h), p(x, y + h)], np.int32)], True,
                  bgra((40, 40, 40)), SCALE, cv2.LINE_AA)


def folder():
    image = canvas()
    outlined_polygon(image, [(3, 8), (12, 8), (15, 11), (29, 11), (29, 26), (3, 26)], (214, 170, 70))
    outlined_polygon(image, [(3, 14), (29, 14), (29, 26), (3, 26)], (240, 200, 100))
    save(image, "folder.png")


def still():
    image = canvas()
    picture(image, 4, 7, 24, 18)
    save(image, "still.png")


def stack():
    image = canvas()
    outlined_polygon(image, [(10, 3), (29, 3), (29, 17), (10, 17)], (190, 190, 190))
    outlined_polygon(image, [(7, 7), (26, 7), (26, 21), (7, 21)], (215, 215, 215))
    picture(image, 3, 11, 20, 15)
    save(image, "stack.png")


def eject():
    image = canvas()
    outlined_polygon(image, [(16, 5), (28, 18), (4, 18)], (70, 70, 70))
    outlined_polygon(image, [(4, 22), (28, 22), (28, 27), (4, 27)], (70, 70, 70))
    save(image, "eject.png")


if __name__ == "__main__":
    folder()
    still()
    stack()
    eject()
