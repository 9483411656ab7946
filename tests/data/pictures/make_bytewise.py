#!/usr/bin/env python3
"""Writes the fixtures that Qt cannot write, byte by byte from the public
layouts: the two metafiles, the GIF, the run-length BMPs and the TGA.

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


def is_black(x, y):
    return any(l <= x < r and t <= y < b for l, t, r, b in BARS)


def rle_bmp(nibbles):
    """BMP compressed as RLE8 (or RLE4), palette white, black. Rows go bottom
    up, each ended by an end-of-line escape, the whole by end-of-bitmap. Row 3
    starts with an absolute run of odd length (padded to a whole word), row 15
    is all absolute, so both kinds of run are in the stream."""
    stream = bytearray()
    for y in range(15, -1, -1):
        row = [1 if is_black(x, y) else 0 for x in range(16)]
        x = 0
        if y in (3, 15):
            n = 3 if y == 3 else 16
            if nibbles:
                packed = [(row[i] << 4) | (row[i + 1] if i + 1 < n else 0) for i in range(0, n, 2)]
            else:
                packed = row[:n]
            stream += bytes([0, n]) + bytes(packed) + b"\0" * (len(packed) % 2)
            x = n
        while x < 16:
            run = 1
            while x + run < 16 and row[x + run] == row[x]:
                run += 1
            stream += bytes([run, row[x] * 0x11 if nibbles else row[x]])
            x += run
        stream += b"\0\0"
    stream += b"\0\1"
    palette = struct.pack("<II", WHITE, BLACK)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, 16, 16, 1, 4 if nibbles else 8, 2 if nibbles else 1,
                       len(stream), 3780, 3780, 2, 2)
    return b"BM" + struct.pack("<IHHI", offset + len(stream), 0, 0, offset) + info + palette + bytes(stream)


def tga():
    """Uncompressed 24-bit TGA 2.0, bottom up, with neither identification
    text nor palette: its first bytes, 00 00 02 00, are also the start of a
    cursor file's directory."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, 16, 16, 24, 0)
    pixels = b"".join(b"\0\0\0" if is_black(x, y) else b"\xff\xff\xff"
                      for y in range(15, -1, -1) for x in range(16))
    footer = struct.pack("<II", 0, 0) + b"TRUEVISION-XFILE.\0"
    return header + pixels + footer


if __name__ == "__main__":
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    (out / "bars.wmf").write_bytes(wmf())
    (out / "bars.emf").write_bytes(emf())
    (out / "bars.gif").write_bytes(gif())
    # Text that a careless converter would take for printf formats and markup.
    (out / "bars-text.wmf").write_bytes(wmf(b'%s%n%s<&>"\\\xC1'))
    (out / "bars-rle8.bmp").write_bytes(rle_bmp(False))
    (out / "bars-rle4.bmp").write_bytes(rle_bmp(True))
    (out / "bars.tga").write_bytes(tga())
