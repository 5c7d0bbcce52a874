"""Shared palette and drawing helpers for the Chainhold art."""
import math

P = {
    "ink": "#120d09", "ink2": "#1c140e", "outline": "#1a110b",
    "walnut_dark": "#2b1e15", "walnut": "#3e2b1e", "walnut_light": "#5c4030",
    "leather": "#7a5638", "wood": "#9a6a3c", "wood_light": "#c08a52",
    "parchment": "#e9dcb8", "parchment_dim": "#c8b58a", "rule": "#6b4e36",
    "gold": "#d9a93e", "gold_light": "#f3d27a", "gold_dark": "#94702a",
    "diamond": "#7fe0ee", "diamond_light": "#d4fbff", "diamond_dark": "#2f93ad",
    "iron": "#a7b0b8", "iron_light": "#d5dce2", "iron_dark": "#5d656d",
    "workers": "#5b93c9", "workers_light": "#8fbbe6", "workers_dark": "#2f5f8f",
    "gladiators": "#c9473c", "gladiators_light": "#e8766a", "gladiators_dark": "#84261f",
    "pleasure": "#b65aa3", "pleasure_light": "#d98cc8", "pleasure_dark": "#74346a",
    "lamp": "#ffcf70", "flame": "#ff9a2e", "flame_core": "#ffe38a",
    "leaf": "#6f8a34", "leaf_dark": "#4a5e22", "earth": "#5b4322", "stone": "#8a7a66",
    "stone_dark": "#564a3e", "brick": "#8e4a32", "brick_dark": "#5e2e20",
    "easy": "#5fb04c", "medium": "#d6b53a", "hard": "#e07b2e", "impossible": "#c8382e",
}
INK = P["outline"]


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(size, body, h=None):
    w = size
    h = size if h is None else h
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (w, h, w, h) + body + "\n</svg>\n")


def lin(id_, stops, x1="0%", y1="0%", x2="0%", y2="100%"):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, '' if op is None else ' stop-opacity="%s"' % op)
                for o, c, op in [(st + (None,))[:3] for st in stops])
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (id_, x1, y1, x2, y2, s)


def rad(id_, stops, cx="50%", cy="50%", r="50%"):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (o, c, '' if op is None else ' stop-opacity="%s"' % op)
                for o, c, op in [(st + (None,))[:3] for st in stops])
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (id_, cx, cy, r, s)


def defs(*items):
    return "<defs>" + "".join(items) + "</defs>\n"


def ol(w=4):
    return 'stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (INK, f(w))


def poly(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, R, fill, w=4, n=5, ratio=0.45, extra=""):
    return '<polygon points="%s" fill="%s" %s %s/>' % (poly(star_pts(cx, cy, R, R * ratio, n)), fill, ol(w), extra)


def gear_path(cx, cy, ro, ri, teeth, hole=0):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, rr in ((-0.30, ri), (-0.18, ro), (0.18, ro), (0.30, ri)):
            t = a + da * step * 1.6
            pts.append((cx + rr * math.cos(t), cy + rr * math.sin(t)))
    d = "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"
    if hole:
        d += " M %s %s A %s %s 0 1 0 %s %s A %s %s 0 1 0 %s %s Z" % (
            f(cx + hole), f(cy), f(hole), f(hole), f(cx - hole), f(cy), f(hole), f(hole), f(cx + hole), f(cy))
    return d


def gear(cx, cy, ro, ri, teeth, fill, hole=0, w=4, hub=None):
    s = '<path d="%s" fill="%s" fill-rule="evenodd" %s/>' % (gear_path(cx, cy, ro, ri, teeth, hole), fill, ol(w))
    if hub:
        s += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.7"/>' % (
            f(cx), f(cy), f((ri + hole) / 2 if hole else ri * 0.6), hub, f(w))
    return s


