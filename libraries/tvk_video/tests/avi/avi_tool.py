#!/usr/bin/python3
"""Independent checks of AVI files for the video library's tests.

walk FILE      walks every chunk and index entry with struct alone, checks that sizes, the super
               index, the standard indexes and idx1 agree, and prints a JSON summary (exit 1 and a
               message on the first inconsistency)
jpegs DIR N W H  writes N JPEGs (cv2) of W x H, alternating odd and even lengths
multiriff FILE P N  writes a small MJPG OpenDML file of N frames, P frames per RIFF, without the library
"""
import json
import os
import struct
import sys


class Bad(Exception):
    pass


def u32(b, o):
    return struct.unpack_from('<I', b, o)[0]


def walk(path):
    size = os.path.getsize(path)
    out = {'length': size, 'riffs': [], 'frames': [], 'ix00': [], 'idx1': None, 'lists': []}
    with open(path, 'rb') as f:
        def read(pos, n):
            f.seek(pos)
            d = f.read(n)
            if len(d) != n:
                raise Bad('short read of %d at %d' % (n, pos))
            return d

        pos = 0
        while pos < size:
            fcc, rsize = struct.unpack('<4sI', read(pos, 8))
            if fcc != b'RIFF':
                raise Bad('no RIFF at %d' % pos)
            form = read(pos + 8, 4).decode('latin1')
            out['riffs'].append({'offset': pos, 'size': rsize, 'form': form})
            end = pos + 8 + rsize
            if end > size:
                raise Bad('RIFF at %d runs past the file' % pos)
            walk_list(read, pos + 12, end, out, 1)
            pos = end + (rsize & 1)
        hdr = out.get('hdr', {})
        # super index against the standard indexes
        frames = 0
        for i, e in enumerate(out.get('super', [])):
            ix = read(e['qwOffset'], 32)
            fcc, csize, lpe, sub, typ, n, cid, base = struct.unpack_from('<4sIHBBI4sQ', ix, 0)
            if fcc != b'ix00' or csize != 24 + 8 * n or e['dwSize'] != 32 + 8 * n or e['dwDuration'] != n:
                raise Bad('super index entry %d does not match its ix00' % i)
            if lpe != 2 or typ != 1 or cid != b'00dc':
                raise Bad('ix00 header of entry %d' % i)
            ents = read(e['qwOffset'] + 32, 8 * n)
            rec = []
            for k in range(n):
                off, sz = struct.unpack_from('<II', ents, 8 * k)
                ch, chs = struct.unpack('<4sI', read(base + off - 8, 8))
                if ch != b'00dc' or chs != (sz & 0x7FFFFFFF):
                    raise Bad('ix00 %d entry %d names no frame chunk' % (i, k))
                rec.append([base + off, sz])
            out['ix00'].append({'offset': e['qwOffset'], 'base': base, 'entries': n})
            out['frames'].extend(rec)
            frames += n
        listed = [c for c in out['chunks'] if c[0] == '00dc']
        if [c[1] + 8 for c in listed] != [fr[0] for fr in out['frames']]:
            raise Bad('frame chunks and index entries differ')
        if out['idx1'] is not None:
            e1 = out['idx1_entries']
            m0 = out['riffs'][0]['movi']
            first = out['frames'][:len(e1)]
            for (cid, flags, off, sz), (data, isz) in zip(e1, first):
                if cid != '00dc' or flags != 0x10 or m0 + 8 + off + 8 != data or sz != isz:
                    raise Bad('idx1 entry does not match the ix00 entry')
            if len(e1) != out['ix00'][0]['entries']:
                raise Bad('idx1 lists %d frames, RIFF 0 holds %d' % (len(e1), out['ix00'][0]['entries']))
        out['frame_count'] = frames
        del out['chunks']
    return out


