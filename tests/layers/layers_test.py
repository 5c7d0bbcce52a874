#!/usr/bin/env python3
"""The layer check against planted includes: each rule it enforces fails on a
file that breaks it, and a tree of allowed includes passes.
Usage: layers_test.py CHECK_LAYERS_PY"""
import importlib.util
import pathlib
import sys
import tempfile

loader_info = importlib.util.spec_from_file_location("check_layers", sys.argv[1])
check = importlib.util.module_from_spec(loader_info)
loader_info.loader.exec_module(check)

# (file, include, a word of the reason): one wrong include each.
WRONG = [
    ("engine/reaches_up.h", '"core/data.h"', "left"),
    ("text/txt.h", '"core/vocabulary.h"', "left"),
    ("core/data.h", '"sim/away.h"', "left"),
    ("formulas/frm.cpp", '"sim/rebellion.h"', "left"),
    ("sim/clock.cpp", '"shell/inter.h"', "left"),
    ("sim/results.cpp", '"ads/ads.h"', "left"),
    ("sim/months.cpp", '"dev/cheats.h"', "left"),
    ("sim/windows.cpp", '"panels/biz_pan.h"', "left"),
    ("sim/rebellion.cpp", '"scenes/kit.h"', "left"),
    ("core/data.cpp", '"dev/cheats.h"', "left"),
    ("ads/ads.cpp", '"shell/inter.h"', "left"),
    ("ads/ads.cpp", '"dev/cheats.h"', "side by side"),
    ("dev/cheats.cpp", '"ads/ads.h"', "side by side"),
    ("shell/learn.cpp", '"panels/slave_pan.h"', "left"),
    ("panels/biz_pan.cpp", '"scenes/kit.h"', "left"),
    ("scenes/kit.cpp", '"app/console.h"', "only app/"),
    ("core/records.cpp", '"platform/sqlite_prefs.h"', "only app/"),
    ("scenes/main_scene.cpp", '"platform/sdl/window_app.h"', "only app/"),
    ("platform/sdl/tree_painter.cpp", '"scenes/kit.h"', "platform/ includes only the engine"),
    ("platform/synth.cpp", '"core/data.h"', "platform/ includes only the engine"),
    ("platform/sqlite_prefs.cpp", '"app/console.h"', "platform/ includes only the engine"),
    ("core/reaches_down.h", "<SDL2/SDL.h>", "platform library"),
    ("shell/numbers.cpp", "<sqlite3.h>", "platform library"),
    ("engine/engine.cpp", "<SDL.h>", "platform library"),
    ("scenes/kit.cpp", "<SDL_ttf.h>", "platform library"),
    ("sim/clock.cpp", '"tests/support/fakes.h"', "no part of the program"),
    ("app/console.cpp", '"bench/whatever.h"', "no part of the program"),
]

# Includes every rule allows, all in one tree.
RIGHT = [
    ("core/data.cpp", '"formulas/frm.h"'), ("formulas/frm.cpp", '"core/data.h"'),
    ("core/data.h", '"text/counts.h"'), ("text/txt.h", '"engine/object.h"'),
    ("sim/clock.cpp", '"core/data.h"'), ("sim/clock.cpp", '"formulas/frm.h"'), ("sim/clock.cpp", '"text/txt.h"'),
    ("ads/ads.cpp", '"sim/away.h"'), ("dev/cheats.cpp", '"core/data.h"'),
    ("shell/inter.cpp", '"ads/ads.h"'), ("shell/inter.cpp", '"dev/cheats.h"'), ("shell/inter.cpp", '"sim/x.h"'),
    ("panels/slave_pan.cpp", '"shell/dialog_win.h"'), ("scenes/game_scene.cpp", '"panels/slave_pan.h"'),
    ("scenes/ads_layout.cpp", '"dev/cheats.h"'), ("scenes/kit.cpp", '"engine/object.h"'),
    ("platform/sdl/tree_painter.cpp", '"engine/object.h"'), ("platform/sdl/sdl_window.cpp", "<SDL.h>"),
    ("platform/sqlite_prefs.cpp", "<sqlite3.h>"), ("platform/sdl/a.cpp", '"platform/sdl/b.h"'),
    ("app/window_main.cpp", '"platform/sdl/window_app.h"'), ("app/window_main.cpp", '"scenes/scenes.h"'),
    ("app/console.cpp", '"shell/inter.h"'), ("app/console.cpp", "<SDL.h>"),
    ("engine/engine.cpp", '"engine/object.h"'), ("engine/engine.cpp", "<vector>"),
    ("core/records.cpp", "<nlohmann/json.hpp>"),
]


def plant(root, files):
    for rel, target in files:
        p = root / rel
        p.parent.mkdir(parents=True, exist_ok=True)
        with p.open("a") as f:
            f.write(f"#include {target}\n")


failures = []
for rel, target, reason in WRONG:
    with tempfile.TemporaryDirectory() as d:
        root = pathlib.Path(d)
        plant(root, [(rel, target)])
        found = check.faults(root)
        if len(found) != 1 or rel not in found[0] or reason not in found[0]:
            failures.append(f"{rel} including {target}: expected one fault about '{reason}', got {found}")

with tempfile.TemporaryDirectory() as d:
    root = pathlib.Path(d)
    plant(root, RIGHT)
    found = check.faults(root)
    if found:
        failures.append(f"allowed includes flagged: {found}")
    # The program's entry point reports what it found.
    plant(root, [("sim/clock.cpp", '"shell/inter.h"')])
    sys.argv = ["check_layers.py", d]
    if check.main() != 1:
        failures.append("a wrong include did not fail the check's exit status")

for f in failures:
    print("FAIL:", f)
print(f"{len(WRONG)} planted wrong includes, {len(RIGHT)} allowed ones, {len(failures)} failure(s)")
sys.exit(1 if failures else 0)
