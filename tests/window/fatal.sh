#!/bin/bash
# A start that cannot go on is told on stderr and in a system message box,
# and the program exits 2. Here there is no display, so the box cannot be
# shown: the program must say so and still exit 2 with the message.
#   fatal.sh PROGRAM WORKDIR
set -u
prog=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
echo "not a folder" >"$work/file"
mkdir -p "$work/locked"
chmod 500 "$work/locked"
fail=0
expect() {   # expect DATA_DIR PATTERN
    local dir=$1 pattern=$2
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
          timeout 60 "$prog" --data-dir "$dir" --frames 1 2>&1)
    rc=$?
    if [ "$rc" != 2 ] || ! grep -qF -- "$pattern" <<<"$out" || ! grep -q "no message box" <<<"$out"; then
        echo "FAIL: --data-dir $dir -> exit $rc (wanted 2), output: $out"
        fail=1
    fi
}
expect "$work/file" "$work/file"
expect "$work/file/sub" "$work/file/sub"
# root writes anywhere, so a folder it cannot write needs another user.
if [ "$(id -u)" != 0 ]; then
    expect "$work/locked" "$work/locked"
    expect "$work/locked/sub" "$work/locked/sub"
else
    echo "(as root: the read-only folder cases are left out)"
fi
[ "$(cat "$work/file")" = "not a folder" ] || { echo "FAIL: the file was changed"; fail=1; }
[ -z "$(ls -A "$work/locked")" ] || { echo "FAIL: something was made in the read-only folder"; fail=1; }
chmod 700 "$work/locked"
exit $fail
