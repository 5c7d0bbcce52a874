#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need,
# only those that are missing. Run as root or with sudo available.
#   tools/install-deps.sh [--web]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libcli11-dev zlib1g-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev
  fonts-noto-core fonts-noto-cjk
  xvfb xauth xdotool imagemagick hyperfine time desktop-file-utils
)

# --web: what the web build needs too (tools/web.sh): emscripten and its node
# modules, the tools that fetch and build the libraries' Debian sources, cut
# the fonts and draw the icons, and the browser for the page's tests.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten node-acorn dpkg-dev tcl python3-fonttools librsvg2-bin fontconfig chromium)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing packages need root: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
