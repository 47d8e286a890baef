#!/usr/bin/env python3
"""Draws the two example maps of share/maps: made-up country, generated from a few
sine waves, with a graticule every 10 minutes of arc, roads and towns.

  merrow.bmp  + merrow.inf   800 x 600, 8-bit bitmap, corners written longitude first
  kestrel.gif + kestrel.inf  640 x 480, GIF, a quoted title that holds a comma

Run from the repository root: python3 scripts/draw_example_maps.py
"""
import math
import struct
from pathlib import Path

PALETTE = [
    (40, 90, 170),    # 0 deep water
    (90, 150, 210),   # 1 shallow water
    (225, 215, 160),  # 2 shore
    (150, 200, 120),  # 3 lowland
    (110, 170, 90),   # 4 hills
    (150, 140, 100),  # 5 uplands
    (235, 235, 235),  # 6 tops
    (120, 120, 120),  # 7 graticule
    (200, 40, 40),    # 8 town
    (250, 200, 60),   # 9 road
    (20, 20, 20),     # 10 outline
]


def terrain(width, height, seed):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            u, v = x / width, y / height
            h = (math.sin(u * 7.1 + seed) * 0.45 + math.sin(v * 5.3 - seed * 0.7) * 0.45
                 + math.sin((u + v) * 11.7 + seed * 1.3) * 0.25
                 + math.sin((u - v * 1.7) * 23.0 + seed) * 0.08)
            if h < -0.45:
                c = 0
            elif h < -0.25:
                c = 1
            elif h < -0.18:
                c = 2
            elif h < 0.25:
                c = 3
            elif h < 0.6:
                c = 4
            elif h < 0.85:
                c = 5
            else:
                c = 6
            row.append(c)
        rows.append(row)
    return rows


def graticule(rows, step_x, step_y):
    height, width = len(rows), len(rows[0])
    y = step_y
    while y < height:
        for x in range(0, width, 2):
            rows[int(y)][x] = 7
        y += step_y
    x = step_x
    while x < width:
        for y in range(0, height, 2):
            rows[y][int(x)] = 7
        x += step_x


def road(rows, a, b):
    (x1, y1), (x2, y2) = a, b
    steps = max(abs(x2 - x1), abs(y2 - y1))
    for i in range(steps + 1):
        x = round(x1 + (x2 - x1) * i / steps)
        y = round(y1 + (y2 - y1) * i / steps)
        for dx in (0, 1):
            for dy in (0, 1):
                if 0 <= y + dy < len(rows) and 0 <= x + dx < len(rows[0]) and rows[y + dy][x + dx] > 1:
                    rows[y + dy][x + dx] = 9


def town(rows, x, y):
    for dy in range(-4, 5):
        for dx in range(-4, 5):
            edge = abs(dx) == 4 or abs(dy) == 4
            rows[y + dy][x + dx] = 10 if edge else 8


def frame(rows):
    height, width = len(rows), len(rows[0])
    for x in range(width):
        rows[0][x] = rows[height - 1][x] = 10
    for y in range(height):
        rows[y][0] = rows[y][width - 1] = 10


def write_bmp(path, rows):
    """An 8-bit bitmap with the palette as its colour table."""
    height, width = len(rows), len(rows[0])
    stride = (width + 3) & ~3
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    pixels = bytearray()
    for row in reversed(rows):
        pixels += bytes(row) + b"\0" * (stride - width)
    offset = 54 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 3780, 3780,
                       len(PALETTE), 0)
    Path(path).write_bytes(header + info + table + pixels)


def lzw(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {bytes((i,)): i for i in range(clear)}
    next_code, size = end + 1, min_code_size + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    current = b""
    for i in indices:
        candidate = current + bytes((i,))
        if candidate in table:
            current = candidate
            continue
        emit(table[current])
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes((k,)): k for k in range(clear)}
            next_code, size = end + 1, min_code_size + 1
        current = bytes((i,))
    emit(table[current])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, rows):
    height, width = len(rows), len(rows[0])
    colours = PALETTE + [(0, 0, 0)] * (16 - len(PALETTE))
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0xF3, 0, 0)  # global table of 16 colours
    for r, g, b in colours:
        data += bytes((r, g, b))
    data += struct.pack("<BHHHHB", 0x2C, 0, 0, width, height, 0)
    data.append(4)
    stream = lzw([c for row in rows for c in row], 4)
    for i in range(0, len(stream), 255):
        block = stream[i:i + 255]
        data.append(len(block))
        data += block
    data += b"\x00\x3B"
    Path(path).write_bytes(bytes(data))


def main():
    out = Path("share/maps")
    out.mkdir(parents=True, exist_ok=True)

    # Merrow Vale: 53N 3W to 52N 1W over 800 x 600 pixels.
    rows = terrain(800, 600, 0.4)
    graticule(rows, 800 / 12, 600 / 6)
    towns = [(200, 100), (400, 300), (600, 450), (120, 480), (700, 150)]
    for a, b in zip(towns, towns[1:]):
        road(rows, a, b)
    for x, y in towns:
        town(rows, x, y)
    frame(rows)
    write_bmp(out / "merrow.bmp", rows)
    (out / "merrow.inf").write_bytes(b"003.00.00W,53.00.00N,001.00.00W,52.00.00N,Merrow Vale\r\n")

    # Kestrel Bay: 51.30N 4.30W to 51.00N 3.30W over 640 x 480 pixels.
    rows = terrain(640, 480, 2.1)
    graticule(rows, 640 / 6, 480 / 3)
    towns = [(100, 380), (320, 240), (540, 120), (420, 400)]
    for a, b in zip(towns, towns[1:]):
        road(rows, a, b)
    for x, y in towns:
        town(rows, x, y)
    frame(rows)
    write_gif(out / "kestrel.gif", rows)
    (out / "kestrel.inf").write_bytes(
        b'51.30.00N,004.30.00W,51.00.00N,003.30.00W,"Kestrel Bay, North Coast"\r\n')


if __name__ == "__main__":
    main()
