#!/bin/bash
# Start-up time, peak memory and idle CPU of the game window, side by side
# with the smallest SDL2 program that shows a frame (bench/minimal_window.c).
#
#   bench/measure_window.sh [BUILD_DIR]      (default: ./build)
#   IDLE_SECONDS=60 RUNS=30 bench/measure_window.sh build-win
#
# Start-up is timed for later starts (save and picture cache in place), with
# the picture cache emptied, and for the first start ever.
#
# Needs hyperfine and /usr/bin/time; without a display it runs itself under
# Xvfb, so both programs open a real X window. No sound device is assumed:
# the game then runs silently, as it does under CI.
set -eu
build=$(cd "${1:-build}" && pwd)
game=$build/app/chainhold
minimal=$build/platform/sdl/minimal_window
idle=${IDLE_SECONDS:-60}
runs=${RUNS:-30}
for f in "$game" "$minimal"; do [ -x "$f" ] || { echo "missing $f (build chainhold and minimal_window)"; exit 1; }; done
command -v hyperfine >/dev/null || { echo "hyperfine is not installed"; exit 1; }
if [ -z "${DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
    exec xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
# A first run creates the store and fills the picture cache (data/cache), so
# the ordinary timed runs are later starts: an existing save, cached pictures.
"$game" --data-dir "$data" --scene Main --frames 1 >/dev/null 2>&1
"$game" --data-dir "$data" --scene Game --frames 1 >/dev/null 2>&1

echo "== Cold start to the first presented frame ($runs runs each, display ${DISPLAY:-offscreen})"
# Both programs write the wall-clock time of their first present; the launch
# time is taken just before each start, after PREP (a command run untimed).
first_frame() {   # first_frame NAME PREP COMMAND...
    local name=$1 prep=$2 i t0
    shift 2
    for i in $(seq "$runs"); do
        $prep
        rm -f "$work/stamp"
        t0=$(date +%s%N)
        CHAINHOLD_FIRST_FRAME_STAMP=$work/stamp "$@" >/dev/null 2>&1
        echo $(( ($(cat "$work/stamp") - t0) / 1000 ))
    done | sort -n | awk -v n="$name" -v base="${base:-0}" '{ a[NR] = $1 } END {
        m = a[int((NR + 1) / 2)] / 1000
        printf "%-30s median %6.1f ms   min %6.1f   max %6.1f", n, m, a[1] / 1000, a[NR] / 1000
        if (base > 0) printf "   %.2fx minimal", m / base
        printf "\n"
        print m > "/dev/stderr" }' 2>"$work/median"
}
no_cache() { rm -rf "$data/cache"; }
fresh_data() { rm -rf "$work/fresh"; }
base=0
first_frame "minimal" true "$minimal"
base=$(cat "$work/median")
first_frame "chainhold menu" true "$game" --data-dir "$data" --scene Main --frames 1
first_frame "chainhold game" true "$game" --data-dir "$data" --scene Game --frames 1
# The player's own start: the loader, which opens the menu in its first frame.
first_frame "chainhold (loader, menu)" true "$game" --data-dir "$data" --frames 1
echo "-- the picture cache emptied before each start (as after an update of the art):"
first_frame "chainhold menu, no cache" no_cache "$game" --data-dir "$data" --scene Main --frames 1
first_frame "chainhold game, no cache" no_cache "$game" --data-dir "$data" --scene Game --frames 1
echo "-- the first start ever (no data folder: the store is created too):"
first_frame "chainhold menu, first ever" fresh_data "$game" --data-dir "$work/fresh" --scene Main --frames 1
first_frame "chainhold game, first ever" fresh_data "$game" --data-dir "$work/fresh" --scene Game --frames 1
"$game" --data-dir "$data" --scene Main --frames 1 >/dev/null 2>&1   # the cache again
echo
echo "== Whole run, start to exit, one frame (hyperfine; includes the store's commit at quit and the sound device)"
hyperfine -N --warmup 3 --runs "$runs" --style basic --export-markdown "$work/start.md" \
    -n minimal "$minimal" \
    -n "chainhold menu" "$game --data-dir $data --scene Main --frames 1" \
    -n "chainhold game" "$game --data-dir $data --scene Game --frames 1" >/dev/null 2>&1
cat "$work/start.md"

echo
echo "== Peak memory (maximum resident set size, /usr/bin/time -v)"
rss() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p' | tail -1; }
m_min=$(rss "$minimal")
m_menu=$(rss "$game" --data-dir "$data" --scene Main --frames 1)
m_game=$(rss "$game" --data-dir "$data" --scene Game --frames 3)
no_cache
m_game_nc=$(rss "$game" --data-dir "$data" --scene Game --frames 3)
printf "minimal                    %6d KiB\n" "$m_min"
printf "%-26s %6d KiB  (+%d KiB)\n" "chainhold menu" "$m_menu" $((m_menu - m_min)) \
    "chainhold game" "$m_game" $((m_game - m_min)) "chainhold game, no cache" "$m_game_nc" $((m_game_nc - m_min))

echo
echo "== CPU while idle for ${idle} s (utime+stime from /proc, after 5 s to settle)"
hz=$(getconf CLK_TCK)
cpu_of() {   # cpu_of NAME COMMAND...: starts it, measures, stops it
    local name=$1
    shift
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 5
    local a b sa sb
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sa=$(awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$pid/status)
    sleep "$idle"
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sb=$(awk '/^voluntary_ctxt_switches/ {print $2}' /proc/$pid/status)
    kill -TERM $pid
    wait $pid || true
    awk -v n="$name" -v t=$((b - a)) -v hz="$hz" -v s="$idle" -v w=$((sb - sa)) \
        'BEGIN { printf "%-26s %6.2f %% of one core  (%d ticks, %d wake-ups)\n", n, 100 * t / hz / s, t, w }'
}
cpu_of "chainhold game, no input" "$game" --data-dir "$data" --scene Game
cpu_of "minimal 60 fps loop" "$minimal" --loop $((idle + 10))
