#!/usr/bin/env python3
"""Writes the SVG sources of the game image list (GameImgs) next to this script.

Run it after changing a drawing here; commit both the script and the SVG files it
writes. The build renders every SVG of this folder with rsvg-convert and packs the
PNGs named in GameImgs.manifest. Only the Python standard library is used.

Sprite sheets are horizontal strips of equal cells (one cell per pattern). Pictures
whose name ends in "R" face left; they are the "L" drawings mirrored cell by cell.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

OUTLINE = "#2E2A3A"


# ---------------------------------------------------------------- svg helpers


def fmt(v):
    """Short decimal text for a coordinate."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, **kw):
    return el("rect", x=x, y=y, width=w, height=h, **kw)


def group(children, **kw):
    inner = "".join(children) if isinstance(children, (list, tuple)) else children
    a = attrs(**kw)
    return f"<g {a}>{inner}</g>" if a else f"<g>{inner}</g>"


def poly_d(points, close=True):
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
    return d + ("Z" if close else "")


def smooth_d(points, close=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Bezier path data."""
    n = len(points)
    if n < 3:
        return poly_d(points, close)
    d = f"M{fmt(points[0][0])},{fmt(points[0][1])}"
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (close or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (close or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * tension, p1[1] + (p2[1] - p0[1]) / 6 * tension)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * tension, p2[1] - (p3[1] - p1[1]) / 6 * tension)
        d += (f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])}"
              f" {fmt(p2[0])},{fmt(p2[1])}")
    return d + ("Z" if close else "")


def lin_grad(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" '
            f'y2="{fmt(y2)}">{s}</linearGradient>')


def rad_grad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
    f = ""
    if fx is not None:
        f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    return (f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}>'
            f"{s}</radialGradient>")


def clip(cid, d):
    return f'<clipPath id="{cid}"><path d="{d}"/></clipPath>'


def stroke_kw(width=1.5, color=OUTLINE):
    return dict(stroke=color, stroke_width=width, stroke_linejoin="round",
                stroke_linecap="round")


def rotate(deg, cx, cy):
    return f"rotate({fmt(deg)} {fmt(cx)} {fmt(cy)})"


class Sheet:
    """A strip of equal cells, written as one SVG file."""

    def __init__(self, name, cell_w, cell_h, comment=""):
        self.name = name
        self.w = cell_w
        self.h = cell_h
        self.comment = comment
        self.defs = []
        self.cells = []

    def add_defs(self, *items):
        for item in items:
            if item not in self.defs:
                self.defs.append(item)

    def add_cell(self, content):
        self.cells.append(content)

    def svg(self, mirrored=False):
        total_w = self.w * len(self.cells)
        parts = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            f"<!-- {self.comment} -->" if self.comment else "",
            f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{total_w}" '
            f'height="{self.h}" viewBox="0 0 {total_w} {self.h}">',
        ]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        for i, c in enumerate(self.cells):
            if mirrored:
                t = f"translate({(i + 1) * self.w},0) scale(-1,1)"
            else:
                t = f"translate({i * self.w},0)"
            parts.append(f'<g transform="{t}">{c}</g>')
        parts.append("</svg>")
        return "\n".join(p for p in parts if p) + "\n"


WRITTEN = []


def write(name, text):
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(text)
    WRITTEN.append(name)


# ---------------------------------------------------------------- fish

# Each kind: cell size, body frame (tail joint bx0, nose bx1, centre line cy, half
# heights), tail size, colours, and its dress and underwear.
FISH = {
    1: dict(name="sardine", W=50, H=34, bx0=12, bx1=48, cy=14, ht=8, hb=7.5,
            tl=11, th=8, tm=0.55, nose=2.0, sl=9, back="#3F6FA8", mid="#8DB3DA",
            belly="#EEF4FA", fin="#9CC0E2", tail="fork",
            dress=dict(style="dots", main="#F27AAE", dark="#C94C86", trim="#FFFFFF",
                       dot="#FFFFFF"),
            under=dict(vest="#FFE14D", vest_stripe=None, shorts="#5FA8F0",
                       shorts_dot="#FFFFFF")),
    2: dict(name="perch", W=60, H=40, bx0=14, bx1=58, cy=17, ht=10, hb=9,
            tl=12, th=10, tm=0.5, nose=2.0, sl=10, back="#557F28", mid="#A9C24A",
            belly="#F4E28A", fin="#E8673A", tail="fork", bars="#3B5A1C",
            dress=dict(style="stripes", main="#E8483E", dark="#B02C2A", trim="#FFFFFF",
                       stripe="#FFFFFF"),
            under=dict(vest="#FFFFFF", vest_stripe="#3C6FD1", shorts="#F2F2F2",
                       shorts_dot="#E8483E")),
    3: dict(name="carp", W=68, H=48, bx0=16, bx1=66, cy=21, ht=12.5, hb=11.5,
            tl=14, th=12, tm=0.5, nose=2.0, sl=11, back="#C9521A", mid="#F08A34",
            belly="#FFD596", fin="#F5A040", tail="round", scales="#B0461A",
            dress=dict(style="frills", main="#A878D8", dark="#7E50B4", trim="#F4E8FF"),
            under=dict(vest="#FFFFFF", vest_stripe=None, shorts="#FF8CB8",
                       shorts_dot="#FFFFFF")),
    4: dict(name="pike", W=98, H=40, bx0=18, bx1=96, cy=16, ht=8.5, hb=8.5,
            tl=16, th=11, tm=0.38, nose=1.25, sl=12, back="#4E5E22", mid="#8E9A3E",
            belly="#E4E2A6", fin="#9A8E3A", tail="fork", spots="#D4D68A",
            dress=dict(style="gown", main="#3E5FD0", dark="#27399A", trim="#FFD25A"),
            under=dict(vest="#FFFFFF", vest_stripe=None, shorts="#E84848",
                       shorts_dot=None, hearts=True)),
    5: dict(name="catfish", W=92, H=52, bx0=18, bx1=90, cy=23, ht=12.5, hb=12.5,
            tl=16, th=13, tm=0.45, nose=2.6, sl=12, back="#5A3C82", mid="#8E6CB8",
            belly="#D8C6EC", fin="#7C5CA8", tail="round", whiskers=True,
            dress=dict(style="sailor", main="#FFFFFF", dark="#C9D2E6", trim="#233C7A",
                       tie="#E03A3A"),
            under=dict(vest="#FFFFFF", vest_stripe="#233C7A", shorts="#E03A3A",
                       shorts_dot=None)),
    6: dict(name="royal", W=100, H=62, bx0=20, bx1=97, cy=29, ht=15.5, hb=14.5,
            tl=18, th=16, tm=0.48, nose=2.0, sl=14, back="#D9901A", mid="#F5C23A",
            belly="#FFF2A8", fin="#FFD25A", tail="royal", crown=True,
            dress=dict(style="gala", main="#C8283E", dark="#8C1428", trim="#FFFFFF",
                       gold="#FFD25A"),
            under=dict(vest="#FFFFFF", vest_stripe=None, shorts="#7A3FC0",
                       shorts_dot=None, crowns=True)),
}


class FishShape:
    """Outline of a fish facing right, as functions of x."""

    def __init__(self, k):
        self.k = k
        self.bx0 = k["bx0"]
        self.bx1 = k["bx1"]
        self.cy = k["cy"]
        self.ht = k["ht"]
        self.hb = k["hb"]
        self.tm = k["tm"]
        self.nose = k["nose"]
        self.len = self.bx1 - self.bx0

    def f(self, x):
        t = (x - self.bx0) / self.len
        t = min(max(t, 0.0), 1.0)
        r0 = 0.26
        if t < self.tm:
            u = 1 - t / self.tm
            return r0 + (1 - r0) * (1 - u * u)
        u = (t - self.tm) / (1 - self.tm)
        p = self.nose
        return max(0.0, 1 - u ** p) ** (1 / p)

    def top(self, x):
        return self.cy - self.ht * self.f(x)

    def bot(self, x):
        return self.cy + self.hb * self.f(x)

    def outline_d(self, n=36):
        xs = [self.bx0 + self.len * i / n for i in range(n + 1)]
        top = [(x, self.top(x)) for x in xs]
        bot = [(x, self.bot(x)) for x in reversed(xs)]
        # The nose is the last top point and first bottom point: drop the duplicate.
        pts = top + bot[1:]
        return poly_d(pts)

    def band_d(self, x0, x1, grow=0.0, n=16):
        """The body between x0 and x1 (x0 < x1), grown outwards by `grow` pixels."""
        xs = [x0 + (x1 - x0) * i / n for i in range(n + 1)]
        top = [(x, self.top(x) - grow) for x in xs]
        bot = [(x, self.bot(x) + grow) for x in reversed(xs)]
        return poly_d(top + bot)


def fish_tail(k, s, angle, fid):
    bx0, cy, tl, th = s.bx0, s.cy, k["tl"], k["th"]
    j = bx0 + 3  # joint, hidden under the body
    style = k["tail"]
    if style == "fork":
        pts = [(j, cy - s.ht * 0.3), (bx0 - tl, cy - th), (bx0 - tl * 0.55, cy),
               (bx0 - tl, cy + th), (j, cy + s.hb * 0.3)]
        d = (f"M{fmt(pts[0][0])},{fmt(pts[0][1])} "
             f"Q{fmt(bx0 - tl * 0.45)},{fmt(cy - th * 0.55)} {fmt(pts[1][0])},{fmt(pts[1][1])} "
             f"Q{fmt(bx0 - tl * 0.62)},{fmt(cy - th * 0.35)} {fmt(pts[2][0])},{fmt(pts[2][1])} "
             f"Q{fmt(bx0 - tl * 0.62)},{fmt(cy + th * 0.35)} {fmt(pts[3][0])},{fmt(pts[3][1])} "
             f"Q{fmt(bx0 - tl * 0.45)},{fmt(cy + th * 0.55)} {fmt(pts[4][0])},{fmt(pts[4][1])}Z")
    elif style == "round":
        d = (f"M{fmt(j)},{fmt(cy - s.ht * 0.3)} "
             f"C{fmt(bx0 - tl * 0.5)},{fmt(cy - th * 1.05)} {fmt(bx0 - tl * 1.1)},{fmt(cy - th)} "
             f"{fmt(bx0 - tl)},{fmt(cy)} "
             f"C{fmt(bx0 - tl * 1.1)},{fmt(cy + th)} {fmt(bx0 - tl * 0.5)},{fmt(cy + th * 1.05)} "
             f"{fmt(j)},{fmt(cy + s.hb * 0.3)}Z")
    else:  # royal: long flowing double veil
        d = (f"M{fmt(j)},{fmt(cy - s.ht * 0.3)} "
             f"C{fmt(bx0 - tl * 0.3)},{fmt(cy - th * 0.8)} {fmt(bx0 - tl * 0.9)},{fmt(cy - th * 1.3)} "
             f"{fmt(bx0 - tl * 1.02)},{fmt(cy - th * 0.95)} "
             f"C{fmt(bx0 - tl * 0.85)},{fmt(cy - th * 0.5)} {fmt(bx0 - tl * 0.7)},{fmt(cy - th * 0.2)} "
             f"{fmt(bx0 - tl * 0.62)},{fmt(cy)} "
             f"C{fmt(bx0 - tl * 0.7)},{fmt(cy + th * 0.2)} {fmt(bx0 - tl * 0.85)},{fmt(cy + th * 0.5)} "
             f"{fmt(bx0 - tl * 1.02)},{fmt(cy + th * 0.95)} "
             f"C{fmt(bx0 - tl * 0.9)},{fmt(cy + th * 1.3)} {fmt(bx0 - tl * 0.3)},{fmt(cy + th * 0.8)} "
             f"{fmt(j)},{fmt(cy + s.hb * 0.3)}Z")
    out = [path(d, fill=f"url(#{fid}fin)", **stroke_kw(1.5))]
    # fin rays
    for a in (-0.55, 0.0, 0.55):
        out.append(path(f"M{fmt(bx0 - 1)},{fmt(cy + a * 2)} L{fmt(bx0 - tl * 0.7)},{fmt(cy + a * th * 0.95)}",
                        fill="none", stroke=OUTLINE, stroke_opacity=0.35, stroke_width=0.8,
                        stroke_linecap="round"))
    # The tail swings about its joint; a small squash sells the side-on wag.
    sx = 1 - abs(angle) / 60
    tr = (f"translate({fmt(j)} {fmt(cy)}) rotate({fmt(angle)}) scale({fmt(sx)} 1) "
          f"translate({fmt(-j)} {fmt(-cy)})")
    return group(out, transform=tr)


def fish_fins_back(k, s, frame, fid):
    """Dorsal, anal and pelvic fins, drawn behind the body."""
    out = []
    kind = k["kind"]
    wave = [0, 1, 0, -1][frame % 4]
    if k.get("crown"):
        pass  # the crown sits on top of the body, see fish_front
    elif kind == 2:
        # spiny dorsal fin of the perch
        x0, x1 = s.bx0 + s.len * 0.38, s.bx0 + s.len * 0.72
        pts = [(x1, s.top(x1) + 1)]
        n = 5
        for i in range(n + 1):
            x = x1 - (x1 - x0) * i / n
            pts.append((x + 1.5, s.top(x) - 7 + (i % 2) * 3 - wave * 0.5))
            pts.append((x - 1.5, s.top(x) - 4))
        pts.append((x0 - 2, s.top(x0) + 1))
        out.append(path(poly_d(pts), fill=k["fin"], **stroke_kw(1.3)))
    else:
        if kind == 4:
            x0, x1 = s.bx0 + s.len * 0.1, s.bx0 + s.len * 0.3
            hgt = 7
        elif kind == 5:
            x0, x1 = s.bx0 + s.len * 0.5, s.bx0 + s.len * 0.68
            hgt = 8
        else:
            x0, x1 = s.bx0 + s.len * 0.36, s.bx0 + s.len * 0.66
            hgt = 6 + kind
        xm = x0 + (x1 - x0) * 0.35
        d = (f"M{fmt(x1)},{fmt(s.top(x1) + 2)} "
             f"Q{fmt(x1 - 2)},{fmt(s.top(x1) - hgt)} {fmt(xm - wave)},{fmt(s.top(xm) - hgt - 1)} "
             f"Q{fmt(x0)},{fmt(s.top(x0) - hgt * 0.4)} {fmt(x0 - 3)},{fmt(s.top(x0) + 2)}Z")
        out.append(path(d, fill=f"url(#{fid}fin)", **stroke_kw(1.3)))
    # anal fin, near the tail on the belly
    if kind == 5:
        x0, x1 = s.bx0 + s.len * 0.05, s.bx0 + s.len * 0.5
    else:
        x0, x1 = s.bx0 + s.len * 0.12, s.bx0 + s.len * 0.32
    hgt = 4 + kind * 0.6
    d = (f"M{fmt(x1)},{fmt(s.bot(x1) - 2)} "
         f"Q{fmt(x1 - 3)},{fmt(s.bot(x1) + hgt)} {fmt(x0 + 2 + wave)},{fmt(s.bot(x0) + hgt)} "
         f"Q{fmt(x0 - 1)},{fmt(s.bot(x0) + 1)} {fmt(x0 - 1)},{fmt(s.bot(x0) - 2)}Z")
    out.append(path(d, fill=f"url(#{fid}fin)", **stroke_kw(1.3)))
    # pelvic fin under the belly
    xp = s.bx0 + s.len * 0.58
    d = (f"M{fmt(xp + 3)},{fmt(s.bot(xp) - 2)} "
         f"Q{fmt(xp)},{fmt(s.bot(xp) + 5 + kind * 0.4)} {fmt(xp - 5 - wave)},{fmt(s.bot(xp) + 4 + kind * 0.4)} "
         f"Q{fmt(xp - 4)},{fmt(s.bot(xp) + 1)} {fmt(xp - 3)},{fmt(s.bot(xp) - 2)}Z")
    out.append(path(d, fill=k["fin"], **stroke_kw(1.3)))
    return out


def fish_body(k, s, fid):
    out = [path(s.outline_d(), fill=f"url(#{fid}body)")]
    marks = []
    kind = k["kind"]
    if kind == 2:
        for i in range(4):
            x = s.bx0 + s.len * (0.25 + 0.15 * i)
            marks.append(path(f"M{fmt(x)},{fmt(s.top(x) - 1)} Q{fmt(x - 2)},{fmt(s.cy)} {fmt(x - 1)},{fmt(s.cy + s.hb * 0.55)}",
                              fill="none", stroke=k["bars"], stroke_width=3, stroke_linecap="round",
                              stroke_opacity=0.7))
    if kind == 3:
        for row in range(3):
            y = s.cy - s.ht * 0.55 + row * s.ht * 0.5
            for i in range(6):
                x = s.bx0 + 6 + i * 5.5 + (row % 2) * 2.7
                marks.append(path(f"M{fmt(x)},{fmt(y - 2.5)} Q{fmt(x + 2.8)},{fmt(y)} {fmt(x)},{fmt(y + 2.5)}",
                                  fill="none", stroke=k["scales"], stroke_width=0.9,
                                  stroke_opacity=0.55))
    if kind == 4:
        for i in range(9):
            x = s.bx0 + 6 + i * 6.5
            y = s.cy - s.ht * 0.25 + (i % 3 - 1) * 2.5
            marks.append(ellipse(x, y, 1.8, 1.2, fill=k["spots"], opacity=0.85))
    if kind == 6:
        for row in range(3):
            y = s.cy - s.ht * 0.5 + row * s.ht * 0.5
            for i in range(8):
                x = s.bx0 + 6 + i * 5.5 + (row % 2) * 2.7
                marks.append(path(f"M{fmt(x)},{fmt(y - 3)} Q{fmt(x + 3)},{fmt(y)} {fmt(x)},{fmt(y + 3)}",
                                  fill="none", stroke="#B8740E", stroke_width=0.9,
                                  stroke_opacity=0.5))
    # soft highlight along the back
    hx0, hx1 = s.bx0 + s.len * 0.3, s.bx0 + s.len * 0.82
    hl = [(x, s.top(x) + 2.2) for x in [hx0 + (hx1 - hx0) * i / 10 for i in range(11)]]
    marks.append(path(poly_d(hl, close=False), fill="none", stroke="#FFFFFF",
                      stroke_opacity=0.45, stroke_width=1.6, stroke_linecap="round"))
    out.append(group(marks, clip_path=f"url(#{fid}clip)"))
    out.append(path(s.outline_d(), fill="none", **stroke_kw(1.5)))
    return out


def fish_defs(k, s, fid, sheet):
    sheet.add_defs(
        lin_grad(f"{fid}body", [(0, k["back"]), (0.45, k["mid"]), (1, k["belly"])]),
        lin_grad(f"{fid}fin", [(0, k["fin"]), (1, shade(k["fin"], 0.8))], 0, 0, 1, 1),
        clip(f"{fid}clip", s.outline_d()),
    )


def shade(hexcol, f):
    """Darker (f < 1) or lighter (f > 1) version of a colour."""
    r, g, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        t = f - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return f"#{r:02X}{g:02X}{b:02X}"


def fish_face(k, s, shocked):
    out = []
    L = s.len
    kind = k["kind"]
    ex = s.bx1 - L * (0.17 if kind != 4 else 0.2)
    if kind == 5:
        ex = s.bx1 - L * 0.16
    ey = s.cy - s.ht * 0.28
    er = max(3.2, s.ht * 0.36)
    if kind == 4:
        er = 4.8
        ey = s.cy - s.ht * 0.45
    # gill line
    gx = s.bx1 - L * (0.33 if kind != 4 else 0.36)
    out.append(path(f"M{fmt(gx + 1)},{fmt(s.top(gx) + 2.5)} Q{fmt(gx - 2.5)},{fmt(s.cy)} {fmt(gx + 1)},{fmt(s.bot(gx) - 2.5)}",
                    fill="none", stroke=OUTLINE, stroke_width=1.1, stroke_opacity=0.6,
                    stroke_linecap="round"))
    if shocked:
        # wide eye, tiny pupil, raised brow, blush and an "o" mouth
        out.append(circle(ex, ey, er + 0.6, fill="#FFFFFF", **stroke_kw(1.3)))
        out.append(circle(ex + 0.4, ey + 0.2, max(1.1, er * 0.32), fill=OUTLINE))
        out.append(path(f"M{fmt(ex - er)},{fmt(ey - er - 2.4)} Q{fmt(ex)},{fmt(ey - er - 4.4)} {fmt(ex + er)},{fmt(ey - er - 2.6)}",
                        fill="none", stroke=OUTLINE, stroke_width=1.2, stroke_linecap="round"))
        out.append(ellipse(ex - er * 0.2, ey + er + 2.3, er * 0.8, 1.5, fill="#FF5C7A", opacity=0.8))
        mx, my = s.bx1 - 2.2, s.cy + s.hb * 0.25
        out.append(ellipse(mx, my, 1.3, 1.7, fill="#7A1E2E", **stroke_kw(0.9)))
    else:
        out.append(circle(ex, ey, er, fill="#FFFFFF", **stroke_kw(1.3)))
        out.append(circle(ex + er * 0.3, ey + er * 0.05, er * 0.58, fill=OUTLINE))
        out.append(circle(ex + er * 0.45, ey - er * 0.25, max(0.7, er * 0.2), fill="#FFFFFF"))
        # eyelashes: these fish dressed up for the evening
        for a in (0.35, 0.95):
            x0 = ex + er * math.sin(a) * 1.0
            y0 = ey - er * math.cos(a) * 1.0
            out.append(path(f"M{fmt(x0)},{fmt(y0)} L{fmt(x0 + math.sin(a) * 1.6)},{fmt(y0 - math.cos(a) * 1.6)}",
                            fill="none", stroke=OUTLINE, stroke_width=1.0, stroke_linecap="round"))
        if kind != 4:
            mx, my = s.bx1 - 3, s.cy + s.hb * 0.3
            out.append(path(f"M{fmt(mx - 4)},{fmt(my - 1)} Q{fmt(mx - 1.5)},{fmt(my + 1.5)} {fmt(mx + 1)},{fmt(my - 0.8)}",
                            fill="none", stroke=OUTLINE, stroke_width=1.1, stroke_linecap="round"))
        out.append(ellipse(ex - er * 0.4, ey + er + 2, er * 0.6, 1.1, fill="#FF7C94", opacity=0.55))
    if kind == 4 and not shocked:
        # pike: a long toothy grin along the snout
        mx, my = s.bx1 - 2, s.cy + 2.2
        out.append(path(f"M{fmt(mx - 14)},{fmt(my - 1.5)} Q{fmt(mx - 6)},{fmt(my + 1.2)} {fmt(mx + 1)},{fmt(my - 0.4)}",
                        fill="none", stroke=OUTLINE, stroke_width=1.2, stroke_linecap="round"))
        for i in range(4):
            x = mx - 12 + i * 3.2
            y = my - 1.2 + 1.4 * math.sin(math.pi * (i + 1) / 5)
            out.append(path(f"M{fmt(x)},{fmt(y - 0.3)} L{fmt(x + 0.9)},{fmt(y + 1.8)} L{fmt(x + 1.8)},{fmt(y - 0.1)}Z",
                            fill="#FFFFFF", stroke=OUTLINE, stroke_width=0.6))
    if k.get("whiskers"):
        wx, wy = s.bx1 - 2, s.cy + 1
        for dy, ln, c in ((-1, 16, -6), (1.5, 18, 8), (3.5, 13, 10)):
            out.append(path(f"M{fmt(wx)},{fmt(wy + dy)} Q{fmt(wx + 3)},{fmt(wy + dy + c * 0.6)} {fmt(wx - 2)},{fmt(wy + dy + c)}"
                            if False else
                            f"M{fmt(wx - 1)},{fmt(wy + dy)} Q{fmt(wx - ln * 0.3)},{fmt(wy + dy + c * 0.3 + 3)} {fmt(wx - ln * 0.55)},{fmt(wy + dy + c)}",
                            fill="none", stroke=OUTLINE, stroke_width=1.2, stroke_linecap="round"))
    if shocked:
        # a drop of embarrassment above the head
        sx, sy = ex - er - 3, ey - er - 5
        out.append(path(f"M{fmt(sx)},{fmt(sy - 3)} Q{fmt(sx + 2.2)},{fmt(sy + 0.5)} {fmt(sx)},{fmt(sy + 1.2)} "
                        f"Q{fmt(sx - 2.2)},{fmt(sy + 0.5)} {fmt(sx)},{fmt(sy - 3)}Z",
                        fill="#BFEAFF", **stroke_kw(0.8)))
    return out


def fish_pectoral(k, s, frame, fid):
    L = s.len
    px = s.bx1 - L * 0.36
    py = s.cy + s.hb * 0.25
    ang = [10, 25, 40, 25][frame % 4]
    ln = 4 + k["kind"] * 0.9
    d = (f"M{fmt(px)},{fmt(py - 2)} Q{fmt(px - ln * 0.6)},{fmt(py - 3)} {fmt(px - ln)},{fmt(py + 1)} "
         f"Q{fmt(px - ln * 0.5)},{fmt(py + 3.5)} {fmt(px)},{fmt(py + 2)}Z")
    return group([path(d, fill=k["fin"], **stroke_kw(1.2))], transform=rotate(-ang, px, py))


def fish_crown(k, s, frame):
    """The royal fish wears its crown as a dorsal fin."""
    x0, x1 = s.bx0 + s.len * 0.4, s.bx0 + s.len * 0.72
    base = s.top((x0 + x1) / 2) + 3
    h = 11
    n = 4
    pts = [(x0, base)]
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        pts.append((x, base - h + (0 if i % 2 == 0 else 3)))
        if i < n:
            pts.append((x + (x1 - x0) / n / 2, base - h * 0.45))
    pts.append((x1, base))
    out = [path(poly_d(pts), fill="url(#crowngold)", **stroke_kw(1.3))]
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        y = base - h + (0 if i % 2 == 0 else 3)
        out.append(circle(x, y - 0.5, 1.6, fill="#FFFFFF" if i % 2 else "#E8344E", **stroke_kw(0.7)))
    out.append(rect(x0 + 1, base - 3.2, x1 - x0 - 2, 2.4, fill="#B8740E", opacity=0.7))
    for i in range(3):
        x = x0 + (x1 - x0) * (0.25 + 0.25 * i)
        out.append(circle(x, base - 2, 1.1, fill=["#3FA9F5", "#E8344E", "#3FD07A"][i]))
    # a glint that travels over the crown
    gx = x0 + (x1 - x0) * [0.15, 0.45, 0.75, 0.45][frame % 4]
    out.append(path(f"M{fmt(gx)},{fmt(base - h - 3)} L{fmt(gx + 0.8)},{fmt(base - h - 0.8)} L{fmt(gx + 3)},{fmt(base - h)} "
                    f"L{fmt(gx + 0.8)},{fmt(base - h + 0.8)} L{fmt(gx)},{fmt(base - h + 3)} L{fmt(gx - 0.8)},{fmt(base - h + 0.8)} "
                    f"L{fmt(gx - 3)},{fmt(base - h)} L{fmt(gx - 0.8)},{fmt(base - h - 0.8)}Z",
                    fill="#FFFFFF", stroke="#FFF6C0", stroke_width=0.4))
    return out


# ---------------------------------------------------------------- garments


def garment_defs(k, fid, sheet):
    d = k["dress"]
    sheet.add_defs(
        lin_grad(f"{fid}dress", [(0, shade(d["main"], 1.25)), (0.5, d["main"]), (1, d["dark"])]),
    )


def dress_geometry(k, s):
    L = s.len
    kind = k["kind"]
    xn = s.bx1 - L * (0.36 if kind != 4 else 0.42)  # neckline, just behind the gills
    xb = s.bx0 + L * (0.2 if kind != 4 else 0.16)   # back of the bodice
    return xn, xb


def skirt_path(k, s, frame):
    """The skirt hangs from the belly, flaring and trailing a little behind."""
    kind = k["kind"]
    xn, xb = dress_geometry(k, s)
    xa, xz = xb + 1.5, xn - 1.5
    sway = [0.0, 1.0, 2.0, 1.0][frame % 4]
    yh = s.cy + s.hb + k["sl"]
    back = 3.5 + kind * 0.6 + sway
    front = 2.0 + kind * 0.2 - sway * 0.5
    if k["dress"]["style"] in ("gown", "gala"):
        back += 4
    top_pts = [(x, s.bot(x) - 2) for x in [xz - (xz - xa) * i / 10 for i in range(11)]]
    ha, hz = xa - back, xz + front
    # side edges bow outwards
    left = [(xa - back * 0.25, s.bot(xa) + (yh - s.bot(xa)) * 0.45), (ha, yh)]
    n = 5 + (1 if kind >= 4 else 0)
    hem = []
    for i in range(1, n):
        x = ha + (hz - ha) * i / n
        hem.append((x, yh + (1.6 if i % 2 else -0.4) + (0.6 if i == frame % n else 0)))
    right = [(hz, yh), (xz + front * 0.35, s.bot(xz) + (yh - s.bot(xz)) * 0.45)]
    pts = top_pts + left + hem + right
    d = smooth_d(pts, tension=0.6)
    return d, (ha, hz, yh, xa, xz)


def dress_on_fish(k, s, frame, fid):
    """Returns (behind-the-body parts, over-the-body parts, skirt path, bodice path)."""
    d = k["dress"]
    style = d["style"]
    kind = k["kind"]
    L = s.len
    xn, xb = dress_geometry(k, s)
    skirt_d, (ha, hz, yh, xa, xz) = skirt_path(k, s, frame)
    fill = f"url(#{fid}dress)"
    behind = [path(skirt_d, fill=fill, **stroke_kw(1.4))]
    pat = []
    ytop = s.cy + s.hb * 0.6
    if style == "dots":
        for px, py in ((0.12, 0.5), (0.35, 0.8), (0.42, 0.35), (0.62, 0.65), (0.85, 0.45),
                       (0.2, 0.95), (0.75, 1.0), (0.95, 0.85)):
            x = ha + (hz - ha) * px
            pat.append(circle(x, ytop + (yh - ytop) * py, 1.5, fill=d["dot"]))
    elif style == "stripes":
        for i in range(6):
            t = (i + 0.5) / 6
            xa2 = xa + (xz - xa) * t
            xh2 = ha + (hz - ha) * t
            pat.append(path(f"M{fmt(xa2)},{fmt(ytop - 4)} L{fmt(xh2)},{fmt(yh + 3)}", fill="none",
                            stroke=d["stripe"], stroke_width=1.8))
    elif style == "frills":
        for j in (0.45, 0.8):
            y = ytop + (yh - ytop) * j
            xl, xr = ha + (xa - ha) * (1 - j) + 1, hz - (hz - xz) * (1 - j) - 1
            pts = []
            nn = 10
            for i in range(nn + 1):
                pts.append((xl + (xr - xl) * i / nn, y + (1.4 if i % 2 else 0)))
            pat.append(path(poly_d(pts, close=False), fill="none", stroke=d["trim"], stroke_width=1.6,
                            stroke_linejoin="round"))
    elif style == "gown":
        for px, py in ((0.15, 0.6), (0.35, 0.3), (0.5, 0.75), (0.68, 0.45), (0.85, 0.8), (0.3, 0.95),
                       (0.75, 0.15)):
            x = ha + (hz - ha) * px
            y = ytop + (yh - ytop) * py
            pat.append(path(f"M{fmt(x)},{fmt(y - 1.8)} L{fmt(x + 0.5)},{fmt(y - 0.5)} L{fmt(x + 1.8)},{fmt(y)} "
                            f"L{fmt(x + 0.5)},{fmt(y + 0.5)} L{fmt(x)},{fmt(y + 1.8)} L{fmt(x - 0.5)},{fmt(y + 0.5)} "
                            f"L{fmt(x - 1.8)},{fmt(y)} L{fmt(x - 0.5)},{fmt(y - 0.5)}Z", fill="#FFF3B0"))
        for t in (0.25, 0.5, 0.75):
            pat.append(path(f"M{fmt(xa + (xz - xa) * t)},{fmt(ytop)} L{fmt(ha + (hz - ha) * t)},{fmt(yh + 2)}",
                            fill="none", stroke=d["dark"], stroke_width=1.1))
        pat.append(path(f"M{fmt(ha - 2)},{fmt(yh - 1.2)} L{fmt(hz + 2)},{fmt(yh - 1.2)}", fill="none",
                        stroke=d["trim"], stroke_width=1.6))
    elif style == "sailor":
        for t in (0.2, 0.4, 0.6, 0.8):
            pat.append(path(f"M{fmt(xa + (xz - xa) * t)},{fmt(ytop)} L{fmt(ha + (hz - ha) * t)},{fmt(yh + 2)}",
                            fill="none", stroke=d["dark"], stroke_width=1.1))
        for off in (2.2, 5.2):
            pat.append(path(f"M{fmt(ha - 2)},{fmt(yh - off)} L{fmt(hz + 2)},{fmt(yh - off)}", fill="none",
                            stroke=d["trim"], stroke_width=1.7))
    elif style == "gala":
        for px, py in ((0.2, 0.4), (0.45, 0.65), (0.55, 0.25), (0.75, 0.5), (0.9, 0.3), (0.33, 0.15)):
            x = ha + (hz - ha) * px
            pat.append(circle(x, ytop + (yh - ytop) * py, 1.1, fill=d["gold"]))
        for t in (0.3, 0.6):
            pat.append(path(f"M{fmt(xa + (xz - xa) * t)},{fmt(ytop)} L{fmt(ha + (hz - ha) * t)},{fmt(yh)}",
                            fill="none", stroke=d["gold"], stroke_width=1.0))
        # ermine hem
        pat.append(rect(ha - 3, yh - 4.5, hz - ha + 6, 8, fill="#FFFFFF"))
        for i in range(6):
            x = ha + 2 + (hz - ha - 4) * i / 5
            pat.append(path(f"M{fmt(x)},{fmt(yh - 2.8)} L{fmt(x + 0.9)},{fmt(yh - 0.2)} L{fmt(x - 0.9)},{fmt(yh - 0.2)}Z",
                            fill=OUTLINE))
    behind.append(group(pat, clip_path=f"url(#{fid}skirtclip{frame})"))
    behind.append(path(skirt_d, fill="none", **stroke_kw(1.4)))

    # bodice over the middle of the body
    n = 12
    xs = [xb + (xn - xb) * i / n for i in range(n + 1)]
    top = [(x, s.top(x) - 0.7) for x in xs]
    bot = [(x, s.bot(x) + 0.7) for x in reversed(xs)]
    neck = [(xn + 2.0, s.cy - s.ht * 0.25), (xn + 2.4, s.cy + s.hb * 0.3)]
    bodice_pts = top + neck + bot + [(xb - 1.2, s.cy)]
    bodice_d = smooth_d(bodice_pts, tension=0.5)
    over = [path(bodice_d, fill=fill, **stroke_kw(1.4))]
    bod = []
    if style == "dots":
        for px, py in ((0.15, 0.3), (0.4, 0.65), (0.62, 0.25), (0.85, 0.6), (0.28, 0.9), (0.7, 0.95)):
            x = xb + (xn - xb) * px
            bod.append(circle(x, s.top(x) + (s.bot(x) - s.top(x)) * py, 1.4, fill=d["dot"]))
    elif style == "stripes":
        for i in range(7):
            x = xb + 2 + (xn - xb) * i / 7
            bod.append(path(f"M{fmt(x)},{fmt(s.top(x) - 2)} L{fmt(x)},{fmt(s.bot(x) + 2)}",
                            fill="none", stroke=d["stripe"], stroke_width=1.7))
    elif style == "frills":
        for j in (0.35, 0.7):
            x = xb + (xn - xb) * j
            pts = [(x - (1.2 if i % 2 else 0), s.top(x) + (s.bot(x) - s.top(x)) * i / 8) for i in range(9)]
            bod.append(path(poly_d(pts, close=False), fill="none", stroke=d["trim"], stroke_width=1.4))
    elif style == "gown":
        for px in (0.2, 0.45):
            x = xb + (xn - xb) * px
            bod.append(path(f"M{fmt(x)},{fmt(s.top(x) + 2.5)} L{fmt(x + 0.6)},{fmt(s.cy - 0.2)} L{fmt(x + 2)},{fmt(s.cy + 0.4)} "
                            f"L{fmt(x + 0.6)},{fmt(s.cy + 1)} L{fmt(x)},{fmt(s.cy + 2.6)} L{fmt(x - 0.6)},{fmt(s.cy + 1)} "
                            f"L{fmt(x - 2)},{fmt(s.cy + 0.4)} L{fmt(x - 0.6)},{fmt(s.cy - 0.2)}Z", fill="#FFF3B0"))
    elif style == "sailor":
        cx0 = xn - (xn - xb) * 0.36
        cy0 = s.top(cx0) + (s.cy - s.top(cx0)) * 0.85
        bod.append(path(f"M{fmt(xn + 3)},{fmt(s.top(xn) - 2)} L{fmt(cx0)},{fmt(s.top(cx0) - 2)} "
                        f"L{fmt(cx0)},{fmt(cy0)} L{fmt(xn - 1)},{fmt(cy0)}Z", fill=d["trim"]))
        bod.append(path(f"M{fmt(cx0 + 1.8)},{fmt(s.top(cx0) + 0.5)} L{fmt(cx0 + 1.8)},{fmt(cy0 - 1.8)} "
                        f"L{fmt(xn - 2)},{fmt(cy0 - 1.8)}", fill="none", stroke="#FFFFFF", stroke_width=1.1))
        for i in range(4):
            x = xb + 3 + (cx0 - xb - 6) * i / 3
            bod.append(path(f"M{fmt(x)},{fmt(s.cy + 2)} L{fmt(x)},{fmt(s.bot(x) + 1)}", fill="none",
                            stroke=d["dark"], stroke_width=1.0))
    elif style == "gala":
        for px, py in ((0.2, 0.3), (0.5, 0.6), (0.7, 0.25), (0.35, 0.8)):
            x = xb + (xn - xb) * px
            bod.append(circle(x, s.top(x) + (s.bot(x) - s.top(x)) * py, 1.1, fill=d["gold"]))
        bod.append(path(f"M{fmt(xn - 3)},{fmt(s.top(xn) - 2)} Q{fmt(xn + 2)},{fmt(s.cy)} {fmt(xn - 3)},{fmt(s.bot(xn) + 2)}",
                        fill="none", stroke="#FFFFFF", stroke_width=4.5))
        bod.append(path(f"M{fmt(xn - 3)},{fmt(s.top(xn) - 2)} Q{fmt(xn + 2)},{fmt(s.cy)} {fmt(xn - 3)},{fmt(s.bot(xn) + 2)}",
                        fill="none", stroke=OUTLINE, stroke_width=1.4, stroke_dasharray="0.1 4.5",
                        stroke_linecap="round"))
    # soft highlight across the back of the bodice
    bod.append(path(poly_d([(x, s.top(x) + 2.2) for x in xs[2:-2]], close=False), fill="none",
                    stroke="#FFFFFF", stroke_opacity=0.45, stroke_width=1.4, stroke_linecap="round"))
    over.append(group(bod, clip_path=f"url(#{fid}bodclip)"))
    over.append(path(bodice_d, fill="none", **stroke_kw(1.4)))
    # neckline trim
    trim_col = d.get("gold", d["dark"] if style == "stripes" else d["trim"])
    over.append(path(f"M{fmt(xn + 0.6)},{fmt(s.top(xn + 0.6) + 0.6)} Q{fmt(xn + 3.3)},{fmt(s.cy)} {fmt(xn + 1.2)},{fmt(s.bot(xn + 1.2) - 0.4)}",
                     fill="none", stroke=trim_col, stroke_width=1.4, stroke_linecap="round"))
    # a bow on the back
    if style in ("dots", "stripes", "frills"):
        bx = xb + (xn - xb) * 0.45
        by = s.top(bx) - 0.2
        col = d["dark"] if style != "stripes" else "#FFFFFF"
        over.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(bx - 4)},{fmt(by - 2.6)} L{fmt(bx - 4)},{fmt(by + 1.8)}Z", fill=col, **stroke_kw(1.0)))
        over.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(bx + 4)},{fmt(by - 2.6)} L{fmt(bx + 4)},{fmt(by + 1.8)}Z", fill=col, **stroke_kw(1.0)))
        over.append(circle(bx, by, 1.3, fill=col, **stroke_kw(0.9)))
    if style == "sailor":
        tx, ty = xn + 1, s.cy + s.hb * 0.35
        over.append(path(f"M{fmt(tx)},{fmt(ty)} L{fmt(tx - 3.5)},{fmt(ty + 6)} L{fmt(tx + 0.5)},{fmt(ty + 5)}Z",
                         fill=d["tie"], **stroke_kw(0.9)))
        over.append(circle(tx, ty, 1.5, fill=d["tie"], **stroke_kw(0.9)))
    if style == "gala":
        bx = xb + (xn - xb) * 0.5
        over.append(circle(bx, s.top(bx) + 3, 1.8, fill="#3FA9F5", **stroke_kw(0.8)))
    # puffed sleeve at the pectoral fin
    sx, sy = s.bx1 - L * 0.36 + 0.5, s.cy + s.hb * 0.25
    if kind == 4:
        sx = s.bx1 - L * 0.36 + 0.5
    sleeve_col = d["main"] if style != "sailor" else "#FFFFFF"
    over.append(ellipse(sx, sy, 2.6 + kind * 0.25, 2.7 + kind * 0.25, fill=sleeve_col, **stroke_kw(1.1)))
    return behind, over, skirt_d, bodice_d


def underwear_on_fish(k, s, frame, fid):
    """Vest at the front, shorts at the back: smaller than the dress, so the change
    from one picture to the other is obvious."""
    u = k["under"]
    L = s.len
    kind = k["kind"]
    xn = s.bx1 - L * (0.355 if kind != 4 else 0.41)  # vest front, behind the gills
    xv = s.bx0 + L * (0.47 if kind != 4 else 0.42)   # vest back
    xs0 = s.bx0 + L * 0.10                           # shorts, round the tail end
    xs1 = s.bx0 + L * (0.37 if kind != 4 else 0.33)
    out = []
    vest_d = s.band_d(xv, xn, grow=0.5, n=8)
    shorts_d = s.band_d(xs0, xs1, grow=0.7, n=8)
    # vest with straps over the back
    out.append(path(vest_d, fill=u["vest"], **stroke_kw(1.2)))
    deco = []
    if u.get("vest_stripe"):
        for t in (0.18, 0.42, 0.66, 0.9):
            deco.append(path(f"M{fmt(xv)},{fmt(s.top(xv) + (s.bot(xv) - s.top(xv)) * t)} "
                             f"L{fmt(xn)},{fmt(s.top(xn) + (s.bot(xn) - s.top(xn)) * t)}",
                             fill="none", stroke=u["vest_stripe"], stroke_width=1.6))
    else:
        # ribbed cotton
        for i in range(1, 5):
            x = xv + (xn - xv) * i / 5
            deco.append(path(f"M{fmt(x)},{fmt(s.top(x))} L{fmt(x)},{fmt(s.bot(x))}", fill="none",
                             stroke="#C9D6E8", stroke_width=0.8))
    # a scooped neck at the front of the vest shows the fish's throat
    deco.append(ellipse(xn + 1.5, s.cy + s.hb * 0.1, 2.6, s.hb * 0.45, fill=f"url(#{fid}body)",
                        **stroke_kw(1.1)))
    out.append(group(deco, clip_path=f"url(#{fid}vestclip)"))
    out.append(path(vest_d, fill="none", **stroke_kw(1.2)))
    # shorts
    out.append(path(shorts_d, fill=u["shorts"], **stroke_kw(1.2)))
    deco = []
    if u.get("shorts_dot"):
        for px, py in ((0.2, 0.25), (0.55, 0.5), (0.85, 0.2), (0.3, 0.8), (0.75, 0.85)):
            x = xs0 + (xs1 - xs0) * px
            y = s.top(x) + (s.bot(x) - s.top(x)) * py
            deco.append(circle(x, y, 1.2, fill=u["shorts_dot"]))
    if u.get("hearts"):
        for px, py in ((0.25, 0.35), (0.6, 0.65), (0.8, 0.25)):
            x = xs0 + (xs1 - xs0) * px
            y = s.top(x) + (s.bot(x) - s.top(x)) * py
            deco.append(path(f"M{fmt(x)},{fmt(y + 1.6)} L{fmt(x - 1.6)},{fmt(y)} A0.8,0.8 0 0 1 {fmt(x)},{fmt(y - 0.9)} "
                             f"A0.8,0.8 0 0 1 {fmt(x + 1.6)},{fmt(y)}Z", fill="#FFFFFF"))
    if u.get("crowns"):
        for px, py in ((0.3, 0.35), (0.7, 0.6)):
            x = xs0 + (xs1 - xs0) * px
            y = s.top(x) + (s.bot(x) - s.top(x)) * py
            deco.append(path(f"M{fmt(x - 2)},{fmt(y + 1)} L{fmt(x - 2)},{fmt(y - 1.5)} L{fmt(x - 1)},{fmt(y - 0.3)} "
                             f"L{fmt(x)},{fmt(y - 1.8)} L{fmt(x + 1)},{fmt(y - 0.3)} L{fmt(x + 2)},{fmt(y - 1.5)} L{fmt(x + 2)},{fmt(y + 1)}Z",
                             fill="#FFD25A"))
    # waistband
    deco.append(path(f"M{fmt(xs1 - 1.2)},{fmt(s.top(xs1) - 1)} L{fmt(xs1 - 1.2)},{fmt(s.bot(xs1) + 1)}",
                     fill="none", stroke="#FFFFFF" if u["shorts"] != "#FFFFFF" else "#C9D6E8", stroke_width=1.6))
    out.append(group(deco, clip_path=f"url(#{fid}shortsclip)"))
    out.append(path(shorts_d, fill="none", **stroke_kw(1.2)))
    return out, vest_d, shorts_d


def build_fish(kind, dressed):
    k = dict(FISH[kind], kind=kind)
    s = FishShape(k)
    fid = f"f{kind}{'d' if dressed else 'u'}"
    sheet = Sheet("", k["W"], k["H"])
    fish_defs(k, s, fid, sheet)
    sheet.add_defs(lin_grad("crowngold", [(0, "#FFF3A0"), (0.5, "#FFD25A"), (1, "#D9901A")]))
    garment_defs(k, fid, sheet)
    for frame in range(4):
        angle = [14, 0, -14, 0][frame]
        parts = [fish_tail(k, s, angle, fid)]
        parts += fish_fins_back(k, s, frame, fid)
        if dressed:
            behind, over, skirt_d, bodice_d = dress_on_fish(k, s, frame, fid)
            sheet.add_defs(clip(f"{fid}skirtclip{frame}", skirt_d), clip(f"{fid}bodclip", bodice_d))
            parts += behind
            parts += fish_body(k, s, fid)
            parts += over
        else:
            parts += fish_body(k, s, fid)
            g, vest_d, shorts_d = underwear_on_fish(k, s, frame, fid)
            sheet.add_defs(clip(f"{fid}vestclip", vest_d), clip(f"{fid}shortsclip", shorts_d))
            parts += g
        parts += fish_face(k, s, shocked=not dressed)
        if k.get("crown"):
            parts += fish_crown(k, s, frame)
        parts.append(fish_pectoral(k, s, frame, fid))
        sheet.add_cell("".join(parts))
    return sheet


def hanging_dress(kind, frame=0):
    """The dress alone, hanging from the hook by its shoulder straps. Returns the
    cell size and the drawing."""
    k = dict(FISH[kind], kind=kind)
    d = k["dress"]
    style = d["style"]
    W, H = {1: (26, 34), 2: (30, 38), 3: (34, 42), 4: (34, 50), 5: (36, 42), 6: (42, 50)}[kind]
    cx = W / 2 + 1  # the line runs down the two columns right of the middle
    fid = f"d{kind}"
    out = []
    defs = [lin_grad(f"{fid}g", [(0, shade(d["main"], 1.25)), (0.55, d["main"]), (1, d["dark"])], 0, 0, 1, 0.3)]
    bw = W * 0.36           # bodice half width at the chest
    ww = W * 0.26           # waist half width
    yt, yw = 6.0, H * 0.42  # bodice top, waist
    hem_y = H - 3.0
    hw = W / 2 - 1.2        # hem half width
    # skirt
    sk = [(cx - ww, yw - 1), (cx - hw * 0.8, yw + (hem_y - yw) * 0.5), (cx - hw, hem_y)]
    n = 6 if kind < 6 else 7
    for i in range(1, n):
        x = cx - hw + 2 * hw * i / n
        sk.append((x, hem_y + (1.8 if i % 2 else -0.3)))
    sk += [(cx + hw, hem_y), (cx + hw * 0.8, yw + (hem_y - yw) * 0.5), (cx + ww, yw - 1)]
    skirt_d = smooth_d(sk, tension=0.55)
    defs.append(clip(f"{fid}sk", skirt_d))
    out.append(path(skirt_d, fill=f"url(#{fid}g)", **stroke_kw(1.4)))
    pat = []
    if style == "dots":
        for px, py in ((0.25, 0.25), (0.6, 0.2), (0.4, 0.55), (0.8, 0.5), (0.15, 0.75), (0.55, 0.85),
                       (0.9, 0.85)):
            pat.append(circle(cx - hw + 2 * hw * px, yw + (hem_y - yw) * py, 1.5, fill=d["dot"]))
    elif style == "stripes":
        for i in range(7):
            t = (i + 0.5) / 7
            pat.append(path(f"M{fmt(cx - ww + 2 * ww * t)},{fmt(yw)} L{fmt(cx - hw + 2 * hw * t)},{fmt(hem_y + 2)}",
                            fill="none", stroke=d["stripe"], stroke_width=1.8))
    elif style == "frills":
        for j in (0.35, 0.7):
            y = yw + (hem_y - yw) * j
            half = ww + (hw - ww) * j
            pts = [(cx - half + 2 * half * i / 10, y + (1.5 if i % 2 else 0)) for i in range(11)]
            pat.append(path(poly_d(pts, close=False), fill="none", stroke=d["trim"], stroke_width=1.7))
    elif style == "gown":
        for px, py in ((0.2, 0.3), (0.5, 0.15), (0.75, 0.4), (0.35, 0.6), (0.65, 0.75), (0.15, 0.85),
                       (0.85, 0.9)):
            x, y = cx - hw + 2 * hw * px, yw + (hem_y - yw) * py
            pat.append(path(f"M{fmt(x)},{fmt(y - 1.8)} L{fmt(x + 0.5)},{fmt(y - 0.5)} L{fmt(x + 1.8)},{fmt(y)} "
                            f"L{fmt(x + 0.5)},{fmt(y + 0.5)} L{fmt(x)},{fmt(y + 1.8)} L{fmt(x - 0.5)},{fmt(y + 0.5)} "
                            f"L{fmt(x - 1.8)},{fmt(y)} L{fmt(x - 0.5)},{fmt(y - 0.5)}Z", fill="#FFF3B0"))
        for t in (0.25, 0.5, 0.75):
            pat.append(path(f"M{fmt(cx - ww + 2 * ww * t)},{fmt(yw)} L{fmt(cx - hw + 2 * hw * t)},{fmt(hem_y + 2)}",
                            fill="none", stroke=d["dark"], stroke_width=1.1))
        pat.append(path(f"M{fmt(cx - hw - 2)},{fmt(hem_y - 1.3)} L{fmt(cx + hw + 2)},{fmt(hem_y - 1.3)}",
                        fill="none", stroke=d["trim"], stroke_width=1.8))
    elif style == "sailor":
        for t in (0.2, 0.4, 0.6, 0.8):
            pat.append(path(f"M{fmt(cx - ww + 2 * ww * t)},{fmt(yw)} L{fmt(cx - hw + 2 * hw * t)},{fmt(hem_y + 2)}",
                            fill="none", stroke=d["dark"], stroke_width=1.1))
        for off in (2.3, 5.4):
            pat.append(path(f"M{fmt(cx - hw - 2)},{fmt(hem_y - off)} L{fmt(cx + hw + 2)},{fmt(hem_y - off)}",
                            fill="none", stroke=d["trim"], stroke_width=1.8))
    elif style == "gala":
        for px, py in ((0.25, 0.2), (0.6, 0.3), (0.4, 0.5), (0.8, 0.55), (0.2, 0.6), (0.55, 0.7)):
            pat.append(circle(cx - hw + 2 * hw * px, yw + (hem_y - yw) * py, 1.1, fill=d["gold"]))
        pat.append(rect(cx - hw - 2, hem_y - 5, 2 * hw + 4, 9, fill="#FFFFFF"))
        for i in range(7):
            x = cx - hw + 2.5 + (2 * hw - 5) * i / 6
            pat.append(path(f"M{fmt(x)},{fmt(hem_y - 3.2)} L{fmt(x + 0.9)},{fmt(hem_y - 0.4)} L{fmt(x - 0.9)},{fmt(hem_y - 0.4)}Z",
                            fill=OUTLINE))
    pat.append(path(f"M{fmt(cx - ww * 0.6)},{fmt(yw + 2)} L{fmt(cx - hw * 0.75)},{fmt(hem_y - 3)}", fill="none",
                    stroke="#FFFFFF", stroke_opacity=0.45, stroke_width=1.4, stroke_linecap="round"))
    out.append(group(pat, clip_path=f"url(#{fid}sk)"))
    out.append(path(skirt_d, fill="none", **stroke_kw(1.4)))
    # bodice with shoulder straps; the hook holds the straps together
    bod_pts = [(cx - bw + 1, yt + 3), (cx - bw * 0.55, yt + 1), (cx, yt + 4.5), (cx + bw * 0.55, yt + 1),
               (cx + bw - 1, yt + 3), (cx + ww + 0.5, yw), (cx - ww - 0.5, yw)]
    bodice_d = smooth_d(bod_pts, tension=0.35)
    defs.append(clip(f"{fid}bd", bodice_d))
    for sx in (-1, 1):
        out.append(path(f"M{fmt(cx + sx * bw * 0.62)},{fmt(yt + 2)} Q{fmt(cx + sx * 2)},{fmt(0.5)} {fmt(cx + sx * 0.6)},{fmt(2.2)}",
                        fill="none", stroke=OUTLINE, stroke_width=3.0, stroke_linecap="round"))
        out.append(path(f"M{fmt(cx + sx * bw * 0.62)},{fmt(yt + 2)} Q{fmt(cx + sx * 2)},{fmt(0.5)} {fmt(cx + sx * 0.6)},{fmt(2.2)}",
                        fill="none", stroke=d["main"] if style != "sailor" else d["trim"], stroke_width=1.4,
                        stroke_linecap="round"))
    out.append(path(bodice_d, fill=f"url(#{fid}g)", **stroke_kw(1.4)))
    bod = []
    if style == "dots":
        for px, py in ((0.3, 0.35), (0.7, 0.5), (0.45, 0.8)):
            bod.append(circle(cx - bw + 2 * bw * px, yt + (yw - yt) * py, 1.4, fill=d["dot"]))
    elif style == "stripes":
        for i in range(5):
            x = cx - bw + 2 * bw * (i + 0.5) / 5
            bod.append(path(f"M{fmt(x)},{fmt(yt)} L{fmt(cx + (x - cx) * 0.75)},{fmt(yw)}", fill="none",
                            stroke=d["stripe"], stroke_width=1.7))
    elif style == "frills":
        pts = [(cx - bw + 2 * bw * i / 8, yt + 4.5 + (1.4 if i % 2 else 0)) for i in range(9)]
        bod.append(path(poly_d(pts, close=False), fill="none", stroke=d["trim"], stroke_width=1.6))
    elif style == "gown":
        bod.append(path(f"M{fmt(cx - bw)},{fmt(yt + 3)} Q{fmt(cx)},{fmt(yt + 9)} {fmt(cx + bw)},{fmt(yt + 3)}",
                        fill="none", stroke=d["trim"], stroke_width=1.6))
    elif style == "sailor":
        bod.append(path(f"M{fmt(cx - bw)},{fmt(yt)} L{fmt(cx)},{fmt(yt + 9)} L{fmt(cx + bw)},{fmt(yt)} "
                        f"L{fmt(cx + bw)},{fmt(yt + 4)} L{fmt(cx)},{fmt(yt + 12)} L{fmt(cx - bw)},{fmt(yt + 4)}Z",
                        fill=d["trim"]))
    elif style == "gala":
        bod.append(path(f"M{fmt(cx - bw)},{fmt(yt + 2)} Q{fmt(cx)},{fmt(yt + 10)} {fmt(cx + bw)},{fmt(yt + 2)}",
                        fill="none", stroke="#FFFFFF", stroke_width=4.0))
        bod.append(path(f"M{fmt(cx - bw)},{fmt(yt + 2)} Q{fmt(cx)},{fmt(yt + 10)} {fmt(cx + bw)},{fmt(yt + 2)}",
                        fill="none", stroke=OUTLINE, stroke_width=1.4, stroke_dasharray="0.1 4",
                        stroke_linecap="round"))
        bod.append(circle(cx, yw - 4, 1.8, fill="#3FA9F5", **stroke_kw(0.8)))
    out.append(group(bod, clip_path=f"url(#{fid}bd)"))
    out.append(path(bodice_d, fill="none", **stroke_kw(1.4)))
    # waist ribbon with a bow
    rib = {"dots": d["dark"], "stripes": d["dark"], "frills": d["dark"], "gown": d["trim"],
           "sailor": d["trim"], "gala": d.get("gold", d["trim"])}[style]
    out.append(rect(cx - ww - 1, yw - 2, 2 * ww + 2, 3, rx=1, fill=rib, **stroke_kw(1.0)))
    bx, by = cx + ww * 0.4, yw - 0.5
    if style == "sailor":
        out.append(path(f"M{fmt(cx)},{fmt(yt + 11)} L{fmt(cx - 3)},{fmt(yt + 18)} L{fmt(cx + 3)},{fmt(yt + 18)}Z",
                        fill=d["tie"], **stroke_kw(0.9)))
        out.append(circle(cx, yt + 11, 1.8, fill=d["tie"], **stroke_kw(0.9)))
    else:
        out.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(bx - 4)},{fmt(by - 2.8)} L{fmt(bx - 4)},{fmt(by + 2.2)}Z", fill=rib, **stroke_kw(1.0)))
        out.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(bx + 4)},{fmt(by - 2.8)} L{fmt(bx + 4)},{fmt(by + 2.2)}Z", fill=rib, **stroke_kw(1.0)))
        out.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(bx - 2)},{fmt(by + 5)} M{fmt(bx)},{fmt(by)} L{fmt(bx + 2.5)},{fmt(by + 4.5)}",
                        fill="none", stroke=rib, stroke_width=1.4, stroke_linecap="round"))
        out.append(circle(bx, by, 1.3, fill=rib, **stroke_kw(0.9)))
    # the hook's point caught in the straps
    out.append(path(f"M{fmt(cx)},{fmt(0)} L{fmt(cx)},{fmt(3.2)} Q{fmt(cx)},{fmt(5.6)} {fmt(cx - 2.2)},{fmt(5.2)} "
                    f"Q{fmt(cx - 3.6)},{fmt(4.6)} {fmt(cx - 3.2)},{fmt(2.6)}",
                    fill="none", stroke="#5E6A74", stroke_width=1.4, stroke_linecap="round"))
    out.append(path(f"M{fmt(cx - 3.2)},{fmt(2.6)} L{fmt(cx - 2.2)},{fmt(3.4)}", fill="none", stroke="#5E6A74",
                    stroke_width=1.0, stroke_linecap="round"))
    return W, H, defs, "".join(out)


def all_dresses():
    for kind in range(1, 7):
        W, H, defs, body = hanging_dress(kind)
        sheet = Sheet("", W, H, f"the {FISH[kind]['name']}'s dress on the hook")
        sheet.add_defs(*defs)
        sheet.add_cell(body)
        write(f"DressL{kind}", sheet.svg())
        write(f"DressR{kind}", sheet.svg(mirrored=True))


def panel_fish(kind):
    """A dressed fish hanging head down on a string: the catch the level asks for."""
    k = dict(FISH[kind], kind=kind)
    y_at, ph = {1: (6, 86), 2: (-1, 93), 3: (-19, 111), 4: (-10, 102), 5: (2, 90), 6: (2, 90)}[kind]
    scale = {1: 1.0, 2: 0.98, 3: 0.86, 4: 0.82, 5: 0.78, 6: 0.7}[kind]
    sheet_src = build_fish(kind, True)
    fw, fh = k["W"] * scale, k["H"] * scale
    pw = 48
    # Rotated a quarter turn clockwise the fish's nose points down and its back faces
    # right; the tail sits at the top where the string is tied.
    bottom = ph - 2
    top = bottom - fw
    left = (pw - fh) / 2 + 2
    cell = sheet_src.cells[0]
    tr = f"translate({fmt(left + fh)} {fmt(top)}) rotate(90) scale({fmt(scale)})"
    sx = left + fh - k["cy"] * scale  # the fish's centre line, in picture x
    string_top = 0
    tail_y = top + (k["bx0"] - k["tl"] * 0.55) * scale
    out = [path(f"M{fmt(sx)},{fmt(string_top)} L{fmt(sx)},{fmt(tail_y + 2)}", fill="none",
                stroke="#F4F1E6", stroke_width=1.6),
           path(f"M{fmt(sx + 0.9)},{fmt(string_top)} L{fmt(sx + 0.9)},{fmt(tail_y + 2)}", fill="none",
                stroke="#8C7A66", stroke_width=0.6),
           f'<g transform="{tr}">{cell}</g>',
           # the knot round the tail
           ellipse(sx, tail_y + 2, 3.2, 1.8, fill="#F4F1E6", **stroke_kw(1.0))]
    sheet = Sheet("", pw, ph, f"task panel: a {k['name']} caught on a string")
    for dd in sheet_src.defs:
        sheet.add_defs(dd)
    sheet.add_cell("".join(out))
    return sheet


def all_panel_fish():
    for kind in range(1, 7):
        write(f"Fish{kind}", panel_fish(kind).svg())


def all_fish():
    for kind in range(1, 7):
        nm = FISH[kind]["name"]
        for dressed in (True, False):
            sheet = build_fish(kind, dressed)
            base = f"Fish{kind}" if dressed else f"FishG{kind}"
            what = "in its dress" if dressed else "in its underwear"
            sheet.comment = f"{nm} {what}, swimming right; 4 patterns"
            write(base + "L", sheet.svg())
            sheet.comment = f"{nm} {what}, swimming left; 4 patterns"
            write(base + "R", sheet.svg(mirrored=True))


# ---------------------------------------------------------------- angler and tackle
#
# The angler's picture is drawn at (X, 185). His hat top is at picture y 2 around
# x 51..61, where a dropping sticks (X + 51, Y - 2); his head spans x 42..66. His
# boots end at y 65 (screen Y 250), on the walkway. The rod picture sits at
# (X + 52, 233), i.e. picture (52, 48): both hands hold it at about (74, 54). Its tip
# is at rod x 1 and y 18 / 12 / 2 for its three patterns, which is where the float's
# top hangs (Y 251 / 245 / 235). The float, line and hook hang at X + 47: the line
# runs down their left two columns.

SKIN = "#F4C7A1"
SKIN_DARK = "#E0A27E"
COAT = "#F6C933"
COAT_DARK = "#D99A1C"
BOOT = "#3F7D4A"


def player():
    W, H = 84, 66
    hx = 54  # middle of the head
    defs = [
        lin_grad("coat", [(0, "#FFE07A"), (0.5, COAT), (1, COAT_DARK)], 0, 0, 1, 1),
        lin_grad("hat", [(0, "#FFE98C"), (1, COAT_DARK)]),
        lin_grad("boot", [(0, "#5FA866"), (1, "#2C5E36")], 0, 0, 1, 0),
        lin_grad("trouser", [(0, "#5C78A8"), (1, "#3C527E")]),
        lin_grad("creel", [(0, "#D8A868"), (1, "#9A6A38")]),
        rad_grad("face", [(0, "#FBD8B8"), (1, SKIN)], 0.45, 0.4, 0.6),
    ]
    o = []
    sk = stroke_kw(1.5)
    # creel (wicker basket) at his right hip, on a strap over the shoulder
    o.append(path("M30,37 L38,37 L39,53 L29,53Z", fill="url(#creel)", **sk))
    for y in (41, 45, 49):
        o.append(path(f"M29.8,{y} L38.8,{y}", stroke="#7A5028", stroke_width=0.9, fill="none"))
    o.append(path("M28.5,36 L39.5,36 L39.5,38.5 L28.5,38.5Z", fill="#B07A44", **stroke_kw(1.1)))
    o.append(path("M31,37 Q27,44 33,30", fill="none", stroke="#E8783C", stroke_width=2.2))  # fish tail peeping out
    o.append(path("M33,30 L30.5,27.5 M33,30 L35.8,28", fill="none", stroke="#E8783C", stroke_width=2.0,
                  stroke_linecap="round"))
    # legs and boots
    o.append(path("M44,50 L52.5,50 L52,58 L45,58Z", fill="url(#trouser)", **sk))
    o.append(path("M55.5,50 L64,50 L63,58 L56,58Z", fill="url(#trouser)", **sk))
    o.append(path("M44,57 L52.5,57 L53,63 Q53,65 51,65 L41,65 Q39.5,65 40.5,62.5 L44,61Z",
                  fill="url(#boot)", **sk))
    o.append(path("M55.5,57 L64,57 L64,61 L67.5,62.5 Q68.5,65 67,65 L57,65 Q55,65 55,63Z",
                  fill="url(#boot)", **sk))
    o.append(path("M44.5,58.6 L52.2,58.6 M55.8,58.6 L63.6,58.6", stroke="#7CC486", stroke_width=1.1, fill="none"))
    # raincoat
    coat = "M43,27 Q54,24.5 65,27 L69,34 L70,52 Q54,55 38,52 L39,34Z"
    o.append(path(coat, fill="url(#coat)", **sk))
    o.append(path("M54,29 L54,53", stroke=COAT_DARK, stroke_width=1.2, fill="none"))
    for y in (34, 40, 46):
        o.append(rect(51.5, y, 2.4, 1.5, rx=0.6, fill="#8A5A3B"))
    o.append(path("M42,45 L48,45 L48,49.5 L42,49.5Z", fill=COAT_DARK, opacity=0.6))
    # arms: the left one (on our left) crosses the belly to the rod, the right one
    # comes straight down to it
    sleeve = "#EDB828"
    for d in ("M43.5,29 Q37.5,37 40.5,44.5 Q48,52 65,54", "M65,29 Q75,35 76,49.5"):
        o.append(path(d, fill="none", stroke=OUTLINE, stroke_width=7.4, stroke_linecap="round"))
        o.append(path(d, fill="none", stroke=sleeve, stroke_width=4.4, stroke_linecap="round"))
    o.append(path("M40.5,36 Q39.8,41 42,44.5", fill="none", stroke="#FFE07A", stroke_width=1.2,
                  stroke_linecap="round"))
    # collar
    o.append(path("M45,26 L54,31 L63,26 L61.5,24 L54,27 L46.5,24Z", fill="#FFE07A", **stroke_kw(1.2)))
    # head: ears, face, beard
    o.append(ellipse(hx - 11.5, 17, 2.4, 3.2, fill=SKIN, **stroke_kw(1.2)))
    o.append(ellipse(hx + 11.5, 17, 2.4, 3.2, fill=SKIN, **stroke_kw(1.2)))
    o.append(ellipse(hx, 16.5, 11, 10.5, fill="url(#face)", **sk))
    beard = f"M{hx - 10},{19} Q{hx - 9},{29} {hx},{30} Q{hx + 9},{29} {hx + 10},{19} Q{hx},{24} {hx - 10},{19}Z"
    o.append(path(beard, fill="#F2EFEA", **stroke_kw(1.3)))
    # eyes, brows, nose, moustache, cheeks
    for ex in (hx - 4.5, hx + 4.5):
        o.append(ellipse(ex, 14.6, 1.6, 2.1, fill=OUTLINE))
        o.append(circle(ex + 0.5, 13.9, 0.6, fill="#FFFFFF"))
    o.append(path(f"M{hx - 7},{11.4} Q{hx - 4.5},{10} {hx - 2.2},{11.3}", fill="none", stroke="#E8E4DC",
                  stroke_width=1.8, stroke_linecap="round"))
    o.append(path(f"M{hx + 2.2},{11.3} Q{hx + 4.5},{10} {hx + 7},{11.4}", fill="none", stroke="#E8E4DC",
                  stroke_width=1.8, stroke_linecap="round"))
    o.append(ellipse(hx - 7, 19, 2, 1.2, fill="#F08C8C", opacity=0.7))
    o.append(ellipse(hx + 7, 19, 2, 1.2, fill="#F08C8C", opacity=0.7))
    o.append(path(f"M{hx},{21} Q{hx - 4},{19} {hx - 8},{22.5} Q{hx - 4},{24} {hx},{22.4} "
                  f"Q{hx + 4},{24} {hx + 8},{22.5} Q{hx + 4},{19} {hx},{21}Z", fill="#FFFFFF", **stroke_kw(1.2)))
    o.append(ellipse(hx, 18.6, 2.6, 2.3, fill="#EE9A86", **stroke_kw(1.2)))
    o.append(circle(hx - 0.8, 17.8, 0.7, fill="#FFFFFF", opacity=0.8))
    # sou'wester hat: brim, crown, band
    o.append(path(f"M{hx - 16},{11} Q{hx},{4} {hx + 16},{11} Q{hx + 14},{13.5} {hx + 10},{12} "
                  f"Q{hx},{9.5} {hx - 10},{12} Q{hx - 14},{13.5} {hx - 16},{11}Z", fill="url(#hat)", **sk))
    o.append(path(f"M{hx - 9},{9.5} Q{hx - 9},{2} {hx},{2} Q{hx + 9},{2} {hx + 9},{9.5} Q{hx},{7.6} {hx - 9},{9.5}Z",
                  fill="url(#hat)", **sk))
    o.append(path(f"M{hx - 8.6},{8} Q{hx},{6} {hx + 8.6},{8}", fill="none", stroke="#C9801A", stroke_width=1.6))
    o.append(path(f"M{hx - 5},{4.6} Q{hx - 2},{3.4} {hx + 1},{3.6}", fill="none", stroke="#FFFFFF",
                  stroke_opacity=0.7, stroke_width=1.2, stroke_linecap="round"))
    sheet = Sheet("", W, H, "the angler, seen from the water; 1 pattern")
    sheet.add_defs(*defs)
    sheet.add_cell("".join(o))
    write("Player", sheet.svg())


def rod():
    W, H = 34, 24
    defs = [lin_grad("cork", [(0, "#E2B77A"), (1, "#A8743E")])]
    sheet = Sheet("", W, H, "the rod in his hands: rest, reeling, reeling with a catch")
    sheet.add_defs(*defs)
    butt, front, rear = (32.0, 3.0), (15.0, 6.5), (24.5, 4.6)  # handle ends and hands
    # rod blank from the front hand to the tip, for rest / reeling / with a catch
    poses = [((1.2, 18.0), (8.0, 11.0)), ((1.2, 12.0), (8.0, 8.0)), ((1.2, 2.2), (6.0, -2.5))]
    for i, ((tx, ty), (mx, my)) in enumerate(poses):
        o = []
        gx, gy = front
        rod_d = f"M{fmt(gx)},{fmt(gy)} Q{fmt(mx)},{fmt(my)} {fmt(tx)},{fmt(ty)}"
        o.append(path(rod_d, fill="none", stroke=OUTLINE, stroke_width=3.6, stroke_linecap="round"))
        o.append(path(rod_d, fill="none", stroke="#6B4329", stroke_width=1.8, stroke_linecap="round"))
        for t in (0.4, 0.75):
            qx = (1 - t) ** 2 * gx + 2 * (1 - t) * t * mx + t * t * tx
            qy = (1 - t) ** 2 * gy + 2 * (1 - t) * t * my + t * t * ty
            o.append(circle(qx, qy + 1.3, 1.0, fill="#D6DEE4", stroke=OUTLINE, stroke_width=0.7))
        if i == 2:
            # the rod strains under the catch
            o.append(path("M3,7.5 Q6.5,4.8 10,7", fill="none", stroke="#FFFFFF", stroke_width=1.0))
            o.append(path("M4,10.5 Q7.5,7.8 11,10", fill="none", stroke="#FFFFFF", stroke_width=0.8,
                          stroke_opacity=0.7))
        o.append(circle(tx, ty, 1.1, fill="#D64541", stroke=OUTLINE, stroke_width=0.8))
        # cork handle
        bx, by = butt
        o.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(gx)},{fmt(gy)}", fill="none", stroke=OUTLINE, stroke_width=4.8,
                      stroke_linecap="round"))
        o.append(path(f"M{fmt(bx)},{fmt(by)} L{fmt(gx)},{fmt(gy)}", fill="none", stroke="url(#cork)",
                      stroke_width=2.8, stroke_linecap="round"))
        # reel under the handle; its crank turns while reeling
        rx, ry = 20.0, 10.4
        o.append(path(f"M{fmt(rx)},{fmt(ry - 3)} L{fmt(rx)},{fmt(ry - 5)}", stroke=OUTLINE, stroke_width=1.6, fill="none"))
        o.append(circle(rx, ry, 3.3, fill="#C9D3DA", **stroke_kw(1.2)))
        o.append(circle(rx, ry, 1.2, fill="#6B7A86"))
        ang = [0.5, 2.6, 4.4][i]
        hx2, hy2 = rx + math.cos(ang) * 3.8, ry + math.sin(ang) * 3.8
        o.append(path(f"M{fmt(rx)},{fmt(ry)} L{fmt(hx2)},{fmt(hy2)}", stroke=OUTLINE, stroke_width=1.3, fill="none"))
        o.append(circle(hx2, hy2, 1.2, fill="#8A5A3B", stroke=OUTLINE, stroke_width=0.7))
        if i > 0:
            o.append(path(f"M{fmt(rx + 4.6)},{fmt(ry - 3.4)} A5.4,5.4 0 0 1 {fmt(rx + 4.8)},{fmt(ry + 3)}", fill="none",
                          stroke="#FFFFFF", stroke_width=1.1, stroke_linecap="round"))
            o.append(path(f"M{fmt(rx - 4.6)},{fmt(ry + 3.4)} A5.4,5.4 0 0 1 {fmt(rx - 4.9)},{fmt(ry - 2)}", fill="none",
                          stroke="#FFFFFF", stroke_width=1.1, stroke_linecap="round"))
        # red mittens round the handle
        for hx, hy in (front, rear):
            o.append(ellipse(hx + 0.4, hy + 0.3, 3.0, 2.7, fill="#D64541", **stroke_kw(1.2)))
            o.append(path(f"M{fmt(hx - 1.2)},{fmt(hy + 1.8)} L{fmt(hx + 1.8)},{fmt(hy + 1.8)}", stroke="#FFFFFF",
                          stroke_width=0.9, fill="none"))
        sheet.add_cell("".join(o))
    write("Udochka", sheet.svg())


def float_():
    W, H = 8, 20
    defs = [lin_grad("flt", [(0, "#FF8A6A"), (0.5, "#E8402E"), (1, "#B82418")], 0, 0, 1, 0)]
    o = [
        # antenna
        path("M4.6,0.8 L4.6,7", stroke=OUTLINE, stroke_width=2.6, fill="none", stroke_linecap="round"),
        path("M4.6,0.8 L4.6,4", stroke="#FF5A3C", stroke_width=1.2, fill="none", stroke_linecap="round"),
        path("M4.6,4.4 L4.6,7", stroke="#FFFFFF", stroke_width=1.2, fill="none"),
        # body: red over white, narrowing to the line at the bottom left
        path("M4.3,6.6 Q7.6,8.6 7.2,12.2 Q6.6,16 2.2,18.8 L1,19.6 Q0.4,15 0.8,12.2 Q1.2,8.4 4.3,6.6Z",
             fill="#FFFFFF", **stroke_kw(1.1)),
        path("M4.3,6.6 Q7.6,8.6 7.2,12 L0.9,12 Q1.3,8.4 4.3,6.6Z", fill="url(#flt)", **stroke_kw(1.1)),
        path("M3,8.8 Q3.6,8 4.4,7.8", stroke="#FFFFFF", stroke_width=0.9, fill="none", stroke_linecap="round"),
    ]
    sheet = Sheet("", W, H, "the float; the line leaves it at its bottom left")
    sheet.add_defs(*defs)
    sheet.add_cell("".join(o))
    write("Poplavok", sheet.svg())


def line():
    # Two columns: the light line and its shaded side, stretched to any length.
    sheet = Sheet("", 2, 4, "the line, stretched from the float to the hook")
    sheet.add_cell(rect(0, 0, 1, 4, fill="#F2F6EE") + rect(1, 0, 1, 4, fill="#A8C2C0"))
    write("Leska", sheet.svg())


def hook():
    W, H = 12, 18
    o = [
        # a wriggling worm on the bend
        path("M2.6,10.5 Q6.5,8.8 6.8,12.4 Q7,15.2 10,14 Q11.6,13.2 10.6,11.4", fill="none", stroke=OUTLINE,
             stroke_width=3.8, stroke_linecap="round"),
        path("M2.6,10.5 Q6.5,8.8 6.8,12.4 Q7,15.2 10,14 Q11.6,13.2 10.6,11.4", fill="none", stroke="#F28A9A",
             stroke_width=2.0, stroke_linecap="round"),
        # eye, shank, bend and barbed point
        circle(1.2, 1.6, 1.2, fill="none", stroke="#DDE4E8", stroke_width=1.1),
        path("M1.2,2.8 L1.2,12 Q1.2,16.8 5.2,16.8 Q9.2,16.8 9.2,12.6 L9.2,9.8", fill="none", stroke=OUTLINE,
             stroke_width=2.8, stroke_linecap="round"),
        path("M1.2,2.8 L1.2,12 Q1.2,16.8 5.2,16.8 Q9.2,16.8 9.2,12.6 L9.2,9.8", fill="none", stroke="#D6DEE4",
             stroke_width=1.3, stroke_linecap="round"),
        path("M9.2,9.6 L7.6,11.8", stroke=OUTLINE, stroke_width=1.6, fill="none", stroke_linecap="round"),
    ]
    sheet = Sheet("", W, H, "the hook with its worm; the line meets it at its top left")
    sheet.add_cell("".join(o))
    write("Kruk", sheet.svg())


def all_tackle():
    player()
    rod()
    float_()
    line()
    hook()


# ---------------------------------------------------------------- falling objects


def sparkle(x, y, r, col="#FFFFFF"):
    q = r * 0.28
    return path(f"M{fmt(x)},{fmt(y - r)} L{fmt(x + q)},{fmt(y - q)} L{fmt(x + r)},{fmt(y)} L{fmt(x + q)},{fmt(y + q)} "
                f"L{fmt(x)},{fmt(y + r)} L{fmt(x - q)},{fmt(y + q)} L{fmt(x - r)},{fmt(y)} L{fmt(x - q)},{fmt(y - q)}Z",
                fill=col)


def bubble(x, y, r):
    return (circle(x, y, r, fill="#BFEAF2", fill_opacity=1, stroke="#E8FAFF", stroke_width=0.9)
            + circle(x - r * 0.35, y - r * 0.35, max(0.5, r * 0.3), fill="#FFFFFF"))


def coin(x, y, r=2.6):
    return (circle(x, y, r, fill="#FFD25A", **stroke_kw(0.9))
            + path(f"M{fmt(x - r * 0.3)},{fmt(y - r * 0.45)} L{fmt(x - r * 0.3)},{fmt(y + r * 0.45)}",
                   stroke="#FFF3B0", stroke_width=0.8, fill="none"))


def chest(open_amount, shake=0.0, glow=0.0):
    """Treasure chest standing on y 38; open_amount 0..1 (lid swung back)."""
    o = []
    x0, x1, yb = 5.0, 35.0, 38.0
    body_top = 25.0
    cx = (x0 + x1) / 2
    if open_amount > 0:
        if glow > 0:
            for a in (-55, -25, 5, 35):
                ang = math.radians(a - 80)
                ln = 22 * glow
                o.append(path(f"M{fmt(cx)},{fmt(body_top)} L{fmt(cx + math.cos(ang - 0.13) * ln)},"
                              f"{fmt(body_top + math.sin(ang - 0.13) * ln)} L{fmt(cx + math.cos(ang + 0.13) * ln)},"
                              f"{fmt(body_top + math.sin(ang + 0.13) * ln)}Z", fill="#FFF3B0"))
        # the lid swung back: we see its red lining, rising above the chest
        rise = 3 + 9 * open_amount
        lid = (f"M{fmt(x0 + 1.5)},{fmt(body_top)} L{fmt(x0 - 0.5)},{fmt(body_top - rise)} "
               f"Q{fmt(cx)},{fmt(body_top - rise - 2.5)} {fmt(x1 + 0.5)},{fmt(body_top - rise)} L{fmt(x1 - 1.5)},{fmt(body_top)}Z")
        o.append(path(lid, fill="#8A5A3B", **stroke_kw(1.5)))
        inner = (f"M{fmt(x0 + 3.5)},{fmt(body_top)} L{fmt(x0 + 2)},{fmt(body_top - rise + 2)} "
                 f"Q{fmt(cx)},{fmt(body_top - rise)} {fmt(x1 - 2)},{fmt(body_top - rise + 2)} L{fmt(x1 - 3.5)},{fmt(body_top)}Z")
        o.append(path(inner, fill="#9A2A3A", **stroke_kw(1.0)))
        # gold heaped inside
        heap = 2 + 5 * open_amount
        o.append(path(f"M{fmt(x0 + 1.5)},{fmt(body_top + 1)} Q{fmt(cx)},{fmt(body_top - heap * 1.6)} {fmt(x1 - 1.5)},{fmt(body_top + 1)}Z",
                      fill="#FFD25A", **stroke_kw(1.1)))
        for gx, gy in ((cx - 8, 0.5), (cx - 3, -2.5), (cx + 3, -3), (cx + 8, 0)):
            o.append(circle(gx, body_top + gy * open_amount, 1.4, fill="#FFF3B0", stroke="#E0A526", stroke_width=0.6))
        o.append(path(f"M{fmt(cx + 1)},{fmt(body_top - heap + 1)} L{fmt(cx + 3.5)},{fmt(body_top - heap - 3)} "
                      f"L{fmt(cx + 6)},{fmt(body_top - heap + 1)}Z", fill="#E8344E", **stroke_kw(0.8)))
    # body
    o.append(path(f"M{fmt(x0)},{fmt(body_top)} L{fmt(x1)},{fmt(body_top)} L{fmt(x1 - 1)},{fmt(yb)} L{fmt(x0 + 1)},{fmt(yb)}Z",
                  fill="url(#wood)", **stroke_kw(1.5)))
    for xx in (x0 + 5, x1 - 5):
        o.append(rect(xx - 1.6, body_top, 3.2, yb - body_top, fill="#E0A526", **stroke_kw(1.0)))
    o.append(path(f"M{fmt(x0 + 1.5)},{fmt(body_top + 6)} L{fmt(x1 - 1.5)},{fmt(body_top + 6)}", stroke="#5A3820",
                  stroke_width=0.9, fill="none"))
    if open_amount <= 0:
        lid_h = 8.0
        lid = (f"M{fmt(x0)},{fmt(body_top)} L{fmt(x0)},{fmt(body_top - lid_h + 3)} Q{fmt(cx)},{fmt(body_top - lid_h - 3)} "
               f"{fmt(x1)},{fmt(body_top - lid_h + 3)} L{fmt(x1)},{fmt(body_top)}Z")
        o.append(path(lid, fill="url(#wood)", **stroke_kw(1.5)))
        for xx in (x0 + 5, x1 - 5):
            o.append(path(f"M{fmt(xx)},{fmt(body_top)} L{fmt(xx)},{fmt(body_top - lid_h + 0.8)}", stroke=OUTLINE,
                          stroke_width=4.2, fill="none"))
            o.append(path(f"M{fmt(xx)},{fmt(body_top)} L{fmt(xx)},{fmt(body_top - lid_h + 0.8)}", stroke="#E0A526",
                          stroke_width=2.2, fill="none"))
        o.append(path(f"M{fmt(x0 + 4)},{fmt(body_top - 5.5)} Q{fmt(cx)},{fmt(body_top - 9)} {fmt(x1 - 8)},{fmt(body_top - 6.5)}",
                      fill="none", stroke="#E8C08A", stroke_width=1.1, stroke_linecap="round"))
        o.append(rect(cx - 2.5, body_top - 2.5, 5, 6, rx=1, fill="#FFD25A", **stroke_kw(1.0)))
        o.append(circle(cx, body_top + 0.5, 0.9, fill=OUTLINE))
    else:
        o.append(rect(cx - 2.5, body_top + 0.5, 5, 4.5, rx=1, fill="#FFD25A", **stroke_kw(1.0)))
    out = "".join(o)
    if shake:
        out = group(out, transform=rotate(shake, cx, yb))
    return out


def treasure_chest():
    W, H = 40, 40
    sheet = Sheet("", W, H, "treasure chest: falls shut, then opens at the bottom and bubbles away; 12 patterns")
    sheet.add_defs(lin_grad("wood", [(0, "#B07A44"), (1, "#6B4329")]),
                   '<clipPath id="ground"><rect x="0" y="0" width="40" height="38"/></clipPath>')
    # (open, shake, sink, glow, coins and bubbles)
    frames = [
        (0.0, 0, 0, 0, []),
        (0.0, -6, 0, 0, []),
        (0.0, 5, 0, 0, []),
        (0.35, 0, 0, 0.5, []),
        (0.8, 0, 0, 0.9, [("c", 13, 11), ("c", 26, 9)]),
        (1.0, 0, 0, 1.0, [("c", 10, 6), ("c", 20, 2), ("c", 30, 7), ("b", 16, 12, 1.6)]),
        (1.0, 0, 4, 0.7, [("c", 12, 2), ("b", 23, 5, 2.2), ("c", 29, 1), ("b", 15, 12, 1.5)]),
        (1.0, 0, 9, 0.3, [("b", 13, 4, 2.4), ("b", 25, 8, 1.8), ("b", 19, 14, 2)]),
        (1.0, 0, 15, 0, [("b", 14, 2, 2.6), ("b", 26, 5, 2.0), ("b", 20, 13, 2.3), ("b", 11, 19, 1.4)]),
        (1.0, 0, 22, 0, [("b", 23, 2, 2.4), ("b", 15, 9, 2.6), ("b", 27, 16, 1.8), ("b", 18, 23, 2)]),
        (1.0, 0, 30, 0, [("b", 16, 3, 2.4), ("b", 25, 11, 2.2), ("b", 14, 20, 2.0), ("b", 21, 29, 1.6)]),
        (1.0, 0, 40, 0, [("b", 20, 7, 2.0), ("b", 13, 17, 1.6), ("b", 26, 27, 1.4)]),
    ]
    for op, shake, sink, glow, extras in frames:
        o = []
        body = chest(op, shake, glow)
        if sink:
            body = group(group(body, transform=f"translate(0 {sink})"), clip_path="url(#ground)")
        o.append(body)
        if sink and sink < 40:
            # sand puffs where it goes down
            for sx in (4, 36):
                o.append(ellipse(sx, 37, 4, 2.2, fill="#C9B79C", **stroke_kw(0.9)))
        for e in extras:
            o.append(coin(e[1], e[2]) if e[0] == "c" else bubble(e[1], e[2], e[3]))
        if shake:
            o.append(path("M2,31 L0.5,28.5 M38,31 L39.5,28.5", stroke="#FFFFFF", stroke_width=1.1, fill="none",
                          stroke_linecap="round"))
        if glow >= 0.9:
            o.append(sparkle(7, 12, 3.2, "#FFF3B0"))
            o.append(sparkle(34, 15, 2.6, "#FFFFFF"))
        sheet.add_cell("".join(o))
    write("Obj1", sheet.svg())


def old_boot():
    """An old boot with a broken alarm clock in it: costs points and time."""
    W, H = 36, 32
    o = []
    # clock sticking out of the boot's shaft, glass cracked, spring popping
    o.append(circle(13, 9.5, 8, fill="#D64541", **stroke_kw(1.5)))
    o.append(circle(13, 9.5, 5.8, fill="#FFFDF4", **stroke_kw(1.0)))
    o.append(path("M9,5.5 L12.5,9 L11,11.5 L15.5,14", fill="none", stroke=OUTLINE, stroke_width=0.9))
    o.append(path("M13,9.5 L13,6.2 M13,9.5 L16.4,10.6", fill="none", stroke=OUTLINE, stroke_width=1.2,
                  stroke_linecap="round"))
    o.append(circle(6, 3.4, 2.4, fill="#FFD25A", **stroke_kw(1.1)))
    o.append(path("M19.5,4 Q23,0.5 24.5,4 Q26,7.5 28.5,3.5 Q30,0.8 31.5,3", fill="none", stroke=OUTLINE,
                  stroke_width=2.4, stroke_linecap="round"))
    o.append(path("M19.5,4 Q23,0.5 24.5,4 Q26,7.5 28.5,3.5 Q30,0.8 31.5,3", fill="none", stroke="#C9D3DA",
                  stroke_width=1.0, stroke_linecap="round"))
    # the boot: shaft, foot, sole flapping open like a mouth
    o.append(path("M4,13 L21,13 L21.5,21 Q28,20.5 33,24 Q35,27 33,29 L4.5,29 Q3,20 4,13Z",
                  fill="url(#leather)", **stroke_kw(1.5)))
    o.append(path("M3.5,12 L21.5,12 L21.5,15 L3.5,15Z", fill="#5A3820", **stroke_kw(1.2)))
    o.append(path("M19,29 L34,29 Q35,31.5 32,31.5 L20,31.5Z", fill="#3A2A22", **stroke_kw(1.2)))
    o.append(path("M22,29 L33.5,28 L33,30", fill="none", stroke=OUTLINE, stroke_width=1.0))
    for y in (17, 20.5, 24):
        o.append(path(f"M8,{y} L13,{y - 1}", stroke="#E8D9B8", stroke_width=1.1, fill="none", stroke_linecap="round"))
    o.append(ellipse(10, 24.5, 2.2, 1.6, fill="#3A2A22"))  # a hole in the toe... of the heel
    o.append(path("M24,22.5 Q27,22 29,23.5", fill="none", stroke="#C49A6C", stroke_width=1.0))
    # a strand of weed caught on it
    o.append(path("M5,29 Q2,24 4.5,20 Q6.5,17 4,14", fill="none", stroke="#2F6B3A", stroke_width=1.8,
                  stroke_linecap="round"))
    sheet = Sheet("", W, H, "an old boot holding a broken alarm clock: costs points and time")
    sheet.add_defs(lin_grad("leather", [(0, "#A87A52"), (1, "#6B4329")]))
    sheet.add_cell("".join(o))
    write("Obj2", sheet.svg())


def ring_box():
    """A velvet box with a diamond ring: worth points."""
    W, H = 30, 30
    o = []
    # lid open behind, lined with satin
    o.append(path("M4.5,15 L3.5,4 Q15,1 26.5,4 L25.5,15Z", fill="#7E3FB8", **stroke_kw(1.5)))
    o.append(path("M7,13.5 L6.5,6 Q15,4 23.5,6 L23,13.5Z", fill="#F6EEDC", **stroke_kw(1.0)))
    # the ring standing in its slot, the stone on top
    o.append(circle(15, 14.5, 5.0, fill="none", stroke=OUTLINE, stroke_width=3.4))
    o.append(circle(15, 14.5, 5.0, fill="none", stroke="#FFD25A", stroke_width=1.7))
    o.append(path("M12.4,11.4 Q13.6,10.4 15,10.2", fill="none", stroke="#FFF3B0", stroke_width=0.8))
    o.append(path("M10.5,5.5 L19.5,5.5 L21.2,8 L15,13.5 L8.8,8Z", fill="url(#gem)", **stroke_kw(1.1)))
    o.append(path("M10.5,5.5 L12.8,8 L15,5.5 L17.2,8 L19.5,5.5 M8.8,8 L21.2,8 M12.8,8 L15,13.5 L17.2,8",
                  fill="none", stroke="#5FA8D8", stroke_width=0.6))
    # the box body, its cushion slot hiding the ring's lower half
    o.append(path("M3,17 L27,17 L26,28.5 L4,28.5Z", fill="url(#velvet)", **stroke_kw(1.5)))
    o.append(path("M7,17 Q15,15.2 23,17 L23,18.6 Q15,17 7,18.6Z", fill="#5A2A88"))
    o.append(path("M6.5,26.2 L23.5,26.2", stroke="#5A2A88", stroke_width=1.0, fill="none"))
    o.append(rect(13.5, 20.5, 3, 3, rx=0.6, fill="#FFD25A", **stroke_kw(0.8)))
    o.append(sparkle(22.5, 3.5, 3.6))
    o.append(sparkle(6.5, 9, 2.2))
    sheet = Sheet("", W, H, "a ring box with a diamond ring: worth points")
    sheet.add_defs(lin_grad("velvet", [(0, "#A060E0"), (1, "#5A2A88")]),
                   lin_grad("gem", [(0, "#FFFFFF"), (0.5, "#D8F4FF"), (1, "#8FD0F0")], 0, 0, 1, 1))
    sheet.add_cell("".join(o))
    write("Obj3", sheet.svg())


def hourglass():
    """A winged hourglass: gives time."""
    W, H = 34, 32
    o = []
    # wings
    for sx in (-1, 1):
        cx = 17 + sx * 8
        d = (f"M{fmt(17 + sx * 5)},14 Q{fmt(cx + sx * 6)},5 {fmt(17 + sx * 16)},6 "
             f"Q{fmt(17 + sx * 14)},10 {fmt(17 + sx * 15.5)},11 Q{fmt(17 + sx * 12)},14 {fmt(17 + sx * 14)},15.5 "
             f"Q{fmt(cx + sx * 2)},19 {fmt(17 + sx * 5)},17Z")
        o.append(path(d, fill="#FFFFFF", **stroke_kw(1.3)))
        o.append(path(f"M{fmt(17 + sx * 7)},13 Q{fmt(17 + sx * 10)},10 {fmt(17 + sx * 13)},9", fill="none",
                      stroke="#BFD8E8", stroke_width=0.9))
    # glass with sand running down
    o.append(path("M10,5 L24,5 Q24,12 18.2,15.5 Q24,19 24,27 L10,27 Q10,19 15.8,15.5 Q10,12 10,5Z",
                  fill="#DFF4FA", **stroke_kw(1.3)))
    o.append(path("M12.5,9 L21.5,9 Q20,13 17,14.6 Q14,13 12.5,9Z", fill="#F2C04A"))
    o.append(path("M17,15 L17,23", stroke="#F2C04A", stroke_width=1.0, fill="none"))
    o.append(path("M11.4,26 Q12,21.5 17,21 Q22,21.5 22.6,26Z", fill="#F2C04A"))
    o.append(path("M12,7 Q12,10 14,12", fill="none", stroke="#FFFFFF", stroke_width=1.1, stroke_linecap="round"))
    # golden frame
    for y in (2.5, 27):
        o.append(rect(7.5, y, 19, 3, rx=1.2, fill="url(#goldbar)", **stroke_kw(1.2)))
    for x in (9, 25):
        o.append(path(f"M{x},5.5 L{x},27", stroke=OUTLINE, stroke_width=2.6, fill="none"))
        o.append(path(f"M{x},5.5 L{x},27", stroke="#E0A526", stroke_width=1.0, fill="none"))
    o.append(sparkle(29, 25, 2.8, "#FFF3B0"))
    sheet = Sheet("", W, H, "a winged hourglass: gives time")
    sheet.add_defs(lin_grad("goldbar", [(0, "#FFF3A0"), (1, "#D9901A")]))
    sheet.add_cell("".join(o))
    write("Obj4", sheet.svg())


def tin_can():
    """A rusty tin can with a fish bone: rubbish, costs points."""
    W, H = 30, 32
    o = []
    # a fish skeleton poking out of the can
    o.append(path("M17,10 L23,1.5", stroke=OUTLINE, stroke_width=2.8, fill="none", stroke_linecap="round"))
    o.append(path("M17,10 L23,1.5", stroke="#F2EFEA", stroke_width=1.2, fill="none", stroke_linecap="round"))
    for t in (0.3, 0.55, 0.8):
        x, y = 17 + 6 * t, 10 - 8.5 * t
        o.append(path(f"M{fmt(x - 2.4)},{fmt(y - 1.6)} L{fmt(x + 2.4)},{fmt(y + 1.6)}", stroke="#F2EFEA",
                      stroke_width=1.1, fill="none", stroke_linecap="round"))
    o.append(path("M22,3 L26,0.5 L25,4.5Z", fill="#F2EFEA", **stroke_kw(0.9)))
    # the can, dented, label half torn
    o.append(path("M5,10 L22,10 Q23.5,19 22,29 L5,29 Q4,22 6.5,19 Q4.5,15 5,10Z", fill="url(#tin)",
                  **stroke_kw(1.5)))
    o.append(path("M5.6,14 L22.7,14 L22.8,24 L14,24 L12,21.5 L9.5,24 L5.6,24Z", fill="#E8564A",
                  **stroke_kw(1.0)))
    o.append(path("M9,17 Q12,15.4 15,17 Q12,18.8 9,17Z M15,17 L17,15.6 L17,18.4Z", fill="#FFFFFF"))
    o.append(ellipse(13.5, 10, 8.5, 2.2, fill="#8C949A", **stroke_kw(1.3)))
    # jagged lid, bent up
    o.append(path("M16,9 L22,4 L23.5,5.5 L22,6 L23,7.5 L18.5,10Z", fill="#C9D3DA", **stroke_kw(1.0)))
    # rust spots and a dent
    o.append(ellipse(8, 27, 2.2, 1.2, fill="#A0522D"))
    o.append(ellipse(19.5, 26.5, 1.5, 1.0, fill="#A0522D"))
    o.append(path("M6.5,19 Q8,18 8.6,19.5", fill="none", stroke=OUTLINE, stroke_width=0.9))
    o.append(path("M19.5,11.5 L19.5,28", stroke="#FFFFFF", stroke_opacity=0.55, stroke_width=1.3, fill="none"))
    sheet = Sheet("", W, H, "a rusty tin can with a fish bone: rubbish")
    sheet.add_defs(lin_grad("tin", [(0, "#9AA4AA"), (0.45, "#DCE2E6"), (1, "#7A848A")], 0, 0, 1, 0))
    sheet.add_cell("".join(o))
    write("Obj5", sheet.svg())


def all_objects():
    treasure_chest()
    old_boot()
    ring_box()
    hourglass()
    tin_can()


# ---------------------------------------------------------------- cats and dogs


def stroked(d, fill_col, width, outline=1.5):
    """A thick stroke with an outline: limbs and tails."""
    return (path(d, fill="none", stroke=OUTLINE, stroke_width=width + 2 * outline, stroke_linecap="round",
                 stroke_linejoin="round")
            + path(d, fill="none", stroke=fill_col, stroke_width=width, stroke_linecap="round",
                   stroke_linejoin="round"))


def leg(hx, hy, length, angle, col, width, paw_col=None):
    """A leg from the hip swinging by `angle` degrees; the paw rests flat."""
    a = math.radians(angle)
    kx, ky = hx + math.sin(a) * length * 0.5, hy + math.cos(a) * length * 0.5
    px, py = hx + math.sin(a) * length, hy + math.cos(a) * length
    d = f"M{fmt(hx)},{fmt(hy)} Q{fmt(kx + 1)},{fmt(ky)} {fmt(px)},{fmt(py)}"
    return stroked(d, col, width) + ellipse(px + 1.2, py + 0.4, width * 0.75, width * 0.5,
                                            fill=paw_col or col, **stroke_kw(1.2))


def cat_walk(frame):
    """Orange tabby in a goldfish-bowl helmet, walking right along the bottom."""
    o = []
    ph = frame * math.pi / 2
    bob = [0, -0.8, 0, -0.8][frame]
    orange, dark, light = "#F39A3D", "#C8651E", "#FFD9A8"
    # tail, curled up behind
    tw = [0, 1.5, 0, -1.5][frame]
    o.append(stroked(f"M15,{22 + bob} Q5,{20 + bob} {6 + tw},{11} Q{7 + tw},{4} {12 + tw},{5}", orange, 4.0))
    o.append(path(f"M7.2,{16} L10,{17.5} M{7 + tw * 0.6},{10} L{10 + tw * 0.6},{11}", stroke=dark,
                  stroke_width=1.4, fill="none"))
    # far legs (darker), behind the body
    o.append(leg(17, 27 + bob, 10.5, 22 * math.sin(ph + math.pi), dark, 3.4))
    o.append(leg(36, 27 + bob, 10.5, 22 * math.sin(ph), dark, 3.4))
    # body
    o.append(ellipse(27, 24 + bob, 14.5, 8.2, fill="url(#catfur)", **stroke_kw(1.5)))
    for x in (20, 25, 30):
        o.append(path(f"M{x},{16.5 + bob} Q{x + 1.5},{20 + bob} {x},{23 + bob}", stroke=dark, stroke_width=1.5,
                      fill="none", stroke_linecap="round"))
    o.append(path(f"M18,{29 + bob} Q27,{32.5 + bob} 36,{29 + bob}", stroke=light, stroke_width=2.0, fill="none",
                  stroke_linecap="round"))
    # near legs
    o.append(leg(19, 27 + bob, 10.5, 22 * math.sin(ph), orange, 3.6, light))
    o.append(leg(38, 27 + bob, 10.5, 22 * math.sin(ph + math.pi), orange, 3.6, light))
    # head
    hx, hy = 45, 15 + bob
    o.append(path(f"M{hx - 7},{hy - 4} L{hx - 6},{hy - 12} L{hx - 1},{hy - 7}Z", fill=orange, **stroke_kw(1.3)))
    o.append(path(f"M{hx + 2},{hy - 7} L{hx + 6},{hy - 12} L{hx + 7.5},{hy - 3}Z", fill=orange, **stroke_kw(1.3)))
    o.append(path(f"M{hx - 5.5},{hy - 5.5} L{hx - 5},{hy - 9.5} L{hx - 2.5},{hy - 7}Z M{hx + 3.5},{hy - 7} L{hx + 5.8},{hy - 9.8} L{hx + 6.4},{hy - 5}Z",
                  fill="#F7B8C0"))
    o.append(circle(hx, hy, 8.2, fill="url(#catfur)", **stroke_kw(1.5)))
    o.append(ellipse(hx + 4.5, hy + 3, 4.2, 3.2, fill=light))
    o.append(path(f"M{hx - 3},{hy - 7.8} L{hx - 2},{hy - 4.5} M{hx},{hy - 8.2} L{hx},{hy - 5} M{hx + 3},{hy - 7.8} L{hx + 2},{hy - 4.5}",
                  stroke=dark, stroke_width=1.3, fill="none", stroke_linecap="round"))
    o.append(ellipse(hx + 2.8, hy - 1, 2.4, 2.9, fill="#FFFFFF", **stroke_kw(1.0)))
    o.append(ellipse(hx + 3.6, hy - 0.8, 1.3, 2.2, fill="#3C8A3C"))
    o.append(circle(hx + 4, hy - 1.8, 0.6, fill="#FFFFFF"))
    o.append(path(f"M{hx + 7.6},{hy + 1.6} L{hx + 8.6},{hy + 1.2} L{hx + 8.2},{hy + 2.6}Z", fill="#F07A8A", **stroke_kw(0.7)))
    o.append(path(f"M{hx + 8},{hy + 3} Q{hx + 6.5},{hy + 5} {hx + 5},{hy + 3.8}", stroke=OUTLINE, stroke_width=0.9,
                  fill="none"))
    for dy in (-0.5, 1.5):
        o.append(path(f"M{hx + 6},{hy + 3 + dy} L{hx + 12},{hy + 2 + dy * 1.6}", stroke="#FFFFFF", stroke_width=0.7,
                      fill="none"))
    # diving bowl: a glass dome with its brass collar and a rising bubble
    o.append(circle(hx + 0.5, hy - 1.5, 12.2, fill="none", stroke=OUTLINE, stroke_width=2.6))
    o.append(circle(hx + 0.5, hy - 1.5, 12.2, fill="none", stroke="#CFF3FF", stroke_width=1.2))
    o.append(path(f"M{hx - 8},{hy - 8} A10,10 0 0 1 {hx - 1},{hy - 12}", stroke="#FFFFFF", stroke_width=1.6,
                  fill="none", stroke_linecap="round"))
    o.append(path(f"M{hx - 9},{hy + 7} Q{hx},{hy + 12} {hx + 9},{hy + 8}", stroke=OUTLINE, stroke_width=4.4,
                  fill="none", stroke_linecap="round"))
    o.append(path(f"M{hx - 9},{hy + 7} Q{hx},{hy + 12} {hx + 9},{hy + 8}", stroke="#E0A526", stroke_width=2.4,
                  fill="none", stroke_linecap="round"))
    by = [10, 7, 4, 1.5][frame]
    o.append(bubble(hx + 9 + frame * 0.4, by, 1.5))
    return "".join(o)


def dog_walk(frame):
    """A floppy-eared dog with mask and snorkel, trotting right along the bottom."""
    o = []
    ph = frame * math.pi / 2
    bob = [0, -1, 0, -1][frame]
    white, tan, brown = "#F6F0E4", "#D9A066", "#8A5A3B"
    # tail up, wagging
    tw = [-2, 0, 2, 0][frame]
    o.append(stroked(f"M13,{21 + bob} Q8,{14 + bob} {5 + tw},{7}", white, 3.6))
    o.append(path(f"M{5.6 + tw},{8.2} L{6 + tw * 0.8},{10.5}", stroke=brown, stroke_width=2.2, fill="none",
                  stroke_linecap="round"))
    # far legs
    o.append(leg(17, 30 + bob, 10, 24 * math.sin(ph + math.pi), "#D8CCB8", 4.0))
    o.append(leg(40, 30 + bob, 10, 24 * math.sin(ph), "#D8CCB8", 4.0))
    # body with a brown saddle
    o.append(path(f"M12,{24 + bob} Q12,{15 + bob} 24,{15 + bob} L38,{15 + bob} Q47,{15 + bob} 47,{24 + bob} "
                  f"Q47,{33 + bob} 38,{33 + bob} L22,{33 + bob} Q12,{33 + bob} 12,{24 + bob}Z",
                  fill="url(#dogfur)", **stroke_kw(1.5)))
    o.append(path(f"M20,{15.8 + bob} L38,{15.8 + bob} Q41,{21 + bob} 37,{24 + bob} Q28,{26 + bob} 19,{23 + bob} "
                  f"Q16,{19 + bob} 20,{15.8 + bob}Z", fill=tan, **stroke_kw(1.0)))
    o.append(ellipse(27, 19 + bob, 4, 1.6, fill="#E8BE8A"))
    # near legs
    o.append(leg(20, 30 + bob, 10, 24 * math.sin(ph), white, 4.2))
    o.append(leg(43, 30 + bob, 10, 24 * math.sin(ph + math.pi), white, 4.2))
    # ear floating back in the water, behind the head
    hx, hy = 51, 15 + bob
    ew = [0, 1, 2, 1][frame]
    o.append(path(f"M{hx - 4},{hy - 7} Q{hx - 13},{hy - 12 - ew} {hx - 18},{hy - 6 - ew} Q{hx - 13},{hy - 1} {hx - 5},{hy + 1}Z",
                  fill=brown, **stroke_kw(1.3)))
    # snorkel: from the mouth round the back of the head and up
    o.append(stroked(f"M{hx + 3},{hy + 7.5} Q{hx - 6},{hy + 9} {hx - 7},{hy + 1} L{hx - 7},{hy - 13}", "#FF8A3C", 2.4, 1.2))
    o.append(path(f"M{hx - 8.6},{hy - 13} L{hx - 5.4},{hy - 13}", stroke=OUTLINE, stroke_width=1.5, fill="none"))
    o.append(path(f"M{hx - 7},{hy - 8} L{hx - 7},{hy - 5}", stroke="#FFD25A", stroke_width=1.4, fill="none"))
    # round head with a long snout
    o.append(circle(hx, hy, 9.5, fill="url(#dogfur)", **stroke_kw(1.5)))
    o.append(path(f"M{hx + 4},{hy - 1} Q{hx + 13},{hy - 2} {hx + 14},{hy + 3} Q{hx + 14},{hy + 8} {hx + 6},{hy + 8} "
                  f"Q{hx + 2},{hy + 7} {hx + 2},{hy + 4}Z", fill="#FFFFFF", **stroke_kw(1.5)))
    o.append(ellipse(hx + 13.6, hy + 1.4, 2.3, 2.0, fill=OUTLINE))
    o.append(circle(hx + 13, hy + 0.8, 0.7, fill="#FFFFFF"))
    o.append(path(f"M{hx + 12},{hy + 6.4} Q{hx + 9.5},{hy + 8.6} {hx + 7},{hy + 6.8}", stroke=OUTLINE,
                  stroke_width=1.0, fill="none"))
    o.append(path(f"M{hx + 9.4},{hy + 7.6} Q{hx + 9.8},{hy + 10.4} {hx + 11.4},{hy + 8.4}", stroke=OUTLINE,
                  stroke_width=0.9, fill="#E86A7A"))
    o.append(ellipse(hx - 1, hy - 4, 3.4, 3.2, fill=tan))
    # diving mask over the eyes, strap round the head
    o.append(path(f"M{hx - 8},{hy - 2} L{hx + 1},{hy - 3}", stroke=OUTLINE, stroke_width=2.6, fill="none"))
    o.append(path(f"M{hx + 1},{hy - 8} L{hx + 9},{hy - 7} Q{hx + 11},{hy - 3} {hx + 8.5},{hy - 0.5} L{hx + 1.5},{hy - 0.5}"
                  f" Q{hx - 1},{hy - 4} {hx + 1},{hy - 8}Z", fill="#CFF3FF", **stroke_kw(1.5)))
    o.append(ellipse(hx + 5.6, hy - 4, 1.5, 2.0, fill=OUTLINE))
    o.append(circle(hx + 6.1, hy - 4.8, 0.6, fill="#FFFFFF"))
    o.append(path(f"M{hx + 2.4},{hy - 6.4} L{hx + 4.2},{hy - 6.8}", stroke="#FFFFFF", stroke_width=1.0, fill="none"))
    by = [9, 6, 3.5, 1.5][frame]
    o.append(bubble(hx - 7 + (frame % 2) * 0.8, hy - 16 - (9 - by) * 0.5, 1.5))
    # collar with a tag
    o.append(path(f"M{hx - 8},{hy + 5} Q{hx - 5},{hy + 10} {hx},{hy + 9.5}", stroke=OUTLINE, stroke_width=3.4,
                  fill="none"))
    o.append(path(f"M{hx - 8},{hy + 5} Q{hx - 5},{hy + 10} {hx},{hy + 9.5}", stroke="#D64541", stroke_width=1.6,
                  fill="none"))
    o.append(circle(hx - 3.5, hy + 11, 1.5, fill="#FFD25A", **stroke_kw(0.8)))
    return "".join(o)


def all_animals():
    cat = Sheet("", 60, 40, "")
    cat.add_defs(lin_grad("catfur", [(0, "#F8B45C"), (1, "#E07A28")]))
    for f in range(4):
        cat.add_cell(cat_walk(f))
    cat.comment = "cat in a diving bowl, walking right along the bottom; 4 patterns"
    write("KotikL", cat.svg())
    cat.comment = "cat in a diving bowl, walking left along the bottom; 4 patterns"
    write("KotikR", cat.svg(mirrored=True))
    dog = Sheet("", 68, 42, "")
    dog.add_defs(lin_grad("dogfur", [(0, "#FFFFFF"), (1, "#DCCFBC")]))
    for f in range(4):
        dog.add_cell(dog_walk(f))
    dog.comment = "dog with mask and snorkel, trotting right along the bottom; 4 patterns"
    write("SobakaL", dog.svg())
    dog.comment = "dog with mask and snorkel, trotting left along the bottom; 4 patterns"
    write("SobakaR", dog.svg(mirrored=True))


# ---------------------------------------------------------------- birds and droppings


def gull(frame):
    """A cheeky gull flying right. The dropping leaves its belly at (17, 23)."""
    o = []
    grey, tip = "#C9C4BC", "#5E5046"
    bob = [1.0, 0.0, -1.0, 0.0][frame]
    # wing tip positions for up, level, down, level
    wings = [((9, 1.5), (17, 3)), ((3, 11), (8, 9.5)), ((8, 26), (15, 25)), ((3, 13), (8, 12))]
    (wx, wy), (w2x, w2y) = wings[frame]
    sh = (21, 15 + bob)  # shoulder
    # far wing (only when raised) behind the body
    if frame == 0:
        o.append(path(f"M{sh[0] + 2},{sh[1] - 1} Q{sh[0] + 4},{sh[1] - 8} {sh[0] - 1},{2} Q{sh[0]},{sh[1] - 5} {sh[0] - 2},{sh[1] - 1}Z",
                      fill="#B8B2A8", **stroke_kw(1.3)))
    # tail
    o.append(path(f"M12,{15.5 + bob} L3.5,{14 + bob} L5,{18.5 + bob} L3.5,{22 + bob} L12,{20 + bob}Z", fill="#FFFFFF",
                  **stroke_kw(1.4)))
    o.append(path(f"M5,{14.6 + bob} L4.3,{18.5 + bob} L5,{21.4 + bob}", stroke=tip, stroke_width=1.4, fill="none"))
    # body
    o.append(ellipse(19.5, 18 + bob, 10, 5.8, fill="url(#gullbody)", **stroke_kw(1.5)))
    # tucked feet
    o.append(path(f"M15,{23 + bob} L12.5,{24 + bob} M17.5,{23.4 + bob} L15,{24.6 + bob}", stroke="#E0A526",
                  stroke_width=1.6, fill="none", stroke_linecap="round"))
    # head
    hx, hy = 29.5, 12.5 + bob
    o.append(circle(hx, hy, 5.6, fill="#FFFFFF", **stroke_kw(1.5)))
    o.append(path(f"M{hx + 4.5},{hy - 0.2} L{hx + 10.5},{hy + 1.2} L{hx + 9.5},{hy + 2.4} L{hx + 4.5},{hy + 2.6}Z",
                  fill="#FFD25A", **stroke_kw(1.2)))
    o.append(circle(hx + 8.3, hy + 2.2, 0.8, fill="#E8344E"))
    o.append(circle(hx + 1.6, hy - 1.2, 1.5, fill=OUTLINE))
    o.append(circle(hx + 2.1, hy - 1.7, 0.5, fill="#FFFFFF"))
    o.append(path(f"M{hx - 0.6},{hy - 3.9} L{hx + 3.6},{hy - 2.9}", stroke=OUTLINE, stroke_width=1.3, fill="none",
                  stroke_linecap="round"))
    # near wing: a broad feathered wing, raised, spread, lowered, spread
    y = bob
    wings = [
        (f"M26,{14 + y} C25,{7 + y} 18,{1.5} 9,{0.8} C12,{4} 12.5,{6} 14,{8 + y * 0.5} L12,{9 + y} L15.5,{11.5 + y} "
         f"L14,{12.5 + y} L18,{15.5 + y}Z", (9, 0.8), (13.5, 3.5)),
        (f"M26,{14.5 + y} C21,{9 + y} 11,{7.5 + y} 1.5,{9.5 + y} C5,{12 + y} 8,{13 + y} 11,{13.5 + y} L9.5,{15 + y} "
         f"L13.5,{15.8 + y} L12.5,{17 + y} L18,{17.5 + y}Z", (1.5, 9.5 + y), (6.5, 10.5 + y)),
        (f"M26,{15 + y} C24,{21 + y} 18,{25.5} 10,{27.2} C12,{24} 13,{22.5 + y * 0.3} 14.5,{21 + y} L13,{20 + y} "
         f"L16.5,{18.8 + y} L15.5,{17.6 + y} L19,{16.5 + y}Z", (10, 27.2), (13.5, 24.6)),
        (f"M26,{14.5 + y} C21,{10 + y} 11,{9.5 + y} 2,{12 + y} C5,{14 + y} 8,{14.6 + y} 11,{15 + y} L9.5,{16.4 + y} "
         f"L13.5,{17 + y} L12.5,{18.2 + y} L18,{18.2 + y}Z", (2, 12 + y), (7, 12.4 + y)),
    ]
    d, (tx, ty), (mx, my) = wings[frame]
    o.append(path(d, fill=grey, **stroke_kw(1.4)))
    o.append(path(f"M{fmt(tx)},{fmt(ty)} L{fmt(mx + (1.5 if frame != 2 else 2))},{fmt(my - (1.5 if frame == 0 else 0) + (1.6 if frame in (1, 3) else 0))} "
                  f"L{fmt(mx - (0 if frame in (1, 3) else 2.5))},{fmt(my + (2.5 if frame == 0 else (-1.5 if frame == 2 else -1.2)))}Z",
                  fill=tip, stroke=OUTLINE, stroke_width=1.0, stroke_linejoin="round"))
    o.append(path(f"M{18 if frame != 2 else 19},{(12 if frame == 0 else 15.4 if frame != 2 else 17.5) + y} "
                  f"Q{22},{(10 if frame == 0 else 13.6 if frame != 2 else 18.5) + y} 24.5,{14.5 + y}",
                  fill="none", stroke="#FFFFFF", stroke_width=1.0, stroke_linecap="round"))
    return "".join(o)


def all_birds():
    sheet = Sheet("", 42, 28, "")
    sheet.add_defs(lin_grad("gullbody", [(0, "#FFFFFF"), (1, "#E4E0D8")]))
    for f in range(4):
        sheet.add_cell(gull(f))
    sheet.comment = "gull flying right; 4 wing patterns"
    write("PtcL", sheet.svg())
    sheet.comment = "gull flying left; 4 wing patterns"
    write("PtcR", sheet.svg(mirrored=True))


def dropping():
    sheet = Sheet("", 12, 10, "a gull's dropping: falling, then splatted")
    # falling: a white drop with a darker core
    sheet.add_cell(path("M6,0.8 Q9.6,5 9,7 Q8.2,9.4 6,9.4 Q3.8,9.4 3,7 Q2.4,5 6,0.8Z", fill="#FFFFFF", **stroke_kw(1.2))
                   + ellipse(6.4, 6.8, 1.6, 1.3, fill="#B9C29A") + circle(4.9, 5.2, 0.7, fill="#FFFFFF"))
    # splat: flattened, with splashes and a drip
    sheet.add_cell(path("M1,7.5 Q0.6,5.6 2.6,5.8 Q2.8,3.6 4.8,4.4 Q6,2.4 7.6,4.2 Q9.6,3.4 9.8,5.6 Q11.6,5.6 11.2,7.5 "
                        "Q11,8.8 9.4,8.8 L8.6,8.8 Q8.6,9.6 7.8,9.6 Q7,9.6 7,8.8 L2.6,8.8 Q1,8.8 1,7.5Z",
                        fill="#FFFFFF", **stroke_kw(1.1))
                   + ellipse(6.2, 6.8, 2.0, 1.2, fill="#B9C29A") + circle(1.2, 3, 0.8, fill="#FFFFFF", **stroke_kw(0.6))
                   + circle(10.8, 2.6, 0.7, fill="#FFFFFF", **stroke_kw(0.6)))
    write("Kakashka", sheet.svg())


# ---------------------------------------------------------------- time frame and bar
#
# The frame sits at (183, 576); the bar is stretched from (187, 578) to at most
# (616, 593) under it, so the frame's opening is x 4..432, y 3..15 and its border
# hides the bar's first and last rows.


def time_frame():
    W, H = 437, 19
    o = [
        '<mask id="opening"><rect width="437" height="19" fill="#FFFFFF"/>'
        '<rect x="4" y="3" width="429" height="13" rx="2" fill="#000000"/></mask>',
    ]
    g = [
        rect(0.75, 0.75, W - 1.5, H - 1.5, rx=5, fill="url(#brass)", stroke=OUTLINE, stroke_width=1.5),
        rect(4, 3, 429, 13, rx=2, fill="none", stroke=OUTLINE, stroke_width=1.6),
        path(f"M6,1.8 L{W - 6},1.8", stroke="#FFF3B0", stroke_width=0.9, fill="none"),
    ]
    for x in (2.2, W - 2.2):
        g.append(circle(x, 9.5, 0.9, fill="#8A5A1E"))
    # quarter marks along the top
    for i in range(1, 4):
        x = 4 + 429 * i / 4
        g.append(path(f"M{fmt(x)},0.8 L{fmt(x)},3", stroke=OUTLINE, stroke_width=1.2, fill="none"))
    sheet = Sheet("", W, H, "the brass frame round the time bar; its opening shows the bar")
    sheet.add_defs(lin_grad("brass", [(0, "#FFE38A"), (0.5, "#E0A526"), (1, "#A8701A")]), o[0])
    sheet.add_cell(group(g, mask="url(#opening)") + rect(4, 3, 429, 13, rx=2, fill="none", stroke=OUTLINE,
                                                          stroke_width=1.6))
    write("Time1", sheet.svg())


def time_bar():
    # Each pattern varies only from top to bottom, so it stretches cleanly.
    sheet = Sheet("", 8, 12, "the time bar: normal and alarm; stretched sideways")
    for cols in (["#D8FFB0", "#9BE86A", "#86DC58", "#74D04C", "#62C242", "#56B63C", "#4CAA38", "#44A034",
                  "#3C9430", "#34882C", "#2C7A28", "#246C24"],
                 ["#FFE0B0", "#FFB070", "#FF9A5A", "#FA844A", "#F2703E", "#EA5E36", "#E0502E", "#D44428",
                  "#C83A24", "#B83020", "#A8281C", "#962018"]):
        sheet.add_cell("".join(rect(0, y, 8, 1, fill=c) for y, c in enumerate(cols)))
    write("Time2", sheet.svg())


# ---------------------------------------------------------------- scenery


def window_cat():
    """A ginger cat sitting in an open window, watching the angler. Drawn with its
    top-left at a window place; the low windows give it 31 px below that, so it
    sits on their sill and hangs its tail over the taller windows' sill."""
    W, H = 46, 40
    orange, dark, light = "#F39A3D", "#C8651E", "#FFF1DC"
    o = []
    # tail hanging over the sill, its tip curling
    o.append(stroked("M33,30 Q40,31 40,36 Q40,39.5 37,39", orange, 3.6))
    o.append(path("M39.6,34.5 L37.6,35.2", stroke=dark, stroke_width=1.4, fill="none"))
    # body: a sitting loaf
    o.append(path("M10,34 Q8,22 16,17 L30,17 Q38,22 36,34 Q23,37 10,34Z", fill="url(#wcat)", **stroke_kw(1.5)))
    o.append(path("M17,23 Q23,20 29,23 Q28,32 23,33 Q18,32 17,23Z", fill=light))
    for x in (12.5, 33.5):
        o.append(path(f"M{x},{24} Q{x + (1.5 if x < 20 else -1.5)},{26} {x},{28}", stroke=dark, stroke_width=1.4,
                      fill="none", stroke_linecap="round"))
    # front paws on the sill
    for x in (17.5, 26.5):
        o.append(ellipse(x, 33.6, 3.6, 2.4, fill=light, **stroke_kw(1.3)))
        o.append(path(f"M{x - 1},{34.6} L{x - 1},{35.6} M{x + 1},{34.6} L{x + 1},{35.6}", stroke=OUTLINE,
                      stroke_width=0.7, fill="none"))
    # head
    hx, hy = 23, 12.5
    o.append(path(f"M{hx - 10},{hy - 1} L{hx - 9},{hy - 12} L{hx - 3},{hy - 7.5}Z", fill=orange, **stroke_kw(1.3)))
    o.append(path(f"M{hx + 10},{hy - 1} L{hx + 9},{hy - 12} L{hx + 3},{hy - 7.5}Z", fill=orange, **stroke_kw(1.3)))
    o.append(path(f"M{hx - 8.4},{hy - 3} L{hx - 8},{hy - 9.5} L{hx - 4.4},{hy - 7}Z M{hx + 8.4},{hy - 3} L{hx + 8},{hy - 9.5} L{hx + 4.4},{hy - 7}Z",
                  fill="#F7B8C0"))
    o.append(ellipse(hx, hy, 11, 9.2, fill="url(#wcat)", **stroke_kw(1.5)))
    o.append(path(f"M{hx - 3},{hy - 8.6} L{hx - 2},{hy - 5.4} M{hx},{hy - 9} L{hx},{hy - 5.8} M{hx + 3},{hy - 8.6} L{hx + 2},{hy - 5.4}",
                  stroke=dark, stroke_width=1.3, fill="none", stroke_linecap="round"))
    o.append(ellipse(hx, hy + 4, 5.4, 3.6, fill=light))
    # eyes half shut, looking down at the angler's catch
    for ex in (hx - 4.8, hx + 4.8):
        o.append(ellipse(ex, hy + 0.4, 2.7, 2.6, fill="#D8F0A0", **stroke_kw(1.0)))
        o.append(ellipse(ex - 0.8, hy + 1.0, 1.1, 1.8, fill=OUTLINE))
        o.append(path(f"M{ex - 3},{hy - 0.6} Q{ex},{hy - 2.2} {ex + 3},{hy - 0.6} L{ex + 3},{hy - 2.6} L{ex - 3},{hy - 2.6}Z",
                      fill=orange))
        o.append(path(f"M{ex - 3},{hy - 0.6} Q{ex},{hy - 2.2} {ex + 3},{hy - 0.6}", stroke=OUTLINE, stroke_width=1.1,
                      fill="none"))
    o.append(path(f"M{hx - 1.2},{hy + 3} L{hx + 1.2},{hy + 3} L{hx},{hy + 4.3}Z", fill="#F07A8A", **stroke_kw(0.7)))
    o.append(path(f"M{hx},{hy + 4.3} Q{hx - 1.6},{hy + 6} {hx - 3},{hy + 5} M{hx},{hy + 4.3} Q{hx + 1.6},{hy + 6} {hx + 3},{hy + 5}",
                  stroke=OUTLINE, stroke_width=0.9, fill="none"))
    o.append(path(f"M{hx + 2.4},{hy + 5.2} Q{hx + 3.6},{hy + 7.4} {hx + 4.4},{hy + 5.4}", fill="#F07A8A",
                  stroke=OUTLINE, stroke_width=0.7))  # licking its lips
    for s in (-1, 1):
        for dy in (-0.6, 1.2):
            o.append(path(f"M{hx + s * 5.5},{hy + 4 + dy} L{hx + s * 12},{hy + 3.2 + dy * 1.8}", stroke="#FFFFFF",
                          stroke_width=0.7, fill="none"))
    sheet = Sheet("", W, H, "a ginger cat sitting in a window")
    sheet.add_defs(lin_grad("wcat", [(0, "#F8B45C"), (1, "#E07A28")]))
    sheet.add_cell("".join(o))
    write("KotVOkne", sheet.svg())


def blade(x, y0, h, lean, w, col, dark):
    """A ribbon leaf rising from (x, y0), h tall, its tip bent `lean` px aside."""
    n = 14
    p0, p1, p2 = (x, y0), (x + lean * 0.15, y0 - h * 0.62), (x + lean, y0 - h)
    left, right, mid = [], [], []
    for i in range(n + 1):
        t = i / n
        cx = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        cy = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        half = w * (1 - t ** 2.4) if i < n else 0
        left.append((cx + nx * half, cy + ny * half))
        right.append((cx - nx * half, cy - ny * half))
        mid.append((cx, cy))
    pts = left + right[::-1][1:]
    return (path(smooth_d(pts, tension=0.8), fill=col, **stroke_kw(1.5))
            + path(smooth_d(mid[1:-2], close=False), fill="none", stroke=dark, stroke_width=1.1,
                   stroke_opacity=0.8, stroke_linecap="round"))


def cattail(x, y0, h, lean):
    tipx, tipy = x + lean, y0 - h
    o = [path(f"M{fmt(x)},{fmt(y0)} Q{fmt(x + lean * 0.3)},{fmt(y0 - h * 0.5)} {fmt(tipx)},{fmt(tipy)}", fill="none",
              stroke=OUTLINE, stroke_width=4.4, stroke_linecap="round"),
         path(f"M{fmt(x)},{fmt(y0)} Q{fmt(x + lean * 0.3)},{fmt(y0 - h * 0.5)} {fmt(tipx)},{fmt(tipy)}", fill="none",
              stroke="#6FA85A", stroke_width=2.2, stroke_linecap="round")]
    # the brown head a little below the tip
    hx, hy = x + lean * 0.93, y0 - h * 0.86
    ang = math.degrees(math.atan2(lean * 0.3, h)) 
    o.append(group([ellipse(hx, hy, 4.4, 11, fill="url(#cattail)", **stroke_kw(1.5)),
                    path(f"M{fmt(hx - 1.6)},{fmt(hy - 6)} L{fmt(hx - 1.6)},{fmt(hy + 4)}", stroke="#B07A50",
                         stroke_width=1.0, fill="none", stroke_linecap="round")],
                   transform=rotate(ang, hx, hy)))
    return "".join(o)


def pebble(x, y, rx, ry, col):
    return (ellipse(x, y, rx, ry, fill=col, **stroke_kw(1.4))
            + path(f"M{fmt(x - rx * 0.5)},{fmt(y - ry * 0.45)} Q{fmt(x)},{fmt(y - ry * 0.8)} {fmt(x + rx * 0.35)},{fmt(y - ry * 0.55)}",
                   fill="none", stroke="#FFFFFF", stroke_opacity=0.35, stroke_width=1.0, stroke_linecap="round"))


def wave_overlay():
    """Drawn over the fish, cats and dogs: reeds at the two edges (outside the
    angler's walk), weeds and pebbles on the canal floor, foam on the water line.
    Everything else is the key colour."""
    W, H = 800, 600
    o = []
    under, under_dark = "#3F7F5A", "#2A5E48"
    above, above_dark = "#5FA05A", "#3F7A45"
    # reed clumps at the two edges, rising from the floor through the surface; the
    # angler's walk (X 50..752 with his picture) stays clear of them
    for side in (0, 1):
        def X(x):
            return x if side == 0 else 800 - x

        def L(lean):
            return lean if side == 0 else -lean
        # back row, darker
        for x, h, lean, w in ((0, 290, 34, 5.5), (22, 250, 40, 5), (-8, 230, 30, 5.5), (34, 190, 30, 4.5)):
            o.append(blade(X(x), 552, h, L(lean), w, under_dark, "#1E4A38"))
        o.append(cattail(X(14), 552, 400, L(10)))
        o.append(cattail(X(30), 552, 350, L(-2)))
        o.append(cattail(X(3), 552, 372, L(-8)))
        # front row
        for x, h, lean, w in ((8, 340, -22, 6), (26, 250, 42, 5.5), (-4, 300, 16, 6), (42, 150, 30, 5)):
            o.append(blade(X(x), 552, h, L(lean), w, under, under_dark))
        for x, h, lean, w in ((14, 120, 34, 5), (38, 90, 26, 4.5), (0, 110, -12, 5)):
            o.append(blade(X(x), 552, h, L(lean), w, "#4E8B4A", "#2F6B3A"))
    # where the reeds pierce the surface, rings of foam
    for x0, x1 in ((-8, 48), (752, 808)):
        o.append(path(f"M{x0},{266} Q{(x0 + x1) / 2},{262} {x1},{266} Q{(x0 + x1) / 2},{270} {x0},{266}Z",
                      fill="#D8F2F0", **stroke_kw(1.2)))
    # the part of the reeds above the water is brighter, as they catch the sun
    # (the blades above are recoloured by a clip over the sky)
    # weed tufts along the floor, low enough to leave the swimmers readable
    for x, n, h in ((150, 5, 34), (248, 3, 24), (386, 4, 22), (520, 5, 30), (660, 4, 26)):
        for i in range(n):
            lean = (i - (n - 1) / 2) * 8
            o.append(blade(x + i * 5, 552, h - abs(i - (n - 1) / 2) * 6, lean * 1.6, 3.0, under, under_dark))
    # pebbles in front of the floor line
    for x, y, rx, ry, c in ((70, 548, 7, 4, "#8C7A66"), (84, 550, 5, 3, "#5E5046"), (205, 549, 6, 3.5, "#8C7A66"),
                            (300, 549, 8, 4, "#7A6A58"), (316, 551, 4, 2.5, "#5E5046"), (452, 549, 6, 3.5, "#8C7A66"),
                            (470, 551, 4, 2.4, "#C9B79C"), (585, 549, 7, 4, "#7A6A58"), (610, 550, 4, 2.5, "#8C7A66"),
                            (712, 549, 6, 3.5, "#5E5046"), (730, 550, 4, 2.6, "#8C7A66")):
        o.append(pebble(x, y, rx, ry, c))
    # a shell and a starfish for the eye to find
    o.append(path("M350,551 Q350,543 357,543 Q364,543 364,551Z", fill="#F7D9C4", **stroke_kw(1.3)))
    o.append(path("M353,551 L355,545 M357,551 L357,544 M361,551 L359,545", stroke="#D9A088", stroke_width=0.9,
                  fill="none"))
    star = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.6
        a = math.radians(-90 + i * 36)
        star.append((540 + r * math.cos(a), 546.5 + r * math.sin(a)))
    o.append(path(smooth_d(star, tension=0.4), fill="#F28A5A", **stroke_kw(1.3)))
    # foam crests riding the water line
    for x in range(70, 740, 95):
        o.append(path(f"M{x},{266} Q{x + 6},{261.5} {x + 12},{265} Q{x + 16},{263} {x + 20},{266}", fill="none",
                      stroke="#FFFFFF", stroke_width=1.8, stroke_linecap="round"))
    body = "".join(o)
    # Reeds above the water line take the brighter, sunlit green.
    sheet = Sheet("", W, H, "over the swimmers: reeds at the edges, weeds, pebbles and foam; mostly key colour")
    sheet.add_defs(lin_grad("cattail", [(0, "#A8744A"), (1, "#6B4329")], 0, 0, 1, 0),
                   '<clipPath id="abovewater"><rect x="0" y="0" width="800" height="264"/></clipPath>',
                   '<filter id="sunlit" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
                   'values="1.1 0 0 0 0.06  0 1.15 0 0 0.08  0 0 0.9 0 0  0 0 0 1 0"/></filter>')
    # A full-screen picture must stay within 256 colours to be stored with a palette:
    # the alpha is cut at one half (the packer keys it there anyway) and each channel
    # is snapped to 16 levels, which the eye does not notice.
    levels = " ".join(fmt(i / 15) for i in range(16))
    sheet.add_defs('<filter id="palette" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
                   f'<feComponentTransfer><feFuncR type="discrete" tableValues="{levels}"/>'
                   f'<feFuncG type="discrete" tableValues="{levels}"/>'
                   f'<feFuncB type="discrete" tableValues="{levels}"/>'
                   '<feFuncA type="discrete" tableValues="0 1"/></feComponentTransfer></filter>')
    sheet.add_cell(group(body + group(body, clip_path="url(#abovewater)", filter="url(#sunlit)"),
                         filter="url(#palette)"))
    write("Volna", sheet.svg())


# ---------------------------------------------------------------- manifest

# Matte colours: what each picture is mostly seen against in the play scene, so the
# soft edge pixels that survive the colour key blend into it without a fringe.
DEEP_WATER = "#3A6470"   # near the canal floor, where fish, cats and dogs walk
MID_WATER = "#3F7482"    # the water column the hook, line, dresses and things cross
SURFACE = "#7E9C94"      # the float bobs between the quay's edge and the water
SKY = "#AAD2DA"
STONE = "#C9B79C"
KEY = "#FF00FF"


def manifest_text():
    lines = [
        "# GameImgs: the play screen's pictures. Written by generate.py; one item a line:",
        "# <Name> <image.png> [pattern=WxH] [skip=WxH] [transparent=0|1] [color=#RRGGBB]",
        "#     [system=0|1] [matte=#RRGGBB]",
        "# Every keyed picture uses the key colour #FF00FF, which none of them draws with.",
        "",
        "# time frame and bar (the bar is stretched sideways, so it needs no key)",
        f"Time1 Time1.png color={KEY} matte=#221E2C",
        "Time2 Time2.png pattern=8x12 transparent=0",
        "",
        "# the task panel: a caught fish of each kind on a string",
    ]
    for k in range(1, 7):
        lines.append(f"Fish{k} Fish{k}.png color={KEY} matte={SKY}")
    lines += ["", "# fish swimming along the floor: L swims right, R swims left; G is undressed"]
    for k in range(1, 7):
        f = FISH[k]
        for base in (f"Fish{k}", f"FishG{k}"):
            for d in "LR":
                lines.append(f"{base}{d} {base}{d}.png pattern={f['W']}x{f['H']} color={KEY} matte={DEEP_WATER}")
    lines += ["", "# the dresses, riding up on the hook"]
    for k in range(1, 7):
        for d in "LR":
            lines.append(f"Dress{d}{k} Dress{d}{k}.png color={KEY} matte={MID_WATER}")
    lines += [
        "",
        "# the angler and his tackle",
        f"Player Player.png color={KEY} matte={STONE}",
        f"Udochka Udochka.png pattern=34x24 color={KEY} matte=#B7A58A",
        f"Poplavok Poplavok.png color={KEY} matte={SURFACE}",
        "Leska Leska.png transparent=0",
        f"Kruk Kruk.png color={KEY} matte={MID_WATER}",
        "",
        "# things that fall from the windows",
        f"Obj1 Obj1.png pattern=40x40 color={KEY} matte={DEEP_WATER}",
        f"Obj2 Obj2.png color={KEY} matte={MID_WATER}",
        f"Obj3 Obj3.png color={KEY} matte={MID_WATER}",
        f"Obj4 Obj4.png color={KEY} matte={MID_WATER}",
        f"Obj5 Obj5.png color={KEY} matte={MID_WATER}",
        "",
        "# cats and dogs on the canal floor",
        f"KotikL KotikL.png pattern=60x40 color={KEY} matte={DEEP_WATER}",
        f"KotikR KotikR.png pattern=60x40 color={KEY} matte={DEEP_WATER}",
        f"SobakaL SobakaL.png pattern=68x42 color={KEY} matte={DEEP_WATER}",
        f"SobakaR SobakaR.png pattern=68x42 color={KEY} matte={DEEP_WATER}",
        "",
        "# the scenery: the cat in a window and the overlay in front of the swimmers",
        f"KotVOkne KotVOkne.png color={KEY} matte=#2B2A3C",
        f"Volna Volna.png color={KEY} matte={DEEP_WATER}",
        "",
        "# gulls and what they drop",
        f"PtcL PtcL.png pattern=42x28 color={KEY} matte={SKY}",
        f"PtcR PtcR.png pattern=42x28 color={KEY} matte={SKY}",
        f"Kakashka Kakashka.png pattern=12x10 color={KEY} matte=#8FA8A8",
    ]
    return "\n".join(lines) + "\n"


def main():
    all_fish()
    all_dresses()
    all_panel_fish()
    all_tackle()
    all_objects()
    all_animals()
    all_birds()
    dropping()
    time_frame()
    time_bar()
    window_cat()
    wave_overlay()
    with open(os.path.join(HERE, "GameImgs.manifest"), "w", encoding="utf-8") as f:
        f.write(manifest_text())
    print(f"wrote {len(WRITTEN)} SVG files")


if __name__ == "__main__":
    main()
