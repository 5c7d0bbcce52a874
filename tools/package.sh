#!/usr/bin/env bash
# Builds the Debian package build/chainhold_<version>_<arch>.deb: installs what
# is missing, builds the programs, icons and the first screens' rasters (not
# the tests), and packs them.
#   sudo apt install ./build/chainhold_*.deb      to install it
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHAINHOLD_WERROR=ON >/dev/null
cmake --build build -j4 --target chainhold chainhold-console chainhold_icons prerendered
cd build
rm -f chainhold_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
ls "$PWD"/chainhold_*.deb
