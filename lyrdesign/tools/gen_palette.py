#!/usr/bin/env python3
"""Draws the palette images of palette.txt and writes them as C++ source.

Each image is a 24 x 24 BMP file with 4 bits per pixel (a 16-colour
palette), stored bottom-up, named after its class in upper case. The
output also lists the palette pages with their classes in table order.

usage: gen_palette.py palette.txt OUT.cpp
"""
import struct
import sys

SIZE = 24

# The 16-colour palette (R, G, B).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GRAY, SILVER, WHITE, YELLOW, RED = 0, 8, 7, 15, 11, 9

# A 3 x 5 pixel font: five rows of three bits each.
FONT = {
    'A': ("010", "101", "111", "101", "101"), 'B': ("110", "101", "110", "101", "110"),
    'C': ("011", "100", "100", "100", "011"), 'D': ("110", "101", "101", "101", "110"),
    'E': ("111", "100", "110", "100", "111"), 'F': ("111", "100", "110", "100", "100"),
    'G': ("011", "100", "101", "101", "011"), 'H': ("101", "101", "111", "101", "101"),
    'I': ("111", "010", "010", "010", "111"), 'J': ("001", "001", "001", "101", "010"),
    'K': ("101", "101", "110", "101", "101"), 'L': ("100", "100", "100", "100", "111"),
    'M': ("101", "111", "111", "101", "101"), 'N': ("110", "101", "101", "101", "101"),
    'O': ("010", "101", "101", "101", "010"), 'P': ("110", "101", "110", "100", "100"),
    'Q': ("010", "101", "101", "110", "011"), 'R': ("110", "101", "110", "101", "101"),
    'S': ("011", "100", "010", "001", "110"), 'T': ("111", "010", "010", "010", "010"),
    'U': ("101", "101", "101", "101", "111"), 'V': ("101", "101", "101", "101", "010"),
    'W': ("101", "101", "111", "111", "101"), 'X': ("101", "101", "010", "101", "101"),
    'Y': ("101", "101", "010", "010", "010"), 'Z': ("111", "001", "010", "100", "111"),
    '0': ("111", "101", "101", "101", "111"), '1': ("010", "110", "010", "010", "111"),
    '2': ("110", "001", "010", "100", "111"), '3': ("110", "001", "010", "001", "110"),
    '4': ("101", "101", "111", "001", "001"), '5': ("111", "100", "110", "001", "110"),
    '6': ("011", "100", "111", "101", "111"), '7': ("111", "001", "010", "010", "010"),
    '8': ("111", "101", "111", "101", "111"), '9': ("111", "101", "111", "001", "110"),
}


