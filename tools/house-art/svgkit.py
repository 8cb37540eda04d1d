"""A few shapes in the house pictures' style: flat fills with a top-to-bottom gradient, a soft
shadow under what stands on the floor, white highlights, thin dark cracks and dust on what is
old. One world unit is 10 user units."""

import random


class Svg:
    def __init__(self, width, height, scale=1.0):
        """Drawn in width x height user units; written scale times that size."""
        self.width, self.height, self.scale = width, height, scale
        self.defs, self.body = [], []

    def _gradient(self, top, bottom, horizontal=False):
        gid = "g%d" % (len(self.defs) + 1)
        x2, y2 = ("1", "0") if horizontal else ("0", "1")
        self.defs.append(
            '  <linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, x2, y2, top, bottom))
        return "url(#%s)" % gid

    def gradient_stops(self, stops):
        """A vertical gradient through (offset, colour) stops."""
        gid = "g%d" % (len(self.defs) + 1)
        inner = "".join('<stop offset="%.4f" stop-color="%s"/>' % (o, c) for o, c in stops)
        self.defs.append('  <linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, inner))
        return "url(#%s)" % gid

    def radial(self, inner, outer):
        gid = "g%d" % (len(self.defs) + 1)
        self.defs.append('  <radialGradient id="%s"><stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                         '</radialGradient>' % (gid, inner, outer))
        return "url(#%s)" % gid

    def fill(self, colour):
        """A colour, or a (top, bottom) pair for a vertical gradient."""
        if isinstance(colour, tuple):
            return self._gradient(colour[0], colour[1])
        return colour

    def rect(self, x, y, w, h, colour, rx=0, opacity=None):
        op = "" if opacity is None else ' opacity="%s"' % opacity
        self.body.append('  <rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"%s/>' %
                         (x, y, w, h, rx, self.fill(colour), op))

    def hrect(self, x, y, w, h, left, right, rx=0):
        """A rectangle lit from one side."""
        self.body.append('  <rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" fill="%s"/>' %
                         (x, y, w, h, rx, self._gradient(left, right, horizontal=True)))

    def circle(self, cx, cy, r, colour, opacity=1, stroke=None, width=1.0):
        st = "" if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, width)
        self.body.append('  <circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s" opacity="%s"%s/>' %
                         (cx, cy, r, self.fill(colour), opacity, st))

    def ellipse(self, cx, cy, rx, ry, colour, opacity=1):
        self.body.append('  <ellipse cx="%.2f" cy="%.2f" rx="%.2f" ry="%.2f" fill="%s" opacity="%s"/>' %
                         (cx, cy, rx, ry, self.fill(colour), opacity))

    def shape(self, d, colour, opacity=1, stroke=None, width=1.0):
        st = "" if stroke is None else ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, width)
        self.body.append('  <path d="%s" fill="%s" opacity="%s"%s/>' % (d, self.fill(colour), opacity, st))

    def line(self, d, colour, width=1.0, opacity=1, cap="round"):
        self.body.append('  <path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                         'stroke-linejoin="round" opacity="%s"/>' % (d, colour, round(width, 2), cap, opacity))

    # What old things have.
    def shadow(self, cx, cy, rx, ry=1.8):
        self.ellipse(cx, cy, rx, ry, "#5A3A22", 0.18)

    def crack(self, x, y, scale=1.0, colour="#6B4A34"):
        s = scale
        self.line("M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f M%.1f %.1f l%.1f %.1f" %
                  (x, y, 3 * s, 4 * s, -2 * s, 3 * s, 4 * s, 5 * s, x + 1 * s, y + 4 * s, -3 * s, 2 * s),
                  colour, 0.7 * s, 0.8)

    def dust(self, x, y, w, h, count, seed, big=1.0):
        rng = random.Random(seed)
        for _ in range(count):
            self.circle(x + rng.random() * w, y + rng.random() * h, (0.7 + rng.random() * 1.2) * big, "#8A7560", 0.25)

    def patch(self, x, y, w, h):
        self.rect(x, y, w, h, "#A8977F", rx=1, opacity=0.7)

    def shine(self, x, y, w, h, opacity=0.25, rx=1):
        self.rect(x, y, w, h, "#FFFFFF", rx=rx, opacity=opacity)

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">' %
               (self.width * self.scale, self.height * self.scale, self.width, self.height)]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(x + (y - x) * t) for x, y in zip(pa, pb))
