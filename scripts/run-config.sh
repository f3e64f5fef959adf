#!/usr/bin/env bash
# Builds everything and starts the Configuration program like run-studio.sh
# (screenshot in build/config.png on a machine without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec bash scripts/run-program.sh Velmor.Config build/config.png
