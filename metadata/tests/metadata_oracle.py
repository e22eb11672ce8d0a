#!/usr/bin/python3
"""Test oracle for the metadata libraries (standard library only).

  getters RECORD START END        expected getter values (JSON) of the text made from RECORD
  recovery RECORD START END OUT   the 648-byte record rebuilt from that text
  make-pm OUT LEN ORDER COUNT     per-frame records (ORDER "<" or ">")
  make-xml OUT COUNT              metadata XML document with a BOM, CRLF, comments, a char reference
  pack-xml XML LEN ORDER OUT      the per-frame file built from the XML document's frames
  ini FILE                        the file as configparser reads it (JSON: section order, values)
"""
import configparser
import json
import struct
import sys
import xml.etree.ElementTree as ET

YEAR = 31536000
COLOUR = {0x58323143, 0x58363043, 0x58394843, 0x58334843, 0x47454E43, 0x4C313343, 0x414C3543}


def field(rec, off, width):
    return rec[off:off + width].split(b"\0", 1)[0].decode("latin-1")


def u(fmt, rec, off):
    return struct.unpack_from("<" + fmt, rec, off)[0]


def getters(rec, start, end):
    """What each getter gives for the text that the writer makes from rec (14.108 then 11.104)."""
    s, ns = u("I", rec, 240), u("I", rec, 244)
    usec = (ns + 500) // 1000
    s += usec // 1000000
    usec %= 1000000
    t = u("I", rec, 236)
    if u("I", rec, 644) == 0:
        first = u("I", rec, 232)
        t = t - first if first <= t else (t + u("I", rec, 224) - first) & 0xFFFFFFFF
    sensor = u("I", rec, 156)
    # The sensor type text is the four bytes lowest first; the getter reads them back the same way.
    binning, subs = rec[416], rec[417]
    mac = ":".join("%02x" % b for b in rec[128:134])
    gain = u("H", rec, 424)
    bit_mode = rec[134]
    bits = {16: (7, 0), 17: (8, 1), 18: (9, 2), 19: (10, 3), 20: (11, 4), 32: (9, 0), 33: (10, 1),
            35: (11, 2), 48: (11, 0)}[bit_mode]
    matrix = []
    for row, off in ((264, 436), (276, 440), (288, 444)):
        vals = [struct.unpack_from("<h", rec, row + 4 * i)[0] for i in range(3)]
        matrix.append([struct.unpack_from("<h", rec, off)[0] / 4096] + [v / 4096 for v in vals])
    return {
        "camera_name": field(rec, 112, 16), "make": field(rec, 0, 32), "model": field(rec, 32, 32),
        "mac": mac, "software_version": field(rec, 80, 32), "sensor_type": sensor,
        "is_color": sensor in COLOUR, "is_vardo": "WD" in field(rec, 32, 32) or "JQ" in field(rec, 32, 32),
        "sensor_options": "bin%ux:subs%ux" % (binning, subs),
        "binning": (binning if binning in (2, 4) else 1) | (subs if subs in (2, 4) else 1) << 8,
        "comment": field(rec, 352, 64),
        "time_stamp_text": "%02u:%03u:%02u:%02u:%02u.%06u" % (s // YEAR, (s % YEAR) // 86400 + 1,
                                                               (s % 86400) // 3600, (s % 3600) // 60,
                                                               s % 60, usec),
        "time_stamp": s & 0xFFFFFFFF, "time_stamp_usec": usec,
        "bit_mode_text": "%d:%d" % (bits[0] + 1, bits[1] + 1), "bit_mode_code": bit_mode,
        "width": u("H", rec, 144), "height": u("H", rec, 146), "roi_x": u("H", rec, 140),
        "roi_y": u("H", rec, 142), "start_frame": start, "end_frame": end,
        "frame_count": end - start + 1, "trigger_frame": t, "shutter_speed": u("I", rec, 152),
        "fps": u("I", rec, 148), "sensor_gain": {44: 300, 144: 400}.get(gain, gain),
        "red_balance": u("i", rec, 300), "green_balance": u("i", rec, 304), "blue_balance": u("i", rec, 308),
        "matrix": matrix,
    }


