from lib import *
from art_biz import smoke, lantern, lit_window

EMP = P["parchment_dim"]   # hired hands have no slave-type colour: parchment accent
TECH = P["gold"]


# ---- enterprises ----------------------------------------------------------

def farm():
    b = '<path d="M 6 170 Q 70 150 130 162 Q 190 150 250 164 L 250 200 L 6 200 Z" fill="%s"/>' % P["leaf_dark"]
    b += ground(196, "#4e5a26")
    # silo
    b += '<rect x="150" y="100" width="36" height="100" fill="%s" %s/>' % (P["iron"], ol(4))
    b += '<path d="M 150 102 Q 168 72 186 102 Z" fill="%s" %s/>' % (P["iron_dark"], ol(4))
    for y in (124, 150, 176):
        b += '<path d="M 152 %d L 184 %d" stroke="%s" stroke-width="3"/>' % (y, y, P["iron_dark"])
    # barn with a gambrel roof
    barn = "M 52 200 L 52 132 L 66 106 L 100 90 L 134 106 L 148 132 L 148 200 Z"
    b += '<path d="%s" fill="%s" %s/>' % (barn, P["brick"], ol(4))
    b += '<path d="M 46 134 L 66 104 L 100 86 L 134 104 L 154 134" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"/>' % P["walnut_dark"]
    b += '<rect x="78" y="146" width="44" height="54" fill="%s" %s/>' % (P["brick_dark"], ol(3))
    b += '<path d="M 78 146 L 122 200 M 122 146 L 78 200 M 100 146 L 100 200" stroke="%s" stroke-width="4"/>' % P["parchment"]
    b += '<rect x="78" y="146" width="44" height="54" fill="none" stroke="%s" stroke-width="4"/>' % P["parchment"]
    b += lit_window_local(90, 110, 20, 18)
    # hay bale and fence
    b += '<ellipse cx="206" cy="206" rx="22" ry="16" fill="%s" %s/>' % ("#d9b45a", ol(3))
    b += '<path d="M 192 200 Q 206 194 220 200 M 190 210 Q 206 204 222 210" fill="none" stroke="%s" stroke-width="2"/>' % P["gold_dark"]
    for x in range(22, 240, 26):
        b += '<rect x="%d" y="206" width="7" height="30" fill="%s" %s/>' % (x, P["wood_light"], ol(2.5))
    b += '<path d="M 18 214 L 238 214 M 18 228 L 238 228" stroke="%s" stroke-width="5"/>' % P["wood"]
    return tile(b, EMP, SKY_DUSK)


def lit_window_local(x, y, w, h):
    return ('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" %s/>' % (x, y, w, h, P["lamp"], ol(3)) +
            '<path d="M %s %d L %s %d" stroke="%s" stroke-width="3"/>' % (f(x + w / 2.0), y, f(x + w / 2.0), y + h, P["walnut_dark"]))


def log_end(cx, cy, r):
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" %s/>' % (f(cx), f(cy), f(r), P["leather"], ol(3.5)) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r - 4), P["wood_light"]) +
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="2"/>' % (f(cx), f(cy), f(r * 0.55), P["wood"]) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r * 0.18), P["wood"]))


def sawmill():
    b = glow(128, 120, 120, "lamp", op=0.3)
    b += ground(204, "#3a2c1e")
    b += shadow(128, 214, 104, 8, 0.5)
    for cx, cy in ((48, 186), (84, 186), (120, 186), (66, 152), (102, 152), (84, 118)):
        b += log_end(cx, cy, 18)
    # saw blade in its bench
    teeth = star_pts(184, 170, 50, 42, 22, 0)
    b += '<polygon points="%s" fill="%s" %s/>' % (poly(teeth), P["iron"], ol(3.5))
    b += '<circle cx="184" cy="170" r="30" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>' % P["iron_light"]
    b += '<circle cx="184" cy="170" r="10" fill="%s" %s/>' % (P["gold"], ol(3))
    b += '<rect x="136" y="170" width="98" height="14" rx="2" fill="%s" %s/>' % (P["wood"], ol(3.5))
    b += '<rect x="146" y="184" width="78" height="30" fill="%s" %s/>' % (P["iron_dark"], ol(3.5))
    b += '<rect x="140" y="158" width="60" height="12" fill="%s" %s/>' % (P["wood_light"], ol(3))
    for x, y in ((218, 150), (226, 160), (214, 140), (232, 148)):
        b += '<circle cx="%d" cy="%d" r="2.5" fill="%s"/>' % (x, y, P["wood_light"])
    return tile(b, EMP)


