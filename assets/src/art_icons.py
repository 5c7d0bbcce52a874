from lib import *
from art_slaves import token, pickaxe, sword
from art_ent import gem
from art_misc import torch, broken_chain, chain_link

WIKI = P["parchment_dim"]


# ---- objects shared by icons and help pictures (256 space) ----------------

def helmet(w=5):
    out = defs(lin("helm", [("0%", P["iron_light"]), ("60%", P["iron"]), ("100%", P["iron_dark"])], x1="20%", y1="0%", x2="80%", y2="100%"))
    out += '<path d="M 76 110 C 80 60 112 36 128 36 C 144 36 176 60 180 110 C 160 96 96 96 76 110 Z" fill="%s" %s/>' % (P["iron_dark"], ol(w))
    out += '<path d="M 64 164 C 60 106 90 74 128 74 C 166 74 196 106 192 164 C 160 176 96 176 64 164 Z" fill="url(#helm)" %s/>' % ol(w)
    out += '<path d="M 22 170 C 40 150 60 152 72 162 C 100 174 156 174 184 162 C 196 152 216 150 234 170 C 210 196 46 196 22 170 Z" fill="%s" %s/>' % (P["iron"], ol(w))
    out += '<path d="M 38 170 C 70 186 186 186 218 170" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>' % P["iron_dark"]
    out += '<path d="M 68 158 C 96 170 160 170 188 158" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % P["gold"]
    for x in (84, 106, 128, 150, 172):
        out += '<circle cx="%d" cy="%s" r="4" fill="%s" %s/>' % (x, f(164 + 3 * (1 - abs(x - 128) / 44.0)), P["gold_light"], ol(2))
    out += '<path d="M 92 132 C 92 108 104 92 122 86" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.45"/>'
    out += '<path d="M 128 40 L 128 92" stroke="%s" stroke-width="3" opacity="0.6"/>' % P["iron"]
    return out


def hourglass(w=5):
    out = '<rect x="66" y="52" width="12" height="150" fill="%s" %s/>' % (P["wood"], ol(w * 0.8))
    out += '<rect x="178" y="52" width="12" height="150" fill="%s" %s/>' % (P["wood"], ol(w * 0.8))
    glass = "M 86 56 L 170 56 C 170 100 136 112 136 128 C 136 144 170 156 170 200 L 86 200 C 86 156 120 144 120 128 C 120 112 86 100 86 56 Z"
    out += '<path d="%s" fill="%s" opacity="0.35"/>' % (glass, P["diamond_light"])
    out += '<path d="M 98 84 L 158 84 C 150 102 134 112 128 122 C 122 112 106 102 98 84 Z" fill="%s"/>' % P["gold"]
    out += '<path d="M 128 120 L 128 170" stroke="%s" stroke-width="3"/>' % P["gold_light"]
    out += '<path d="M 92 198 C 98 172 118 162 128 160 C 138 162 158 172 164 198 Z" fill="%s"/>' % P["gold"]
    out += '<path d="%s" fill="none" %s/>' % (glass, ol(w))
    out += '<path d="M 100 66 C 100 84 110 96 118 104" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
    out += '<rect x="56" y="32" width="144" height="24" rx="7" fill="%s" %s/>' % (P["wood_light"], ol(w))
    out += '<rect x="56" y="200" width="144" height="24" rx="7" fill="%s" %s/>' % (P["wood_light"], ol(w))
    out += '<path d="M 66 40 L 190 40 M 66 208 L 190 208" stroke="%s" stroke-width="3" opacity="0.8"/>' % P["gold"]
    return out


def scales(w=5):
    out = '<path d="M 84 220 L 172 220 L 160 200 L 96 200 Z" fill="%s" %s/>' % (P["gold_dark"], ol(w))
    out += '<rect x="121" y="58" width="14" height="146" rx="4" fill="%s" %s/>' % (P["gold"], ol(w))
    for x in (48, 208):
        out += '<path d="M %d 78 L %d 150 M %d 78 L %d 150" stroke="%s" stroke-width="3"/>' % (x, x - 30, x, x + 30, INK)
        out += '<path d="M %d 150 L %d 150 Q %d 180 %d 180 Q %d 180 %d 150 Z" fill="%s" %s/>' % (
            x - 34, x + 34, x + 28, x, x - 28, x - 34, P["gold"], ol(w))
        out += '<path d="M %d 156 Q %d 170 %d 172" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (x - 22, x - 14, x, P["gold_light"])
    out += '<rect x="34" y="68" width="188" height="12" rx="6" fill="%s" %s/>' % (P["gold"], ol(w))
    for x in (48, 208):
        out += '<circle cx="%d" cy="78" r="6" fill="%s" %s/>' % (x, P["gold_dark"], ol(3))
    out += '<circle cx="128" cy="52" r="12" fill="%s" %s/>' % (P["gold_light"], ol(w))
    return out


