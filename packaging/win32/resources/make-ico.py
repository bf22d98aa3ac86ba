#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Velitra contributors
#
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes a Windows icon file holding the given PNG pictures as they are.

Usage: make-ico.py OUT.ico ICON-16.png ICON-20.png ...

Windows (since Vista) reads PNG pictures inside an icon file, so the
program's icon sizes go in without being redrawn: a 6-byte header, one
16-byte entry a picture, then the pictures.
"""

import struct
import sys


def png_size(data, name):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"make-ico: {name} is not a PNG picture")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make-ico: {name} is {width} x {height}; an icon is at most 256 x 256")
    return width, height


def main():
    out, *pictures = sys.argv[1:]
    blobs = []
    for name in pictures:
        with open(name, "rb") as picture:
            data = picture.read()
        blobs.append((png_size(data, name), data))
    header = struct.pack("<HHH", 0, 1, len(blobs))  # reserved, type 1 = icon, count
    offset = len(header) + 16 * len(blobs)
    entries = b""
    for (width, height), data in blobs:
        # A side of 256 is written as 0; no palette; 1 plane; 32 bits a pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(data), offset)
        offset += len(data)
    with open(out, "wb") as icon:
        icon.write(header + entries + b"".join(data for _, data in blobs))


if __name__ == "__main__":
    main()