def shipyard():
    b = '<rect x="6" y="150" width="244" height="50" fill="#23384a"/>'
    for y, x0 in ((160, 30), (172, 150), (184, 60)):
        b += '<path d="M %d %d q 10 -4 20 0 q 10 4 20 0" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % (x0, y, P["workers_light"])
    b += ground(198, P["earth"])
    # masts, bare while the hull is built
    for x, top in ((104, 46), (152, 60)):
        b += '<rect x="%d" y="%d" width="7" height="%d" fill="%s" %s/>' % (x - 3, top, 140 - top, P["wood"], ol(3))
        b += '<rect x="%d" y="%d" width="50" height="6" rx="2" fill="%s" %s/>' % (x - 25, top + 14, P["wood"], ol(2.5))
    b += '<path d="M 107 48 L 204 122 M 107 60 L 46 130" stroke="%s" stroke-width="1.8"/>' % P["parchment_dim"]
    # stocks under the hull
    for x in (70, 110, 150, 190):
        b += '<path d="M %d 176 L %d 204 M %d 176 L %d 204" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (x, x - 14, x, x + 14, INK)
        b += '<path d="M %d 176 L %d 204 M %d 176 L %d 204" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (x, x - 14, x, x + 14, P["wood_light"])
    hull = "M 40 132 L 196 132 L 226 118 L 212 156 Q 184 184 124 184 Q 70 184 50 164 Z"
    b += '<path d="%s" fill="%s" %s/>' % (hull, P["wood"], ol(4))
    for y in (146, 160, 172):
        b += '<path d="M 46 %d Q 130 %d 214 %d" fill="none" stroke="%s" stroke-width="2.5"/>' % (y, y + 8, y - 12, P["walnut_dark"])
    b += '<path d="M 40 132 L 196 132 L 226 118" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % P["gold_dark"]
    # unplanked ribs near the stern
    for x in (62, 74, 86):
        b += '<path d="M %d 134 L %d 174" stroke="%s" stroke-width="4"/>' % (x, x + 2, P["walnut_dark"])
    # planks stacked ready on the slip
    for i, y in enumerate((224, 214, 204)):
        b += '<rect x="%d" y="%d" width="%d" height="10" rx="2" fill="%s" %s/>' % (26 + i * 6, y, 64 - i * 12, P["wood_light"] if i % 2 else P["wood"], ol(2.5))
    return tile(b, EMP, SKY_DUSK)


def factory():
    b = smoke([(197, 44, 12, 0.5), (214, 32, 9, 0.4), (168, 62, 10, 0.5), (182, 50, 8, 0.4), (140, 80, 9, 0.45), (152, 70, 7, 0.35)])
    b += ground(204, "#2f261c")
    for x, top, wd in ((186, 56, 22), (158, 74, 18), (130, 92, 16)):
        b += '<rect x="%d" y="%d" width="%d" height="%d" fill="%s" %s/>' % (x, top, wd, 206 - top, P["brick_dark"], ol(3))
        b += '<rect x="%d" y="%d" width="%d" height="8" fill="%s" %s/>' % (x - 3, top, wd + 6, P["stone_dark"], ol(3))
    b += '<rect x="30" y="124" width="196" height="82" fill="%s" %s/>' % (P["brick"], ol(4))
    b += '<polygon points="30,124 30,104 62,124 62,104 94,124 94,104 126,124" fill="%s" %s/>' % (P["walnut_dark"], ol(3.5))
    b += '<rect x="126" y="112" width="100" height="12" fill="%s" %s/>' % (P["walnut_dark"], ol(3.5))
    for row in (136, 164):
        for x in range(96, 220, 22):
            b += '<rect x="%d" y="%d" width="14" height="18" fill="%s" %s/>' % (x, row, P["lamp"], ol(2.5))
    b += glow(160, 170, 60, "fg", op=0.25)
    b += gear(62, 186, 40, 31, 11, P["gold"], hole=11, w=4, hub=P["gold_dark"])
    return tile(b, EMP, SKY_DUSK)


