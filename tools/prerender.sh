#!/bin/bash
# Makes at build time every picture a first start draws at the common screen
# shapes, in the picture cache's own format, so that a first start (in the
# build folder or installed from the package) reads them instead of
# rasterising: the three backgrounds at each shape (prerender), and whatever
# else the first screens of Main and Game show, taken from the cache of a
# first start of the game itself at each shape.
#
#   prerender.sh [--texts] OUT_DIR PRERENDER GAME SHAPES -- BACKGROUND_SVG...
#
# SHAPES: screen sizes, comma-separated (540x960,1080x1920,...). OUT_DIR is
# replaced whole and marked done (.made) only once complete. --texts: the
# first screens' texts as GAME drew them go in too (a first start with the
# same faces, SDL_ttf and FreeType then measures and draws none); only for
# rasters shipped beside GAME itself, since a game built otherwise (the web
# page's) draws texts its own way and would never find these.
# PRERENDER_SCENES: the first screens taken ("Main Game" unless given).
set -euo pipefail
texts=0
[ "${1:-}" = "--texts" ] && { texts=1; shift; }
out=$1 prerender=$2 game=$3 shapes=$4
shift 4
[ "${1:-}" = "--" ] && shift
new=$out.new work=$out.work
rm -rf "$out" "$new" "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
# A background covers the screen keeping its 9:16: the picture is as wide as
# the screen, or as tall.
pictures=()
for s in ${shapes//,/ }; do
    w=${s%x*} h=${s#*x}
    if ((h * 9 > w * 16)); then pictures+=("$(((h * 9 + 15) / 16))x$h"); else pictures+=("${w}x$(((w * 16 + 8) / 9))"); fi
done
"$prerender" "$new" "$@" --sizes "${pictures[@]}"
# The game run here must not find rasters beside itself (there are none yet:
# $out is gone), so it draws and stores every picture of its first screens.
pids=()
for s in ${shapes//,/ }; do
    for scene in ${PRERENDER_SCENES:-Main Game}; do
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
            "$game" --data-dir "$work/$s.$scene" --scene "$scene" --size "$s" --frames 2 --seed 1 \
            >"$work/$s.$scene.log" 2>&1 &
        pids+=($!)
    done
done
for p in "${pids[@]}"; do wait "$p" || { cat "$work"/*.log; echo "prerender.sh: a first start failed"; exit 1; }; done
for d in "$work"/*.Main "$work"/*.Game; do
    [ -d "$d/cache" ] || continue
    cp -n "$d"/cache/*.px "$new"/ 2>/dev/null || true
    if ((texts)); then
        ls "$d"/cache-text/*.px >/dev/null 2>&1 || { echo "prerender.sh: $d kept no texts"; exit 1; }
        cp -n "$d"/cache-text/*.px "$new"/
    fi
done
((texts)) && touch "$new/.texts"
touch "$new/.made"
mv "$new" "$out"
