#!/usr/bin/python3
"""Reference forms of the raw-frame pixel passes, written plainly in Python.

  raw_oracle.py expand10 WIDTH HEIGHT SWAP IN OUT
  raw_oracle.py expand12 WIDTH HEIGHT HALVES IN OUT
  raw_oracle.py fpn BIT_MODE WIDTH HEIGHT FRAME CT GT OUT   (GT '-' for none)
  raw_oracle.py reduce WIDTH HEIGHT FRAME LUT OUT           (LUT '-' for none)
  raw_oracle.py cap OUT GEN WIDTH HEIGHT BIT_MODE COUNT SKIP START SEED FPN DATA_OFFSET [SENSOR]
      writes a CAP file (GEN old|new; DATA_OFFSET in bytes, 0 for right after the tables; older
      captures past 4 GiB - 512 continue in OUT-stem_1.cap, written sparse) and beside it
      OUT.frame<slot>.bin (the unpacked frames), OUT.pm.bin (the records in .pm order),
      OUT.ct.bin / OUT.gt.bin (the tables as applied) and OUT.json (what was written)
  raw_oracle.py cleanup IN OUT     the version clean-up of a 648-byte capture record
  raw_oracle.py longrec DIR        a long-record folder (see longrec below) with DIR/longrec.json
  raw_oracle.py batch FILE                                  (one command a line, words by spaces)

Packed input rows are whole words back to back; unpacked 16-bit and 8-bit rows are padded to
4 bytes with zeros, as the program keeps them.
"""
import sys

FPN = {0: (8, 0), 1: (8, 1), 2: (8, 2), 16: (8, 0), 17: (8, 1), 18: (8, 2), 19: (8, 3), 20: (8, 4),
       3: (10, 6), 32: (10, 6), 33: (10, 5), 35: (10, 4), 48: (12, 4)}


def pad4(n):
    return (n + 3) // 4 * 4


def expand(bits, width, height, flag, data):
    per = 3 if bits == 10 else 5
    wbytes = 4 if bits == 10 else 8
    words = (width + per - 1) // per
    out = bytearray(pad4(2 * width) * height)
    stride = pad4(2 * width)
    for y in range(height):
        for w in range(words):
            raw = data[(y * words + w) * wbytes:(y * words + w + 1) * wbytes]
            if bits == 10:
                v = int.from_bytes(raw, 'big' if flag else 'little')
                samples = [(v >> 20) & 0x3FF, (v >> 10) & 0x3FF, v & 0x3FF]
                scale = 64
            else:
                if flag:  # two little-endian 32-bit words, the more significant first
                    v = (int.from_bytes(raw[0:4], 'little') << 32) | int.from_bytes(raw[4:8], 'little')
                else:
                    v = int.from_bytes(raw, 'big')
                samples = [(v >> s) & 0xFFF for s in (48, 36, 24, 12, 0)]
                scale = 16
            for k, s in enumerate(samples):
                x = w * per + k
                if x < width:
                    out[y * stride + 2 * x:y * stride + 2 * x + 2] = (s * scale).to_bytes(2, 'little')
    return bytes(out)


