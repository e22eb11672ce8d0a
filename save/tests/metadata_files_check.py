#!/usr/bin/env python3
"""Checks the metadata files of one save against the crafted capture record of the save-output tests,
independently of the program's code: the metadata text through configparser, the 49-byte X_CFG
record through struct, and the XML document through ElementTree, its frames decoded from the
per-frame file with struct."""
import argparse
import configparser
import struct
import sys
import xml.etree.ElementTree as ET

# The crafted record (OutputsTestSupport.cpp).
FPS, SHUTTER, FRAMES, FIRST_INDEX, TRIGGER_INDEX, BIT_MODE = 1000, 500, 4096, 1000, 5, 48
TRIGGER_FRAME = (TRIGGER_INDEX - FIRST_INDEX) % FRAMES  # 3101


def split_seconds(s):
    years, r = divmod(s, 31536000)
    day, r = divmod(r, 86400)
    return years, day + 1, r // 3600, (r % 3600) // 60, r % 60


def time_text(seconds, microseconds):
    return "%02d:%03d:%02d:%02d:%02d.%06d" % (split_seconds(seconds) + (microseconds,))


def gain_text(g):
    return "%d.%03d" % (g >> 8, ((g & 0xFF) * 10000 // 256 + 5) // 10)


def check_text(path, first, last, codec_lines, gains):
    parser = configparser.ConfigParser(interpolation=None)
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    assert parser.sections() == ["Image", "Camera", "Record", "Normalization"], parser.sections()
    image = parser["Image"]
    assert image["frame_count"] == str(last - first + 1), image["frame_count"]
    assert image["start_frame"] == str(first) and image["end_frame"] == str(last)
    assert image["trigger_frame"] == str(TRIGGER_FRAME), image["trigger_frame"]
    assert image["bit_mode"] == "11:0" and image["width"] == "1280" and image["height"] == "1024"
    assert image["comment"] == "run 7 & <rig> 100% \u00fc", image["comment"]
    assert image["time_stamp"] == "00:002:01:01:01.001500", image["time_stamp"]
    assert parser["Camera"]["camera_name"] == "Bench \u00e9t\u00e9"
    assert parser["Record"]["fps"] == str(FPS)
    norm = parser["Normalization"]
    for colour, value in zip(("red", "green", "blue"), gains):
        text = norm[colour + "_gain"]
        assert abs(float(text) - value / 256.0) < 0.001, (colour, text, value)
    # The codec lines are indented like every key of the text, so configparser reads them as keys of
    # the last group (a reader that folds them into the last value sees the same lines).
    codec = ["%s=%s" % item for item in list(norm.items())[-len(codec_lines):]] if codec_lines else []
    folded = norm["blue_offset"].split("\n")[1:]
    assert codec == codec_lines or folded == codec_lines, (codec, folded)


def check_cfg(path):
    with open(path, "rb") as f:
        data = f.read()
    assert len(data) == 49, len(data)
    zero, fps, percent, trigger, shutter, frames, pixel = struct.unpack_from("<B6I", data, 0)
    assert (zero, fps, trigger, shutter, frames, pixel) == (0, FPS, TRIGGER_FRAME + 1, SHUTTER * 1000, FRAMES,
                                                            BIT_MODE), (zero, fps, trigger, shutter, frames, pixel)
    assert percent == ((TRIGGER_FRAME + 1) * 100 + FRAMES // 2) // FRAMES, percent
    assert data[25:] == bytes(24)


def frame_records(pm_path, older):
    with open(pm_path, "rb") as f:
        data = f.read()
    size, fmt = (32, ">8I") if older else (64, "<16I")
    return [struct.unpack_from(fmt, data, k * size) for k in range(len(data) // size)]


def check_xml(path, pm_path, older, first, last, gains, frames_expected, crafted_frame):
    root = ET.parse(path).getroot()
    assert root.tag == "TervikMetadata"
    assert [c.tag for c in root] == ["capture", "frames"], [c.tag for c in root]
    capture = root.find("capture")
    assert capture.get("version") == "1.0"
    assert [c.tag for c in capture] == ["image", "camera", "record", "normalization"]
    image = capture.find("image")
    assert [c.tag for c in image] == ["frame_count", "start_frame", "end_frame", "bit_mode", "sensor_options",
                                      "roi", "trigger", "comment"]
    assert image.findtext("frame_count") == str(last - first + 1)
    assert image.findtext("bit_mode") == "11:0" and image.findtext("sensor_options") == "bin2x:subs1x"
    assert [image.findtext("roi/" + k) for k in ("x", "y", "width", "height")] == ["8", "16", "1280", "1024"]
    assert image.findtext("trigger/frame") == "3101", image.findtext("trigger/frame")
    assert image.findtext("trigger/time") == "00:002:01:01:01.001500", image.findtext("trigger/time")
    assert image.findtext("comment") == "run 7 & <rig> 100% \u00fc"
    camera = capture.find("camera")
    assert [c.tag for c in camera] == ["make", "model", "fpga_rev", "software_version", "mac_address",
                                       "camera_name", "sensor_type"]
    assert camera.findtext("model") == ("WD2000" if older else "TS5-2560")
    assert camera.findtext("fpga_rev") == "0x1a2b" and camera.findtext("mac_address") == "02:53:56:00:00:0c"
    assert camera.findtext("sensor_type") == "C5MN" and camera.findtext("camera_name") == "Bench \u00e9t\u00e9"
    record = capture.find("record")
    assert [(c.tag, c.text) for c in record] == [("fps", "1000"), ("shutter_speed", "500"), ("multi_slope", "3:4"),
                                                 ("sync_in", "0xa"), ("sync_out", "0x1f")], [(c.tag, c.text) for c in record]
    norm = capture.find("normalization")
    assert [c.tag for c in norm] == ["red_balance", "green_balance", "blue_balance", "brightness", "contrast", "gamma",
                                     "sensor_gain", "red_gain", "green_gain", "blue_gain", "red_matrix",
                                     "green_matrix", "blue_matrix"]
    assert [norm.findtext(k + "_gain") for k in ("red", "green", "blue")] == [gain_text(g) for g in gains]
    assert norm.findtext("red_matrix") == "[4096,-200,7]" and norm.findtext("green_matrix") == "[16,4000,-1]"

    frames = root.find("frames").findall("frame")
    assert len(frames) == frames_expected, (len(frames), frames_expected)
    records = frame_records(pm_path, older)
    for k, frame in enumerate(frames):
        w = records[k]
        expected = [("number", str(first + k)), ("hw_number", str(w[3])), ("irig", str(w[1] >> 31)),
                    ("sync_mode", str((w[1] >> 24) & 3)), ("time_state", str((w[1] >> 20) & 7)),
                    ("markers", "0x%04x" % (w[2] & 0xFFFF)), ("time", time_text(w[0], w[1] & 0xFFFFF)),
                    ("vtrig_area", str(w[7] & 0x1FFFF)), ("vtrig_flags", str((w[7] >> 20) & 3))]
        got = [(c.tag, c.text) for c in frame]
        assert got == expected, (k, got, expected)
    # The frame whose record's word 1 is 0x83100005, read without the decoding above.
    if crafted_frame >= 0:
        assert records[crafted_frame][1] == 0x83100005, hex(records[crafted_frame][1])
        crafted = {c.tag: c.text for c in frames[crafted_frame]}
        assert (crafted["irig"], crafted["sync_mode"], crafted["time_state"]) == ("1", "3", "1"), crafted
        assert crafted["time"].endswith(".000005"), crafted["time"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--txt")
    p.add_argument("--cfg")
    p.add_argument("--pm")
    p.add_argument("--xml")
    p.add_argument("--older", type=int, default=0)
    p.add_argument("--first", type=int, required=True)
    p.add_argument("--last", type=int, required=True)
    p.add_argument("--codec", default="", help="codec lines joined by '|'")
    p.add_argument("--gains", default="256,384,261", help="red,green,blue gains of the text and XML")
    p.add_argument("--frames", type=int, default=-1, help="frame elements expected (default: the range)")
    p.add_argument("--crafted-frame", type=int, default=0,
                   help="the frame element whose record's word 1 is 0x83100005 (-1: none)")
    a = p.parse_args()
    gains = [int(g, 0) for g in a.gains.split(",")]
    if a.txt:
        check_text(a.txt, a.first, a.last, a.codec.split("|") if a.codec else [], gains)
    if a.cfg:
        check_cfg(a.cfg)
    if a.xml:
        frames = a.frames if a.frames >= 0 else a.last - a.first + 1
        check_xml(a.xml, a.pm, bool(a.older), a.first, a.last, gains, frames, a.crafted_frame)
    print("metadata files as expected")
    return 0


if __name__ == "__main__":
    sys.exit(main())
