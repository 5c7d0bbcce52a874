# Sourced by the xvfb_*.sh tests.
# In_xvfb WORKDIR SCRIPT ARGS...: skips the test (77) without xvfb-run and
# xdotool, empties WORKDIR, and runs SCRIPT ARGS again inside a fresh Xvfb
# screen unless this already is one.
In_xvfb() {
    local work=$1
    shift
    for tool in xvfb-run xdotool; do
        command -v $tool >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    rm -rf "$work" && mkdir -p "$work"
    if [ -z "${CHAINHOLD_IN_XVFB:-}" ]; then
        CHAINHOLD_IN_XVFB=1 exec xvfb-run -a -s '-screen 0 1080x1920x24' "$@"
    fi
}

# Open_window NAME PROGRAM ARGS...: starts the program in the background
# (its process in $pid) and waits for its window titled NAME ($wid).
Open_window() {
    local name=$1
    shift
    "$@" &
    pid=$!
    wid=$(timeout 20 xdotool search --sync --onlyvisible --name "$name" | head -1)
    [ -n "$wid" ] || { echo "FAIL: no window"; kill $pid; exit 1; }
}

# tap X Y: a click at reference pixels of the 1080x1920 layout in a window
# that shows it at half size (--size 540x960).
tap() {
    xdotool mousemove --window "$wid" $(($1 / 2)) $(($2 / 2))
    sleep 0.3
    xdotool click 1
    sleep 0.3
}
