#!/usr/bin/env python3
"""Reads an 8-bit RGB or RGBA PNG once and prints a line for each request after its name:
"X,Y" prints "X,Y R G B"; "bright:X,Y,W,H" prints how many pixels of that area are near white,
"red:X,Y,W,H" how many are plainly red.
Usage: pixels.py FILE REQUEST..."""
import struct
import sys
import zlib


def readPng(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                sys.exit(f"{path}: expected 8-bit RGB or RGBA, got depth {depth} type {colour}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def main():
    args = sys.argv[1:]
    width, height, channels, rows = readPng(args[0])

    def pixel(x, y):
        line = rows[y]
        return tuple(line[x * channels:x * channels + 3])

    for request in args[1:]:
        if request.startswith("bright:"):
            x0, y0, w, h = (int(v) for v in request[len("bright:"):].split(","))
            print(sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                      if min(pixel(x, y)) > 200))
        elif request.startswith("red:"):
            x0, y0, w, h = (int(v) for v in request[len("red:"):].split(","))
            print(sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w)
                      if pixel(x, y)[0] > 180 and max(pixel(x, y)[1:]) < 90))
        else:
            x, y = (int(v) for v in request.split(","))
            print(request, *pixel(x, y))


main()
