#!/usr/bin/python3
"""Makes a bold face that looks bold from one that does not, keeping every metric.

Wine's stand-in for Tahoma Bold has the regular face's outlines, only with wider advances, the
extra all on the right of each letter: its text is no darker than regular, and a bold word's
letters stand apart. This thickens each outline by a fixed share of the em and centres it in the
extra width, keeping every advance and line metric, so that text sets exactly as wide and as tall
as with the face it was made from; only the ink grows. The embedded bitmaps, drawn from the thin
outlines, are left out so that every renderer draws the thickened ones.

usage: embolden-font.py REGULAR.ttf BOLD.ttf TARGET.ttf
"""
import math
import os
import sys
import tempfile

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import ARGS_ARE_XY_VALUES

# Each side of a vertical stem gains this share of the em, so a regular stem of 0.09 em becomes
# 0.14 em and text takes about half as much ink again, as a bold face does; horizontal strokes
# gain half as much, so that the x-height and the capitals stay nearly where they were.
HORIZONTAL = 0.025
VERTICAL = HORIZONTAL / 2
# A point at a very sharp corner would be pushed out far along its bisector: no further than
# this many times the stroke gain.
MAX_REACH = 2.0

LEFT_OUT = ("EBDT", "EBLC", "BDF ", "VDMX")


def offsets(points, clockwise):
    """The unit outward offset of each point of one closed contour."""
    count = len(points)
    result = []
    for i, (x, y) in enumerate(points):
        # The neighbours that are not at the same place.
        before = next((points[(i - k) % count] for k in range(1, count)
                       if points[(i - k) % count] != (x, y)), None)
        after = next((points[(i + k) % count] for k in range(1, count)
                      if points[(i + k) % count] != (x, y)), None)
        if before is None or after is None:
            result.append((0.0, 0.0))
            continue
        normals = []
        for (ax, ay), (bx, by) in (((before[0], before[1]), (x, y)), ((x, y), (after[0], after[1]))):
            dx, dy = bx - ax, by - ay
            length = math.hypot(dx, dy)
            # Outward is to the left of the direction of travel on a clockwise contour.
            nx, ny = -dy / length, dx / length
            normals.append((nx, ny) if clockwise else (-nx, -ny))
        (ix, iy), (ox, oy) = normals
        # The offset that moves the point the same distance from both of its edges.
        q = max(1.0 + ix * ox + iy * oy, 2.0 / (MAX_REACH * MAX_REACH))
        result.append(((ix + ox) / q, (iy + oy) / q))
    return result


def embolden(glyph, shift_x, shift_y):
    coordinates = glyph.coordinates
    contours = []
    start = 0
    for end in glyph.endPtsOfContours:
        contours.append(list(range(start, end + 1)))
        start = end + 1
    # TrueType outlines run clockwise round their ink (counters the other way); a face drawn
    # the other way round has a positive area.
    area = 0.0
    for contour in contours:
        for a, b in zip(contour, contour[1:] + contour[:1]):
            area += coordinates[a][0] * coordinates[b][1] - coordinates[b][0] * coordinates[a][1]
    clockwise = area <= 0
    moved = list(coordinates)
    for contour in contours:
        points = [tuple(coordinates[i]) for i in contour]
        for i, (ux, uy) in zip(contour, offsets(points, clockwise)):
            x, y = coordinates[i]
            moved[i] = (round(x + ux * shift_x), round(y + uy * shift_y))
    for i, point in enumerate(moved):
        coordinates[i] = point


def main(regular_file, source, target):
    font = TTFont(source)
    regular = TTFont(regular_file)["hmtx"]
    em = font["head"].unitsPerEm
    glyf, hmtx = font["glyf"], font["hmtx"]
    names = font.getGlyphOrder()
    # How far each letter moves right: half what its advance gained over the regular's.
    shift = {name: max(hmtx[name][0] - regular[name][0], 0) // 2 if name in regular.metrics else 0
             for name in names}
    for name in names:
        glyph = glyf[name]
        if glyph.numberOfContours > 0:
            embolden(glyph, HORIZONTAL * em, VERTICAL * em)
            for i, (x, y) in enumerate(glyph.coordinates):
                glyph.coordinates[i] = (x + shift[name], y)
        elif glyph.isComposite():
            # Its parts have moved by their own shifts; the whole moves by its own.
            for component in glyph.components:
                if component.flags & ARGS_ARE_XY_VALUES:
                    component.x += shift[name] - shift[component.glyphName]
    # Composites take their bounds from their emboldened parts; each glyph's left side bearing
    # follows its ink, so that it is drawn from the same origin and keeps its advance.
    for name in names:
        glyph = glyf[name]
        if glyph.numberOfContours != 0:
            glyph.recalcBounds(glyf)
            advance, _ = hmtx[name]
            hmtx[name] = (advance, glyph.xMin)
    for tag in LEFT_OUT:
        if tag in font:
            del font[tag]
    names_table = font["name"]
    for record in names_table.names:
        if record.nameID == 3:
            names_table.setName(record.toUnicode() + " (emboldened)", 3, record.platformID,
                                record.platEncID, record.langID)
    # Written beside the target and renamed over it: a reader never sees half a font.
    folder = os.path.dirname(os.path.abspath(target))
    handle, temporary = tempfile.mkstemp(dir=folder, suffix=".ttf")
    os.close(handle)
    try:
        font.save(temporary)
        os.chmod(temporary, 0o644)
        os.replace(temporary, target)
    except BaseException:
        os.unlink(temporary)
        raise


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
