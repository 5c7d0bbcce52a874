#!/usr/bin/env bash
# Builds the game as a web page into build-web/site/ (index.html, the
# program's .js and .wasm, its files' .data, the manifest and icons, the
# service worker).
#   tools/web.sh               installs what is missing, builds the libraries
#                              once (into ${XDG_CACHE_HOME:-~/.cache}/chainhold-web)
#                              and the site
#   tools/web.sh --serve [P]   the same, then serves the site on localhost:P
#                              (a free port when P is not given)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0 port=0
case "${1:-}" in
  "") ;;
  --serve) serve=1; port=${2:-0} ;;
  *) echo "usage: tools/web.sh [--serve [PORT]]" >&2; exit 2 ;;
esac

tools/install-deps.sh --web
# Debian's emcc runs its JavaScript optimiser with node, which must find
# Debian's acorn when node is not Debian's own.
acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/nodejs/acorn$' || true)
[ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"

start=$(date +%s)
# The libraries are the long pole: they build while the fonts and icons are made.
libs_log=$(mktemp)
tools/web_libs.sh >"$libs_log" 2>&1 &
libs_pid=$!

out=build-web
mkdir -p "$out/icons"
# The icons: the emblem as it is ("any"), and on its own background with the
# margin a maskable icon's mask may cut ("maskable"): the launcher keeps only
# a circle of 80 % of the side, and the emblem's rounded square (corners of
# 3/16 of its side) reaches 0.63 of its side from its centre, so it is drawn
# at 5/8 of the icon (its corners at 0.39 of the side from the centre).
for px in 192 512; do
  rsvg-convert -w "$px" -h "$px" assets/app_icon.svg -o "$out/icons/icon-$px.png"
  inner=$((px * 5 / 8))
  rsvg-convert -w "$inner" -h "$inner" assets/app_icon.svg -o "$out/icons/inner-$px.png"
  convert -size "${px}x${px}" xc:'#160f0a' "$out/icons/inner-$px.png" -gravity center -composite \
          "PNG32:$out/icons/maskable-$px.png"
  rm "$out/icons/inner-$px.png"
done

if ! wait "$libs_pid"; then
  cat "$libs_log" >&2
  exit 1
fi
prefix=$(tail -1 "$libs_log")
rm -f "$libs_log"
echo "web: libraries in $prefix ($(paste -sd, "$prefix/versions.txt"))"

# CHAINHOLD_JOBS caps the compilers, as in tools/build.sh (a shared machine).
jobs=${CHAINHOLD_JOBS:-$(nproc 2>/dev/null || echo 2)}
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCHAINHOLD_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCHAINHOLD_WEB_PREFIX="$prefix" -DCHAINHOLD_WEB_FONTS="$root/$out/fonts" >/dev/null
# The fonts are cut down to the characters the texts use, which the texts'
# own program (run by node) tells.
cmake --build "$out" -j "$jobs" --target text_chars
node "$out/platform/web/text_chars.js" >"$out/chars.txt.new"
# The CJK face's East Asian letters go to fonts-late (chainhold-fonts.data,
# which page.js reads in); the rest is in the program's data.
if ! cmp -s "$out/chars.txt.new" "$out/chars.txt" || [ ! -f "$out/fonts/faces.txt" ] ||
   [ tools/web_fonts.py -nt "$out/fonts/faces.txt" ]; then
  mv "$out/chars.txt.new" "$out/chars.txt"
  /usr/bin/python3 tools/web_fonts.py "$out/chars.txt" "$out/fonts" "$out/fonts-late" >/dev/null
else
  rm "$out/chars.txt.new"
fi
# page.js decides before it fetches anything whether a first visit reads the
# late faces in before the start: by the browser languages it names, which
# must be those of the languages whose texts need them.
late=$(/usr/bin/python3 -c 'import json, sys; print(",".join(json.load(open(sys.argv[1]))["system"]))' \
       "$out/fonts-late/languages.json")
named=$(sed -n "s/^ *const late_languages = \[\(.*\)\];/\1/p" platform/web/site/page.js | tr -d "' ")
if [ "$late" != "$named" ]; then
  echo "web: page.js's late_languages name [$named]; the languages needing the late faces are picked by [$late]" >&2
  exit 1
fi
# The pictures of the first screens at the phone shapes (CHAINHOLD_WEB_SHAPES,
# the common 1080 x 2400 unless given), rasterised now by the desktop build's
# own tools (the same SDL_image from the same sources: the same pixels and
# keys), so a first start there draws no picture itself, as the desktop's
# does. The game runs from a folder of its own for this: beside the desktop
# build's rasters it would find them made and make none.
desk=build
cmake -S . -B "$desk" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHAINHOLD_WERROR=ON >/dev/null
cmake --build "$desk" -j "${CHAINHOLD_JOBS:-$(nproc 2>/dev/null | awk '{print ($1 > 4 ? 4 : $1)}')}" --target chainhold prerender
made=$(mktemp -d)
mkdir "$made/bin"
cp "$desk/app/chainhold" "$desk/platform/sdl/prerender" "$made/bin/"
ln -s "$root/assets" "$made/bin/assets"
tools/prerender.sh "$made/rasters" "$made/bin/prerender" "$made/bin/chainhold" "${CHAINHOLD_WEB_SHAPES:-1080x2400}" \
  -- assets/fon_0.svg assets/fon_1.svg assets/fon_2.svg
# Only what a start on the menu reads (the backgrounds it picks from, Main's
# pictures) goes in the program's data; the game screen's follow after the
# first frame (chainhold-later.*, page.js), and one asked for before they
# are in is drawn as any picture not shipped.
PRERENDER_SCENES=Main tools/prerender.sh "$made/menu" "$made/bin/prerender" "$made/bin/chainhold" \
  "${CHAINHOLD_WEB_SHAPES:-1080x2400}" -- assets/fon_0.svg assets/fon_1.svg assets/fon_2.svg
mkdir "$made/later"
for f in "$made"/rasters/*.px; do
  [ -f "$made/menu/$(basename "$f")" ] || mv "$f" "$made/later/"
done
# With them the first screen's texts as the page itself draws them (made below).
if [ -f "$out/texts/.made" ]; then
  cp "$out"/texts/*.px "$made/rasters/"
  touch "$made/rasters/.texts"
fi
rm -rf "$out/prerendered" "$out/prerendered-later"
cp -r "$made/rasters" "$out/prerendered"
cp -r "$made/later" "$out/prerendered-later"
rm -rf "$made"
# The files a start reads, in one package the page fetches as it starts
# (page.js, pre.js): the art but its sources and notes, the fonts, the
# first screens' pictures.
pack_first() {
  /usr/bin/python3 tools/web_pack.py "$out/chainhold.data" assets@/assets "$out/fonts@/fonts" \
    "$out/prerendered@/prerendered" --leave README.md src
}
pack_first
cmake --build "$out" -j "$jobs" --target chainhold
# The first screen's texts at those shapes, made by the page just built (its
# own cut-down faces, SDL_ttf and FreeType: the desktop's draw them otherwise)
# in headless Chromium, kept in $out/texts and shipped with the rasters, so
# a first visit measures and draws none; when they changed, the package is
# made again with them.
tools/web_test_deps.sh >/dev/null
texts=$(mktemp -d)
mkdir "$texts/site"
cp platform/web/site/index.html platform/web/site/page.js platform/web/site/page.css \
   "$out/platform/web/chainhold.js" "$out/platform/web/chainhold.wasm" "$out/chainhold.data" "$texts/site/"
node tools/web_texts.mjs "$texts/site" "$texts/made" "${CHAINHOLD_WEB_SHAPES:-1080x2400}"
touch "$texts/made/.made"
if ! diff -rq "$texts/made" "$out/texts" >/dev/null 2>&1; then
  # The texts kept from the last build went in with the rasters above: out
  # with them, or a changed face or text ships the stale ones beside the new.
  for f in "$out"/texts/*.px; do
    if [ -f "$f" ]; then rm -f "$out/prerendered/$(basename "$f")"; fi
  done
  rm -rf "$out/texts"
  cp -r "$texts/made" "$out/texts"
  cp "$out"/texts/*.px "$out/prerendered/"
  touch "$out/prerendered/.texts" "$out/prerendered/.made"
  pack_first
fi
rm -rf "$texts"

# The site: the page, the program and what the service worker keeps.
site=$out/site
rm -rf "$site"
mkdir -p "$site/icons"
cp platform/web/site/index.html platform/web/site/page.js platform/web/site/page.css \
   platform/web/site/manifest.webmanifest "$site/"
cp "$out/platform/web/chainhold.js" "$out/platform/web/chainhold.wasm" "$out/chainhold.data" "$site/"
cp "$out"/icons/*.png "$site/icons/"
# What follows the first frame, packed as the first files are, which page.js
# reads in: the pictures, and the late faces.
/usr/bin/python3 tools/web_pack.py "$site/chainhold-later.data" "$out/prerendered-later@/prerendered"
/usr/bin/python3 tools/web_pack.py "$site/chainhold-fonts.data" "$out/fonts-late@/fonts" --leave languages.json
files=$(cd "$site" && find . -type f | sed 's|^\./||' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf '%s\n' "./" $files | sed 's/.*/"&"/' | paste -sd, | sed 's/^/[/; s/$/]/')
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" platform/web/site/sw.js >"$site/sw.js"

size() { stat -c %s "$1"; }
gz() { gzip -9 -c "$1" | wc -c; }
total=0 total_gz=0
for f in $(cd "$site" && find . -type f | sort); do
  total=$((total + $(size "$site/$f")))
  total_gz=$((total_gz + $(gz "$site/$f")))
done
fonts=0 fonts_gz=0
for f in "$out"/fonts/*.[ot]tf; do
  fonts=$((fonts + $(size "$f")))
  fonts_gz=$((fonts_gz + $(gz "$f")))
done
echo "web: site in $site, $((total / 1024)) KiB ($((total_gz / 1024)) KiB gzip-compressed):" \
     "wasm $(( $(size "$site/chainhold.wasm") / 1024 )) KiB ($(( $(gz "$site/chainhold.wasm") / 1024 )) gz)," \
     "data $(( $(size "$site/chainhold.data") / 1024 )) KiB ($(( $(gz "$site/chainhold.data") / 1024 )) gz)" \
     "of which fonts $((fonts / 1024)) KiB ($((fonts_gz / 1024)) gz)," \
     "late fonts $(( $(size "$site/chainhold-fonts.data") / 1024 )) KiB ($(( $(gz "$site/chainhold-fonts.data") / 1024 )) gz)," \
     "later $(( $(size "$site/chainhold-later.data") / 1024 )) KiB ($(( $(gz "$site/chainhold-later.data") / 1024 )) gz)," \
     "js $(( $(size "$site/chainhold.js") / 1024 )) KiB; $(( $(date +%s) - start )) s"

if [ $serve -eq 1 ]; then
  if [ "$port" = 0 ]; then
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  fi
  echo "web: serving http://localhost:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
