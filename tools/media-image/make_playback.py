#!/usr/bin/python3
"""Writes recordings for the playback windows' tests into a folder, and playback.json saying what
was written.

Every frame is 128x64 grey: rows 0-15 carry the frame number as a bit row (16 bits, most
significant first, 8 pixels a bit, 255 set and 0 clear), rows 16-63 the grey level
16 + (n * 7) % 224.

  clip.AVI (+ clip.txt, clip.pm)   MJPG (JPEGs by ffmpeg, the AVI by the video library), frames 100-159, trigger 150, newer camera,
                                   64-byte little-endian records with marker words
  old/clip.avi (+ .txt, .pm)       the same frames, older camera, 32-byte big-endian records
  seq_bmp/                         flat BMP sequence 10, 11, 13 (gap at 12), no metadata
  seq_tif/img0000, img0001/        TIF sequence 29998-30001 in subfolders, older camera metadata
  seq_jpg/                         flat JPEG sequence 0-19 with newer camera metadata
  photo.jpg, still.bmp             single stills
  incomplete.avi (+ .incomplete.txt), movie.jpeg, picture.tiff   refusals
  events_N/                        one JPEG and metadata of N frames with 64-byte records whose
                                   frames 4998-5001 and 9999 on have channel 0 high
  corrupt/clip.avi (+ .txt, .pm)   clip.AVI whose frame 105 (index 5) cannot be decoded
  record32_newer/                  an AVI of newer-camera metadata whose .pm holds 32-byte
                                   big-endian records

Usage: make_playback.py <folder> <video-samples program>
"""

import json
import os
import struct
import subprocess
import sys
import tempfile

W, H = 128, 64
T0 = 26 * 31536000 + 41 * 86400 + 13 * 3600 + 7 * 60 + 9  # 26:042:13:07:09
FPS = 30
AVI_WRITER = None


def grey(n):
    return 16 + (n * 7) % 224


def pixels(n):
    rows = []
    bits = [(n >> (15 - k)) & 1 for k in range(16)]
    top = bytes(255 if bits[x // 8] else 0 for x in range(W))
    body = bytes([grey(n)]) * W
    for y in range(H):
        rows.append(top if y < 16 else body)
    return rows


def write_pgm(path, n):
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (W, H))
        for row in pixels(n):
            f.write(row)


def write_bmp(path, n):
    palette = b"".join(bytes([i, i, i, 0]) for i in range(256))
    stride = (W + 3) & ~3
    data = b"".join(row + b"\0" * (stride - W) for row in reversed(pixels(n)))
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + data)


def write_tif(path, n):
    data = b"".join(pixels(n))
    entries = [
        (256, 3, 1, W), (257, 3, 1, H), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
        (273, 4, 1, 8), (277, 3, 1, 1), (278, 3, 1, H), (279, 4, 1, len(data)),
    ]
    ifd_offset = 8 + len(data)
    out = b"II*\0" + struct.pack("<I", ifd_offset) + data
    out += struct.pack("<H", len(entries))
    for tag, typ, count, value in entries:
        if typ == 3:
            out += struct.pack("<HHIHH", tag, typ, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, typ, count, value)
    out += struct.pack("<I", 0)
    with open(path, "wb") as f:
        f.write(out)


def ffmpeg(args):
    subprocess.run(["ffmpeg", "-v", "error", "-y"] + args, check=True)


def write_jpeg(path, n, tmp):
    pgm = os.path.join(tmp, "one.pgm")
    write_pgm(pgm, n)
    ffmpeg(["-i", pgm, "-q:v", "1", "-pix_fmt", "yuvj444p", path])


def write_avi(path, first, count, tmp):
    """An MJPG AVI through the video library's writer (video-samples --jpeg-avi), whose OpenDML
    index the program's reader needs (ffmpeg writes AVI 1.0 below 1 GiB)."""
    frames = os.path.join(tmp, "avi")
    os.makedirs(frames, exist_ok=True)
    for i in range(count):
        write_pgm(os.path.join(frames, "f%07d.pgm" % i), first + i)
    ffmpeg(["-i", os.path.join(frames, "f%07d.pgm"), "-q:v", "1", "-pix_fmt", "yuvj444p", "-start_number", "0",
            os.path.join(frames, "f%07d.jpg")])
    jpegs = [os.path.join(frames, "f%07d.jpg" % i) for i in range(count)]
    subprocess.run([AVI_WRITER, "--jpeg-avi", path, str(FPS), str(W), str(H)] + jpegs, check=True,
                   stdout=subprocess.DEVNULL)
    for name in os.listdir(frames):
        os.remove(os.path.join(frames, name))


def metadata_text(path, first, last, trigger, model, count=None):
    count = last - first + 1 if count is None else count
    text = f"""[Image]
\troi_x=0
\troi_y=0
\twidth={W}
\theight={H}
\tbit_mode=8:0
\tsensor_options=bin1x:subs1x
\tframe_count={count}
\ttrigger_frame={trigger}
\tstart_frame={first}
\tend_frame={last}
\ttime_stamp=26:042:13:07:09.000000
\tcomment=playback fixture

[Camera]
\tmake=Tervik
\tmodel={model}
\tsoftware_version=3.2.1
\tmac_address=00:11:22:aa:bb:cc
\tcamera_name=Fixture
\tsensor_type=MH3X

[Record]
\tfps={FPS}
\tshutter_speed=1000

[Normalization]
\tred_balance=4096
\tgreen_balance=4096
\tblue_balance=4096
\tsensor_gain=100
\traw=0
"""
    with open(path, "w") as f:
        f.write(text)


