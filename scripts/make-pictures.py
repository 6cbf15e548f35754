#!/usr/bin/env python3
"""Writes the small pictures of the picture tests and of the demo disc's showcase page.

Usage: scripts/make-pictures.py OUTPUT_FOLDER

PNG and GIF files are written here byte by byte (zlib for PNG data, a plain LZW coder for GIF);
the JPEG picture (photo.jpg, 160 x 100, a sun over the sea) is committed beside them.
"""
import os
import struct
import sys
import zlib


def png(path, width, height, color_type, rows, palette=None, trns=None):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(r) for r in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    if palette:
        out += chunk(b"PLTE", bytes(c for rgb in palette for c in rgb))
    if trns:
        out += chunk(b"tRNS", bytes(trns))
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def lzw(indices, min_code):
    """GIF LZW: a clear code before every few codes keeps the table small (simple, valid)."""
    clear, end = 1 << min_code, (1 << min_code) + 1
    width = min_code + 1
    codes = []
    run = 0
    for i in indices:
        if run == 0:
            codes.append(clear)
        codes.append(i)
        run = (run + 1) % ((1 << width) - end - 2)
    codes.append(end)
    bits = n = 0
    out = bytearray()
    for c in codes:
        bits |= c << n
        n += width
        while n >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            n -= 8
    if n:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return bytes([min_code]) + blocks + b"\0"


def gif(path, width, height, colors, frames, loop=None):
    """frames: (indices, delay in 1/100 s, transparent index or None, disposal)."""
    bits = max(1, (len(colors) - 1).bit_length())
    table = colors + [(0, 0, 0)] * ((1 << bits) - len(colors))
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | (bits - 1), 0, 0)
    out += bytes(c for rgb in table for c in rgb)
    if loop is not None:
        out += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", loop) + b"\0"
    for indices, delay, transparent, disposal in frames:
        flags = (disposal << 2) | (1 if transparent is not None else 0)
        out += b"\x21\xf9\x04" + struct.pack("<BHB", flags, delay, transparent or 0) + b"\0"
        out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0) + lzw(indices, max(2, bits))
    with open(path, "wb") as f:
        f.write(out + b";")


def star(side):
    """A star of palette entry 1 on entry 0, with one pixel of entry 2 in the lower-right corner."""
    c = (side - 1) / 2
    rows = [[1 if abs(x - c) + abs(y - c) < side * 3 / 8 or min(abs(x - c), abs(y - c)) < side / 10 else 0
             for x in range(side)] for y in range(side)]
    rows[side - 1][side - 1] = 2
    return rows


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    # A 24 x 24 star of palette entry 1 (red) on entry 0, which tRNS makes fully transparent;
    # entry 2 (half-transparent green) is opaque.
    png(os.path.join(out, "star.png"), 24, 24, 3, star(24), [(0, 0, 0), (220, 30, 30), (0, 160, 0)], [0, 255, 128])
    # The same star at 12 x 12, for list markers.
    png(os.path.join(out, "bullet.png"), 12, 12, 3, star(12), [(0, 0, 0), (220, 30, 30), (0, 160, 0)], [0, 255, 128])
    # A 16 x 16 opaque RGB tile of two colours in a checker of 8-pixel squares.
    tile = [[c for x in range(16) for c in ((240, 230, 200) if (x // 8 + y // 8) % 2 else (210, 225, 245))]
            for y in range(16)]
    png(os.path.join(out, "tile.png"), 16, 16, 2, tile)
    # A 20 x 10 animated GIF: a 4-pixel block walking left to right in five frames of 100 ms,
    # transparent background, looping for ever.
    frames = []
    for k in range(5):
        frames.append(([1 if 4 * k <= x < 4 * k + 4 and 3 <= y < 7 else 0 for y in range(10) for x in range(20)],
                        10, 0, 2))
    gif(os.path.join(out, "walker.gif"), 20, 10, [(255, 255, 255), (0, 0, 200)], frames, loop=0)
    # A 60 x 40 map picture: left half green, right half blue, a red disc in the middle.
    mapped = []
    for y in range(40):
        for x in range(60):
            mapped.append(2 if (x - 30) ** 2 + (y - 20) ** 2 <= 64 else 0 if x < 30 else 1)
    gif(os.path.join(out, "map.gif"), 60, 40, [(0, 170, 0), (0, 0, 200), (220, 0, 0), (0, 0, 0)],
        [(mapped, 0, None, 0)])


if __name__ == "__main__":
    main()
