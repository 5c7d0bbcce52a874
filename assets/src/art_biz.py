from lib import *

W, G, PL = P["workers"], P["gladiators"], P["pleasure"]


def lit_window(x, y, w, h, cross=True, frame=None):
    frame = frame or P["walnut_dark"]
    out = '<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" %s/>' % (f(x), f(y), f(w), f(h), P["lamp"], ol(3))
    if cross:
        out += '<path d="M %s %s L %s %s M %s %s L %s %s" stroke="%s" stroke-width="3"/>' % (
            f(x + w / 2), f(y), f(x + w / 2), f(y + h), f(x), f(y + h / 2), f(x + w), f(y + h / 2), frame)
    return out


def lantern(x, y, col, s=1.0):
    return ('<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(s)) +
            glow(0, 0, 30, "lg%d%d" % (int(x), int(y)), color=P["lamp"], op=0.55) +
            '<path d="M 0 -22 L 0 -13" stroke="%s" stroke-width="2"/>' % INK +
            '<ellipse cx="0" cy="0" rx="10" ry="13" fill="%s" %s/>' % (col, ol(3)) +
            '<path d="M -5 -11 Q -9 0 -5 11 M 5 -11 Q 9 0 5 11" fill="none" stroke="%s" stroke-width="1.5" opacity="0.8"/>' % P["lamp"] +
            '<rect x="-6" y="-15" width="12" height="4" fill="%s" %s/>' % (P["gold_dark"], ol(2)) +
            '<rect x="-6" y="11" width="12" height="4" fill="%s" %s/>' % (P["gold_dark"], ol(2)) +
            '<path d="M 0 15 L 0 21" stroke="%s" stroke-width="2"/></g>' % P["gold"])


def smoke(points, col="#6d625d"):
    return "".join('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (f(x), f(y), f(r), col, op)
                   for x, y, r, op in points)


# 0 Plantation: rows of crops under a low sun
def plantation():
    b = glow(172, 132, 70, "sun", op=0.6)
    b += '<circle cx="172" cy="134" r="24" fill="#f3c86a" opacity="0.95"/>'
    b += '<path d="M 6 150 Q 50 128 104 142 Q 150 126 196 138 Q 228 130 250 138 L 250 160 L 6 160 Z" fill="#3b3322"/>'
    # farmhouse on the far hill
    b += '<rect x="46" y="126" width="30" height="18" fill="%s" %s/>' % (P["walnut_light"], ol(3))
    b += '<polygon points="42,128 61,114 80,128" fill="%s" %s/>' % (P["brick_dark"], ol(3))
    b += '<rect x="57" y="131" width="8" height="7" fill="%s"/>' % P["lamp"]
    b += ground(152, P["earth"])
    vx, vy = 128, 118
    for xb in range(18, 250, 34):
        pts = []
        for xo in (-11, 11):
            x = xb + xo
            k = (154 - vy) / (240.0 - vy)
            pts.append((vx + (x - vx) * k, 154))
        for xo in (11, -11):
            x = min(max(xb + xo, 20), 236)
            pts.append((x, 240))
        b += '<polygon points="%s" fill="%s"/>' % (poly([pts[0], pts[1], pts[2], pts[3]]), P["leaf"])
        # cotton bolls along the row, bigger towards the front
        for t in (0.25, 0.5, 0.75, 0.95):
            y = 154 + (240 - 154) * t
            kx = (y - vy) / (240.0 - vy)
            x = vx + (xb - vx) * kx
            if 22 < x < 234:
                r = 1.5 + 4.5 * t
                b += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x - r), f(y - r * 0.6), f(r), P["parchment"])
                b += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x + r * 0.8), f(y - r), f(r * 0.9), P["parchment"])
    b += '<path d="M 6 153 L 250 153" stroke="%s" stroke-width="3"/>' % P["leaf_dark"]
    return tile(b, W, SKY_DUSK)


