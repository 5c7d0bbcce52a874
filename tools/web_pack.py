#!/usr/bin/env python3
"""Packs folders into one file for the page: page.js fetches it whole and
writes each file into the program's file system.

    web_pack.py OUT FOLDER@PATH... [--leave NAME...]

The file: the index's length (4 bytes, little-endian), the index (JSON,
[[path, start, end], ...], offsets from the file's first byte), then the
files' bytes one after another. Every file under each FOLDER goes in, under
PATH (hidden ones too: the prerendered folder's .made and .texts are read),
but for the names given to --leave (a file or folder, relative to FOLDER).
"""
import json
import pathlib
import struct
import sys


def Files(folder, under, leave):
    for f in sorted(folder.rglob("*")):
        rel = f.relative_to(folder)
        if f.is_file() and not any(rel == pathlib.Path(l) or pathlib.Path(l) in rel.parents for l in leave):
            yield under.rstrip("/") + "/" + rel.as_posix(), f.read_bytes()


def Pack(out, pairs, leave):
    files = []
    for pair in pairs:
        folder, _, under = pair.partition("@")
        if not under or not pathlib.Path(folder).is_dir():
            sys.exit(f"web_pack.py: {pair}: not FOLDER@PATH with a folder")
        files.extend(Files(pathlib.Path(folder), under, leave))
    # The offsets depend on the index's own length, which they change: the
    # index is written with them until its length stays.
    start = 0
    while True:
        index, at = [], start
        for path, data in files:
            index.append([path, at, at + len(data)])
            at += len(data)
        text = json.dumps(index, separators=(",", ":")).encode()
        if 4 + len(text) == start:
            break
        start = 4 + len(text)
    with open(out, "wb") as f:
        f.write(struct.pack("<I", len(text)))
        f.write(text)
        for _, data in files:
            f.write(data)


if __name__ == "__main__":
    args = sys.argv[1:]
    leave = []
    if "--leave" in args:
        at = args.index("--leave")
        args, leave = args[:at], args[at + 1:]
    if len(args) < 2:
        sys.exit(__doc__)
    Pack(args[0], args[1:], leave)
