#!/usr/bin/env bash
# Builds everything and runs every test. Tests that need a real X server get one
# from Xvfb; the rest run offscreen (set per test).
#   bash scripts/test.sh [ctest arguments]
#       the test suite (which replays the fuzz regression inputs), then each fuzz target
#       for 30 s (scripts/fuzz.sh 30) and 10 forced-fault trials of the programs' saves
#       (scripts/fault-trials.sh 10); with ctest arguments (e.g. -R pattern) only those
#       tests run
#   bash scripts/test.sh --sanitize [ctest arguments]
#       the test suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
#       build-sanitize/; leaks are reported too, except Qt's and the system libraries'
#       own, which scripts/lsan.supp lists
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
suite() {
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        ctest --output-on-failure --timeout "$1" -j"$(nproc)" "${@:2}"
}

if [ "${1:-}" = "--sanitize" ]; then
    shift
    bash scripts/install-deps.sh
    flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    # Programs run during the build (demo data, seeds) are checked by the tests that run them.
    ASAN_OPTIONS=detect_leaks=0 cmake --build build-sanitize -j"$(nproc)"
    # Whole stacks, so that the suppressions can tell Qt's own allocations from ours.
    export ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=0
    export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd build-sanitize
    suite 900 "$@"
    exit
fi

bash scripts/build.sh
(cd build && suite 300 "$@")
if [ $# -eq 0 ]; then
    bash scripts/fuzz.sh 30
    bash scripts/fault-trials.sh 10
fi