# 1 Mine: a timbered tunnel, rails and a cart of ore
def mine():
    b = '<path d="M 6 200 L 6 118 Q 44 76 104 66 Q 170 58 212 94 Q 236 112 250 122 L 250 200 Z" fill="%s"/>' % P["stone_dark"]
    for pts in ((28, 122, 48, 106, 64, 116, 58, 134), (188, 104, 210, 100, 222, 118, 200, 124),
                (30, 168, 46, 150, 66, 160, 62, 182), (192, 152, 214, 146, 230, 164, 206, 176)):
        b += '<polygon points="%s" fill="%s" opacity="0.8" %s/>' % (",".join(str(v) for v in pts), P["stone"], ol(2.5))
    b += ground(196, "#3f301c")
    b += '<path d="M 86 200 L 86 130 Q 86 102 128 102 Q 170 102 170 130 L 170 200 Z" fill="%s"/>' % P["ink"]
    b += glow(128, 150, 36, "deep", op=0.25)
    # rails
    b += '<path d="M 116 198 L 90 236 M 140 198 L 166 236" stroke="%s" stroke-width="5"/>' % P["iron_dark"]
    for i, y in enumerate((204, 216, 230)):
        t = (y - 198) / 46.0
        b += '<rect x="%s" y="%s" width="%s" height="4" fill="%s"/>' % (f(112 - 34 * t), f(y), f(32 + 68 * t), P["wood"])
    # timbers
    b += '<rect x="76" y="116" width="14" height="86" fill="%s" %s/>' % (P["wood"], ol(3))
    b += '<rect x="166" y="116" width="14" height="86" fill="%s" %s/>' % (P["wood"], ol(3))
    b += '<rect x="66" y="102" width="124" height="16" rx="2" fill="%s" %s/>' % (P["wood_light"], ol(3))
    b += lantern(156, 138, P["flame"], 0.9)
    # cart
    c = shadow(128, 226, 40, 5, 0.5)
    c += '<circle cx="104" cy="196" r="13" fill="%s" %s/>' % (P["gold"], ol(3))
    c += '<circle cx="128" cy="190" r="12" fill="%s" %s/>' % (P["gold_light"], ol(3))
    c += '<circle cx="150" cy="195" r="12" fill="%s" %s/>' % (P["gold"], ol(3))
    c += '<circle cx="116" cy="186" r="8" fill="%s" %s/>' % (P["stone"], ol(3))
    c += '<path d="M 88 198 L 168 198 L 160 220 L 96 220 Z" fill="%s" %s/>' % (P["iron_dark"], ol(3))
    c += '<path d="M 92 205 L 164 205" stroke="%s" stroke-width="3"/>' % P["iron"]
    c += '<circle cx="108" cy="223" r="7" fill="%s" %s/>' % (P["walnut_dark"], ol(3))
    c += '<circle cx="148" cy="223" r="7" fill="%s" %s/>' % (P["walnut_dark"], ol(3))
    b += c
    return tile(b, W, SKY_DUSK)