def quill(w=5):
    vane = "M 214 26 C 160 36 118 92 108 170 C 126 152 140 140 150 132 C 150 120 158 114 166 110 C 168 96 178 90 186 86 C 190 66 200 48 214 26 Z"
    out = '<path d="%s" fill="#f4efe2" %s/>' % (vane, ol(w))
    out += '<path d="M 212 30 C 170 70 130 130 96 204" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["parchment_dim"]
    for t in (0.25, 0.42, 0.58):
        x = 212 - (212 - 96) * t
        y = 30 + (204 - 30) * t
        out += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (f(x), f(y), f(x - 22 + 30 * t), f(y - 4 - 10 * t), P["parchment_dim"])
    out += '<path d="M 108 178 L 94 208 L 90 200 Z" fill="%s" %s/>' % (P["gold_dark"], ol(3))
    return out


def scroll(x, y, wd, ht, w=5, lines=5):
    out = '<rect x="%d" y="%d" width="%d" height="%d" fill="%s" %s/>' % (x, y, wd, ht, P["parchment"], ol(w))
    for i in range(lines):
        ly = y + 22 + i * (ht - 40) / max(lines - 1, 1)
        out += '<path d="M %d %s L %s %s" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.5"/>' % (
            x + 16, f(ly), f(x + wd - 18 - (i % 3) * 14), f(ly), P["rule"])
    for yy in (y - 10, y + ht - 10):
        out += '<rect x="%d" y="%d" width="%d" height="20" rx="10" fill="%s" %s/>' % (x - 10, yy, wd + 20, P["parchment_dim"], ol(w))
    return out


def ledger(x, y, wd, ht, w=5):
    out = '<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s" %s/>' % (x + 10, y + 6, wd, ht, P["parchment"], ol(w))
    out += '<path d="M %d %d L %d %d M %d %d L %d %d" stroke="%s" stroke-width="2" opacity="0.7"/>' % (
        x + wd + 4, y + 14, x + wd + 4, y + ht, x + wd - 2, y + 14, x + wd - 2, y + ht, P["parchment_dim"])
    out += '<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="%s" %s/>' % (x, y, wd, ht, P["leather"], ol(w))
    out += '<rect x="%d" y="%d" width="14" height="%d" fill="%s" opacity="0.8"/>' % (x + 10, y + 2, ht - 4, P["walnut"])
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + wd, y, -1, 1), (x, y + ht, 1, -1), (x + wd, y + ht, -1, -1)):
        out += '<path d="M %d %d L %d %d L %d %d Z" fill="%s" %s/>' % (cx, cy + sy * 30, cx, cy, cx + sx * 30, cy, P["gold"], ol(3))
    lx, ly = x + wd / 2 + 6, y + ht * 0.32
    out += '<rect x="%s" y="%s" width="%s" height="34" rx="4" fill="%s" %s/>' % (f(lx - wd * 0.28), f(ly), f(wd * 0.56), P["gold"], ol(3))
    out += '<path d="M %s %s L %s %s M %s %s L %s %s" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
        f(lx - wd * 0.18), f(ly + 12), f(lx + wd * 0.18), f(ly + 12), f(lx - wd * 0.12), f(ly + 22), f(lx + wd * 0.12), f(ly + 22), P["gold_dark"])
    return out


