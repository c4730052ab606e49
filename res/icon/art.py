"""Pellmora's icon: an application window with the four-way "move" arrows on it.

Each size has its own pixel-fitted layout so that the frame, the title bar and the arrow
shafts fall on whole pixels; the 16 x 16 image is drawn pixel by pixel.
"""

from raster import Canvas, rect, rounded_rect

FRAME = (30, 58, 95, 255)        # window border
TITLE = (47, 128, 237, 255)      # title bar
TITLE_BUTTON = (214, 230, 252, 255)
CLIENT = (248, 250, 253, 255)    # window body
ARROW = (232, 89, 12, 255)       # the move arrows

# size: window box (x0, y0, x1, y1), corner radius, border, title bar height,
#       arrow centre (x, y), arm reach (horizontal, vertical), shaft width,
#       head length, head half-width, and the title bar's three buttons as (side, gap from
#       the top right corner of the title bar, spacing) or None where there is no room.
LAYOUTS = {
    24: dict(box=(0, 0, 24, 24), radius=1, border=1, title=4, centre=(12, 14), reach=(9, 7),
             shaft=2, head=3, head_half=3, buttons=None),
    32: dict(box=(1, 1, 31, 31), radius=2, border=2, title=6, centre=(16, 19), reach=(11, 8),
             shaft=2, head=4, head_half=4, buttons=None),
    48: dict(box=(2, 2, 46, 46), radius=3, border=2, title=8, centre=(24, 29), reach=(17, 12),
             shaft=2, head=7, head_half=7, buttons=(4, 2, 6)),
    256: dict(box=(12, 16, 244, 240), radius=16, border=8, title=40, centre=(128, 148),
              reach=(90, 66), shaft=12, head=36, head_half=36, buttons=(18, 11, 28)),
}

# At 16 x 16 every pixel is placed by hand: '#' border, '=' title bar, '.' window body,
# 'o' arrows, ' ' clear.
PIXELS_16 = """
################
#==============#
#==============#
#......o.......#
#.....ooo......#
#....ooooo.....#
#..o...o...o...#
#.oo...o...oo..#
#ooooooooooooo.#
#.oo...o...oo..#
#..o...o...o...#
#....ooooo.....#
#.....ooo......#
#......o.......#
#..............#
################
"""


def _arrows(cx, cy, rx, ry, s, head, half):
    """Four arrows pointing out of (cx, cy), as one clockwise contour."""
    up, right, down, left = cy - ry, cx + rx, cy + ry, cx - rx
    return [
        (cx, up), (cx + half, up + head), (cx + s, up + head),            # up arrow
        (cx + s, cy - s),
        (right - head, cy - s), (right - head, cy - half), (right, cy),   # right arrow
        (right - head, cy + half), (right - head, cy + s),
        (cx + s, cy + s),
        (cx + s, down - head), (cx + half, down - head), (cx, down),      # down arrow
        (cx - half, down - head), (cx - s, down - head),
        (cx - s, cy + s),
        (left + head, cy + s), (left + head, cy + half), (left, cy),      # left arrow
        (left + head, cy - half), (left + head, cy - s),
        (cx - s, cy - s),
        (cx - s, up + head), (cx - half, up + head),
    ]


def draw(size):
    """The icon at size x size pixels, as a Canvas."""
    c = Canvas(size)
    if size == 16:
        paint = {"#": FRAME, "=": TITLE, ".": CLIENT, "o": ARROW}
        rows = PIXELS_16.strip("\n").split("\n")
        assert len(rows) == 16 and all(len(row) == 16 for row in rows)
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != " ":
                    c.fill([rect(x, y, x + 1, y + 1)], paint[ch])
        return c
    lay = LAYOUTS[size]
    x0, y0, x1, y1 = lay["box"]
    r, b, t = lay["radius"], lay["border"], lay["title"]
    c.fill([rounded_rect(x0, y0, x1, y1, r)], FRAME)
    inner_r = max(r - b, 0)
    c.fill([rounded_rect(x0 + b, y0 + b, x1 - b, y1 - b, inner_r)], CLIENT)
    # Title bar: the top of the inner area, square at the bottom.
    tb = rounded_rect(x0 + b, y0 + b, x1 - b, y0 + b + t + inner_r, inner_r)
    c.fill([tb], TITLE)
    c.fill([rect(x0 + b, y0 + b + t, x1 - b, y0 + b + t + inner_r)], CLIENT)
    if lay["buttons"]:
        side, gap, spacing = lay["buttons"]
        top = y0 + b + gap
        for i in range(3):
            right = x1 - b - gap - i * spacing
            c.fill([rect(right - side, top, right, top + side)], TITLE_BUTTON)
    cx, cy = lay["centre"]
    rx, ry = lay["reach"]
    c.fill([_arrows(cx, cy, rx, ry, lay["shaft"] / 2.0, lay["head"], lay["head_half"])], ARROW)
    return c
