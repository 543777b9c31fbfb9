#!/usr/bin/env python3
"""Prints the printed size of every text drawn in a PDF, one line per page: the page number and
the smallest size in points (or "-" for a page without text).

The size is the font size set for the text times the scale of its text and drawing matrices, so
a sheet printed at 75 % reports three quarters of its cells' font size. Reads the content
streams of the page objects (FlateDecode or plain), following their form XObjects.

    pdf_text_sizes.py FILE
"""
import math
import re
import sys
import zlib

OBJECT = re.compile(rb"(\d+)\s+0\s+obj\b(.*?)\bendobj", re.S)
TOKEN = re.compile(
    rb"\s*(?:(%[^\r\n]*)|(\[)|(\])|(<<)|(>>)|(<[0-9A-Fa-f\s]*>)|(\()|(/[^\s/\[\]()<>{}%]*)"
    rb"|([+-]?(?:\d+\.?\d*|\.\d+))|([A-Za-z'\"*][A-Za-z0-9'\"*]*))"
)


def objects(data):
    found = {}
    for m in OBJECT.finditer(data):
        found[int(m.group(1))] = m.group(2)
    return found


def stream_of(body):
    m = re.search(rb"stream\r?\n", body)
    if not m:
        return None
    dictionary = body[: m.start()]
    raw = body[m.end():]
    end = raw.rfind(b"endstream")
    raw = raw[:end] if end >= 0 else raw
    if b"/FlateDecode" in dictionary:
        try:
            return zlib.decompressobj().decompress(raw)
        except zlib.error:
            return None
    return raw


def skip_string(data, i):
    depth = 1
    while i < len(data) and depth:
        c = data[i:i + 1]
        if c == b"\\":
            i += 2
            continue
        if c == b"(":
            depth += 1
        elif c == b")":
            depth -= 1
        i += 1
    return i


def multiply(a, b):
    return [
        a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
        a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3],
        a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5],
    ]


def scale(m):
    return math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))


def sizes(content, resources, objs, ctm, out, depth=0):
    stack = []
    operands = []
    font = 0.0
    tm = [1, 0, 0, 1, 0, 0]
    i = 0
    while i < len(content):
        m = TOKEN.match(content, i)
        if not m or m.end() == i:
            i += 1
            continue
        i = m.end()
        if m.group(7):
            i = skip_string(content, i)
            operands.append(b"()")
            continue
        if m.group(9):
            operands.append(float(m.group(9)))
            continue
        if m.group(8):
            operands.append(m.group(8))
            continue
        if m.group(10) is None:
            continue
        op = m.group(10)
        if op == b"q":
            stack.append(ctm)
        elif op == b"Q":
            ctm = stack.pop() if stack else ctm
        elif op == b"cm" and len(operands) >= 6:
            ctm = multiply([float(x) for x in operands[-6:]], ctm)
        elif op == b"BT":
            tm = [1, 0, 0, 1, 0, 0]
        elif op == b"Tf" and len(operands) >= 1 and isinstance(operands[-1], float):
            font = operands[-1]
        elif op == b"Tm" and len(operands) >= 6:
            tm = [float(x) for x in operands[-6:]]
        elif op in (b"Tj", b"TJ", b"'", b'"'):
            out.append(abs(font) * scale(multiply(tm, ctm)))
        elif op == b"Do" and operands and depth < 4:
            name = operands[-1][1:]
            ref = re.search(rb"/" + re.escape(name) + rb"\s+(\d+)\s+0\s+R", resources)
            if ref:
                body = objs.get(int(ref.group(1)), b"")
                if b"/Form" in body:
                    matrix = re.search(rb"/Matrix\s*\[([^\]]*)\]", body)
                    inner = ctm
                    if matrix:
                        inner = multiply([float(x) for x in matrix.group(1).split()], ctm)
                    content_of = stream_of(body)
                    if content_of:
                        sizes(content_of, resources + body, objs, inner, out, depth + 1)
        operands = []
    return out


def resolve(objs, body, key):
    m = re.search(rb"/" + key + rb"\s+(\d+)\s+0\s+R", body)
    if m:
        return objs.get(int(m.group(1)), b"")
    m = re.search(rb"/" + key + rb"\s*(<<.*?>>)", body, re.S)
    return m.group(1) if m else b""


def main():
    data = open(sys.argv[1], "rb").read()
    objs = objects(data)
    pages = []
    for number, body in sorted(objs.items()):
        if re.search(rb"/Type\s*/Page\b", body):
            pages.append(number)
    # Page order: as the page tree's Kids list them.
    kids = []
    for body in objs.values():
        if re.search(rb"/Type\s*/Pages\b", body):
            m = re.search(rb"/Kids\s*\[([^\]]*)\]", body)
            if m:
                kids += [int(x) for x in re.findall(rb"(\d+)\s+0\s+R", m.group(1))]
    ordered = [k for k in kids if k in pages] or pages
    for index, number in enumerate(ordered, 1):
        body = objs[number]
        resources = resolve(objs, body, b"Resources")
        fonts = resolve(objs, resources, b"XObject")
        found = []
        contents = re.search(rb"/Contents\s*(\[[^\]]*\]|\d+\s+0\s+R)", body)
        refs = re.findall(rb"(\d+)\s+0\s+R", contents.group(1)) if contents else []
        for ref in refs:
            content = stream_of(objs.get(int(ref), b""))
            if content:
                sizes(content, resources + fonts, objs, [1, 0, 0, 1, 0, 0], found)
        print(index, "%.2f" % min(found) if found else "-")


if __name__ == "__main__":
    main()
