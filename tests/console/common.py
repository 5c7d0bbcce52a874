"""Runs chainhold-console on a script and returns its answers, one per line."""
import json
import subprocess


def run(console, data_dir, lines, *options, stdin_extra=b""):
    text = "".join(line + "\n" for line in lines).encode() + stdin_extra
    proc = subprocess.run([console, "--data-dir", data_dir, *options], input=text,
                          capture_output=True, timeout=120)
    out = proc.stdout.decode("utf-8", "replace").split("\n")[:-1]
    answers = [json.loads(line) for line in out]
    return proc, answers


def expect(cond, message):
    if not cond:
        raise AssertionError(message)