class Image:
    def __init__(self, background):
        self.pixels = [[background] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def rect(self, left, top, right, bottom, colour):  # inclusive, filled
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        for x in range(left, right + 1):
            self.put(x, top, colour)
            self.put(x, bottom, colour)
        for y in range(top, bottom + 1):
            self.put(left, y, colour)
            self.put(right, y, colour)

    def text(self, x, y, text, colour):
        for ch in text:
            rows = FONT[ch]
            for dy, row in enumerate(rows):
                for dx, bit in enumerate(row):
                    if bit == '1':
                        self.put(x + dx, y + dy, colour)
            x += 4


# ---- Motifs: drawn in the upper part (rows 2-13) ----

def edit_box(img, right=21):
    img.rect(2, 3, right, 11, WHITE)
    img.frame(2, 3, right, 11, GRAY)
    img.put(4, 5, BLACK)
    for y in range(5, 10):
        img.put(5, y, BLACK)  # the caret


def motif_edit(img, colour):
    edit_box(img)


def motif_spin(img, colour):
    edit_box(img, 16)
    img.rect(17, 3, 21, 11, SILVER)
    img.frame(17, 3, 21, 11, GRAY)
    for i in range(3):  # up and down arrows
        for x in range(19 - i, 20 + i):
            img.put(x, 4 + i, BLACK)
            img.put(x, 10 - i, BLACK)


def motif_combo(img, colour):
    edit_box(img, 16)
    img.rect(17, 3, 21, 11, SILVER)
    img.frame(17, 3, 21, 11, GRAY)
    for i in range(3):
        for x in range(18 + i, 21 - i):
            img.put(x, 6 + i, BLACK)


def motif_calc(img, colour):
    img.rect(5, 2, 18, 13, SILVER)
    img.frame(5, 2, 18, 13, BLACK)
    img.rect(7, 3, 16, 5, WHITE)
    for row in range(3):
        for col in range(4):
            img.rect(7 + col * 3, 7 + row * 2, 7 + col * 3 + 1, 7 + row * 2, GRAY)


def motif_label(img, colour):
    img.text(4, 4, "AB", BLACK)
    img.text(12, 4, "C", colour)
    for x in range(3, 21):
        img.put(x, 11, GRAY)


def motif_hline(img, colour):
    for x in range(2, 22):
        img.put(x, 7, GRAY)
        img.put(x, 8, WHITE)


def motif_vline(img, colour):
    for y in range(2, 14):
        img.put(11, y, GRAY)
        img.put(12, y, WHITE)


def motif_dline(img, colour):
    for i in range(12):
        img.put(6 + i, 13 - i, GRAY)
        img.put(7 + i, 13 - i, WHITE)


def motif_button(img, colour):
    img.rect(4, 3, 19, 12, SILVER)
    img.frame(4, 3, 19, 12, WHITE)
    for x in range(4, 20):
        img.put(x, 12, BLACK)
    for y in range(3, 13):
        img.put(19, y, BLACK)
    for i in range(3):
        for x in range(10 - i, 11 + i + 1):
            img.put(x, 6 + i, colour)


def motif_box(img, colour):
    img.rect(6, 2, 17, 13, WHITE)
    img.frame(6, 2, 17, 13, BLACK)
    img.rect(8, 4, 15, 11, colour)
    img.rect(10, 6, 13, 9, YELLOW)


def motif_vector(img, colour):
    for i, h in enumerate((4, 8, 6, 10, 3)):
        img.rect(3 + i * 4, 13 - h, 5 + i * 4, 13, colour if i % 2 else GRAY)


def motif_matrix(img, colour):
    img.rect(3, 2, 20, 13, WHITE)
    for x in range(3, 21, 6):
        for y in range(2, 14):
            img.put(x, y, GRAY)
    for y in range(2, 14, 4):
        for x in range(3, 21):
            img.put(x, y, GRAY)
    img.frame(3, 2, 21, 14, BLACK)


def motif_convert(img, colour):
    for x in range(4, 20):  # two arrows, right over left
        img.put(x, 5, BLACK)
        img.put(x, 10, BLACK)
    for i in range(1, 4):
        img.put(19 - i, 5 - i, BLACK)
        img.put(19 - i, 5 + i, BLACK)
        img.put(4 + i, 10 - i, RED)
        img.put(4 + i, 10 + i, RED)


def motif_clock(img, colour):
    img.rect(6, 2, 17, 13, WHITE)
    img.frame(6, 2, 17, 13, GRAY)
    img.rect(6, 2, 17, 4, RED)
    for y in range(6, 10):
        img.put(11, y, BLACK)
    for x in range(11, 15):
        img.put(x, 9, BLACK)


MOTIFS = {name[len("motif_"):]: fn for name, fn in globals().items() if name.startswith("motif_")}


def draw(tag, motif, colour):
    img = Image(SILVER)
    img.frame(0, 0, SIZE - 1, SIZE - 1, colour)
    MOTIFS[motif](img, colour)
    width = len(tag) * 4 - 1
    img.text((SIZE - width) // 2, 17, tag, colour)
    return img


def bmp_bytes(img):
    row_bytes = SIZE // 2  # two pixels a byte; 12 is a multiple of 4
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):  # bottom-up
        row = img.pixels[y]
        for x in range(0, SIZE, 2):
            pixels.append((row[x] << 4) | row[x + 1])
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 4, 0, row_bytes * SIZE,
                       2835, 2835, 16, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + palette + bytes(pixels)


def read_table(path):
    pages, entries, colour = [], [], None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "page":
                if len(words) != 3:
                    sys.exit(f"{path}:{number}: page NAME COLOUR expected")
                pages.append((words[1], []))
                colour = int(words[2])
                continue
            if len(words) != 3 or colour is None:
                sys.exit(f"{path}:{number}: CLASS TAG MOTIF after a page line expected")
            cls, tag, motif = words
            if motif not in MOTIFS or any(c not in FONT for c in tag):
                sys.exit(f"{path}:{number}: unknown motif or tag character")
            pages[-1][1].append(cls)
            entries.append((cls, tag, motif, colour))
    return pages, entries


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    pages, entries = read_table(sys.argv[1])
    out = ["// Generated by gen_palette.py from palette.txt; do not edit.",
           '#include "lyrdesign/QEVLYRPalette.h"', "", "namespace lyrdesign::detail {", ""]
    for i, (cls, tag, motif, colour) in enumerate(entries):
        data = bmp_bytes(draw(tag, motif, colour))
        body = ",".join(str(b) for b in data)
        out.append(f"static const unsigned char kImage{i}[] = {{{body}}};")
    out.append("")
    out.append("const TPaletteBitmap kPaletteBitmaps[] = {")
    for i, (cls, *_rest) in enumerate(entries):
        out.append(f'    {{"{cls.upper()}", kImage{i}, sizeof kImage{i}}},')
    out.append("};")
    out.append(f"const std::size_t kPaletteBitmapCount = {len(entries)};")
    out.append("")
    for p, (page, classes) in enumerate(pages):
        names = ", ".join(f'"{c}"' for c in classes)
        out.append(f"static const char* const kPage{p}[] = {{{names}}};")
    out.append("const TPaletteTablePage kPaletteTable[] = {")
    for p, (page, classes) in enumerate(pages):
        out.append(f'    {{"{page}", kPage{p}, {len(classes)}}},')
    out.append("};")
    out.append(f"const std::size_t kPaletteTablePageCount = {len(pages)};")
    out.append("")
    out.append("}  // namespace lyrdesign::detail")
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
