#!/bin/bash
# With no usable font the program says which packages to install and exits 2.
#   no_font.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work/fonts"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF
out=$(FONTCONFIG_FILE="$work/fonts.conf" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$prog" --data-dir "$work/data" --capture "$work/x.png" 2>&1)
rc=$?
echo "$out"
[ "$rc" = 2 ] || { echo "FAIL: exit $rc, wanted 2"; exit 1; }
grep -q "fonts-noto-core" <<<"$out" && grep -q "fonts-noto-cjk" <<<"$out" || { echo "FAIL: packages not named"; exit 1; }
[ ! -e "$work/x.png" ] || { echo "FAIL: drew without a font"; exit 1; }
