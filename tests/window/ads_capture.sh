#!/bin/bash
# Renders one advert card, prompt or the welcome-back window at the phone
# fitting and checks the picture.
#   ads_capture.sh PROGRAM WORKDIR SHOT SCENE [check_capture.py options...]
set -u
prog=$1 work=$2 shot=$3 scene=$4
shift 4
here=$(dirname "$0")
rm -rf "$work" && mkdir -p "$work"
out="$work/capture.png"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$prog" "$shot" --data-dir "$work/data" --scene "$scene" \
    --capture "$out" --size 1080x1920 --frames 12 --seed 7 || { echo "program failed: $?"; exit 1; }
python3 "$here/check_capture.py" "$out" 1080 1920 "$@"
