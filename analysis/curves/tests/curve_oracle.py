#!/usr/bin/python3
"""Checks the curve code against scipy.

Runs tools/curve-samples (path in argv[1]) on cases built here and compares what it prints with
scipy's interpolators: CubicSpline(bc_type='natural') for cubics of four or more knots (its
extrapolation continues the end cubics), BarycentricInterpolator for three knots, a line for two,
interp1d(fill_value='extrapolate') for linear curves and a parabola per knot triple for quadratic
ones. Both sides compute in double from the same float knots.
"""

import json
import random
import struct
import subprocess
import sys

import numpy as np
from scipy.interpolate import BarycentricInterpolator, CubicSpline, interp1d

TOLERANCE = 1e-9
EDGE_X = [-100.0, 1024.0, 2000.0]
INTEGER_X = [float(i) for i in range(1024)]
failures = []


def f32(value):
    return float(np.float32(value))


def knots_f32(knots):
    return [[f32(x), f32(y)] for x, y in knots]


def line(knots, xs):
    (x0, y0), (x1, y1) = knots
    return [y0 + (x - x0) * (y1 - y0) / (x1 - x0) for x in xs]


def parabola(knots, xs):
    kx = [k[0] for k in knots]
    ky = [k[1] for k in knots]
    return [float(v) for v in BarycentricInterpolator(kx, ky)(xs)]


def reference(kind, knots, xs):
    n = len(knots)
    kx = [k[0] for k in knots]
    ky = [k[1] for k in knots]
    if n == 2:
        return line(knots, xs)
    if kind == 'cubic':
        if n == 3:
            return parabola(knots, xs)
        return [float(v) for v in CubicSpline(kx, ky, bc_type='natural')(xs)]
    if kind == 'linear':
        return [float(v) for v in interp1d(kx, ky, fill_value='extrapolate')(xs)]
    # quadratic: triple j covers knots 2j..2j+2; the first triple below x0, the last beyond the end
    triples = (n - 1) // 2
    out = []
    for x in xs:
        j = 0
        while j < triples - 1 and not x < kx[2 * j + 2]:
            j += 1
        out.append(parabola(knots[2 * j:2 * j + 3], [x])[0])
    return out


def close(got, want):
    return got is not None and abs(got - want) <= TOLERANCE * max(1.0, abs(want))


def check(name, condition, detail=''):
    if not condition:
        failures.append(f'{name}: {detail}')


def random_knots(rng, count, close_pairs):
    """Strictly increasing integer-ish knots from 0 to 1023, some only 1 unit apart."""
    xs = {0, 1023}
    while len(xs) < count:
        x = rng.randint(1, 1022)
        xs.add(x)
        if close_pairs and len(xs) < count and x + 1 < 1023:
            xs.add(x + 1)
    xs = sorted(xs)[:count - 1] + [1023] if len(xs) > count else sorted(xs)
    knots = [[float(x) + (rng.random() * 0.5 if 0 < x < 1023 and rng.random() < 0.3 else 0.0),
              rng.uniform(0, 255)] for x in xs]
    return knots_f32(knots)


def spline(type_, knots, limited=True, **limits):
    s = {'type': type_, 'knots': knots, 'limited': limited,
         'x_min': 0, 'y_max': 255, 'x_max': 1023, 'y_min': 0}
    s.update(limits)
    return s


def clamp(values, s):
    if not s['limited']:
        return values
    return [min(max(v, s['y_min']), s['y_max']) for v in values]


def run(tool, cases):
    done = subprocess.run([tool], input=json.dumps(cases).encode(), capture_output=True, check=True)
    results = json.loads(done.stdout)
    assert len(results) == len(cases)
    return results


