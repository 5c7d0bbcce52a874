#!/bin/bash
# A real X window under Xvfb, driven by xdotool as a player would: taps a
# button, one that takes no taps, opens a panel and closes it with Escape, taps
# again, takes a screenshot with F1, and closes the window.
#   xvfb_tap.sh TEST_SCENE_PROGRAM WORKDIR
set -u
prog=$1 work=$2
. "$(dirname "$0")/xvfb_lib.sh"
In_xvfb "$work" "$0" "$@"
export SDL_AUDIODRIVER=dummy
Open_window 'Chainhold window test' "$prog" --data-dir "$work" --size 540x960
xdotool mousemove --window "$wid" 10 10   # no window manager: focus follows the pointer
sleep 0.5
tap 280 1035    # "Tap me"
tap 280 1215    # "Locked": takes no taps
tap 800 1035    # "Open panel"
tap 280 1035    # under the panel's dim layer: must not reach "Tap me"
xdotool key Escape
sleep 0.3
tap 280 1035    # "Tap me" again, the panel gone
xdotool key F1
sleep 0.5
kill -TERM $pid
wait $pid
rc=$?
cat "$work/events.txt" 2>/dev/null
fail=0
check() { grep -qx "$1" "$work/events.txt" || { echo "FAIL: expected $1"; fail=1; }; }
[ "$rc" = 0 ] || { echo "FAIL: exit $rc"; fail=1; }
check "taps=2"
check "locked_taps=0"
check "opened=1"
check "backs=1"
check "quits=1"
grep -q "^keys=.*Escape.*F1" "$work/events.txt" || { echo "FAIL: keys not seen"; fail=1; }
python3 "$(dirname "$0")/check_capture.py" "$work/shot.png" 540 960 --text 0.1 0.43 0.9 0.5 || fail=1
exit $fail
