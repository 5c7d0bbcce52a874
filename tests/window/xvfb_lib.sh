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
