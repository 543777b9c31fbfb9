#!/usr/bin/python3
"""Reads a report workbook back the way a spreadsheet user's tools see it and prints it as JSON.

    read_workbook.py BOOK.xlsx

Per sheet: its name, the cells (coordinate -> [value, data type, fill colour or "", the text a
spreadsheet shows with the cell's number format applied, the number format]), the merged
ranges, the column widths, the row heights, the picture anchors (0-based row and column of each
picture's top-left corner, and its size in EMU, read from the drawing parts, and how each is
anchored: "oneCell", sized by its own extent, or "twoCell:" and how it moves with its cells),
the page orientation, the rows and the columns printed on
every page, the print scale (percent), the frozen cell, the cells that shrink to fit and that wrap, the
paper size, the fit to pages (wide and tall), the rows after which a printed page ends and the
page header as stored. Also the index of the active sheet and the application named in docProps/app.xml.
"""
import html
import json
import re
import sys
import zipfile

import openpyxl


def anchors(path, edits):
    found = {}
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        rels = {}
        for n in names:
            m = re.match(r"xl/worksheets/_rels/sheet(\d+)\.xml\.rels", n)
            if m:
                text = z.read(n).decode()
                d = re.search(r'Target="\.\./drawings/(drawing\d+\.xml)"', text)
                if d:
                    rels["xl/drawings/" + d.group(1)] = int(m.group(1))
        for drawing, sheet in rels.items():
            text = z.read(drawing).decode()
            items = []
            for a in re.finditer(r"<xdr:oneCellAnchor>(.*?)</xdr:oneCellAnchor>|<xdr:twoCellAnchor([^>]*)>(.*?)</xdr:twoCellAnchor>", text, re.S):
                body = a.group(1) or a.group(3)
                edit = re.search(r'editAs="(\w+)"', a.group(2) or "")
                kind = "oneCell" if a.group(1) else "twoCell:" + (edit.group(1) if edit else "")
                edits.setdefault(sheet, []).append(kind)
                col = int(re.search(r"<xdr:from><xdr:col>(\d+)</xdr:col>", body).group(1))
                row = int(re.search(r"<xdr:row>(\d+)</xdr:row>", body).group(1))
                ext = re.search(r'<a:ext cx="(\d+)" cy="(\d+)"', body)
                items.append([row, col, int(ext.group(1)), int(ext.group(2))])
            found[sheet] = items
    return found


def shown(cell):
    """The cell's text as a spreadsheet shows it: a number through its format ("0", "0.00")."""
    value = cell.value
    if cell.data_type != "n" or isinstance(value, bool):
        return str(value)
    fmt = cell.number_format
    m = re.fullmatch(r"0(?:\.(0+))?", fmt)
    if m:
        text = "%.*f" % (len(m.group(1) or ""), value)
        return "0" + text[2:] if text.startswith("-0") and float(text) == 0 else text
    if fmt == "General":
        return str(int(value)) if float(value).is_integer() else repr(value)
    raise ValueError("number format not understood: " + fmt)


def page_headers(path):
    """Each sheet's page header as stored (the client's codes, XML entities resolved)."""
    found = {}
    with zipfile.ZipFile(path) as z:
        for n in z.namelist():
            m = re.match(r"xl/worksheets/sheet(\d+)\.xml$", n)
            if not m:
                continue
            h = re.search(r"<oddHeader>(.*?)</oddHeader>", z.read(n).decode(), re.S)
            if h:
                found[int(m.group(1))] = html.unescape(h.group(1))
    return found


def main():
    path = sys.argv[1]
    book = openpyxl.load_workbook(path)
    edits = {}
    pictures = anchors(path, edits)
    headers = page_headers(path)
    out = {"active": book.index(book.active), "sheets": []}
    for i, ws in enumerate(book.worksheets):
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if c.value is None:
                    continue
                fill = ""
                if c.fill is not None and c.fill.fill_type == "solid":
                    fill = str(c.fill.fgColor.rgb)
                cells[c.coordinate] = [c.value, c.data_type, fill, shown(c), c.number_format]
        widths = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
        col_ranges = [[v.min, v.max] for v in ws.column_dimensions.values() if v.customWidth]
        heights = {str(k): v.height for k, v in ws.row_dimensions.items() if v.height}
        out["sheets"].append({
            "name": ws.title,
            "cells": cells,
            "merges": [str(r) for r in ws.merged_cells.ranges],
            "widths": widths,
            "columnRanges": col_ranges,
            "heights": heights,
            "pictures": pictures.get(i + 1, []),
            "pictureAnchors": edits.get(i + 1, []),
            "maxRow": ws.max_row,
            "orientation": ws.page_setup.orientation or "",
            "printTitleRows": ws.print_title_rows or "",
            "printTitleColumns": ws.print_title_cols or "",
            "scale": int(ws.page_setup.scale or 100),
            "freeze": ws.freeze_panes or "",
            "shrink": sorted(c.coordinate for row in ws.iter_rows() for c in row
                             if c.value is not None and c.alignment.shrink_to_fit),
            "wrap": sorted(c.coordinate for row in ws.iter_rows() for c in row
                           if c.value is not None and c.alignment.wrap_text),
            "paperSize": int(ws.page_setup.paperSize or 0),
            "fitToPage": bool(ws.sheet_properties.pageSetUpPr is not None
                              and ws.sheet_properties.pageSetUpPr.fitToPage),
            "fitToWidth": int(ws.page_setup.fitToWidth if ws.page_setup.fitToWidth is not None else 1),
            "fitToHeight": int(ws.page_setup.fitToHeight if ws.page_setup.fitToHeight is not None else 1),
            "rowBreaks": [b.id for b in ws.row_breaks.brk],
            "header": headers.get(i + 1, ""),
        })
    with zipfile.ZipFile(path) as z:
        app = z.read("docProps/app.xml").decode()
        m = re.search(r"<Application>(.*?)</Application>", app)
        out["application"] = m.group(1) if m else ""
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
