#!/usr/bin/env python3
"""Writes the fixtures that Qt cannot write, byte by byte from the public
layouts: the two metafiles and the GIF.

All three pictures are 16 x 16 pixels at 96 dpi: white, with a black bar at
x 0..11, y 0..3 and another at x 14..16, y 8..16 (right and bottom edges
exclusive), the same drawing as the other fixtures
(make_rasters.cpp).
"""
import struct
import sys
from pathlib import Path

WHITE = 0x00FFFFFF  # COLORREF 0x00BBGGRR
BLACK = 0x00000000
# Left and top edges even, right and bottom ones odd or at the border: a
# converter that strokes outlines half a pixel wide only greys odd columns
# and rows, which a 16 -> 8 nearest-neighbour shrink never samples.
BARS = [(0, 0, 11, 3), (14, 8, 16, 16)]


def wmf_record(function, *words):
    body = b"".join(struct.pack("<h" if w < 0 else "<H", w) for w in words)
    return struct.pack("<IH", 3 + len(body) // 2, function) + body


def wmf(text=None):
    records = [
        wmf_record(0x020B, 0, 0),                       # SETWINDOWORG y, x
        wmf_record(0x020C, 16, 16),                     # SETWINDOWEXT y, x
        wmf_record(0x02FA, 5, 0, 0, 0, 0),              # CREATEPENINDIRECT PS_NULL
        wmf_record(0x012D, 0),                          # SELECTOBJECT pen
        wmf_record(0x02FC, 0, WHITE & 0xFFFF, WHITE >> 16, 0),  # CREATEBRUSHINDIRECT solid white
        wmf_record(0x012D, 1),
        wmf_record(0x041B, 16, 16, 0, 0),               # RECTANGLE bottom, right, top, left
        wmf_record(0x01F0, 1),                          # DELETEOBJECT white brush
        wmf_record(0x02FC, 0, BLACK & 0xFFFF, BLACK >> 16, 0),
        wmf_record(0x012D, 1),
    ]
    for left, top, right, bottom in BARS:
        records.append(wmf_record(0x041B, bottom, right, top, left))
    if text is not None:
        # TEXTOUT: length, the bytes padded to whole words, y, x.
        padded = text + b"\0" * (len(text) % 2)
        words = struct.unpack("<%dH" % (len(padded) // 2), padded)
        records.append(wmf_record(0x0521, len(text), *words, 8, 2))
    records.append(wmf_record(0x0000))                  # EOF
    body = b"".join(records)
    max_record = max(len(r) // 2 for r in records)
    header = struct.pack("<HHHIHIH", 1, 9, 0x0300, 9 + len(body) // 2, 2, max_record, 0)
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 16, 16, 96, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + struct.pack("<H", checksum) + header + body


def emf_record(kind, payload=b""):
    return struct.pack("<II", kind, 8 + len(payload)) + payload


def emf():
    records = [
        emf_record(17, struct.pack("<I", 1)),                         # SETMAPMODE MM_TEXT
        emf_record(39, struct.pack("<IIII", 1, 0, WHITE, 0)),         # CREATEBRUSHINDIRECT 1 solid white
        emf_record(37, struct.pack("<I", 1)),                         # SELECTOBJECT 1
        emf_record(38, struct.pack("<IIiiI", 3, 5, 0, 0, BLACK)),    # CREATEPEN 3 PS_NULL
        emf_record(37, struct.pack("<I", 3)),                         # SELECTOBJECT 3
        emf_record(43, struct.pack("<iiii", 0, 0, 16, 16)),           # RECTANGLE
        emf_record(39, struct.pack("<IIII", 2, 0, BLACK, 0)),         # CREATEBRUSHINDIRECT 2 solid black
        emf_record(37, struct.pack("<I", 2)),
    ]
    for bar in BARS:
        records.append(emf_record(43, struct.pack("<iiii", *bar)))
    records.append(emf_record(14, struct.pack("<III", 0, 16, 20)))   # EOF
    body = b"".join(records)
    header_size = 108
    total = header_size + len(body)
    header = struct.pack(
        "<II4i4iIIIIHHIIIiiiiIIIii",
        1, header_size,
        0, 0, 15, 15,            # bounds, device pixels, inclusive
        0, 0, 423, 423,          # frame, 0.01 mm: 16 px at 96 dpi
        0x464D4520, 0x00010000,  # " EMF", version
        total, len(records) + 1,
        4, 0,                    # handles (index 0 is reserved), reserved
        0, 0, 0,                 # description, palette
        1920, 1080, 508, 286,    # reference device: pixels, millimetres
        0, 0, 0,                 # pixel format, OpenGL
        508000, 285750)          # micrometres
    assert len(header) == header_size
    return header + body


def gif():
    # Two-colour palette (white, black) padded to four entries; LZW with a
    # clear code before every two pixels keeps every code three bits wide.
    pixels = []
    for y in range(16):
        for x in range(16):
            black = any(l <= x < r and t <= y < b for l, t, r, b in BARS)
            pixels.append(1 if black else 0)
    codes = []
    for i in range(0, len(pixels), 2):
        codes += [4] + pixels[i:i + 2]
    codes.append(5)
    bits = 0
    nbits = 0
    data = bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", 16, 16, 0x81, 0, 0)
            + bytes([255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0])
            + b"," + struct.pack("<HHHHB", 0, 0, 16, 16, 0)
            + bytes([2]) + blocks + b"\x00" + b";")


if __name__ == "__main__":
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    (out / "bars.wmf").write_bytes(wmf())
    (out / "bars.emf").write_bytes(emf())
    (out / "bars.gif").write_bytes(gif())
    # Text that a careless converter would take for printf formats and markup.
    (out / "bars-text.wmf").write_bytes(wmf(b'%s%n%s<&>"\\\xC1'))
