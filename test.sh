#!/usr/bin/env bash
# Builds everything and runs every test (core, command line, window on Qt's offscreen platform),
# then the Windows build of the core and the command line, cross-compiled and run under Wine,
# then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/install-packages.sh
colvane_install_packages  # everything: the window's packages and those of the three test builds
preset=dev
[ -n "${CI:-}" ] && preset=ci  # warnings are errors in CI
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"

# Windows: the Wine prefix (and the Korean locale when the system lacks it) live in build/windows,
# so nothing is written to the home folder.
cmake --preset windows >/dev/null
cmake --build --preset windows
ctest --preset windows -j "$(nproc)"

# Once more with the address and undefined-behaviour sanitizers, and each fuzz target over its
# corpus plus 30 s of new inputs.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$(nproc)"