def open_book(cx, cy, s=1.0, w=4):
    g = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(s))
    g += '<path d="M -104 -46 L -104 54 L 104 54 L 104 -46 Z" fill="%s" %s/>' % (P["leather"], ol(w))
    g += '<path d="M 0 -40 C -30 -58 -70 -58 -96 -50 L -96 46 C -70 38 -30 38 0 52 Z" fill="%s" %s/>' % (P["parchment"], ol(w))
    g += '<path d="M 0 -40 C 30 -58 70 -58 96 -50 L 96 46 C 70 38 30 38 0 52 Z" fill="%s" %s/>' % (P["parchment"], ol(w))
    for i in range(5):
        y = -30 + i * 15
        g += '<path d="M -84 %d C -60 %d -30 %d -14 %d" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.5"/>' % (y, y - 5, y - 4, y + 3, P["rule"])
        g += '<path d="M 14 %d C 30 %d 50 %d %d %d" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.5"/>' % (y + 3, y - 4, y - 5, 84 - (i % 2) * 24, y, P["rule"])
    g += '<path d="M 0 -40 L 0 52" stroke="%s" stroke-width="3"/>' % P["parchment_dim"]
    return g + '</g>'


def knight(col, dark, w=4):
    """A chess knight facing left, standing on (0, 0)."""
    out = ('<path d="M -42 0 L 42 0 L 38 -14 L 28 -20 C 34 -44 40 -70 32 -96 C 24 -120 4 -136 -16 -138 L -22 -152 '
           'L -32 -136 C -46 -128 -56 -114 -62 -98 L -74 -76 C -78 -66 -72 -58 -62 -60 L -48 -62 C -42 -64 -36 -68 -30 -72 '
           'C -28 -60 -34 -48 -40 -40 C -48 -30 -46 -22 -34 -20 L -38 -14 Z" fill="%s" %s/>' % (col, ol(w)))
    out += '<path d="M -4 -130 C 18 -118 30 -92 26 -60" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % dark
    out += '<circle cx="-34" cy="-100" r="5" fill="%s"/>' % INK
    out += '<path d="M -64 -74 L -56 -72" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % INK
    out += '<rect x="-50" y="-4" width="100" height="16" rx="5" fill="%s" %s/>' % (dark, ol(w))
    return out


def flask(w=4):
    out = '<rect x="110" y="40" width="36" height="14" rx="5" fill="%s" %s/>' % (P["wood_light"], ol(w))
    body = "M 114 54 L 142 54 L 142 96 C 176 106 194 132 190 162 C 186 194 160 214 128 214 C 96 214 70 194 66 162 C 62 132 80 106 114 96 Z"
    out += '<path d="%s" fill="%s" opacity="0.35"/>' % (body, P["diamond_light"])
    out += '<path d="M 68 150 C 100 140 156 160 188 150 C 190 186 164 212 128 212 C 92 212 66 188 68 150 Z" fill="%s"/>' % P["diamond"]
    out += '<path d="M 70 154 C 100 146 156 164 186 154" fill="none" stroke="%s" stroke-width="3"/>' % P["diamond_light"]
    for x, y, r in ((110, 176, 7), (142, 188, 5), (130, 160, 4), (124, 128, 5), (134, 108, 4), (122, 86, 3)):
        out += '<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="2.5"/>' % (x, y, r, P["diamond_light"])
    out += '<path d="%s" fill="none" %s/>' % (body, ol(w))
    out += '<path d="M 86 136 C 80 150 80 166 86 180" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
    return out


def hammer(w=4):
    return ('<rect x="-7" y="-40" width="14" height="130" rx="5" fill="%s" %s/>' % (P["wood"], ol(w)) +
            '<path d="M -36 -70 L 30 -70 L 40 -60 L 40 -40 L -36 -40 Z" fill="%s" %s/>' % (P["iron"], ol(w)) +
            '<path d="M -36 -66 L -52 -56 L -36 -46" fill="%s" %s/>' % (P["iron_dark"], ol(w)))


def saw(w=4):
    teeth = " ".join("L %s %s" % (f(-14 + (i % 2) * 6), f(-60 + i * 6)) for i in range(22))
    return ('<path d="M -8 -72 L 24 -72 L 18 70 L -8 70 %s Z" fill="%s" %s/>' % ("", P["iron"], ol(w)) +
            '<path d="M -8 -66 %s L -8 70" fill="%s" %s/>' % (teeth, P["iron"], ol(w * 0.6)) +
            '<path d="M -12 70 L 30 70 L 32 110 L -14 110 Z" fill="%s" %s/>' % (P["wood"], ol(w)) +
            '<ellipse cx="9" cy="90" rx="8" ry="10" fill="%s"/>' % P["walnut_dark"])


