from lib import *
from art_slaves import token, sword, pickaxe
from art_ent import gem

DIFF = ["easy", "medium", "hard", "impossible"]
SHIELD = "M 128 42 L 192 62 L 192 118 C 192 162 164 190 128 208 C 92 190 64 162 64 118 L 64 62 Z"


def laurel(side, col=None, dark=None):
    """A laurel branch curving up one side (side = -1 left, 1 right), around (128, 128)."""
    col = col or P["gold"]
    dark = dark or P["gold_dark"]
    out = ""
    pts = []
    for i in range(9):
        t = i / 8.0
        a = math.radians(90 + side * (18 + 118 * t))
        pts.append((128 + 80 * math.cos(a), 134 + 80 * math.sin(a), a))
    d = "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y, _ in pts)
    out += '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>' % (d, INK)
    out += '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>' % (d, dark)
    for i, (x, y, a) in enumerate(pts[1:]):
        ang = math.degrees(a) + side * 90
        for k in (-1, 1):
            out += '<ellipse cx="0" cy="-13" rx="6" ry="13" fill="%s" %s transform="translate(%s %s) rotate(%s)"/>' % (
                col, ol(2.5), f(x), f(y), f(ang + k * 38 - side * 20))
    return out


def difficulty(n):
    c = P[DIFF[n]]
    b = glow(128, 120, 110, "lamp", op=0.3)
    b += shadow(128, 228, 70, 8, 0.5)
    b += laurel(-1) + laurel(1)
    b += '<g transform="translate(128 124) scale(0.88) translate(-128 -124)">'
    b += defs(lin("sh", [("0%", c), ("100%", P["walnut_dark"])], y2="160%"))
    b += '<path d="%s" fill="url(#sh)" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % (SHIELD, INK)
    b += '<path d="%s" fill="url(#sh)" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (SHIELD, P["gold"])
    b += '<path d="M 128 56 L 180 72 L 180 116 C 180 152 158 176 128 192" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.18"/>'
    spots = {0: [(128, 122, 36)], 1: [(102, 122, 25), (154, 122, 25)],
             2: [(128, 94, 23), (100, 140, 23), (156, 140, 23)],
             3: [(128, 84, 20), (98, 122, 20), (158, 122, 20), (128, 160, 20)]}[n]
    for x, y, r in spots:
        b += star(x, y, r, P["gold_light"], w=3.5)
    b += '</g>'
    return tile(b, c)


# ---- add-ons --------------------------------------------------------------

def chaos():
    b = glow(128, 120, 110, "lamp", op=0.3)
    b += shadow(128, 212, 90, 9, 0.5)
    b += '<g transform="rotate(-5 128 128)">'
    b += '<rect x="42" y="54" width="172" height="140" rx="6" fill="%s" %s/>' % (P["parchment"], ol(4))
    for y in (82, 110, 138, 166):
        b += '<path d="M 54 %d L 202 %d" stroke="%s" stroke-width="2" opacity="0.5"/>' % (y, y, P["rule"])
    for x in (84, 126, 168):
        b += '<path d="M %d 64 L %d 184" stroke="%s" stroke-width="2" opacity="0.35"/>' % (x, x, P["rule"])
    pts = [(56, 150), (78, 96), (98, 158), (122, 78), (144, 172), (166, 92), (184, 136)]
    d = "M " + " L ".join("%d %d" % p for p in pts)
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="13" stroke-linejoin="round" stroke-linecap="round"/>' % (d, INK)
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"/>' % (d, P["gladiators"])
    b += '<polygon points="206,120 190,158 176,128" fill="%s" %s/>' % (P["gladiators"], ol(3.5))
    b += '</g>'
    b += '<g transform="rotate(-30 62 206)">%s</g>' % coin_edge(62, 206, 22, 9, 3.5)
    b += '<g transform="rotate(24 206 208)">%s</g>' % coin_edge(206, 208, 22, 9, 3.5)
    b += coin(196, 52, 22, w=3.5, id_="c1")
    b += coin(52, 60, 16, w=3, id_="c2", emblem=False)
    return tile(b, P["diamond"])


