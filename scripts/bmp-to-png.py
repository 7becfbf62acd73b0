#!/usr/bin/env python3
"""Turns a 24-bit BMP (as tools/dialog_driver.exe saves the screen) into a PNG: indexed colour
when the picture has at most 256 colours, else RGB. Only the standard library.
    bmp-to-png.py IN.bmp OUT.png"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise SystemExit(f"bmp-to-png: {path} is no BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits != 24 or compression != 0:
        raise SystemExit(f"bmp-to-png: {path} is not a plain 24-bit BMP")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y  # positive height: bottom-up rows
        row = data[offset + source * stride: offset + source * stride + width * 3]
        rows.append(b"".join(bytes((row[x + 2], row[x + 1], row[x])) for x in range(0, width * 3, 3)))  # BGR to RGB
    return width, abs(height), rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, width, height, rows):
    colours = sorted({row[x:x + 3] for row in rows for x in range(0, len(row), 3)})
    if len(colours) <= 256:
        index = {c: i for i, c in enumerate(colours)}
        raw = b"".join(b"\0" + bytes(index[row[x:x + 3]] for x in range(0, len(row), 3)) for row in rows)
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        extra = chunk(b"PLTE", b"".join(colours))
    else:
        raw = b"".join(b"\0" + row for row in rows)
        header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        extra = b""
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    open(path, "wb").write(png)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    write_png(sys.argv[2], *read_bmp(sys.argv[1]))
