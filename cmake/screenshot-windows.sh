#!/usr/bin/env bash
# Takes docs/colvane-windows.png: the Win32 window under Wine on a private X server, after a
# Cpp Gen of the worked example driven by its shortcuts. Run by hand after a windows build:
# cmake/screenshot-windows.sh [build folder, default build/windows]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/windows}" && pwd)
work=/tmp/Colvane-Example
SHOT="$PWD/docs/colvane-windows.png" tests/ui/drive-window.sh wine "$PWD/cmake/wine-run.sh" "$build/wineprefix-window" \
    "$build/colvane.exe" "$build/colvane-gen.exe" tests/golden/definition_worked_example/definition.csv "$work"
rm -rf "$work"
echo docs/colvane-windows.png
