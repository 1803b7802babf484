#!/usr/bin/env python3
"""Draws the game's icon (the great egg with its jewels and a sword, on a rounded sky-blue tile)
and writes it as PNG at 48, 64, 128 and 256 pixels, and as SVG with the same shapes for any size.
Only the standard library: shapes are distance fields, sampled 4x4 per pixel for smooth edges.

    python3 tools/desktop/gen_icon.py [OUT_FOLDER]   (default: tools/desktop/icons)
"""
import math
import os
import struct
import sys
import zlib


def png(path, size, rows):
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def rounded_box(x, y, half, radius):
    qx, qy = abs(x) - half + radius, abs(y) - half + radius
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def egg(x, y):
    # An ellipse that is wider below its middle: the egg stands on its broad end.
    ry = 0.36
    rx = 0.25 if y < 0 else 0.25 + 0.04 * min(y / ry, 1)
    return (math.hypot(x / rx, y / ry) - 1) * min(rx, ry)


def segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


LAYERS = []  # (distance function, colour function) painted in order


def sky(x, y):
    t = (y + 0.5)
    return (0.45 + 0.2 * (1 - t), 0.72 + 0.12 * (1 - t), 0.98, 1.0)


LAYERS.append((lambda x, y: rounded_box(x, y, 0.48, 0.12), sky))
LAYERS.append((lambda x, y: rounded_box(x, y - 0.36, 0.48, 0.12) if y > 0.22 else 1,
               lambda x, y: (0.38, 0.72, 0.32, 1.0)))
LAYERS.append((lambda x, y: egg(x + 0.02, y - 0.06) - 0.025, lambda x, y: (0.15, 0.12, 0.2, 1.0)))
LAYERS.append((lambda x, y: egg(x + 0.02, y - 0.06),
               lambda x, y: tuple(c * (1.0 - 0.25 * max(0.0, x + 0.1) / 0.35) for c in (1.0, 0.96, 0.86)) + (1.0,)))
for jx, jy, col in ((-0.13, 0.1, (0.3, 0.85, 0.35)), (0.1, 0.02, (0.95, 0.3, 0.3)), (0.0, 0.2, (0.3, 0.55, 1.0))):
    LAYERS.append((lambda x, y, jx=jx, jy=jy: math.hypot(x - jx, y - jy) - 0.055, lambda x, y, col=col: col + (1.0,)))
    LAYERS.append((lambda x, y, jx=jx, jy=jy: math.hypot(x - jx + 0.018, y - jy + 0.018) - 0.016,
                   lambda x, y: (1.0, 1.0, 1.0, 0.8)))
# The sword leans on the egg: blade, guard, grip.
LAYERS.append((lambda x, y: segment(x, y, 0.12, 0.3, 0.36, -0.3) - 0.032, lambda x, y: (0.2, 0.22, 0.3, 1.0)))
LAYERS.append((lambda x, y: segment(x, y, 0.13, 0.27, 0.35, -0.29) - 0.02, lambda x, y: (0.85, 0.88, 0.95, 1.0)))
LAYERS.append((lambda x, y: segment(x, y, 0.04, 0.25, 0.22, 0.33) - 0.026, lambda x, y: (0.95, 0.75, 0.2, 1.0)))
LAYERS.append((lambda x, y: segment(x, y, 0.1, 0.33, 0.06, 0.43) - 0.024, lambda x, y: (0.45, 0.25, 0.12, 1.0)))


def pixel(x, y, step):
    acc = [0.0, 0.0, 0.0, 0.0]
    n = 4
    for sy in range(n):
        for sx in range(n):
            px = x + (sx + 0.5) / n * step
            py = y + (sy + 0.5) / n * step
            col = [0.0, 0.0, 0.0, 0.0]
            for dist, colour in LAYERS:
                if dist(px, py) <= 0:
                    c = colour(px, py)
                    a = c[3]
                    col = [col[i] * (1 - a) + c[i] * a for i in range(3)] + [a + col[3] * (1 - a)]
            for i in range(4):
                acc[i] += col[i] * (col[3] if i < 3 else 1)
    a = acc[3] / (n * n)
    rgb = [acc[i] / (n * n) / a if a > 0 else 0 for i in range(3)]
    return [round(max(0, min(1, v)) * 255) for v in rgb + [a]]


