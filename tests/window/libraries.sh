#!/bin/bash
# SDL_image and the image libraries behind it are loaded only when a picture
# must be rasterised or a capture written: a start whose pictures are all in
# the cache never maps them. One seed throughout, so every start draws the
# same pictures.
#   libraries.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }
run() {   # run NAME ARGS...: the program with the loader's list of libraries in WORKDIR/NAME.log
    local name=$1
    shift
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld_$name" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$prog" --data-dir "$work/data" --scene Main --size 700x1000 --seed 1 "$@" >"$work/$name.out" 2>&1 ||
        { rc=$?; cat "$work/$name.out"; fail "$name: exit $rc"; }
    cat "$work/ld_$name".* >"$work/$name.log"
}
loads_image() { grep -q "calling init: .*libSDL2_image" "$work/$1.log"; }

# A size nothing is shipped for: the first start rasterises, and caches.
run first --frames 2
loads_image first || fail "the first start drew its pictures without SDL_image?"
run later --frames 2
! loads_image later || fail "a start with every picture cached loaded SDL_image"
grep -q "calling init: .*libSDL2_ttf" "$work/later.log" || fail "the loader's list is not what this test reads"
run capture --capture "$work/shot.png"
loads_image capture || fail "a capture was written without SDL_image?"
[ -s "$work/shot.png" ] || fail "no capture written"
echo "ok: SDL_image loaded for the first start and the capture, not for the later start"
