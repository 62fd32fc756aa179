#!/usr/bin/env bash
# Renders the window offscreen after loading a small example and saves docs/colvane-window.png,
# and docs/colvane-ini-gen.png halfway through an Ini Gen of examples/settings.
# Run by hand: cmake/screenshot.sh [build folder, default build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}
[ -d "$build" ] || cmake --preset dev >/dev/null
cmake --build "$build" --target colvane_ui colvane_form colvane_core >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC -O1 -I. -I"$build/ui/colvane_ui_autogen/include" ui/tools/screenshot.cpp -o "$out/screenshot" \
    "$build/ui/libcolvane_ui.a" "$build/ui/libcolvane_form.a" "$build/libcolvane_core.a" $(pkg-config --cflags --libs Qt6Widgets)
mkdir -p docs
QT_QPA_PLATFORM=offscreen "$out/screenshot" tests/golden/class_vcl_profile/definition.csv docs/colvane-window.png \
    examples/settings/Settings.csv docs/colvane-ini-gen.png
echo "docs/colvane-window.png docs/colvane-ini-gen.png"
