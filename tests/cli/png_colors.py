"""Counts the pixels of a PNG screenshot by colour class, with the standard
library only: "chart" (the colours of the chart's line and bars: blue
#1f77b4, the orange of overdue bars #d9642b, the green of not-due bars
#3a9a4a), "text" (near black), "rule" (the grey of the total rows, #e4e4e4),
and of the chart's pixels those "overdue" and "notdue". Prints one line
"chart=N text=N rule=N overdue=N notdue=N". Handles 8-bit RGB and RGBA."""
import struct
import sys
import zlib

data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
pos, idat, header = 8, b"", None
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        header = struct.unpack(">IIBBBBB", body)
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
width, height, depth, color_type = header[:4]
assert depth == 8 and color_type in (2, 6), f"unsupported PNG: depth {depth}, colour type {color_type}"
channels = 3 if color_type == 2 else 4
raw, stride = zlib.decompress(idat), width * channels
rows, previous, at = [], bytearray(stride), 0
for _ in range(height):
    kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
    at += 1 + stride
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up, up_left = previous[i], previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - up_left
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
    rows.append(line)
    previous = line
counts = {"chart": 0, "text": 0, "rule": 0, "overdue": 0, "notdue": 0}
near = lambda pixel, colour: all(abs(a - b) <= 24 for a, b in zip(pixel, colour))
for line in rows:
    for i in range(0, stride, channels):
        pixel = tuple(line[i:i + 3])
        if near(pixel, (0x1F, 0x77, 0xB4)):
            counts["chart"] += 1
        elif near(pixel, (0xD9, 0x64, 0x2B)):
            counts["chart"] += 1
            counts["overdue"] += 1
        elif near(pixel, (0x3A, 0x9A, 0x4A)):
            counts["chart"] += 1
            counts["notdue"] += 1
        elif max(pixel) < 80:
            counts["text"] += 1
        elif all(abs(c - 0xE4) <= 3 for c in pixel):
            counts["rule"] += 1
print(" ".join(f"{k}={v}" for k, v in counts.items()))
