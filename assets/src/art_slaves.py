from lib import *

# ---- symbolic objects, drawn around (0, 0) --------------------------------

def pickaxe(w=4, head=None, wood=None):
    head = head or P["iron"]
    wood = wood or P["wood"]
    return ('<rect x="-8" y="-78" width="16" height="176" rx="7" fill="%s" %s/>' % (wood, ol(w)) +
            '<path d="M -86 -46 Q -46 -100 0 -100 Q 46 -100 86 -46 Q 44 -78 0 -78 Q -44 -78 -86 -46 Z" fill="%s" %s/>'
            % (head, ol(w)) +
            '<path d="M -62 -66 Q -30 -90 0 -90" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
            % P["iron_light"] +
            '<rect x="-13" y="-98" width="26" height="30" rx="5" fill="%s" %s/>' % (P["iron_dark"], ol(w)))


def sheaf(w=4):
    out = ""
    stalks = [(-30, -62, -16), (-15, -72, -8), (0, -78, 0), (15, -72, 8), (30, -62, 16)]
    # stalks fan out below the tie, ears rise above it
    for x, ytop, tilt in stalks:
        out += '<path d="M %s 84 L %s -8 L %s %s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (
            f(x * 0.9), f(x * 0.35), f(x), f(ytop + 30), INK)
        out += '<path d="M %s 84 L %s -8 L %s %s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % (
            f(x * 0.9), f(x * 0.35), f(x), f(ytop + 30), P["gold_dark"])
    for x, ytop, tilt in stalks:
        out += ('<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(ytop + 14), f(tilt)) +
                '<ellipse cx="0" cy="0" rx="10" ry="26" fill="%s" %s/>' % ("#e6b94c", ol(w)) +
                '<path d="M 0 -18 L 0 20 M -6 -8 L 0 -2 L 6 -8 M -6 6 L 0 12 L 6 6" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>'
                % P["gold_dark"] +
                '<path d="M 0 -26 L 0 -42" stroke="%s" stroke-width="3" stroke-linecap="round"/></g>' % P["gold_dark"])
    out += '<rect x="-22" y="-2" width="44" height="16" rx="6" fill="%s" %s/>' % (P["workers_dark"], ol(w))
    out += '<rect x="-22" y="3" width="44" height="4" fill="%s" opacity="0.8"/>' % P["workers_light"]
    return out


def sword(w=4):
    return ('<path d="M -10 56 L -10 -78 L 0 -104 L 10 -78 L 10 56 Z" fill="%s" %s/>' % (P["iron"], ol(w)) +
            '<path d="M 0 -86 L 0 50" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % P["iron_light"] +
            '<rect x="-38" y="54" width="76" height="14" rx="6" fill="%s" %s/>' % (P["gold"], ol(w)) +
            '<rect x="-7" y="68" width="14" height="34" rx="4" fill="%s" %s/>' % (P["leather"], ol(w)) +
            '<circle cx="0" cy="110" r="11" fill="%s" %s/>' % (P["gold"], ol(w)))


def round_shield(r=62, w=4):
    return ('<circle cx="0" cy="0" r="%s" fill="%s" %s/>' % (f(r), P["gladiators_dark"], ol(w)) +
            '<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="9"/>' % (f(r - 7), P["gold"]) +
            '<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.8"/>' % (f(r - 14), P["gladiators"]) +
            '<path d="M 0 %s L 0 %s M %s 0 L %s 0" stroke="%s" stroke-width="6" opacity="0.7"/>' % (
                f(-r + 14), f(r - 14), f(-r + 14), f(r - 14), P["gladiators"]) +
            '<circle cx="0" cy="0" r="%s" fill="%s" %s/>' % (f(r * 0.3), P["gold"], ol(w)) +
            '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>' % (f(-r * 0.09), f(-r * 0.09), f(r * 0.1), P["gold_light"]))


