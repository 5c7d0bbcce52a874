#!/bin/bash
# A later start draws the first screen's texts as the start before drew
# them, kept beside the picture cache, and the screen is the same picture as
# one whose texts are measured and drawn anew. A first start at a shape the
# build made rasters for finds its texts shipped beside the program, leaves
# those files as they were and keeps none of its own; texts shipped from
# other faces are not used.
#   text_cache.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
shot() {   # shot NAME SCENE [SIZE [PROGRAM]]: a capture of SCENE, seed 1, in WORKDIR/NAME.png
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${4:-$prog}" --data-dir "$work/data" --scene "$2" \
        --size "${3:-700x1000}" --seed 1 --capture "$work/$1.png" >"$work/$1.out" 2>&1 ||
        { cat "$work/$1.out"; fail "$1: exit"; }
}
kept() { ls "$work/data/cache-text" 2>/dev/null | wc -l; }
same="$(dirname "$0")/../package/same_picture.py"
for scene in Main Game; do
    rm -rf "$work/data"
    shot first_$scene $scene
    n=$(kept)
    ((n > 5)) || fail "$scene: the first start kept $n texts"
    shot kept_$scene $scene
    rm -rf "$work/data/cache-text"
    shot anew_$scene $scene
    python3 "$same" "$work/kept_$scene.png" "$work/anew_$scene.png" || fail "$scene: kept texts draw another picture"
done
echo "ok: the kept texts draw the same screens"

shipped=$(dirname "$prog")/prerendered
if [ ! -f "$shipped/.made" ]; then
    echo "ok: no rasters made at build time (CHAINHOLD_PRERENDER off), nothing shipped to check"
    exit 0
fi
texts=$(grep -la 'text ttf' "$shipped"/*.px 2>/dev/null | wc -l)
((texts > 10)) || fail "the build shipped $texts texts in $shipped"
# The same program without what the build made beside it measures every text.
bare=$work/bare
mkdir -p "$bare"
cp "$prog" "$bare/"
ln -s "$(cd "$(dirname "$prog")" && pwd)/assets" "$bare/assets"
bare_prog=$bare/$(basename "$prog")
snapshot() { (cd "$shipped" && find . -printf '%p %s %T@\n' | sort); }
snapshot >"$work/shipped_before"
for scene in Main Game; do
    rm -rf "$work/data"
    shot shipped_$scene $scene 540x960
    n=$(kept)
    ((n == 0)) || fail "$scene: a first start at 540x960 measured $n texts the build did not ship"
    rm -rf "$work/data"
    shot bare_$scene $scene 540x960 "$bare_prog"
    python3 "$same" "$work/shipped_$scene.png" "$work/bare_$scene.png" || fail "$scene: shipped texts draw another picture"
done
snapshot >"$work/shipped_after"
cmp -s "$work/shipped_before" "$work/shipped_after" ||
    fail "a start changed the shipped files: $(diff "$work/shipped_before" "$work/shipped_after" | head -4)"
echo "ok: a first start draws the shipped texts, and the same screens"

# Texts drawn from other faces (here copies of the same files, found
# elsewhere) and shipped: a first start does not take them, it measures.
mkdir -p "$work/fonts"
cp /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf /usr/share/fonts/truetype/noto/NotoSans-Bold.ttf "$work/fonts/" ||
    fail "no Noto Sans to copy"
printf '<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' "$work/fonts" "$work/fc" >"$work/fonts.conf"
rm -rf "$work/data"
FONTCONFIG_FILE=$work/fonts.conf shot other_Main Main 540x960 "$bare_prog"
mkdir -p "$bare/prerendered"
cp "$work"/data/cache-text/*.px "$bare/prerendered/" || fail "the start with other faces kept no texts"
touch "$bare/prerendered/.made" "$bare/prerendered/.texts"
rm -rf "$work/data"
shot mismatch_Main Main 540x960 "$bare_prog"
n=$(kept)
((n > 5)) || fail "texts shipped from other faces were taken: the start measured only $n"
python3 "$same" "$work/mismatch_Main.png" "$work/shipped_Main.png" || fail "texts from other faces changed the screen"
echo "ok: texts shipped from other faces are measured anew"
