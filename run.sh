#!/usr/bin/env bash
# Builds the program and starts the window.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/install-packages.sh
colvane_install_packages
cmake --preset dev >/dev/null
cmake --build --preset dev
exec build/dev/colvane "$@"
