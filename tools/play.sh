#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the
# game (for example --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
if [ -x build/app/chainhold ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/app/chainhold "$@"
fi
echo "No display: starting the headless console (type 'state', 'quit' ...)." >&2
exec build/app/chainhold-console "$@"