def jewelry():
    b = glow(128, 110, 110, "lamp", op=0.4)
    b += shadow(128, 214, 92, 10, 0.55)
    cushion = "M 36 176 C 30 150 54 138 128 140 C 202 138 226 150 220 176 C 226 202 202 214 128 212 C 54 214 30 202 36 176 Z"
    b += '<path d="%s" fill="%s" %s/>' % (cushion, "#2f5f5a", ol(4))
    b += '<path d="M 52 160 C 90 150 166 150 204 160" fill="none" stroke="#4f8a82" stroke-width="5" stroke-linecap="round"/>'
    for x, y in ((36, 176), (220, 176)):
        b += '<circle cx="%d" cy="%d" r="7" fill="%s" %s/>' % (x, y, P["gold"], ol(2.5))
        b += '<path d="M %d %d L %d %d" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (x, y + 6, x + (6 if x < 128 else -6), y + 22, P["gold"])
    # pearls draped in front
    for i in range(13):
        t = i / 12.0
        x = 60 + 136 * t
        y = 186 + 18 * math.sin(math.pi * t)
        b += '<circle cx="%s" cy="%s" r="5.5" fill="%s" %s/>' % (f(x), f(y), P["parchment"], ol(2))
    # ring with a stone
    b += '<ellipse cx="128" cy="140" rx="46" ry="22" fill="none" stroke="%s" stroke-width="18"/>' % INK
    b += '<ellipse cx="128" cy="140" rx="46" ry="22" fill="none" stroke="%s" stroke-width="11"/>' % P["gold"]
    b += '<path d="M 90 130 Q 128 112 166 130" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["gold_light"]
    b += '<path d="M 114 118 L 118 102 L 138 102 L 142 118 Z" fill="%s" %s/>' % (P["gold_dark"], ol(3))
    b += gem(128, 76, 1.0)
    b += sparkle(186, 60, 12) + sparkle(72, 84, 8) + sparkle(160, 36, 7)
    return tile(b, EMP)


def gem(cx, cy, s, w=3.5):
    """A cut stone seen from the side, centred on its girdle."""
    g = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(s))
    g += '<polygon points="-40,-2 -22,-24 22,-24 40,-2 0,40" fill="%s" %s/>' % (P["diamond"], ol(w / s))
    g += '<polygon points="-22,-24 -8,-2 -40,-2" fill="%s"/>' % P["diamond_light"]
    g += '<polygon points="-8,-2 8,-2 0,40" fill="%s"/>' % P["diamond_light"]
    g += '<polygon points="22,-24 40,-2 8,-2" fill="%s"/>' % P["diamond_dark"]
    g += '<polygon points="8,-2 40,-2 0,40" fill="%s"/>' % P["diamond_dark"]
    g += '<path d="M -40 -2 L 40 -2 M -22 -24 L -8 -2 L 0 40 L 8 -2 L 22 -24 M -8 -2 L 0 -24 L 8 -2" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" opacity="0.7"/>' % (P["diamond_dark"], f(2 / s))
    g += '<polygon points="-40,-2 -22,-24 22,-24 40,-2 0,40" fill="none" %s/>' % ol(w / s)
    return g + '</g>'


# ---- research -------------------------------------------------------------

def monopoly():
    b = glow(120, 120, 110, "lamp", op=0.3)
    b += shadow(124, 210, 80, 10, 0.5)
    cx, cy, r = 116, 124, 72
    b += defs(rad("pie", [("0%", P["gold_light"]), ("80%", P["gold"]), ("100%", P["gold_dark"])], cx="40%", cy="35%", r="70%"))
    a0, a1 = math.radians(-40), math.radians(-95)
    b += '<path d="M %d %d L %s %s A %d %d 0 1 1 %s %s Z" fill="url(#pie)" %s/>' % (
        cx, cy, f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), r, r, f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1)), ol(4))
    # the sliver left to rivals, pulled out
    ox, oy = 14 * math.cos(math.radians(-67)), 14 * math.sin(math.radians(-67))
    b += '<path d="M %s %s L %s %s A %d %d 0 0 1 %s %s Z" fill="%s" %s/>' % (
        f(cx + ox), f(cy + oy), f(cx + ox + r * math.cos(a1)), f(cy + oy + r * math.sin(a1)), r, r,
        f(cx + ox + r * math.cos(a0)), f(cy + oy + r * math.sin(a0)), P["iron"], ol(4))
    b += '<g transform="translate(%d %d) scale(0.42)">%s</g>' % (cx - 6, cy + 10, tower(P["gold_dark"]))
    b += coin_stack(196, 204, 5, 26, 8)
    return tile(b, TECH)