def recovery(g):
    rec = bytearray(648)

    def text(off, width, s):
        b = s.encode("latin-1")[:width]
        rec[off:off + len(b)] = b

    text(0, 32, g["make"]); text(32, 32, g["model"]); text(80, 32, g["software_version"])
    text(112, 16, g["camera_name"])
    rec[128:134] = bytes(int(p, 16) for p in g["mac"].split(":"))
    rec[134] = g["bit_mode_code"]      # raw frames: the code of the bit mode
    struct.pack_into("<HHHHIII", rec, 140, g["roi_x"], g["roi_y"], g["width"], g["height"], g["fps"],
                     g["shutter_speed"], g["sensor_type"])
    struct.pack_into("<I", rec, 224, g["frame_count"])
    struct.pack_into("<II", rec, 232, g["start_frame"], g["trigger_frame"])
    struct.pack_into("<II", rec, 240, g["time_stamp"], g["time_stamp_usec"] * 1000)
    text(352, 64, g["comment"])
    struct.pack_into("<I", rec, 416, g["binning"])
    return bytes(rec)


def make_pm(out, length, order, count):
    with open(out, "wb") as f:
        for k in range(count):
            words = [0] * (length // 4)
            words[0] = YEAR + 86400 + 3661 + k // 4           # four frames per second
            words[1] = (0x400000 if k % 2 else 0) | (1 << 24) | (k % 4) * 250000 + 42
            words[2] = (0x81000000 if k % 3 == 0 else 0) | (k & 0xFFFF)
            words[3] = 1000 + k
            words[7] = 0x300000 | (k * 7 & 0x1FFFF)
            f.write(struct.pack(order + "%dI" % len(words), *words))


def make_xml(out, count):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<!-- per-frame metadata -->", "<TervikMetadata>",
             "  <capture><width>1280</width></capture>", "  <frames>"]
    for k in range(count):
        s = YEAR + 86400 + 3661 + k // 4
        us = (k % 4) * 250000 + 42
        t = "%02u:%03u:%02u:%02u:%02u.%06u" % (s // YEAR, (s % YEAR) // 86400 + 1, (s % 86400) // 3600,
                                               (s % 3600) // 60, s % 60, us)
        if k == 1:
            t = t.replace(":", "&#58;", 1)   # a character reference inside the time text
        lines.append("    <frame><number>%d</number><hw_number>%d</hw_number><irig>%d</irig>"
                     "<sync_mode>%d</sync_mode><time_state>%d</time_state><markers>0x%04x</markers>"
                     "<time>%s</time><vtrig_area>0</vtrig_area><vtrig_flags>0</vtrig_flags></frame>"
                     % (k, 5000 + k, k % 2, k % 4, k % 6, (k * 37) & 0xFFFF, t))
        if k == 0:
            lines.append("    <!-- a comment between frames -->")
    lines += ["  </frames>", "</TervikMetadata>"]
    with open(out, "wb") as f:
        f.write(b"\xef\xbb\xbf" + "\r\n".join(lines).encode("utf-8") + b"\r\n")


def parse_time(t):
    p = t.split(":")
    sec, _, frac = p[4].partition(".")
    return (int(p[0]) * YEAR + int(p[1]) * 86400 - 86400 + int(p[2]) * 3600 + int(p[3]) * 60
            + int(sec)) & 0xFFFFFFFF, int(frac or 0)


def pack_xml(path, length, order, out):
    root = ET.parse(path).getroot()
    data = bytearray()
    for fr in root.find("frames").findall("frame"):
        s, us = parse_time(fr.findtext("time"))
        words = [0] * (length // 4)
        words[0], words[1] = s, us
        words[2] = int(fr.findtext("markers"), 16)
        words[3] = int(fr.findtext("number"))
        data += struct.pack(order + "4I", *words[:4]) + bytes(length - 16)
    open(out, "wb").write(bytes(data))


def ini(path):
    cp = configparser.ConfigParser(interpolation=None)
    cp.optionxform = str
    with open(path, encoding="utf-8") as f:
        cp.read_file(f)
    return {"sections": cp.sections(),
            "keys": {s: list(cp[s].keys()) for s in cp.sections()},
            "values": {s: dict(cp[s]) for s in cp.sections()}}


def main(argv):
    cmd = argv[1]
    if cmd == "getters":
        rec = open(argv[2], "rb").read()
        print(json.dumps(getters(rec, int(argv[3]), int(argv[4]))))
    elif cmd == "recovery":
        rec = open(argv[2], "rb").read()
        open(argv[5], "wb").write(recovery(getters(rec, int(argv[3]), int(argv[4]))))
    elif cmd == "make-pm":
        make_pm(argv[2], int(argv[3]), argv[4], int(argv[5]))
    elif cmd == "make-xml":
        make_xml(argv[2], int(argv[3]))
    elif cmd == "pack-xml":
        pack_xml(argv[2], int(argv[3]), argv[4], argv[5])
    elif cmd == "ini":
        print(json.dumps(ini(argv[2])))
    else:
        raise SystemExit("unknown command " + cmd)


if __name__ == "__main__":
    main(sys.argv)