def purse(w=4):
    bag = "M 82 214 C 50 204 46 152 94 120 L 84 102 C 102 92 154 92 172 102 L 162 120 C 210 152 206 204 174 214 Z"
    out = '<path d="%s" fill="%s" %s/>' % (bag, P["leather"], ol(w))
    out += '<path d="M 88 108 C 110 118 146 118 168 108" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % P["gold"]
    out += '<path d="M 160 110 C 176 120 182 134 176 146" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["gold"]
    out += '<path d="M 70 170 C 74 196 90 206 110 208" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' % P["wood_light"]
    out += '<g transform="translate(128 166) scale(0.36)">%s</g>' % tower(P["gold"])
    return out


def wiki_tile(body):
    return tile(glow(128, 118, 110, "lamp", op=0.3) + body, WIKI)


# ---- help pictures --------------------------------------------------------

def w_basics():
    b = shadow(128, 206, 100, 10, 0.5)
    b += open_book(124, 150, 1.0)
    b += '<path d="M 196 196 L 226 196 L 222 174 L 200 174 Z" fill="%s" %s/>' % (P["ink2"], ol(3))
    b += '<g transform="translate(66 8) scale(0.64)">%s</g>' % quill()
    b += coin(62, 76, 24, w=3.5, id_="cb")
    return wiki_tile(b)


def w_slaves():
    b = shadow(128, 226, 100, 9, 0.45)
    b += '<g transform="translate(80 168)">%s</g>' % token(0, r=50, w=4).replace("tok0", "ta")
    b += '<g transform="translate(176 168)">%s</g>' % token(2, r=50, w=4).replace("tok2", "tc")
    b += '<g transform="translate(128 90)">%s</g>' % token(1, r=52, w=4).replace("tok1", "tb")
    return wiki_tile(b)


