#!/usr/bin/env bash
# Runs the Win32 window's DPI tests under Wine at a DPI of the prefix: at-dpi.sh WINE_RUN PREFIX DPI TESTS_EXE.
# The prefix and the display are the test's own; its wineserver is started anew after the DPI
# is set, so that every program of it reads the new one.
set -euo pipefail
wine_run=$1 prefix=$2 dpi=$3 tests=$4
pids=()
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-display.sh"
# The prefix is left at 96 DPI, as the window's other tests take it.
cleanup() {
    local pid
    "$wine_run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1 || true
    stop_wine_server "$prefix"
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
start_wine_display "$prefix" 1280x1024x24 /dev/null
"$wine_run" "$prefix" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
stop_wine_server "$prefix"
COLVANE_EXPECT_DPI=$dpi "$wine_run" "$prefix" "$tests"
