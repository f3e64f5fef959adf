#!/usr/bin/env bash
# Builds everything and runs every test. Tests that need a real X server get one
# from Xvfb; the rest run offscreen (set per test).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    ctest --output-on-failure --timeout 300 -j"$(nproc)" "$@"
