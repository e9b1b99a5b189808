#!/usr/bin/env python3
"""Writes the four help pages Hlp1.svg .. Hlp4.svg next to this script.

Run it after changing a page here or a picture of the game list; commit both the
script and the pages. The pages show the game's own sprites: their drawings are
copied in from ../game/*.svg (rsvg-convert will not load files outside this
folder), with their ids renamed so that several can share one page. A sprite that
is not drawn yet is shown as a dashed placeholder until the page is written again.

Each page is 800x366 and is drawn at (0,84), between the title and the buttons at
Y 450, so the panel behind the card is the Help backdrop's, shifted up by 84.
Only the Python standard library is used.
"""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "game")

INK = "#2E2A3A"
PAPER = "#F7EBD0"
RED = "#A8432F"
GREEN = "#2F6B3A"
MUTED = "#5E5046"
SNAP_LEVELS = 32

COMIC = 'font-family="Comic Neue" font-weight="bold"'
ARIAL = 'font-family="Liberation Sans" font-weight="bold"'


def snap_values():
    n = SNAP_LEVELS
    return " ".join("0" if k == 0 else f"{k / (n - 1):.4f}".rstrip("0").rstrip(".") for k in range(n))


def header(title, palette):
    """Start of a page. With palette, the page keeps to 256 colours so that it is
    stored with 8 bits per pixel; pages that show the game's shaded sprites keep
    their full colours instead (banding would spoil the sprites)."""
    top = f"""<svg xmlns="http://www.w3.org/2000/svg" width="800" height="366" viewBox="0 0 800 366">
  <!-- Help page: {title}. Written by help_pages.py; change that script, not this file. -->
"""
    if not palette:
        return top + """  <g>
  <image href="shared/panel.svg" y="-84" width="800" height="600"/>
"""
    return top + f"""  <!-- Kept to a 256-colour palette so the page is stored with 8 bits per pixel:
       every shape's edge softness is cut to six steps (filter q) and the finished
       page is snapped to {SNAP_LEVELS} levels per channel (filter snap). -->
  <defs>
    <filter id="q" filterUnits="userSpaceOnUse" x="-1000" y="-1000" width="3000" height="3000" color-interpolation-filters="sRGB"><feComponentTransfer><feFuncA type="discrete" tableValues="0 0.2 0.4 0.6 0.8 1"/></feComponentTransfer></filter>
    <filter id="snap" filterUnits="userSpaceOnUse" x="-1000" y="-1000" width="3000" height="3000" color-interpolation-filters="sRGB"><feComponentTransfer><feFuncR type="discrete" tableValues="{snap_values()}"/><feFuncG type="discrete" tableValues="{snap_values()}"/><feFuncB type="discrete" tableValues="{snap_values()}"/></feComponentTransfer></filter>
  </defs>
  <style>rect, path, circle, ellipse, text, use, line, polygon, image {{ filter: url(#q) }}</style>
  <g filter="url(#snap)">
  <image href="shared/panel.svg" y="-84" width="800" height="600"/>
"""


def card(page, title):
    return f"""  <rect x="20" y="8" width="768" height="356" rx="16" fill="#0B2F3C"/>
  <rect x="14" y="2" width="768" height="356" rx="16" fill="{PAPER}" stroke="{INK}" stroke-width="2"/>
  <rect x="14" y="2" width="768" height="46" rx="16" fill="#E9D5A8"/>
  <rect x="15" y="30" width="766" height="18" fill="#E9D5A8"/>
  <path d="M15 48 L781 48" stroke="#C9B79C" stroke-width="2"/>
  <text x="36" y="35" {COMIC} font-size="26" fill="{RED}">{title}</text>
  <text x="760" y="33" {COMIC} font-size="18" fill="{MUTED}" text-anchor="end">page {page} of 4</text>
"""


def footer():
    return "  </g>\n</svg>\n"


def text(x, y, s, size=19, fill=INK, anchor="start", font=COMIC):
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return f'  <text x="{x}" y="{y}" {font} font-size="{size}" fill="{fill}" text-anchor="{anchor}">{s}</text>\n'


# ---------------------------------------------------------------- key caps

ARROWS = {
    "left": "M-6 0 L6 0 M-6 0 L-1 -5 M-6 0 L-1 5",
    "right": "M6 0 L-6 0 M6 0 L1 -5 M6 0 L1 5",
    "down": "M0 -6 L0 6 M0 6 L-5 1 M0 6 L5 1",
}