# ---------------------------------------------------------------- evaluation
def evaluation_cases(rng):
    cases = []  # (name, case, expected ys or None for failure)
    xs = INTEGER_X + EDGE_X

    def add(name, kind, knots, xs_=xs, fail=False):
        cases.append((name, {'op': 'evaluate', 'class': kind, 'knots': knots, 'x': xs_}, fail))

    add('cubic three knots', 'cubic', knots_f32([[0, 0], [512, 128], [1023, 255]]))
    add('cubic four knots on a line', 'cubic', knots_f32([[0, 10], [100, 30], [600, 130], [1023, 214.6]]))
    add('linear end knots', 'linear', knots_f32([[0, 0], [1023, 255]]))
    add('cubic two knots', 'cubic', knots_f32([[100, 50], [900, 200]]))
    add('quadratic two knots', 'quadratic', knots_f32([[0, 0], [1023, 255]]))
    for n in range(4, 19):
        for close_pairs in (False, True):
            knots = random_knots(rng, n, close_pairs)
            add(f'cubic {n} knots close={close_pairs}', 'cubic', knots)
            add(f'linear {n} knots close={close_pairs}', 'linear', knots)
            if n % 2 == 1:
                add(f'quadratic {n} knots close={close_pairs}', 'quadratic', knots)
    # failures: every evaluation returns false and leaves y alone
    add('no knot', 'cubic', [], fail=True)
    add('one knot', 'cubic', [[5, 5]], fail=True)
    add('one knot linear', 'linear', [[5, 5]], fail=True)
    add('equal x, two knots', 'cubic', [[5, 5], [5, 9]], fail=True)
    add('equal x, three knots', 'cubic', [[0, 0], [5, 5], [5, 9]], fail=True)
    add('cubic equal x', 'cubic', [[0, 0], [100, 5], [100, 9], [1023, 255]], fail=True)
    add('cubic decreasing x', 'cubic', [[0, 0], [300, 5], [200, 9], [1023, 255]], fail=True)
    add('quadratic four knots', 'quadratic', [[0, 0], [300, 5], [600, 9], [1023, 255]], fail=True)
    add('quadratic six knots', 'quadratic', [[0, 0], [100, 5], [300, 9], [600, 9], [800, 20], [1023, 255]], fail=True)
    return cases


def check_evaluation(cases, results):
    for (name, case, fail), result in zip(cases, results):
        if fail:
            check(name, not any(result['ok']), 'an evaluation succeeded')
            check(name + ' (y untouched)', all(y is None for y in result['y']), 'y was written')
            continue
        check(name, all(result['ok']), 'an evaluation failed')
        want = reference(case['class'], case['knots'], case['x'])
        bad = [(x, g, w) for x, g, w in zip(case['x'], result['y'], want) if not close(g, w)]
        check(name, not bad, f'{len(bad)} values off, first {bad[:3]}')


# ---------------------------------------------------------------- tables and the editor's samples
def table_cases(rng):
    cases = []

    def add(name, s, step=1, size=1024, fill=-7.0, expect=None):
        cases.append((name, {'op': 'table', 'spline': s, 'step': step, 'size': size, 'fill': fill}, expect))

    add('default curve', spline(0, knots_f32([[0, 0], [512, 128], [1023, 255]])))
    for n in (4, 9, 16, 18):
        knots = random_knots(rng, n, True)
        add(f'cubic {n} knots', spline(0, knots))
        add(f'linear {n} knots', spline(1, knots))
    add('first knot above 0, last below 1023',
        spline(0, knots_f32([[100, 20], [300, 250], [700, 10], [900, 240]])), expect={'result': 801})
    add('steep line clamped', spline(1, knots_f32([[0, -100], [1023, 400]])))
    add('not limited', spline(0, knots_f32([[0, -20], [400, 300], [600, -50], [1023, 280]]), limited=False))
    add('table of 512', spline(0, knots_f32([[0, 0], [512, 128], [1023, 255]])), size=512, expect={'result': 1024})
    add('step 2', spline(0, knots_f32([[0, 0], [300, 200], [700, 40], [2047, 255]]), step=2, size=1024),
        expect={'result': 2048})
    # failures and nothing to sample: the table keeps its fill
    add('step 0', spline(0, knots_f32([[0, 0], [1023, 255]])), step=0, expect={'result': -1, 'unchanged': True})
    add('step -1', spline(0, knots_f32([[0, 0], [1023, 255]])), step=-1, expect={'result': -1, 'unchanged': True})
    add('cubic equal x', spline(0, [[0, 0], [100, 5], [100, 9], [1023, 255]]), expect={'result': -1, 'unchanged': True})
    add('one knot', spline(0, [[0, 0]]), expect={'result': 0, 'unchanged': True})
    add('type 2', spline(2, knots_f32([[0, 0], [1023, 255]])), expect={'result': 0, 'unchanged': True})
    return cases


