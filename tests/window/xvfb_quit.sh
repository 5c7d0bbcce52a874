#!/bin/bash
# The game under Xvfb, closed as a desktop closes it: the quit notification
# runs and the player record is in the store afterwards.
#   xvfb_quit.sh PROGRAM WORKDIR SCENE
set -u
prog=$1 work=$2 scene=$3
. "$(dirname "$0")/xvfb_lib.sh"
In_xvfb "$work" "$0" "$@"
export SDL_AUDIODRIVER=dummy
Open_window '^Chainhold$' "$prog" --data-dir "$work/data" --scene "$scene"
sleep 0.5
kill -TERM $pid
wait $pid
rc=$?
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; exit 1; }
python3 - "$work/data/chainhold.db" "$scene" <<'PY'
import sqlite3, sys
keys = {k for (k,) in sqlite3.connect(sys.argv[1]).execute("SELECT key FROM prefs")}
want = {"Save_main"} | ({"Save"} if sys.argv[2] == "Game" else set())
print("stored keys:", sorted(keys))
sys.exit(0 if want <= keys else 1)
PY