def w_freedom():
    b = shadow(116, 220, 74, 8, 0.5)
    gold, dark = P["gold"], P["gold_dark"]
    b += '<path d="M 116 30 L 116 48" stroke="%s" stroke-width="5"/>' % INK
    b += '<circle cx="116" cy="26" r="8" fill="none" stroke="%s" stroke-width="5"/>' % gold
    bars = ""
    for x in range(58, 178, 15):
        if 102 < x < 140:
            bars += '<path d="M %d 116 L %d 140" stroke="%s" stroke-width="5"/>' % (x, x, gold)
            continue
        bars += '<path d="M %d 116 L %d 204" stroke="%s" stroke-width="5"/>' % (x, x, gold)
        bars += '<path d="M %d 116 Q %d 66 116 52" fill="none" stroke="%s" stroke-width="4"/>' % (x, (x + 116) // 2 if x != 116 else 116, gold)
    b += '<path d="M 58 116 Q 58 52 116 48 Q 174 52 174 116" fill="none" stroke="%s" stroke-width="10"/>' % INK
    b += '<path d="M 58 116 Q 58 52 116 48 Q 174 52 174 116" fill="none" stroke="%s" stroke-width="5"/>' % gold
    b += bars
    b += '<path d="M 54 116 L 178 116 M 98 140 L 138 140" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % dark
    # the door, swung open on its hinge
    b += '<path d="M 140 140 L 190 126 L 190 190 L 140 204 Z" fill="none" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % dark
    b += '<path d="M 152 137 L 152 201 M 165 133 L 165 197 M 178 130 L 178 194" stroke="%s" stroke-width="3"/>' % gold
    b += '<rect x="46" y="202" width="140" height="16" rx="5" fill="%s" %s/>' % (dark, ol(4))
    bird = ('<path d="M -30 0 C -20 -10 -8 -12 0 -4 C 8 -24 24 -34 40 -34 C 30 -20 22 -6 14 4 C 24 6 34 4 40 0 '
            'C 34 12 18 18 4 16 C -8 16 -18 10 -30 0 Z" fill="#f4efe2" %s/>' % ol(3.5))
    b += '<g transform="translate(184 76) rotate(-14) scale(0.95)">%s</g>' % bird
    b += '<path d="M 146 150 C 160 130 170 112 180 96" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="6 8" stroke-linecap="round" opacity="0.7"/>' % P["parchment"]
    return wiki_tile(b)


def w_rebellion():
    b = glow(80, 60, 80, "fire", color=P["flame"], op=0.45)
    b += shadow(128, 222, 90, 9, 0.5)
    b += '<g transform="translate(84 116) rotate(-16) scale(0.8)">%s</g>' % torch()
    b += '<g transform="translate(168 124) rotate(18) scale(0.86)"><path d="M -5 -70 L 5 -70 L 5 104 L -5 104 Z" fill="%s" %s/>' % (P["wood"], ol(4))
    b += '<path d="M 0 -112 L 14 -76 L 0 -66 L -14 -76 Z" fill="%s" %s/></g>' % (P["iron"], ol(4))
    b += '<g transform="translate(138 150) scale(0.5) translate(-128 -128)">%s</g>' % helmet(8)
    return wiki_tile(b)


def w_levels():
    b = shadow(128, 222, 100, 8, 0.5)
    for i, (x, h) in enumerate(((40, 50), (100, 92), (160, 134))):
        top = 216 - h
        b += '<rect x="%d" y="%d" width="56" height="%d" rx="4" fill="%s" %s/>' % (x, top, h, P["walnut_light"], ol(4))
        b += '<rect x="%d" y="%d" width="56" height="8" rx="3" fill="%s" %s/>' % (x, top, P["gold"], ol(3))
        for k in range(i + 1):
            cy = 200 - k * 18
            b += '<path d="M %d %d L %d %d L %d %d" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>' % (
                x + 14, cy, x + 28, cy - 10, x + 42, cy, P["gold_light"])
    b += '<path d="M 52 140 C 80 112 120 80 172 60" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % INK
    b += '<path d="M 52 140 C 80 112 120 80 172 60" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % P["gold_light"]
    b += '<polygon points="192,52 164,46 176,74" fill="%s" %s/>' % (P["gold_light"], ol(3))
    return wiki_tile(b)


def w_business():
    b = shadow(128, 214, 104, 8, 0.5)
    b += '<path d="M 22 208 L 234 208" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % P["walnut_light"]
    # a workshop, a lantern house and an arena, each under its coin
    b += '<rect x="28" y="150" width="60" height="58" fill="%s" %s/>' % (P["brick"], ol(4))
    b += '<polygon points="28,150 28,132 48,150 48,132 68,150 68,132 88,150" fill="%s" %s/>' % (P["workers_dark"], ol(3.5))
    b += '<rect x="48" y="176" width="20" height="32" fill="%s" %s/>' % (P["lamp"], ol(3))
    b += '<rect x="98" y="128" width="60" height="80" fill="#6b4a34" %s/>' % ol(4)
    b += '<polygon points="90,130 128,100 166,130" fill="%s" %s/>' % (P["pleasure_dark"], ol(4))
    b += '<rect x="108" y="142" width="14" height="16" fill="%s" %s/>' % (P["lamp"], ol(2.5))
    b += '<rect x="134" y="142" width="14" height="16" fill="%s" %s/>' % (P["lamp"], ol(2.5))
    b += '<rect x="120" y="178" width="16" height="30" fill="%s" %s/>' % (P["pleasure"], ol(2.5))
    b += '<path d="M 170 208 L 170 152 Q 199 142 228 152 L 228 208 Z" fill="#a88a5e" %s/>' % ol(4)
    for x in (180, 199, 218):
        b += '<path d="M %d 206 L %d 172 Q %d 162 %d 172 L %d 206 Z" fill="%s"/>' % (x - 6, x - 6, x, x + 6, x + 6, P["ink"])
    b += '<path d="M 199 146 L 199 124 L 216 130 L 199 136" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (P["gladiators"], INK)
    for x, y in ((58, 100), (128, 64), (199, 92)):
        b += coin(x, y, 20, w=3.5, id_="c%d" % x)
    return wiki_tile(b)


def w_market():
    b = shadow(128, 222, 100, 8, 0.5)
    b += '<rect x="46" y="80" width="10" height="136" fill="%s" %s/>' % (P["wood"], ol(3.5))
    b += '<rect x="200" y="80" width="10" height="136" fill="%s" %s/>' % (P["wood"], ol(3.5))
    b += '<rect x="36" y="160" width="184" height="54" rx="4" fill="%s" %s/>' % (P["wood"], ol(4))
    b += '<path d="M 40 176 L 216 176 M 40 194 L 216 194" stroke="%s" stroke-width="3" opacity="0.7"/>' % P["walnut"]
    # striped awning with a scalloped edge
    n = 7
    for i in range(n):
        x0 = 30 + i * 28
        col = P["gladiators"] if i % 2 == 0 else P["parchment"]
        b += '<path d="M %d 50 L %d 50 L %d 94 Q %d 108 %d 94 Z" fill="%s"/>' % (x0, x0 + 28, x0 + 28, x0 + 14, x0, col)
    b += '<path d="M 30 50 L 226 50 L 226 94 %s Z" fill="none" %s/>' % (
        " ".join("Q %d 108 %d 94" % (226 - i * 28 - 14, 226 - (i + 1) * 28) for i in range(n)), ol(4))
    b += '<rect x="24" y="42" width="208" height="12" rx="5" fill="%s" %s/>' % (P["gladiators_dark"], ol(4))
    for x, y in ((84, 118), (128, 124), (172, 116)):
        b += '<path d="M %d 96 L %d %d" stroke="%s" stroke-width="2"/>' % (x, x, y - 14, INK)
        b += '<path d="M %d %d L %d %d L %d %d L %d %d L %d %d Z" fill="%s" %s/>' % (
            x - 16, y - 8, x, y - 18, x + 16, y - 8, x + 16, y + 20, x - 16, y + 20, P["parchment"], ol(3))
        b += '<circle cx="%d" cy="%d" r="3" fill="%s"/>' % (x, y - 8, INK)
        b += '<circle cx="%d" cy="%d" r="7" fill="%s" %s/>' % (x, y + 8, P["gold"], ol(2))
    b += coin_stack(70, 154, 3, 18, 6, 3)
    b += coin_stack(186, 154, 4, 18, 6, 3)
    return wiki_tile(b)


def w_research():
    b = shadow(128, 222, 80, 8, 0.5)
    b += gear(190, 70, 36, 28, 9, P["gold_dark"], hole=9, w=3.5, hub=P["gold"])
    b += gear(64, 86, 24, 18, 7, P["iron_dark"], hole=6, w=3, hub=P["iron"])
    b += flask()
    return wiki_tile(b)


def w_enterprise():
    b = shadow(128, 222, 84, 8, 0.5)
    b += '<g transform="translate(88 124) rotate(-30) scale(0.8)">%s</g>' % hammer()
    b += '<g transform="translate(170 122) rotate(26) scale(0.8)">%s</g>' % saw()
    b += purse()
    b += coin(202, 204, 16, w=3, id_="ce", emblem=False)
    b += coin(60, 208, 14, w=3, id_="cf", emblem=False)
    return wiki_tile(b)


def w_competition():
    b = shadow(128, 212, 100, 8, 0.5)
    b += '<polygon points="%s" fill="%s" opacity="0.9"/>' % (poly(star_pts(128, 100, 26, 11, 8, -90)), P["gladiators"])
    b += '<polygon points="%s" fill="%s"/>' % (poly(star_pts(128, 100, 14, 6, 8, -90)), P["flame_core"])
    b += '<g transform="translate(68 200) scale(-0.78 0.78)">%s</g>' % knight(P["gold"], P["gold_dark"])
    b += '<g transform="translate(188 200) scale(0.78)">%s</g>' % knight(P["iron"], P["iron_dark"])
    return wiki_tile(b)


def w_abolition():
    b = ''
    for a in range(-170, -5, 20):
        t = math.radians(a)
        b += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.7"/>' % (
            f(128 + 62 * math.cos(t)), f(150 + 62 * math.sin(t)), f(128 + 96 * math.cos(t)), f(150 + 96 * math.sin(t)), P["gold_light"])
    b += '<path d="M 76 150 A 52 52 0 0 1 180 150 Z" fill="%s" %s/>' % (P["gold"], ol(4))
    b += ground(150, P["walnut_dark"])
    b += '<path d="M 6 150 L 250 150" stroke="%s" stroke-width="4"/>' % P["gold_dark"]
    b += broken_chain(128, 176, 0.86)
    b += '<rect x="44" y="206" width="168" height="18" rx="9" fill="%s" %s/>' % (P["ink"], ol(3))
    b += '<rect x="48" y="210" width="118" height="10" rx="5" fill="%s"/>' % P["gold"]
    return wiki_tile(b)


