#!/bin/bash
# The command line: help and version answer and exit 0; anything malformed is
# refused with a message and exit code 2, before a window opens.
#   options.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
fail=0
expect() {   # expect CODE PATTERN ARGS...
    local code=$1 pattern=$2
    shift 2
    out=$("$prog" "$@" 2>&1)
    rc=$?
    if [ "$rc" != "$code" ] || ! grep -qiE -- "$pattern" <<<"$out"; then
        echo "FAIL: $* -> exit $rc (wanted $code), output: $out"
        fail=1
    fi
}
expect 0 "--capture" --help
expect 0 "--data-dir" --help
expect 0 "^chainhold [0-9]+\.[0-9]+" --version
expect 2 "bogus" --bogus
expect 2 "size" --size 540by960 --data-dir "$work/d"
expect 2 "size" --size 0x960 --data-dir "$work/d"
expect 2 "frames" --frames -3
expect 2 "^--frames: Value 0 not in range 1 to [0-9]{1,10}$" --frames 0
expect 2 "no scene \"Nowhere\"" --scene Nowhere --data-dir "$work/d"
expect 1 "png|jpg" --capture "$work/shot.bmp" --data-dir "$work/d"
exit $fail
