#!/bin/sh
# Renders every picture in assets/ and lays them out on two contact sheets, so the
# art can be checked by eye.  Pictures are drawn by the same SVG reader the game uses
# (SDL_image, sized by each file's width/height); without its development files
# rsvg-convert or ImageMagick stand in.  Also flags SVG features that reader drops.
#
#   tools/preview_assets.sh [output folder]     (default /tmp/assets_preview)
#
# Writes <out>/<name>.png for each file, <out>/contact_sheet.png (square art on a
# walnut panel, as in the game) and <out>/contact_backgrounds.png.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/assets"
out=${1:-/tmp/assets_preview}
mkdir -p "$out"
rm -f "$out"/*.png

render=""
if command -v cc >/dev/null 2>&1 && pkg-config --exists sdl2 SDL2_image 2>/dev/null; then
    cat > "$out/rasterise.c" <<'CSRC'
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (!rw) { fprintf(stderr, "%s: cannot open\n", argv[1]); return 1; }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (!s) { fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError()); return 1; }
    int rc = IMG_SavePNG(s, argv[2]);
    SDL_FreeSurface(s);
    return rc == 0 ? 0 : 1;
}
CSRC
    # shellcheck disable=SC2046  # pkg-config output is a list of flags
    cc "$out/rasterise.c" -o "$out/rasterise" $(pkg-config --cflags --libs sdl2 SDL2_image)
    render="sdl"
elif command -v rsvg-convert >/dev/null 2>&1; then
    render="rsvg"
else
    render="magick"
fi
echo "renderer: $render"

problems=0
count=0
for f in "$src"/*.svg; do
    name=$(basename "$f" .svg)
    count=$((count + 1))
    # features the game's SVG reader ignores or gets wrong
    if grep -Eq '<text|<use|clipPath|<mask|<filter|<pattern' "$f"; then
        echo "$name: uses an element the game cannot draw"; problems=$((problems + 1))
    fi
    if grep -Eo '(fill|stroke|stop-color)="[^"]*"' "$f" | grep -Evq '="(#[0-9a-fA-F]{6}|none|url\(#[^)]*\))"'; then
        echo "$name: colour not written as #rrggbb"; problems=$((problems + 1))
    fi
    if grep -Eo '<(linear|radial)Gradient[^>]*>' "$f" | grep -Eo ' (x1|y1|x2|y2|cx|cy|r|fx|fy)="[^"]*"' | grep -vq '%"'; then
        echo "$name: gradient coordinate not in percent"; problems=$((problems + 1))
    fi
    if ! grep -Eq 'width="([0-9]+)" height="([0-9]+)" viewBox="0 0 \1 \2"' "$f"; then
        echo "$name: width/height differ from the viewBox"; problems=$((problems + 1))
    fi
    case $render in
        sdl) "$out/rasterise" "$f" "$out/$name.png" ;;
        rsvg) rsvg-convert "$f" -o "$out/$name.png" ;;
        magick) convert -background none "$f" "$out/$name.png" ;;
    esac || { echo "$name: failed to render"; problems=$((problems + 1)); }
done

cd "$out"
squares=""
backs=""
for p in ./*.png; do
    case $p in
        ./fon_*) backs="$backs $p" ;;
        *) squares="$squares $p" ;;
    esac
done
# shellcheck disable=SC2086  # word splitting of the file lists is intended
montage -label '%t' $squares -background '#2b1e15' -fill '#e9dcb8' \
    -geometry 160x160+10+10 -tile 10x contact_sheet.png
if [ -n "$backs" ]; then
    # shellcheck disable=SC2086
    montage -label '%t' $backs -background '#000000' -fill '#e9dcb8' \
        -geometry 360x640+10+10 -tile x1 contact_backgrounds.png
fi
echo "$count files, $problems problems; sheets in $out"
[ "$problems" -eq 0 ]
