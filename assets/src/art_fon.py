from lib import *
import random

W_, H_ = 1080, 1920


def vignette(id_="vig", op=0.75):
    # The darkening ring of a screen-sized radial gradient (centre 50% 45%,
    # radius 75%, clear to 62%). SDL_image's reader takes a percentage radius
    # of the diagonal over sqrt(2), so the ring is a circle; the rows through
    # its clear middle are left out, because the reader spends its time on
    # every pixel of a shape's rows, painted or not. Each band's gradient is
    # given in that band's own box, so it lands on the same circle.
    cx, cy = 0.5 * W_, 0.45 * H_
    r = 0.75 * math.hypot(W_, H_) / math.sqrt(2)
    clear = 0.62 * r
    dx = max(cx, W_ - cx)
    stops = [("0%", P["ink"], 0), ("62%", P["ink"], 0), ("100%", P["ink"], op)]
    if clear <= dx:
        bands = [(0, H_)]
    else:
        # the band edges lie well inside the clear circle at the corners
        dy = 0.9 * math.sqrt(clear * clear - dx * dx)
        bands = [(0, int(math.ceil(cy - dy))), (int(math.floor(cy + dy)), H_)]
    grads, rects = "", ""
    for i, (y0, y1) in enumerate(bands):
        h = y1 - y0
        unit = math.hypot(W_, h) / math.sqrt(2)
        gid = "%s%d" % (id_, i)
        grads += rad(gid, stops, cx="%.4f%%" % (100 * cx / W_), cy="%.4f%%" % (100 * (cy - y0) / h),
                     r="%.4f%%" % (100 * r / unit))
        rects += '<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (y0, W_, h, gid)
    return defs(grads) + rects


def lines(segments, attrs):
    # Strokes of one look as one path: each shape costs the reader a pass over
    # the picture's rows, and a path without fill="none" is filled too. The
    # reader paints a row from a shape's leftmost to its rightmost edge, so
    # only lines close together or on rows of their own share a path.
    d = " ".join("M %s %s L %s %s" % tuple(f(v) for v in s) for s in segments)
    return '<path d="%s" fill="none" %s/>' % (d, attrs)


def bg(body):
    return svg(W_, body, H_)


def ledger_fon():
    b = defs(lin("base", [("0%", "#261b13"), ("100%", "#140e0a")]))
    b += '<rect x="0" y="0" width="%d" height="%d" fill="url(#base)"/>' % (W_, H_)
    b += '<g transform="translate(540 900) scale(5.2)" opacity="0.035">%s</g>' % tower(P["gold"])
    b += lines([(0, y, W_, y) for y in range(280, 1860, 84)], 'stroke="#4e3826" stroke-width="2" opacity="0.55"')
    b += lines([(0, 196, 1080, 196), (0, 206, 1080, 206)], 'stroke="%s" stroke-width="3" opacity="0.45"' % P["rule"])
    b += lines([(132, 0, 132, 1920), (142, 0, 142, 1920)], 'stroke="#6a2e24" stroke-width="3" opacity="0.4"')
    for x in (776, 920):   # apart: one path would be filled across the gap on every row
        b += lines([(x, 206, x, 1920)], 'stroke="#4e3826" stroke-width="2" opacity="0.4"')
    # a few faded entries in the margin columns (they touch neither each other nor the rules)
    rnd = random.Random(7)
    right, left = [], []
    for y in range(280 + 84, 1860, 84):
        if rnd.random() < 0.55:
            w = rnd.randint(60, 110)
            right.append((900 - w, y - 22, 900, y - 22))
        if rnd.random() < 0.35:
            left.append((40, y - 22, 110, y - 22))
    b += lines(right, 'stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.08"' % P["parchment"])
    b += lines(left, 'stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.07"' % P["parchment"])
    b += vignette()
    return bg(b)