def fpn(mode, width, height, frame, ct, gt):
    bits, shift = FPN[mode]
    ts = pad4(width)
    out = bytearray(frame)
    stride = pad4(width) if bits == 8 else pad4(2 * width)
    for y in range(height):
        for x in range(width):
            c = ct[y * ts + x]
            # 1 + g / 128 and its products with samples below 2^12 are exact in single precision.
            f = 1.0 if gt is None else 1.0 + gt[y * ts + x] / 128.0
            if bits == 8:
                p = out[y * stride + x]
                if p > 251:
                    continue
                d = c >> shift
                out[y * stride + x] = 0 if p < d else min(int(f * (p - d)), 255)
            else:
                at = y * stride + 2 * x
                p = int.from_bytes(out[at:at + 2], 'little')
                if p > 0xFDBF:
                    continue
                d = (c << shift) & 0xFFFF
                unit, limit, sat = (64, 1024, 0xFFC0) if bits == 10 else (16, 4096, 0xFFF0)
                if p < d:
                    r = 0
                else:
                    m = int(f * ((p - d) // unit))
                    r = m * unit if m < limit else sat
                out[at:at + 2] = r.to_bytes(2, 'little')
    return bytes(out)


def reduce(width, height, frame, lut):
    out = bytearray(pad4(width) * height)
    for y in range(height):
        for x in range(width):
            hi = frame[y * pad4(2 * width) + 2 * x + 1]
            out[y * pad4(width) + x] = lut[hi] if lut is not None else hi
    return bytes(out)


SPAN = 4294966784
EIGHT = (0, 1, 2, 16, 17, 18, 19, 20)


def stored_bits(mode):
    if mode in EIGHT:
        return 8
    return 10 if mode in (3, 32, 33, 34, 35) else 12


def packed_bytes(bits, width, height):
    if bits == 8:
        return pad4(width) * height
    if bits == 10:
        return (width + 2) // 3 * 4 * height
    return (width + 4) // 5 * 8 * height


def words_reversed(data):
    out = bytearray(data)
    for i in range(0, len(out) - len(out) % 4, 4):
        out[i:i + 4] = out[i:i + 4][::-1]
    return bytes(out)


def cap(out, gen, width, height, mode, count, skip, start, seed, with_fpn, data_offset, sensor=0x4D4F4E4F,
        picture=None):
    """`picture`, for 8-bit frames: a function of the slot that gives the slot's packed image in
    place of random bytes."""
    import json
    import random
    rnd = random.Random(seed)
    older = gen == 'old'
    unit = 16 if older else 1
    bits = stored_bits(mode)
    image = packed_bytes(bits, width, height)
    rec = 32 if older else 64
    slot = image + rec
    slot = (slot + 15) // 16 * 16 if older else (slot + 3) // 4 * 4
    table = pad4(width) * height
    ct_offset = 1024
    ct_length = (table + 15) // 16 * 16
    gt_offset = (ct_offset + ct_length + 63) // 64 * 64
    if not data_offset:
        data_offset = (gt_offset + ct_length + 1023) // 1024 * 1024
    assert data_offset % unit == 0
    r = bytearray(648)
    model = b'Vardo WD2' if older else b'Tolvar T4'
    r[32:32 + len(model)] = model
    r[134] = mode
    r[144:146] = width.to_bytes(2, 'little')
    r[146:148] = height.to_bytes(2, 'little')
    r[156:160] = sensor.to_bytes(4, 'little')
    r[224:228] = count.to_bytes(4, 'little')
    r[228:232] = (slot // unit).to_bytes(4, 'little')
    r[232:236] = start.to_bytes(4, 'little')
    r[248:252] = (data_offset // unit).to_bytes(4, 'little')
    r[323] = 4 if with_fpn else 0
    r[324:328] = (ct_offset // unit).to_bytes(4, 'little')
    r[328:332] = (ct_length // unit).to_bytes(4, 'little')
    if not older:
        r[644:648] = skip.to_bytes(4, 'little')
    writes = [(0, bytes(r))]
    ct = bytes(rnd.randrange(48) for _ in range(ct_length))
    gt = bytes(rnd.randrange(256) for _ in range(ct_length))
    writes.append((ct_offset, words_reversed(ct)))
    if not older and gt_offset < data_offset:
        writes.append((gt_offset, words_reversed(gt)))
    open(out + '.ct.bin', 'wb').write(ct)
    open(out + '.gt.bin', 'wb').write(gt if not older and gt_offset < data_offset else b'')
    records = []
    for s in range(count):
        packed = picture(s) if picture and bits == 8 else bytes(rnd.randrange(256) for _ in range(image))
        record = bytes(rnd.randrange(256) for _ in range(rec))
        if bits == 8:
            frame = packed
            stored = words_reversed(packed) if older else packed
        else:
            # Older frames: 10-bit words little-endian, 12-bit as two little-endian halves.
            frame = expand(bits, width, height, 0 if bits == 10 else 1, packed)
            if older:
                stored = packed
            else:  # words big-endian
                w = 4 if bits == 10 else 8
                stored = b''.join(packed[i:i + w][::-1] for i in range(0, len(packed), w))
                frame = expand(bits, width, height, 1, stored) if bits == 10 else expand(bits, width, height, 0, stored)
        body = stored.ljust(slot - rec, b'\0') + record
        writes.append((data_offset + s * slot, body))
        open('%s.frame%d.bin' % (out, s), 'wb').write(frame)
        records.append(words_reversed(record) if not older else record)
    # Relative frame i lies in slot i + start_frame (wrapping once) when there is no skip count.
    order = range(count) if (skip and not older) else [(i + start) % count for i in range(count)]
    open(out + '.pm.bin', 'wb').write(b''.join(records[i] for i in order))
    spanned = older and data_offset + count * slot > SPAN
    stem = out[:out.rfind('.')] if '.' in out[out.rfind('/') + 1:] else out
    with open(out, 'wb') as root, open(stem + '_1.cap', 'wb') if spanned else open('/dev/null', 'wb') as span:
        for at, data in writes:
            while data:
                if spanned and at >= SPAN:
                    span.seek(at - SPAN)
                    span.write(data)
                    break
                n = min(len(data), SPAN - at) if spanned else len(data)
                root.seek(at)
                root.write(data[:n])
                at, data = at + n, data[n:]
    json.dump(dict(slot=slot, data_offset=data_offset, image=image, spanned=spanned, record=rec), open(out + '.json', 'w'))


def cleanup(r):
    import re
    r = bytearray(r)
    u32 = lambda o: int.from_bytes(r[o:o + 4], 'little')
    put = lambda o, n, v: r.__setitem__(slice(o, o + n), (v & ((1 << 8 * n) - 1)).to_bytes(n, 'little'))
    text = bytes(r[80:112]).split(b'\0')[0].decode('latin-1')
    m = re.match(r'\s*[+]?(\d+)\.\s*[+]?(\d+)\.\s*[+]?(\d+)', text)
    first = 0
    if m:
        a, b, c = (int(g) & 0xFFFFFFFF for g in m.groups())
        if (a, b, c) == (0, 0, 0) or a == 255:
            return bytes(r)
        v = ((a << 16) | (b << 8) | c) & 0xFFFFFFFF
        bounds = [0x10705, 0x10963, 0x20004, 0x20201, 0x30108]
        first = next((i for i, lim in enumerate(bounds) if v <= lim), None)
        if first is None:
            return bytes(r)
    if first <= 0:
        r[348:] = bytes(300)
        r[314] = 127
        start, trig, count = u32(232), u32(236), u32(224)
        put(348, 4, trig - start if trig >= start else trig + count - start)
    if first <= 1:
        r[416:] = bytes(232)
        r[416], r[417] = 1, 1
    if first <= 2:
        r[420:] = bytes(228)
        g = r[135]
        put(424, 2, g if g in (100, 150, 200, 250) else 300 if g == 44 else 400 if g == 144 else 0)
    if first <= 3:
        r[426:] = bytes(222)
        for o in (428, 430, 432):
            put(o, 2, 256)
        put(434, 2, r[319] if r[319] >= 100 else 100)
    put(644, 4, 0)
    return bytes(r)


# The captures of the long-record folder: id, first absolute frame, frame count, ring start, skip
# count, trigger frame (or None), with a display LUT.
LONGREC = [(3, 5000, 4, 1, 0, None, False), (4, 5004, 6, 0, 0, 5006, True), (5, 5010, 3, 1000, 1000, None, False)]
LONGREC_WIDTH, LONGREC_HEIGHT = 6, 2


def longrec_record(frame):
    """The 64-byte little-endian per-frame record of absolute frame `frame`: seconds, microseconds
    (two frames a second), the markers word (bit 0 at 5001 and 5008), the frame, and the flags
    word at byte 28 with the video-trigger state (bit 21) from 5002 to 5005, across the first
    capture boundary."""
    k = frame - 5000
    words = [0] * 16
    words[0] = 100 + k // 2
    words[1] = (k % 2) * 500000 | 0x00500000
    words[2] = (1 if frame in (5001, 5008) else 0) | (0x81 << 24 if frame == 5009 else 0)
    words[3] = frame
    words[7] = (1 << 21) if 5002 <= frame <= 5005 else 0
    return b''.join(w.to_bytes(4, 'little') for w in words)


def longrec_knots():
    """A capture's display curve: 16 knots (input 0-1023, output 0-255) of a square-root curve, for
    each of the three colour planes."""
    import math
    pts = []
    for i in range(16):
        x = i * 68
        pts += [x, int(round(255 * math.sqrt(x / 1023.0)))]
    return pts * 3


def longrec_picture(width, height, frame):
    """An 8-bit mono image of absolute frame `frame` that reads as a picture: a soft diagonal
    gradient with a bright disc that moves across it from frame to frame."""
    import math
    cx = width * (0.2 + 0.6 * ((frame - 5000) % 13) / 12.0)
    cy = height * 0.5
    r = max(2.0, min(width, height) * 0.18)
    row = pad4(width)
    out = bytearray(row * height)
    for y in range(height):
        for x in range(width):
            v = 40 + 120 * (x + y) / float(width + height)
            d = math.hypot(x - cx, y - cy)
            if d < r:
                v += 90 * (1 - (d / r) ** 2)
            out[y * row + x] = max(0, min(255, int(v)))
    return bytes(out)


def longrec(folder, width=LONGREC_WIDTH, height=LONGREC_HEIGHT, picture=False):
    """The long-record folder; with `picture`, frames that read as a picture (the run command's
    sample) in place of the tests' random ones."""
    import json
    import os
    os.makedirs(folder, exist_ok=True)
    entries = []
    for cap_id, sframe, count, start, skip, tframe, lut in LONGREC:
        base = os.path.join(folder, '%07d' % cap_id)
        # Relative frame i lies in slot i + start (wrapping) unless the capture has a skip count.
        frame_of_slot = (lambda s, sframe=sframe, count=count, start=start, skip=skip:
                         sframe + (s if skip else (s - start) % count))
        draw = (lambda s, f=frame_of_slot: longrec_picture(width, height, f(s))) if picture else None
        cap(base + '.cap', 'new', width, height, 2, count, skip, start, cap_id, 0, 0, picture=draw)
        with open(base + '.cap', 'r+b') as f:
            f.seek(80)
            f.write(b'4.0.0'.ljust(32, b'\0'))
            f.write(b'LR-CAM'.ljust(16, b'\0'))
            f.seek(148)
            f.write((1000).to_bytes(4, 'little'))
            if lut:
                f.seek(448)
                f.write((1).to_bytes(4, 'little'))
                f.write(b''.join(v.to_bytes(2, 'little') for v in longrec_knots()))
        open(base + '.pm', 'wb').write(b''.join(longrec_record(sframe + i) for i in range(count)))
        trigger = tframe if tframe is not None else sframe
        open(base + '.txt', 'w').write(
            '[Camera]\n\tcamera_name=LR-CAM\n\tmodel=Tolvar T4\n\tsensor_type=M06X\n\n'
            '[Image]\n\twidth=%d\n\theight=%d\n\tstart_frame=%d\n\tend_frame=%d\n\tframe_count=%d\n'
            '\ttrigger_frame=%d\n\n[Record]\n\tfps=1000\n' % (width, height, sframe,
                                                             sframe + count - 1, count, trigger))
        entry = dict(name=cap_id, sframe=sframe, eframe=sframe + count - 1, fcount=count)
        if tframe is not None:
            entry['tframe'] = tframe
        entries.append(entry)
    total = sum(c[2] for c in LONGREC)
    json.dump(dict(recmode='basic', start_cap=LONGREC[0][0], end_cap=LONGREC[-1][0], trigger_cap=4, tframes=total,
                   psize=0, map=entries), open(os.path.join(folder, 'metamap.txt'), 'w'))
    # What a reader should see: per absolute frame, the capture, the oracle's frame file, the record.
    frames = {}
    for cap_id, sframe, count, start, skip, tframe, lut in LONGREC:
        for i in range(count):
            slot = i if skip else (i + start) % count
            frames[sframe + i] = dict(cap=cap_id, file='%07d.cap.frame%d.bin' % (cap_id, slot))
    json.dump(dict(frames=frames, knots=longrec_knots()), open(os.path.join(folder, 'longrec.json'), 'w'))


def read(path):
    return None if path == '-' else open(path, 'rb').read()


def main(a):
    if a[0] in ('expand10', 'expand12'):
        w, h, flag = int(a[1]), int(a[2]), int(a[3])
        res = expand(10 if a[0] == 'expand10' else 12, w, h, flag, read(a[4]))
        out = a[5]
    elif a[0] == 'fpn':
        res = fpn(int(a[1]), int(a[2]), int(a[3]), read(a[4]), read(a[5]), read(a[6]))
        out = a[7]
    elif a[0] == 'cap':
        cap(a[1], a[2], *[int(v, 0) for v in a[3:]])
        return
    elif a[0] == 'longrec':
        # longrec FOLDER [WIDTH HEIGHT picture]
        size = [int(v) for v in a[2:4]] if len(a) >= 4 else [LONGREC_WIDTH, LONGREC_HEIGHT]
        longrec(a[1], size[0], size[1], picture='picture' in a[4:])
        return
    elif a[0] == 'cleanup':
        res = cleanup(read(a[1]))
        out = a[2]
    elif a[0] == 'reduce':
        res = reduce(int(a[1]), int(a[2]), read(a[3]), read(a[4]))
        out = a[5]
    else:
        sys.exit('unknown command ' + a[0])
    open(out, 'wb').write(res)


if __name__ == '__main__':
    if sys.argv[1] == 'batch':
        for line in open(sys.argv[2]):
            if line.strip():
                main(line.split())
    else:
        main(sys.argv[1:])