# 2 Manufacture: a workshop with a sawtooth roof and one chimney
def manufacture():
    b = smoke([(208, 50, 13, 0.55), (224, 36, 10, 0.45), (234, 26, 7, 0.35)])
    b += '<path d="M 6 178 Q 70 164 140 172 Q 200 166 250 174 L 250 200 L 6 200 Z" fill="#2f261c"/>'
    b += ground(200, "#3a2c1e")
    b += '<rect x="196" y="58" width="22" height="144" fill="%s" %s/>' % (P["brick_dark"], ol(3))
    b += '<rect x="192" y="54" width="30" height="10" fill="%s" %s/>' % (P["stone_dark"], ol(3))
    b += '<rect x="38" y="108" width="160" height="94" fill="%s" %s/>' % (P["brick"], ol(4))
    for y in (126, 146, 166, 186):
        b += '<path d="M 40 %d L 196 %d" stroke="%s" stroke-width="1.5" opacity="0.6"/>' % (y, y, P["brick_dark"])
    b += '<polygon points="38,108 38,80 78,108 78,80 118,108 118,80 158,108 158,80 198,108" fill="%s" %s/>' % (P["walnut_dark"], ol(4))
    for x in (38, 78, 118, 158):
        b += '<path d="M %d 86 L %d 104" stroke="%s" stroke-width="4" opacity="0.8"/>' % (x + 4, x + 4, P["lamp"])
    b += glow(120, 176, 50, "door", op=0.4)
    b += '<path d="M 98 202 L 98 162 Q 98 140 120 140 Q 142 140 142 162 L 142 202 Z" fill="%s" %s/>' % (P["lamp"], ol(3))
    b += '<path d="M 120 142 L 120 202" stroke="%s" stroke-width="3"/>' % P["walnut_dark"]
    for x in (50, 72, 154, 176):
        b += lit_window(x, 134, 14, 20, cross=False)
    b += gear(120, 123, 11, 8, 8, P["gold"], hole=3.5, w=2.5)
    # crates and an anvil by the door
    b += '<rect x="158" y="206" width="28" height="26" fill="%s" %s/>' % (P["wood"], ol(3))
    b += '<path d="M 158 206 L 186 232 M 186 206 L 158 232" stroke="%s" stroke-width="2"/>' % P["walnut_dark"]
    b += '<path d="M 48 214 L 92 214 Q 84 222 80 222 L 80 230 L 88 236 L 54 236 L 62 230 L 62 222 Q 52 220 48 214 Z" fill="%s" %s/>' % (P["iron_dark"], ol(3))
    return tile(b, W, SKY_DUSK)


# 3 Brothel: a lantern-lit house at night
def brothel():
    b = crescent(200, 50, 17, 8, -6, 15, P["gold_light"])
    for x, y in ((40, 40), (70, 62), (150, 34), (232, 84), (110, 28)):
        b += '<circle cx="%d" cy="%d" r="1.8" fill="%s" opacity="0.7"/>' % (x, y, P["parchment"])
    b += ground(206, "#2a1e16")
    b += glow(128, 160, 110, "house", op=0.25)
    b += '<rect x="52" y="96" width="152" height="112" fill="#6b4a34" %s/>' % ol(4)
    b += '<path d="M 52 150 L 204 150 M 92 96 L 92 208 M 164 96 L 164 208" stroke="%s" stroke-width="5"/>' % P["walnut_dark"]
    b += '<polygon points="38,100 128,46 218,100" fill="%s" %s/>' % (P["brick_dark"], ol(4))
    b += '<path d="M 36 100 L 220 100" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % P["walnut_dark"]
    b += lit_window(116, 64, 24, 22)
    for x in (64, 168):
        b += glow(x + 12, 124, 26, "w%d" % x, op=0.5)
        b += lit_window(x, 110, 24, 30)
        b += lit_window(x, 162, 24, 30)
    b += glow(128, 186, 30, "dg", op=0.5)
    b += '<path d="M 110 208 L 110 174 Q 110 156 128 156 Q 146 156 146 174 L 146 208 Z" fill="%s" %s/>' % (P["pleasure_dark"], ol(3))
    b += '<circle cx="139" cy="186" r="3" fill="%s"/>' % P["gold"]
    # a string of lanterns under the eaves
    b += '<path d="M 52 104 Q 128 132 204 104" fill="none" stroke="%s" stroke-width="2"/>' % INK
    for x, y in ((78, 127), (128, 138), (178, 127)):
        b += lantern(x, y, PL if x != 128 else G, 0.75)
    b += lantern(100, 160, PL, 0.6)
    b += lantern(156, 160, PL, 0.6)
    return tile(b, PL, SKY_NIGHT)