def advert():
    b = glow(150, 110, 110, "lamp", op=0.3)
    g = '<g transform="translate(114 112) rotate(-14) scale(0.82)">'
    # banner hangs from the tube
    g += '<path d="M -52 2 L 26 2 L 26 86 L -13 68 L -52 86 Z" fill="%s" %s/>' % (P["gladiators"], ol(4))
    g += '<path d="M -46 10 L 20 10" stroke="%s" stroke-width="4"/>' % P["gold"]
    g += '<g transform="translate(-13 38) scale(0.26)">%s</g>' % tower(P["gold"])
    g += '<path d="M -96 -4 L 40 -9 L 40 9 L -96 4 Z" fill="%s" %s/>' % (P["gold"], ol(4))
    g += '<path d="M 40 -9 C 70 -14 86 -34 94 -46 L 94 46 C 86 34 70 14 40 9 Z" fill="%s" %s/>' % (P["gold"], ol(4))
    g += '<ellipse cx="94" cy="0" rx="9" ry="46" fill="%s" %s/>' % (P["gold_dark"], ol(4))
    g += '<path d="M -90 -2 L 36 -6" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["gold_light"]
    g += '<rect x="-108" y="-8" width="14" height="16" rx="4" fill="%s" %s/>' % (P["gold_dark"], ol(3))
    for i, rr in enumerate((18, 32)):
        g += '<path d="M %d %d A %d %d 0 0 1 %d %d" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (
            104 + i * 4, -rr, rr, rr, 104 + i * 4, rr, P["gold_light"])
    g += '</g>'
    return tile(b + g, TECH)


def food():
    b = glow(128, 120, 110, "lamp", op=0.3)
    b += shadow(128, 218, 96, 10, 0.55)
    sack = "M 62 214 C 42 174 52 124 92 108 L 86 88 L 146 88 L 140 108 C 180 124 190 174 170 214 Z"
    b += '<path d="%s" fill="#b08a5a" %s/>' % (sack, ol(4))
    b += '<path d="M 86 88 C 96 72 136 72 146 88" fill="#b08a5a" %s/>' % ol(4)
    b += '<path d="M 88 106 Q 116 116 144 106" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % P["leather"]
    b += '<path d="M 80 150 Q 84 180 76 206 M 150 150 Q 146 180 154 206" fill="none" stroke="#8a6a42" stroke-width="3" opacity="0.8"/>'
    for x, y, a in ((104, 80, -20), (116, 74, 5), (128, 78, 20), (140, 84, -10), (112, 86, 40)):
        b += '<ellipse cx="%d" cy="%d" rx="4" ry="7" fill="#e6b94c" transform="rotate(%d %d %d)" %s/>' % (x, y, a, x, y, ol(1.5))
    b += '<path d="M 124 216 C 116 192 146 170 186 172 C 224 174 236 198 226 216 Z" fill="#c07a3a" %s/>' % ol(4)
    for x in (156, 178, 200):
        b += '<path d="M %d 184 Q %d 194 %d 204" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x - 6, x, x + 4, P["parchment_dim"])
    b += '<circle cx="56" cy="200" r="20" fill="#b8402e" %s/>' % ol(4)
    b += '<path d="M 48 190 Q 52 186 56 188" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["gladiators_light"]
    b += '<path d="M 56 182 L 58 172" stroke="%s" stroke-width="3"/>' % P["leather"]
    b += '<path d="M 58 176 Q 70 166 76 176 Q 66 182 58 176 Z" fill="%s" %s/>' % (P["leaf"], ol(2))
    return tile(b, TECH)


