#!/bin/bash
# The game under Xvfb: a purchase, then a kill -9 two seconds later, is in
# the store afterwards; a second game started on the same folder meanwhile
# shows why in a message box, exits 3 and leaves the first one's files as
# they were.
#   xvfb_kill.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
. "$(dirname "$0")/xvfb_lib.sh"
In_xvfb "$work" "$0" "$@"
export SDL_AUDIODRIVER=dummy
data=$work/data
mkdir -p "$data"
# A player past the first-run guidance, whose windows would catch the taps.
python3 - "$data/chainhold.db" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
          " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID")
c.execute("""INSERT INTO prefs VALUES ('Save_main', '{"game_time":0,"prem_val":0,"review_status":0,"share_status":0,"inst_status":0,"ads_target_num":40,"ads_num":0,"start_mess_done":true,"learn_done":true,"mods_open":[false,false,false,false]}')""")
c.commit()
PY
Open_window '^Chainhold$' "$prog" --data-dir "$data" --scene Game --size 540x960
first=$wid
xdotool mousemove --window "$wid" 10 10   # no window manager: focus follows the pointer
sleep 1
tap 286 580     # the slaves tile
tap 764 696     # a barracks level
fail=0

digest() { find "$data" -type f ! -name chainhold.lock -exec sha256sum {} + | sort; }
before=$(digest)
"$prog" --data-dir "$data" --scene Game --size 540x960 2>"$work/second.err" &
second=$!
# The box has the game's title too; it is the window that was not there.
# A screen without the box's fonts or helper gets none, and the game says so.
box=
while kill -0 $second 2>/dev/null && [ -z "$box" ]; do
    box=$(xdotool search --onlyvisible --name '^Chainhold$' 2>/dev/null | grep -vx "$first" | head -1)
    sleep 0.1
done
[ -n "$box" ] && xdotool key --window "$box" Return
timeout 20 tail --pid=$second -f /dev/null || { echo "FAIL: the second game did not end"; kill -9 $second; }
[ -n "$box" ] || grep -q "no message box" "$work/second.err" || { echo "FAIL: no message box tried"; fail=1; }
wait $second
rc=$?
[ "$rc" = 3 ] || { echo "FAIL: second game: exit $rc (wanted 3)"; fail=1; }
grep -q "already running with the data folder $data" "$work/second.err" ||
    { echo "FAIL: second game said: $(cat "$work/second.err")"; fail=1; }
[ "$(digest)" = "$before" ] || { echo "FAIL: the second game changed the first one's files"; fail=1; }

sleep 2
kill -9 $pid
wait $pid 2>/dev/null
python3 - "$data/chainhold.db" <<'PY' || fail=1
import json, sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("SELECT value FROM prefs WHERE key = 'Save'").fetchone()
save = json.loads(row[0]) if row else {}
print("stored barracks levels:", save.get("barracs_lvl"), "money:", save.get("money"))
sys.exit(0 if save.get("barracs_lvl", [0])[0] == 1 else 1)
PY
exit $fail