# 4 Exotic dances: an empty stage, curtains drawn back, one spotlight
def stage():
    b = '<rect x="24" y="36" width="208" height="156" fill="#2a1724"/>'
    b += '<polygon points="110,36 146,36 190,194 66,194" fill="%s" opacity="0.13"/>' % P["lamp"]
    b += '<path d="M 16 190 L 240 190 L 244 228 L 12 228 Z" fill="%s" %s/>' % (P["wood"], ol(3))
    for y in (200, 212):
        b += '<path d="M 16 %d L 240 %d" stroke="%s" stroke-width="2" opacity="0.7"/>' % (y, y, P["walnut"])
    b += '<ellipse cx="128" cy="198" rx="58" ry="10" fill="%s" opacity="0.55"/>' % P["lamp"]
    b += '<rect x="12" y="226" width="232" height="14" fill="%s"/>' % P["walnut_dark"]
    for x in range(34, 236, 26):
        b += glow(x, 226, 14, "fl%d" % x, op=0.6)
        b += '<ellipse cx="%d" cy="227" rx="6" ry="3.5" fill="%s"/>' % (x, P["flame_core"])
    for side in (1, -1):
        g = '<g transform="translate(128 0) scale(%d 1) translate(-128 0)">' % side
        g += '<path d="M 18 30 L 96 30 C 90 72 72 112 80 150 C 58 160 44 178 42 202 L 18 202 Z" fill="%s" %s/>' % (PL, ol(4))
        g += '<path d="M 40 36 C 44 90 42 150 30 196 M 62 36 C 62 80 60 120 60 154 M 80 36 C 76 70 66 110 70 146" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["pleasure_dark"]
        g += '<path d="M 50 36 C 52 90 50 140 40 190" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.7"/>' % P["pleasure_light"]
        g += '<path d="M 78 146 Q 84 158 72 162" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % P["gold"]
        g += '<circle cx="70" cy="166" r="6" fill="%s" %s/>' % (P["gold"], ol(2.5))
        g += '</g>'
        b += g
    # valance with a fringe
    d = "M 14 18 L 242 18 L 242 44"
    for i in range(8):
        x1 = 242 - 28.5 * i
        d += " Q %s 66 %s 44" % (f(x1 - 14.25), f(x1 - 28.5))
    d += " Z"
    b += '<path d="%s" fill="%s" %s/>' % (d, P["pleasure_dark"], ol(4))
    b += '<path d="M 14 26 L 242 26" stroke="%s" stroke-width="4"/>' % P["gold"]
    for i in range(8):
        b += '<circle cx="%s" cy="58" r="4" fill="%s" %s/>' % (f(242 - 28.5 * i - 14.25), P["gold"], ol(2))
    return tile(b, PL)


# 5 Elite club: a columned hall with a warm doorway
def club():
    b = ''
    for x, y in ((36, 40), (214, 48), (186, 26), (60, 70)):
        b += '<circle cx="%d" cy="%d" r="1.8" fill="%s" opacity="0.7"/>' % (x, y, P["parchment"])
    b += ground(214, "#2a1e16")
    b += glow(128, 160, 100, "hall", op=0.22)
    b += '<rect x="58" y="110" width="140" height="78" fill="%s"/>' % P["walnut_dark"]
    b += glow(128, 166, 30, "door", op=0.6)
    b += '<path d="M 116 188 L 116 150 Q 116 138 128 138 Q 140 138 140 150 L 140 188 Z" fill="%s" %s/>' % (P["lamp"], ol(3))
    b += lit_window(72, 134, 14, 24)
    b += lit_window(170, 134, 14, 24)
    stone = "#cdb88e"
    for x in (58, 94, 144, 180):
        b += '<rect x="%d" y="112" width="18" height="76" fill="%s" %s/>' % (x, stone, ol(3))
        b += '<path d="M %d 116 L %d 186 M %d 116 L %d 186" stroke="%s" stroke-width="2" opacity="0.7"/>' % (x + 6, x + 6, x + 12, x + 12, P["stone"])
        b += '<rect x="%d" y="106" width="26" height="8" fill="%s" %s/>' % (x - 4, stone, ol(3))
    b += '<rect x="44" y="94" width="168" height="14" fill="%s" %s/>' % (stone, ol(3))
    b += '<polygon points="38,94 128,48 218,94" fill="%s" %s/>' % (stone, ol(4))
    b += '<polygon points="60,88 128,56 196,88" fill="%s" opacity="0.5"/>' % P["stone"]
    b += star(128, 76, 12, P["gold"], w=2.5)
    b += '<rect x="48" y="188" width="160" height="9" fill="%s" %s/>' % (stone, ol(3))
    b += '<rect x="40" y="197" width="176" height="9" fill="%s" %s/>' % (P["stone"], ol(3))
    b += '<rect x="32" y="206" width="192" height="9" fill="%s" %s/>' % (P["stone_dark"], ol(3))
    b += '<rect x="110" y="188" width="36" height="27" fill="%s" opacity="0.9"/>' % P["pleasure_dark"]
    b += '<path d="M 110 188 L 110 215 M 146 188 L 146 215" stroke="%s" stroke-width="2"/>' % P["gold"]
    return tile(b, PL, SKY_NIGHT)


