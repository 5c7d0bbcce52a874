"""Runs chainhold-console on a script and returns its answers, one per line."""
import json
import subprocess


# The notice of a first start covers the menu until it is closed.
CLOSE_NOTICE = "click Windows/Info_win/panel/close"


def run(console, data_dir, lines, *options, stdin_extra=b"", first_start=False):
    """With first_start, the notice is closed first and its answer checked and
    left out."""
    if first_start:
        lines = [CLOSE_NOTICE, *lines]
    text = "".join(line + "\n" for line in lines).encode() + stdin_extra
    proc = subprocess.run([console, "--data-dir", data_dir, *options], input=text,
                          capture_output=True, timeout=120)
    out = proc.stdout.decode("utf-8", "replace").split("\n")[:-1]
    answers = [json.loads(line) for line in out]
    if first_start and answers:
        closed = answers.pop(0)
        expect(closed.get("clicked") == CLOSE_NOTICE.split()[1], f"the notice: {closed}")
    return proc, answers


def expect(cond, message):
    if not cond:
        raise AssertionError(message)