def dove():
    b = glow(128, 120, 110, "lamp", op=0.32)
    b += shadow(128, 220, 70, 8, 0.45)
    col, dark = "#f2ead6", P["parchment_dim"]
    g = '<g transform="translate(120 138) scale(0.92)">'
    # far wing, body, near wing: a bird gliding to the right
    g += '<path d="M -6 -6 C -16 -46 -2 -84 30 -104 C 32 -70 34 -40 22 -8 Z" fill="%s" %s/>' % (dark, ol(4))
    g += ('<path d="M -92 30 L -60 12 C -40 0 -10 -6 18 -4 C 34 -22 58 -26 72 -14 C 78 -8 80 -2 80 4 '
          'L 98 10 L 80 14 C 74 34 52 48 20 50 C -14 52 -44 44 -70 52 L -98 60 L -82 42 Z" fill="%s" %s/>' % (col, ol(4)))
    g += '<path d="M -30 16 C -40 -34 -34 -76 -4 -112 C 6 -98 10 -90 12 -80 C 18 -74 20 -66 20 -56 C 26 -48 28 -38 26 -28 C 32 -18 32 -6 26 6 Z" fill="%s" %s/>' % (col, ol(4))
    g += '<path d="M -20 0 C -22 -34 -14 -64 -2 -84 M -6 6 C -4 -26 2 -50 8 -66" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % dark
    g += '<circle cx="62" cy="-8" r="4" fill="%s"/>' % INK
    # olive sprig in the beak
    g += '<path d="M 90 10 C 100 24 102 40 94 56" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["leather"]
    for x, y, a in ((98, 24, 40), (90, 36, -30), (100, 44, 50), (92, 54, -20)):
        g += '<ellipse cx="0" cy="-8" rx="5" ry="10" fill="%s" %s transform="translate(%d %d) rotate(%d)"/>' % (P["leaf"], ol(2), x, y, a)
    g += '<circle cx="88" cy="48" r="5" fill="%s" %s/>' % (P["leaf_dark"], ol(2))
    g += '</g>'
    return tile(b + g, P["diamond"])


def torch(w=4):
    """Raised torch, around (0, 0): flame top near y=-100, handle down to y=100."""
    return ('<path d="M -10 -20 L 10 -20 L 6 100 L -6 100 Z" fill="%s" %s/>' % (P["wood"], ol(w)) +
            '<path d="M -2 -14 L -1 94" stroke="%s" stroke-width="3" opacity="0.7"/>' % P["wood_light"] +
            '<path d="M -26 -40 L 26 -40 L 16 -14 L -16 -14 Z" fill="%s" %s/>' % (P["iron_dark"], ol(w)) +
            '<path d="M -24 -34 L 24 -34" stroke="%s" stroke-width="3"/>' % P["iron"] +
            '<path d="M 0 -118 C 12 -96 34 -86 30 -62 C 28 -48 18 -40 0 -40 C -18 -40 -30 -50 -30 -64 '
            'C -30 -82 -14 -86 -10 -104 C -4 -94 -2 -88 0 -82 C 4 -96 2 -106 0 -118 Z" fill="%s" %s/>' % (P["flame"], ol(w)) +
            '<path d="M 2 -86 C 10 -76 18 -68 16 -58 C 14 -48 8 -44 0 -44 C -10 -44 -16 -50 -16 -58 C -16 -66 -10 -70 -6 -78 '
            'C -2 -72 0 -70 2 -66 C 4 -72 4 -80 2 -86 Z" fill="%s"/>' % P["flame_core"])