def punish():
    b = glow(128, 120, 110, "lamp", op=0.3)
    b += shadow(128, 214, 84, 10, 0.55)
    b += '<ellipse cx="128" cy="196" rx="70" ry="16" fill="%s" %s/>' % (P["walnut_dark"], ol(4))
    b += '<path d="M 58 182 L 58 196 A 70 16 0 0 0 198 196 L 198 182 Z" fill="%s" %s/>' % (P["walnut_dark"], ol(4))
    b += '<ellipse cx="128" cy="182" rx="70" ry="16" fill="%s" %s/>' % (P["wood"], ol(4))
    b += '<ellipse cx="128" cy="182" rx="50" ry="10" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>' % P["wood_light"]
    for a, r in ((-150, 86), (-120, 92), (-60, 92), (-30, 86)):
        t = math.radians(a)
        b += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
            f(128 + r * math.cos(t) * 0.9), f(170 + r * math.sin(t) * 0.4), f(128 + (r + 18) * math.cos(t) * 0.9),
            f(170 + (r + 18) * math.sin(t) * 0.4), P["gold_light"])
    g = '<g transform="translate(138 112) rotate(-34)">'
    g += '<rect x="-8" y="10" width="16" height="112" rx="6" fill="%s" %s/>' % (P["wood"], ol(4))
    g += '<circle cx="0" cy="124" r="9" fill="%s" %s/>' % (P["gold"], ol(3))
    g += '<rect x="-58" y="-26" width="116" height="48" rx="10" fill="%s" %s/>' % (P["wood_light"], ol(4))
    g += '<rect x="-58" y="-26" width="18" height="48" rx="6" fill="%s" %s/>' % (P["gold"], ol(4))
    g += '<rect x="40" y="-26" width="18" height="48" rx="6" fill="%s" %s/>' % (P["gold"], ol(4))
    g += '<path d="M -36 -14 L 36 -14" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % P["parchment"]
    g += '</g>'
    return tile(b + g, TECH)


def medal():
    b = glow(128, 130, 110, "lamp", op=0.3)
    b += '<polygon points="170,22 206,22 146,132 112,128" fill="%s" %s/>' % (P["workers"], ol(4))
    b += '<polygon points="182,22 194,22 134,130 124,130" fill="%s"/>' % P["parchment"]
    b += '<polygon points="50,22 86,22 144,128 110,132" fill="%s" %s/>' % (P["gladiators"], ol(4))
    b += '<polygon points="62,22 74,22 132,130 122,130" fill="%s"/>' % P["gold"]
    b += shadow(128, 226, 60, 7, 0.5)
    b += '<polygon points="%s" fill="%s" %s/>' % (poly(star_pts(128, 164, 62, 56, 20, -90)), P["gold_dark"], ol(4))
    b += coin(128, 164, 50, id_="md", emblem=False)
    b += star(128, 166, 30, P["gold_light"], w=3.5)
    return tile(b, TECH)


def gears():
    b = glow(128, 128, 110, "lamp", op=0.3)
    b += shadow(128, 224, 90, 9, 0.5)
    b += gear(98, 146, 66, 53, 12, P["iron"], hole=16, w=4, hub=P["iron_dark"])
    b += gear(184, 86, 42, 33, 9, P["gold"], hole=10, w=4, hub=P["gold_dark"])
    b += gear(190, 184, 32, 25, 8, P["gold_dark"], hole=8, w=4, hub=P["gold"])
    return tile(b, TECH)


def policy():
    b = glow(128, 120, 110, "lamp", op=0.3)
    b += shadow(128, 224, 90, 9, 0.5)
    b += '<rect x="52" y="52" width="152" height="140" fill="%s" %s/>' % (P["parchment"], ol(4))
    for y, x2 in ((82, 180), (98, 168), (114, 184), (130, 156), (146, 176)):
        b += '<path d="M 70 %d L %d %d" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.55"/>' % (y, x2, y, P["rule"])
    for y in (40, 182):
        b += '<rect x="40" y="%d" width="176" height="22" rx="11" fill="%s" %s/>' % (y, P["parchment_dim"], ol(4))
        b += '<rect x="30" y="%d" width="16" height="14" rx="4" fill="%s" %s/>' % (y + 4, P["wood"], ol(3))
        b += '<rect x="210" y="%d" width="16" height="14" rx="4" fill="%s" %s/>' % (y + 4, P["wood"], ol(3))
    b += '<path d="M 160 186 L 150 232 L 164 222 L 172 236 L 178 190 Z" fill="%s" %s/>' % (P["gladiators_dark"], ol(3))
    b += '<polygon points="%s" fill="%s" %s/>' % (poly(star_pts(172, 176, 30, 26, 14, -90)), "#a3322a", ol(4))
    b += '<circle cx="172" cy="176" r="19" fill="none" stroke="%s" stroke-width="3"/>' % P["gladiators_dark"]
    b += '<g transform="translate(172 176) scale(0.26)">%s</g>' % tower(P["gladiators_dark"])
    return tile(b, TECH)


def build(out):
    for i, fn in enumerate((farm, sawmill, shipyard, factory, jewelry)):
        out["ent_%d" % i] = fn()
    for i, fn in enumerate((monopoly, advert, food, punish, medal, gears, policy)):
        out["tech_%d" % i] = fn()