def w_time():
    b = shadow(128, 222, 96, 8, 0.5)
    cx, cy = 110, 118
    b += '<g transform="translate(%d %d) scale(0.86) translate(%d %d)">' % (cx, cy, -cx, -cy)
    b += '<circle cx="%d" cy="%d" r="82" fill="%s" %s/>' % (cx, cy, P["gold_dark"], ol(4))
    b += '<circle cx="%d" cy="%d" r="70" fill="%s"/>' % (cx, cy, P["parchment"])
    for i in range(12):
        t = math.radians(i * 30)
        r0 = 54 if i % 3 else 48
        b += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="%d" stroke-linecap="round"/>' % (
            f(cx + r0 * math.cos(t)), f(cy + r0 * math.sin(t)), f(cx + 62 * math.cos(t)), f(cy + 62 * math.sin(t)), P["walnut"], 6 if i % 3 == 0 else 4)
    b += '<path d="M %d %d L %d %d" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % (cx, cy, cx - 24, cy - 26, P["walnut_dark"])
    b += '<path d="M %d %d L %d %d" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % (cx, cy, cx + 30, cy - 40, P["walnut_dark"])
    b += '<circle cx="%d" cy="%d" r="8" fill="%s" %s/>' % (cx, cy, P["gold"], ol(3))
    b += '</g>'
    b += '<g transform="translate(140 112) scale(0.42)">%s</g>' % hourglass(8)
    return wiki_tile(b)