def estate_fon():
    b = defs(lin("sky", [("0%", "#0e0b12"), ("45%", "#1f1620"), ("70%", "#3a2224"), ("80%", "#5e3526"), ("84%", "#6e3f28"), ("100%", "#2a1a12")]))
    b += '<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (W_, H_)
    rnd = random.Random(3)
    for _ in range(90):
        x, y = rnd.uniform(20, 1060), rnd.uniform(30, 1100)
        b += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (
            f(x), f(y), f(rnd.uniform(1.2, 3.2)), P["parchment"], f(rnd.uniform(0.15, 0.5)))
    b += crescent(820, 300, 44, 20, -12, 38, P["gold_light"], 'opacity="0.7"')
    b += glow(540, 1600, 520, "sunset", color=P["flame"], op=0.18)
    b += ('<path d="M 0 1530 C 160 1490 300 1500 420 1520 C 560 1490 720 1470 860 1500 C 960 1515 1020 1505 1080 1495 '
          'L 1080 1920 L 0 1920 Z" fill="#2a1a1a"/>')
    # the manor on the near rise
    m = '<g fill="#120c0a">'
    m += '<path d="M 0 1610 C 200 1570 380 1580 520 1600 C 700 1575 900 1560 1080 1590 L 1080 1920 L 0 1920 Z"/>'
    m += '<rect x="560" y="1470" width="260" height="140"/>'
    m += '<polygon points="540,1476 690,1396 840,1476"/>'
    m += '<rect x="470" y="1520" width="100" height="90"/><polygon points="460,1524 520,1488 580,1524"/>'
    m += '<rect x="810" y="1520" width="100" height="90"/><polygon points="800,1524 860,1488 920,1524"/>'
    m += '<rect x="600" y="1380" width="26" height="60"/><rect x="760" y="1392" width="26" height="60"/>'
    m += '<rect x="668" y="1336" width="44" height="70"/><polygon points="660,1340 690,1300 720,1340"/>'
    for x, h in ((110, 190), (160, 150), (960, 210), (1010, 160), (380, 140)):
        m += '<ellipse cx="%d" cy="%d" rx="%d" ry="%d"/>' % (x, 1600 - h // 2, 24, h // 2 + 10)
    for x, r in ((250, 60), (300, 44), (430, 38)):
        m += '<circle cx="%d" cy="%d" r="%d"/><rect x="%d" y="%d" width="10" height="60"/>' % (x, 1560 - r // 2, r, x - 5, 1560)
    m += '</g>'
    b += m
    for x, y in ((590, 1500), (630, 1500), (750, 1500), (790, 1500), (590, 1550), (790, 1550), (500, 1550), (870, 1550), (682, 1360)):
        b += '<rect x="%d" y="%d" width="16" height="24" fill="%s" opacity="0.75"/>' % (x, y, P["lamp"])
    b += '<path d="M 676 1610 L 676 1556 Q 690 1540 704 1556 L 704 1610 Z" fill="%s" opacity="0.6"/>' % P["lamp"]
    # fields and fence in the foreground
    for i in range(9):
        y = 1680 + i * 28
        b += '<path d="M 0 %d C 300 %d 700 %d 1080 %d" fill="none" stroke="#1e1410" stroke-width="6" opacity="0.9"/>' % (y, y - 10, y - 14, y - 4)
    for x in range(30, 1080, 70):
        b += '<rect x="%d" y="1640" width="8" height="46" fill="#0c0807"/>' % x
    b += lines([(0, 1652, 1080, 1652), (0, 1670, 1080, 1670)], 'stroke="#0c0807" stroke-width="5"')
    b += vignette(op=0.6)
    return bg(b)


def wobble(cx, cy, r, seed, amp=0.12, n=72, rx=1.0, ry=1.0):
    rnd = random.Random(seed)
    k = [(rnd.randint(2, 5), rnd.uniform(0, 6.28), rnd.uniform(0.3, 1.0)) for _ in range(3)]
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        rr = r * (1 + amp * sum(a * math.sin(m * t + p) for m, p, a in k) / 2)
        pts.append((cx + rr * rx * math.cos(t), cy + rr * ry * math.sin(t)))
    return "M " + " L ".join("%s %s" % (f(x), f(y)) for x, y in pts) + " Z"


def map_fon():
    b = defs(rad("base", [("0%", "#3b2a1c"), ("100%", "#17100b")], cx="50%", cy="45%", r="70%"))
    b += '<rect x="0" y="0" width="%d" height="%d" fill="url(#base)"/>' % (W_, H_)
    # the uprights stay apart (see ledger_fon); a crossing is still lit twice
    for x in range(0, W_ + 1, 180):
        b += lines([(x, 0, x, 1920)], 'stroke="%s" stroke-width="2" opacity="0.12"' % P["parchment_dim"])
    b += lines([(0, y, 1080, y) for y in range(60, H_, 180)], 'stroke="%s" stroke-width="2" opacity="0.12"' % P["parchment_dim"])
    # the sea on the left, with a hatched coast
    coast = [(0, 0), (260, 0), (300, 180), (240, 380), (330, 560), (280, 760), (380, 960), (330, 1180), (420, 1380), (360, 1600), (430, 1780), (400, 1920), (0, 1920)]
    d = "M " + " L ".join("%d %d" % p for p in coast) + " Z"
    b += '<path d="%s" fill="#141b22" opacity="0.55"/>' % d
    d2 = "M " + " L ".join("%d %d" % p for p in coast[1:-1])
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="4" opacity="0.45" stroke-linejoin="round"/>' % (d2, P["rule"])
    for off in (18, 38):
        d3 = "M " + " L ".join("%d %d" % (x - off, y) for x, y in coast[1:-1])
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.22" stroke-dasharray="10 14" stroke-linejoin="round"/>' % (d3, P["rule"])
    # hills drawn as contour rings
    for (cx, cy, r0), seed in (((720, 520, 180), 1), ((860, 1200, 150), 2), ((620, 1580, 120), 3)):
        for i in range(5):
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="%s"/>' % (
                wobble(cx, cy, r0 * (1 - i * 0.18), seed, rx=1.25, ry=0.85), "#6b4e36", f(0.32 - i * 0.03))
    route = "M 300 300 C 480 360 560 600 640 760 C 720 920 620 1040 700 1220 C 760 1360 560 1440 520 1640"
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-dasharray="20 18" stroke-linecap="round" opacity="0.38"/>' % (route, P["wood_light"])
    for x, y in ((640, 760), (700, 1220)):
        b += '<path d="M %d %d L %d %d M %d %d L %d %d" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.45"/>' % (
            x - 16, y - 16, x + 16, y + 16, x + 16, y - 16, x - 16, y + 16, P["gladiators"])
    # compass rose
    c = '<g transform="translate(880 1700)" opacity="0.3">'
    c += '<circle cx="0" cy="0" r="120" fill="none" stroke="%s" stroke-width="4"/>' % P["gold"]
    c += '<circle cx="0" cy="0" r="100" fill="none" stroke="%s" stroke-width="2"/>' % P["gold"]
    c += '<polygon points="%s" fill="%s"/>' % (poly(star_pts(0, 0, 150, 22, 4, -90)), P["gold"])
    c += '<polygon points="%s" fill="%s"/>' % (poly([(x * 0.6, y * 0.6) for x, y in star_pts(0, 0, 150, 22, 4, -45)]), P["gold_dark"])
    c += '</g>'
    b += c
    b += '<rect x="36" y="36" width="1008" height="1848" rx="24" fill="none" stroke="%s" stroke-width="4" opacity="0.3"/>' % P["gold_dark"]
    b += '<rect x="50" y="50" width="980" height="1820" rx="16" fill="none" stroke="%s" stroke-width="2" opacity="0.2"/>' % P["gold_dark"]
    b += vignette(op=0.7)
    return bg(b)


def build(out):
    out["fon_0"] = ledger_fon()
    out["fon_1"] = estate_fon()
    out["fon_2"] = map_fon()
