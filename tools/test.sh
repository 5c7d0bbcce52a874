#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#   tools/test.sh              the normal build, in build/
#   tools/test.sh --sanitize   built with ASan + UBSan, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null | awk '{print ($1 > 4 ? 4 : $1)}')
case "${1:-}" in
  "")
    tools/install-deps.sh
    tools/build.sh
    # The browser tests' driver (the site itself comes from tools/web.sh).
    tools/web_test_deps.sh >/dev/null
    cd build
    ;;
  --sanitize)
    tools/install-deps.sh
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHAINHOLD_WERROR=ON \
          -DCHAINHOLD_SANITIZE=ON >/dev/null
    cmake --build build-sanitize -j "$jobs"
    cd build-sanitize
    # Findings stop the program with a stack, so the test fails; leaks are
    # findings too, but for what system libraries keep (tools/lsan.supp).
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
    export LSAN_OPTIONS="suppressions=$PWD/../tools/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    ;;
  *)
    echo "usage: tools/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
ctest --output-on-failure --timeout 600 -j "$jobs"
