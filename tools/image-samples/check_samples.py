#!/usr/bin/python3
"""Checks the files of image-samples with real readers.

usage: check_samples.py <image-samples program> [<golden text> <golden record>]

Each tool is judged by what it prints and writes, never by its exit code (the LibRaw tools exit 0
on files they cannot open). Standard library only.
"""
import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

failures = []


def fail(name, text):
    failures.append(f"{name}: {text}")


def run(args, cwd=None):
    return subprocess.run(args, capture_output=True, cwd=cwd)


def pattern(x, y, c, bits):
    if bits == 16:
        return ((x * 37 + y * 101 + c * 4099) * 13) & 0xFFFF
    return (x * 3 + y * 7 + c * 50) & 0xFF


def expected_pixels(w, h, samples, bits, order=None):
    """Rows top to bottom without padding, as ImageMagick hands them out."""
    out = bytearray()
    order = order or list(range(samples))
    for y in range(h):
        for x in range(w):
            for c in order:
                v = pattern(x, y, c, bits)
                out += struct.pack("<H", v) if bits == 16 else bytes([v])
    return bytes(out)


def magick_pixels(path, fmt, sixteen=False):
    args = ["convert", path]
    if sixteen:
        args += ["-depth", "16", "-endian", "LSB"]
    else:
        args += ["-depth", "8"]
    return run(args + [fmt + ":-"]).stdout


FOURCC_BYTES = {"Y8": 1, "BYR1": 1, "BYR2": 2, "Y16": 2, "RGB2": 3, "ARGB": 3}
CFA_SENSORS = {"AL5C", "X21C", "X3HC", "X60C", "X9HC"}
CALIBRATED = {"AL5C", "X9HC"}
SENSOR_NAMES = {0x414C3543: "AL5C", 0x58394843: "X9HC", 0x58334843: "X3HC", 0x4C313343: "L13C"}


def expected_tags(kind, fourcc, w, h, header, sensor):
    rgb = fourcc in ("RGB2", "ARGB")
    bpp = FOURCC_BYTES[fourcc]
    tags = [
        (254, "LONG", 1, "0"), (255, "SHORT", 1, "1"), (256, "SHORT", 1, str(w)), (257, "SHORT", 1, str(h)),
        (258, "SHORT", 3, "8 8 8") if rgb else (258, "SHORT", 1, "16" if bpp == 2 else "8"),
        (259, "SHORT", 1, "1"),
        (262, "SHORT", 1, "32803" if kind == "dng" else ("2" if rgb else "1")),
        (266, "SHORT", 1, "1"),
        (270, "ASCII", 64, None),
        (271, "ASCII", 7, "Tervik\\0"), (272, "ASCII", 9, "Pyrel X9\\0"),
        (273, "LONG", 1, str(header)), (274, "SHORT", 1, "1"), (277, "SHORT", 1, "3" if rgb else "1"),
        (278, "LONG", 1, str(h)), (279, "LONG", 1, str(w * h * bpp)),
        (282, "RATIONAL", 1, "100"), (283, "RATIONAL", 1, "100"), (284, "SHORT", 1, "1"), (296, "SHORT", 1, "2"),
    ]
    if kind == "dng":
        name = SENSOR_NAMES[sensor]
        # The filter-pattern rows go together: a sensor without a pattern gets none of them.
        if name in CFA_SENSORS:
            tags += [(33421, "SHORT", 2, "2 2"), (33422, "BYTE", 4, "0x1 00 0x2 0x1")]
        # The samples' record has a shutter speed, so the Exif directory with the exposure time is there.
        tags += [(34665, "LONG", 1, None)]
        tags += [(50706, "BYTE", 4, "0x1 0x1 00 00"), (50708, "ASCII", 9, "Pyrel X9\\0")]
        if name in CFA_SENSORS:
            tags += [(50710, "BYTE", 3, "00 0x1 0x2"), (50711, "SHORT", 1, "1")]
        if name in CALIBRATED:
            tags += [(50721, "SRATIONAL", 9, None), (50722, "SRATIONAL", 9, None)]
        tags += [(50728, "RATIONAL", 3, "1 0.75 1.5"), (50778, "SHORT", 1, "17" if name in CALIBRATED else "0")]
        if name in CALIBRATED:
            tags.append((50779, "SHORT", 1, "21"))
    return tags


TIFFDUMP_LINE = re.compile(r"^\S+ \((\d+)\)(?: \(0x[0-9a-f]+\))? (\w+) \(\d+\) (\d+)<(.*)>$")


