#!/usr/bin/env python3
"""Fails when a source file includes what its layer may not.

Each folder of the program may include only itself and what stands to its
right in

    app -> scenes -> panels -> shell -> ads, dev -> sim -> core <-> formulas -> text -> engine

ads/ and dev/ stand side by side and include neither the other; core/ and
formulas/ include each other (the controller hands itself to the formulas).
platform/ implements the engine's services and includes only the engine;
only app/, which may include anything, joins the platform and the scenes.
Nothing but platform/ and app/ includes SDL or SQLite, and no folder of the
program includes tests/, bench/ or tools/. Usage: check_layers.py [ROOT]
"""
import pathlib
import re
import sys

# Left to right; folders in one tuple share a place.
ORDER = (("scenes",), ("panels",), ("shell",), ("ads", "dev"), ("sim",), ("core", "formulas"), ("text",),
         ("engine",))
RANK = {folder: i for i, group in enumerate(ORDER) for folder in group}
MUTUAL = {frozenset(("core", "formulas"))}
PROGRAM = ("app", "platform") + tuple(RANK)
OUTSIDE = ("tests", "bench", "tools")
SYSTEM_BANNED = re.compile(r"^(SDL|SDL2/|sqlite3)")
SOURCES = (".h", ".cpp", ".hpp", ".cc", ".c")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    return path.split("/", 1)[0] if "/" in path else ""


def why_not(folder, target):
    """The rule an include of `target` from `folder` breaks, or None."""
    top = folder_of(target)
    if SYSTEM_BANNED.match(target):
        return None if folder in ("app", "platform") else "a platform library (only platform/ and app/)"
    if top in OUTSIDE:
        return f"{top}/ is no part of the program"
    if top not in PROGRAM or top == folder or folder == "app":
        return None
    if folder == "platform":
        return None if top == "engine" else "platform/ includes only the engine"
    if top in ("app", "platform"):
        return f"only app/ reaches {top}/"
    if frozenset((folder, top)) in MUTUAL:
        return None
    if RANK[top] == RANK[folder]:
        return f"{folder}/ and {top}/ stand side by side"
    if RANK[top] < RANK[folder]:
        return f"{top}/ stands left of {folder}/"
    return None


def faults(root):
    out = []
    for folder in PROGRAM:
        base = root / folder
        if not base.is_dir():
            continue
        for f in sorted(base.rglob("*")):
            if f.suffix not in SOURCES:
                continue
            rel = f.relative_to(root).as_posix()
            for n, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                why = why_not(folder, m.group(2))
                if why:
                    out.append(f"{rel}:{n}: includes {m.group(2)}: {why}")
    return out


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = faults(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the layers")
        return 1
    print("layers hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
