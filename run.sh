#!/usr/bin/env bash
# Builds the window and colvane-gen (no tests, no benchmarks) and starts the window.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/install-packages.sh
colvane_install_packages window
cmake --preset release >/dev/null
cmake --build --preset release  # the two programs, their man pages and what the packages hold
exec build/release/colvane "$@"
