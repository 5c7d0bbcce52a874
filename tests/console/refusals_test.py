"""What the console refuses: malformed options end it with exit code 2 and a
message before anything is stored; a clock command or a wait that would leave
the years 1600-9999 is answered with an error and the clock stays put."""
import os
import subprocess
import sys
import tempfile

from common import expect, run

console = sys.argv[1]
NOW = "2026-12-22T20:00:00+01:00"
RANGE = "0 to 18446744073709551615"

# Options: (arguments, a piece of the message). The data folder is given first,
# so a refusal must leave it uncreated.
OPTION_CASES = [
    (["--seed", "-1"], RANGE),
    (["--seed", "18446744073709551616"], RANGE),
    (["--seed", "99999999999999999999999"], RANGE),
    (["--seed", "+5"], RANGE),
    (["--seed", "5x"], RANGE),
    (["--seed", ""], RANGE),
    (["--now", "2026-12-24T10:00:00"], "--now"),
    (["--now", "2026-12-24T10:00:00ZZ"], "--now"),
    (["--now", ""], "--now"),
    (["--now", "1599-12-31T23:59:59+00:00"], "1600 to 9999"),
    (["--now", "10000-01-01T00:00:00Z"], "1600 to 9999"),
]

with tempfile.TemporaryDirectory() as d:
    for args, message in OPTION_CASES:
        data = os.path.join(d, "never")
        proc, answers = run(console, data, ["state"], *args)
        err = proc.stderr.decode()
        expect(proc.returncode == 2, f"{args}: exit {proc.returncode}, {err!r}")
        expect(message in err, f"{args}: {err!r}")
        expect(answers == [], f"{args}: answered {answers}")
        expect(not os.path.exists(data), f"{args}: the data folder was made")

    # An empty folder name would be the working folder: refused, nothing there.
    work = os.path.join(d, "work")
    os.mkdir(work)
    proc = subprocess.run([console, "--data-dir", ""], input=b"state\n", capture_output=True,
                          timeout=60, cwd=work)
    expect(proc.returncode == 2, proc.returncode)
    expect("--data-dir" in proc.stderr.decode(), proc.stderr)
    expect(os.listdir(work) == [], os.listdir(work))

    # The largest seed and "Z" for UTC are accepted.
    proc, a = run(console, os.path.join(d, "z"), ["clock +0", "quit"],
                  "--seed", "18446744073709551615", "--now", "2026-12-24T10:00:00Z")
    expect(proc.returncode == 0, proc.stderr)
    expect(a[0] == {"now": "2026-12-24T10:00:00+00:00"}, a[0])

    # Clock commands: each refused with an error, the clock where it was.
    # (start, command, a piece of the error)
    CLOCK_CASES = [
        (NOW, "clock +1e12", "1600 to 9999"),
        (NOW, "clock -1e12", "1600 to 9999"),
        (NOW, "clock +1e13", "needs a number"),
        (NOW, "clock 10000-01-01T00:00:00+00:00", "1600 to 9999"),
        (NOW, "clock 1599-12-31T23:59:59+00:00", "1600 to 9999"),
        (NOW, "clock 1600-01-01T00:30:00+01:00", "1600 to 9999"),   # 1599 in UTC
        (NOW, "clock 2026-12-24T10:00:00z", "clock needs"),
        (NOW, "clock Z", "clock needs"),
        ("9999-12-31T23:00:00Z", "clock +3600", "1600 to 9999"),
        ("9999-12-31T23:00:00Z", "wait 3600", "1600 to 9999"),
        ("1600-01-01T00:00:00Z", "clock -1", "1600 to 9999"),
    ]
    for start, command, message in CLOCK_CASES:
        proc, a = run(console, os.path.join(d, "clock"), ["clock +0", command, "clock +0", "quit"],
                      "--now", start, "--seed", "1")
        expect(proc.returncode == 0, f"{command}: {proc.stderr!r}")
        expect(len(a) == 4, f"{command}: {a}")
        expect(message in a[1].get("error", ""), f"{start} {command}: {a[1]}")
        expect(a[2] == a[0], f"{start} {command}: the clock moved from {a[0]} to {a[2]}")

    # The edges themselves are on the clock.
    proc, a = run(console, os.path.join(d, "edge"),
                  ["clock 9999-12-31T23:59:59Z", "clock 1600-01-01T00:00:00Z", "clock 2026-12-24T10:00:00Z",
                   "quit"], "--now", NOW)
    expect(proc.returncode == 0, proc.stderr)
    expect([x.get("now") for x in a[:3]] == ["9999-12-31T23:59:59+00:00", "1600-01-01T00:00:00+00:00",
                                             "2026-12-24T10:00:00+00:00"], a)

print("console refusals: ok")
