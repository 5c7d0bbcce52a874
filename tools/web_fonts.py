#!/usr/bin/python3
"""Cuts the Noto faces the desktop draws with down to the characters of the
game's texts (and every printable ASCII character, for numbers, names and
the console's own words), for the web page to ship.

    web_fonts.py CHARS_FILE OUT_DIR
"""
import subprocess
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont


def face_file(family, bold):
    """The file and index fontconfig gives for a family, as the desktop asks."""
    pattern = f"{family}:weight={'bold' if bold else 'regular'}"
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}\n%{family}\n", pattern],
                         check=True, capture_output=True, text=True).stdout.split("\n")
    if family not in out[2].split(","):
        sys.exit(f"web_fonts: no {pattern} installed (fonts-noto-core, fonts-noto-cjk)")
    return out[0], int(out[1])


def main():
    chars_file, out_dir = Path(sys.argv[1]), Path(sys.argv[2])
    text = chars_file.read_text(encoding="utf-8")
    wanted = {ord(c) for c in text if c not in "\n\r"}
    # Besides the texts, what the code writes itself: the minus and ellipsis
    # of numbers and cut lines, and the arrow between before and after in the
    # welcome-back window's table.
    wanted |= set(range(0x20, 0x7F)) | {0xA0, 0x2192, 0x2212, 0x2026, 0xFFFD}
    out_dir.mkdir(parents=True, exist_ok=True)
    faces = [("Noto Sans", False, "NotoSans-Regular.ttf"), ("Noto Sans", True, "NotoSans-Bold.ttf"),
             ("Noto Sans CJK JP", False, "NotoSansCJKjp-Regular.otf"),
             ("Noto Sans CJK JP", True, "NotoSansCJKjp-Bold.otf")]
    for family, bold, name in faces:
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
        # The Latin face takes what it has; the CJK face is the chain's
        # second member and only asked for what the first lacks, but a
        # character in both costs little, so it keeps all it has too.
        sub.populate(unicodes=wanted)
        sub.subset(font)
        font.save(out_dir / name)
        print(f"{name}: {(out_dir / name).stat().st_size} bytes")


if __name__ == "__main__":
    main()