def glove(w=4):
    body = ("M -42 10 C -50 -40 -30 -76 6 -78 C 42 -80 58 -50 52 -14 C 50 10 42 30 28 40 L -30 40 "
            "C -40 32 -42 22 -42 10 Z")
    thumb = "M -40 -2 C -58 -4 -60 24 -44 32 C -32 38 -16 34 -10 24 C -16 12 -28 4 -40 -2 Z"
    return ('<rect x="-34" y="34" width="64" height="44" rx="9" fill="%s" %s/>' % (P["parchment"], ol(w)) +
            '<rect x="-34" y="50" width="64" height="9" fill="%s"/>' % G +
            '<path d="M -24 62 L 20 70 M -24 70 L 20 62" stroke="%s" stroke-width="2" opacity="0.6"/>' % P["rule"] +
            '<path d="%s" fill="%s" %s/>' % (body, G, ol(w)) +
            '<path d="M -26 -44 C -16 -66 10 -70 30 -56" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" opacity="0.8"/>' % P["gladiators_light"] +
            '<path d="M -20 -30 C -4 -20 24 -20 42 -32" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["gladiators_dark"] +
            '<path d="%s" fill="%s" %s/>' % (thumb, P["gladiators"], ol(w)) +
            '<path d="M -50 12 C -48 24 -36 30 -22 28" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["gladiators_dark"])


# 6 Fist fights: a pair of gloves over a burst
def fist():
    b = '<polygon points="%s" fill="%s" opacity="0.55"/>' % (poly(star_pts(128, 124, 104, 66, 12, -90)), P["gold_dark"])
    b += '<circle cx="128" cy="124" r="70" fill="%s" opacity="0.85"/>' % P["gladiators_dark"]
    b += shadow(128, 222, 76, 9, 0.5)
    b += '<g transform="translate(90 128) rotate(-16) scale(0.9)">%s</g>' % glove()
    b += '<g transform="translate(166 128) scale(-1 1) rotate(-16) scale(0.9)">%s</g>' % glove()
    return tile(b, G)


# 7 Fighting ring: a roped square under a hanging lamp
def ring():
    b = '<polygon points="108,20 148,20 206,150 50,150" fill="%s" opacity="0.12"/>' % P["lamp"]
    b += '<path d="M 128 20 L 128 34" stroke="%s" stroke-width="2"/>' % INK
    b += '<path d="M 112 46 L 144 46 L 136 34 L 120 34 Z" fill="%s" %s/>' % (P["iron_dark"], ol(2.5))
    b += '<ellipse cx="128" cy="48" rx="7" ry="4" fill="%s"/>' % P["flame_core"]
    FL, FR, BR, BL = (34, 186), (222, 186), (192, 134), (64, 134)
    rope_cols = (G, P["parchment"], G)
    # back and side ropes first
    for i, h in enumerate((14, 28, 42)):
        b += '<path d="M %d %d L %d %d" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (BL[0], BL[1] - h, BR[0], BR[1] - h, rope_cols[i])
    for x, y in (BL, BR):
        b += '<rect x="%d" y="%d" width="8" height="52" fill="%s" %s/>' % (x - 4, y - 50, P["iron"], ol(2.5))
    b += '<polygon points="%s" fill="%s" %s/>' % (poly([FL, FR, BR, BL]), P["parchment_dim"], ol(4))
    b += '<ellipse cx="128" cy="160" rx="60" ry="16" fill="%s" opacity="0.35"/>' % P["lamp"]
    b += '<path d="M 34 186 L 222 186 L 222 214 L 34 214 Z" fill="%s" %s/>' % (P["gladiators_dark"], ol(4))
    b += '<path d="M 36 198 L 220 198" stroke="%s" stroke-width="4"/>' % P["gold"]
    for i, h in enumerate((14, 28, 42)):
        b += '<path d="M %d %d L %d %d M %d %d L %d %d" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (
            BL[0], BL[1] - h, FL[0], FL[1] - h, BR[0], BR[1] - h, FR[0], FR[1] - h, rope_cols[i])
    for x, y in (FL, FR):
        b += '<rect x="%d" y="%d" width="12" height="66" fill="%s" %s/>' % (x - 6, y - 62, P["iron"], ol(3))
        b += '<rect x="%d" y="%d" width="16" height="12" rx="3" fill="%s" %s/>' % (x - 8, y - 64, G, ol(3))
    for i, h in enumerate((14, 28, 42)):
        b += '<path d="M %d %d L %d %d" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (FL[0], FL[1] - h, FR[0], FR[1] - h, rope_cols[i])
    b += shadow(128, 226, 92, 6, 0.5)
    return tile(b, G)


