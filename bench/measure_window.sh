#!/bin/bash
# Start-up time, capture time, peak memory, picture cache and idle cost of the
# game window, each beside the smallest SDL2 program that does the same
# (bench/minimal_window.c: a window of the same size, the software renderer,
# one frame); and the time from a tap that opens a panel to its presented frame.
#
#   bench/measure_window.sh [BUILD_DIR]                 (default: ./build)
#   RUNS=30 IDLE_SECONDS=60 PAUSE=0.3 bench/measure_window.sh build
#   SIZES=1080x1920 STATES=first SCENES=Main PARTS=start,memory bench/measure_window.sh
#   GAME=/tmp/root/usr/bin/chainhold STATES=first PARTS=start bench/measure_window.sh
#   PACKAGE=build/chainhold_0.1.0_amd64.deb PARTS=start bench/measure_window.sh
#   ALSO="before=/tmp/old/build/app/chainhold" STATES=first PARTS=start bench/measure_window.sh
#
# SIZES (default 540x960 1080x1920 1080x2400 1440x2560), STATES (warm first),
# SCENES (Main Game) pick the start-up cases; PARTS picks what is measured
# (start capture memory cache idle; default all). GAME measures another
# chainhold than the build folder's (the package unpacked with dpkg-deb -x).
# PACKAGE names a .deb (tools/package.sh makes it): the start-up table then
# holds the build folder's game and the package's, unpacked with dpkg-deb -x,
# each with data folders of its own, so neither reads the other's cache.
# ALSO adds more programs to the start-up table the same way ("NAME=PATH",
# separated by spaces): another build, to see what a change bought in one run.
#
# Load. The machine's load average (1 minute) is read before and after every
# pair and printed beside each figure. A pair taken above LOAD_LIMIT (default
# 1) is measured again after LOAD_WAIT seconds (default 10), up to RETRIES
# times (default 3); a row holding a pair still above the limit says how many
# ("loaded"), and is no figure for a quiet machine.
#
# Method. Every launch waits PAUSE seconds first: right after a program quits
# the X server is still tearing its window down, which slows the next program
# by a fixed amount and would shrink every ratio. The game and the bare
# program are launched as pairs, one right after the other, and take turns at
# going first; each pair gives a ratio, and the table shows the medians of
# those ratios (and of the times), so a machine that gets busier for a while
# slows both sides of the pairs it touches alike.
#
# Start-up is the time from the launch to the first presented frame (both
# programs write it to CHAINHOLD_FIRST_FRAME_STAMP), for Main and Game, at
# each size, on a later start (store and picture cache in place) and on the
# first start ever (no data folder at all).
#
# Needs /usr/bin/time; without a display it runs itself under Xvfb, so every
# program opens a real X window.
set -eu
build=$(cd "${1:-build}" && pwd)
game=${GAME:-$build/app/chainhold}
bare=$build/platform/sdl/minimal_window
bare_capture=$build/platform/sdl/minimal_capture
idle=${IDLE_SECONDS:-60}
runs=${RUNS:-30}
pause=${PAUSE:-0.3}
read -r -a sizes <<<"${SIZES:-540x960 1080x1920 1080x2400 1440x2560}"
read -r -a states <<<"${STATES:-warm first}"
read -r -a scenes <<<"${SCENES:-Main Game}"
parts=",${PARTS:-start,capture,memory,cache,idle},"
load_limit=${LOAD_LIMIT:-1}
load_wait=${LOAD_WAIT:-10}
retries=${RETRIES:-3}
part() { [[ $parts == *",$1,"* ]]; }
for f in "$game" "$bare" "$bare_capture"; do
    [ -x "$f" ] || { echo "missing $f (build chainhold, minimal_window and minimal_capture)"; exit 1; }
