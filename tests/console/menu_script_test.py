"""The way from the very first start to a chosen run and back, through the
console: the first-start notice, New game, the setup on Hard as the
Liberator with an add-on unlocked from diamonds the store was given, the
start, the first-run guidance step by step, a help page from the game screen, the menu again, and the language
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

    # Each step is named; its answer is b[name].
    steps = [
        ("no_notice", "tree Windows"),
        ("new_game", "click Canvas/Menu/New_game"),          # no run: setup at once
        ("hard", f"click {SETUP}/Difficulty/diff_2"),
        ("liberator", f"click {SETUP}/Goal/target_1"),
        ("goal_title", f"tree {SETUP}/Target/title"),
        ("mods", f"click {SETUP}/Mods"),
        ("unlock", f"click {MODS}/list/Mod_var_0"),          # the first row, "Market chaos", 30
        ("asked", "state"),                                  # a question first: nothing spent
        ("yes", "click Windows/Dialog_win/panel/yes"),
        ("unlocked", "state"),
        ("confirm", f"click {MODS}/Confirm"),
        ("chosen", f"tree {SETUP}/Mods_chosen"),
        ("start", f"click {SETUP}/Start"),                   # the game scene
        ("new_run", "state"),
        # The first-run guidance, every step closed by the back key.
        ("before_welcome", "tree Windows"),
        ("wait_welcome", "wait 1"),
        ("welcome", "tree Windows"),
        ("close_welcome", "key Escape"),
        ("wait_slaves", "wait 1"),
        ("guards", "tree Windows"),
        ("slaves_pan", "tree Panels/Slave_pan/panel/title"),
        ("close_guards", "key Escape"),
        ("wait_slaves_open", "wait 5"),
        ("slaves_still", "tree Panels/Slave_pan/panel/title"),
        ("business_not_yet", "tree Panels/Biz_pan"),
        ("close_slaves", "key Escape"),
        ("wait_business", "wait 1"),
        ("idle", "tree Windows"),
        ("business_pan", "tree Panels/Biz_pan/panel/title"),
        ("close_idle", "key Escape"),
        ("close_business", "key Escape"),
        ("wait_help", "wait 1"),
        ("laid", "tree Windows"),
        ("guided_help", "tree Panels/Wiki_pan/panel/title"),
        ("guided", "state"),
        ("close_laid", "key Escape"),
        ("close_guided_help", "key Escape"),
        ("wait_after", "wait 5"),
        ("after_guidance", "tree Windows"),
        # Help from the game screen.
        ("help", "click Canvas/Header/content/Help"),
        ("page_0", "click Panels/Wiki_pan/panel/body/Contents/Wiki_button"),
        ("page_title", "tree Panels/Wiki_pan/panel/title"),
        ("close_help", "key Escape"),
        ("help_closed", "tree Panels/Wiki_pan"),
        ("menu", "click Canvas/Header/content/Menu"),        # back to the menu
        ("language", "click Canvas/Menu/Language"),
        ("de", "click Panels/Languages/panel/body/list/row_2/de"),
        ("caption_de", "tree Canvas/Menu/Continue/caption"),
        ("no_notice_de", "tree Windows"),                    # no notice after the reload
        ("language_again", "click Canvas/Menu/Language"),
        ("en", "click Panels/Languages/panel/body/list/row_0/en"),
        ("caption_en", "tree Canvas/Menu/Continue/caption"),
        ("in_menu", "state"),
        # The finished guidance does not come back with the run.
        ("continue", "click Canvas/Menu/Continue"),
        ("wait_continued", "wait 5"),
        ("continued", "tree Windows"),
        ("continued_slaves", "tree Panels/Slave_pan"),
        ("quit", "quit"),
    ]
    proc, answers = run(console, d, [c for _, c in steps], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect(len(answers) == len(steps), answers[-1] if answers else proc.stderr)
    b = {name: a for (name, _), a in zip(steps, answers)}
    expect(not shows(b["no_notice"], "Windows/Info_win"), "no notice on the second start")
    expect(b["new_game"] == {"clicked": "Canvas/Menu/New_game", "scene": "Main"}, b["new_game"])
    expect(texts(b["goal_title"]) == ["Path of the Liberator"], b["goal_title"])
    # The first row is "Market chaos" (30): bought with 50, leaving 20.
    asked = b["asked"]["Save_main"]
    expect(asked["prem_val"] == 50 and asked["mods_open"] == [False] * 4, asked)
    m = b["unlocked"]["Save_main"]
    expect(m["prem_val"] == 20 and m["mods_open"] == [True, False, False, False], m)
    expect(texts(b["chosen"]) == ["Market chaos"], b["chosen"])
    expect(b["start"] == {"clicked": f"{SETUP}/Start", "scene": "Game"}, b["start"])
    run_rec = b["new_run"]["Save"]
    expect(run_rec["diff_num"] == 2 and run_rec["target"] == 1, run_rec)
    expect(run_rec["mods"] == [True, False, False, False], run_rec["mods"])

    def window_titles(answer):
        # Long texts come in the scrolling window.
        return [n["text"] for n in answer.get("tree", [])
                if n["path"] in ("Windows/Info_win/panel/title", "Windows/Info_win_long/panel/title")]

    expect(b["new_run"]["Save_main"]["learn_done"] is False, b["new_run"]["Save_main"])
    expect(window_titles(b["before_welcome"]) == [], b["before_welcome"])
    expect(window_titles(b["welcome"]) == ["Welcome!"], b["welcome"])
    expect(window_titles(b["guards"]) == ["Guards needed!"], b["guards"])
    expect(texts(b["slaves_pan"]) == ["Workers"], b["slaves_pan"])
    expect(texts(b["slaves_still"]) == ["Workers"], "the step waits for the slaves panel")
    expect("error" in b["business_not_yet"], b["business_not_yet"])
    expect(window_titles(b["idle"]) == ["Slaves are not working!"], b["idle"])
    expect(texts(b["business_pan"]) == ["Business"], b["business_pan"])
    expect(window_titles(b["laid"]) == ["The beginning is laid!"], b["laid"])
    expect(texts(b["guided_help"]) == ["Basics"], b["guided_help"])
    expect(b["guided"]["Save_main"]["learn_done"] is True, b["guided"]["Save_main"])
    expect(window_titles(b["after_guidance"]) == [], b["after_guidance"])

    expect(texts(b["page_title"]) == ["Basics"], b["page_title"])
    expect("error" in b["help_closed"], "help closed by the back key")
    expect(b["menu"].get("scene") == "Main", b["menu"])
    expect(b["de"].get("scene") == "Main", b["de"])
    expect(texts(b["caption_de"]) == ["Weiter"], b["caption_de"])
    expect(not shows(b["no_notice_de"], "Windows/Info_win"), "the notice is not shown again")
    expect(texts(b["caption_en"]) == ["Continue"], b["caption_en"])
    menu_state = b["in_menu"]
    expect(menu_state["store"]["Land"] == "en", menu_state["store"])
    expect(menu_state["Save"] is None and "Save" in menu_state["store"], "the run is stored, Continue can load it")
    expect(json.loads(menu_state["store"]["Save_main"])["learn_done"] is True, "the finished guidance is stored")
    expect(b["continue"].get("scene") == "Game", b["continue"])
    expect(window_titles(b["continued"]) == [], b["continued"])
    expect("error" in b["continued_slaves"], b["continued_slaves"])

print("menu console script: ok")