def check_tables(cases, results):
    for (name, case, expect), result in zip(cases, results):
        expect = expect or {}
        s = case['spline']
        lut = result['lut']
        check(name + ' size', len(lut) == case['size'], f"{len(lut)} entries")
        # the knot range, computed in single precision
        want_result = expect.get(
            'result', int(np.float32(s['knots'][-1][0]) - np.float32(s['knots'][0][0]) + np.float32(1.0)))
        check(name + ' result', result['result'] == want_result, f"{result['result']} != {want_result}")
        if expect.get('unchanged'):
            check(name + ' unchanged', all(v == case['fill'] for v in lut), 'table changed')
            continue
        kind = 'cubic' if s['type'] == 0 else 'linear'
        xs = [float(i * case['step']) for i in range(case['size'])]
        want = clamp(reference(kind, s['knots'], xs), s)
        bad = [(x, g, w) for x, g, w in zip(xs, lut, want) if not close(g, w)]
        check(name, not bad, f'{len(bad)} entries off, first {bad[:3]}')


def plot_cases(rng):
    cases = []
    for n in (3, 5, 12, 16):
        knots = random_knots(rng, n, True)
        for type_ in (0, 1):
            cases.append((f'plot {n} knots type {type_}', {'op': 'plot', 'spline': spline(type_, knots), 'step': 0.1}))
    cases.append(('plot not limited', {'op': 'plot', 'step': 0.1,
                  'spline': spline(0, knots_f32([[0, 0], [400, 90], [600, 20], [1023, 60]]), limited=False)}))
    cases.append(('plot first knot above 0', {'op': 'plot', 'step': 0.1,
                  'spline': spline(0, knots_f32([[200, 0], [400, 300], [800, 20], [1000, 255]]))}))
    return cases


def check_plots(cases, results):
    for (name, case), result in zip(cases, results):
        s = case['spline']
        check(name + ' ok', result['ok'], 'not sampled')
        xs = result['x']
        # the editor samples from 0 up to the last knot, x accumulated in steps of 0.1
        want_n = int(float(int(s['knots'][-1][0] + 1.0)) * (1.0 / case['step']))
        check(name + ' count', len(xs) == want_n, f'{len(xs)} != {want_n}')
        acc, drift = 0.0, 0.0
        for x in xs:
            drift = max(drift, abs(x - acc))
            acc += case['step']
        check(name + ' accumulated x', drift == 0.0, f'x drifts by {drift}')
        kind = 'cubic' if s['type'] == 0 else 'linear'
        want = clamp(reference(kind, s['knots'], xs), s)
        bad = [(x, g, w) for x, g, w in zip(xs, result['y'], want) if not close(g, w)]
        check(name, not bad, f'{len(bad)} samples off, first {bad[:3]}')
        top = max([0.0] + want)
        want_max = (s['y_max'] if s['y_max'] > top else max(s['y_min'], top)) if s['limited'] else top
        check(name + ' maximum', close(result['maximum'], want_max), f"{result['maximum']} != {want_max}")


# ---------------------------------------------------------------- capture records
def record_bytes(slot, values):
    record = bytearray(648)
    record[0:8] = b'Selvane\0'
    struct.pack_into('<I', record, 448, slot)
    struct.pack_into('<96H', record, 452, *values)
    return bytes(record)


def capture_knots(slot, values):
    """The three knot lists of the record, then each curve's knots after sorted insertion."""
    lists = [[(0, 0)], [(0, 0)], [(0, 0)]]
    if slot != 0:
        for k in range(16):
            for c in range(3):
                x, y = values[c * 32 + 2 * k], values[c * 32 + 2 * k + 1]
                if (x, y) == (0, 0):
                    continue
                knot = (min(x, 1023), min(y, 255))
                if knot != (1023, 255):
                    lists[c].append(knot)
    for lst in lists:
        if len(lst) == 1:
            lst.append((512, 128))
        lst.append((1023, 255))
    curves = []
    for lst in lists:
        seen = {}
        for x, y in lst:
            seen.setdefault(x, y)
        curves.append(sorted(seen.items()))
    return lists, curves