def glow(cx, cy, r, id_="glow", color=None, op=0.45):
    color = color or P["lamp"]
    return (defs(rad(id_, [("0%", color, op), ("100%", color, 0)])) +
            '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(r), id_))


def shadow(cx, cy, rx, ry, op=0.45):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#000000" opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), op)


TILE_BG = 'M 36 6 L 220 6 A 30 30 0 0 1 250 36 L 250 220 A 30 30 0 0 1 220 250 L 36 250 A 30 30 0 0 1 6 220 L 6 36 A 30 30 0 0 1 36 6 Z'


def ground(y, fill, extra=""):
    """A band from height y down to the tile's rounded bottom edge."""
    return ('<path d="M 6 %s L 250 %s L 250 220 A 30 30 0 0 1 220 250 L 36 250 A 30 30 0 0 1 6 220 Z" fill="%s" %s/>'
            % (f(y), f(y), fill, extra))


def ground_path(top, fill, extra=""):
    """top: path commands from (6, y0) rightwards ending at x=250; closed along the tile's bottom."""
    return ('<path d="M 6 %s L 250 220 A 30 30 0 0 1 220 250 L 36 250 A 30 30 0 0 1 6 220 Z" fill="%s" %s/>'
            % (top, fill, extra))


SKY_DUSK = [("0%", "#17141d"), ("45%", "#33252b"), ("70%", "#7a4a2e"), ("100%", "#8a5530")]
SKY_NIGHT = [("0%", "#0f0d15"), ("60%", "#271b26"), ("100%", "#3e2632")]


def tile(body, accent, sky=None):
    """A framed picture: walnut panel lit from above (or a sky), content, gold frame with an accent ring."""
    if sky:
        out = defs(lin("tilebg", sky))
    else:
        out = defs(rad("tilebg", [("0%", "#5a3e2b"), ("100%", "#1a120c")], cx="50%", cy="38%", r="75%"))
    out += '<path d="%s" fill="url(#tilebg)"/>\n' % TILE_BG
    out += body + "\n"
    out += ('<rect x="17" y="17" width="222" height="222" rx="21" fill="none" stroke="%s" stroke-width="3" opacity="0.85"/>'
            % accent)
    out += ('<rect x="6" y="6" width="244" height="244" rx="30" fill="none" stroke="%s" stroke-width="7"/>'
            % P["gold_dark"])
    out += ('<rect x="6" y="6" width="244" height="244" rx="30" fill="none" stroke="%s" stroke-width="2" opacity="0.7"/>'
            % P["gold_light"])
    return svg(256, out)


def crescent(cx, cy, r, dx, dy, r2, fill, extra=""):
    """Moon: the part of circle (cx, cy, r) outside circle (cx+dx, cy+dy, r2)."""
    d = math.hypot(dx, dy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    ux, uy = dx / d, dy / d
    px, py = cx + a * ux, cy + a * uy
    p1 = (px - h * uy, py + h * ux)
    p2 = (px + h * uy, py - h * ux)
    return ('<path d="M %s %s A %s %s 0 1 1 %s %s A %s %s 0 0 0 %s %s Z" fill="%s" %s/>'
            % (f(p1[0]), f(p1[1]), f(r), f(r), f(p2[0]), f(p2[1]), f(r2), f(r2), f(p1[0]), f(p1[1]), fill, extra))


def sparkle(cx, cy, r, fill=None, op=0.9):
    fill = fill or P["gold_light"]
    q = r * 0.22
    return ('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="%s" opacity="%s"/>'
            % (f(cx), f(cy - r), f(cx + q), f(cy - q), f(cx + r), f(cy), f(cx + q), f(cy + q), f(cx), f(cy + r),
               f(cx - q), f(cy + q), f(cx - r), f(cy), f(cx - q), f(cy - q), f(cx), f(cy - r), fill, op))


def coin(cx, cy, r, w=4, id_="coin", emblem=True):
    out = defs(rad(id_, [("0%", P["gold_light"]), ("70%", P["gold"]), ("100%", P["gold_dark"])], cx="38%", cy="32%", r="75%"))
    out += '<circle cx="%s" cy="%s" r="%s" fill="url(#%s)" %s/>' % (f(cx), f(cy), f(r), id_, ol(w))
    out += '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="0.9"/>' % (
        f(cx), f(cy), f(r * 0.8), P["gold_dark"], f(max(r * 0.05, 1.5)))
    if emblem:
        out += '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(cx), f(cy), f(r / 100.0), tower(P["gold_dark"]))
    return out


def tower(col):
    """The estate's keep, embossed on coins and the emblem; drawn around (0, 0) for a coin of radius 100."""
    return ('<path d="M -34 52 L -34 -22 L -44 -22 L -44 -52 L -30 -52 L -30 -40 L -16 -40 L -16 -52 L -2 -52 L -2 -40 '
            'L 12 -40 L 12 -52 L 26 -52 L 26 -40 L 40 -40 L 40 -52 L 44 -52 L 44 -22 L 34 -22 L 34 52 Z '
            'M -12 52 L -12 26 Q 0 12 12 26 L 12 52 Z M -6 -12 L 6 -12 L 6 4 L -6 4 Z" fill="%s" fill-rule="evenodd"/>'
            % col)


def coin_edge(cx, cy, rx, ry, w=4):
    """A coin seen edge-on, for stacks."""
    return ('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (f(cx), f(cy + 5), f(rx), f(ry), P["gold_dark"], ol(w)) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" %s/>' % (f(cx), f(cy), f(rx), f(ry), P["gold"], ol(w)) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="2"/>' % (
                f(cx), f(cy), f(rx * 0.7), f(ry * 0.6), P["gold_light"]))


def coin_stack(cx, base, n, rx=26, ry=8, w=4):
    return "".join(coin_edge(cx, base - i * 10, rx, ry, w) for i in range(n))