def chain_link(cx, cy, rx, ry, rot, broken=False, w=4):
    gap = ' stroke-dasharray="%s %s"' % (f(2 * math.pi * rx * 0.8), f(2 * math.pi * rx * 0.4)) if broken else ""
    body = '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"%s/>'
    return ('<g transform="translate(%s %s) rotate(%s)">' % (f(cx), f(cy), f(rot)) +
            body % (f(rx), f(ry), INK, f(14 + w), gap) + body % (f(rx), f(ry), P["iron"], "14", gap) +
            '<ellipse cx="0" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.7"/></g>' % (
                f(-ry * 0.1), f(rx * 0.85), f(ry * 0.85), P["iron_light"]))


def broken_chain(cx, cy, s=1.0):
    """Two lengths of chain with a parted link between them."""
    g = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(s))
    g += chain_link(-78, 8, 24, 14, -8) + chain_link(-40, 2, 24, 14, -8)
    g += chain_link(40, 2, 24, 14, 8) + chain_link(78, 8, 24, 14, 8)
    # the two halves of the opened link
    g += '<path d="M -16 -12 C -2 -16 4 -8 2 -2" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % INK
    g += '<path d="M -16 -12 C -2 -16 4 -8 2 -2" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % P["iron"]
    g += '<path d="M 16 16 C 2 20 -4 12 -2 6" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % INK
    g += '<path d="M 16 16 C 2 20 -4 12 -2 6" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % P["iron"]
    for a in (-60, -20, 20, 60, 120, 160, 200, 240):
        t = math.radians(a)
        g += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
            f(16 * math.cos(t)), f(2 + 16 * math.sin(t)), f(26 * math.cos(t)), f(2 + 26 * math.sin(t)), P["gold_light"])
    return g + '</g>'


def rebels():
    b = glow(128, 70, 100, "fire", color=P["flame"], op=0.45)
    b += shadow(128, 226, 70, 8, 0.45)
    b += '<g transform="translate(128 120) rotate(8) scale(0.92)">%s</g>' % torch()
    b += broken_chain(128, 206, 0.9)
    return tile(b, P["diamond"])


def crown(w=4):
    out = '<path d="M -66 24 L -74 -44 L -36 -10 L 0 -62 L 36 -10 L 74 -44 L 66 24 Z" fill="%s" %s/>' % (P["gold"], ol(w))
    out += '<path d="M -56 12 L -62 -24 M 0 -36 L 0 0 M 56 12 L 62 -24" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.9"/>' % P["gold_light"]
    out += '<rect x="-70" y="18" width="140" height="32" rx="6" fill="%s" %s/>' % (P["gold_dark"], ol(w))
    out += '<path d="M -66 26 L 66 26" stroke="%s" stroke-width="3"/>' % P["gold_light"]
    for x, c in ((-44, P["gladiators"]), (0, P["diamond"]), (44, P["workers"])):
        out += '<circle cx="%d" cy="34" r="9" fill="%s" %s/>' % (x, c, ol(3))
    for x, y in ((-74, -44), (0, -62), (74, -44)):
        out += '<circle cx="%d" cy="%d" r="9" fill="%s" %s/>' % (x, y - 6, P["parchment"], ol(3))
    return out


def emperor():
    b = glow(128, 120, 110, "lamp", op=0.4)
    b += shadow(128, 200, 86, 10, 0.5)
    b += '<path d="M 40 190 C 36 168 60 160 128 160 C 196 160 220 168 216 190 C 220 204 196 210 128 210 C 60 210 36 204 40 190 Z" fill="%s" %s/>' % (P["pleasure_dark"], ol(4))
    b += '<path d="M 58 176 C 96 168 160 168 198 176" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % P["pleasure"]
    b += '<g transform="translate(128 128) scale(1.05)">%s</g>' % crown()
    b += sparkle(204, 60, 12) + sparkle(52, 70, 9) + sparkle(170, 34, 7)
    return tile(b, P["diamond"])


def build(out):
    for n in range(4):
        out["diff_%d" % n] = difficulty(n)
    for i, fn in enumerate((chaos, dove, rebels, emperor)):
        out["mod_%d" % i] = fn()
