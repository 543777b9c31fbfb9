#!/usr/bin/python3
"""An independent reckoning of the verification report tables, standard library only.

Reads a generated project (JSON: the opened project's channels, the raw scan texts, the export
options and the segments) and writes every printed table the report engine must produce, computed
straight from the rules: thinning, channel selection, correction, unit groups, segments, F-values
and the statistics.

    report_oracle.py INPUT.json OUTPUT.json
"""
import json
import math
import sys
from datetime import datetime
from decimal import Decimal, ROUND_HALF_UP

OVERLOAD = 9.9e37
NAN = float("nan")


def fmt(x, decimals):
    # Qt rounds the exact binary value half away from zero ("%.2f" would print 0.125 as 0.12).
    if math.isnan(x):
        return ""
    if math.isinf(x):
        return "inf" if x > 0 else "-inf"
    q = Decimal(x).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    # A value that rounds to zero prints without a sign.
    if q.is_zero():
        q = q.copy_abs()
    return format(q, "f")


def rounded(x, decimals):
    return float(fmt(x, decimals))


def readable(v):
    return math.isfinite(v) and abs(v) < OVERLOAD


def number(text):
    try:
        return float(text)
    except ValueError:
        return 0.0


def integer(text):
    try:
        return int(text)
    except ValueError:
        return 0


def reading(text):
    try:
        v = float(text)
    except ValueError:
        return NAN
    return v if readable(v) else NAN


def correct(v, a, b, c):
    if a == 0:
        return v
    if b == 0:
        return v - a
    return v - (a + b * v + c * v * v)


def distinct_units(units):
    seen = []
    for u in units:
        if u not in seen:
            seen.append(u)
    if not seen:
        return ["", ""]
    if len(seen) == 1:
        return [seen[0], ""]
    if len(seen) == 2 and seen[0] not in ("\u2103", "\u2109"):
        seen = [seen[1], seen[0]]
    return seen


WORDS = {"\u2103": "温度", "\u2109": "温度", "%RH": "湿度", "Pa": "压力", "mV": "电压"}


def unit_word(unit):
    return WORDS.get(unit, "其他")


def horizontal(time, values, labels, decimals):
    pairs = [(v, labels[i]) for i, v in enumerate(values) if readable(v)]
    if not pairs:
        return [time] + [""] * 9
    mx, mx_label = pairs[0]
    mn, mn_label = pairs[0]
    for v, label in pairs[1:]:
        if v > mx:
            mx, mx_label = v, label
        if v < mn:
            mn, mn_label = v, label
    total = 0.0
    for v, _ in pairs:
        total += v
    mean = total / len(pairs)
    squares = 0.0
    for v, _ in pairs:
        squares += (v - mean) * (v - mean)
    sd = math.sqrt(squares / len(pairs))
    r_max, r_min, r_mean = rounded(mx, decimals), rounded(mn, decimals), rounded(mean, decimals)
    return [time, fmt(r_max, decimals), mx_label, fmt(r_min, decimals), mn_label,
            fmt(r_mean, decimals), fmt(r_max - r_mean, decimals), fmt(r_mean - r_min, decimals),
            fmt(r_max - r_min, decimals), fmt(sd, decimals)]


def vertical(labels, rows, decimals):
    lines = []
    channels = []  # (label, mean, max, min) of channels with readable values
    for c, label in enumerate(labels):
        column = [row[c] for row in rows if c < len(row) and readable(row[c])]
        if not column:
            lines.append([label] + [""] * 7)
            continue
        total = 0.0
        for v in column:
            total += v
        mean = total / len(column)
        squares = 0.0
        for v in column:
            squares += (v - mean) * (v - mean)
        sd = math.sqrt(squares / len(column))
        mx, mn = max(column), min(column)
        lines.append([label, fmt(mx, decimals), fmt(mn, decimals), fmt(mean, decimals),
                      fmt(mx - mean, decimals), fmt(mean - mn, decimals), fmt(mx - mn, decimals),
                      fmt(sd, decimals)])
        channels.append((label, mean, mx, mn))
    if not channels:
        return {"lines": lines, "summary": [""] * 10}

    def first_best(key, better):
        best = channels[0]
        for ch in channels[1:]:
            if better(key(ch), key(best)):
                best = ch
        return best

    def gt(a, b):
        return a > b

    def lt(a, b):
        return a < b

    big_mean = first_best(lambda ch: ch[1], gt)
    small_mean = first_best(lambda ch: ch[1], lt)
    big_max = first_best(lambda ch: ch[2], gt)
    small_min = first_best(lambda ch: ch[3], lt)
    total = 0.0
    for ch in channels:
        total += ch[1]
    overall = total / len(channels)
    summary = [small_mean[0] + "/" + fmt(small_mean[1], decimals),
               big_mean[0] + "/" + fmt(big_mean[1], decimals),
               big_max[0] + "/" + fmt(big_max[2], decimals),
               small_min[0] + "/" + fmt(small_min[3], decimals),
               fmt(overall, decimals), fmt(big_max[2] - overall, decimals),
               fmt(big_mean[1] - overall, decimals), fmt(overall - small_min[3], decimals),
               fmt(overall - small_mean[1], decimals), ""]
    return {"lines": lines, "summary": summary}


