#!/usr/bin/env bash
# Redraws the window's pictures into ui/images/ from ui/tools/draw_images.cpp. Run by hand;
# the PNGs are committed and embedded through ui/resources.qrc.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC -O1 ui/tools/draw_images.cpp -o "$out/draw_images" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/draw_images" ui/images
ls -l ui/images