# 8 Arena: a round amphitheatre with pennants
def arena():
    b = defs(lin("wall", [("0%", "#5e4a34"), ("50%", "#c4a272"), ("100%", "#5e4a34")], x1="0%", y1="0%", x2="100%", y2="0%"))
    b += ground(194, "#8a6a42")
    b += '<path d="M 6 214 Q 128 200 250 214" stroke="%s" stroke-width="2" fill="none" opacity="0.6"/>' % P["earth"]
    for x in (52, 128, 204):
        dy = -10 * (1 - ((x - 128) / 102.0) ** 2)
        top = 100 + dy
        b += '<path d="M %d %s L %d %s" stroke="%s" stroke-width="3"/>' % (x, f(top), x, f(top - 42), INK)
        b += '<path d="M %d %s L %d %s L %d %s Z" fill="%s" %s/>' % (x, f(top - 42), x + 26, f(top - 35), x, f(top - 28), G, ol(2.5))
    b += '<path d="M 24 196 L 24 102 Q 128 80 232 102 L 232 196 Z" fill="url(#wall)" %s/>' % ol(4)
    rows = [(108, 132, False), (138, 164, False), (170, 196, True)]
    for ri, (y0, y1, lit) in enumerate(rows):
        n = 7
        for i in range(n):
            cx = 34 + (222 - 34) * (i + 0.5) / n
            dy = -10 * (1 - ((cx - 128) / 104.0) ** 2)
            wd = 19 * (0.6 + 0.4 * (1 - abs(cx - 128) / 104.0))
            top, bot = y0 + dy + 4, y1 + dy * (0.4 if ri < 2 else 0)
            if ri == 2:
                bot = 196
            col = P["lamp"] if (lit and i == 3) else P["ink"]
            b += '<path d="M %s %s L %s %s Q %s %s %s %s L %s %s Z" fill="%s" opacity="0.9"/>' % (
                f(cx - wd / 2), f(bot), f(cx - wd / 2), f(top + wd / 2), f(cx - wd / 2), f(top - 2), f(cx), f(top - 2),
                f(cx), f(bot), col)
            b += '<path d="M %s %s Q %s %s %s %s L %s %s Z" fill="%s" opacity="0.9"/>' % (
                f(cx), f(top - 2), f(cx + wd / 2), f(top - 2), f(cx + wd / 2), f(top + wd / 2), f(cx + wd / 2), f(bot), col)
        yl = y1 + 3
        b += '<path d="M 24 %s Q 128 %s 232 %s" fill="none" stroke="%s" stroke-width="4"/>' % (f(yl), f(yl - 20), f(yl), "#4a3a28")
    b += '<path d="M 24 102 Q 128 80 232 102" fill="none" stroke="%s" stroke-width="5"/>' % P["gold_dark"]
    b += glow(128, 184, 30, "gate", op=0.5)
    return tile(b, G, SKY_DUSK)


def build(out):
    for i, fn in enumerate((plantation, mine, manufacture, brothel, stage, club, fist, ring, arena)):
        out["biz_%d" % i] = fn()
