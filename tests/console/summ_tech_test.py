"""The summary and research panels through the console: tiles open them, the
balance reads as the header's, a research level bought is stored and comes
back with Continue."""
import sys
import tempfile

from common import expect, run

SUMM = "Panels/Summary/Summ_pan"
TECH = "Panels/Research/Tech_pan"


def texts(answer):
    return {n["path"]: n.get("text") for n in answer["tree"]}


def main(console):
    with tempfile.TemporaryDirectory() as d:
        proc, a = run(console, d, [
            "click Canvas/Menu/New_game",
            "click Panels/Start_pan/panel/body/Start",
            "click Canvas/Body/Summary",
            "tree " + SUMM + "/panel/body/account/all_profit/value",
            "tree Canvas/Header/content/Balance/value",
            "key Escape",
            "tree " + SUMM,
            "click Canvas/Body/Research",
            "click " + TECH + "/panel/body/Tech_var_2/buy",
            "tree " + TECH + "/panel/body/Tech_var_2/char",
            "key Escape",
            "tree Canvas/Body/Research/figure",
            "state",
        ], "--seed", "5", first_start=True)
        expect(proc.returncode == 0, proc.stderr)
        a = a[1:]   # the first tap only opens the setup
        balance = texts(a[2])[SUMM + "/panel/body/account/all_profit/value"]
        expect(balance == texts(a[3])["Canvas/Header/content/Balance/value"], (a[2], a[3]))
        expect("hidden" in a[5].get("error", ""), a[5])   # closed by the back key
        expect(texts(a[8])[TECH + "/panel/body/Tech_var_2/char"] == "-8%", a[8])
        expect(texts(a[10])["Canvas/Body/Research/figure"] == "1/77", a[10])
        save = a[11]["Save"]
        expect(save["tech_lvl"][2] == 1, save["tech_lvl"])
        money = save["money"]

        proc, b = run(console, d, ["click Canvas/Menu/Continue", "click Canvas/Body/Research",
                                   "tree " + TECH + "/panel/body/Tech_var_2/char", "state"], "--seed", "5")
        expect(proc.returncode == 0, proc.stderr)
        expect(texts(b[2])[TECH + "/panel/body/Tech_var_2/char"] == "-8%", b[2])
        save = b[3]["Save"]
        expect(save["tech_lvl"][2] == 1 and save["money"] == money, save)


if __name__ == "__main__":
    main(sys.argv[1])
    print("ok")