def key(x, y, label, w=None):
    """A key cap with its top-left at (x, y); returns (svg, width)."""
    if w is None:
        w = 30 if label in ARROWS or len(label) == 1 else 14 + 10 * len(label)
    h = 28
    out = [
        f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="#C9B79C" stroke="{INK}" stroke-width="2"/>\n',
        f'  <rect x="{x + 3}" y="{y + 2}" width="{w - 6}" height="{h - 8}" rx="4" fill="#FFFFFF"/>\n',
    ]
    cx, cy = x + w / 2, y + 12
    if label in ARROWS:
        out.append(f'  <path d="{ARROWS[label]}" transform="translate({cx} {cy})" fill="none" stroke="{INK}" '
                   'stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>\n')
    else:
        out.append(text(cx, y + 18, label, 14, INK, "middle", ARIAL))
    return "".join(out), w


def keys(x, y, groups):
    """Key caps in groups: within a group "&" joins keys held together (shown as
    "+") and "/" stands between keys of opposite effect; groups are
    separated by the word "or". Returns svg and the x after the last item."""
    out = []
    for gi, group in enumerate(groups):
        if gi:
            out.append(text(x + 16, y + 20, "or", 16, MUTED, "middle"))
            x += 32
        for ki, k in enumerate(group):
            if k in ("&", "/"):
                out.append(text(x + 9, y + 20, "+" if k == "&" else "/", 18, MUTED, "middle"))
                x += 18
                continue
            if ki and group[ki - 1] not in ("&", "/"):
                x += 5
            svg, w = key(x, y, k)
            out.append(svg)
            x += w
    return "".join(out), x


def mouse(x, y, button_lit=False):
    fill = "#FFD25A" if button_lit else "#FFFFFF"
    return (f'  <rect x="{x}" y="{y}" width="22" height="30" rx="11" fill="#FFFFFF" stroke="{INK}" stroke-width="2"/>\n'
            f'  <path d="M{x + 1} {y + 12} L{x + 21} {y + 12} M{x + 11} {y + 1} L{x + 11} {y + 12}" stroke="{INK}" stroke-width="2"/>\n'
            f'  <path d="M{x + 2} {y + 11} L{x + 2} {y + 8} Q{x + 2} {y + 2} {x + 10} {y + 2} L{x + 10} {y + 11} Z" fill="{fill}"/>\n'
            f'  <path d="M{x + 11} {y - 1} Q{x + 14} {y - 8} {x + 22} {y - 8}" fill="none" stroke="{INK}" stroke-width="2"/>\n')


# ---------------------------------------------------------------- game sprites


def manifest_patterns():
    """Pattern widths of the game list, by item name, from its manifest."""
    sizes = {}
    path = os.path.join(GAME, "GameImgs.manifest")
    if not os.path.exists(path):
        return sizes
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if not parts or parts[0].startswith("#") or len(parts) < 2:
            continue
        for p in parts[2:]:
            if p.startswith("pattern="):
                w, h = p[len("pattern="):].split("x")
                sizes[os.path.splitext(parts[1])[0]] = (int(w), int(h))
    return sizes


PATTERNS = manifest_patterns()
_copies = 0


