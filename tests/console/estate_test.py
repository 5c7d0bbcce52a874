"""A whole morning on the estate through the console: a new Medium run as
the Tyrant, guards hired, a barracks level bought, the Plantation built up
and staffed, a lot bought and sold on the market, three hours on the clock,
the summary read; then the menu, Continue, and the same estate back. Every
step is checked against the records the console reports, not only that the
taps were taken."""
import json
import sqlite3
import sys
import tempfile

from common import expect, run

NOW = "2026-12-22T20:00:00+01:00"
SETUP = "Panels/Start_pan/panel/body"
SLAVES = "Panels/Slave_pan/panel/body"
BIZ = "Panels/Biz_pan/panel/body"
PLANTATION = BIZ + "/list/Biz_var_0/inner"   # the first row
MARKET = "Panels/Trade_pan/panel/body"
SUMM = "Panels/Summary/Summ_pan/panel/body"


def texts(answer):
    return {n["path"]: n.get("text") for n in answer["tree"]}


def number(text):
    """A figure as the game writes it: 600, 1.5K, -2.7K, +1.2M."""
    scale = {"K": 1e3, "M": 1e6, "B": 1e9}
    t = text.replace("\u2212", "-")
    if t and t[-1] in scale:
        return float(t[:-1]) * scale[t[-1]]
    return float(t)


def near(a, b, share=0.01):
    """Equal to the three figures the game writes (1.5K, 2.17K)."""
    return abs(a - b) <= share * max(abs(a), abs(b)) + 0.5


