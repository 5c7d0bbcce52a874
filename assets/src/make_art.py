"""Writes every SVG of the game's art.  Usage: python3 make_art.py <dest dir>"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
MODULES = ["art_slaves", "art_biz", "art_ent", "art_misc", "art_icons", "art_fon"]
dest = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
os.makedirs(dest, exist_ok=True)
out = {}
for mod in MODULES:
    importlib.import_module(mod).build(out)
for name, text in out.items():
    with open(os.path.join(dest, name + ".svg"), "w") as fh:
        fh.write(text)
print(len(out), "files")
