#!/bin/bash
# Renders the game scene headless with one management panel open and checks
# the picture.
#   panel_capture.sh PROGRAM WORKDIR PANEL SCROLL WxH [check_capture.py options...]
set -u
prog=$1 work=$2 panel=$3 scroll=$4 size=$5
shift 5
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
out="$work/capture.png"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prog" "$panel" "$scroll" --data-dir "$work/data" --scene Game \
    --capture "$out" --size "$size" || { echo "program failed: $?"; exit 1; }
python3 "$here/check_capture.py" "$out" "${size%x*}" "${size#*x}" "$@"