def sprite(name, x, y, scale, default_cells=1, cell=0):
    """Pattern `cell` of the game picture `name`, its top-left at (x, y), scaled."""
    global _copies
    path = os.path.join(GAME, name + ".svg")
    if not os.path.exists(path):
        return (f'  <rect x="{x}" y="{y}" width="{40 * scale}" height="{30 * scale}" fill="none" stroke="{MUTED}" '
                f'stroke-dasharray="4 3" stroke-width="1.5"/>\n'), 40 * scale, 30 * scale
    src = open(path, encoding="utf-8").read()
    m = re.search(r"<svg\b([^>]*)>(.*)</svg>", src, re.S)
    attrs, body = m.group(1), m.group(2)
    sheet_w = float(re.search(r'\bwidth="([\d.]+)"', attrs).group(1))
    sheet_h = float(re.search(r'\bheight="([\d.]+)"', attrs).group(1))
    if name in PATTERNS:
        cw, ch = PATTERNS[name]
    else:
        cw, ch = sheet_w / default_cells, sheet_h
    cols = max(1, int(sheet_w // cw))
    cx, cy = (cell % cols) * cw, (cell // cols) * ch
    _copies += 1
    prefix = f"h{_copies}_"
    body = re.sub(r'\bid="([^"]+)"', lambda mm: f'id="{prefix}{mm.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda mm: f"url(#{prefix}{mm.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda mm: f'href="#{prefix}{mm.group(1)}"', body)
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    w, h = cw * scale, ch * scale
    return (f'  <svg x="{x}" y="{y}" width="{w:g}" height="{h:g}" viewBox="{cx:g} {cy:g} {cw:g} {ch:g}">'
            f"{body}</svg>\n"), w, h


# ---------------------------------------------------------------- pages


def page1():
    out = [header("controls", palette=True), card(1, "How to play: the controls")]
    rows = [
        ("Walk", [["left", "right"], ["H", "L"], ["4", "6"]], "(keypad) or the mouse", "move"),
        ("Lower the hook", [["down"], ["Ctrl"], ["Space"]], "hold it, or hold the left button", "hold"),
        ("Reel in", [], "let go: the hook comes up and catches on the way UP", None),
        ("Pause", [["P"]], "", None),
        ("Back to the menu", [["Esc"]], "asks first whether to end the game", None),
        ("Window / full screen", [["Alt", "&", "Enter"]], "", None),
        ("Slower / faster", [["-", "/", "+"]], "on the keypad", None),
        ("Hide the game", [["F12"]], "", None),
    ]
    y = 62
    for label, groups, note, mouse_hint in rows:
        out.append(text(40, y + 20, label, 19))
        x = 250
        if groups:
            svg, x = keys(x, y, groups)
            out.append(svg)
            x += 14
        if mouse_hint == "move":
            out.append(mouse(x, y - 1))
            x += 32
        elif mouse_hint == "hold":
            out.append(mouse(x, y - 1, button_lit=True))
            x += 32
        if note:
            out.append(text(x, y + 20, note, 16, MUTED))
        y += 37
    out.append(footer())
    return "".join(out)


FISH = [
    ("Sardine", 10), ("Perch", 20), ("Carp", 30), ("Pike", 40), ("Catfish", 50), ("Royal goldfish", 100),
]


def page2():
    out = [header("the fish", palette=False), card(2, "The fish and their dresses")]
    out.append(text(36, 76, "Hook a fish while the hook goes UP: her dress stays on the hook. Land it for points,", 17))
    out.append(text(36, 98, "and the pictures at the top count down the fish the level asks for.", 17))
    for i, (name, points) in enumerate(FISH):
        col, row = i % 3, i // 3
        x0, y0 = 40 + col * 250, 118 + row * 118
        out.append(f'  <rect x="{x0}" y="{y0}" width="232" height="106" rx="10" fill="#EFDFBC"/>\n')
        svg, w, h = sprite(f"Fish{i + 1}L", 0, 0, 1.0, default_cells=4)
        scale = min(1.6, 146 / w, 64 / h)
        svg, w, h = sprite(f"Fish{i + 1}L", x0 + 6 + (146 - w * scale) / 2, y0 + 10 + (64 - h * scale) / 2,
                           scale, default_cells=4)
        out.append(svg)
        out.append(text(x0 + 196, y0 + 40, f"{points}", 30, RED, "middle"))
        out.append(text(x0 + 196, y0 + 60, "points", 15, MUTED, "middle"))
        out.append(text(x0 + 79, y0 + 96, name, 18, INK, "middle"))
    out.append(footer())
    return "".join(out)


OBJECTS = [
    ("Obj1", 4, "+100 points", "catch it before it sinks into the mud"),
    ("Obj2", 1, "-50 points", "and a tenth of the level's time"),
    ("Obj3", 1, "+70 points", ""),
    ("Obj4", 1, "more time", "a tenth of the level's time"),
    ("Obj5", 1, "-50 points", ""),
]


def page3():
    out = [header("things in the water", palette=not os.path.exists(os.path.join(GAME, "Obj1.svg"))), card(3, "Things that fall, cats and dogs")]
    out.append(text(36, 76, "Things fall from the windows. The hook takes them whenever it touches them,", 17))
    out.append(text(36, 98, "going up or down. Land them to get (or lose) what they bring:", 17))
    for i, (name, cells, what, note) in enumerate(OBJECTS):
        y0 = 112 + i * 46
        svg, w, h = sprite(name, 0, 0, 1.0, default_cells=cells)
        scale = min(1.3, 56 / w, 42 / h)
        svg, w, h = sprite(name, 44 + (56 - w * scale) / 2, y0 + (42 - h * scale) / 2, scale, default_cells=cells)
        out.append(svg)
        good = what.startswith("+") or what == "more time"
        out.append(text(112, y0 + 22, what, 19, GREEN if good else RED))
        if note:
            out.append(text(112, y0 + 40, note, 14, MUTED))
    # cats and dogs
    out.append(f'  <rect x="420" y="112" width="340" height="224" rx="10" fill="#EFDFBC"/>\n')
    for j, name in enumerate(("KotikL", "SobakaL")):
        svg, w, h = sprite(name, 0, 0, 1.0, default_cells=2)
        scale = min(1.2, 140 / w, 70 / h)
        svg, w, h = sprite(name, 440 + j * 160 + (140 - w * scale) / 2, 124 + (70 - h * scale) / 2, scale,
                           default_cells=2)
        out.append(svg)
    out.append(text(590, 226, "Cats and dogs stroll along", 17, INK, "middle"))
    out.append(text(590, 248, "the bottom and get hooked too.", 17, INK, "middle"))
    out.append(text(590, 282, "Each one you land", 17, RED, "middle"))
    out.append(text(590, 304, "costs half a second.", 17, RED, "middle"))
    out.append(footer())
    return "".join(out)


def page4():
    out = [header("birds, time and tips", palette=not os.path.exists(os.path.join(GAME, "PtcL.svg"))), card(4, "Birds, time and tips")]
    # birds
    out.append(f'  <rect x="36" y="62" width="352" height="150" rx="10" fill="#EFDFBC"/>\n')
    svg, w, h = sprite("PtcL", 0, 0, 1.0, default_cells=2)
    scale = min(1.4, 110 / w, 60 / h)
    svg, w, h = sprite("PtcL", 52 + (110 - w * scale) / 2, 74 + (60 - h * scale) / 2, scale, default_cells=2)
    out.append(svg)
    svg, w, h = sprite("Kakashka", 0, 0, 1.0, default_cells=2)
    scale = min(2.0, 40 / w, 40 / h)
    svg, w, h = sprite("Kakashka", 190 + (40 - w * scale) / 2, 84 + (40 - h * scale) / 2, scale, default_cells=2)
    out.append(svg)
    out.append(text(250, 104, "Birds fly over", 17))
    out.append(text(250, 126, "and drop things.", 17))
    out.append(text(52, 166, "Hit on the head, the angler is stunned", 17, RED))
    out.append(text(52, 188, "for two seconds. Walk out of the way!", 17, RED))
    # time
    out.append(f'  <rect x="408" y="62" width="352" height="150" rx="10" fill="#EFDFBC"/>\n')
    out.append(text(424, 90, "The clock", 20, RED))
    out.append(f'  <rect x="424" y="102" width="320" height="14" rx="3" fill="#123F52" stroke="{INK}" stroke-width="2"/>\n')
    out.append(f'  <rect x="427" y="105" width="200" height="8" fill="#6FD06A"/>\n')
    out.append(text(424, 140, "Each landed dress adds half a second.", 16))
    out.append(text(424, 162, "Time up: the game is over.", 16))
    out.append(text(424, 192, "Task done: each second left = 5 points!", 16, GREEN))
    # tips
    out.append(text(36, 244, "Tips", 20, RED))
    tips = [
        "The hook catches fish only on its way up: lower it below a fish, then let go.",
        "Hold the button again to stop the hook halfway, and let go to go on.",
        "Finish the task quickly: the time left becomes bonus points.",
        "Rarer fish are worth more: the royal goldfish gives 100 points.",
    ]
    for i, t in enumerate(tips):
        y = 270 + i * 24
        out.append(f'  <circle cx="44" cy="{y - 6}" r="4" fill="#E0A526"/>\n')
        out.append(text(56, y, t, 16))
    out.append(footer())
    return "".join(out)


def main():
    for n, page in enumerate((page1, page2, page3, page4), start=1):
        with open(os.path.join(HERE, f"Hlp{n}.svg"), "w", encoding="utf-8") as f:
            f.write(page())


if __name__ == "__main__":
    main()