def draw(size):
    step = 1.0 / size
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            row += pixel(-0.5 + i * step, -0.5 + j * step, step)
        rows.append(row)
    return rows


def hex_colour(c):
    return "#" + "".join(f"{round(v * 255):02x}" for v in c[:3])


def svg(path):
    """The same picture in a 1x1 box centred on the origin, as the distance fields draw it."""
    def tile(dy=0.0):
        return f'<rect x="-0.48" y="{-0.48 + dy:.2f}" width="0.96" height="0.96" rx="0.12"'

    def egg_path(dx, dy, grow):
        # The upper half an ellipse; the lower half widens towards its foot, as egg() shapes it.
        top, low, ry, k = 0.25 + grow, 0.29 + grow, 0.36 + grow, 0.5523
        x, y = -dx, dy

        def p(px, py):
            return f"{x + px:.3f} {y + py:.3f}"

        return (f'<path d="M {p(-top, 0)} A {top:.3f} {ry:.3f} 0 0 1 {p(top, 0)} '
                f'C {p(low, k * ry)} {p(k * low, ry)} {p(0, ry)} '
                f'C {p(-k * low, ry)} {p(-low, k * ry)} {p(-top, 0)} Z"')

    def line(ax, ay, bx, by, r, colour):
        return (f'<line x1="{ax}" y1="{ay}" x2="{bx}" y2="{by}" stroke="{hex_colour(colour)}" '
                f'stroke-width="{2 * r}" stroke-linecap="round"/>')

    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="-0.5 -0.5 1 1">',
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{hex_colour(sky(0, -0.5))}"/>'
        f'<stop offset="1" stop-color="{hex_colour(sky(0, 0.5))}"/></linearGradient>'
        '<clipPath id="ground"><rect x="-0.5" y="0.22" width="1" height="0.28"/></clipPath>'
        '<linearGradient id="shell" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0.4" stop-color="#fff5db"/><stop offset="1" stop-color="#bfb8a4"/></linearGradient></defs>',
        tile() + ' fill="url(#sky)"/>',
        tile(0.36) + ' fill="#61b852" clip-path="url(#ground)"/>',
        egg_path(0.02, 0.06, 0.025) + ' fill="#261f33"/>',
        egg_path(0.02, 0.06, 0.0) + ' fill="url(#shell)"/>',
    ]
    for jx, jy, col in ((-0.13, 0.1, (0.3, 0.85, 0.35)), (0.1, 0.02, (0.95, 0.3, 0.3)), (0.0, 0.2, (0.3, 0.55, 1.0))):
        parts.append(f'<circle cx="{jx}" cy="{jy}" r="0.055" fill="{hex_colour(col)}"/>')
        parts.append(f'<circle cx="{jx - 0.018:.3f}" cy="{jy - 0.018:.3f}" r="0.016" fill="#ffffff" '
                     'fill-opacity="0.8"/>')
    parts += [
        line(0.12, 0.3, 0.36, -0.3, 0.032, (0.2, 0.22, 0.3)),
        line(0.13, 0.27, 0.35, -0.29, 0.02, (0.85, 0.88, 0.95)),
        line(0.04, 0.25, 0.22, 0.33, 0.026, (0.95, 0.75, 0.2)),
        line(0.1, 0.33, 0.06, 0.43, 0.024, (0.45, 0.25, 0.12)),
        "</svg>",
    ]
    with open(path, "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "icons")
    os.makedirs(out, exist_ok=True)
    for size in (48, 64, 128, 256):
        png(os.path.join(out, f"tovrik-{size}.png"), size, draw(size))
    svg(os.path.join(out, "tovrik.svg"))


if __name__ == "__main__":
    main()
