#!/usr/bin/env python3
"""Writes camera media images in the camera's on-media file system, and reads them back.

    make_media.py write OUT_DIR [SCENARIO ...] [--sectors N]   images and their JSON
    make_media.py list                                         the scenario names
    make_media.py read IMAGE                                   the image's headers as JSON
    make_media.py md5 HEX                                      hashlib's MD5 of the bytes

Each image is a sparse file of N sectors (1,000,000 by default; scenarios that need more take
more). Beside IMAGE.img lies IMAGE.json: what was written and what an analysis of it must give
(the analysis and get-info statuses, the found flag and each cached partition and capture body).
Frames hold big-endian 32-bit words equal to their slot number; per-frame records are
little-endian: seconds, microseconds (bits above 19 fixed per capture), frame number, id at byte 20,
lap and slot. The marker scenarios (markers_trailer, markers_table) set I/O lines in the top byte of
the frame-number word (the record's I/O word at byte 8) of chosen frames: the byte of frame f is
MARKERS[f] (bit 24 channel 0, bit 25 channel 1, bit 30 record start, bit 31 video trigger), listed
in the image's JSON as "markers".
"""
import hashlib
import json
import os
import struct
import sys

SECTOR = 512
SIG = {name: struct.unpack('<I', name.encode())[0] for name in
       ('LRDV', 'STOR', 'PART', 'AVAL', 'CSTR', 'CAPT', 'CTGT')}
SIG_NAME = {v: k for k, v in SIG.items()}
T0 = 1_700_000_000
FRAME_US = 1000
PM_SIZE = 648


def sectors_of(n):
    return (n + SECTOR - 1) // SECTOR


def check_of(sector):
    length = struct.unpack_from('<H', sector, 4)[0]
    if length > SECTOR - 8:
        return None
    return struct.unpack('<H', hashlib.md5(bytes(sector[8:8 + length])).digest()[:2])[0]


def signed_sector(sig, body, length):
    sector = bytearray(SECTOR)
    struct.pack_into('<IH', sector, 0, SIG[sig], length)
    sector[8:8 + len(body)] = body
    check = check_of(sector)
    struct.pack_into('<H', sector, 6, check if check is not None else 0)
    return sector


# Header bodies -----------------------------------------------------------------------------------

def lr_capture_body(c):
    return struct.pack('<7Q16I2B2x', c['partition_lba'], c['prev_lba'], c['next_lba'], c['pfmd_lba'],
                       c['pfmd_sectors'], c['data_lba'], c['data_sectors'], c['bookmark_bytes'],
                       c['bookmark_offset'], c['pm_bytes'], c['pm_offset'], c['ct_gt_bytes'], c['ct_gt_offset'],
                       c['header_sectors'], c['capture_id'], c['frame_bytes'], c['frame_sectors'],
                       c['allocated_frames'], c['num_frames'], c['start_frame'], c['trigger_frame'],
                       c['time_sec'], c['time_nsec'], c['state'], c['flags'])


def stor_capture_body(c):
    return (struct.pack('<5QIQ', c['partition_lba'], c['prev_lba'], c['next_lba'], c['data_lba'],
                        c['data_sectors'], c['header_sectors'], c['used_sectors'])
            + bytes(72) + struct.pack('<B3x', c['state']))


def partition_body(p):
    if p['kind'] == 'AVAL':
        return struct.pack('<QQI', p['data_lba'], p['data_sectors'], 1)
    if p['kind'] == 'STOR':
        return struct.pack('<5QI', 0, 0, p['data_lba'], p['data_sectors'], p['first_capture_lba'], 1)
    return struct.pack('<5QII', p['pfmd_lba'], p['pfmd_sectors'], p['data_lba'], p['data_sectors'],
                       p['first_capture_lba'], p['part_param'], 1)


LR_FIELDS = ['partition_lba', 'prev_lba', 'next_lba', 'pfmd_lba', 'pfmd_sectors', 'data_lba', 'data_sectors',
             'bookmark_bytes', 'bookmark_offset', 'pm_bytes', 'pm_offset', 'ct_gt_bytes', 'ct_gt_offset',
             'header_sectors', 'capture_id', 'frame_bytes', 'frame_sectors', 'allocated_frames', 'num_frames',
             'start_frame', 'trigger_frame', 'time_sec', 'time_nsec', 'state', 'flags']


def parse_lr_capture(body):
    return dict(zip(LR_FIELDS, struct.unpack_from('<7Q16I2B', body, 0)))


STOR_FIELDS = ['partition_lba', 'prev_lba', 'next_lba', 'data_lba', 'data_sectors', 'header_sectors', 'used_sectors']


def parse_stor_capture(body):
    c = dict(zip(STOR_FIELDS, struct.unpack_from('<5QIQ', body, 0)))
    c['state'] = body[124]
    return c