def main(console):
    with tempfile.TemporaryDirectory() as d:
        # A player who has walked through the first-run guidance already, so
        # that nothing but this script's taps opens or closes a panel.
        proc, _ = run(console, d, ["quit"], "--now", NOW)
        expect(proc.returncode == 0, proc.stderr)
        db = sqlite3.connect(f"{d}/chainhold.db")
        (raw,) = db.execute("SELECT value FROM prefs WHERE key = 'Save_main'").fetchone()
        player = json.loads(raw)
        player["learn_done"] = True
        db.execute("UPDATE prefs SET value = ? WHERE key = 'Save_main'", (json.dumps(player, separators=(",", ":")),))
        db.commit()
        db.close()

        script = [
            "click Canvas/Menu/New_game",                       # 0
            f"click {SETUP}/Difficulty/diff_1",                 # 1: Medium
            f"click {SETUP}/Goal/target_0",                     # 2: the Tyrant
            f"click {SETUP}/Start",                             # 3
            "state",                                            # 4: the new run
            "click Canvas/Body/Slaves",                         # 5
            f"tree {SLAVES}/guards",                            # 6: what a hiring step adds and costs
            f"click {SLAVES}/guards/hire",                      # 7
            "state",                                            # 8
            f"tree {SLAVES}/barracks",                          # 9: the next level's price
            f"click {SLAVES}/barracks/buy",                     # 10
            f"tree {SLAVES}",                                   # 11
            "state",                                            # 12
            "key Escape",                                       # 13
            "click Canvas/Body/Business",                       # 14
            f"tree {PLANTATION}/top/price",                     # 15: the first level's price
            f"click {PLANTATION}/top/upgrade",                  # 16
            f"tree {PLANTATION}/top/price",                     # 17: the second level's
            f"click {PLANTATION}/top/upgrade",                  # 18
            "state",                                            # 19
            f"click {PLANTATION}/levels/level_0/plus",          # 20: untrained workers placed
            f"tree {PLANTATION}",                               # 21
            "state",                                            # 22
            "key Escape",                                       # 23
            "click Canvas/Body/Market",                         # 24
            f"tree {MARKET}/type_0/offer_0",                    # 25: a lot's price, buying
            f"click {MARKET}/type_0/offer_0",                   # 26
            "state",                                            # 27
            f"click {MARKET}/mode/sell",                        # 28
            f"tree {MARKET}/type_0/offer_0",                    # 29: the same lot's credit, selling
            f"click {MARKET}/type_0/offer_0",                   # 30
            "state",                                            # 31
            "key Escape",                                       # 32
            "clock +10800",                                     # 33: three hours away
            "wait 61",                                          # 34: the clock's check runs
            "state",                                            # 35
            "key Escape",                                       # 36: the welcome back closed
            "click Canvas/Body/Summary",                        # 37
            f"tree {SUMM}",                                     # 38
            "key Escape",                                       # 39
            "click Canvas/Header/content/Menu",                 # 40
            "click Canvas/Menu/Continue",                       # 41
            "state",                                            # 42
            "click Canvas/Body/Business",                       # 43
            f"tree {PLANTATION}",                               # 44
            "key Escape",                                       # 45
            "click Canvas/Body/Summary",                        # 46
            f"tree {SUMM}",                                     # 47
            "key Escape",                                       # 48
            "state",                                            # 49: the header after a frame
            "quit",
        ]
        proc, a = run(console, d, script, "--seed", "5", "--now", NOW)
        expect(proc.returncode == 0, proc.stderr)
        expect(len(a) == len(script), f"one answer a line: {len(a)}")
        for i, line in enumerate(script):
            if line.startswith("click"):
                expect("clicked" in a[i], f"{line}: {a[i]}")

        # The new run: Medium, the Tyrant's money goal, 500 untrained workers.
        start = a[4]
        run_rec = start["Save"]
        expect(run_rec["diff_num"] == 1 and run_rec["target"] == 0, run_rec)
        expect(run_rec["money"] == 15000 and start["slave_quan"][0] == [500, 0, 0], start)
        expect(start["Save_main"]["learn_done"] is True, start["Save_main"])

        # Guards: one step adds a guard per full hundred workers, for its price.
        g = texts(a[6])
        adds = int(g[SLAVES + "/guards/hire/adds/value"])
        cost = number(g[SLAVES + "/guards/hire/costs/value"])
        expect(adds == 500 // 100, g)
        hired = a[8]["Save"]
        expect(hired["secur"] == [adds, 0, 0], hired["secur"])
        expect(hired["money"] == 15000 - cost, (hired["money"], cost))

        # A barracks level: its price taken, the level and the guards shown.
        barr_price = number(texts(a[9])[SLAVES + "/barracks/buy/caption"])
        barr = a[12]["Save"]
        expect(barr["barracs_lvl"] == [1, 0, 0], barr["barracs_lvl"])
        expect(barr["money"] == hired["money"] - barr_price, (barr["money"], barr_price))
        s = texts(a[11])
        expect(s[SLAVES + "/barracks/cell/value"] == "1", s)
        expect(s[SLAVES + "/guards/cell/value"] == str(adds), s)
        expect(number(s[SLAVES + "/bunt_money/money/value"]) == barr["money"], s)

        # The Plantation to level 2, each level at the price its row showed.
        first = number(texts(a[15])[PLANTATION + "/top/price/value"])
        second = number(texts(a[17])[PLANTATION + "/top/price/value"])
        built = a[19]["Save"]
        expect(built["build_lvl"][0] == 2 and built["build_lvl"][1:] == [0] * 8, built["build_lvl"])
        paid = barr["money"] - built["money"]
        expect(near(paid, first + second), (paid, first, second))

        # Workers placed: with 500 idle one press moves a step of 50.
        placed = a[22]
        expect(placed["slave_to_build"][0] == [50, 0, 0], placed["slave_to_build"])
        expect(placed["slave_quan"][0] == [500, 0, 0], "placing keeps them owned")
        expect(placed["Save"]["money"] == built["money"], "placing is free")
        p = texts(a[21])
        expect(p[PLANTATION + "/figures/level/value"] == "2", p)
        expect(p[PLANTATION + "/levels/level_0/count"] == "50", p)

        # The market: a lot of 50 bought at the shown price, then sold back
        # at the shown credit (the price less the tax).
        lot_price = number(texts(a[25])[MARKET + "/type_0/offer_0/price/value"])
        bought = a[27]
        expect(lot_price == 50 * placed["slave_price"][0][0], lot_price)
        expect(bought["slave_quan"][0] == [550, 0, 0], bought["slave_quan"])
        expect(bought["Save"]["money"] == placed["Save"]["money"] - lot_price, bought["Save"]["money"])
        credit = number(texts(a[29])[MARKET + "/type_0/offer_0/price/value"])
        sold = a[31]
        expect(near(credit, lot_price * (1 - sold["Save"]["tax"])), (credit, lot_price, sold["Save"]["tax"]))
        expect(sold["slave_quan"][0] == [500, 0, 0], sold["slave_quan"])
        expect(near(sold["Save"]["money"] - bought["Save"]["money"], credit), sold["Save"]["money"])
        expect(sold["slave_to_build"][0] == [50, 0, 0], "the placed stay placed while enough are owned")

        # Three hours are three months: the balance of each booked, training
        # lifting some workers a level.
        later = a[35]
        expect(later["Save"]["time_minutes"] == 180 and later["Save_main"]["game_time"] == 3, later["Save"])
        expect(later["Save"]["money"] == sold["Save"]["money"] + later["profit_money"],
               (later["Save"]["money"], later["profit_money"]))
        expect(later["profit_money"] < 0, "a young estate still loses money")
        expect(later["slave_quan"][0][1] > 0, later["slave_quan"])
        expect(sum(later["slave_quan"][0]) <= 500, later["slave_quan"])

        # The summary: its balance is the header's, its lines add up to it,
        # the last month's counters and the money are the records'.
        acc = texts(a[38])
        balance = acc[SUMM + "/account/all_profit/value"]
        expect(balance == later["header"]["balance"]["text"], (balance, later["header"]))
        parts = (number(acc[SUMM + "/account/slave_profit/value"]) - number(acc[SUMM + "/account/slave_consum/value"])
                 + number(acc[SUMM + "/account/employ_profit/value"])
                 - number(acc[SUMM + "/account/employ_consum/value"])
                 - number(acc[SUMM + "/account/other_consum/value"]))
        expect(near(parts, number(balance)), (parts, balance))
        expect(number(balance) < 0 and near(3 * number(balance), later["profit_money"], 0.05),
               (balance, later["profit_money"]))
        expect(acc[SUMM + "/unrest/run/value"] == str(later["Save"]["prev_run"]), acc)
        expect(acc[SUMM + "/unrest/train/value_1"] == "+" + str(later["Save"]["prev_train_1"]), acc)
        expect(acc[SUMM + "/progress/target/value"].startswith(str(later["Save"]["money"]) + "/"), acc)

        # Continue brings the same estate back: records, grids and panels.
        back = a[42]
        expect(back["Save"] == later["Save"], (back["Save"], later["Save"]))
        for grid in ("slave_quan", "slave_to_build", "slave_price", "employ_to_ent"):
            expect(back[grid] == later[grid], grid)
        expect(back["Save_main"]["game_time"] == 3, back["Save_main"])
        p2 = texts(a[44])
        for key in ("/figures/level/value", "/levels/level_0/count", "/top/price/value", "/figures/max/value"):
            expect(p2[PLANTATION + key] == p[PLANTATION + key], (key, p2))
        expect(texts(a[47])[SUMM + "/account/all_profit/value"] == balance, texts(a[47]))
        expect(a[49]["header"]["balance"]["text"] == balance, a[49]["header"])
        expect(number(a[49]["header"]["money"]["text"]) == later["Save"]["money"], a[49]["header"])


if __name__ == "__main__":
    main(sys.argv[1])
    print("console estate: ok")
