"""A report to look at, as a browser shows it: the HTML report rendered by
Debian's headless chromium to a PNG at the width of an A4 page, and the PNG
read back into pixels with zlib alone.

As a program it makes the picture of a report in doc/crossdating.md:
    python3 tests/crossdate/report_picture.py REPORT.html PICTURE.png [HEIGHT]
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# An A4 page is 210 mm wide: 794 CSS pixels at 96 to the inch.
A4_WIDTH = 794


def chromium():
    """The browser's path; a test fails, never skips, without it (make test
    installs it through tools/prerequisites.sh)."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise AssertionError("chromium is not installed: run tools/prerequisites.sh test")


def render(html_path, png_path, height, width=A4_WIDTH):
    """The report's top `height` pixels at `width`, as a PNG. No network is
    needed: the report fetches nothing."""
    with tempfile.TemporaryDirectory(prefix="rwm-chromium-") as profile:
        command = [chromium(), "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                   "--no-first-run", "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height),
                   "--screenshot=" + os.path.abspath(png_path), "file://" + os.path.abspath(html_path)]
        process = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, timeout=180, env=dict(os.environ, HOME=profile))
    if not os.path.exists(png_path):
        raise AssertionError("chromium made no picture: " + process.stdout.decode("utf-8", "replace")[-2000:])


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows): each row a bytes object of R, G, B per pixel
    (the alpha of an RGBA picture dropped). 8-bit RGB or RGBA, not interlaced."""
    with open(path, "rb") as picture:
        data = picture.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA pictures, not interlaced")
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xff
        elif kind == 2:
            line = bytearray((a + b) & 0xff for a, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + previous[i]) >> 1)) & 0xff
        elif kind == 4:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                corner = previous[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, previous[i], corner)) & 0xff
        previous = line
        pixels = bytearray(line)
        if channels == 4:
            del pixels[3::4]
        rows.append(bytes(pixels))
    return width, height, rows


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.split("\n\n")[1].strip())
    render(sys.argv[1], sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 1600)
