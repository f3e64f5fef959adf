#!/usr/bin/env bash
# Builds everything and starts the Studio on the demo installation in build/bin.
# Without a display it runs the Studio under Xvfb, saves a screenshot of its window
# to build/studio.png once it has loaded, and ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec bash scripts/run-program.sh Velmor.Studio build/studio.png