def capture_cases(rng):
    def curve_values(knots):
        flat = [v for knot in knots for v in knot]
        return flat + [0] * (32 - len(flat))

    cases = []
    default = [0] * 96
    red = curve_values([(100, 40), (400, 90), (700, 200)])
    green = curve_values([(0, 0), (1023, 255), (2000, 300), (300, 60)])
    blue = curve_values([(1023, 100), (0, 50), (500, 120)])
    duplicate = curve_values([(300, 60), (300, 90), (600, 150)])
    huge = curve_values([(0xFFFF, 0xFFFF), (200, 0xFFFF), (0xFFFF, 30)])
    unsorted = curve_values([(800, 200), (100, 30), (500, 100), (300, 80)])
    randomised = []
    for _ in range(3):
        xs = sorted(rng.sample(range(1, 1023), 14))
        randomised += curve_values([(x, rng.randint(0, 255)) for x in xs])
    for slot in (0, 9, 0xFFFFFFFF, 3):
        for mono, vardo in ((True, False), (False, True), (True, True), (False, False)):
            for name, values in (('default', default), ('mixed', red + green + blue),
                                 ('duplicate x', duplicate + huge + unsorted), ('random', randomised)):
                cases.append({'op': 'capture', 'record': record_bytes(slot, values).hex(),
                              'isMono': mono, 'isVardo': vardo, '_slot': slot, '_values': values,
                              '_name': f'capture slot {slot} mono={mono} vardo={vardo} {name}'})
    return cases


def check_captures(cases, results):
    for case, result in zip(cases, results):
        name, slot, values = case['_name'], case['_slot'], case['_values']
        color = not case['isMono'] and not case['isVardo']
        check(name + ' ok', result['ok'], 'no LUT')
        if not result['ok']:
            continue
        lists, curves = capture_knots(slot, values)
        check(name + ' lut_type', result['lut_type'] == slot, 'record read wrongly')
        check(name + ' id', result['id'] == min(slot, 5), f"id {result['id']}")
        check(name + ' description', result['description'] == 'Metadata LUT', result['description'])
        want_type = 0 if case['isVardo'] else (1 if case['isMono'] else 2)
        check(name + ' lutDataType', result['lutDataType'] == want_type, str(result['lutDataType']))
        for key, lst in zip(('knots', 'greenKnots', 'blueKnots'), lists):
            check(name + ' ' + key, [tuple(k) for k in result[key]] == lst, f'{result[key]} != {lst}')
        check(name + ' isUsingColor', result['isUsingColor'] == color, 'wrong')
        check(name + ' built', result['built'] == [True, color, color], str(result['built']))
        for c in range(3 if color else 1):
            knots = [[float(x), float(y)] for x, y in curves[c]]
            want = clamp(reference('cubic', knots, INTEGER_X), spline(0, knots))
            got = result['tables'][c]
            bad = [(i, g, w) for i, (g, w) in enumerate(zip(got, want)) if not close(g, w)]
            check(f'{name} table {c}', len(got) == 1024 and not bad, f'{len(bad)} entries off, first {bad[:3]}')
        if slot == 0:
            check(name + ' default curve', result['tables'][0][512] == 128.0, str(result['tables'][0][512]))
        if not color:
            check(name + ' one table', result['tables'][1] == [] and result['tables'][2] == [], 'green/blue filled')


def main():
    tool = sys.argv[1]
    rng = random.Random(28)
    evaluations = evaluation_cases(rng)
    tables = table_cases(rng)
    plots = plot_cases(rng)
    captures = capture_cases(rng)
    results = run(tool, [c for _, c, _ in evaluations] + [c for _, c, _ in tables] + [c for _, c in plots]
                  + [{k: v for k, v in c.items() if not k.startswith('_')} for c in captures])
    e, t, p = len(evaluations), len(tables), len(plots)
    check_evaluation(evaluations, results[:e])
    check_tables(tables, results[e:e + t])
    check_plots(plots, results[e + t:e + t + p])
    check_captures(captures, results[e + t + p:])

    # exact values the curves must give
    exact = run(tool, [
        {'op': 'evaluate', 'class': 'cubic', 'knots': [[0, 0], [512, 128], [1023, 255]], 'x': [512.0]},
        {'op': 'evaluate', 'class': 'linear', 'knots': [[0, 0], [1023, 255]], 'x': [1023.0, 2000.0, -1.0]},
    ])
    check('cubic x=512', exact[0]['y'] == [128.0], str(exact[0]['y']))
    check('linear 1023', exact[1]['y'][0] == 255.0, str(exact[1]['y']))
    check('linear 2000', abs(exact[1]['y'][1] - 2000 * 255 / 1023) < 1e-12, str(exact[1]['y']))
    check('linear negative', exact[1]['y'][2] < 0, str(exact[1]['y']))

    total = len(evaluations) + len(tables) + len(plots) + len(captures) + 2
    for failure in failures:
        print('FAIL', failure)
    print(f'{total} cases, {len(failures)} failures')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
