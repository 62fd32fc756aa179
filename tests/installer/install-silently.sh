#!/usr/bin/env bash
# Makes the Windows installer, installs it silently under Wine (into Program Files\Colvane, and
# with /D= into another folder), runs the installed colvane-gen.exe --version, uninstalls it
# silently and checks that nothing is left: files, Start-menu entries, registry keys, PATH.
#   install-silently.sh WINE_RUN PREFIX CPACK CPACK_CONFIG INSTALLER VERSION
set -euo pipefail
wine_run=$1 prefix=$2 cpack=$3 config=$4 installer=$5 version=$6

"$cpack" --config "$config" >/dev/null

pids=()
cleanup() {
    local pid
    stop_wine_server "$prefix"
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
# NSIS needs a display even when silent: one of this test's own, in the prefix of its own.
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-display.sh"
start_wine_display "$prefix" 800x600x24 /dev/null

wine() { "$wine_run" "$prefix" "$@"; }
fail() { echo "$*" >&2; exit 1; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Colvane'
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Colvane"

# The uninstaller copies itself aside and returns at once; its copy removes the folder.
wait_removed() {
    for _ in $(seq 300); do
        [ ! -e "$1" ] && return 0
        sleep 0.2
    done
    fail "$1 is still there after the uninstall"
}

# One install and uninstall: folder as Windows names it, the same folder under the prefix, /D= or none.
round() {
    local windows=$1 linux=$2 target=$3
    wine "$installer" /S ${target:+"/D=$target"} || fail "the silent install failed"
    for file in bin/colvane.exe bin/colvane-gen.exe Uninstall.exe; do
        [ -f "$linux/$file" ] || fail "$windows\\$file was not installed"
    done
    [ -f "$menu/Colvane.lnk" ] || fail "no Start-menu shortcut for the window"
    wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 || fail "no uninstaller registered"
    local shown
    shown=$(wine "$windows\\bin\\colvane-gen.exe" --version | tr -d '\r')
    [[ "$shown" == *"$version"* ]] || fail "the installed colvane-gen.exe --version printed: $shown"

    wine "$windows\\Uninstall.exe" /S || fail "the silent uninstall failed"
    wait_removed "$linux"
    wait_removed "$menu"
    if wine reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstaller is still registered"; fi
    if wine reg query 'HKLM\Software\Colvane' >/dev/null 2>&1; then fail "HKLM\\Software\\Colvane is still there"; fi
    if wine reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v Path 2>/dev/null |
        grep -qi colvane; then
        fail "PATH still names Colvane"
    fi
    echo "installed to $windows, ran colvane-gen.exe ($shown), uninstalled: nothing left"
}

round 'C:\Program Files\Colvane' "$prefix/drive_c/Program Files/Colvane" ''
round 'C:\ColvaneTest\Colvane' "$prefix/drive_c/ColvaneTest/Colvane" 'C:\ColvaneTest\Colvane'
rmdir "$prefix/drive_c/ColvaneTest" 2>/dev/null || true
