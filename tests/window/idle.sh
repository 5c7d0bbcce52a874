#!/bin/bash
# The loop sleeps between routine deadlines: over a few seconds the test scene
# (one routine due every second, no input) runs one frame per deadline and the
# two of its start, not a frame per vsync or poll.
#   idle.sh TEST_SCENE_PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prog" --data-dir "$work" &
pid=$!
sleep 4.5
kill -TERM $pid
wait $pid
rc=$?
cat "$work/events.txt"
[ "$rc" = 0 ] || { echo "FAIL: exit $rc after SIGTERM"; exit 1; }
ticks=$(sed -n 's/^ticks=//p' "$work/events.txt")
frames=$(sed -n 's/^frames=//p' "$work/events.txt")
quits=$(sed -n 's/^quits=//p' "$work/events.txt")
[ "$quits" = 1 ] || { echo "FAIL: the quit notification ran $quits times"; exit 1; }
# A loaded machine may start the program late or wake it for an expose, so
# the bounds are loose; a polling loop would still run hundreds of frames.
[ "$ticks" -ge 2 ] || { echo "FAIL: the routine was due 4 times, ran $ticks"; exit 1; }
[ "$frames" -le $((2 * ticks + 8)) ] || { echo "FAIL: $frames frames for $ticks deadlines: the loop polls"; exit 1; }
