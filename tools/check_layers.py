#!/usr/bin/env python3
"""Fails when a source file includes what its layer may not.

The game folders reach the platform only through the engine's services:
they include no SDL, no SQLite, nothing of platform/, scenes/ or app/. The
engine includes nothing of ours but itself. Scene contents include no SDL,
SQLite, platform/ or app/. Usage: check_layers.py [ROOT]
"""
import pathlib
import re
import sys

GAME = ("core", "formulas", "shell", "text", "sim", "panels", "ads", "dev")
OURS = ("engine", "platform", "scenes", "app", "tests", "bench", "tools") + GAME
SYSTEM_BANNED = re.compile(r"^(SDL|SDL2/|sqlite3)")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    return path.split("/", 1)[0] if "/" in path else ""


def faults(root):
    out = []
    for folder in GAME + ("engine", "scenes"):
        base = root / folder
        if not base.is_dir():
            continue
        for f in sorted(base.rglob("*")):
            if f.suffix not in (".h", ".cpp", ".hpp", ".cc"):
                continue
            rel = f.relative_to(root).as_posix()
            for n, line in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(2)
                top = folder_of(target)
                why = None
                if SYSTEM_BANNED.match(target):
                    why = "a platform library"
                elif folder == "engine":
                    if top in OURS and top != "engine":
                        why = "the engine includes nothing of ours but itself"
                elif top in ("platform", "app") or (folder in GAME and top == "scenes"):
                    why = f"{folder}/ may not reach {top}/"
                if why:
                    out.append(f"{rel}:{n}: includes {target}: {why}")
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
