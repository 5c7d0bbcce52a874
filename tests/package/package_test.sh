#!/bin/bash
# Builds the Debian package from the build folder's programs, checks what it
# holds and declares, unpacks it into a temporary root with dpkg-deb -x, and
# runs the unpacked game there: its version, and captures that must equal the
# build folder's. Exits 77 (skipped) where dpkg-deb is missing.
#   package_test.sh BUILD_DIR WORKDIR VERSION BUILT_CHAINHOLD SOURCE_DIR
set -u
build=$1 work=$2 version=$3 built=$4 source=$5
command -v dpkg-deb >/dev/null || { echo "skipped: dpkg-deb is missing (Debian's dpkg package)"; exit 77; }
command -v cpack >/dev/null || { echo "skipped: cpack is missing"; exit 77; }

here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work" && mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack could not build the package"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# ---- What the package holds ---------------------------------------------------
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/files"
outside=$(grep -v '^usr/' "$work/files")
[ -z "$outside" ] || fail "files outside the prefix /usr: $outside"
for f in usr/bin/chainhold usr/bin/chainhold-console \
         usr/share/applications/chainhold.desktop \
         usr/share/icons/hicolor/scalable/apps/chainhold.svg \
         usr/share/icons/hicolor/48x48/apps/chainhold.png \
         usr/share/icons/hicolor/256x256/apps/chainhold.png \
         usr/share/doc/chainhold/README.md \
         usr/share/chainhold/assets/app_icon.svg usr/share/chainhold/assets/fon_0.svg; do
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
# The rasters the build folder's first start reads, every one of them.
shipped=usr/share/chainhold/prerendered
if [ -f "$build/app/prerendered/.made" ]; then
    grep -qx "$shipped/.made" "$work/files" || fail "the package lacks the build's rasters ($shipped)"
    (cd "$build/app/prerendered" && ls -A) | sed "s|^|$shipped/|" | sort >"$work/rasters_built"
    grep "^$shipped/." "$work/files" | sort >"$work/rasters_pkg"
    cmp -s "$work/rasters_built" "$work/rasters_pkg" ||
        fail "the package's rasters differ from the build folder's: $(diff "$work/rasters_built" "$work/rasters_pkg" | head -5)"
fi
art_src=$(ls "$source"/assets/*.svg | wc -l)
art_pkg=$(grep -c '^usr/share/chainhold/assets/.*\.svg$' "$work/files")
[ "$art_src" -eq "$art_pkg" ] || fail "assets/ has $art_src pictures, the package $art_pkg"

# ---- What it declares ---------------------------------------------------------
got=$(dpkg-deb -f "$deb" Version)
[ "$got" = "$version" ] || fail "package version '$got', the project's is '$version'"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsqlite3-0 libfontconfig1 \
         fonts-noto-core fonts-noto-cjk; do
    echo ", $depends" | grep -q ", $p\( \|,\|$\)" || fail "Depends does not name $p"
done
# No maintainer scripts: installing or removing it runs nothing of ours, so a
# player's data folder is never touched.
mkdir -p "$work/control"
dpkg-deb -e "$deb" "$work/control"
extra=$(ls "$work/control" | grep -vx 'control\|md5sums')
[ -z "$extra" ] || fail "maintainer scripts in the package: $extra"

# ---- The unpacked game --------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
game=$root/usr/bin/chainhold
out=$("$game" --version) || fail "unpacked chainhold --version failed"
[ "$out" = "chainhold $version" ] || fail "unpacked chainhold --version said '$out'"
echo "unpacked: $out"

# A path into the source or build tree compiled into the installed program
# would make it depend on this machine.
for d in "$source" "$build"; do
    if grep -qaF "$d" "$game"; then fail "the installed program holds the path $d"; fi
done

# Every file of the installation as it was unpacked: nothing the game does
# may change one (a shipped raster is read, never written or touched).
snapshot() { (cd "$root" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$work/installed_before"

capture() {   # capture PROGRAM NAME SCENE
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$1" --data-dir "$work/data_$2" \
        --capture "$work/$2.png" --scene "$3" --size 540x960 --seed 1 2>"$work/$2.err"
}
for scene in Main Game; do
    capture "$game" "installed_$scene" "$scene" || { cat "$work/installed_$scene.err"; fail "unpacked capture of $scene failed"; }
    capture "$built" "built_$scene" "$scene" || { cat "$work/built_$scene.err"; fail "build folder capture of $scene failed"; }
    if [ -s "$work/installed_$scene.err" ]; then cat "$work/installed_$scene.err"; fail "the unpacked game complained"; fi
    python3 "$here/same_picture.py" "$work/installed_$scene.png" "$work/built_$scene.png" ||
        fail "the unpacked game's $scene differs from the build folder's"
done

# A first start at each common shape finds every picture and text of its
# first screen among the shipped rasters: it rasterises and measures nothing,
# so it stores nothing.
if [ -f "$build/app/prerendered/.made" ]; then
    for size in 540x960 1080x1920 1080x2400 1440x2560; do
        for scene in Main Game; do
            for seed in 1 2 3; do
                data=$work/first_${size}_${scene}_$seed
                SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" --scene "$scene" \
                    --size "$size" --frames 2 --seed "$seed" 2>"$work/first.err" ||
                    { cat "$work/first.err"; fail "first start of $scene at $size failed"; }
                made=$(ls "$data/cache" 2>/dev/null | head -3)
                [ -z "$made" ] || fail "a first start of $scene at $size (seed $seed) rasterised what the package lacks: $made"
                made=$(ls "$data/cache-text" 2>/dev/null | head -3)
                [ -z "$made" ] || fail "a first start of $scene at $size (seed $seed) measured texts the package lacks: $made"
            done
        done
    done
fi
snapshot >"$work/installed_after"
cmp -s "$work/installed_before" "$work/installed_after" ||
    fail "running the game changed its installation: $(diff "$work/installed_before" "$work/installed_after" | head -6)"

# With the package's art taken away the unpacked game has none: it reads no
# other copy (such as the source tree's).
mv "$root/usr/share/chainhold/assets" "$root/usr/share/chainhold/assets.away"
capture "$game" no_art Main || fail "capture without art failed"
grep -q "no picture $root/usr/bin/../share/chainhold/assets/" "$work/no_art.err" ||
    { cat "$work/no_art.err"; fail "without the package's art the game still found pictures"; }
mv "$root/usr/share/chainhold/assets.away" "$root/usr/share/chainhold/assets"

# ---- The desktop entry --------------------------------------------------------
entry=$root/usr/share/applications/chainhold.desktop
for line in 'Name=Chainhold' 'Exec=chainhold' 'Icon=chainhold' 'Categories=Game;Simulation;'; do
    grep -qx "$line" "$entry" || fail "desktop entry lacks $line"
done
grep -q '^Comment=.' "$entry" || fail "desktop entry has no comment"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
    echo "desktop-file-validate: ok"
else
    echo "desktop-file-validate is missing (desktop-file-utils): entry not validated"
fi
echo "ok"
