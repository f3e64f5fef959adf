#!/usr/bin/env bash
# Builds everything and runs every test. Tests that need a real X server get one
# from Xvfb; the rest run offscreen (set per test).
#   bash scripts/test.sh [ctest arguments]
# The test suite (which replays the fuzz regression inputs), then each fuzz target for
# 30 s (scripts/fuzz.sh 30). With ctest arguments (e.g. -R pattern) only those tests run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(
    cd build
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
        ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
)
if [ $# -eq 0 ]; then
    bash scripts/fuzz.sh 30
fi