def parse_time(text):
    return datetime.strptime(text, "%Y-%m-%d %H:%M:%S")


def segments(record, rows):
    if not rows:
        return []
    n = min(max(integer(record["count"]), 0), 6)
    last = len(rows) - 1
    out = []
    p = 0
    for i in range(n):
        start = record["start"][i] if i < len(record["start"]) else ""
        end = record["end"][i] if i < len(record["end"]) else ""
        remark = record["remarks"][i] if i < len(record["remarks"]) else ""
        s = e = last
        if start:
            t = parse_time(start)
            for r in range(p, last + 1):
                if rows[r]["time"] >= t:
                    s = p = r
                    break
        if end:
            t = parse_time(end)
            for r in range(p, last + 1):
                if rows[r]["time"] >= t:
                    e = p = r
                    break
        e = max(e, s)
        out.append([s, e, start, end, remark])
    return out


def starts(values, mode, threshold):
    ok = [v for v in values if readable(v)]
    if mode == "整个验证周期" or mode not in ("最高温度>xx", "最低温度>xx", "平均温度>xx"):
        return True
    if not ok:
        return False
    if mode == "最高温度>xx":
        return max(ok) > threshold
    if mode == "最低温度>xx":
        return min(ok) > threshold
    total = 0.0
    for v in ok:
        total += v
    return total / len(ok) > threshold


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        job = json.load(f)
    decimals = job["decimals"]
    stored = len(job["units"])
    keep = [i for i, on in enumerate(job["checked"]) if on]
    units = [job["units"][i] for i in keep]
    labels = [job["labels"][i] for i in keep]
    coef = [(number(job["a"][i]), number(job["b"][i]), number(job["c"][i])) for i in keep]

    scan = integer(job["scanInterval"])
    step = integer(job["printInterval"]) // scan if scan > 0 else 1
    step = max(step, 1)

    u1, u2 = distinct_units(units)[:2]
    group1 = [u == u1 for u in units]
    labels1 = [labels[j] for j in range(len(units)) if group1[j]]
    labels2 = [labels[j] for j in range(len(units)) if not group1[j]]

    rows = []
    for position in range(0, len(job["scans"]), step):
        time_text, text = job["scans"][position]
        parts = text.split(",")
        if len(parts) != stored:
            continue
        values = []
        for j, i in enumerate(keep):
            v = reading(parts[i])
            if readable(v):
                v = correct(v, *coef[j])
                if not readable(v):
                    v = NAN
            values.append(v)
        t = parse_time(time_text)
        rows.append({"time": t, "label": t.strftime("%m-%d %H:%M:%S"), "values": values,
                     "v1": [v for j, v in enumerate(values) if group1[j]],
                     "v2": [v for j, v in enumerate(values) if not group1[j]]})

    segs = [segments(record, rows) for record in job["segments"]]

    freeze = job["type"] == "冻干验证"
    t0, z = number(job["t0"]), number(job["z"])
    threshold = number(job["threshold"])
    factor = integer(job["printInterval"]) / 60.0
    f_results = []
    for s, e, *_ in segs[5]:
        acc = [0.0] * len(labels1)
        started = False
        f_rows = []
        for r in range(s, e + 1):
            row = rows[r]
            if not started and not freeze:
                started = starts(row["v1"], job["mode"], threshold)
            fs = []
            for i, t in enumerate(row["v1"]):
                if not started:
                    fs.append(0.0)
                    continue
                if readable(t):
                    acc[i] += 10.0 ** ((t - t0) / z)
                fs.append(factor * acc[i])
            f_rows.append((row["label"], fs))
        f_results.append(f_rows)

    def data_row(label, values):
        return [label] + [fmt(v, decimals) for v in values]

    out = {
        "labels1": labels1, "labels2": labels2,
        "word1": unit_word(u1), "word2": unit_word(u2),
        "rows": [data_row(r["label"], r["values"]) for r in rows],
        "segments": segs,
        "horizontal1": [[horizontal(rows[r]["label"], rows[r]["v1"], labels1, decimals)
                         for r in range(s, e + 1)] for s, e, *_ in segs[1]],
        "horizontal2": [[horizontal(rows[r]["label"], rows[r]["v2"], labels2, decimals)
                         for r in range(s, e + 1)] for s, e, *_ in segs[3]],
        "vertical1": [vertical(labels1, [rows[r]["v1"] for r in range(s, e + 1)], decimals)
                      for s, e, *_ in segs[2]],
        "vertical2": [vertical(labels2, [rows[r]["v2"] for r in range(s, e + 1)], decimals)
                      for s, e, *_ in segs[4]],
        "ftable": [data_row(*f[-1]) for f in f_results],
        "fhorizontal": [horizontal(f[-1][0], f[-1][1], labels1, decimals) for f in f_results],
        "fvertical": [vertical(labels1, [v for _, v in f], decimals) for f in f_results],
    }
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False, indent=0)


if __name__ == "__main__":
    main()
