"""The way from the very first start to a chosen run and back, through the
console: the first-start notice, New game, the setup on Hard as the
Liberator with an add-on unlocked from diamonds the store was given, the
start, a help page from the game screen, the menu again, and the language
changed to German and back."""
import json
import sqlite3
import sys
import tempfile

from common import expect, run

console = sys.argv[1]
NOW = "2026-12-22T20:00:00+01:00"
SETUP = "Panels/Start_pan/panel/body"
MODS = "Panels/Start_pan/Mods_pan/panel/body"


def texts(answer):
    return [n["text"] for n in answer.get("tree", []) if "text" in n]


def shows(answer, path):
    return any(n["path"] == path for n in answer.get("tree", []))


with tempfile.TemporaryDirectory() as d:
    # First start: the notice, once.
    proc, a = run(console, d, ["tree Windows", "click Windows/Info_win/panel/close", "tree Windows", "quit"],
                  "--now", NOW, "--lang", "en")
    expect(proc.returncode == 0, proc.stderr)
    expect("Notification!" in texts(a[0]), a[0])
    expect(a[1].get("clicked") == "Windows/Info_win/panel/close", a[1])
    expect(not shows(a[2], "Windows/Info_win"), "the notice is closed")

    # The store gives the player exactly the price of "Rebels".
    db = sqlite3.connect(f"{d}/chainhold.db")
    (raw,) = db.execute("SELECT value FROM prefs WHERE key = 'Save_main'").fetchone()
    m = json.loads(raw)
    expect(m["start_mess_done"] is True, "the notice's flag was stored")
    m["prem_val"] = 50
    db.execute("UPDATE prefs SET value = ? WHERE key = 'Save_main'", (json.dumps(m, separators=(",", ":")),))
    db.commit()
    db.close()

    proc, b = run(console, d, [
        "tree Windows",                                   # 0: no notice now
        "click Canvas/Menu/New_game",                     # 1: no run: setup at once
        f"click {SETUP}/Difficulty/diff_2",               # 2: Hard
        f"click {SETUP}/Goal/target_1",                   # 3: the Liberator
        f"tree {SETUP}/Target/title",                     # 4
        f"click {SETUP}/Mods",                            # 5
        f"click {MODS}/list/Mod_var",                     # 6: the first row, "Market chaos", 30
        "state",                                          # 7
        f"click {MODS}/Confirm",                          # 8
        f"tree {SETUP}/Mods_chosen",                      # 9
        f"click {SETUP}/Start",                           # 10: the game scene
        "state",                                          # 11
        "click Canvas/Header/content/Help",               # 12: help from the game screen
        "click Panels/Wiki_pan/panel/body/Contents/Wiki_button",   # 13: page 0
        "tree Panels/Wiki_pan/panel/title",               # 14
        "key Escape",                                     # 15: closes help
        "tree Panels/Wiki_pan",                           # 16
        "click Canvas/Header/content/Menu",               # 17: back to the menu
        "click Canvas/Menu/Language",                     # 18
        "click Panels/Languages/panel/body/list/row_2/de",   # 19
        "tree Canvas/Menu/Continue/caption",              # 20
        "tree Windows",                                   # 21: no notice after the reload
        "click Canvas/Menu/Language",                     # 22
        "click Panels/Languages/panel/body/list/row_0/en",   # 23
        "tree Canvas/Menu/Continue/caption",              # 24
        "state",                                          # 25
        "quit",
    ], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect(not shows(b[0], "Windows/Info_win"), "no notice on the second start")
    expect(b[1] == {"clicked": "Canvas/Menu/New_game", "scene": "Main"}, b[1])
    expect(texts(b[4]) == ["Path of the Liberator"], b[4])
    # The first row is "Market chaos" (30): bought with 50, leaving 20.
    m = b[7]["Save_main"]
    expect(m["prem_val"] == 20 and m["mods_open"] == [True, False, False, False], m)
    expect(texts(b[9]) == ["Market chaos"], b[9])
    expect(b[10] == {"clicked": f"{SETUP}/Start", "scene": "Game"}, b[10])
    run_rec = b[11]["Save"]
    expect(run_rec["diff_num"] == 2 and run_rec["target"] == 1, run_rec)
    expect(run_rec["mods"] == [True, False, False, False], run_rec["mods"])
    expect(texts(b[14]) == ["Basics"], b[14])
    expect("error" in b[16], "help closed by the back key")
    expect(b[17].get("scene") == "Main", b[17])
    expect(b[19].get("scene") == "Main", b[19])
    expect(texts(b[20]) == ["Weiter"], b[20])
    expect(not shows(b[21], "Windows/Info_win"), "the notice is not shown again")
    expect(texts(b[24]) == ["Continue"], b[24])
    expect(b[25]["store"]["Land"] == "en", b[25]["store"])
    expect(b[25]["Save"] is None and "Save" in b[25]["store"], "the run is stored, Continue can load it")

print("menu console script: ok")
