#!/bin/bash
# Start-up time, peak memory and idle CPU of the game window, side by side
# with the smallest SDL2 program that shows a frame (bench/minimal_window.c),
# and the time from a tap that opens a panel to its presented frame.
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
data=$work/data nocache=$work/nocache fresh=$work/fresh
# First runs create the stores and fill the picture cache (data/cache), so the
# ordinary timed runs are later starts: an existing save, cached pictures.
for d in "$data" "$nocache"; do
    "$game" --data-dir "$d" --scene Main --frames 1 >/dev/null 2>&1
    "$game" --data-dir "$d" --scene Game --frames 1 >/dev/null 2>&1
done

echo "== Cold start to the first presented frame ($runs runs each, display ${DISPLAY:-offscreen})"
# Both programs write the wall-clock time of their first present; the launch
# time is taken just before each start, after its preparation. The programs
# take turns, run by run, so a machine that gets busier slows them all alike.
starts=(minimal menu game loader menu_nc game_nc menu_new game_new)
label() {
    case $1 in
        minimal) echo "minimal" ;;
        menu) echo "chainhold menu" ;;
        game) echo "chainhold game" ;;
        loader) echo "chainhold (loader, menu)" ;;       # the player's own start
        menu_nc) echo "chainhold menu, no cache" ;;
        game_nc) echo "chainhold game, no cache" ;;
        menu_new) echo "chainhold menu, first ever" ;;
        game_new) echo "chainhold game, first ever" ;;
    esac
}
prepare() {
    case $1 in
        *_nc) rm -rf "$nocache/cache" ;;   # as after an update of the art
        *_new) rm -rf "$fresh" ;;          # no data folder: the store is created too
    esac
}
start() {
    case $1 in
        minimal) "$minimal" ;;
        menu) "$game" --data-dir "$data" --scene Main --frames 1 ;;
        game) "$game" --data-dir "$data" --scene Game --frames 1 ;;
        loader) "$game" --data-dir "$data" --frames 1 ;;
        menu_nc) "$game" --data-dir "$nocache" --scene Main --frames 1 ;;
        game_nc) "$game" --data-dir "$nocache" --scene Game --frames 1 ;;
        menu_new) "$game" --data-dir "$fresh" --scene Main --frames 1 ;;
        game_new) "$game" --data-dir "$fresh" --scene Game --frames 1 ;;
    esac
}
for i in $(seq "$runs"); do
    for k in "${!starts[@]}"; do
        prepare "${starts[$k]}"
        rm -f "$work/stamp"
        t0=$(date +%s%N)
        CHAINHOLD_FIRST_FRAME_STAMP=$work/stamp start "${starts[$k]}" >/dev/null 2>&1
        echo "$k $(( ($(cat "$work/stamp") - t0) / 1000 ))"
    done
done | sort -k1,1n -k2,2n >"$work/starts"
for k in "${!starts[@]}"; do
    [ "${starts[$k]}" = menu_nc ] && echo "-- the picture cache emptied before each start:"
    [ "${starts[$k]}" = menu_new ] && echo "-- the first start ever:"
    awk -v k="$k" '$1 == k { print $2 }' "$work/starts" | awk -v n="$(label "${starts[$k]}")" -v base="${base:-0}" '
        { a[NR] = $1 } END {
        m = a[int((NR + 1) / 2)] / 1000
        printf "%-28s median %6.1f ms   min %6.1f   max %6.1f", n, m, a[1] / 1000, a[NR] / 1000
        if (base > 0) printf "   %.2fx minimal", m / base
        printf "\n" }'
    [ "$k" = 0 ] && base=$(awk '$1 == 0 { a[++n] = $2 } END { print a[int((n + 1) / 2)] / 1000 }' "$work/starts")
done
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
rm -rf "$nocache/cache"
m_game_nc=$(rss "$game" --data-dir "$nocache" --scene Game --frames 3)
printf "minimal                    %6d KiB\n" "$m_min"
printf "%-26s %6d KiB  (+%d KiB)\n" "chainhold menu" "$m_menu" $((m_menu - m_min)) \
    "chainhold game" "$m_game" $((m_game - m_min)) "chainhold game, no cache" "$m_game_nc" $((m_game_nc - m_min))

echo
echo "== A tap that opens a panel, to its presented frame (bench/window/tap_to_frame.cpp)"
tap=$build/bench/tap_to_frame
if [ -x "$tap" ]; then
    SDL_AUDIODRIVER=dummy "$tap" --size 1080x1920 --runs "$runs"
else
    echo "missing $tap (build tap_to_frame)"
fi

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
