#!/usr/bin/env bash
# Configures and builds everything into build/ (warnings are errors).
# At most four compilers at once: the test files take up to 700 MB each, and
# ninja's default (cores + 2) runs a many-core machine out of memory.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null | awk '{print ($1 > 4 ? 4 : $1)}')
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHAINHOLD_WERROR=ON >/dev/null
cmake --build build -j "${CHAINHOLD_JOBS:-$jobs}"
