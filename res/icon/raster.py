"""A small anti-aliasing polygon rasterizer, enough to draw the application icon.

Only the standard library and plain double arithmetic, so the same shapes give the same
pixels on any machine.
"""

import math


class Canvas:
    """Straight-alpha RGBA image; pixel (0, 0) is the top left corner."""

    SUBROWS = 16  # vertical samples per pixel row; coverage across a row is exact

    def __init__(self, size):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, contours, color):
        """Paints the polygons in `contours` (lists of (x, y) points, even-odd rule) with
        `color`, an (r, g, b, a) tuple of 0..255 values, over what is already there."""
        cover = self._coverage(contours)
        r, g, b, a = (c / 255.0 for c in color)
        for y, row in cover.items():
            line = self.px[y]
            for x, c in row.items():
                if c <= 0.0:
                    continue
                sa = a * min(c, 1.0)
                dr, dg, db, da = line[x]
                oa = sa + da * (1.0 - sa)
                if oa <= 0.0:
                    continue
                k = da * (1.0 - sa)
                line[x] = ((r * sa + dr * k) / oa, (g * sa + dg * k) / oa,
                           (b * sa + db * k) / oa, oa)

    def _coverage(self, contours):
        edges = []
        for pts in contours:
            n = len(pts)
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if y0 != y1:
                    edges.append((x0, y0, x1, y1) if y0 < y1 else (x1, y1, x0, y0))
        if not edges:
            return {}
        top = max(0, int(min(e[1] for e in edges)))
        bottom = min(self.size, int(max(e[3] for e in edges)) + 1)
        step = 1.0 / self.SUBROWS
        cover = {}
        for y in range(top, bottom):
            row = {}
            for s in range(self.SUBROWS):
                sy = y + (s + 0.5) * step
                xs = sorted(x0 + (sy - y0) * (x1 - x0) / (y1 - y0)
                            for x0, y0, x1, y1 in edges if y0 <= sy < y1)
                for i in range(0, len(xs) - 1, 2):
                    self._span(row, xs[i], xs[i + 1], step)
            if row:
                cover[y] = row
        return cover

    def _span(self, row, xa, xb, weight):
        xa, xb = max(xa, 0.0), min(xb, float(self.size))
        if xb <= xa:
            return
        ia, ib = int(xa), int(xb)
        if ia == ib:
            row[ia] = row.get(ia, 0.0) + (xb - xa) * weight
            return
        row[ia] = row.get(ia, 0.0) + (ia + 1 - xa) * weight
        for x in range(ia + 1, ib):
            row[x] = row.get(x, 0.0) + weight
        if ib < self.size and xb > ib:
            row[ib] = row.get(ib, 0.0) + (xb - ib) * weight

    def rgba_rows(self):
        """Rows of 8-bit straight RGBA bytes, top row first; fully clear pixels are zero."""
        rows = []
        for line in self.px:
            out = bytearray()
            for r, g, b, a in line:
                a8 = int(a * 255.0 + 0.5)
                if a8 == 0:
                    out += b"\0\0\0\0"
                else:
                    out += bytes((int(r * 255.0 + 0.5), int(g * 255.0 + 0.5),
                                  int(b * 255.0 + 0.5), a8))
            rows.append(bytes(out))
        return rows


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def rounded_rect(x0, y0, x1, y1, r, segments=12):
    """Rectangle with quarter-circle corners of radius r, as one contour (clockwise)."""
    if r <= 0:
        return rect(x0, y0, x1, y1)
    pts = []
    corners = ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
               (x0 + r, y0 + r, 180))
    for cx, cy, start in corners:
        for i in range(segments + 1):
            t = math.radians(start + 90.0 * i / segments)
            pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return pts

