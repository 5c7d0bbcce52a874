#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
#   tools/test.sh              the normal build, in build/
#   tools/test.sh --sanitize   built with ASan + UBSan, in build-sanitize/
# The normal pass also builds the web page (tools/web.sh, into build-web/site)
# and runs the browser tests on it (CTest web.*); CHAINHOLD_WEB=0 leaves the
# page and its tests out. The sanitizer pass leaves them out: it would test
# the same page again.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null | awk '{print ($1 > 4 ? 4 : $1)}')
only=()
case "${1:-}" in
  "")
    if [ "${CHAINHOLD_WEB:-1}" = 0 ]; then
      echo "test: CHAINHOLD_WEB=0: no web page, no browser tests"
      tools/install-deps.sh
      only=(-E '^web\.')
    else
      # Before the build: CMake registers the browser tests only where node is.
      tools/install-deps.sh --web
    fi
    tools/build.sh
    if [ "${CHAINHOLD_WEB:-1}" != 0 ]; then
      tools/web.sh
      tools/web_test_deps.sh >/dev/null
      # Built just now: a browser test that finds no site, driver or browser fails.
      export CHAINHOLD_WEB_TESTS=1
    fi
    cd build
    if [ "${CHAINHOLD_WEB_TESTS:-}" = 1 ] && ! ctest -N -R '^web\.' | grep -q 'Total Tests: [1-9]'; then
      echo "test: CMake registered no browser tests (is node installed?)" >&2
      exit 1
    fi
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
    only=(-E '^web\.')
    ;;
  *)
    echo "usage: tools/test.sh [--sanitize]" >&2
    exit 2
    ;;
esac
ctest --output-on-failure --timeout 600 -j "$jobs" "${only[@]}"