def frame_time(i):
    usec_total = i * 1000000 // FPS
    return T0 + usec_total // 1000000, usec_total % 1000000


def write_pm(path, first, count, length, words):
    """Records of count frames from frame first; words maps a frame to its marker word."""
    big = length == 32
    with open(path, "wb") as f:
        for i in range(count):
            sec, usec = frame_time(i)
            fields = (sec, usec, words.get(first + i, 0), first + i)
            f.write(struct.pack(">IIII" if big else "<IIII", *fields) + b"\0" * (length - 16))


def main():
    global AVI_WRITER
    out = sys.argv[1]
    AVI_WRITER = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    info = {"width": W, "height": H, "fps": FPS, "t0": T0}
    newer, older = "Pyrel X9", "WD-3000"
    # Channel 0 (bit 24) high from frame 110 to 113 with its edge (bit 16) at 110 and 114.
    markers = {f: 1 << 24 for f in range(110, 114)}
    markers[110] |= 1 << 16
    markers[114] = 1 << 16
    with tempfile.TemporaryDirectory() as tmp:
        write_avi(os.path.join(out, "clip.AVI"), 100, 60, tmp)
        metadata_text(os.path.join(out, "clip.txt"), 100, 159, 150, newer)
        write_pm(os.path.join(out, "clip.pm"), 100, 60, 64, markers)
        info["avi"] = {"file": "clip.AVI", "first": 100, "last": 159, "trigger": 150, "markers": {str(k): v for k, v in markers.items()}}

        os.makedirs(os.path.join(out, "old"), exist_ok=True)
        write_avi(os.path.join(out, "old", "clip.avi"), 100, 60, tmp)
        metadata_text(os.path.join(out, "old", "clip.txt"), 100, 159, 150, older)
        write_pm(os.path.join(out, "old", "clip.pm"), 100, 60, 32, markers)

        os.makedirs(os.path.join(out, "record32_newer"), exist_ok=True)
        write_avi(os.path.join(out, "record32_newer", "clip.avi"), 100, 60, tmp)
        metadata_text(os.path.join(out, "record32_newer", "clip.txt"), 100, 159, 150, newer)
        write_pm(os.path.join(out, "record32_newer", "clip.pm"), 100, 60, 32, markers)

        os.makedirs(os.path.join(out, "corrupt"), exist_ok=True)
        with open(os.path.join(out, "clip.AVI"), "rb") as f:
            avi = bytearray(f.read())
        at, frames = -1, 0
        while frames < 6:  # the sixth frame chunk (index 5): "00dc", its length, then the JPEG
            at = avi.index(b"00dc", at + 1)
            if avi[at + 8:at + 10] == b"\xff\xd8":
                frames += 1
        avi[at + 8:at + 10] = b"\0\0"
        with open(os.path.join(out, "corrupt", "clip.avi"), "wb") as f:
            f.write(avi)
        metadata_text(os.path.join(out, "corrupt", "clip.txt"), 100, 159, 150, newer)
        write_pm(os.path.join(out, "corrupt", "clip.pm"), 100, 60, 64, markers)

        seq = os.path.join(out, "seq_bmp")
        os.makedirs(seq, exist_ok=True)
        for n in (10, 11, 13):
            write_bmp(os.path.join(seq, "%07d.bmp" % n), n)
        info["seq_bmp"] = [10, 11, 13]

        seq = os.path.join(out, "seq_tif")
        for n in (29998, 29999, 30000, 30001):
            sub = os.path.join(seq, "img%04d" % ((n - 29998) // 30000 if n < 30000 else 1))
            os.makedirs(sub, exist_ok=True)
            write_tif(os.path.join(sub, "%07d.tif" % n), n)
        metadata_text(os.path.join(seq, "metadata.txt"), 29998, 30001, 29999, older)
        write_pm(os.path.join(seq, "metadata.pm"), 29998, 4, 32, {})
        info["seq_tif"] = [29998, 29999, 30000, 30001]

        seq = os.path.join(out, "seq_jpg")
        os.makedirs(seq, exist_ok=True)
        for n in range(20):
            write_jpeg(os.path.join(seq, "%07d.jpg" % n), n, tmp)
        metadata_text(os.path.join(seq, "metadata.txt"), 0, 19, 5, newer)
        write_pm(os.path.join(seq, "metadata.pm"), 0, 20, 64, {})
        info["seq_jpg"] = list(range(20))

        write_jpeg(os.path.join(out, "photo.jpg"), 7, tmp)
        write_bmp(os.path.join(out, "still.bmp"), 9)

        write_avi(os.path.join(out, "incomplete.avi"), 0, 3, tmp)
        with open(os.path.join(out, "incomplete.avi.incomplete.txt"), "w") as f:
            f.write("Video is incomplete.\n")
        for name in ("movie.jpeg", "picture.tiff"):
            with open(os.path.join(out, name), "wb") as f:
                f.write(b"\0" * 16)

        for total in (10000, 10001):
            folder = os.path.join(out, "events_%d" % total)
            os.makedirs(folder, exist_ok=True)
            write_jpeg(os.path.join(folder, "0000000.jpg"), 0, tmp)
            metadata_text(os.path.join(folder, "metadata.txt"), 0, total - 1, 0, newer, total)
            words = {f: 1 << 24 for f in list(range(4998, 5002)) + list(range(9999, total))}
            write_pm(os.path.join(folder, "metadata.pm"), 0, total, 64, words)
    with open(os.path.join(out, "playback.json"), "w") as f:
        json.dump(info, f, indent=1)


if __name__ == "__main__":
    main()
