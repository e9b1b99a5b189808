#!/usr/bin/python3
"""Turns a line of text into one SVG path, so a picture does not depend on the
fonts of the machine that builds it. Used by hand when a title changes; needs
python3-fonttools and the font file (Debian fonts-leckerli-one for the logo).

  text_to_path.py FONT.ttf SIZE "Text" [tracking]   -> prints d="..." and the width
"""
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont


def pair_kerning(font, left, right):
    if "kern" in font:
        for table in font["kern"].kernTables:
            value = table.kernTable.get((left, right))
            if value:
                return value
    return 0


def main():
    path, size, text = sys.argv[1], float(sys.argv[2]), sys.argv[3]
    tracking = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    font = TTFont(path)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = size / font["head"].unitsPerEm
    pen = SVGPathPen(glyphs, ntos=lambda v: f"{v:.1f}".rstrip("0").rstrip("."))
    x = 0.0
    previous = None
    for ch in text:
        name = cmap[ord(ch)]
        if previous:
            x += pair_kerning(font, previous, name) * scale
        # Font units point up; SVG points down.
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, 0)))
        x += glyphs[name].width * scale + tracking
        previous = name
    print(f'd="{pen.getCommands()}"')
    print(f"width={x - tracking:.1f}", file=sys.stderr)


if __name__ == "__main__":
    main()
