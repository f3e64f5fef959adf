#!/usr/bin/env bash
# Builds everything and makes the Debian package velmor_<version>_<architecture>.deb in
# build/package/. Install it with: sudo apt-get install ./build/package/velmor_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
rm -rf build/package
cpack -G DEB --config build/CPackConfig.cmake -B build/package
rm -rf build/package/_CPack_Packages
ls build/package/velmor_*.deb
