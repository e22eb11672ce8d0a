#!/usr/bin/python3
"""Oracles of the curve dialog tests.

preview <folder>: snapshot.raw and preview.raw (RGB32 rows, width in size.txt), tables.bin (red,
green, blue: 256 bytes each), bins.txt; prints "ok" when the preview is table[picture] per channel
and the bins are numpy's bincount of the preview, else what differs.
settings <ini>: prints the "gammaLut" group as JSON (configparser).
xml <file>: prints the LUT file's structure as JSON (xml.etree).
"""
import configparser
import json
import sys
import xml.etree.ElementTree as ET

import numpy as np


def preview(folder):
    width, height = (int(v) for v in open(folder + '/size.txt').read().split())
    snap = np.fromfile(folder + '/snapshot.raw', dtype=np.uint8).reshape(height, width, 4)
    shown = np.fromfile(folder + '/preview.raw', dtype=np.uint8).reshape(height, width, 4)
    tables = np.fromfile(folder + '/tables.bin', dtype=np.uint8).reshape(3, 256)
    # RGB32 in memory on little-endian: B, G, R, A
    problems = []
    for channel, index in (('red', 2), ('green', 1), ('blue', 0)):
        table = tables[('red', 'green', 'blue').index(channel)]
        if not np.array_equal(table[snap[:, :, index]], shown[:, :, index]):
            problems.append(channel + ' pixels')
    bins = [int(v) for v in open(folder + '/bins.txt').read().split()]
    expected = []
    for index in (2, 1, 0):
        expected += np.bincount(shown[:, :, index].ravel(), minlength=256).tolist()
    if bins != expected:
        problems.append('histogram')
    print('ok' if not problems else 'differs: ' + ', '.join(problems))


def settings(path):
    parser = configparser.RawConfigParser()
    parser.optionxform = str
    parser.read(path)
    print(json.dumps(dict(parser['gammaLut']) if parser.has_section('gammaLut') else {}))


def lut_xml(path):
    root = ET.parse(path).getroot()
    info = root.find('lut_info')
    out = {'root': root.tag, 'lut_count': root.get('lut_count'),
           'active': root.find('active_lut').get('id'), 'infos': len(root.findall('lut_info'))}
    if info is not None:
        out.update({'id': info.get('id'), 'description': info.findtext('description'),
                    'type': info.findtext('lut_data_type'),
                    'lists': [child.tag for child in info if child.tag.endswith('knots')],
                    'knots': [k.text for k in info.find('knots')]})
    print(json.dumps(out))


{'preview': preview, 'settings': settings, 'xml': lut_xml}[sys.argv[1]](sys.argv[2])