# ---- glyph icons (light, over a soft shadow, for buttons) -----------------

GLYPH = P["parchment"]


def glyph(fn):
    return svg(256, '<g transform="translate(0 8)" opacity="0.45">%s</g>' % fn("#000000") + fn(GLYPH))


def stroke_glyph(d, width):
    return lambda c: '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linecap="round" stroke-linejoin="round"/>' % (d, c, width)


def g_info(c):
    return ('<circle cx="128" cy="128" r="100" fill="none" stroke="%s" stroke-width="18"/>' % c +
            '<circle cx="128" cy="78" r="16" fill="%s"/>' % c +
            '<rect x="113" y="108" width="30" height="86" rx="12" fill="%s"/>' % c)


def speaker(c):
    return '<path d="M 40 100 L 80 100 L 128 58 L 128 198 L 80 156 L 40 156 Z" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>' % (c, c)


def g_sound_on(c):
    return (speaker(c) + '<path d="M 158 96 A 40 40 0 0 1 158 160 M 180 66 A 76 76 0 0 1 180 190" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % c)


def g_sound_off(c):
    return speaker(c) + '<path d="M 158 94 L 222 158 M 222 94 L 158 158" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % c


def note(c):
    return ('<path d="M 92 176 L 92 62 L 196 40 L 196 154" fill="none" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % c +
            '<path d="M 92 62 L 196 40 L 196 70 L 92 92 Z" fill="%s"/>' % c +
            '<ellipse cx="72" cy="180" rx="28" ry="20" fill="%s" transform="rotate(-20 72 180)"/>' % c +
            '<ellipse cx="176" cy="158" rx="28" ry="20" fill="%s" transform="rotate(-20 176 158)"/>' % c)


def g_music_off(c):
    gap = P["walnut_dark"] if c != "#000000" else c
    return (note(c) + '<path d="M 44 44 L 212 212" stroke="%s" stroke-width="30" stroke-linecap="round"/>' % gap +
            '<path d="M 44 44 L 212 212" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % c)


def g_lock(c):
    hole = P["walnut_dark"] if c != "#000000" else c
    return ('<path d="M 84 120 L 84 88 A 44 44 0 0 1 172 88 L 172 120" fill="none" stroke="%s" stroke-width="22"/>' % c +
            '<rect x="56" y="112" width="144" height="112" rx="20" fill="%s"/>' % c +
            '<circle cx="128" cy="158" r="16" fill="%s"/>' % hole +
            '<path d="M 120 160 L 116 196 L 140 196 L 136 160 Z" fill="%s"/>' % hole)


GLYPHS = {
    "icon_info": g_info,
    "icon_close": stroke_glyph("M 64 64 L 192 192 M 192 64 L 64 192", 34),
    "icon_menu": stroke_glyph("M 52 72 L 204 72 M 52 128 L 204 128 M 52 184 L 204 184", 28),
    "icon_plus": stroke_glyph("M 128 52 L 128 204 M 52 128 L 204 128", 38),
    "icon_minus": stroke_glyph("M 52 128 L 204 128", 38),
    "icon_check": stroke_glyph("M 52 136 L 104 188 L 206 72", 36),
    "icon_back": stroke_glyph("M 206 128 L 58 128 M 118 66 L 56 128 L 118 190", 32),
    "icon_next": stroke_glyph("M 50 128 L 198 128 M 138 66 L 200 128 L 138 190", 32),
    "icon_sound_on": g_sound_on,
    "icon_sound_off": g_sound_off,
    "icon_music_on": note,
    "icon_music_off": g_music_off,
    "icon_lock": g_lock,
}


# ---- object icons ---------------------------------------------------------

def obj_icon(body, sh=(128, 238, 84)):
    return svg(256, shadow(sh[0], sh[1], sh[2], 9, 0.4) + body)


def icon_rebel():
    return obj_icon(glow(128, 76, 64, "fire", color=P["flame"], op=0.5) +
                    '<g transform="translate(128 134) rotate(10) scale(1.0)">%s</g>' % torch(5), (140, 240, 40))


def icon_manager():
    b = ledger(44, 30, 138, 184)
    b += gear(182, 182, 50, 39, 10, P["gold"], hole=14, w=5, hub=P["gold_dark"])
    return obj_icon(b)


def icon_progress():
    b = '<g transform="rotate(-8 128 140)">%s</g>' % scroll(50, 84, 140, 126, lines=4)
    b += '<g transform="translate(18 -10)">%s</g>' % quill()
    return obj_icon(b)


# ---- the emblem -----------------------------------------------------------

def app_icon():
    b = defs(rad("abg", [("0%", "#6a4a32"), ("60%", "#3a281b"), ("100%", "#160f0a")], cx="50%", cy="40%", r="70%"))
    b += '<rect x="0" y="0" width="256" height="256" rx="48" fill="url(#abg)"/>'
    b += glow(128, 110, 120, "lamp", op=0.35)
    b += '<rect x="10" y="10" width="236" height="236" rx="40" fill="none" stroke="%s" stroke-width="6"/>' % P["gold_dark"]
    b += shadow(128, 234, 70, 8, 0.5)
    shield = "M 128 26 L 212 52 L 212 122 C 212 178 176 212 128 232 C 80 212 44 178 44 122 L 44 52 Z"
    b += '<path d="%s" fill="%s" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % (shield, P["pleasure"], INK)
    # per pall: workers top left, gladiators top right, pleasure below
    b += '<path d="M 128 26 L 44 52 L 44 122 C 44 124 44 126 44 128 L 128 128 Z" fill="%s"/>' % P["workers"]
    b += '<path d="M 128 26 L 212 52 L 212 122 C 212 124 212 126 212 128 L 128 128 Z" fill="%s"/>' % P["gladiators"]
    b += '<path d="M 44 128 L 128 128 L 212 128" stroke="%s" stroke-width="6"/>' % P["gold"]
    b += '<path d="M 128 26 L 128 128" stroke="%s" stroke-width="6"/>' % P["gold"]
    b += '<g transform="translate(86 82) rotate(-40) scale(0.34)">%s</g>' % pickaxe(w=10)
    b += '<g transform="translate(170 80) scale(0.3)"><g transform="rotate(40)">%s</g><g transform="rotate(-40)">%s</g></g>' % (sword(w=11), sword(w=11))
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (shield, P["gold"])
    b += coin(128, 152, 46, w=5, id_="acoin")
    return svg(512, '<g transform="scale(2)">%s</g>' % b)


def build(out):
    for i, fn in enumerate((w_basics, w_slaves, w_freedom, w_rebellion, w_levels, w_business, w_market,
                            w_research, w_enterprise, w_competition, w_abolition, w_time)):
        out["wiki_%d" % i] = fn()
    for name, fn in GLYPHS.items():
        out[name] = glyph(fn)
    out["icon_money"] = obj_icon(coin(128, 124, 104, w=6, id_="money") + sparkle(200, 46, 16, P["parchment"]))
    out["icon_diamond"] = obj_icon(gem(128, 104, 2.4, w=6) + sparkle(206, 48, 16, "#ffffff") + sparkle(50, 66, 10, "#ffffff"), (128, 236, 60))
    out["icon_guard"] = obj_icon(helmet(), (128, 222, 100))
    out["icon_rebel"] = icon_rebel()
    out["icon_time"] = obj_icon(hourglass(), (128, 238, 80))
    out["icon_balance"] = obj_icon(scales())
    out["icon_progress"] = icon_progress()
    out["icon_manager"] = icon_manager()
    out["app_icon"] = app_icon()
