#!/bin/bash
# What a start does before its first presented frame, counted rather than
# timed, so the figures hold on a busy machine: instructions (callgrind, every
# thread, the dynamic loader included), syncs (fsync and fdatasync, strace)
# and shared libraries loaded (the dynamic loader's own list).
#
#   bench/first_frame_counts.sh [BUILD_DIR]            (default: ./build)
#   SIZES=1080x2400 SCENES=Game GAME=/tmp/root/usr/bin/chainhold bench/first_frame_counts.sh
#
# Each case is a first start (no data folder) and then a later start (the
# data folder the first one left). Offscreen video, dummy sound.
set -eu
build=$(cd "${1:-build}" && pwd)
game=${GAME:-$build/app/chainhold}
read -r -a sizes <<<"${SIZES:-1080x2400}"
read -r -a scenes <<<"${SCENES:-Main Game}"
for tool in valgrind strace callgrind_annotate; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() { "$game" --data-dir "$work/data" --scene "$scene" --size "$s" --frames 1 --seed 1 "$@"; }

# instructions: the callgrind parts dumped at each step of the start, summed
# up to the one that ends with the first frame.
instructions() {
    rm -rf "$work/cg" && mkdir "$work/cg"
    CHAINHOLD_TRACE_START=1 valgrind --tool=callgrind --dump-after='platform::Trace_start*' \
        --callgrind-out-file="$work/cg/out" "$game" --data-dir "$work/data" --scene "$scene" --size "$s" \
        --frames 1 --seed 1 >/dev/null 2>"$work/cg/err"
    local k total=0
    k=$(grep '^start:' "$work/cg/err" | grep -n 'first frame' | cut -d: -f1)
    for i in $(seq 1 "$k"); do total=$((total + $(awk '/^summary:/ { print $2 }' "$work/cg/out.$i"))); done
    echo "$total"
}
# syncs: those strace sees before the first frame's stamp is written.
syncs() {
    strace -f -e trace=fsync,fdatasync,openat -o "$work/st" env CHAINHOLD_FIRST_FRAME_STAMP="$work/stamp" \
        "$game" --data-dir "$work/data" --scene "$scene" --size "$s" --frames 1 --seed 1 >/dev/null 2>&1
    awk -v stamp="$work/stamp" 'index($0, stamp) { exit } /fsync\(|fdatasync\(/ { n++ } END { print n + 0 }' "$work/st"
}
# libraries: the loader's initialisers run before the first frame's step.
libraries() {
    CHAINHOLD_TRACE_START=1 LD_DEBUG=libs "$game" --data-dir "$work/data" --scene "$scene" --size "$s" \
        --frames 1 --seed 1 2>&1 >/dev/null | awk '/^start: first frame/ { exit } /calling init:/ { n++ } END { print n + 0 }'
}

echo "load average $(cut -d' ' -f1-3 /proc/loadavg) (counts do not depend on it)"
echo "| case | instructions | syncs | libraries |"
echo "|---|---|---|---|"
for s in "${sizes[@]}"; do
    for scene in "${scenes[@]}"; do
        for state in first later; do
            # Each count from the same state: a first start's folder is made anew for each.
            [ "$state" = first ] && rm -rf "$work/data"
            ir=$(instructions)
            [ "$state" = first ] && rm -rf "$work/data"
            sy=$(syncs)
            [ "$state" = first ] && rm -rf "$work/data"
            li=$(libraries)
            [ "$state" = first ] && rm -rf "$work/data" && run >/dev/null 2>&1
            printf "| %s, %s, %s start | %'d | %d | %d |\n" "${s/x/ × }" "$scene" "$state" "$ir" "$sy" "$li"
        done
    done
done
