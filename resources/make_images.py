#!/usr/bin/env python3
"""Draws the package's glyphs and icon and writes them as BMP and ICO files.

Standard library only. The outputs are committed beside this script; run it
after changing a picture:

    python3 resources/make_images.py          # rewrite bitmaps/*.bmp and MAINICON.ico
    python3 resources/make_images.py --check  # exit 1 if a committed file differs

Glyph convention: the bottom-left pixel is the background (the transparent
colour of a button glyph), so every picture leaves that corner free.
"""

import math
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
DARK = (64, 64, 64)
RED = (224, 32, 32)
MAROON = (128, 0, 0)
GREEN = (0, 176, 0)
DARK_GREEN = (0, 96, 0)
DISPLAY_GREEN = (96, 224, 96)
NAVY = (0, 0, 128)
BLUE = (40, 80, 200)
LENS = (200, 230, 255)
YELLOW = (255, 208, 0)
WOOD = (150, 90, 30)
OLIVE = (128, 128, 0)
KEY = (255, 0, 255)  # glyph background

# 5x7 letters for the calendar pages and the warning sign.
FONT = {
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "S": [".XXX.", "X...X", "X....", ".XXX.", "....X", "X...X", ".XXX."],
}


class Canvas:
    """A picture as rows of (r, g, b), top row first."""

    def __init__(self, width, height, background=KEY):
        self.width, self.height = width, height
        self.rows = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rows[y][x] = colour

    def fill(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def box(self, x0, y0, x1, y1, inside, border):
        self.fill(x0, y0, x1, y1, border)
        self.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, inside)

    def line(self, x0, y0, x1, y1, colour, width=1):
        """A straight line drawn with a square pen of the given width."""
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        low = -(width // 2)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.fill(x + low, y + low, x + low + width - 1, y + low + width - 1, colour)

    def polygon(self, points, colour):
        """Fills every pixel whose centre lies inside the polygon (even-odd rule)."""
        for y in range(self.height):
            for x in range(self.width):
                if inside_polygon(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                    self.put(x, y, colour)

    def letter(self, x0, y0, char, colour):
        for dy, row in enumerate(FONT[char]):
            for dx, cell in enumerate(row):
                if cell == "X":
                    self.put(x0 + dx, y0 + dy, colour)


def inside_polygon(points, px, py):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


# ---------------------------------------------------------------- 16 x 16 glyphs

def calc():
    c = Canvas(16, 16)
    c.box(2, 0, 13, 15, SILVER, BLACK)
    c.box(4, 2, 11, 5, DISPLAY_GREEN, DARK_GREEN)
    c.fill(8, 3, 10, 4, DARK_GREEN)  # digits on the display
    for row, y in enumerate((7, 10, 13)):
        for col, x in enumerate((4, 7, 10)):
            c.fill(x, y, x + 1, y + 1, RED if (row, col) == (2, 2) else DARK)
    return c


def calendar(letter):
    c = Canvas(16, 16)
    c.box(1, 2, 14, 14, WHITE, DARK)
    c.fill(2, 3, 13, 5, RED)
    for x in (4, 11):  # binder rings
        c.fill(x, 1, x, 3, BLACK)
    c.letter(5, 7, letter, NAVY)
    return c


def plus16():
    c = Canvas(16, 16)
    c.fill(6, 2, 9, 13, DARK_GREEN)
    c.fill(2, 6, 13, 9, DARK_GREEN)
    c.fill(7, 3, 8, 12, GREEN)
    c.fill(3, 7, 12, 8, GREEN)
    return c


# ---------------------------------------------------------------- 25 x 25 glyphs

def page(c, x0, y0, x1, y1):
    """A sheet with a folded top-right corner and lines of text."""
    c.box(x0, y0, x1, y1, WHITE, DARK)
    fold = 4
    c.polygon([(x1 - fold + 0.5, y0), (x1 + 1, y0), (x1 + 1, y0 + fold + 0.5)], KEY)
    c.line(x1 - fold, y0, x1 - fold, y0 + fold, DARK)
    c.line(x1 - fold, y0 + fold, x1, y0 + fold, DARK)
    c.line(x1 - fold, y0, x1, y0 + fold, DARK)
    for y in range(y0 + fold + 3, y1 - 1, 3):
        c.line(x0 + 2, y, x1 - 3, y, SILVER)


def green_plus(c, cx, cy):
    c.fill(cx - 2, cy - 5, cx + 2, cy + 5, DARK_GREEN)
    c.fill(cx - 5, cy - 2, cx + 5, cy + 2, DARK_GREEN)
    c.fill(cx - 1, cy - 4, cx + 1, cy + 4, GREEN)
    c.fill(cx - 4, cy - 1, cx + 4, cy + 1, GREEN)


def magnifier(c, cx, cy, radius, handle_end):
    c.disc(cx, cy, radius, DARK)
    c.disc(cx, cy, radius - 1.5, LENS)
    c.line(int(cx + radius * 0.7), int(cy + radius * 0.7), *handle_end, WOOD, width=3)


def printer(c, x0, y0, x1, y1):
    """A printer whose box spans (x0, y0)-(x1, y1); the sheet sticks out above."""
    c.box(x0 + 4, y0 - 6, x1 - 4, y0 + 1, WHITE, DARK)
    c.box(x0, y0, x1, y1, SILVER, DARK)
    c.fill(x0 + 2, y0 + 2, x0 + 3, y0 + 3, GREEN)
    c.line(x0 + 3, y1 - 2, x1 - 3, y1 - 2, BLACK)


def delete():
    c = Canvas(25, 25)
    for width, colour in ((6, MAROON), (4, RED)):
        c.line(4, 4, 20, 20, colour, width)
        c.line(20, 4, 4, 20, colour, width)
    return c


def edit():
    c = Canvas(25, 25)
    page(c, 2, 1, 17, 22)
    c.line(21, 5, 10, 16, BLACK, width=5)
    c.line(21, 5, 10, 16, YELLOW, width=3)
    c.fill(20, 3, 23, 6, RED)  # eraser
    c.polygon([(7.5, 19.5), (9, 14.5), (12.5, 18)], BLACK)  # tip
    return c


def exit_box():
    c = Canvas(25, 25)
    c.box(3, 3, 21, 21, RED, MAROON)
    c.line(8, 8, 16, 16, WHITE, width=3)
    c.line(16, 8, 8, 16, WHITE, width=3)
    return c


def new():
    c = Canvas(25, 25)
    page(c, 2, 1, 17, 22)
    green_plus(c, 18, 17)
    return c


def preview():
    c = Canvas(25, 25)
    page(c, 2, 1, 17, 22)
    magnifier(c, 14.5, 13.5, 5.5, (22, 22))
    return c


def print_():
    c = Canvas(25, 25)
    printer(c, 2, 9, 22, 19)
    c.box(6, 16, 18, 23, WHITE, DARK)  # printed sheet coming out
    c.line(8, 19, 16, 19, GREY)
    return c


def printlist():
    c = Canvas(25, 25)
    page(c, 1, 0, 12, 14)
    page(c, 4, 3, 15, 17)
    printer(c, 9, 15, 24, 22)
    return c


def review():
    c = Canvas(25, 25)
    magnifier(c, 9, 9, 6.5, (15, 15))
    c.polygon([(18.5, 11), (24.5, 23.5), (12.5, 23.5)], BLACK)
    c.polygon([(18.5, 13.5), (23, 22.5), (14, 22.5)], YELLOW)
    c.fill(18, 16, 18, 19, BLACK)
    c.put(18, 21, BLACK)
    return c


def save():
    c = Canvas(25, 25)
    c.box(2, 2, 22, 22, BLUE, NAVY)
    c.polygon([(19.5, 2), (23, 2), (23, 5.5)], KEY)  # cut corner
    c.line(19, 2, 22, 5, NAVY)
    c.box(7, 2, 16, 8, SILVER, DARK)  # shutter
    c.fill(13, 3, 14, 7, DARK)
    c.box(5, 12, 19, 22, WHITE, DARK)  # label
    for y in (15, 18):
        c.line(7, y, 17, y, SILVER)
    return c


def select():
    c = Canvas(25, 25)
    for width, colour in ((6, DARK_GREEN), (4, GREEN)):
        c.line(4, 13, 10, 19, colour, width)
        c.line(10, 19, 21, 5, colour, width)
    return c


# ---------------------------------------------------------------- spin glyphs

# The 16 colours of the classic palette; the spin glyphs use only two of them.
PALETTE16 = [
    BLACK, MAROON, (0, 128, 0), OLIVE, NAVY, (128, 0, 128), (0, 128, 128), GREY,
    SILVER, (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
    (0, 255, 255), WHITE,
]


def spin(up):
    c = Canvas(9, 6, OLIVE)
    for step in range(4):  # rows 1..4, widths 1, 3, 5, 7
        y = 1 + step if up else 4 - step
        c.fill(4 - step, y, 4 + step, y, BLACK)
    return c


# ---------------------------------------------------------------- the icon

def icon_colour(u, v):
    """Colour at (u, v) in the unit square, or None outside the tile."""
    radius = 0.18
    du = max(radius - u, u - (1 - radius), 0)
    dv = max(radius - v, v - (1 - radius), 0)
    if math.hypot(du, dv) > radius:
        return None
    z = [(0.26, 0.22), (0.76, 0.22), (0.76, 0.33), (0.42, 0.67), (0.76, 0.67), (0.76, 0.78),
         (0.24, 0.78), (0.24, 0.67), (0.58, 0.33), (0.26, 0.33)]
    if inside_polygon(z, u, v):
        return WHITE
    if 0.24 <= u <= 0.76 and 0.83 <= v <= 0.88:
        return YELLOW
    return (0, 90 + int(60 * v), 150)


def icon_image(size, samples=4):
    """The package icon at one size: colours and the opacity of each pixel."""
    rows, opaque = [], []
    for y in range(size):
        row, row_opaque = [], []
        for x in range(size):
            hits = [icon_colour((x + (i + 0.5) / samples) / size, (y + (j + 0.5) / samples) / size)
                    for j in range(samples) for i in range(samples)]
            inside = [h for h in hits if h is not None]
            if len(inside) * 2 < len(hits):
                row.append(BLACK)
                row_opaque.append(False)
            else:
                row.append(tuple(sum(ch) // len(inside) for ch in zip(*inside)))
                row_opaque.append(True)
        rows.append(row)
        opaque.append(row_opaque)
    return rows, opaque


# ---------------------------------------------------------------- file formats

def info_header(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       colours, 0)


def pixels24(rows):
    """24-bit rows, bottom row first, each padded to four bytes."""
    out = bytearray()
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        out += line + b"\0" * (-len(line) % 4)
    return bytes(out)


def bmp_file(info_and_pixels, palette_bytes=b""):
    offset = 14 + 40 + len(palette_bytes)
    size = 14 + len(info_and_pixels)
    return struct.pack("<2sIHHI", b"BM", size, 0, 0, offset) + info_and_pixels


def bmp24(canvas):
    pixels = pixels24(canvas.rows)
    return bmp_file(info_header(canvas.width, canvas.height, 24, len(pixels)) + pixels)


def bmp4(canvas):
    index = {colour: i for i, colour in enumerate(PALETTE16)}
    pixels = bytearray()
    for row in reversed(canvas.rows):
        nibbles = [index[colour] for colour in row] + [0] * (len(row) % 2)
        line = bytes((hi << 4) | lo for hi, lo in zip(nibbles[0::2], nibbles[1::2]))
        pixels += line + b"\0" * (-len(line) % 4)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    info = info_header(canvas.width, canvas.height, 4, len(pixels), 16)
    return bmp_file(info + palette + pixels, palette)


def ico(sizes):
    """An icon file with one 24-bit image per size, largest first."""
    images = []
    for size in sizes:
        rows, opaque = icon_image(size)
        colour = pixels24(rows)
        mask = bytearray()
        for row in reversed(opaque):
            bits = bytearray((size + 7) // 8)
            for x, solid in enumerate(row):
                if not solid:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bits + b"\0" * (-len(bits) % 4)
        # The header's height counts the colour rows and the mask rows together.
        images.append(info_header(size, 2 * size, 24, len(colour) + len(mask)) + colour + bytes(mask))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        side = size % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 24, len(image), offset)
        offset += len(image)
    for image in images:
        out += image
    return bytes(out)


OUTPUTS = {
    "bitmaps/CALC.bmp": lambda: bmp24(calc()),
    "bitmaps/CALENDAR_M.bmp": lambda: bmp24(calendar("M")),
    "bitmaps/CALENDAR_S.bmp": lambda: bmp24(calendar("S")),
    "bitmaps/PLUS.bmp": lambda: bmp24(plus16()),
    "bitmaps/DELETE.bmp": lambda: bmp24(delete()),
    "bitmaps/EDIT.bmp": lambda: bmp24(edit()),
    "bitmaps/EXIT.bmp": lambda: bmp24(exit_box()),
    "bitmaps/NEW.bmp": lambda: bmp24(new()),
    "bitmaps/PREVIEW.bmp": lambda: bmp24(preview()),
    "bitmaps/PRINT.bmp": lambda: bmp24(print_()),
    "bitmaps/PRINTLIST.bmp": lambda: bmp24(printlist()),
    "bitmaps/REVIEW.bmp": lambda: bmp24(review()),
    "bitmaps/SAVE.bmp": lambda: bmp24(save()),
    "bitmaps/SELECT.bmp": lambda: bmp24(select()),
    "bitmaps/SPINUP.bmp": lambda: bmp4(spin(up=True)),
    "bitmaps/SPINDOWN.bmp": lambda: bmp4(spin(up=False)),
    "MAINICON.ico": lambda: ico([256, 128, 64, 48, 32, 24, 16]),
}


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    for name, make in OUTPUTS.items():
        data = make()
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            path.parent.mkdir(exist_ok=True)
            path.write_bytes(data)
    for name in stale:
        print(f"{name} differs from what make_images.py draws", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
