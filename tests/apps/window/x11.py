#!/usr/bin/env python3
"""What a desktop does to a window, for the window tests (libX11 through ctypes):

  x11.py same WINDOW PNG   exit 0 when the window's content equals the PNG's
                           RGB pixel for pixel (1 and the first difference
                           otherwise)
  x11.py shot WINDOW PNG   saves the window's content as a PNG
  x11.py close WINDOW      asks the window to close, as its close box does
                           (WM_DELETE_WINDOW)
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("rest", ctypes.c_byte * 256)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 24),
    ]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                     ctypes.POINTER(XWindowAttributes)]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.c_void_p]


def read_png(path):
    """RGB rows of an 8-bit non-interlaced PNG (grey, RGB or RGBA)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and kind in (0, 2, 6), "unsupported PNG"
        elif tag == b"IDAT":
            idat += body
    channels = {0: 1, 2: 3, 6: 4}[kind]
    raw, stride = zlib.decompress(idat), width * channels
    rows, prior = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        filt, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prior[i]
            c = prior[i - channels] if i >= channels else 0
            if filt == 1:
                row[i] = (row[i] + a) & 255
            elif filt == 2:
                row[i] = (row[i] + b) & 255
            elif filt == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prior = row
        rows.append([tuple(row[x * channels:x * channels + 3]) if channels >= 3
                     else (row[x],) * 3 for x in range(width)])
    return width, height, rows


def window_pixels(display, window):
    attrs = XWindowAttributes()
    x11.XGetWindowAttributes(display, window, ctypes.byref(attrs))
    image = x11.XGetImage(display, window, 0, 0, attrs.width, attrs.height, 0xFFFFFFFF, 2)
    img = image.contents
    assert img.bits_per_pixel == 32 and img.red_mask == 0xFF0000, "unexpected visual"
    rows = []
    for y in range(img.height):
        base = y * img.bytes_per_line
        rows.append([(img.data[base + 4 * x + 2], img.data[base + 4 * x + 1],
                      img.data[base + 4 * x]) for x in range(img.width)])
    return img.width, img.height, rows


def same(display, window, png):
    w, h, expected = read_png(png)
    ww, wh, shown = window_pixels(display, window)
    if (w, h) != (ww, wh):
        print(f"window is {ww}x{wh}, the picture {w}x{h}")
        return 1
    for y in range(h):
        for x in range(w):
            if shown[y][x] != expected[y][x]:
                print(f"first difference at {x},{y}: window {shown[y][x]}, picture {expected[y][x]}")
                return 1
    return 0


def shot(display, window, png):
    w, h, rows = window_pixels(display, window)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body +
                struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))
    with open(png, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    return 0


def close(display, window):
    event = XClientMessageEvent()
    event.type = 33  # ClientMessage
    event.window = window
    event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(ctypes.c_void_p(display))
    return 0


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        print("cannot open the display")
        return 2
    command, window = sys.argv[1], int(sys.argv[2], 0)
    if command == "same":
        return same(display, window, sys.argv[3])
    if command == "shot":
        return shot(display, window, sys.argv[3])
    if command == "close":
        return close(display, window)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
