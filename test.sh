#!/usr/bin/env bash
# Builds everything and runs every test (core, command line, window on Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")"
. cmake/install-packages.sh
colvane_install_packages
preset=dev
[ -n "${CI:-}" ] && preset=ci  # warnings are errors in CI
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
