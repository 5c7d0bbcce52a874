"""Random and malformed lines: the console never crashes and answers every line once."""
import random
import subprocess
import sys
import tempfile
import json

console = sys.argv[1]
rng = random.Random(20261222)
words = ["scene", "load", "state", "tree", "click", "key", "wait", "clock", "Main", "Game", "Loader",
         "Canvas", "Data", "+", "-1", "1e308", "nan", "inf", "0x10", "+3600", "LShift+M", "++", "/", "//",
         "Canvas/Menu/Continue", "2026-13-45T99:99:99+99:99", "\t", "\"", "{", "}", "\\", "%s%n", "💰", "é"]


def line():
    kind = rng.random()
    if kind < 0.5:
        return " ".join(rng.choice(words) for _ in range(rng.randint(0, 4)))
    if kind < 0.8:
        return "".join(chr(rng.randint(32, 126)) for _ in range(rng.randint(0, 80)))
    raw = bytes(rng.randint(1, 255) for _ in range(rng.randint(0, 60)))
    return raw.replace(b"\n", b" ").decode("latin-1")


lines = [line() for _ in range(1500)]
# Waits are kept short so the run stays quick; the time jumps are still random.
lines = [l if not l.startswith("wait") else "wait " + str(rng.randint(0, 4000)) for l in lines]
lines = [l for l in lines if l.strip() != "quit" and not l.strip().startswith("quit ")]
lines.append("quit")
with tempfile.TemporaryDirectory() as d:
    data = b"".join(l.encode("utf-8", "surrogateescape") + b"\n" for l in lines)
    proc = subprocess.run([console, "--data-dir", d, "--seed", "1"], input=data, capture_output=True, timeout=240)
    if proc.returncode != 0:
        raise SystemExit(f"exit code {proc.returncode}\n{proc.stderr.decode(errors='replace')[-2000:]}")
    out = proc.stdout.decode("utf-8", "replace").split("\n")[:-1]
    if len(out) != len(lines):
        raise SystemExit(f"{len(lines)} lines in, {len(out)} answers out")
    for o in out:
        if not isinstance(json.loads(o), dict):
            raise SystemExit(f"not an object: {o}")
print(f"console fuzz: {len(lines)} lines, ok")
