#!/usr/bin/python3
"""Parses a LUT listing as the curve dialog must: prints {"active": n, "records": [...]} as JSON.

usage: listing_oracle.py <file> <three: 0|1>
"""
import json
import sys
import xml.etree.ElementTree as ET


def number(text):
    try:
        return int((text or '').strip())
    except ValueError:
        return 0


def knots(info, list_name, item):
    found = info.find(list_name)
    out = []
    for k in (found.findall(item) if found is not None else []):
        parts = (k.text or '').split(':')
        out.append([number(parts[0]), number(parts[1]) if len(parts) > 1 else 0])
    return out


root = ET.parse(sys.argv[1]).getroot()
three = sys.argv[2] == '1'
active = root.find('active_lut')
records = []
for info in root.findall('lut_info'):
    kind = number(info.findtext('lut_data_type')) & 0xFF
    record = {'id': number(info.get('id')), 'description': info.findtext('description') or '',
              'type': 2 if three else (kind if kind <= 2 else 0),
              'knots': knots(info, 'knots', 'knot'), 'green': [], 'blue': []}
    if three:
        record['green'] = knots(info, 'green_knots', 'green_knot')
        record['blue'] = knots(info, 'blue_knots', 'blue_knot')
    records.append(record)
print(json.dumps({'active': number(active.get('id')) if active is not None else 0, 'records': records}))
