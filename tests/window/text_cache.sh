#!/bin/bash
# A later start draws the first screen's texts as the start before drew
# them, kept beside the picture cache, and the screen is the same picture as
# one whose texts are measured and drawn anew.
#   text_cache.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shot() {   # shot NAME SCENE: a capture of SCENE at 700x1000, seed 1, in WORKDIR/NAME.png
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prog" --data-dir "$work/data" --scene "$2" --size 700x1000 \
        --seed 1 --capture "$work/$1.png" >"$work/$1.out" 2>&1 || { cat "$work/$1.out"; fail "$1: exit"; }
}
same="$(dirname "$0")/../package/same_picture.py"
for scene in Main Game; do
    rm -rf "$work/data"
    shot first_$scene $scene
    n=$(ls "$work/data/cache-text" 2>/dev/null | wc -l)
    ((n > 5)) || fail "$scene: the first start kept $n texts"
    shot kept_$scene $scene
    rm -rf "$work/data/cache-text"
    shot anew_$scene $scene
    python3 "$same" "$work/kept_$scene.png" "$work/anew_$scene.png" || fail "$scene: kept texts draw another picture"
done
echo "ok: the kept texts draw the same screens"
