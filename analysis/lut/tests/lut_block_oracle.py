#!/usr/bin/python3
"""Reads camera LUT blocks with struct and prints what they hold as JSON, one object per file."""
import json
import struct
import sys

out = []
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    curves = []
    for c in range((len(data) - 32) // 1088):
        base = 32 + 1088 * c
        knots = [list(struct.unpack_from('<hh', data, base + 4 * k)) for k in range(16)]
        table = list(struct.unpack_from('1024B', data, base + 64))
        curves.append({'knots': knots, 'table': table})
    out.append({'size': len(data), 'type': data[31], 'zero30': data[30],
                'description': data[:30].hex(), 'curves': curves})
print(json.dumps(out))
