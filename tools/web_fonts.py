#!/usr/bin/python3
"""Cuts the Noto faces the desktop draws with down to the characters of the
game's texts (and every printable ASCII character, for numbers, names and
the console's own words), for the web page to ship.

    web_fonts.py CHARS_FILE OUT_DIR LATE_DIR

CHARS_FILE is what text_chars prints: every character on its first line,
then a line for each language (code, system languages, name, characters of
its texts; tab separated).

The CJK face is cut in two. Its East Asian letters (from U+2E80 on: the
ideographs, kana, Hangul and their punctuation), about nine tenths of the
fonts, go to LATE_DIR: the page fetches them before the game starts only
where the language needs them, and after the first frame otherwise. What
else the first face lacks (arrows, the minus sign) and the letters of the
languages' own names in the menu stay in OUT_DIR with the first face, in the
program's data: every language's menu and language list draw from it alone.

OUT_DIR/faces.txt lists the chain's faces in order, a line each (tab
separated): family, regular file, its identity, bold file, its identity,
and "first" or "late". An identity is the file's size and a hash of its
bytes: a text drawn with one identity is drawn the same again, and the page
needs to read no face to know it. LATE_DIR/languages.json names the
languages whose texts need the late faces, by the game's code and by the
browser languages that pick them on a first start (page.js names those).
"""
import hashlib
import json
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

# Where the East Asian blocks begin (CJK radicals); nothing a language
# written in another script needs lies above it but U+FFFD, which the first
# face has.
EAST_ASIAN = 0x2E80
# A run of one face keeps the spaces that follow it (font_chain.cpp).
SPACES = {0x20, 0xA0}


def face_file(family, bold):
    """The file and index fontconfig gives for a family, as the desktop asks."""
    pattern = f"{family}:weight={'bold' if bold else 'regular'}"
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}\n%{family}\n", pattern],
                         check=True, capture_output=True, text=True).stdout.split("\n")
    if family not in out[2].split(","):
        sys.exit(f"web_fonts: no {pattern} installed (fonts-noto-core, fonts-noto-cjk)")
    return out[0], int(out[1])


def cut(family, bold, unicodes, out):
    path, index = face_file(family, bold)
    font = TTFont(path, fontNumber=index, lazy=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    # The hints stay: the page draws its letters as the desktop does.
    options.hinting = True
    options.desubroutinize = False
    sub = subset.Subsetter(options)
    sub.populate(unicodes=unicodes)
    sub.subset(font)
    font.save(out)
    print(f"{out.name}: {out.stat().st_size} bytes")
    return set(font.getBestCmap())


def identity(path):
    data = path.read_bytes()
    return f"{len(data)}:s{hashlib.sha256(data).hexdigest()[:20]}"


def main():
    chars_file, out_dir, late_dir = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    lines = chars_file.read_text(encoding="utf-8").split("\n")
    wanted = {ord(c) for c in lines[0]}
    languages = []   # (code, system languages, name's characters, texts' characters)
    for line in lines[1:]:
        if not line:
            continue
        code, systems, name, text = line.split("\t")
        languages.append((code, [s for s in systems.split(",") if s], {ord(c) for c in name},
                          {ord(c) for c in text}))
    # Besides the texts, what the code writes itself: the minus and ellipsis
    # of numbers and cut lines, and the arrow between before and after in the
    # welcome-back window's table.
    wanted |= set(range(0x20, 0x7F)) | {0xA0, 0x2192, 0x2212, 0x2026, 0xFFFD}
    names = set().union(*(l[2] for l in languages))
    for d in (out_dir, late_dir):
        d.mkdir(parents=True, exist_ok=True)
        for old in d.glob("*.[ot]tf"):
            old.unlink()

    # The Latin face takes what it has; each part of the CJK face only what
    # the Latin face lacks (the chain asks a later face only for those).
    latin = "Noto Sans"
    cjk = "Noto Sans CJK JP"
    has = cut(latin, False, wanted, out_dir / "NotoSans-Regular.ttf")
    cut(latin, True, wanted, out_dir / "NotoSans-Bold.ttf")
    rest = wanted - has
    late = {c for c in rest if c >= EAST_ASIAN} - names
    first = (rest - late) | SPACES
    faces = [(latin, out_dir / "NotoSans-Regular.ttf", out_dir / "NotoSans-Bold.ttf", "first")]
    for part, unicodes, folder in (("first", first, out_dir), ("late", late | SPACES, late_dir)):
        regular = folder / f"NotoSansCJKjp-Regular-{part}.otf"
        bold = folder / f"NotoSansCJKjp-Bold-{part}.otf"
        cut(cjk, False, unicodes, regular)
        cut(cjk, True, unicodes, bold)
        faces.append((cjk, regular, bold, part))
    with open(out_dir / "faces.txt", "w", encoding="utf-8") as f:
        for family, regular, bold, part in faces:
            f.write("\t".join([family, "/fonts/" + regular.name, identity(regular), "/fonts/" + bold.name,
                               identity(bold), part]) + "\n")
    needing = [l for l in languages if l[3] & late]
    (late_dir / "languages.json").write_text(json.dumps({
        "languages": [l[0] for l in needing],
        "system": sorted({s for l in needing for s in l[1]}),
    }))
    print("late faces for: " + " ".join(l[0] for l in needing))


if __name__ == "__main__":
    main()