def check_tiffdump(name, path, tags):
    out = run(["tiffdump", path]).stdout.decode(errors="replace").splitlines()
    found = []
    for line in out:
        m = TIFFDUMP_LINE.match(line.strip()) or re.match(r"^(\d+) \(0x[0-9a-f]+\) (\w+) \(\d+\) (\d+)<(.*)>$", line.strip())
        if m:
            found.append((int(m.group(1)), m.group(2), int(m.group(3)), m.group(4)))
    if [t[0] for t in found] != [t[0] for t in tags]:
        fail(name, f"tiffdump tags {[t[0] for t in found]} expected {[t[0] for t in tags]}")
        return
    for (tag, typ, count, value), (etag, etyp, ecount, evalue) in zip(found, tags):
        if (typ, count) != (etyp, ecount) or (evalue is not None and value != evalue):
            fail(name, f"tiffdump tag {tag}: {typ} {count}<{value}> expected {etyp} {ecount}<{evalue}>")


def check_tiffinfo(name, path):
    r = run(["tiffinfo", path])
    if r.stderr.strip():
        fail(name, "tiffinfo: " + r.stderr.decode(errors="replace").strip())
    if b"Image Width" not in r.stdout:
        fail(name, "tiffinfo shows no directory")


def check_exiftool(name, path):
    out = run(["exiftool", "-validate", "-warning", "-a", path]).stdout.decode(errors="replace")
    lines = [l for l in out.splitlines() if ":" in l and not l.startswith("=")]
    if not any(re.match(r"^Validate\s+: OK$", l) for l in lines) or len(lines) != 1:
        fail(name, "exiftool: " + out.strip())


def check_bmp(name, path, fourcc, w, h, header):
    data = open(path, "rb").read()
    depth = 24 if fourcc == "RGB2" else 8
    sig, size, offset, dib, width, height, planes, bits = struct.unpack_from("<2sI4xIIiiHH", data, 0)
    if (sig, size, offset, dib, width, height, planes, bits) != (b"BM", len(data), header, 40, w, -h, 1, depth):
        fail(name, f"BMP header {sig, size, offset, dib, width, height, planes, bits}")
    if depth == 8:
        got, want = magick_pixels(path, "gray"), expected_pixels(w, h, 1, 8)
    else:
        got, want = magick_pixels(path, "bgr"), expected_pixels(w, h, 3, 8, order=[2, 1, 0])
    if got != want:
        fail(name, f"ImageMagick pixels differ ({len(got)} bytes, expected {len(want)})")


