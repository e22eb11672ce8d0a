#!/usr/bin/python3
"""Reference results of the video view's display filters, computed with numpy and OpenCV.

colorize <raw file> <width> <height> <bytes per line> <bytes per pixel> <red> <green> <blue> <out file>
    The raw lines of a 24-bit RGB (bytes R, G, B) or 32-bit (bytes B, G, R, A) image; every pixel
    with a colour byte above 250 takes the colour, alpha and line padding stay.
contours <grey png> <ksize> <sigmaX> <ltFactor> <apertureSize>
    The contours of the focus-assist edges, as JSON lists of [x, y] points.
"""
import json
import sys

import cv2
import numpy as np


def colorize(args):
    path, width, height, line, depth, red, green, blue, out = args
    width, height, line, depth = int(width), int(height), int(line), int(depth)
    colour = [int(red), int(green), int(blue)]
    if depth == 4:
        colour.reverse()
    data = np.fromfile(path, dtype=np.uint8).reshape(height, line)
    pixels = data[:, : width * depth].copy().reshape(height, width, depth)
    saturated = (pixels[:, :, :3] > 250).any(axis=2)
    pixels[saturated, 0:3] = colour
    data[:, : width * depth] = pixels.reshape(height, width * depth)
    data.tofile(out)


def contours(args):
    path, ksize, sigma, lt_factor, aperture = args
    grey = cv2.imread(path, cv2.IMREAD_GRAYSCALE)
    ksize = int(ksize)
    blurred = cv2.GaussianBlur(grey, (ksize, ksize), float(sigma), sigmaY=0)
    level, _ = cv2.threshold(blurred, 0, 255, cv2.THRESH_BINARY | cv2.THRESH_OTSU)
    edges = cv2.Canny(blurred, float(lt_factor) * level, level, apertureSize=int(aperture), L2gradient=False)
    dilated = cv2.dilate(edges, None)
    found, _ = cv2.findContours(dilated, cv2.RETR_LIST, cv2.CHAIN_APPROX_SIMPLE)
    print(json.dumps([c.reshape(-1, 2).tolist() for c in found]))


if __name__ == "__main__":
    {"colorize": colorize, "contours": contours}[sys.argv[1]](sys.argv[2:])