done
[ -z "${PACKAGE:-}" ] || [ -f "$PACKAGE" ] || { echo "missing $PACKAGE (tools/package.sh makes it)"; exit 1; }
if [ -z "${DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; then
    exec xvfb-run -a -s '-screen 0 1080x1920x24' "$0" "$@"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs the start-up table measures, "name path".
programs=("build $game")
if [ -n "${PACKAGE:-}" ]; then
    dpkg-deb -x "$PACKAGE" "$work/pkg"
    programs+=("package $work/pkg/usr/bin/chainhold")
fi
for a in ${ALSO:-}; do
    [ -x "${a#*=}" ] && [ "${a%%=*}" != "$a" ] || { echo "ALSO: NAME=PATH of a program, not \"$a\""; exit 1; }
    programs+=("${a%%=*} ${a#*=}")
done
now() { date +%s%N; }
median() { sort -g | awk '{ a[NR] = $1 } END { if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
range() { sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f-%.2f", lo, hi }'; }
load1() { awk '{ print $1 }' /proc/loadavg; }
above_limit() { awk -v l="$1" -v m="$load_limit" 'BEGIN { exit !(l > m) }'; }
echo "== Load average before measuring (1, 5, 15 minutes): $(cut -d' ' -f1-3 /proc/loadavg); figures taken above $load_limit are marked"

# Later starts: a data folder per program and size, its store made and its
# pictures cached (the other parts use the build folder's, warm_SIZE).
for p in "${programs[@]}"; do
    read -r name path <<<"$p"
    for s in 540x960 "${sizes[@]}"; do
        for scene in Main Game; do
            "$path" --data-dir "$work/warm_${name}_$s" --scene "$scene" --size "$s" --frames 3 >/dev/null 2>&1
        done
    done
done
for s in 540x960 "${sizes[@]}"; do ln -sfn "$work/warm_build_$s" "$work/warm_$s"; done

# first_frame_us PROGRAM ARGS...: microseconds from the launch to the first present.
first_frame_us() {
    sleep "$pause"
    rm -f "$work/stamp"
    local t0
    t0=$(now)
    CHAINHOLD_FIRST_FRAME_STAMP=$work/stamp "$@" >/dev/null 2>&1 || true
    [ -s "$work/stamp" ] || { echo "no frame from: $*" >&2; exit 1; }
    echo $((($(cat "$work/stamp") - t0) / 1000))
}
# whole_us PROGRAM ARGS...: microseconds from the launch to the exit.
whole_us() {
    sleep "$pause"
    local t0
    t0=$(now)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    echo $((($(now) - t0) / 1000))
}

if part start; then
echo "== Start-up to the first presented frame: $runs pairs per case, ${pause} s between launches (display ${DISPLAY:-offscreen})"
cases=()
for p in "${programs[@]}"; do
    read -r name _ <<<"$p"
    for s in "${sizes[@]}"; do for state in "${states[@]}"; do for scene in "${scenes[@]}"; do
        cases+=("$name $s $state $scene")
    done; done; done
done
program_path() {
    local p n path
    for p in "${programs[@]}"; do
        read -r n path <<<"$p"
        if [ "$n" = "$1" ]; then echo "$path"; return 0; fi
    done
    return 1
}
: >"$work/pairs"
for i in $(seq "$runs"); do
    for c in "${cases[@]}"; do
        read -r name s state scene <<<"$c"
        dir=$work/warm_${name}_$s
        [ "$state" = first ] && dir=$work/first
        g_cmd=("$(program_path "$name")" --data-dir "$dir" --scene "$scene" --size "$s" --frames 1)
        for try in $(seq 0 "$retries"); do
            load=$(load1)
            [ "$state" = first ] && rm -rf "$dir"
            if (((i % 2) == 1)); then
                b=$(first_frame_us "$bare" --size "$s")
                g=$(first_frame_us "${g_cmd[@]}")
            else
                g=$(first_frame_us "${g_cmd[@]}")
                b=$(first_frame_us "$bare" --size "$s")
            fi
            after=$(load1)
            above_limit "$after" && load=$after
            above_limit "$load" && ((try < retries)) || break
            echo "   load $load above $load_limit at $name $s $state $scene (pair $i): measured again in ${load_wait} s" >&2
            sleep "$load_wait"
        done
        echo "$name $s $state $scene $g $b $load" >>"$work/pairs"
    done
done
echo
echo "Load average now (1, 5, 15 minutes): $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| case | game | bare window | ratio (median) | ratio (range) | load (max) |"
echo "|---|---|---|---|---|---|"
for c in "${cases[@]}"; do
    read -r name s state scene <<<"$c"
    sel() { awk -v n="$name" -v s="$s" -v st="$state" -v sc="$scene" '$1 == n && $2 == s && $3 == st && $4 == sc' "$work/pairs"; }
    gm=$(sel | awk '{ print $5 / 1000 }' | median)
    bm=$(sel | awk '{ print $6 / 1000 }' | median)
    rm_=$(sel | awk '{ print $5 / $6 }' | median)
    rr=$(sel | awk '{ print $5 / $6 }' | range)
    lmax=$(sel | awk '{ print $7 }' | sort -g | tail -1)
    loaded=$(sel | awk -v m="$load_limit" '$7 > m' | wc -l)
    mark=$lmax
    ((loaded > 0)) && mark="$lmax, loaded: $loaded pairs above $load_limit"
    label="$name, ${s/x/ × }, $scene, $([ "$state" = warm ] && echo "later start" || echo "first start")"
    printf "| %s | %.1f ms | %.1f ms | %.2f× | %s× | %s |\n" "$label" "$gm" "$bm" "$rm_" "$rr" "$mark"
done
fi

if part capture; then
echo
echo "== --capture of Main at 540 × 960, whole process, dummy audio: $runs pairs (load average $(load1))"
: >"$work/cap"
for i in $(seq "$runs"); do
    g_cmd=(env SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/warm_540x960" --scene Main --capture "$work/g.png")
    b_cmd=(env SDL_AUDIODRIVER=dummy "$bare_capture" --size 540x960 --capture "$work/b.png")
    if (((i % 2) == 1)); then b=$(whole_us "${b_cmd[@]}"); g=$(whole_us "${g_cmd[@]}")
    else g=$(whole_us "${g_cmd[@]}"); b=$(whole_us "${b_cmd[@]}"); fi
    echo "$g $b" >>"$work/cap"
done
printf "| capture | %.1f ms | %.1f ms (render + IMG_SavePNG) | %.2f× | %s× |\n" \
    "$(awk '{ print $1 / 1000 }' "$work/cap" | median)" "$(awk '{ print $2 / 1000 }' "$work/cap" | median)" \
    "$(awk '{ print $1 / $2 }' "$work/cap" | median)" "$(awk '{ print $1 / $2 }' "$work/cap" | range)"
fi

if part memory; then
echo
echo "== Peak memory at 1440 × 2560 (VmHWM after 3 s; first start; dummy audio, so the music is made)"
# hwm_kib PROGRAM ARGS...: the peak resident size of a program running for 3 s.
hwm_kib() {
    sleep "$pause"
    SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1 &
    local pid=$! hwm
    sleep 3
    hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    echo "$hwm"
}
echo "load average $(load1)"
m_bare=$(hwm_kib "$bare" --size 1440x2560 --loop 5)
printf "%-34s %7d KiB\n" "bare window" "$m_bare"
for scene in Main Game; do
    rm -rf "$work/mem"
    m=$(hwm_kib "$game" --data-dir "$work/mem" --scene "$scene" --size 1440x2560)
    printf "%-34s %7d KiB  (+%.1f MB)\n" "chainhold $scene, first start" "$m" "$(awk -v d=$((m - m_bare)) 'BEGIN { print d * 1024 / 1e6 }')"
done
fi

if part cache; then
echo
echo "== Picture cache on disk after the window has had each size in turn (Main, then Game; budget 31.5 MB)"
rm -rf "$work/sizes"
for s in 540x960 1080x1920 1080x2400 1440x2560 720x1280; do
    for scene in Main Game; do "$game" --data-dir "$work/sizes" --scene "$scene" --size "$s" --frames 3 >/dev/null 2>&1; done
    # No folder: every picture came from the rasters shipped beside the program.
    printf "after %-10s %6.1f MB\n" "$s" "$({ du -sb "$work/sizes/cache" 2>/dev/null || echo 0; } | awk '{ print $1 / 1e6 }')"
done
fi

part idle || exit 0
echo
echo "== Idle for ${idle} s after 5 s to settle: CPU of the whole process, wake-ups of every thread (load average $(load1))"
hz=$(getconf CLK_TCK)
# Context switches of each thread, "tid name voluntary involuntary".
switches() {
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" -v name="$(cat "$t/comm" 2>/dev/null)" \
            '/^voluntary_ctxt_switches/ { v = $2 } /^nonvoluntary_ctxt_switches/ { n = $2 }
             END { printf "%s %s %d %d\n", tid, name, v, n }' "$t/status" 2>/dev/null || true
    done
}
cpu_of() {   # cpu_of NAME COMMAND...: starts it, measures, stops it
    local name=$1
    shift
    sleep "$pause"
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 5
    local a b
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    switches "$pid" >"$work/sw_a"
    sleep "$idle"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    switches "$pid" >"$work/sw_b"
    kill -TERM "$pid"
    wait "$pid" || true
    local per_thread total
    per_thread=$(awk 'NR == FNR { v[$1] = $3; n[$1] = $4; next }
        { w = $3 - v[$1] + $4 - n[$1]; printf "%s%s %d", sep, $2, w; sep = ", " }' "$work/sw_a" "$work/sw_b")
    total=$(awk 'NR == FNR { v[$1] = $3 + $4; next } { t += $3 + $4 - v[$1] } END { print t }' "$work/sw_a" "$work/sw_b")
    awk -v n="$name" -v t=$((b - a)) -v hz="$hz" -v s="$idle" -v w="$total" -v th="$per_thread" \
        'BEGIN { printf "%-40s %5.2f %% of one core, %d wake-ups (%.1f/s): %s\n", n, 100 * t / hz / s, w, w / s, th }'
}
cpu_of "chainhold Game, no sound device" env SDL_AUDIODRIVER=none "$game" --data-dir "$work/warm_540x960" --scene Game
cpu_of "chainhold Game, dummy sound device" env SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/warm_540x960" --scene Game
cpu_of "bare window, 60 fps loop" "$bare" --loop $((idle + 10))

echo
echo "== A tap that opens a panel, to its presented frame (bench/window/tap_to_frame.cpp)"
tap=$build/bench/tap_to_frame
if [ -x "$tap" ]; then
    SDL_AUDIODRIVER=dummy "$tap" --size 1080x1920 --runs "$runs"
else
    echo "missing $tap (build tap_to_frame)"
fi