def walk_list(read, pos, end, out, depth):
    out.setdefault('chunks', [])
    while pos < end:
        fcc, size = struct.unpack('<4sI', read(pos, 8))
        name = fcc.decode('latin1')
        body = pos + 8
        if body + size > end:
            raise Bad('%s at %d runs past its list' % (name, pos))
        if name == 'LIST':
            kind = read(body, 4).decode('latin1')
            out['lists'].append({'type': kind, 'offset': pos, 'size': size})
            if kind == 'movi':
                out['riffs'][-1]['movi'] = pos
            walk_list(read, body + 4, body + size, out, depth + 1)
        else:
            out['chunks'].append((name, pos, size))
            data = read(body, min(size, 64)) if name != '00dc' else b''
            if name == 'avih':
                v = struct.unpack_from('<14I', data)
                out['avih'] = {'usec': v[0], 'flags': v[3], 'total': v[4], 'streams': v[6], 'w': v[8], 'h': v[9]}
            elif name == 'dmlh':
                out['dmlh'] = u32(data, 0)
            elif name == 'strh':
                t, h = data[0:4].decode('latin1'), data[4:8].decode('latin1')
                v = struct.unpack_from('<IHHIIIIIIII', data, 8)
                out['strh'] = {'type': t, 'handler': h, 'scale': v[4], 'rate': v[5], 'length': v[7],
                               'buffer': v[8], 'quality': v[9]}
            elif name == 'strf':
                v = struct.unpack_from('<IiiHHIIiiII', data)
                out['strf'] = {'chunk': size, 'w': v[1], 'h': v[2], 'bits': v[4], 'compression': v[5],
                               'image': v[6], 'clrused': v[9]}
                if size > 40:
                    table = read(body + 40, size - 40)
                    want = b''.join(bytes((n % 256, n % 256, n % 256, 0)) for n in range(2048))
                    out['strf']['table_ok'] = table == want
            elif name == 'indx':
                d = read(body, size)
                lpe, sub, typ, n, cid = struct.unpack_from('<HBBI4s', d, 0)
                if size < 24 + 16 * n or lpe != 4 or typ != 0:
                    raise Bad('indx header')
                out['indx_offset'] = pos
                out['super'] = [dict(zip(('qwOffset', 'dwSize', 'dwDuration'), struct.unpack_from('<QII', d, 24 + 16 * i)))
                                for i in range(n)]
            elif name == 'idx1':
                d = read(body, size)
                out['idx1'] = {'offset': pos, 'size': size}
                out['idx1_entries'] = [(d[16 * i:16 * i + 4].decode('latin1'),) + struct.unpack_from('<III', d, 16 * i + 4)
                                       for i in range(size // 16)]
        pos = body + size + (size & 1)


def jpegs(folder, n, w, h):
    import cv2
    import numpy as np
    os.makedirs(folder, exist_ok=True)
    rng = np.random.default_rng(7)
    for i in range(n):
        img = rng.integers(0, 255, (h, w, 3), dtype=np.uint8)
        ok, enc = cv2.imencode('.jpg', img, [cv2.IMWRITE_JPEG_QUALITY, 60])
        data = enc.tobytes()
        want_odd = i % 2 == 0
        if (len(data) % 2 == 1) != want_odd:
            # a COM segment of one more byte flips the parity
            com = b'\xff\xfe' + struct.pack('>H', 3) + b'x'
            data = data[:2] + com + data[2:]
        with open(os.path.join(folder, 'f%03d.jpg' % i), 'wb') as f:
            f.write(data)


def small_jpeg(i):
    """A JPEG the library's check accepts: SOI, SOF0 16 x 16 one component, i + 5 bytes of i, EOI."""
    body = bytes([i % 256]) * (i + 5)
    return b'\xff\xd8\xff\xc0\x00\x0b\x08\x00\x10\x00\x10\x01\x01\x11\x00' + body + b'\xff\xd9'


def chunk(fcc, data):
    return fcc + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def lst(kind, body):
    return b'LIST' + struct.pack('<I', 4 + len(body)) + kind + body


def multiriff(path, p, n):
    """An MJPG OpenDML file of n small frames, p frames per RIFF, written independently of the library."""
    riffs = [list(range(s, min(s + p, n))) for s in range(0, n, p)]
    strh = b'vidsMJPG' + struct.pack('<IHHIIIIIIIIhhhh', 0, 0, 0, 0, 1, 25, 0, n, 0, 0xFFFFFFFF, 0, 0, 0, 16, 16)
    strf = struct.pack('<IiiHHIIiiII', 40, 16, 16, 1, 24, 0x47504A4D, 16 * 16 * 3, 0, 0, 0, 0)
    avih = struct.pack('<14I', 40000, 0, 0, 0x10, n, 0, 1, 0, 16, 16, 0, 0, 0, 0)

    def header(entries):
        indx = struct.pack('<HBBI4sIII', 4, 0, 0, len(riffs), b'00dc', 0, 0, 0)
        indx += b''.join(struct.pack('<QII', *e) for e in entries)
        return lst(b'hdrl', chunk(b'avih', avih) + lst(b'strl', chunk(b'strh', strh) + chunk(b'strf', strf)
                                                      + chunk(b'indx', indx)))

    hdr_len = len(header([(0, 0, 0)] * len(riffs)))
    out = bytearray()
    entries = []
    for r, frames in enumerate(riffs):
        riff_start = len(out)
        movi_start = riff_start + 12 + (hdr_len if r == 0 else 0)
        body = b''
        ix = []
        for i in frames:
            data = small_jpeg(i)
            ix.append((movi_start + 12 + len(body) + 8 - movi_start, len(data)))
            body += chunk(b'00dc', data)
        ix_start = movi_start + 12 + len(body)
        ixd = struct.pack('<HBBI4sQI', 2, 0, 1, len(ix), b'00dc', movi_start, 0)
        ixd += b''.join(struct.pack('<II', o, sz) for o, sz in ix)
        movi = lst(b'movi', body + chunk(b'ix00', ixd))
        entries.append((ix_start, 8 + len(ixd), len(ix)))
        if r == 0:
            idx1 = b''.join(struct.pack('<4sIII', b'00dc', 0x10, o - 16, sz) for o, sz in ix)
            form = b'AVI ' + header([(0, 0, 0)] * len(riffs)) + movi + chunk(b'idx1', idx1)
        else:
            form = b'AVIX' + movi
        out += b'RIFF' + struct.pack('<I', len(form)) + form
    final = header(entries)
    out[12:12 + len(final)] = final
    with open(path, 'wb') as f:
        f.write(out)


def main():
    cmd = sys.argv[1]
    try:
        if cmd == 'walk':
            r = walk(sys.argv[2])
            r.pop('idx1_entries', None)
            frames = r.pop('frames')
            r['frame_offsets'] = [fr[0] for fr in frames]
            r['frame_sizes'] = [fr[1] for fr in frames]
            print(json.dumps(r))
        elif cmd == 'multiriff':
            multiriff(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
        elif cmd == 'jpegs':
            jpegs(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
        else:
            raise Bad('unknown command')
    except Bad as e:
        print('walker: %s' % e, file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
