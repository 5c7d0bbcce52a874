"""A scripted console session: start, state, load Game, a click, the clock
moving, time passing, state again; then a second start over the same store."""
import os
import sys
import tempfile

from common import expect, run

console = sys.argv[1]
NOW = "2026-12-22T20:00:00+01:00"

with tempfile.TemporaryDirectory() as d:
    proc, a = run(console, d, [
        "scene",
        "state",
        "click Canvas/Menu/Continue",
        "click Canvas/Menu/New_game",
        "click Panels/Start_pan/panel/body/Start",
        "state",
        "tree Data",
        "click Nowhere/At/All",
        "clock +3600",
        "wait 61",
        "state",
        "frobnicate",
        "load Atlantis",
        "quit",
    ], "--seed", "5", "--now", NOW, "--lang", "ru", first_start=True)
    expect(proc.returncode == 0, f"exit code {proc.returncode}: {proc.stderr!r}")
    expect(len(a) == 14, f"one answer a line, got {len(a)}")
    expect(a[0] == {"scene": "Main", "number": 0}, a[0])

    menu = a[1]
    expect(menu["Save"] is None, "no run in the menu")
    expect(menu["Save_main"]["ads_target_num"] == 40, menu["Save_main"])
    expect(list(menu["store"].keys()) == ["Land", "Save_main"], menu["store"].keys())
    expect(menu["store"]["Land"] == "ru", "first start takes the system language")
    for grid in ("slave_quan", "slave_to_build", "slave_price", "employ_to_ent"):
        expect(menu[grid] == [], grid)

    expect("not interactable" in a[2].get("error", ""), "Continue is off without a run")
    a.pop(2)
    expect(a[2] == {"clicked": "Canvas/Menu/New_game", "scene": "Main"}, "without a run, setup opens at once")
    a.pop(2)
    expect(a[2] == {"clicked": "Panels/Start_pan/panel/body/Start", "scene": "Game"}, a[2])
    game = a[3]
    run_rec = game["Save"]
    expect(run_rec["money"] == 15000 and run_rec["time"] == 1, run_rec)
    expect(run_rec["last_time"] == NOW, run_rec["last_time"])
    expect(list(run_rec.keys())[:3] == ["time", "money", "target"], "members in field order")
    expect(game["slave_quan"] == [[500, 0, 0], [0, 0, 0], [0, 0, 0]], game["slave_quan"])
    expect(game["slave_price"] == [[80, 160, 320], [90, 180, 350], [100, 180, 330]], game["slave_price"])
    expect(len(game["slave_to_build"]) == 9 and len(game["employ_to_ent"]) == 5, "grid rows")
    expect(game["store"]["Slave_quan0"] == 500 and game["store"]["Slave_price8"] == 330, "grid keys stored")
    expect(sum(1 for k in game["store"] if k.startswith(("Slave_", "Employ_"))) == 60, "60 grid keys")

    expect("tree" in a[4] and a[4]["tree"][0]["path"] == "Data", a[4])
    expect("error" in a[5], a[5])
    expect(a[6] == {"now": "2026-12-22T21:00:00+01:00"}, a[6])
    expect(a[7]["waited"] == 61 and a[7]["now"] == "2026-12-22T21:01:01+01:00", a[7])
    expect(a[8]["Save"]["money"] == a[3]["Save"]["money"] or a[8]["Save"]["time_minutes"] >= 60,
           "state after waiting")
    expect("error" in a[9] and "frobnicate" in a[9]["error"], a[9])
    expect("error" in a[10], a[10])
    expect(a[11] == {"quit": True}, a[11])

    # A second start finds the run and the language as they were stored.
    proc, b = run(console, d, ["load Game", "state"], "--seed", "9", "--now", NOW, "--lang", "en")
    expect(proc.returncode == 0, proc.stderr)
    expect(b[1]["Save"]["biz_rival"] == a[8]["Save"]["biz_rival"], "the same run")
    expect(b[1]["store"]["Land"] == "ru", "Land is never changed by detection")
    expect(b[1]["slave_quan"] == a[8]["slave_quan"], "grids read back")

    # The back key closes the topmost panel, and on the bare menu does nothing.
    proc, e = run(console, d, ["click Canvas/Menu/Language", "tree Panels/Languages", "key Escape",
                               "tree Panels/Languages", "key Escape", "scene"], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect("tree" in e[1], e[1])
    expect("error" in e[3], "the language list is closed")
    expect(e[5] == {"scene": "Main", "number": 0}, e[5])

    # A damaged database file: moved aside, never deleted, the player told once.
    with open(f"{d}/chainhold.db", "wb") as f:
        f.write(b"this is not a database" * 100)
    for suffix in ("-wal", "-shm"):
        try:
            os.remove(f"{d}/chainhold.db{suffix}")
        except FileNotFoundError:
            pass
    proc, c = run(console, d, ["scene", "scene"], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect(len(c) == 2, c)
    notices = c[0].get("notices", [])
    expect(len(notices) == 1 and "damaged" in notices[0], c[0])
    expect("notices" not in c[1], "told once")
    kept = [n for n in os.listdir(d) if n.startswith("chainhold.db.damaged-")]
    expect(len(kept) == 1, os.listdir(d))
    expect(kept[0] in notices[0], "the message says where the old file is")

    # A data folder that cannot be written: a clear message naming it, exit 2.
    blocker = os.path.join(d, "file")
    open(blocker, "w").close()
    proc, _ = run(console, os.path.join(blocker, "sub"), ["state"])
    expect(proc.returncode == 2, proc.returncode)
    expect(os.path.join(blocker, "sub") in proc.stderr.decode(), proc.stderr)

print("console script: ok")
