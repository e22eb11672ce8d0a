#!/usr/bin/python3
"""Draws the camera strips' pictures that are plain shapes: the stream toggle's pause and play
forward, the review strip's playback, step, jump, time and truncate buttons, the arm button's de-arm and de-trigger variants, the multi-camera dock's clip synchronisation (16 x 16), and the battery levels with and without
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


BLUE = (40, 90, 200)


def triangle(image, left, right, pointing_right=True, top=6, bottom=26):
    middle = (top + bottom) / 2.0
    if pointing_right:
        outlined_polygon(image, [(left, top), (right, middle), (left, bottom)], BLUE)
    else:
        outlined_polygon(image, [(right, top), (left, middle), (right, bottom)], BLUE)


def bar(image, left, width=4, colour=BLUE, top=6, bottom=26):
    outlined_polygon(image, [(left, top), (left + width, top), (left + width, bottom), (left, bottom)], colour)


def play_reverse():
    image = canvas()
    outlined_polygon(image, [(23, 5), (5, 16), (23, 27)], BLUE)
    save(image, "play_reverse.png")


def step_forward():
    image = canvas()
    triangle(image, 7, 21)
    bar(image, 22)
    save(image, "step_forward.png")


def step_reverse():
    image = canvas()
    bar(image, 6)
    triangle(image, 11, 25, pointing_right=False)
    save(image, "step_reverse.png")


def jump_to_start():
    image = canvas()
    bar(image, 3)
    triangle(image, 8, 18, pointing_right=False)
    triangle(image, 17, 27, pointing_right=False)
    save(image, "jump_to_start.png")


def jump_to_end():
    image = canvas()
    triangle(image, 5, 15)
    triangle(image, 14, 24)
    bar(image, 25)
    save(image, "jump_to_end.png")


def event_flag(image, x):
    # A small red pennant on a staff: the jump stops at event marks.
    cv2.line(image, p(x, 3), p(x, 29), bgra((60, 60, 60)), SCALE, cv2.LINE_AA)
    outlined_polygon(image, [(x, 3), (x + 7, 6), (x, 9)], (220, 40, 40), (120, 20, 20))


def jump_to_prev_event():
    image = canvas()
    event_flag(image, 4)
    triangle(image, 9, 19, pointing_right=False, top=10)
    triangle(image, 18, 28, pointing_right=False, top=10)
    save(image, "jump_to_prev_event.png")


def jump_to_next_event():
    image = canvas()
    triangle(image, 3, 13, top=10)
    triangle(image, 12, 22, top=10)
    event_flag(image, 25)
    save(image, "jump_to_next_event.png")


def jump_to_trig():
    # The trigger frame: an amber marker between two arrows pointing at it.
    image = canvas()
    triangle(image, 2, 11, top=9, bottom=23)
    triangle(image, 21, 30, pointing_right=False, top=9, bottom=23)
    bar(image, 13.5, width=5, colour=(240, 150, 20), top=4, bottom=28)
    save(image, "jump_to_trig.png")


def goto_time():
    # A clock face with an arrow: jump to a time.
    image = canvas()
    cv2.circle(image, p(15, 16), 12 * SCALE, bgra((250, 250, 250)), -1, cv2.LINE_AA)
    cv2.circle(image, p(15, 16), 12 * SCALE, bgra((40, 40, 40)), SCALE, cv2.LINE_AA)
    cv2.line(image, p(15, 16), p(15, 8), bgra((40, 40, 40)), 2 * SCALE, cv2.LINE_AA)
    cv2.line(image, p(15, 16), p(21, 16), bgra((40, 40, 40)), 2 * SCALE, cv2.LINE_AA)
    outlined_polygon(image, [(20, 22), (30, 26), (20, 30)], BLUE)
    save(image, "goto_time.png")


def trash():
    image = canvas()
    grey, dark = (170, 175, 185), (60, 60, 70)
    outlined_polygon(image, [(12, 3), (20, 3), (20, 6), (12, 6)], grey, dark)
    outlined_polygon(image, [(5, 6), (27, 6), (27, 9), (5, 9)], grey, dark)
    outlined_polygon(image, [(7, 9), (25, 9), (23, 29), (9, 29)], grey, dark)
    for x in (12, 16, 20):
        cv2.line(image, p(x, 12), p(x, 26), bgra(dark), SCALE, cv2.LINE_AA)
    save(image, "trash.png")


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


def sync_clip():
    # Two clip brackets, one above the other, joined by a double arrow: the active camera's clip
    # copied to the others. 16 x 16, for the multi-camera dock's tool button.
    image = canvas()
    for top in (3, 19):
        outlined_polygon(image, [(5, top), (27, top), (27, top + 10), (5, top + 10)], (70, 140, 220), (30, 60, 110))
        bar(image, 15, width=3, colour=(240, 150, 20), top=top + 1, bottom=top + 9)
    cv2.line(image, p(16, 13.5), p(16, 18.5), bgra((40, 40, 40)), 2 * SCALE, cv2.LINE_AA)
    small = cv2.resize(image, (16, 16), interpolation=cv2.INTER_AREA)
    cv2.imwrite("sync_clip_16.png", small)


def main():
    sync_clip()
    pause()
    play_forward()
    play_reverse()
    step_forward()
    step_reverse()
    jump_to_start()
    jump_to_end()
    jump_to_prev_event()
    jump_to_next_event()
    jump_to_trig()
    goto_time()
    trash()
    dearm()
    detrigger()
    battery(0, False, "batteryNotThere.png", missing=True)
    for level, name in ((5, "battery5"), (12, "battery6to15"), (35, "battery25to50"), (55, "battery50"),
                        (75, "battery75"), (100, "battery100")):
        battery(level, False, name + ".png")
        battery(level, True, name + "Charging.png")


if __name__ == "__main__":
    main()
