#!/usr/bin/env python3
"""Writes the program picture (Quorvane.bmp) and icon (Quorvane.ico): 32 x 32
pixels, 16 colours (4 bits per pixel, the standard 16-colour palette); and,
from the same pixels, the desktop icons that the install rules put into the
hicolor theme: PNGs of 16 to 256 pixels and a scalable SVG, in
packaging/icons/.

The picture is a band diagram of doped silicon: the conduction band at the top,
the valence band at the bottom, donor levels just under the conduction band,
acceptor levels just over the valence band, and the Fermi level between them.
Run it from this folder to redraw every file."""

import os
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, NAVY, TEAL, SILVER, GRAY, RED, BLUE, WHITE, YELLOW = 0, 1, 2, 4, 6, 7, 8, 9, 12, 15, 11
SIZE = 32


def draw():
    px = [[WHITE] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if x in (0, SIZE - 1) or y in (0, SIZE - 1):
                px[y][x] = GRAY
    for y in range(3, 9):          # conduction band
        for x in range(2, 30):
            px[y][x] = BLUE if y > 3 else NAVY
    for y in range(23, 29):        # valence band
        for x in range(2, 30):
            px[y][x] = RED if y < 28 else MAROON
    for x in range(4, 28, 4):      # donor levels
        px[11][x] = px[11][x + 1] = TEAL
    for x in range(6, 28, 4):      # acceptor levels
        px[20][x] = px[20][x + 1] = GREEN
    for x in range(2, 30):         # Fermi level, dashed
        if x % 3 != 2:
            px[15][x] = BLACK
    for (x, y) in ((9, 6), (19, 5), (24, 7)):      # electrons
        px[y][x] = px[y][x + 1] = YELLOW
    for (x, y) in ((7, 25), (15, 26), (22, 24)):   # holes
        px[y][x] = px[y][x + 1] = WHITE
    return px


def info_header(height):
    return struct.pack('<IiiHHIIiiII', 40, SIZE, height, 1, 4, 0, SIZE * SIZE // 2, 3780, 3780, 16, 16)


def palette():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)


def pixel_rows(px):
    # Bottom-up rows, two pixels a byte, 16 bytes a row (already a multiple of 4).
    return b''.join(bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in reversed(px))


def write_bmp(px, path):
    body = info_header(SIZE) + palette() + pixel_rows(px)
    offset = 14 + 40 + 64
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', 14 + len(body), 0, 0, offset) + body)


def write_ico(px, path):
    and_mask = bytes(4 * SIZE)     # every pixel opaque
    image = info_header(2 * SIZE) + palette() + pixel_rows(px) + and_mask
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, 'wb') as f:
        f.write(header + entry + image)


# --- Desktop icons -------------------------------------------------------------

ICON_NAME = 'org.quorvane.Quorvane'
ICON_SIZES = (16, 32, 48, 64, 128, 256)
ICON_FOLDER = os.path.join('..', '..', 'packaging', 'icons')


def scaled(px, size):
    """The picture at SIZE x SIZE pixels, each one the average of the picture
    pixels it covers, weighted by the area covered. Enlarging by a whole factor
    is then plain pixel repetition (the picture stays a pixel picture); at 16
    pixels each one averages 2 x 2, so that the one-pixel lines (the levels,
    the Fermi level) fade rather than vanish; 48 pixels blends only the
    borders of the picture pixels."""
    step = SIZE / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total, colour = 0.0, [0.0, 0.0, 0.0]
            for sy in range(int(y * step), min(SIZE, int(-(-(y + 1) * step // 1)))):
                h = min(sy + 1, (y + 1) * step) - max(sy, y * step)
                for sx in range(int(x * step), min(SIZE, int(-(-(x + 1) * step // 1)))):
                    w = min(sx + 1, (x + 1) * step) - max(sx, x * step)
                    if w <= 0 or h <= 0:
                        continue
                    for i, c in enumerate(PALETTE[px[sy][sx]]):
                        colour[i] += c * w * h
                    total += w * h
            row.append(tuple(round(c / total) for c in colour))
        rows.append(row)
    return rows


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def write_png(rgb_rows, path):
    # 8-bit RGB, no filter, no time or text chunks: the same pixels always
    # give the same bytes.
    size = len(rgb_rows)
    raw = b''.join(b'\0' + bytes(c for pixel in row for c in pixel) for row in rgb_rows)
    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', header)
                + png_chunk(b'IDAT', zlib.compress(raw, 9)) + png_chunk(b'IEND', b''))


def write_svg(px, path):
    # One rectangle for each run of same-coloured pixels in a row, on a
    # 32 x 32 grid: the picture's pixels, drawn sharp at any size.
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}" shape-rendering="crispEdges">']
    for y, row in enumerate(px):
        x = 0
        while x < SIZE:
            end = x
            while end < SIZE and row[end] == row[x]:
                end += 1
            r, g, b = PALETTE[row[x]]
            lines.append(f'  <rect x="{x}" y="{y}" width="{end - x}" height="1" fill="#{r:02x}{g:02x}{b:02x}"/>')
            x = end
    lines.append('</svg>')
    with open(path, 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


def write_icons(px):
    for size in ICON_SIZES:
        folder = os.path.join(ICON_FOLDER, f'{size}x{size}')
        os.makedirs(folder, exist_ok=True)
        write_png(scaled(px, size), os.path.join(folder, ICON_NAME + '.png'))
    folder = os.path.join(ICON_FOLDER, 'scalable')
    os.makedirs(folder, exist_ok=True)
    write_svg(px, os.path.join(folder, ICON_NAME + '.svg'))


if __name__ == '__main__':
    picture = draw()
    write_bmp(picture, 'Quorvane.bmp')
    write_ico(picture, 'Quorvane.ico')
    write_icons(picture)
