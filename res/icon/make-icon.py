#!/usr/bin/env python3
"""Builds res/pellmora.ico from the drawing in art.py.

    python3 res/icon/make-icon.py            writes res/pellmora.ico
    python3 res/icon/make-icon.py OUT.ico    writes OUT.ico instead
    python3 res/icon/make-icon.py --check    exits 1 if res/pellmora.ico is not what art.py draws

The file holds one icon in five 32-bit images, in this order: 256, 48, 32, 24 and 16, each as
PNG. Windows reads PNG images at every size since Vista; as uncompressed DIBs with their AND
mask the four small ones took 16 KiB of each program, as PNG they take 1 KiB. Only the
standard library is used and nothing time- or machine-dependent goes in, so running it twice
gives the same bytes.
"""

import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import art  # noqa: E402

SIZES = (256, 48, 32, 24, 16)
DEFAULT_OUTPUT = os.path.join(HERE, os.pardir, "pellmora.ico")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_image(size, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + row for row in rows)  # filter type 0 on every row
    return (PNG_SIGNATURE
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def build_icon():
    images = []
    for size in SIZES:
        rows = art.draw(size).rgba_rows()
        images.append(png_image(size, rows))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        side = size if size < 256 else 0  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    return bytes(out)


def _canonical(ico):
    """What an icon file shows, without the PNG compressor's choices: the directory fields
    and each image's bytes, with PNG images reduced to their header and decoded rows."""
    reserved, kind, count = struct.unpack_from("<HHH", ico, 0)
    result = [(reserved, kind, count)]
    for i in range(count):
        w, h, colors, res, planes, bits, length, offset = struct.unpack_from(
            "<BBBBHHII", ico, 6 + 16 * i)
        data = ico[offset:offset + length]
        if data.startswith(PNG_SIGNATURE):
            pos, ihdr, idat = len(PNG_SIGNATURE), b"", b""
            while pos < len(data):
                n, = struct.unpack_from(">I", data, pos)
                kind_ = data[pos + 4:pos + 8]
                body = data[pos + 8:pos + 8 + n]
                if kind_ == b"IHDR":
                    ihdr = body
                elif kind_ == b"IDAT":
                    idat += body
                pos += 12 + n
            data = (b"PNG", ihdr, zlib.decompress(idat))
        result.append((w, h, colors, res, planes, bits, data))
    return result


def main(argv):
    if argv[1:2] == ["--check"]:
        path = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
        with open(path, "rb") as f:
            current = f.read()
        expected = build_icon()
        if current == expected or _canonical(current) == _canonical(expected):
            return 0
        print(f"{os.path.normpath(path)} differs from what art.py draws: "
              "run python3 res/icon/make-icon.py", file=sys.stderr)
        return 1
    path = argv[1] if len(argv) > 1 else DEFAULT_OUTPUT
    data = build_icon()
    with open(path, "wb") as f:
        f.write(data)
    print(f"wrote {os.path.normpath(path)} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