def check_planar(name, path, fourcc, w, h):
    """A reader of the planar layout: "Y8"/"NV" header of 54 bytes, rows of exactly w bytes."""
    data = open(path, "rb").read()
    sig, size, offset, dib, width, height, planes, bits, comp, image = struct.unpack_from("<2sI4xIIiiHHII", data, 0)
    want_sig = b"NV" if fourcc == "NV12" else b"Y8"
    if (sig, offset, dib, width, height, planes, bits, comp, image) != (want_sig, 54, 40, w, h, 1, 8, 0, (w + 3) // 4 * 4 * h):
        fail(name, f"planar header {sig, offset, dib, width, height, planes, bits, comp, image}")
    if size != image + 54:
        fail(name, f"planar file size field {size}")
    luma = data[54:54 + w * h]
    if luma != expected_pixels(w, h, 1, 8):
        fail(name, "planar luma differs")
    if fourcc == "NV12":
        chroma_at = 54 + (w * h + 63) // 64 * 64
        chroma = data[chroma_at:]
        want = bytes(pattern(i % w, i // w, 1, 8) for i in range(w * h // 2))
        if chroma != want:
            fail(name, "planar chroma differs")
    elif len(data) != 54 + w * h:
        fail(name, f"planar Y8 file of {len(data)} bytes")


def check_tiff(name, path, fourcc, w, h, header, sensor):
    check_tiffinfo(name, path)
    check_tiffdump(name, path, expected_tags("tiff", fourcc, w, h, header, sensor))
    check_exiftool(name, path)
    if fourcc in ("RGB2", "ARGB"):
        got, want = magick_pixels(path, "rgb"), expected_pixels(w, h, 3, 8)
    elif FOURCC_BYTES[fourcc] == 2:
        got, want = magick_pixels(path, "gray", sixteen=True), expected_pixels(w, h, 1, 16)
    else:
        got, want = magick_pixels(path, "gray"), expected_pixels(w, h, 1, 8)
    if got != want:
        fail(name, f"ImageMagick pixels differ ({len(got)} bytes, expected {len(want)})")


def libraw(tool, path, work):
    """Runs a LibRaw tool on a copy and moves the <file>.tiff it writes aside."""
    copy = os.path.join(work, "input.dng")
    shutil.copy(path, copy)
    out = copy + ".tiff"
    if os.path.exists(out):
        os.remove(out)
    r = run([tool, "-T", copy], cwd=work)
    kept = None
    if os.path.exists(out):
        kept = os.path.join(work, tool + ".tiff")
        shutil.move(out, kept)
    return r, kept


def check_dng(name, path, fourcc, w, h, header, sensor, work):
    check_tiffinfo(name, path)
    check_tiffdump(name, path, expected_tags("dng", fourcc, w, h, header, sensor))
    check_exiftool(name, path)
    sensor_name = SENSOR_NAMES[sensor]
    info = run(["raw-identify", "-v", path]).stdout.decode(errors="replace")
    lines = info.splitlines()
    if sensor_name in CFA_SENSORS:
        wants = [" DNG Version: 1.1.0.0", "Filter pattern: GRBG", "Raw colors: 3"]
        if sensor_name in CALIBRATED:
            wants += ["DNG Illuminant 1: Illuminant A", "DNG Illuminant 2: D65", "As shot", "DNG color matrix 1:"]
        for want in wants:
            if not any(l.startswith(want) or l.strip().startswith(want.strip()) for l in lines):
                fail(name, f"raw-identify: no line {want!r}")
        shot = [l for l in lines if l.strip().startswith("As shot")]
        if shot and shot[0].split()[2:5] != ["1", "1.33333", "0.666667"]:
            fail(name, f"raw-identify: {shot[0].strip()}")
        if sensor_name in CALIBRATED:
            matrices = {"AL5C": [[4147611, -3177126, 1280800, 604786, 672470, 1472050, 642802, -464921, 2194860],
                                 [1535455, -939435, 461885, -199054, 1299811, 1010972, 204644, 39099, 2471398]],
                        "X9HC": [[1935095, -1336608, 258587, 92717, 700611, 185668, 132150, 59925, 592171],
                                 [1106254, -665550, 169537, -248305, 1105162, 526740, 71474, 133642, 1788906]]}
            for k in (1, 2):
                at = lines.index(f"DNG color matrix {k}:") if f"DNG color matrix {k}:" in lines else -1
                values = " ".join(lines[at + 1:at + 4]).split() if at >= 0 else []
                want = [v / 1e6 for v in matrices[sensor_name][k - 1]]
                # LibRaw reads the values as floats and prints 4 decimals.
                if len(values) != 9 or any(abs(float(a) - b) > 0.00015 for a, b in zip(values, want)):
                    fail(name, f"raw-identify matrix {k}: {values} expected {want}")
        elif any(l.startswith("DNG color matrix") for l in lines):
            fail(name, "raw-identify shows colour matrices for an uncalibrated sensor")
    else:
        if "Raw colors: 1" not in lines:
            fail(name, "raw-identify: no line 'Raw colors: 1'")
    # unprocessed_raw gives back our pixels, 8-bit samples widened to 16 bits.
    r, out = libraw("unprocessed_raw", path, work)
    if out is None:
        fail(name, "unprocessed_raw wrote no file: " + r.stdout.decode(errors="replace").strip())
    else:
        got = magick_pixels(out, "gray", sixteen=True)
        want = expected_pixels(w, h, 1, 16 if fourcc == "BYR2" else 8)
        if fourcc == "BYR1":
            want = b"".join(struct.pack("<H", b) for b in want)
        if got != want:
            fail(name, f"unprocessed_raw pixels differ ({len(got)} bytes)")
    r, out = libraw("dcraw_emu", path, work)
    if out is None:
        fail(name, "dcraw_emu wrote no file: " + r.stdout.decode(errors="replace").strip())
    else:
        dims = run(["identify", "-format", "%w %h", out]).stdout.decode().split()
        colours = 3 if sensor_name in CFA_SENSORS else 1
        if dims != [str(w), str(h)] or os.path.getsize(out) < w * h * colours:
            fail(name, f"dcraw_emu output {dims}, {os.path.getsize(out)} bytes")


def check_metadata(name, text_path, record_path, start, end):
    """The metadata text against the record's fields, read with configparser and struct."""
    rec = open(record_path, "rb").read()
    parser = configparser.ConfigParser(interpolation=None)
    parser.read_string(open(text_path, encoding="latin-1").read())
    if parser.sections() != ["Image", "Camera", "Record", "Normalization"]:
        fail(name, f"groups {parser.sections()}")
        return
    u16 = lambda o: struct.unpack_from("<H", rec, o)[0]
    u32 = lambda o: struct.unpack_from("<I", rec, o)[0]
    i32 = lambda o: struct.unpack_from("<i", rec, o)[0]
    s16 = lambda o: struct.unpack_from("<h", rec, o)[0]
    txt = lambda o, n: rec[o:o + n].split(b"\0")[0].decode("latin-1")
    def gain(g):
        whole, frac = g >> 8, ((((g & 0xFF) * 10000) >> 8) + 5) // 10
        return f"{whole}.0" if frac == 0 else f"{whole}.{frac:03d}"
    first, trigger, frames = u32(232), u32(236), u32(224)
    t = trigger if u32(644) else (trigger - first if first <= trigger else trigger + frames - first)
    want = {
        ("Image", "roi_x"): str(u16(140)), ("Image", "width"): str(u16(144)), ("Image", "height"): str(u16(146)),
        ("Image", "frame_count"): str(end - start + 1), ("Image", "trigger_frame"): str(t),
        ("Image", "start_frame"): str(start), ("Image", "end_frame"): str(end),
        ("Image", "comment"): txt(352, 64), ("Camera", "make"): txt(0, 32), ("Camera", "model"): txt(32, 32),
        ("Camera", "fpga_rev"): f"0x{u32(136):08x}", ("Camera", "software_version"): txt(80, 32),
        ("Camera", "camera_name"): txt(112, 16), ("Camera", "sensor_type"): txt(156, 4).rjust(4),
        ("Camera", "mac_address"): ":".join(f"{b:02x}" for b in rec[128:134]),
        ("Record", "fps"): str(u32(148)), ("Record", "shutter_speed"): str(u32(152)),
        ("Record", "multi_slope"): f"{rec[312]}:{rec[313]}",
        ("Record", "trigger_setting"): f"{rec[314]}%" if rec[314] <= 100 else str(u32(348)),
        ("Record", "sync_in"): f"0x{rec[315]:x}", ("Record", "sync_out"): f"0x{rec[316]:x}",
        ("Normalization", "red_balance"): str(i32(300)), ("Normalization", "green_balance"): str(i32(304)),
        ("Normalization", "blue_balance"): str(i32(308)), ("Normalization", "gamma"): str(u16(434)),
        ("Normalization", "sensor_gain"): str(u16(424)), ("Normalization", "red_gain"): gain(u16(428)),
        ("Normalization", "green_gain"): gain(u16(430)), ("Normalization", "blue_gain"): gain(u16(432)),
        ("Normalization", "red_matrix"): "[%d,%d,%d]" % (s16(264), s16(268), s16(272)),
        ("Normalization", "green_matrix"): "[%d,%d,%d]" % (s16(276), s16(280), s16(284)),
        ("Normalization", "blue_matrix"): "[%d,%d,%d]" % (s16(288), s16(292), s16(296)),
        ("Normalization", "red_offset"): str(s16(436)), ("Normalization", "blue_offset"): str(s16(444)),
    }
    for (group, key), value in want.items():
        got = parser.get(group, key, fallback=None)
        # configparser strips surrounding blanks; the text keeps them.
        if got != value.strip():
            fail(name, f"[{group}] {key}={got!r} expected {value!r}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="image_samples_") as folder:
        r = run([program, folder])
        if r.returncode != 0:
            fail("image-samples", r.stderr.decode(errors="replace"))
        work = os.path.join(folder, "work")
        os.mkdir(work)
        entries = [l.split() for l in open(os.path.join(folder, "manifest.txt"))]
        if len(entries) != 30:
            fail("manifest", f"{len(entries)} files")
        for name, kind, fourcc, w, h, sensor, header in entries:
            path = os.path.join(folder, name)
            w, h, sensor, header = int(w), int(h), int(sensor), int(header)
            if kind == "bmp":
                check_bmp(name, path, fourcc, w, h, header)
            elif kind == "planar":
                check_planar(name, path, fourcc, w, h)
            elif kind == "tiff":
                check_tiff(name, path, fourcc, w, h, header, sensor)
            else:
                check_dng(name, path, fourcc, w, h, header, sensor, work)
        check_metadata("metadata.txt", os.path.join(folder, "metadata.txt"), os.path.join(folder, "record.pm"), 10, 19)
        zero, fps, percent, trigger, shutter, frames, fmt = struct.unpack(
            "<B6I24x", open(os.path.join(folder, "metadata.xcfg"), "rb").read())
        if (zero, fps, percent, trigger, shutter, frames, fmt) != (0, 1000, 20, 201, 500000, 1000, 17):
            fail("metadata.xcfg", str((zero, fps, percent, trigger, shutter, frames, fmt)))
    if len(sys.argv) > 3:
        check_metadata("golden text", sys.argv[2], sys.argv[3], 10, 19)
    for f in failures:
        print("FAIL", f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
