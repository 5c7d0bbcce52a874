"""A purchase survives a kill two seconds later, and a second console on a
folder in use is turned away (exit 3, one JSON error) leaving the first
game's files as they were.

    one_game_test.py CONSOLE
"""
import hashlib
import json
import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

from common import expect, run

console = sys.argv[1]
NOW = "2026-12-22T20:00:00+00:00"
MARKET = "Panels/Trade_pan/panel/body/"


def files(folder):
    """Every file of the folder but the lock, with its content's digest."""
    out = {}
    for p in sorted(pathlib.Path(folder).rglob("*")):
        if p.is_file() and p.name != "chainhold.lock":
            out[str(p)] = hashlib.sha256(p.read_bytes()).hexdigest()
    return out


class Session:
    def __init__(self, folder):
        self.proc = subprocess.Popen([console, "--data-dir", folder, "--now", NOW, "--seed", "5"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    def ask(self, line):
        self.proc.stdin.write((line + "\n").encode())
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        expect("error" not in answer, f"{line}: {answer}")
        return answer

    def kill(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=30)


with tempfile.TemporaryDirectory() as work:
    folder = os.path.join(work, "data")
    first = Session(folder)
    first.ask("load Game")
    money = first.ask("state")["Save"]["money"]
    first.ask("click Canvas/Body/Market")
    first.ask("click " + MARKET + "type_0/offer_0")
    bought = first.ask("state")
    expect(bought["Save"]["money"] < money, f"the purchase cost nothing: {money} -> {bought['Save']['money']}")

    # A second console while the first runs: refused before it reads a thing.
    before = files(folder)
    proc, answers = run(console, folder, ["load Game", "key LShift+M", "quit"], "--now", NOW, "--dev")
    expect(proc.returncode == 3, f"second console: exit {proc.returncode}, {proc.stderr!r}")
    expect(len(answers) == 1 and "error" in answers[0] and folder in answers[0]["error"]
           and "already running" in answers[0]["error"], f"second console answered {answers}")
    expect(files(folder) == before, "the second console changed the first one's files")

    time.sleep(2)
    first.kill()

    # The next start finds the purchase: the record and the grid as bought.
    proc, answers = run(console, folder, ["load Game", "state", "quit"], "--now", NOW)
    expect(proc.returncode == 0, f"restart: exit {proc.returncode}, {proc.stderr!r}")
    again = answers[1]
    expect(again["Save"]["money"] == bought["Save"]["money"],
           f"money after the restart {again['Save']['money']}, wanted {bought['Save']['money']}")
    expect(again["slave_quan"] == bought["slave_quan"], "the slaves bought were lost")

print("ok")
