#!/usr/bin/env python3
"""Writes the program picture (Quorvane.bmp) and icon (Quorvane.ico): 32 x 32
pixels, 16 colours (4 bits per pixel, the standard 16-colour palette).

The picture is a band diagram of doped silicon: the conduction band at the top,
the valence band at the bottom, donor levels just under the conduction band,
acceptor levels just over the valence band, and the Fermi level between them.
Run it from this folder to redraw both files."""

import struct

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


if __name__ == '__main__':
    picture = draw()
    write_bmp(picture, 'Quorvane.bmp')
    write_ico(picture, 'Quorvane.ico')