def mask(w=4, fill=None, trim=None):
    fill = fill or P["pleasure"]
    trim = trim or P["gold"]
    body = ("M -84 -14 C -76 -46 -34 -44 0 -26 C 34 -44 76 -46 84 -14 "
            "C 80 18 46 34 18 22 L 0 12 L -18 22 C -46 34 -80 18 -84 -14 Z")
    return ('<path d="%s" fill="%s" %s/>' % (body, fill, ol(w)) +
            '<path d="M -76 -18 C -66 -38 -34 -36 0 -20 C 34 -36 66 -38 76 -18" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % trim +
            '<path d="M -58 -6 C -50 -20 -26 -20 -16 -6 C -24 6 -48 8 -58 -6 Z" fill="%s" %s/>' % (P["ink"], ol(w * 0.75)) +
            '<path d="M 58 -6 C 50 -20 26 -20 16 -6 C 24 6 48 8 58 -6 Z" fill="%s" %s/>' % (P["ink"], ol(w * 0.75)) +
            '<circle cx="0" cy="-12" r="6" fill="%s" %s/>' % (P["diamond"], ol(w * 0.6)) +
            '<path d="M 78 -24 C 100 -60 96 -96 78 -118 C 76 -84 64 -56 62 -30 Z" fill="%s" %s/>' % (P["pleasure_light"], ol(w)) +
            '<path d="M 64 -34 C 72 -62 80 -86 78 -114" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % P["pleasure_dark"])


def fan(w=4):
    out = ""
    n = 9
    a0, a1 = 198, 342
    R = 104
    for i in range(n):
        t0 = math.radians(a0 + (a1 - a0) * i / n)
        t1 = math.radians(a0 + (a1 - a0) * (i + 1) / n)
        col = P["parchment"] if i % 2 == 0 else P["pleasure_light"]
        out += '<path d="M 0 0 L %s %s A %d %d 0 0 1 %s %s Z" fill="%s"/>' % (
            f(R * math.cos(t0)), f(R * math.sin(t0)), R, R, f(R * math.cos(t1)), f(R * math.sin(t1)), col)
    for i in range(n + 1):
        t = math.radians(a0 + (a1 - a0) * i / n)
        out += '<path d="M 0 0 L %s %s" stroke="%s" stroke-width="3"/>' % (f(R * math.cos(t)), f(R * math.sin(t)), P["gold_dark"])
    t0, t1 = math.radians(a0), math.radians(a1)
    out += '<path d="M 0 0 L %s %s A %d %d 0 0 1 %s %s Z" fill="none" %s/>' % (
        f(R * math.cos(t0)), f(R * math.sin(t0)), R, R, f(R * math.cos(t1)), f(R * math.sin(t1)), ol(w))
    out += '<path d="M %s %s A %d %d 0 0 1 %s %s" fill="none" stroke="%s" stroke-width="5"/>' % (
        f((R - 8) * math.cos(t0)), f((R - 8) * math.sin(t0)), R - 8, R - 8, f((R - 8) * math.cos(t1)), f((R - 8) * math.sin(t1)), P["gold"])
    out += '<circle cx="0" cy="0" r="9" fill="%s" %s/>' % (P["gold"], ol(w))
    return out


def medallion(color, dark, light):
    return (defs(rad("med", [("0%", light), ("70%", color), ("100%", dark)], cx="42%", cy="36%", r="70%")) +
            shadow(128, 226, 70, 10, 0.5) +
            '<circle cx="128" cy="124" r="96" fill="url(#med)" %s/>' % ol(5) +
            '<circle cx="128" cy="124" r="86" fill="none" stroke="%s" stroke-width="6"/>' % P["gold"] +
            '<circle cx="128" cy="124" r="79" fill="none" stroke="%s" stroke-width="2" opacity="0.7"/>' % dark)


def slave_picture(t):
    c = ["workers", "gladiators", "pleasure"][t]
    body = glow(128, 112, 120, "lamp", op=0.35)
    body += medallion(P[c], P[c + "_dark"], P[c + "_light"])
    if t == 0:
        body += '<g transform="translate(112 124) rotate(-40) scale(0.86)">%s</g>' % pickaxe()
        body += '<g transform="translate(146 138) rotate(14) scale(0.8)">%s</g>' % sheaf()
    elif t == 1:
        body += '<g transform="translate(128 112) rotate(42) scale(0.86)">%s</g>' % sword()
        body += '<g transform="translate(128 112) rotate(-42) scale(0.86)">%s</g>' % sword()
        body += '<g transform="translate(128 146)">%s</g>' % round_shield(44)
    else:
        body += '<g transform="translate(128 150) scale(0.92)">%s</g>' % fan()
        body += '<g transform="translate(122 150) rotate(-6) scale(0.82)">%s</g>' % mask()
    return tile(body, P[c])


def token(t, r=110, w=6):
    """A round counter in the type colour with the type's symbol, centred on (0, 0)."""
    c = ["workers", "gladiators", "pleasure"][t]
    out = (defs(rad("tok%d" % t, [("0%", P[c + "_light"]), ("75%", P[c]), ("100%", P[c + "_dark"])], cx="40%", cy="35%", r="70%")) +
           '<circle cx="0" cy="0" r="%s" fill="url(#tok%d)" %s/>' % (f(r), t, ol(w)) +
           '<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (f(r * 0.88), P["gold"], f(r * 0.08)))
    s = r / 110.0
    if t == 0:
        out += '<g transform="scale(%s) rotate(-40) scale(0.74) translate(0 -6)">%s</g>' % (f(s), pickaxe(w=7))
    elif t == 1:
        out += '<g transform="scale(%s) scale(0.64) translate(0 -8)"><g transform="rotate(40)">%s</g><g transform="rotate(-40)">%s</g></g>' % (
            f(s), sword(w=7), sword(w=7))
    else:
        out += '<g transform="scale(%s) scale(0.8) translate(-4 18)">%s</g>' % (f(s), mask(w=6, fill=P["parchment"], trim=P["gold"]))
    return out


def slave_icon(t):
    return svg(256, shadow(128, 236, 80, 10, 0.4) + '<g transform="translate(128 124)">%s</g>' % token(t))


def icon_slaves():
    body = shadow(128, 238, 100, 10, 0.4)
    body += '<g transform="translate(72 164)">%s</g>' % token(0, r=60, w=5).replace("tok0", "ta")
    body += '<g transform="translate(184 164)">%s</g>' % token(2, r=60, w=5).replace("tok2", "tc")
    body += '<g transform="translate(128 80)">%s</g>' % token(1, r=62, w=5).replace("tok1", "tb")
    return svg(256, body)


def build(out):
    for t in range(3):
        out["slave_%d" % t] = slave_picture(t)
        out["slave_icon_%d" % t] = slave_icon(t)
    out["icon_slaves"] = icon_slaves()
