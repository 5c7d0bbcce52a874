#!/usr/bin/env python3
"""Checks a picture the window captured: its size, that it is not blank, and
that text was drawn where asked. Standard library only (reads 8-bit RGB/RGBA PNG).

  check_capture.py FILE WIDTH HEIGHT [--text X0 Y0 X1 Y1]... [--blank X0 Y0 X1 Y1]... [--colours N]

Regions are shares of the picture (0..1). A region "has text" when it holds
light pixels and the many grey steps of anti-aliased glyph edges; a region is
"blank" when it holds almost no light pixels (a window's empty panel where the
screen beneath would show)."""

import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"unsupported PNG (depth {depth}, colour type {colour})")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def region_stats(w, h, bpp, rows, box):
    x0, y0, x1, y1 = (int(round(v * s)) for v, s in zip(box, (w, h, w, h)))
    light, levels = 0, set()
    for y in range(max(0, y0), min(h, y1)):
        row = rows[y]
        for x in range(max(0, x0), min(w, x1)):
            r, g, b = row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]
            levels.add((299 * r + 587 * g + 114 * b) // 1000)
            if max(r, g, b) >= 160:   # light in any channel: pure green text counts
                light += 1
    return light, len(levels), max(1, (x1 - x0) * (y1 - y0))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("width", type=int)
    ap.add_argument("height", type=int)
    ap.add_argument("--text", nargs=4, type=float, action="append", default=[], metavar=("X0", "Y0", "X1", "Y1"))
    ap.add_argument("--blank", nargs=4, type=float, action="append", default=[], metavar=("X0", "Y0", "X1", "Y1"))
    ap.add_argument("--colours", type=int, default=16, help="distinct colours a drawn screen has at least")
    a = ap.parse_args()
    try:
        w, h, bpp, rows = read_png(a.file)
    except (OSError, ValueError, zlib.error) as e:
        print(f"{a.file}: cannot read: {e}")
        return 1
    failures = []
    if (w, h) != (a.width, a.height):
        failures.append(f"size {w}x{h}, expected {a.width}x{a.height}")
    colours = set()
    for y in range(0, h, 2):
        row = rows[y]
        for x in range(0, w, 2):
            colours.add(row[x * bpp:x * bpp + 3])
    if len(colours) < a.colours:
        failures.append(f"only {len(colours)} distinct colours: the screen is blank or nearly so")
    for box in a.text:
        light, levels, area = region_stats(w, h, bpp, rows, box)
        # Glyphs: some light pixels, not a solid light block, and grey edge steps.
        if light < 30 or light > 0.6 * area or levels < 12:
            failures.append(f"no text in region {box}: {light} light pixels of {area}, {levels} grey levels")
    for box in a.blank:
        light, _, _ = region_stats(w, h, bpp, rows, box)
        if light >= 10:
            failures.append(f"region {box} is not blank: {light} light pixels")
    for f in failures:
        print(f"{a.file}: {f}")
    if not failures:
        print(f"{a.file}: {w}x{h}, {len(colours)} colours, text regions ok: {len(a.text)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
