"""The clock through the console: a three-hour absence, a daylight-saving
change, and one month replayed from scripted draws."""
import os
import sys
import tempfile

from common import expect, run

console = sys.argv[1]


def texts(tree_answer):
    return {o["path"].split("/", 1)[1]: o["text"] for o in tree_answer["tree"] if "text" in o}


# A new run, three hours away, then the first check a minute later.
with tempfile.TemporaryDirectory() as d:
    proc, a = run(console, d, [
        "click Canvas/Menu/New_game", "click Panels/Start_pan/panel/body/Start",
        "state",
        "clock +10800",
        "wait 60",
        "tree Windows/Start_win",
        "state",
        "wait 60",
        "state",
    ], "--seed", "11", "--now", "2026-12-22T20:00:00+01:00", first_start=True)
    expect(proc.returncode == 0, proc.stderr)
    a = a[1:]   # the first tap only opens the setup
    win = texts(a[4])
    expect(win["Start_win/panel/info"] == "You were absent: 3h.", win)
    expect(win["Start_win/panel/time_game/value"] == "0y. 3m. 0d.", win)
    after = a[5]
    expect(after["Save_main"]["game_time"] == 3, after["Save_main"])
    expect(after["Save"]["time_minutes"] == 180, after["Save"]["time_minutes"])
    expect(after["Save"]["last_time"] == "2026-12-22T23:00:00+01:00", after["Save"]["last_time"])
    h = after["header"]
    expect(h["money"]["text"] != a[1]["header"]["money"]["text"], "money moved with the months")
    expect(h["money"]["color"] == [0.0, 1.0, 0.0, 1.0], h["money"])
    # The date lags one check: the next one shows 90 game days.
    expect(a[7]["header"]["date"]["text"] == "1600.03.31", a[7]["header"]["date"])
    expect(a[5]["header"]["date"]["text"] == "1600.01.01", a[5]["header"]["date"])
    expect(after["profit_money"] == after["Save"]["money"] - 15000, "the period's income is the money's change")

# Clocks go forward in Berlin at 02:00: an hour of real time reads as two.
with tempfile.TemporaryDirectory() as d:
    env_tz = os.environ.get("TZ")
    os.environ["TZ"] = "Europe/Berlin"
    proc, a = run(console, d, [
        "click Canvas/Menu/New_game", "click Panels/Start_pan/panel/body/Start",
        "clock +3600",
        "wait 60",
        "state",
    ], "--seed", "2", "--now", "2026-03-29T01:30:00+01:00", first_start=True)
    expect(proc.returncode == 0, proc.stderr)
    a = a[1:]
    expect(a[1] == {"now": "2026-03-29T03:30:00+02:00"}, a[1])
    expect(a[3]["Save_main"]["game_time"] == 1, "exactly one month across the change")
    expect(a[3]["Save"]["time_minutes"] == 60, a[3]["Save"])

# A month replayed from the draws of a first session gives the same records.
with tempfile.TemporaryDirectory() as d1, tempfile.TemporaryDirectory() as d2, \
        tempfile.TemporaryDirectory() as d3:
    script = ["click Canvas/Menu/New_game", "click Panels/Start_pan/panel/body/Start", "clock +3600", "wait 60", "state"]
    _, first = run(console, d1, script, "--seed", "5", "--now", "2026-12-22T20:00:00+01:00", first_start=True)
    first = first[1:]
    draws = first[3]["draws"]
    expect(len(draws) > 30, f"a month draws: {len(draws)}")
    expect(any(k == "int" for k, *_ in draws) and any(k == "float" for k, *_ in draws), "both kinds")
    path = os.path.join(d3, "draws.txt")
    with open(path, "w") as f:
        f.write("".join(f"{v}\n" for _, _, _, v in draws))
    # Another seed: every draw comes from the file.
    _, second = run(console, d2, script, "--seed", "99", "--draws", path, "--now", "2026-12-22T20:00:00+01:00", first_start=True)
    second = second[1:]
    for key in ("Save", "slave_quan", "slave_price", "draws", "header"):
        expect(first[3][key] == second[3][key], f"{key} differs on replay")

    # A value outside its draw's range names the draw and the range.
    with open(path, "w") as f:
        f.write("7\n")   # the first draw picks a music track: 0 or 1
    proc, _ = run(console, d3, ["scene"], "--draws", path)
    err = proc.stderr.decode()
    expect(proc.returncode == 2 and "draw 0 (int from 0 to 1)" in err and "gives 7" in err, err)

print("ok")
