"""What a script can reach through the console: one object for each path on
every screen, a tap refused on what a panel covers, a month for each minute
after an hour away, and the language codes of a first start."""
import subprocess
import sys
import tempfile
from collections import Counter

from common import expect, run

console = sys.argv[1]
NOW = "2026-12-22T20:00:00+01:00"
NEW_RUN = ["click Canvas/Menu/New_game", "click Panels/Start_pan/panel/body/Start"]
TILES = ["Slaves", "Market", "Summary", "Business", "Enterprises", "Research"]


def repeated(tree_answer):
    counts = Counter(o["path"] for o in tree_answer["tree"])
    return sorted(p for p, n in counts.items() if n > 1)


# Every path in the tree stands for one object: the menu, the setup, its
# add-ons, the game screen and each of the six panels.
with tempfile.TemporaryDirectory() as d:
    script = ["tree", "click Canvas/Menu/New_game", "tree",
              "click Panels/Start_pan/panel/body/Mods", "tree", "click Panels/Start_pan/Mods_pan/panel/close",
              "click Panels/Start_pan/panel/body/Start", "tree"]
    screens = ["menu", "setup", "add-ons", "game screen"]
    for tile in TILES:
        script += [f"click Canvas/Body/{tile}", "tree", "key Escape"]
        screens.append(tile)
    proc, a = run(console, d, script, "--seed", "3", "--now", NOW, first_start=True)
    expect(proc.returncode == 0, proc.stderr)
    for line, answer in zip(script, a):
        expect(not line.startswith("click") or "clicked" in answer, f"{line}: {answer}")
    trees = [x for x in a if "tree" in x]
    expect(len(trees) == len(screens), [x for x in a if "error" in x])
    for name, t in zip(screens, trees):
        expect(repeated(t) == [], f"{name}: paths that stand for several objects: {repeated(t)[:5]}")
    rows = {part for t in trees for o in t["tree"] for part in o["path"].split("/")}
    for row in ("Biz_var_0", "Biz_var_8", "Ent_var_4", "Mod_var_3"):
        expect(row in rows, f"{row} is not on its screen")

# A tap on what an open panel covers is refused, naming what covers it; the
# panel's own controls and, once it is closed, the tile take taps.
with tempfile.TemporaryDirectory() as d:
    proc, a = run(console, d, NEW_RUN + [
        "click Canvas/Body/Slaves",
        "click Canvas/Body/Market",
        "tree Panels/Trade_pan",
        "click Panels/Slave_pan/panel/body/guards/hire",
        "key Escape",
        "click Canvas/Body/Market",
    ], "--seed", "3", "--now", NOW, first_start=True)
    expect(proc.returncode == 0, proc.stderr)
    refused = a[3]
    expect("error" in refused and "covered by" in refused["error"], refused)
    cover = refused["error"].split("covered by ")[1].strip('"')
    expect(cover.startswith("Panels/Slave_pan"), f"the slaves panel covers the tile, not {cover}")
    expect("hidden" in a[4].get("error", ""), f"the market opened under the panel: {a[4]}")
    expect(a[5].get("clicked") == "Panels/Slave_pan/panel/body/guards/hire", a[5])
    expect(a[7].get("clicked") == "Canvas/Body/Market", a[7])

# The first start's notice, a window, covers the menu until it is closed.
with tempfile.TemporaryDirectory() as d:
    proc, a = run(console, d, ["click Canvas/Menu/New_game", "click Windows/Info_win/panel/close",
                               "click Canvas/Menu/New_game"], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect("covered by \"Windows/Info_win" in a[0].get("error", ""), a[0])
    expect(a[2].get("clicked") == "Canvas/Menu/New_game", a[2])

# An hour on the clock, then a minute with the game open: one month each
# time, every time.
with tempfile.TemporaryDirectory() as d:
    rounds = 20
    script = list(NEW_RUN)
    for _ in range(rounds):
        script += ["clock +3600", "wait 60", "state"]
    proc, a = run(console, d, script, "--seed", "8", "--now", NOW, first_start=True)
    expect(proc.returncode == 0, proc.stderr)
    months = [x["Save_main"]["game_time"] for x in a if "Save_main" in x]
    expect(months == list(range(1, rounds + 1)), f"months after each minute: {months}")

# --lang takes the game's codes and ISO 639 codes; an unknown one is refused.
for given, stored in [("jp", "jp"), ("ja", "jp"), ("sb", "sb"), ("sr", "sb"), ("pol", "pol"),
                      ("ua", "ua"), ("uk", "ua"), ("en", "en")]:
    with tempfile.TemporaryDirectory() as d:
        proc, a = run(console, d, ["state"], "--lang", given, "--now", NOW)
        expect(proc.returncode == 0, proc.stderr)
        expect(a[0]["store"].get("Land") == stored, f"--lang {given}: stored {a[0]['store'].get('Land')}")
for unknown in ["xx", "JP", "zh"]:
    with tempfile.TemporaryDirectory() as d:
        proc = subprocess.run([console, "--data-dir", d, "--lang", unknown], input=b"state\n",
                              capture_output=True, timeout=60)
        err = proc.stderr.decode()
        expect(proc.returncode == 2 and "--lang" in err and unknown in err and "jp" in err, (unknown, err))
        expect(proc.stdout == b"", f"--lang {unknown}: the console ran")

print("ok")