def parse_partition(sig, body):
    if sig == 'AVAL':
        return dict(zip(['data_lba', 'data_sectors', 'header_sectors'], struct.unpack_from('<QQI', body, 0)))
    names = ['pfmd_lba', 'pfmd_sectors', 'data_lba', 'data_sectors', 'first_capture_lba']
    if sig == 'PART':
        return dict(zip(names + ['part_param', 'header_sectors'], struct.unpack_from('<5QII', body, 0)))
    return dict(zip(names + ['header_sectors'], struct.unpack_from('<5QI', body, 0)))


def pm_record(generation, width, height, capture_id):
    rec = bytearray(PM_SIZE)
    older = generation == 'older'
    rec[0:32] = b'Tervik'.ljust(32, b'\0')
    rec[32:64] = (b'Vardo WD-2' if older else b'Tolvar T4').ljust(32, b'\0')
    rec[64:80] = (b'SN%08d' % capture_id).ljust(16, b'\0')
    rec[80:112] = b'4.2.1'.ljust(32, b'\0')
    rec[112:128] = b'bench-cam'.ljust(16, b'\0')
    rec[128:134] = bytes([0x02, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E])
    rec[134] = 0  # 8-bit, low bits
    struct.pack_into('<HH', rec, 144, width, height)
    struct.pack_into('<I', rec, 148, 1000)
    frame = width * height
    struct.pack_into('<I', rec, 228, frame // 16 if older else frame)  # frame_stride
    struct.pack_into('<I', rec, 224, 0xDEAD)  # replaced from the capture header by readers
    rec[352:352 + 16] = b'make_media.py'.ljust(16, b'\0')
    return bytes(rec)


# Per-frame records -------------------------------------------------------------------------------

def frame_time(frame):
    us = frame * FRAME_US
    return T0 + us // 1_000_000, us % 1_000_000


def pf_record(capture_id, frame, lap, slot, markers=0):
    sec, usec = frame_time(frame)
    high = (capture_id & 0xFFF) << 20
    return struct.pack('<8I', sec, usec | high, frame | markers << 24, 0, 0, capture_id, lap, slot)


def trailer(capture_id, frame, lap, slot, markers=0):
    return pf_record(capture_id, frame, lap, slot, markers) + struct.pack('<8I', *([0xA5A5A5A5] * 7 + [slot]))


# The I/O lines of the marker scenarios' frames (top byte of the I/O word): channel 0 high over a
# run and on its own, channel 1 for two frames, the record start once and the video trigger
# across frames 1198..1201 (the last frame of a 1300-frame capture is 1299).
MARKERS = {**{f: 0x01 for f in range(300, 306)}, 700: 0x01, 701: 0x02, 702: 0x02, 900: 0x40,
           **{f: 0x80 for f in range(1198, 1202)}, 1299: 0x01}


def ring_truth(alloc, recorded):
    """slot -> frame number written last into it, for a recording that started at slot 0."""
    slots = {}
    for f in range(max(0, recorded - alloc), recorded):
        slots[f % alloc] = f
    return slots


def expected_repair(c, recorded):
    """What the analysis must make of a capture in state 2 or 4, or with flag bit 1 (the truth of
    the recording, with a wrapped ring counted from slot 0 up to its newest frame)."""
    n = c['allocated_frames']
    state, flags = c['state'], c['flags']
    if state == 3:
        return dict(num_frames=min(c['num_frames'], n))
    search_end = bool(flags & 2) or state == 4
    if (not search_end and state != 2) or recorded == 0 or n == 0:
        return {}
    if search_end or recorded <= n:
        last = min(recorded, n) - 1
    else:
        newest = (recorded - 1) % n
        if newest == n - 1:
            sec, usec = frame_time(recorded - 1)
            return dict(num_frames=n, trigger_frame=n - 1, start_frame=0, time_sec=sec, time_nsec=usec * 1000,
                        state=3, flags=flags | 1)
        last = newest
    out = dict(num_frames=last + 1, start_frame=0, state=3, flags=flags | 1)
    if state == 4:
        return out
    if flags & 2:
        if state == 2:
            out['trigger_frame'] = 0
        return out
    frame = ring_truth(n, recorded)[last]
    sec, usec = frame_time(frame)
    out.update(trigger_frame=last, time_sec=sec, time_nsec=usec * 1000)
    return out


# The image builder -------------------------------------------------------------------------------

class Image:
    def __init__(self, sectors, label='SELVANE-CAM'):
        self.sectors = sectors
        self.label = label
        self.writes = {}          # lba -> bytes (whole sectors)
        self.byte_writes = []     # (offset, bytes)
        self.partitions = []
        self.next_lba = 1
        self.drive_length = 408
        self.drive_override = None
        self.analysis = None      # set when the analysis must fail
        self.notes = {}
        self.captures = []

    def put(self, lba, data):
        assert len(data) % SECTOR == 0
        for i in range(len(data) // SECTOR):
            self.writes[lba + i] = bytes(data[i * SECTOR:(i + 1) * SECTOR])

    def put_bytes(self, offset, data):
        self.byte_writes.append((offset, bytes(data)))

    def partition(self, kind, size, part_param=0, pfmd_sectors=0):
        lba = self.next_lba
        self.next_lba += size
        p = dict(kind=kind, header_lba=lba, data_lba=lba + 1, data_sectors=size - 1, first_capture_lba=0,
                 pfmd_lba=0, pfmd_sectors=0, part_param=part_param, captures=[], cursor=lba + 1)
        if pfmd_sectors:
            p['pfmd_lba'] = lba + size - pfmd_sectors
            p['pfmd_sectors'] = pfmd_sectors
            p['pfmd_cursor'] = p['pfmd_lba']
        self.partitions.append(p)
        return p

    def cstr(self, p, data_sectors, state=0, used_sectors=0):
        h = p['cursor']
        c = dict(kind='CSTR', header_lba=h, partition_lba=p['header_lba'], prev_lba=0, next_lba=0,
                 data_lba=(h + 1 + 7) & ~7, data_sectors=data_sectors, header_sectors=1,
                 used_sectors=used_sectors, state=state)
        p['cursor'] = c['data_lba'] + data_sectors
        self._link(p, c)
        return c

    def capt(self, p, alloc, recorded=0, table=False, frame_image=1024, state=3, flags=0, capture_id=0x1234,
             stored=None, t=4096, generation='newer', bookmark=None, ct=None, gt=None, ct_form='ctgt',
             stale_id=0x0BAD, write_frames=True, frame_sectors=None, frame_bytes=None, extra_data=0,
             at_mod8=None, markers=None, fpn=False):
        if at_mod8 is not None:
            p['cursor'] += (at_mod8 - p['cursor']) % 8
        h = p['cursor']
        area_sectors = 1 + 2 * sectors_of(t)
        header_sectors = 17 + area_sectors
        data_lba = (h + header_sectors + 7) & ~7
        if table:
            fs = frame_sectors if frame_sectors is not None else sectors_of(frame_image)
            fb = 0
            ring = alloc * fs
        else:
            fb = frame_bytes if frame_bytes is not None else frame_image + 64
            fs = 0
            ring = sectors_of(alloc * fb)
        data_sectors = ring + extra_data
        c = dict(kind='CAPT', header_lba=h, partition_lba=p['header_lba'], prev_lba=0, next_lba=0,
                 pfmd_lba=0, pfmd_sectors=0, data_lba=data_lba, data_sectors=data_sectors,
                 bookmark_bytes=0, bookmark_offset=512, pm_bytes=0, pm_offset=4608, ct_gt_bytes=0,
                 ct_gt_offset=8704, header_sectors=header_sectors, capture_id=capture_id, frame_bytes=fb,
                 frame_sectors=fs, allocated_frames=alloc, num_frames=0, start_frame=0, trigger_frame=0,
                 time_sec=0, time_nsec=0, state=state, flags=flags)
        if table:
            tsec = sectors_of(alloc * 64)
            c['pfmd_lba'] = p['pfmd_cursor']
            c['pfmd_sectors'] = tsec
            p['pfmd_cursor'] += tsec
            assert p['pfmd_cursor'] <= p['pfmd_lba'] + p['pfmd_sectors'], 'partition record area too small'
        p['cursor'] = data_lba + data_sectors
        assert p['cursor'] <= p['data_lba'] + p['data_sectors'] - p['pfmd_sectors'], 'partition too small'
        if stored:
            c.update(stored)
        self._link(p, c)
        self.captures.append(c)
        # Side data.
        pm = pm_record(generation, 64, frame_image // 64, capture_id)
        if fpn:  # the record's fixed-pattern-noise flag
            pm = pm[:323] + bytes([4]) + pm[324:]
        self.put(h + 9, pm.ljust(4096, b'\0'))
        c['pm_bytes'] = PM_SIZE
        c['_pm'] = pm.hex()
        if bookmark is not None:
            self.put(h + 1, bookmark.ljust(4096, b'\0'))
            c['bookmark_bytes'] = len(bookmark)
            c['_bookmark'] = bookmark.hex()
        if ct is not None or gt is not None:
            self._ct_gt(c, ct or b'', gt or b'', ct_form, area_sectors)
        # Frames and records.
        slots = ring_truth(alloc, recorded)
        c['_recorded'] = recorded
        c['_records'] = {}
        keep_records = alloc <= 10_000
        for slot in range(alloc):
            frame = slots.get(slot)
            if frame is not None:
                rec_id, lap = capture_id, frame // alloc
            elif stale_id is not None:
                rec_id, lap, frame = stale_id, 0, slot
            else:
                continue
            rec = trailer(rec_id, frame, lap, slot, (markers or {}).get(frame, 0) if rec_id == capture_id else 0)
            if table:
                self._put_record(c, slot, rec[:32])
                if keep_records:
                    c['_records'][slot] = rec[:32].hex()
            else:
                offset = data_lba * SECTOR + slot * fb + fb - 64
                self.put_bytes(offset, rec)
                if keep_records:
                    c['_records'][slot] = rec.hex()
            if write_frames and (frame is not None):
                image = struct.pack('>I', slot) * (frame_image // 4)
                if table:
                    self.put(data_lba + slot * fs, image.ljust(fs * SECTOR, b'\0'))
                else:
                    self.put_bytes(data_lba * SECTOR + slot * fb, image)
        return c

    def _put_record(self, c, slot, rec):
        if '_table' not in c:
            c['_table'] = bytearray(sectors_of(c['allocated_frames'] * 32) * SECTOR)
        table = c['_table']
        table[slot * 32:slot * 32 + 32] = rec

    def _ct_gt(self, c, ct, gt, form, area_sectors):
        h = c['header_lba'] + 17
        if form == 'old':
            assert sectors_of(len(ct)) <= area_sectors
            self.put(h, ct.ljust(sectors_of(len(ct)) * SECTOR, b'\0'))
            c['ct_gt_bytes'] = len(ct)
        else:
            ctr = sectors_of(len(ct)) * SECTOR
            head = struct.pack('<5I', SIG['CTGT'], len(ct), 512 if ct else 0, len(gt), ctr + 512 if gt else 0)
            self.put(h, head.ljust(SECTOR, b'\0'))
            if ct:
                self.put(h + 1, ct.ljust(ctr, b'\0'))
            if gt:
                self.put(h + 1 + ctr // SECTOR, gt.ljust(sectors_of(len(gt)) * SECTOR, b'\0'))
            c['ct_gt_bytes'] = (sectors_of(len(ct)) + sectors_of(len(gt)) + 1) * SECTOR
            assert c['ct_gt_bytes'] <= area_sectors * SECTOR
        c['_ct'] = ct.hex()
        c['_gt'] = gt.hex()

    def _link(self, p, c):
        if p['captures']:
            prev = p['captures'][-1]
            prev['next_lba'] = c['header_lba']
            c['prev_lba'] = prev['header_lba']
        else:
            p['first_capture_lba'] = c['header_lba']
        p['captures'].append(c)

    # Writing ---------------------------------------------------------------------------------

    def drive_body(self):
        lbas = [p['header_lba'] for p in self.partitions][:40]
        body = struct.pack('<QH6x', self.sectors, 8) + struct.pack('<40Q', *(lbas + [0] * (40 - len(lbas))))
        body += struct.pack('<Q', 0) + self.label.encode()[:63].ljust(64, b'\0')
        return body

    def header_sectors(self):
        out = {}
        if self.drive_override is not None:
            out[0] = self.drive_override
        else:
            out[0] = signed_sector('LRDV', self.drive_body(), self.drive_length)
        for p in self.partitions:
            out[p['header_lba']] = signed_sector(p['kind'], partition_body(p), 0)
            for c in p['captures']:
                body = lr_capture_body(c) if c['kind'] == 'CAPT' else stor_capture_body(c)
                out[c['header_lba']] = signed_sector(c['kind'], body, 0)
        return out

    def save(self, path, overrides=None):
        with open(path, 'wb') as f:
            f.truncate(self.sectors * SECTOR)
            for lba, data in sorted(self.writes.items()):
                if lba < self.sectors:
                    f.seek(lba * SECTOR)
                    f.write(data)
            for c in self.captures:
                if '_table' in c and c['pfmd_lba'] < self.sectors:
                    f.seek(c['pfmd_lba'] * SECTOR)
                    f.write(c['_table'][:max(0, (self.sectors - c['pfmd_lba']) * SECTOR)])
            for offset, data in self.byte_writes:
                if offset + len(data) <= self.sectors * SECTOR:
                    f.seek(offset)
                    f.write(data)
            for lba, data in self.header_sectors().items():
                if lba < self.sectors:
                    f.seek(lba * SECTOR)
                    f.write(data)
            for lba, data in (overrides or {}).items():
                f.seek(lba * SECTOR)
                f.write(data)

    def expectation(self):
        if self.analysis is not None:
            return dict(analyze=self.analysis)
        parts = []
        for p in self.partitions:
            body = partition_body(p).ljust(48, b'\0')
            caps = []
            for c in p['captures']:
                if c['kind'] == 'CAPT':
                    fixed = dict(c)
                    fixed.update(expected_repair(c, c['_recorded']))
                    cbody = lr_capture_body(fixed).ljust(128, b'\0')
                else:
                    cbody = stor_capture_body(c)
                entry = dict(signature=c['kind'], header_lba=c['header_lba'], body=cbody.hex())
                for key in ('_pm', '_bookmark', '_ct', '_gt', '_records', '_recorded'):
                    if key in c:
                        entry[key[1:]] = c[key]
                caps.append(entry)
            parts.append(dict(signature=p['kind'], header_lba=p['header_lba'], body=body.hex(), captures=caps))
        if self.analysis is not None:
            return dict(analyze=self.analysis)
        return dict(analyze=dict(status=1, found=True), info=dict(status=1), label=self.label,
                    drive_sectors=self.sectors, partitions=parts)


def resign(sector, length=None):
    sector = bytearray(sector)
    if length is not None:
        struct.pack_into('<H', sector, 4, length)
    check = check_of(sector)
    struct.pack_into('<H', sector, 6, check if check is not None else 0)
    return bytes(sector)


# Scenarios ---------------------------------------------------------------------------------------

def complete(img):
    p = img.partition('PART', 6000, part_param=7, pfmd_sectors=64)
    img.capt(p, alloc=100, recorded=60, state=3, t=600,
             stored=dict(num_frames=60, start_frame=0, trigger_frame=30, time_sec=T0 + 1, time_nsec=5000),
             bookmark=b'B' * 100, ct=bytes(range(256)) * 2 + b'\x11' * 88, gt=b'\x22' * 600)
    img.capt(p, alloc=10, recorded=0, state=0, t=0)
    s = img.partition('STOR', 1500)
    img.cstr(s, 1000, state=3, used_sectors=1200)
    img.cstr(s, 400, state=0)
    img.partition('AVAL', 500)


def complete_table(img):
    p = img.partition('PART', 4000, pfmd_sectors=64)
    img.capt(p, alloc=100, recorded=110, table=True, state=3, generation='older', t=1000,
             stored=dict(num_frames=20, start_frame=90, trigger_frame=15, time_sec=T0, time_nsec=0),
             ct=b'\x33' * 1000, ct_form='old')


def gain_only(img):
    p = img.partition('PART', 4000)
    img.capt(p, alloc=20, recorded=20, state=3, t=600, gt=b'\x44' * 600,
             stored=dict(num_frames=20, start_frame=0, trigger_frame=0, time_sec=T0, time_nsec=0))


def search(table, alloc, recorded, state=2, flags=0, stored=None):
    def build(img):
        p = img.partition('PART', 4000, pfmd_sectors=64)
        img.capt(p, alloc=alloc, recorded=recorded, table=table, state=state, flags=flags,
                 stored=stored or dict(trigger_frame=77, time_sec=12345, time_nsec=678))
    return build


def edges(img):
    p = img.partition('PART', 6000, pfmd_sectors=128)
    img.capt(p, alloc=1, recorded=1, state=2, capture_id=0x101)
    img.capt(p, alloc=2, recorded=2, state=2, capture_id=0x102)
    img.capt(p, alloc=100, recorded=3, state=2, capture_id=0x103, table=True)
    img.capt(p, alloc=2, recorded=3, state=2, capture_id=0x104)
    img.capt(p, alloc=100, recorded=0, state=3, capture_id=0x105, stored=dict(num_frames=120))
    img.capt(p, alloc=100, recorded=100, state=4, capture_id=0x106, table=True,
             stored=dict(trigger_frame=5, time_sec=99, time_nsec=98))
    img.capt(p, alloc=50, recorded=30, state=2, flags=2, capture_id=0x107,
             stored=dict(trigger_frame=5, time_sec=99, time_nsec=98))
    img.capt(p, alloc=10, recorded=10, state=1, capture_id=0x108)


def fault4(img):
    p = img.partition('PART', 4000)
    for k, h in enumerate(range(2, 8)):
        img.capt(p, alloc=10, recorded=0, state=0, t=0, at_mod8=h, capture_id=0x400 + k, stale_id=None)
    img.capt(p, alloc=10, recorded=0, state=0, t=0, capture_id=0x4FF, stale_id=None)


def wrapped_trailer(img):
    p = img.partition('PART', 4000)
    img.capt(p, alloc=10, recorded=14, state=3, t=0,
             stored=dict(num_frames=10, start_frame=4, trigger_frame=9, time_sec=T0, time_nsec=13000000))


def many_trailers(img):
    p = img.partition('PART', 4000)
    img.capt(p, alloc=2500, recorded=2590, state=3, t=0, frame_image=64,
             stored=dict(num_frames=2500, start_frame=90, trigger_frame=10, time_sec=T0, time_nsec=0))


def unwrapped_table(img):
    p = img.partition('PART', 8000, pfmd_sectors=64)
    img.capt(p, alloc=100, recorded=30, state=3, table=True, t=0, generation='older',
             stored=dict(num_frames=30, start_frame=0, trigger_frame=29, time_sec=T0, time_nsec=0))


def marked(table):
    """1300 frames of a newer camera, recorded from slot 0, with the I/O lines of MARKERS; the
    trailer form with fixed-pattern-noise correction on."""
    def build(img):
        p = img.partition('PART', 8000, pfmd_sectors=256)
        tables = dict(t=0) if table else dict(t=128, ct=bytes(range(0, 128, 2)), gt=b'\x20' * 64, fpn=True)
        c = img.capt(p, alloc=1300, recorded=1300, table=table, state=3, frame_image=64, markers=MARKERS, **tables,
                     stored=dict(num_frames=1300, start_frame=0, trigger_frame=100, time_sec=T0, time_nsec=0))
        # Where frame f's image starts on the device: data_offset + f x slot_bytes.
        slot = c['frame_sectors'] * SECTOR if table else c['frame_bytes']
        img.notes = dict(markers={str(f): m for f, m in MARKERS.items()}, data_offset=c['data_lba'] * SECTOR,
                         slot_bytes=slot)
    return build


def full40(img):
    p = img.partition('PART', 2000)
    img.capt(p, alloc=10, recorded=10, state=3, t=0, stored=dict(num_frames=10))
    for _ in range(39):
        img.partition('AVAL', 100)


def no_records(img):
    p = img.partition('PART', 4000)
    img.capt(p, alloc=10, recorded=0, state=3, t=0,
             stored=dict(num_frames=0, start_frame=0, trigger_frame=0, time_sec=T0, time_nsec=0))


def stor_first(img):
    s = img.partition('STOR', 2000)
    img.cstr(s, 100)
    p = img.partition('PART', 4000)
    img.capt(p, alloc=10, recorded=10, state=3, t=0, stored=dict(num_frames=10))


def failing(reason):
    def wrap(build):
        def inner(img):
            build(img)
            img.analysis = dict(status=2, found=True, reason=reason)
        return inner
    return wrap


def base(img, **kw):
    p = img.partition('PART', 4000, pfmd_sectors=64)
    args = dict(alloc=100, recorded=40, state=3, t=600, ct=b'\x55' * 600, gt=b'\x66' * 600,
                stored=dict(num_frames=40, trigger_frame=10, time_sec=T0, time_nsec=0))
    args.update(kw)
    return p, img.capt(p, **args)


def mutate_capture(field_values, reason, refused_by='analyze', second=False):
    def build(img):
        p, c = base(img)
        if second:
            c = img.capt(p, alloc=10, recorded=10, state=3, t=0, capture_id=0x77, stored=dict(num_frames=10))
        c.update(field_values)
        if refused_by == 'analyze':
            img.analysis = dict(status=2, found=True, reason=reason)
        img.notes = dict(hostile=reason, refused_by=refused_by)
    return build


def no_lrdv(img):
    base(img)
    img.drive_override = bytes(SECTOR)
    img.analysis = dict(status=1, found=False, reason='no drive header')


def bad_lrdv(img):
    base(img)
    img.drive_override = bytearray(signed_sector('LRDV', img.drive_body(), 408))
    img.drive_override[344 + 8] ^= 0x20  # a label character changed, not signed again
    img.drive_override = bytes(img.drive_override)
    img.analysis = dict(status=1, found=False, reason='label changed without signing')


def length_505(img):
    base(img)
    img.drive_override = signed_sector('LRDV', img.drive_body(), 505)
    img.analysis = dict(status=1, found=False, reason='length 505')
    img.notes = dict(hostile='drive header length 505', refused_by='analyze')


def no_partitions(img):
    base(img)
    img.drive_override = signed_sector('LRDV', struct.pack('<QH6x', img.sectors, 8) + bytes(400), 408)
    img.analysis = dict(status=2, found=True, reason='There is no partition information.')


def stor_empty(img):
    img.partition('STOR', 2000)
    img.analysis = dict(status=2, found=True, reason='There is no capture information.')


def stor_state2(img):
    s = img.partition('STOR', 2000)
    img.cstr(s, 100, state=2)
    img.analysis = dict(status=2, found=True, reason='Attempt to save the capture failed.')


def slot0_mismatch(img):
    p = img.partition('PART', 4000)
    img.capt(p, alloc=100, recorded=0, state=2)
    img.analysis = dict(status=2, found=True, reason='no frames were saved')


def chain_loop_self(img):
    p, c = base(img)
    c['next_lba'] = c['header_lba']
    img.analysis = dict(status=2, found=True, reason='chain loops')
    img.notes = dict(hostile='capture chain returns to itself', refused_by='analyze')


def chain_loop_back(img):
    p, c = base(img)
    c2 = img.capt(p, alloc=10, recorded=10, state=3, t=0, stored=dict(num_frames=10))
    c2['next_lba'] = c['header_lba']
    img.analysis = dict(status=2, found=True, reason='chain loops')
    img.notes = dict(hostile='capture chain returns to an earlier capture', refused_by='analyze')


def partition_2p55(img):
    base(img)
    img.partitions.append(dict(kind='AVAL', header_lba=1 << 55, data_lba=0, data_sectors=0, captures=[],
                               first_capture_lba=0, pfmd_lba=0, pfmd_sectors=0, part_param=0))
    img.analysis = dict(status=2, found=True, reason='partition header at LBA 2^55')
    img.notes = dict(hostile='partition header at LBA 2^55', refused_by='analyze')


SCENARIOS = {
    'complete': complete,
    'complete_table': complete_table,
    'markers_trailer': marked(False),
    'markers_table': marked(True),
    'gain_only': gain_only,
    'end_table': search(True, 100, 42),
    'end_trailer': search(False, 100, 42),
    'wrap_table': search(True, 10, 14),
    'wrap_trailer': search(False, 10, 14),
    'wrap_full': search(False, 10, 20),
    'wrap_last': search(True, 10, 19),
    'edges': edges,
    'full40': full40,
    'wrapped_trailer': wrapped_trailer,
    'unwrapped_table': unwrapped_table,
    'many_trailers': many_trailers,
    'fault4': fault4,
    'stor_first': stor_first,
    'no_records': no_records,
    'no_lrdv': no_lrdv,
    'bad_lrdv': bad_lrdv,
    'no_partitions': no_partitions,
    'stor_empty': stor_empty,
    'stor_state2': stor_state2,
    'slot0_mismatch': slot0_mismatch,
    # One hostile image per fault.
    'hostile_length_505': length_505,
    'hostile_chain_self': chain_loop_self,
    'hostile_chain_back': chain_loop_back,
    'hostile_partition_2p55': partition_2p55,
    'hostile_next_2p55': mutate_capture(dict(next_lba=1 << 55), 'next_lba 2^55'),
    'hostile_capture_outside': mutate_capture(dict(next_lba=900_000), 'capture outside its partition'),
    'hostile_alloc_zero': mutate_capture(dict(state=2, allocated_frames=0), 'allocated_frames 0'),
    'hostile_frame_bytes_small': mutate_capture(dict(state=2, frame_bytes=10), 'frame_bytes 10'),
    'hostile_ring_too_big': mutate_capture(dict(state=2, allocated_frames=0xFFFFFFFF), 'ring larger than its data area'),
    'hostile_data_2p55': mutate_capture(dict(data_lba=1 << 55), 'data_lba 2^55'),
    'hostile_bookmark_huge': mutate_capture(dict(bookmark_bytes=0xFFFFFFFF), 'bookmark_bytes 2^32-1', 'get'),
    'hostile_pm_small': mutate_capture(dict(pm_bytes=100), 'pm_bytes 100', 'get'),
    'hostile_pm_huge': mutate_capture(dict(pm_bytes=0xFFFFFE01), 'pm_bytes 2^32-511', 'get'),
    'hostile_pm_offset': mutate_capture(dict(pm_offset=0xFFFFFF00), 'record past data_lba', 'open'),
    'hostile_ct_gt_huge': mutate_capture(dict(ct_gt_bytes=0xFFFFFFFF), 'ct_gt_bytes 2^32-1', 'get'),
    'hostile_slot_small': mutate_capture(dict(frame_bytes=64), 'slot of 64 bytes', 'open'),
    'hostile_start_past': mutate_capture(dict(start_frame=100), 'start_frame past the ring', 'open'),
    'hostile_num_over': mutate_capture(dict(num_frames=0xFFFFFFFF), 'num_frames 2^32-1 cut down', 'none'),
}


def hostile_head(ct_bytes, gt_bytes, gt_offset, area_bytes, note):
    """A capture whose correction/gain area carries the given CT_GT_INFO head."""
    def build(img):
        p, c = base(img, ct=None, gt=None)
        head = struct.pack('<5I', SIG['CTGT'], ct_bytes, 512, gt_bytes, gt_offset)
        img.put(c['header_lba'] + 17, head.ljust(SECTOR, b'\0'))
        c['ct_gt_bytes'] = area_bytes
        img.notes = dict(hostile=note, refused_by='get')
    return build


# A head whose sizes wrap in 32 bits to the area size, with a gain table far past its area; and a
# head whose gain table lies past its area.
hostile_ctgt = hostile_head(0xFFFFFE00, 0x400, 0x7FFFFE00, 1024, 'CT_GT_INFO sizes wrap in 32 bits')
hostile_gt_offset = hostile_head(600, 600, 0x10000000, 2560, 'gt_offset past its area')


def hostile_ring_outside_device(img):
    p, c = base(img)
    c['data_sectors'] = 1 << 40
    c['allocated_frames'] = 1 << 31
    img.analysis = dict(status=2, found=True, reason='capture data outside its partition')
    img.notes = dict(hostile='ring past the device', refused_by='analyze')


SCENARIOS['hostile_ctgt_wrap'] = hostile_ctgt
SCENARIOS['hostile_gt_offset'] = hostile_gt_offset
SCENARIOS['hostile_ring_outside'] = hostile_ring_outside_device


def bench_table(img):
    p = img.partition('PART', img.sectors - 2, pfmd_sectors=62_500 * 2)
    img.capt(p, alloc=1_000_000, recorded=1_700_001, table=True, state=2, frame_image=512, write_frames=False,
             t=0)


def bench_trailer(img):
    p = img.partition('PART', img.sectors - 2)
    img.capt(p, alloc=16_384, recorded=16_384 + 11_469, table=False, state=2, frame_image=(1 << 20) - 64,
             write_frames=False, t=0)


BENCH = {'bench_table': (bench_table, 1_200_000), 'bench_trailer': (bench_trailer, 16_384 * 2048 + 4096)}


def write(out_dir, names, sectors):
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        if name in BENCH:
            build, need = BENCH[name]
            img = Image(max(sectors, need))
        else:
            build = SCENARIOS[name]
            img = Image(sectors)
        build(img)
        path = os.path.join(out_dir, name + '.img')
        img.save(path)
        doc = dict(scenario=name, image=path, sectors=img.sectors)
        doc.update(img.expectation())
        doc.update(img.notes)
        with open(os.path.join(out_dir, name + '.json'), 'w') as f:
            json.dump(doc, f, indent=1, sort_keys=True)


def read(path):
    """The image's headers as the format defines them, for checking what others wrote."""
    out = {}
    size = os.path.getsize(path)
    with open(path, 'rb') as f:
        def sector(lba):
            if lba * SECTOR + SECTOR > size:
                return None
            f.seek(lba * SECTOR)
            return f.read(SECTOR)

        def head(sec):
            sig, length, check = struct.unpack_from('<IHH', sec, 0)
            return dict(signature=SIG_NAME.get(sig, '%08x' % sig), length=length, check=check,
                        valid=check_of(sec) == check)

        s0 = sector(0)
        out['drive'] = head(s0)
        lbas = struct.unpack_from('<40Q', s0, 24)
        out['label'] = s0[352:416].split(b'\0')[0].decode('latin-1')
        out['drive_sectors'], out['layout_word'] = struct.unpack_from('<QH', s0, 8)
        out['partitions'] = []
        for lba in lbas:
            if lba == 0:
                break
            ps = sector(lba)
            if ps is None:
                break
            entry = dict(header_lba=lba, **head(ps))
            if entry['signature'] in ('PART', 'STOR', 'AVAL'):
                entry.update(parse_partition(entry['signature'], ps[8:64]))
            entry['captures'] = []
            if entry['signature'] in ('PART', 'STOR'):
                cap = struct.unpack_from('<Q', ps, 8 + 32)[0]
                seen = set()
                while cap and cap not in seen:
                    seen.add(cap)
                    cs = sector(cap)
                    if cs is None:
                        break
                    c = dict(header_lba=cap, **head(cs))
                    c['tail_zero'] = not any(cs[132:])
                    if c['signature'] == 'CAPT':
                        c.update(parse_lr_capture(cs[8:132]))
                        area = sector(cap + (c['ct_gt_offset'] + 511) // 512)
                        if area is not None:
                            sig, ctb, cto, gtb, gto = struct.unpack_from('<5I', area, 0)
                            if sig == SIG['CTGT']:
                                c['ctgt'] = dict(ct_bytes=ctb, ct_offset=cto, gt_bytes=gtb, gt_offset=gto)
                                f.seek((cap + 18) * SECTOR)
                                c['ct'] = f.read(ctb).hex()
                                f.seek((cap + 18) * SECTOR + (gto - 512 if gto else 0))
                                c['gt'] = f.read(gtb).hex() if gto else ''
                        cap = c['next_lba']
                    else:
                        if c['signature'] == 'CSTR':
                            c.update(parse_stor_capture(cs[8:136]))
                        cap = struct.unpack_from('<Q', cs, 8 + 16)[0]
                    entry['captures'].append(c)
            out['partitions'].append(entry)
    return out


def main(argv):
    if len(argv) >= 2 and argv[1] == 'list':
        print('\n'.join(SCENARIOS))
        return 0
    if len(argv) >= 3 and argv[1] == 'md5':
        print(hashlib.md5(bytes.fromhex(argv[2])).hexdigest())
        return 0
    if len(argv) >= 3 and argv[1] == 'read':
        json.dump(read(argv[2]), sys.stdout, indent=1, sort_keys=True)
        return 0
    if len(argv) >= 3 and argv[1] == 'write':
        args = argv[3:]
        sectors = 1_000_000
        if '--sectors' in args:
            i = args.index('--sectors')
            sectors = int(args[i + 1])
            del args[i:i + 2]
        write(argv[2], args or list(SCENARIOS), sectors)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
