#!/usr/bin/env bash
# The game page's first frame against a bare SDL2 page's (bench/web/first_frame.mjs).
#   bench/web_first_frame.sh [PAIRS]     (10 pairs unless given)
# Builds the site (tools/web.sh) and the bare page: bench/minimal_window.c,
# built by emcc at the game's optimisation against the same SDL2 (the web
# libraries' cache), one window the canvas's size, the software renderer,
# one frame.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/web.sh >/dev/null
tools/web_test_deps.sh >/dev/null
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/nodejs/acorn$' || true)
[ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"
prefix=$(tools/web_libs.sh | tail -1)
bare=build-web/bare
rm -rf "$bare" && mkdir -p "$bare"
emcc -O2 -DNDEBUG bench/minimal_window.c -I"$prefix/include/SDL2" "$prefix/lib/libSDL2.a" \
     -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -o "$bare/minimal.js"
cp bench/web/bare.html "$bare/index.html"
cp bench/web/bare.css bench/web/bare.js "$bare/"
node bench/web/first_frame.mjs build-web/site "$bare" "${1:-10}"
