#!/bin/bash
# Renders one scene headless and checks the picture.
#   capture.sh PROGRAM WORKDIR SCENE WxH [check_capture.py options...]
# SCENE "-" keeps the program's first scene.
set -u
prog=$1 work=$2 scene=$3 size=$4
shift 4
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
out="$work/capture.png"
args=(--data-dir "$work/data" --capture "$out" --size "$size")
[ "$scene" != "-" ] && args+=(--scene "$scene")
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prog" "${args[@]}" || { echo "program failed: $?"; exit 1; }
python3 "$here/check_capture.py" "$out" "${size%x*}" "${size#*x}" "$@"
