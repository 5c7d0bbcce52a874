#!/usr/bin/env python3
"""Fails when game code reads a text table at a bare number (Txt::wrd[4])
instead of a name from text/names.h or beside its layout.

    check_text_names.py ROOT
"""
import pathlib
import re
import sys

FOLDERS = ("core", "sim", "shell", "panels", "ads", "dev", "formulas")
BARE = re.compile(r"Txt::\w+\s*\[\s*(?:0[xX][0-9a-fA-F]+|\d+)[uUlL]*\s*\]")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    found = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            for n, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
                code = line.split("//", 1)[0]
                for m in BARE.finditer(code):
                    found.append(f"{path.relative_to(root)}:{n}: {m.group(0)}")
    for f in found:
        print(f)
    print(f"{len(found)} bare text index(es) in {', '.join(FOLDERS)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
