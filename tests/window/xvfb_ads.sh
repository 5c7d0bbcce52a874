#!/bin/bash
# The stand-in advert in a real X window: opens the free-diamonds window from
# the diamonds figure, waits for the advert to load, watches it to the end and
# takes store screenshots (Left Shift + S, a --dev game) on the way.
#   xvfb_ads.sh GAME_PROGRAM WORKDIR CONSOLE_PROGRAM
set -u
prog=$1 work=$2 console=$3
. "$(dirname "$0")/xvfb_lib.sh"
In_xvfb "$work" "$0" "$@"
export SDL_AUDIODRIVER=dummy
Open_window 'Chainhold' "$prog" --dev --data-dir "$work" --size 540x960
shot() { xdotool keydown shift; xdotool key s; xdotool keyup shift; sleep 1.1; }
xdotool mousemove --window "$wid" 10 10
sleep 1
xdotool key Escape   # the first start's notice
sleep 0.5
tap 150 110          # the diamonds figure
shot                 # the window, its button still loading
sleep 3
shot                 # ready
tap 540 1212         # "+10": the advert card
sleep 1
shot
sleep 5.5
shot                 # the reward taken, the window closed
kill -TERM $pid
wait $pid
ls "$work/screenshots"
n=$(ls "$work/screenshots" | grep -c '^screen_.._none_.*\.jpg$')
[ "$n" -ge 3 ] || { echo "FAIL: expected the store screenshots, found $n"; exit 1; }
# The reward reached the player record: the configured ten diamonds.
diamonds=$(printf 'state\nquit\n' | "$console" --data-dir "$work" 2>/dev/null | head -1 |
    python3 -c 'import json, sys; print(json.loads(sys.stdin.readline())["Save_main"]["prem_val"])')
[ "$diamonds" = 10 ] || { echo "FAIL: the advert paid $diamonds diamonds, not 10"; exit 1; }
echo "ok: 10 diamonds"
