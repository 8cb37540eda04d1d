#!/usr/bin/env python3
"""Draws the second chapter's house pictures (the yard, the upstairs floor, the roof terrace,
their covers and backdrops) as SVG files under content/art/house, in the first chapter's
palette. The SVG files are what the build rasterises; this only writes them again.

    tools/house-art/chapter_two.py [content/art/house]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import Svg, mix  # noqa: E402

# The first chapter's colours.
OLD = ("#A89A8A", "#8C7E70")          # worn grey-brown of look 0
OLD_WOOD = ("#8E7A66", "#6F5E4E")
WOOD = ("#C98B52", "#A66B36")
CREAM = ("#F2E6D6", "#D9C8B2")
DARK_WOOD = ("#7A5238", "#5C3B26")
CORAL = ("#F08A6C", "#D4664B")
BLUE = ("#6FB7E8", "#4A92C9")
GREEN = ("#8FD17A", "#66B055")
SUN = ("#FFD9A0", "#F0B766")
SKY = ("#B9E4F2", "#8DCBE0")
WHITE = ("#F4F7FA", "#D7DEE6")
LILAC = ("#E4DCF5", "#C9BCE6")
FRAME = ("#F4E6D2", "#D9C4A8")
GOLD = "#F2C14E"
PINK = "#E46B8A"
TEAL = "#5AB3A8"
LEAF = ("#7DBF5E", "#5FA446")
BRICK = ("#D98A5F", "#C0704A")
TURQUOISE = ("#5AB3C8", "#3C93AE")
CRACK = "#6B4A34"

# Three new looks, in the order of the look panel.
SOFT = [CORAL, BLUE, GREEN]
WOODS = [WOOD, CREAM, DARK_WOOD]

pictures = {}


def picture(folder, name):
    def register(draw):
        pictures[(folder, name)] = draw
        return draw
    return register


def looks(name, draw, palettes, old=OLD):
    """Look 0 is the old piece; looks 1 to 3 the new ones."""
    pictures[("rooms", name + "_look0")] = lambda: draw(old, True)
    for k, palette in enumerate(palettes, start=1):
        pictures[("rooms", "%s_look%d" % (name, k))] = (lambda p: lambda: draw(p, False))(palette)


def repair(name, draw):
    pictures[("rooms", name + "_broken")] = lambda: draw(True)
    pictures[("rooms", name + "_repaired")] = lambda: draw(False)


# ---------------------------------------------------------------------------------------------
# Shared pieces of drawing


def door(svg, broken, body, knob=GOLD, window=None, seed=1):
    """A door in a cream frame, as the first chapter draws them (28 x 50)."""
    w, h = svg.width, svg.height
    svg.rect(1, 1, w - 2, h - 1, FRAME, rx=3)
    svg.rect(3.5, 3.5, w - 7, h - 3.5, OLD_WOOD if broken else body, rx=2)
    svg.rect(6, 7, w - 12, 17.5, "#FFFFFF", rx=1.5, opacity=0.16)
    svg.rect(6, 25, w - 12, 21, "#FFFFFF", rx=1.5, opacity=0.12)
    if window and not broken:
        svg.rect(w / 2 - 5, 9, 10, 12, window, rx=5)
        svg.shine(w / 2 - 3, 11, 2, 7, 0.5)
    svg.circle(w - 8, 27.5, 1.5, "#7F7468" if broken else knob)
    if broken:
        svg.line("M%.1f 7.5 L%.1f 22.5 M7.0 30.0 L%.1f 40.0" % (w * 0.3, w * 0.7, w - 7), "#C9A878", 3, 0.95, "butt")
        svg.line("M%.1f 7.5 L%.1f 22.5 M7.0 30.0 L%.1f 40.0" % (w * 0.3, w * 0.7, w - 7), "#8E6E45", 0.6, 0.8)
        svg.crack(w * 0.4, 15, 1.2)
        svg.dust(4, 10, w - 8, h - 14, 5, seed, 1.2)


def floor_strip(svg, colour, boards=20, broken=False, seed=3):
    w, h = svg.width, svg.height
    svg.rect(0, 0, w, h, colour)
    x = 0
    while x < w:
        svg.rect(x, 0, 0.6, h, "#000000", opacity=0.12)
        x += boards
    svg.rect(0, 0, w, 1.2, "#FFFFFF", opacity=0.3)
    if broken:
        for i, fx in enumerate((0.2, 0.5, 0.78)):
            svg.line("M%.1f 2 l4 5 l-3 4 l5 4" % (w * fx + i * 3), "#4A3526", 0.8, 0.7)
        svg.rect(w * 0.38, 3, 14, 11, "#6E5A48", rx=1, opacity=0.6)


def skirting(svg):
    w, h = svg.width, svg.height
    svg.rect(0, h - 6, w, 6, ("#FFFFFF", "#E8D8C4"), opacity=0.9)
    svg.rect(0, 0, w, 2.5, "#FFFFFF", opacity=0.5)


def old_wall(svg, colour, seed):
    w, h = svg.width, svg.height
    svg.rect(0, 0, w, h, colour)
    for i in range(int(w // 18) + 1):
        svg.rect(6 + i * 18, 0, 5, h, "#FFFFFF", opacity=0.18)
    skirting(svg)
    import random
    rng = random.Random(seed)
    for _ in range(max(2, int(w // 60))):
        svg.crack(rng.uniform(10, w - 20), rng.uniform(8, h - 40), 1.6)
    svg.patch(w * 0.62, h * 0.55, 16, 10)
    svg.dust(4, 10, w - 8, h - 20, int(w // 22), seed, 1.0)


# ---------------------------------------------------------------------------------------------
# The yard: a brick wall with an iron gate, a pomegranate tree with a swing, a flower bed, the
# tiled pool, a wooden daybed with a samovar.


def yards_wall(broken):
    svg = Svg(310, 70)
    w, h = 310, 70
    base = ("#B8A08A", "#A08872") if broken else BRICK
    svg.rect(0, 6, w, h - 6, base)
    # Brick courses, every other one shifted by half a brick.
    for row in range(0, 9):
        y = 6 + row * 7
        svg.rect(0, y, w, 0.7, "#FFFFFF", opacity=0.35 if not broken else 0.2)
        offset = 0 if row % 2 == 0 else 7
        x = offset
        while x < w:
            svg.rect(x, y, 0.7, 7, "#FFFFFF", opacity=0.3 if not broken else 0.18)
            x += 14
    # The coping on top.
    svg.rect(-1, 0, w + 2, 7, ("#EFE4D2", "#D8C7AE") if not broken else ("#C9BBA6", "#AE9F8A"), rx=1.5)
    svg.shine(0, 0.5, w, 1.5, 0.45)
    if broken:
        for x, y in ((22, 20), (96, 34), (150, 13), (205, 41), (258, 27), (290, 48)):
            svg.rect(x, y, 13, 6.3, "#7C6A58", rx=0.5, opacity=0.85)
        for x in (40, 120, 180, 240, 296):
            svg.crack(x, 16, 1.6)
        for x, y in ((60, 50), (170, 56), (230, 18)):
            svg.ellipse(x, y, 9, 4, "#8A9A6A", 0.5)
        svg.rect(70, -0.5, 22, 7.5, "#9C8A74")
        svg.dust(4, 10, w - 8, h - 14, 18, 11, 1.2)
    else:
        # A band of turquoise tiles under the coping.
        for i in range(0, 31):
            x = 1 + i * 10
            svg.rect(x, 8.5, 8, 5, TURQUOISE, rx=0.8)
            svg.circle(x + 4, 11, 1.2, "#FFFFFF", 0.7)
        svg.shine(0, 6, w, 1.2, 0.3)
    svg.rect(0, h - 3, w, 3, "#000000", opacity=0.08)
    return svg


def yards_ground(broken):
    svg = Svg(310, 16)
    w, h = 310, 16
    if broken:
        svg.rect(0, 0, w, h, ("#A99886", "#8E7D6B"))
        for i in range(16):
            svg.rect(i * 20, 0, 0.6, h, "#000000", opacity=0.12)
        svg.rect(0, 0, w, 1.2, "#FFFFFF", opacity=0.25)
        for x in (30, 102, 171, 236):
            svg.line("M%.1f 2 l4 5 l-3 4 l5 4" % x, "#4A3526", 0.8, 0.7)
        for x in (14, 66, 140, 200, 268, 298):
            svg.line("M%.1f 1 l-1.5 -4 M%.1f 1 l0 -5 M%.1f 1 l1.5 -4" % (x, x + 1.5, x + 3), "#6E9A4A", 1.0, 0.9)
        svg.rect(120, 4, 16, 9, "#6E5A48", rx=1, opacity=0.5)
    else:
        svg.rect(0, 0, w, h, BRICK)
        for row, y in enumerate((0, 5.3, 10.6)):
            svg.rect(0, y, w, 0.6, "#FFFFFF", opacity=0.3)
            x = 0 if row % 2 == 0 else 6
            while x < w:
                svg.rect(x, y, 0.6, 5.3, "#FFFFFF", opacity=0.25)
                x += 12
        svg.rect(0, 0, w, 1.2, "#FFFFFF", opacity=0.35)
    return svg


def yards_door(broken):
    svg = Svg(32, 50)
    w, h = 32, 50
    svg.shape("M1 50 L1 12 Q1 1 16 1 Q31 1 31 12 L31 50 Z", FRAME)
    body = ("#8E7A66", "#6F5E4E") if broken else ("#4FA3A5", "#3A8486")
    svg.shape("M3.5 50 L3.5 13 Q3.5 3.5 16 3.5 Q28.5 3.5 28.5 13 L28.5 50 Z", body)
    svg.rect(15.6, 6, 0.8, 44, "#000000", opacity=0.2)
    # Iron work: a round window of bars and two knockers, one for each hand.
    svg.circle(16, 14, 6.5, "#FFFFFF", 0.12 if broken else 0.18)
    for d in ("M16 7.5 L16 20.5", "M9.5 14 L22.5 14", "M11.4 9.4 L20.6 18.6", "M20.6 9.4 L11.4 18.6"):
        svg.line(d, "#5E5048" if broken else "#2E6E70", 0.9, 0.9)
    svg.rect(6, 25, 8, 20, "#FFFFFF", rx=1.5, opacity=0.1)
    svg.rect(18, 25, 8, 20, "#FFFFFF", rx=1.5, opacity=0.1)
    knob = "#7F7468" if broken else GOLD
    svg.circle(12.5, 29, 1.8, knob, stroke=None)
    svg.line("M12.5 30.5 L12.5 33", knob, 1.2)
    svg.circle(19.5, 30, 1.3, knob)
    if broken:
        for x, y in ((7, 34), (22, 18), (10, 44), (24, 40)):
            svg.circle(x, y, 1.8, "#A0603A", 0.6)
        svg.line("M6 30 L26 40", "#C9A878", 3, 0.95, "butt")
        svg.line("M6 30 L26 40", "#8E6E45", 0.6, 0.8)
        svg.crack(20, 22, 1.1)
    else:
        svg.shine(6, 8, 2, 30, 0.2)
    return svg


def pool(broken):
    svg = Svg(72, 40)
    w = 72
    svg.shadow(36, 38.6, 34, 1.6)
    if broken:
        svg.shape("M4 24 L68 24 L66 39 L6 39 Z", ("#B0A696", "#948A7A"))
        svg.rect(2, 21, 68, 4, ("#C9C0B2", "#AEA596"), rx=1.5)
        for x in (14, 40, 58):
            svg.crack(x, 26, 1.3)
        for x, y in ((10, 21), (30, 20.5), (52, 21.2), (63, 20.4)):
            svg.ellipse(x, y, 2.6, 1.1, "#B8863A", 0.85)
        svg.dust(6, 26, 58, 11, 6, 21)
        # The dry spout.
        svg.rect(34.5, 14, 3, 7, "#9A9088", rx=1)
    else:
        # Water above the rim, the spout and its fountain.
        svg.ellipse(36, 22, 31, 3.2, ("#BFE8FF", "#7CC4EE"))
        svg.rect(34.5, 13, 3, 9, "#D7DEE6", rx=1)
        svg.line("M36 13 Q36 2 28 10 Q25 14 24 20", "#BFE8FF", 1.6, 0.9)
        svg.line("M36 13 Q36 2 44 10 Q47 14 48 20", "#BFE8FF", 1.6, 0.9)
        svg.line("M36 13 L36 3", "#FFFFFF", 1.4, 0.9)
        for x, y in ((26, 17), (46, 17), (31, 6), (41, 6)):
            svg.circle(x, y, 0.8, "#FFFFFF", 0.9)
        # Two goldfish showing off.
        svg.ellipse(22, 21.6, 2.4, 1.0, "#F6A86B")
        svg.shape("M19.8 21.6 l-1.6 -1.2 l0 2.4 Z", "#F6A86B")
        svg.ellipse(52, 22.2, 2.4, 1.0, "#E07A5F")
        svg.shape("M54.2 22.2 l1.6 -1.2 l0 2.4 Z", "#E07A5F")
        svg.shape("M4 24 L68 24 L66 39 L6 39 Z", TURQUOISE)
        for x in range(8, 66, 8):
            svg.shape("M%d 26.5 l4 4.5 l-4 4.5 l-4 -4.5 Z" % x, "#FFFFFF", 0.35)
        svg.rect(2, 22.5, 68, 3, ("#F2E6D6", "#D9C8B2"), rx=1.5)
        svg.shine(6, 23, 60, 0.8, 0.5)
    return svg


def tree(broken):
    svg = Svg(80, 140)
    svg.shadow(40, 138, 22, 2)
    trunk = ("#8B5A36", "#6B4228") if not broken else ("#8A7A6A", "#6E6052")
    svg.shape("M35 140 Q37 100 36 78 L44 78 Q43 100 45 140 Z", trunk)
    branches = "M38 84 Q26 70 14 62 M42 84 Q56 68 70 62 M40 80 Q40 60 40 40 M38 70 Q30 50 22 40 M42 70 Q52 52 60 40"
    svg.line(branches, trunk[1], 3.2)
    if broken:
        svg.line("M14 62 l-6 -4 M70 62 l5 -6 M40 40 l-3 -8 M22 40 l-5 -5 M60 40 l4 -6", trunk[1], 1.6)
        for x, y in ((12, 60), (30, 48), (58, 45), (66, 58), (44, 36)):
            svg.ellipse(x, y, 2.2, 1.2, "#B8A060", 0.85)
        svg.ellipse(20, 138, 4, 1.2, "#B8A060", 0.7)
        svg.ellipse(58, 138.6, 3, 1, "#B8A060", 0.7)
        svg.crack(38, 100, 1.2)
    else:
        for cx, cy, r, c in ((40, 36, 26, LEAF), (18, 52, 17, LEAF), (62, 52, 17, LEAF),
                             (28, 26, 16, ("#8CCB6A", "#6BB04F")), (54, 28, 15, ("#8CCB6A", "#6BB04F")),
                             (40, 60, 18, ("#6BB04F", "#559A40"))):
            svg.circle(cx, cy, r, c)
        svg.ellipse(30, 18, 10, 4, "#FFFFFF", 0.18)
        for x, y in ((24, 40), (52, 36), (40, 58), (14, 56), (64, 56), (34, 22), (58, 22)):
            svg.circle(x, y, 3.4, ("#E8554A", "#C53A32"))
            svg.shape("M%.1f %.1f l-1.2 -1.8 l1.2 0.6 l1.2 -0.6 Z" % (x, y - 3), "#C53A32")
            svg.circle(x - 1.2, y - 1.2, 0.9, "#FFFFFF", 0.5)
    return svg


def tap(broken):
    svg = Svg(12, 16)
    metal = ("#9A9088", "#7F7468") if broken else ("#F6D36B", "#C9962E")
    svg.rect(4.5, 0, 3, 8, metal, rx=1)
    svg.rect(1, 6, 10, 3.4, metal, rx=1.5)
    svg.shape("M8 8 L11 8 L11 12 L9 12 Z", metal)
    svg.rect(3.6, 1.5, 4.8, 1.6, "#E46B8A" if not broken else "#7C6E62", rx=0.8)
    if broken:
        svg.circle(2.5, 7.5, 1.1, "#A0603A", 0.6)
        for y in (13.2, 15.2):
            svg.ellipse(10, y, 0.7, 1.0, "#7CC4EE", 0.9)
    else:
        svg.shine(5, 0.5, 1, 6, 0.5)
    return svg


def flower_bed(palette, old):
    svg = Svg(56, 28)
    svg.shadow(28, 27, 27, 1.4)
    edge = ("#B0A08E", "#948472") if old else ("#EFE4D2", "#CDB99C")
    svg.rect(0, 16, 56, 12, edge, rx=1.5)
    for x in range(0, 56, 8):
        svg.rect(x, 16, 0.6, 12, "#FFFFFF", opacity=0.3)
    svg.rect(0, 21.6, 56, 0.6, "#FFFFFF", opacity=0.3)
    svg.rect(2, 13.5, 52, 4, ("#7A5238", "#5C3B26"), rx=2)
    if old:
        for x in range(6, 52, 7):
            svg.line("M%d 14 l-2 -7 M%d 14 l1 -9 M%d 14 l3 -6" % (x, x, x), "#8E8A5A", 0.9, 0.9)
        svg.ellipse(40, 13.6, 3, 1.2, "#B8A060", 0.8)
        svg.crack(20, 18, 1.0)
        svg.dust(2, 17, 52, 9, 4, 5)
        return svg
    petals, heart = {0: ("#E8554A", "#FFD9A0"), 1: ("#F6A86B", "#FFFFFF"), 2: ("#8E7CC3", "#F2C14E")}[
        SOFT.index(palette)]
    for i, x in enumerate(range(5, 54, 6)):
        top = 4 + (i % 3) * 2
        svg.line("M%d 14 L%d %d" % (x, x, top + 3), "#4E9A45", 1.0)
        svg.ellipse(x - 2.4, 11, 2.2, 1, "#66B055")
        svg.ellipse(x + 2.4, 10, 2.2, 1, "#66B055")
        colour = petals if i % 2 == 0 else (PINK if palette is CORAL else petals)
        if palette is BLUE:
            # Tulips.
            svg.shape("M%.1f %.1f q0 -4.5 3 -4.5 q3 0 3 4.5 l-1.5 -1.6 l-1.5 1.6 l-1.5 -1.6 Z" % (x - 3, top + 4),
                      "#E8554A" if i % 2 else "#F2C14E")
        else:
            for dx, dy in ((-1.6, 0), (1.6, 0), (0, -1.6), (0, 1.6)):
                svg.circle(x + dx, top + 1.6 + dy, 1.5, colour)
            svg.circle(x, top + 1.6, 0.9, heart)
    return svg


def daybed(palette, old):
    svg = Svg(52, 26)
    svg.shadow(26, 24.6, 25, 1.6)
    wood = OLD_WOOD if old else WOOD
    # Legs and the platform at y 10 (what the samovar stands on).
    for x in (3, 24.5, 46):
        svg.rect(x, 12, 3, 14, wood, rx=0.8)
    svg.rect(0, 10, 52, 4, wood, rx=1)
    # A low rail round the back and ends.
    svg.rect(0, 1, 2.4, 10, wood, rx=1)
    svg.rect(49.6, 1, 2.4, 10, wood, rx=1)
    svg.rect(0, 1, 52, 2, wood, rx=1)
    for x in range(6, 50, 6):
        svg.rect(x, 3, 1.2, 7, wood, opacity=0.9)
    rug = palette
    if old:
        svg.rect(3, 8, 40, 3, ("#A89A8A", "#8C7E70"), rx=0.6)
        svg.shape("M43 8 l3 0 l-2 3 l-3 0 Z", "#8C7E70")
        svg.crack(12, 10.5, 0.8)
        svg.crack(40, 12, 0.7)
        svg.dust(2, 2, 48, 10, 6, 9)
        return svg
    kilim = {0: ("#D9554A", "#B8403A"), 1: ("#4A7EC0", "#355FA0"), 2: ("#5FA446", "#4E8A38")}[SOFT.index(rug)]
    svg.rect(2.4, 7.6, 47.2, 3.2, kilim, rx=0.6)
    for x in range(5, 48, 5):
        svg.shape("M%.1f 9.2 l2 -1.3 l2 1.3 l-2 1.3 Z" % x, GOLD if rug is not BLUE else "#FFFFFF", 0.9)
    for x in range(3, 50, 2):
        svg.rect(x, 10.8, 0.5, 1.4, kilim[1])
    # A bolster cushion at the back.
    svg.rect(4, 4, 16, 4.2, kilim, rx=2.1)
    svg.rect(4, 5.4, 16, 0.8, GOLD, opacity=0.8)
    svg.shine(2, 10.2, 48, 0.8, 0.3)
    return svg


def samovar(palette, old):
    # A samovar is small beside the daybed: drawn at 14 x 20, shown at 1 x 1.4 units.
    svg = Svg(14, 20, scale=0.7)
    body = {"old": ("#9A9088", "#7F7468")}.get("old") if old else palette
    svg.ellipse(7, 19.4, 5.5, 0.7, "#5A3A22", 0.18)
    svg.rect(3.5, 17, 7, 2.4, body, rx=1)
    svg.shape("M2.5 17 Q1.5 11 4 8.5 L10 8.5 Q12.5 11 11.5 17 Z", body)
    svg.rect(3, 7, 8, 2, body, rx=1)
    svg.rect(0.6, 11, 2.4, 1.2, body, rx=0.6)
    svg.rect(11, 12.5, 2.6, 1, body, rx=0.5)
    # A teapot on top.
    pot = ("#F4F7FA", "#D7DEE6") if not old else ("#C8BFB2", "#A8A098")
    svg.ellipse(7, 4.6, 3.6, 2.6, pot)
    svg.rect(5.6, 1, 2.8, 1.6, pot, rx=0.8)
    svg.shape("M10.4 4 l2.4 -1.6 l0 1 l-2 1.8 Z", pot)
    if not old:
        svg.circle(6, 4.6, 0.9, "#E8554A")
        svg.circle(8, 4.2, 0.7, "#4A92C9")
        svg.shine(4, 10, 1.2, 5, 0.45)
        svg.circle(7, 13, 1.1, GOLD if palette is not SUN else "#C9962E")
    else:
        svg.crack(6, 10, 0.6)
        svg.dust(3, 9, 8, 8, 3, 2, 0.6)
    return svg


def swing(palette, old):
    svg = Svg(28, 72)
    rope = "#8B5A36" if not old else "#8A7A6A"
    svg.ellipse(14, 71, 9, 0.8, "#5A3A22", 0.12)
    if old:
        svg.line("M4 0 L4 64", rope, 1.2)
        svg.line("M24 0 L24 34", rope, 1.2)
        svg.shape("M2 62 L6 66 L26 48 L22 44 Z", ("#8E7A66", "#6F5E4E"))
        svg.crack(12, 55, 0.8)
        svg.line("M24 34 l1 3 l-2 2", rope, 1.0)
        return svg
    svg.line("M4 0 L4 60", rope, 1.6)
    svg.line("M24 0 L24 60", rope, 1.6)
    svg.rect(1, 59, 26, 4.4, palette, rx=1.6)
    svg.shine(2, 59.6, 24, 1, 0.35)
    svg.line("M4 60 L4 63 M24 60 L24 63", "#5B3A22", 1.0)
    for y in (10, 24, 38, 52):
        svg.ellipse(4, y, 1.4, 0.8, "#66B055")
        svg.ellipse(24, y + 6, 1.4, 0.8, "#66B055")
    return svg


def garden_lamp(palette, old):
    svg = Svg(14, 24)
    metal = ("#8A7A6A", "#6E6052") if old else ("#3A3A3A", "#222222")
    svg.rect(6, 0, 2, 4, metal)
    svg.shape("M2.5 6 L11.5 6 L7 2.5 Z", metal)
    if old:
        svg.rect(3, 6, 8, 10, ("#C8BFB2", "#A8A098"), rx=1)
        svg.line("M4 8 l3 3 l-1 3 M9 7 l-2 4", CRACK, 0.6, 0.8)
    else:
        glow = {0: "#FFE7A0", 1: "#DFF3FF", 2: "#FFD0B8"}[SOFT.index(palette)]
        svg.circle(7, 11, 9, glow, 0.25)
        svg.rect(3, 6, 8, 10, ("#FFF6C8", glow), rx=1)
        svg.rect(6.4, 6, 1.2, 10, metal[0], opacity=0.6)
        frame = {0: GOLD, 1: "#4A92C9", 2: "#4E9A45"}[SOFT.index(palette)]
        svg.rect(2.4, 5.4, 9.2, 1.4, frame, rx=0.6)
        svg.rect(2.4, 15.6, 9.2, 1.4, frame, rx=0.6)
    svg.rect(5, 17, 4, 2, metal, rx=0.6)
    svg.rect(6.2, 19, 1.6, 5, metal)
    return svg


def flower_pots(palette, old):
    svg = Svg(70, 20)
    pots = [4, 22, 40, 58]
    for i, x in enumerate(pots):
        if old:
            svg.shape("M%d 10 L%d 10 L%d 20 L%d 20 Z" % (x, x + 10, x + 8.5, x + 1.5), ("#B0A08E", "#948472"))
            svg.rect(x - 0.8, 9, 11.6, 2.4, ("#B0A08E", "#948472"), rx=0.8)
            svg.line("M%d 9 l-1 -6 M%d 9 l2 -7" % (x + 4, x + 6), "#8E8A5A", 0.8, 0.9)
            if i == 1:
                svg.crack(x + 3, 12, 0.8)
            continue
        pot = {0: ("#E0734F", "#B94E33"), 1: ("#6FB7E8", "#4A92C9"), 2: ("#FFD9A0", "#F0B766")}[SOFT.index(palette)]
        svg.shape("M%d 10 L%d 10 L%d 20 L%d 20 Z" % (x, x + 10, x + 8.5, x + 1.5), pot)
        svg.rect(x - 0.8, 9, 11.6, 2.4, pot, rx=0.8)
        if palette is BLUE:
            svg.shape("M%d 12 l3 3 l-3 3 l-3 -3 Z" % (x + 5), "#FFFFFF", 0.7)
        flower = {0: "#E8554A", 1: "#FFFFFF", 2: "#8E7CC3"}[SOFT.index(palette)]
        for dx, dy in ((1, 4), (5, 2), (9, 4)):
            svg.ellipse(x + dx, 8, 2.4, 1.2, "#66B055")
            svg.circle(x + dx, dy + 1, 2.2, flower)
            svg.circle(x + dx - 0.6, dy + 0.4, 0.8, "#FFFFFF", 0.6)
    return svg


repair("YardsWall", yards_wall)
repair("YardsGround", yards_ground)
repair("YardsDoor", yards_door)
repair("Pool", pool)
repair("Tree", tree)
repair("Tap", tap)
looks("FlowerBed", flower_bed, SOFT)
looks("Daybed", daybed, SOFT)
looks("Samovar", samovar, [("#E8EEF4", "#A9B4C0"), SUN, ("#E8A070", "#B86A3E")])
looks("Swing", swing, SOFT)
looks("GardenLamp", garden_lamp, SOFT)
looks("FlowerPots", flower_pots, SOFT)


# ---------------------------------------------------------------------------------------------
# Upstairs: the children's room and, behind a partition, the bathroom.


def upstairs_ground(broken):
    svg = Svg(230, 16)
    floor_strip(svg, ("#9C8268", "#7F6650") if broken else ("#D9A878", "#B98654"), 14, broken)
    return svg


def partition(svg, x):
    """The partition's half column above the bathroom's door (at the picture's edge x)."""
    h = svg.height
    svg.rect(x, 0, 8, 36, ("#E8D2B2", "#D9BF9A"))
    svg.rect(x, 36, 8, h - 36, "#000000", opacity=0.05)


def childrens_wall(broken):
    svg = Svg(135, 92)
    w, h = 135, 92
    if broken:
        old_wall(svg, ("#C9B8A2", "#B3A08A"), 31)
        svg.shape("M40 20 l10 2 l-2 12 l-9 -3 Z", "#E8DCC8", 0.8)
    else:
        svg.rect(0, 0, w, h, ("#D6ECF8", "#BFE0F2"))
        for i, (x, y) in enumerate(((14, 14), (48, 30), (86, 12), (116, 34), (28, 52), (70, 56), (104, 60))):
            if i % 2 == 0:
                svg.ellipse(x, y, 8, 3.2, "#FFFFFF", 0.8)
                svg.circle(x + 2.5, y - 2.4, 3.6, "#FFFFFF", 0.8)
            else:
                svg.shape("M%.1f %.1f l1.2 2.6 l2.8 0.3 l-2.1 1.9 l0.6 2.8 l-2.5 -1.4 l-2.5 1.4 l0.6 -2.8 "
                          "l-2.1 -1.9 l2.8 -0.3 Z" % (x, y - 3), GOLD, 0.9)
        skirting(svg)
    partition(svg, w - 8)
    return svg


def bathrooms_wall(broken):
    svg = Svg(95, 92)
    w, h = 95, 92
    if broken:
        svg.rect(0, 0, w, h, ("#C8C4B8", "#ADA89C"))
        for x in range(0, w, 9):
            svg.rect(x, 0, 0.6, h, "#000000", opacity=0.1)
        for y in range(0, h, 9):
            svg.rect(0, y, w, 0.6, "#000000", opacity=0.1)
        for x, y in ((18, 18), (54, 9), (72, 45), (36, 63), (81, 72)):
            svg.rect(x, y, 9, 9, "#8E8676", opacity=0.8)
        svg.crack(30, 30, 1.6)
        svg.crack(62, 58, 1.4)
        svg.dust(8, 6, w - 14, h - 14, 8, 41)
    else:
        svg.rect(0, 0, w, h, ("#F4FAFC", "#E2F0F4"))
        for x in range(0, w, 9):
            svg.rect(x, 0, 0.6, h, "#9FC9D6", opacity=0.45)
        for y in range(0, h, 9):
            svg.rect(0, y, w, 0.6, "#9FC9D6", opacity=0.45)
        svg.rect(0, 36, w, 9, TURQUOISE)
        for x in range(4, w, 9):
            svg.shape("M%.1f 37.5 l3 3 l-3 3 l-3 -3 Z" % (x + 0.5), "#FFFFFF", 0.6)
        svg.rect(0, 0, w, 2.5, "#FFFFFF", opacity=0.5)
    partition(svg, 0)
    return svg


def upstairs_door(broken):
    svg = Svg(28, 50)
    door(svg, broken, ("#7FB8D8", "#5A96BC"), window=("#FFF6C8", "#F2DDB0"), seed=51)
    return svg


def bathrooms_door(broken):
    # Seen ajar in the partition: a narrow panel.
    svg = Svg(16, 50)
    svg.rect(0, 0, 16, 50, ("#E8D2B2", "#D9BF9A"))
    svg.rect(2, 1.5, 12, 48.5, ("#6E5A48", "#54443A"))
    panel = OLD_WOOD if broken else WHITE
    svg.shape("M3 3 L11 1.5 L11 50 L3 48 Z", panel)
    svg.rect(4.5, 8, 5, 10, "#FFFFFF", rx=1, opacity=0.3 if not broken else 0.12)
    svg.circle(9.2, 27, 1.1, GOLD if not broken else "#7F7468")
    if broken:
        svg.line("M4 30 L10 22", "#C9A878", 2.4, 0.95, "butt")
        svg.crack(5, 34, 0.9)
        svg.dust(3, 6, 8, 38, 3, 8)
    return svg


def bathrooms_mirror(broken):
    svg = Svg(20, 24)
    frame = ("#B0A08E", "#948472") if broken else ("#F6D36B", "#C9962E")
    svg.ellipse(10, 12, 9.5, 11.5, frame)
    svg.ellipse(10, 12, 7.6, 9.6, ("#D8E6EC", "#A9C4D0") if broken else ("#E6F6FF", "#A9D8F0"))
    if broken:
        svg.line("M6 4 L10 11 L7 16 M10 11 L15 9 M10 11 L12 19", "#6F6358", 0.7, 0.9)
        svg.dust(4, 4, 12, 15, 4, 19, 0.7)
    else:
        svg.line("M6 8 L9 5 M6 12 L11 7", "#FFFFFF", 1.2, 0.8)
    return svg


def bunk_bed(palette, old):
    svg = Svg(52, 48)
    svg.shadow(26, 46.6, 25, 1.6)
    frame = OLD_WOOD if old else {0: WHITE, 1: WOOD, 2: ("#6FA8D8", "#4A82B6")}[palette]
    top_sheet = {0: CORAL, 1: GREEN, 2: SUN}.get(palette, OLD)
    low_sheet = {0: BLUE, 1: SUN, 2: CORAL}.get(palette, OLD)
    if old:
        top_sheet = low_sheet = ("#A89A8A", "#8C7E70")
    # Posts, two mattresses and a ladder at the foot.
    svg.rect(0, 0, 3, 48, frame, rx=1)
    svg.rect(49, 0, 3, 48, frame, rx=1)
    for y, sheet in ((12, top_sheet), (36, low_sheet)):
        svg.rect(3, y, 46, 3, frame, rx=0.8)
        svg.rect(4, y - 5, 44, 5.4, sheet, rx=2)
        svg.rect(5, y - 6.4, 9, 3.4, ("#FFFFFF", "#E8E4EE"), rx=1.6)
        svg.shine(15, y - 4.6, 30, 1, 0.3)
    svg.rect(3, 2, 46, 2, frame, rx=0.8)
    for y in (18, 23, 28):
        svg.rect(38, y, 9, 1.4, frame, rx=0.6)
    svg.rect(37, 15, 1.6, 21, frame)
    svg.rect(46, 15, 1.6, 21, frame)
    if not old and palette == 2:
        for x, y in ((22, 9), (30, 33), (40, 9)):
            svg.circle(x, y, 1, "#FFFFFF", 0.9)
    if old:
        svg.shape("M20 31 l8 0 l-3 5 Z", "#6F5E4E")
        svg.crack(24, 4, 1.0)
        svg.crack(10, 38, 0.9)
        svg.dust(4, 2, 44, 40, 7, 13)
    return svg


def desk(palette, old):
    svg = Svg(32, 32)
    svg.shadow(16, 30.8, 15, 1.2)
    wood = OLD_WOOD if old else {0: WHITE, 1: WOOD, 2: ("#8FD17A", "#66B055")}[palette]
    seat = OLD if old else {0: BLUE, 1: CORAL, 2: SUN}[palette]
    # The top at y 6, the globe stands there.
    svg.rect(0, 6, 24, 2.6, wood, rx=0.8)
    svg.rect(1.5, 8.6, 2.4, 23, wood, rx=0.6)
    svg.rect(13, 8.6, 10, 12, wood, rx=0.8)
    for y in (10.5, 15.5):
        svg.rect(14.5, y, 7, 3.6, "#FFFFFF", rx=0.6, opacity=0.2)
        svg.rect(17, y + 1.4, 2, 0.8, GOLD if not old else "#7F7468", rx=0.4)
    svg.rect(20.6, 20, 2.4, 11.6, wood, rx=0.6)
    # The chair.
    svg.rect(25, 0, 2.4, 31, seat, rx=1)
    svg.rect(25, 16, 7, 2.6, seat, rx=1)
    svg.rect(29.6, 18, 2, 13.6, seat, rx=0.6)
    svg.shine(0.5, 6.4, 23, 0.7, 0.35)
    if old:
        svg.crack(5, 7, 0.6)
        svg.crack(16, 12, 0.8)
        svg.dust(1, 8, 22, 20, 5, 17)
    else:
        svg.rect(3, 3.6, 6, 2.4, "#FFFFFF", rx=0.3)
        svg.rect(3.4, 4.2, 5.2, 0.4, "#9FC9D6")
    return svg


def globe(palette, old):
    svg = Svg(12, 14)
    stand = "#7F7468" if old else palette
    svg.rect(3, 12.6, 6, 1.4, stand, rx=0.6)
    svg.rect(5.4, 10.4, 1.2, 2.4, stand)
    svg.line("M2.4 2 Q0.6 6 2.4 10 Q6 12 9.6 10", stand, 0.8)
    sea = ("#B8C4C8", "#9AA4AE") if old else ("#7CC4EE", "#4A92C9")
    svg.circle(6, 6, 4.6, sea)
    land = "#A8A098" if old else "#66B055"
    svg.shape("M3.4 4 q1.4 -1.6 2.8 -0.4 q0.4 1.6 -1.2 2.2 q-1.2 1.4 -1.8 0 Z", land)
    svg.shape("M7 7 q1.8 -0.6 2.2 1 q-0.6 1.6 -2.2 1.2 Z", land)
    if old:
        svg.dust(2, 2, 8, 8, 3, 4, 0.5)
    else:
        svg.circle(4.6, 4.4, 1.0, "#FFFFFF", 0.5)
    return svg


def bookshelf(palette, old):
    svg = Svg(36, 18)
    wood = OLD_WOOD if old else palette
    svg.rect(0, 15, 36, 3, wood, rx=0.8)
    svg.rect(3, 16.8, 2, 1.2, "#5B3A22")
    svg.rect(31, 16.8, 2, 1.2, "#5B3A22")
    if old:
        svg.shape("M0 15 L36 17 L36 18 L0 18 Z", "#000000", 0.1)
        for x, h in ((4, 9), (9, 8), (13, 10)):
            svg.rect(x, 15 - h, 4, h, ("#B0A696", "#948A7A"), rx=0.4)
        svg.shape("M18 15 L26 8 L28 9.6 L20.6 15 Z", ("#A89A8A", "#8C7E70"))
        svg.dust(2, 4, 32, 10, 5, 23)
        return svg
    books = [CORAL, BLUE, SUN, GREEN, LILAC, CORAL, SKY]
    x = 3
    for i, c in enumerate(books):
        h = (11, 9, 12, 10, 8, 11, 9)[i]
        svg.rect(x, 15 - h, 3.4, h, c, rx=0.4)
        svg.rect(x + 0.6, 15 - h + 2, 2.2, 0.6, "#FFFFFF", opacity=0.6)
        x += 3.8
    # A toy car and a little plant.
    svg.rect(30, 12, 5, 2.2, "#E8554A", rx=0.8)
    svg.circle(31.2, 14.4, 0.8, "#333333")
    svg.circle(33.8, 14.4, 0.8, "#333333")
    return svg


def childrens_carpet(palette, old):
    svg = Svg(70, 12)
    if old:
        svg.ellipse(35, 6, 34, 5, ("#A89A8A", "#8C7E70"))
        svg.ellipse(20, 6, 8, 2.4, "#8C7E70", 0.8)
        svg.dust(8, 2, 54, 8, 5, 29)
        return svg
    svg.rect(0, 1, 70, 10, palette, rx=5)
    svg.rect(3, 3, 64, 6, "#FFFFFF", rx=3, opacity=0.25)
    dot = {0: GOLD, 1: "#FFFFFF", 2: "#FFF2B0"}[SOFT.index(palette)]
    for x in range(8, 66, 8):
        svg.circle(x, 6, 1.3, dot)
    return svg


def washbasin(palette, old):
    svg = Svg(22, 32)
    svg.shadow(11, 31, 7, 1)
    body = ("#D8D0C4", "#B8AE9E") if old else palette
    svg.shape("M8 14 L14 14 L13 31 L9 31 Z", body)
    svg.shape("M0 8 L22 8 Q21 16 11 16 Q1 16 0 8 Z", body)
    svg.rect(0, 7, 22, 2.4, body, rx=1.2)
    metal = "#9A9088" if old else "#D7DEE6"
    svg.rect(10, 2, 2, 6, metal, rx=0.6)
    svg.rect(10, 2, 6, 1.8, metal, rx=0.6)
    if old:
        svg.line("M4 10 l3 3 l-1 2", "#6F6358", 0.6, 0.9)
        svg.ellipse(15, 13, 2.5, 1, "#B8A060", 0.5)
    else:
        svg.shine(2, 9.6, 8, 1, 0.5)
    return svg


def bathtub(palette, old):
    svg = Svg(52, 24)
    svg.shadow(26, 23, 24, 1.2)
    feet = "#7F7468" if old else GOLD
    for x in (6, 42):
        svg.shape("M%d 18 l4 0 l-0.6 5 l-2.8 0 Z" % x, feet)
    body = ("#D8D0C4", "#B8AE9E") if old else palette
    svg.shape("M1 5 L51 5 Q50 20 40 20 L12 20 Q2 20 1 5 Z", body)
    svg.rect(0, 4, 52, 3, body, rx=1.5)
    svg.rect(44, 0, 2, 4.5, "#D7DEE6" if not old else "#9A9088", rx=0.6)
    svg.rect(44, 0, 6, 1.6, "#D7DEE6" if not old else "#9A9088", rx=0.6)
    if old:
        svg.crack(14, 9, 1.0)
        svg.crack(34, 10, 0.9)
        svg.ellipse(24, 14, 6, 2, "#B8A060", 0.4)
        svg.dust(4, 7, 44, 10, 6, 37)
    else:
        svg.shine(4, 7.4, 36, 1.2, 0.5)
        # Bubbles, and in one look a rubber duck.
        for x, y, r in ((10, 3.4, 2.4), (15, 2.6, 3), (21, 3.6, 2.2), (30, 3, 2.6)):
            svg.circle(x, y, r, "#FFFFFF", 0.9)
        if palette is SOFT[1] or palette == ("#F4F7FA", "#D7DEE6"):
            svg.ellipse(36, 3, 3, 2, GOLD)
            svg.circle(37.6, 1.2, 1.6, GOLD)
            svg.shape("M39 1.2 l1.6 0.4 l-1.6 0.6 Z", "#F6A86B")
    return svg


repair("UpstairsGround", upstairs_ground)
repair("ChildrensWall", childrens_wall)
repair("BathroomsWall", bathrooms_wall)
repair("UpstairsDoor", upstairs_door)
repair("BathroomsDoor", bathrooms_door)
repair("BathroomsMirror", bathrooms_mirror)
looks("BunkBed", bunk_bed, [0, 1, 2])
looks("Desk", desk, [0, 1, 2])
looks("Globe", globe, ["#C9962E", "#4A92C9", "#D4664B"])
looks("Bookshelf", bookshelf, WOODS)
looks("ChildrensCarpet", childrens_carpet, SOFT)
looks("Washbasin", washbasin, [WHITE, SKY, LILAC])
looks("Bathtub", bathtub, [WHITE, SKY, ("#FFD8E0", "#F0B0C0")])


# ---------------------------------------------------------------------------------------------
# The roof terrace: the stair hut's door, a railing, the water tank and the cooler, the washing
# line, a telescope, string lights, a bench under a sunshade and pots of herbs.


def roofs_ground(broken):
    svg = Svg(240, 16)
    if broken:
        svg.rect(0, 0, 240, 16, ("#6E6660", "#57504A"))
        svg.rect(0, 0, 240, 1.2, "#FFFFFF", opacity=0.2)
        for x in (30, 96, 160, 214):
            svg.line("M%.1f 2 l4 5 l-3 4 l5 4" % x, "#2E2824", 0.8, 0.7)
        for x in (60, 130, 190):
            svg.ellipse(x, 9, 12, 2.4, "#7CA4B8", 0.5)
        svg.dust(4, 3, 232, 10, 10, 61)
    else:
        svg.rect(0, 0, 240, 16, ("#E09A6C", "#C47A4C"))
        for x in range(0, 240, 16):
            svg.rect(x, 0, 0.6, 16, "#FFFFFF", opacity=0.3)
        svg.rect(0, 8, 240, 0.6, "#FFFFFF", opacity=0.3)
        svg.rect(0, 0, 240, 1.2, "#FFFFFF", opacity=0.35)
    return svg


def roofs_door(broken):
    svg = Svg(28, 50)
    door(svg, broken, ("#8FD17A", "#5FA446"), knob="#FFFFFF", seed=71)
    if not broken:
        for y in (9, 13, 17):
            svg.rect(8, y, 12, 1.2, "#FFFFFF", opacity=0.35)
    return svg


def railing(broken):
    svg = Svg(190, 18)
    w = 190
    iron = ("#9A7A66", "#7A5A46") if broken else TURQUOISE
    svg.rect(0, 0, w, 2.4, iron, rx=1)
    svg.rect(0, 14, w, 2, iron, rx=1)
    x = 2
    i = 0
    while x < w - 1:
        if broken and i in (5, 6, 17, 30):
            x += 6
            i += 1
            continue
        if broken and i in (11, 23):
            svg.line("M%.1f 2 Q%.1f 8 %.1f 14" % (x, x + 3, x), iron[1], 1.4)
        else:
            svg.rect(x, 2, 1.4, 12, iron)
        if not broken and i % 4 == 2:
            svg.circle(x + 0.7, 8, 2.2, "none", stroke=iron[1], width=0.9)
        x += 6
        i += 1
    svg.rect(0, 16, w, 2, "#000000", opacity=0.08)
    if broken:
        for x in (20, 70, 130, 170):
            svg.circle(x, 1.2, 1.4, "#A0603A", 0.6)
    else:
        svg.shine(0, 0.4, w, 0.7, 0.4)
    return svg


def water_tank(broken):
    svg = Svg(34, 54)
    legs = ("#7F7468", "#5F564C") if broken else ("#9AA4AE", "#7F8A8C")
    svg.shadow(17, 53, 15, 1)
    for x in (4, 28):
        svg.rect(x, 30, 2.2, 24, legs)
    svg.line("M6 34 L28 50 M28 34 L6 50", legs[1], 1.0)
    tank = ("#A8A098", "#8A8178") if broken else ("#DCE6EE", "#A9B8C6")
    svg.rect(1, 4, 32, 27, tank, rx=4)
    svg.ellipse(17, 4.5, 16, 3, ("#EEF4F8", "#C9D6DF") if not broken else ("#B8B0A6", "#9A9088"))
    for y in (11, 18, 25):
        svg.rect(1, y, 32, 0.8, "#000000", opacity=0.1)
    svg.rect(15, 0, 4, 3, legs, rx=0.6)
    if broken:
        for x, y in ((6, 14), (24, 22), (12, 27)):
            svg.circle(x, y, 2.2, "#A0603A", 0.6)
        svg.ellipse(30, 33, 0.8, 1.2, "#7CC4EE", 0.9)
        svg.ellipse(30, 37, 0.7, 1.0, "#7CC4EE", 0.9)
        svg.crack(10, 10, 1.0)
    else:
        svg.shine(5, 7, 3, 22, 0.45)
    return svg


def cooler(broken):
    svg = Svg(38, 30)
    box = ("#A8A098", "#8A8178") if broken else ("#D8E6EE", "#A9C0D0")
    svg.rect(0, 4, 30, 26, box, rx=1.5)
    svg.rect(28, 0, 10, 9, box, rx=1)
    svg.rect(26, 1.5, 3, 6, box[1])
    for y in range(8, 27, 3):
        svg.rect(3, y, 24, 1.4, "#000000", opacity=0.15)
    svg.rect(0, 4, 30, 2, "#FFFFFF", opacity=0.3)
    if broken:
        svg.shape("M4 12 L14 10 L12 22 L5 20 Z", "#6F6358", 0.6)
        for x, y in ((20, 14), (8, 26), (25, 24)):
            svg.circle(x, y, 2, "#A0603A", 0.6)
        svg.crack(18, 18, 1.0)
    else:
        svg.shine(2, 5, 1.4, 22, 0.4)
        svg.circle(33, 4.5, 1.2, "#5AB3A8")
    return svg


def clothesline(palette, old):
    svg = Svg(70, 44)
    pole = OLD_WOOD if old else WOOD
    svg.rect(0, 0, 2.2, 44, pole, rx=0.8)
    svg.rect(67.8, 0, 2.2, 44, pole, rx=0.8)
    sag = 12 if old else 6
    svg.line("M2 3 Q35 %d 68 3" % (3 + 2 * sag), "#E8E0D4" if not old else "#9A9088", 0.6)
    if old:
        svg.shape("M18 9 l8 1 l-1 10 l-6 -2 Z", ("#A89A8A", "#8C7E70"))
        svg.shape("M44 10 l6 -0.6 l1 6 l-7 1 Z", ("#A89A8A", "#8C7E70"))
        svg.dust(16, 10, 38, 10, 4, 47)
        return svg
    sets = {
        0: [(6, CORAL, "shirt"), (22, BLUE, "towel"), (36, SUN, "shirt"), (52, GREEN, "towel")],
        1: [(6, BLUE, "towel"), (20, ("#FFFFFF", "#E8E4EE"), "towel"), (34, BLUE, "towel"), (50, CORAL, "shirt")],
        2: [(6, LILAC, "dress"), (22, SUN, "shirt"), (38, GREEN, "dress"), (54, CORAL, "towel")],
    }[palette]

    def hang_y(x):
        t = x / 70.0
        return 3 + 4 * t * (1 - t) * sag * 2 / 2 + 1

    for x, colour, kind in sets:
        y = hang_y(x + 6)
        if kind == "shirt":
            svg.shape("M%.1f %.1f l4 0 l2 2 l2 -2 l4 0 l2 4 l-3 1 l0 9 l-10 0 l0 -9 l-3 -1 Z" % (x, y), colour)
        elif kind == "towel":
            svg.rect(x + 1, y, 10, 14, colour, rx=0.6)
            svg.rect(x + 1, y + 10, 10, 1.4, "#FFFFFF", opacity=0.6)
        else:
            svg.shape("M%.1f %.1f l8 0 l4 16 l-16 0 Z" % (x + 2, y), colour)
        svg.rect(x + 3, y - 1, 1.2, 2.4, "#F2C14E")
        svg.rect(x + 9, y - 1, 1.2, 2.4, "#F2C14E")
    return svg


def telescope(palette, old):
    svg = Svg(22, 36)
    svg.shadow(11, 35, 9, 1)
    legs = "#7F7468" if old else "#4A5568"
    svg.line("M11 20 L3 35 M11 20 L19 35 M11 20 L11 35", legs, 1.2)
    tube = ("#A89A8A", "#8C7E70") if old else palette
    svg.shape("M2 14 L18 4 L20 8 L4 18 Z", tube)
    svg.shape("M17 3 L21 1 L23 6 L19.5 8.4 Z", tube)
    svg.circle(11, 11, 2, "#4A5568" if not old else "#6E6052")
    if old:
        svg.crack(8, 11, 0.6)
        svg.line("M20 2 l1.4 3", "#6F6358", 0.6)
        svg.dust(4, 6, 14, 10, 3, 53, 0.6)
    else:
        svg.rect(6, 11, 8, 1, GOLD, opacity=0.9)
        svg.shine(5, 12.6, 10, 0.7, 0.4)
    return svg


def string_lights(palette, old):
    svg = Svg(170, 20)
    wire = "#5E5048"
    svg.line("M0 2 Q85 20 170 2", wire, 0.6)
    count = 15
    for i in range(count):
        t = (i + 0.5) / count
        x = 170 * t
        y = 2 + 4 * t * (1 - t) * 16 / 2 * 1.0 + 0.6
        if old:
            if i % 4 == 1:
                svg.line("M%.1f %.1f l-1 4" % (x, y), wire, 0.5)
                continue
            svg.ellipse(x, y + 2.2, 1.3, 1.8, "#A8A098")
            continue
        if palette == 2:
            colour = [CORAL[0], SUN[0], BLUE[0], GREEN[0]][i % 4]
            svg.rect(x - 2.2, y + 0.6, 4.4, 5, colour, rx=2)
            svg.rect(x - 2.2, y + 2.6, 4.4, 0.6, "#FFFFFF", opacity=0.6)
            continue
        colour = "#FFE7A0" if palette == 0 else [CORAL[0], SUN[0], BLUE[0], GREEN[0], PINK][i % 5]
        svg.circle(x, y + 2.2, 3.2, colour, 0.3)
        svg.ellipse(x, y + 2.2, 1.3, 1.8, colour)
        svg.circle(x - 0.4, y + 1.6, 0.5, "#FFFFFF", 0.8)
    return svg


def roof_seat(palette, old):
    svg = Svg(32, 24)
    svg.shadow(16, 23, 15, 1)
    wood = OLD_WOOD if old else WOOD
    svg.rect(1, 0, 30, 3, wood, rx=1)
    svg.rect(1, 4.5, 30, 3, wood, rx=1)
    svg.rect(2, 0, 2.4, 24, wood, rx=0.8)
    svg.rect(27.6, 0, 2.4, 24, wood, rx=0.8)
    svg.rect(0, 12, 32, 3, wood, rx=1)
    if old:
        svg.shape("M10 12 L16 12 L14 15 L8 15 Z", "#5A4A3C")
        svg.crack(20, 1, 0.7)
        svg.dust(2, 2, 28, 12, 4, 59)
        return svg
    svg.rect(4, 8.6, 24, 4, palette, rx=1.6)
    svg.rect(6, 3, 8, 6, palette, rx=2)
    svg.rect(6.6, 5.4, 6.8, 0.6, "#FFFFFF", opacity=0.6)
    svg.shine(4, 9, 22, 0.8, 0.35)
    return svg


def sunshade(palette, old):
    svg = Svg(44, 52)
    pole = "#7F7468" if old else "#D7DEE6"
    svg.rect(21, 8, 2, 44, pole)
    svg.rect(16, 50, 12, 2, pole, rx=0.6)
    if old:
        svg.shape("M2 16 Q22 -2 42 16 L36 14 L30 18 L24 13 L12 18 L8 14 Z", ("#A89A8A", "#8C7E70"))
        svg.line("M14 15 L20 8", "#6F5E4E", 0.6)
        svg.dust(8, 6, 28, 8, 3, 67)
        return svg
    svg.shape("M1 16 Q22 -4 43 16 Z", palette)
    for i in range(0, 6, 2):
        x0 = 1 + i * 7
        svg.shape("M%.1f 16 Q%.1f 6 22 1 Q%.1f 7 %.1f 16 Z" % (x0, x0 + 2, x0 + 7, x0 + 7), "#FFFFFF", 0.75)
    for i in range(6):
        svg.circle(4.5 + i * 7, 16.2, 1.6, palette[1] if i % 2 else "#FFFFFF")
    svg.circle(22, 1, 1.4, GOLD)
    return svg


def roof_plants(palette, old):
    svg = Svg(40, 20)
    for i, x in enumerate((2, 15, 28)):
        pot = ("#B0A08E", "#948472") if old else {0: ("#E0734F", "#B94E33"), 1: ("#F4F7FA", "#D7DEE6"),
                                                  2: ("#6FB7E8", "#4A92C9")}[palette]
        svg.shape("M%d 11 L%d 11 L%d 20 L%d 20 Z" % (x, x + 10, x + 8.6, x + 1.4), pot)
        svg.rect(x - 0.6, 10, 11.2, 2.2, pot, rx=0.8)
        if old:
            svg.line("M%d 10 l-1 -5 M%d 10 l2 -6" % (x + 4, x + 6), "#8E8A5A", 0.8, 0.9)
            continue
        if palette == 1:
            # Cactus.
            svg.rect(x + 3.4, 1.5, 3.2, 9, ("#6BB04F", "#4E9A45"), rx=1.6)
            svg.rect(x + 1, 4, 2.4, 4, ("#6BB04F", "#4E9A45"), rx=1.2)
            svg.circle(x + 5, 1.6, 1.2, PINK)
        else:
            for dx in (1.5, 5, 8.5):
                svg.ellipse(x + dx, 6, 1.8, 3.2, "#66B055")
                svg.ellipse(x + dx + 0.6, 3, 1.4, 2.2, "#8FD17A")
            if palette == 2:
                svg.circle(x + 5, 2.2, 1.5, GOLD)
    return svg


repair("RoofsGround", roofs_ground)
repair("RoofsDoor", roofs_door)
repair("Railing", railing)
repair("WaterTank", water_tank)
repair("Cooler", cooler)
looks("Clothesline", clothesline, [0, 1, 2])
looks("Telescope", telescope, [WHITE, ("#3C5484", "#2A3C64"), CORAL])
looks("StringLights", string_lights, [0, 1, 2])
looks("RoofSeat", roof_seat, SOFT)
looks("Sunshade", sunshade, [CORAL, BLUE, GREEN])
looks("RoofPlants", roof_plants, [0, 1, 2])


# ---------------------------------------------------------------------------------------------
# Covers: planks with a warning tape and a badge, like the first chapter's.


def cover(width, height, icon):
    svg = Svg(width, height)
    svg.rect(0, 0, width, height, ("#F3DDBC", "#E2C29A"), rx=2)
    y, row = 1, 0
    while y < height:
        svg.rect(0, y, width, 20, ("#D9A66B", "#B9834A"), rx=2)
        x0 = 10 if row % 2 == 0 else 40
        for x in range(x0, width, 60):
            svg.circle(x, y + 4, 1.1, "#7A5238")
            svg.circle(x, y + 16, 1.1, "#7A5238")
        y += 22
        row += 1
    a, b = height * 0.1, height * 0.85
    svg.line("M0 %.1f L%.1f %.1f" % (a, width, b), "#E8C35A", 9, 1, "butt")
    svg.line("M0 %.1f L%.1f %.1f" % (b, width, a), "#E8C35A", 9, 1, "butt")
    steps = int(width / 11.7)
    for i in range(steps):
        x = i * 11.7
        y = a + (b - a) * x / width - 4
        svg.line("M%.1f %.1f l8 8" % (x, y), "#3A3A3A", 2.4, 0.8, "butt")
    cx, cy = width / 2, height / 2
    svg.circle(cx, cy, 17, svg.radial("#FFF6DF", "#F2DDB0"), stroke="#C58A4A", width=2)
    icon(svg, cx, cy)
    return svg


def tree_icon(svg, cx, cy):
    svg.rect(cx - 1.6, cy + 1, 3.2, 9, "#8E5A32", rx=1)
    for dx, dy, r in ((-5, -1, 5.5), (5, -1, 5.5), (0, -6, 6.5)):
        svg.circle(cx + dx, cy + dy, r, "#C58A4A", stroke="#8E5A32", width=2.0)


def bed_icon(svg, cx, cy):
    svg.rect(cx - 10, cy - 1, 20, 6, "#C58A4A", rx=1.5)
    svg.rect(cx - 10, cy - 7, 3, 14, "#8E5A32", rx=1)
    svg.rect(cx - 6, cy - 4, 6, 3.4, "#8E5A32", rx=1.5)


def star_icon(svg, cx, cy):
    svg.shape("M%.1f %.1f l2.9 6.2 l6.8 0.8 l-5 4.6 l1.4 6.7 l-6.1 -3.4 l-6.1 3.4 l1.4 -6.7 l-5 -4.6 l6.8 -0.8 Z" %
              (cx, cy - 10), "#C58A4A", stroke="#8E5A32", width=2.0)


pictures[("covers", "cover_yard")] = lambda: cover(310, 160, tree_icon)
pictures[("covers", "cover_upstairs")] = lambda: cover(234, 95, bed_icon)
pictures[("covers", "cover_roof")] = lambda: cover(244, 106, star_icon)


# ---------------------------------------------------------------------------------------------
# Backdrops. The first chapter's house_shell.svg spans x -13..13, y -26..26 with a sky from
# #8FD3F4 (top) to #FFE7C4 (bottom); these continue it, so no seam shows where they meet.

SKY_TOP, SKY_BOTTOM = "#8FD3F4", "#FFE7C4"
HIGH_SKY = "#6FC2EE"


def old_sky(y):
    """The first chapter's sky colour at world height y."""
    return mix(SKY_TOP, SKY_BOTTOM, (26 - y) / 52.0)


def sky_stops(top, bottom):
    """Gradient stops for the sky between world heights top and bottom."""
    stops = []
    span = top - bottom
    for y in (top, 26, bottom):
        if y > top or y < bottom:
            continue
        colour = old_sky(y) if y <= 26 else mix(HIGH_SKY, SKY_TOP, (46 - y) / 20.0)
        stops.append(((top - y) / span, colour))
    return stops


def cloud(svg, x, y, s=1.0):
    svg.ellipse(x, y, 22 * s, 8 * s, "#FFFFFF", 0.9)
    svg.circle(x + 6 * s, y - 6 * s, 10 * s, "#FFFFFF", 0.9)


@picture("backdrop", "upper_shell")
def upper_shell():
    # x -13..13, y 21.5..46: the upstairs floor, the roof deck and its stair hut.
    svg = Svg(260, 245)
    svg.rect(0, 0, 260, 245, svg.gradient_stops(sky_stops(46, 21.5)))
    svg.circle(200, 40, 26, "#FFF3B0", 0.6)
    svg.circle(200, 40, 16, "#FFF6C8")
    cloud(svg, 100, 30, 0.9)
    cloud(svg, 235, 95, 0.6)
    cloud(svg, 20, 110, 0.5)
    # Walls of the upper floor, with the wood beams like the floors below.
    svg.rect(10, 135, 240, 110, ("#F6DDB9", "#F3D9B5"))
    svg.rect(15, 145, 230, 90, "#EED9BC")
    svg.hrect(10, 135, 5, 110, "#D9B68A", "#C49A6C")
    svg.hrect(245, 135, 5, 110, "#D9B68A", "#C49A6C")
    svg.rect(8, 235, 244, 10, ("#A8764A", "#7E5330"), rx=1.5)
    svg.rect(8, 135, 244, 10, ("#A8764A", "#7E5330"), rx=1.5)
    # The stair hut on the roof, with its flat top.
    svg.rect(10, 65, 50, 70, ("#F6DDB9", "#EBCB9F"))
    svg.hrect(10, 65, 4, 70, "#D9B68A", "#C49A6C")
    svg.rect(7, 62, 56, 5, ("#A8764A", "#7E5330"), rx=1.5)
    return svg


def mountains(svg, left):
    """The Alborz far behind the yard wall; left is the picture's world x at its edge."""
    def px(x):
        return (x - left) * 10

    base = 232  # below the wall's top (world -12.6), so the wall hides the foot
    ridge = [(-43, -10.2), (-40, -8.6), (-37, -7.5), (-33.5, -8.8), (-29.5, -4.6), (-27, -6.0), (-24, -5.2), (-21, -8.4),
             (-18.5, -10.0), (-16, -12.4)]
    d = "M%.1f %.1f " % (px(-43), base) + " ".join("L%.1f %.1f" % (px(x), (10 - y) * 10) for x, y in ridge)
    d += " L%.1f %.1f Z" % (px(-16), base)
    svg.shape(d, ("#A9BFD6", "#C7D3DE"), 0.9)
    # Snow on the highest peak, following its slopes.
    snow = [(-30.5, -5.65), (-29.5, -4.6), (-28.5, -5.16), (-28.9, -5.5), (-29.4, -5.2), (-29.9, -5.6)]
    svg.shape("M" + " L".join("%.1f %.1f" % (px(x), (10 - y) * 10) for x, y in snow) + " Z", "#FFFFFF", 0.95)


def tower(svg, x):
    """A tall tower far away over the mountains: a slim shaft, a round head, a mast."""
    colour = ("#A9BCCE", "#B8C8D6")
    svg.shape("M%.1f 232 L%.1f 120 L%.1f 120 L%.1f 232 Z" % (x - 7, x - 2, x + 2, x + 7), colour)
    svg.ellipse(x, 118, 12, 5, ("#9FB3C6", "#AEC0D0"))
    svg.rect(x - 7, 104, 14, 10, ("#9FB3C6", "#AEC0D0"), rx=4)
    svg.rect(x - 3, 96, 6, 9, "#A9BCCE", rx=1.5)
    svg.rect(x - 0.8, 40, 1.6, 57, "#A9BCCE")
    svg.circle(x, 40, 1.4, "#E46B8A", 0.8)


@picture("backdrop", "yard_shell")
def yard_shell():
    # x -43..-12, y -26..10: sky, the mountains and a tower far away, the grass in front.
    svg = Svg(310, 360)
    svg.rect(0, 0, 310, 360, svg.gradient_stops(sky_stops(10, -26)))
    cloud(svg, 60, 40, 0.8)
    cloud(svg, 250, 100, 0.6)
    mountains(svg, -43)
    tower(svg, 105)
    # The same hill as the first chapter's, running on from the house.
    svg.ellipse(350, 340, 150, 40, "#8CCB6A")
    svg.ellipse(140, 348, 140, 38, "#7BBE5C")
    svg.rect(0, 312, 310, 48, ("#7DBF5E", "#5FA446"))
    for x in range(8, 310, 26):
        svg.circle(x, 316, 9, "#5DA544")
    return svg


@picture("backdrop", "sky_left")
def sky_left():
    # x -43..-13, y 10..46: the sky above the yard.
    svg = Svg(300, 360)
    svg.rect(0, 0, 300, 360, svg.gradient_stops(sky_stops(46, 10)))
    cloud(svg, 210, 70, 0.9)
    cloud(svg, 60, 190, 0.7)
    cloud(svg, 240, 280, 0.5)
    return svg


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "house")
    for (folder, name), draw in sorted(pictures.items()):
        os.makedirs(os.path.join(target, folder), exist_ok=True)
        with open(os.path.join(target, folder, name + ".svg"), "w") as out:
            out.write(draw().text())
    print("chapter_two: %d pictures" % len(pictures))


if __name__ == "__main__":
    main()
