#!/usr/bin/env bash
# Installs what the browser tests drive the browsers with: npm and Firefox
# (Debian's firefox-esr, for web.firefox; Chromium comes with
# tools/install-deps.sh --web) when missing, then puppeteer-core at the
# version tests/web/package-lock.json pins, into a cache folder outside the
# checkout, reused while the lock file is the same. Prints that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
missing=()
command -v npm >/dev/null || missing+=(npm)
dpkg-query -W -f='${Status}' firefox-esr 2>/dev/null | grep -q "install ok installed" || missing+=(firefox-esr)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq >&2
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
key=$(sha256sum tests/web/package-lock.json | cut -c1-12)
dir=${XDG_CACHE_HOME:-$HOME/.cache}/chainhold-web/node-$key
if [ ! -f "$dir/.done" ]; then
  rm -rf "$dir" && mkdir -p "$dir"
  cp tests/web/package.json tests/web/package-lock.json "$dir/"
  # Only the library: puppeteer-core downloads no browser; Debian's is used.
  (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$dir/.done"
fi
echo "$dir"
