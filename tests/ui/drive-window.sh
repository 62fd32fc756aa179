#!/usr/bin/env bash
# Drives the real window on a private X server as a keyboard user would: Ctrl+O and a typed
# path, Ctrl+S and a typed base path, Cpp Gen and Ini Gen by Tab, Return and Space and again
# by Ctrl+G and Ctrl+I, the choices by Tab and the arrow keys, Ctrl+Q;
# then checks that the .h, .cpp and .ini it wrote equal what colvane-gen writes from the same
# definition.
#   drive-window.sh native COLVANE COLVANE_GEN DEFINITION WORK_DIR
#   drive-window.sh wine WINE_RUN PREFIX COLVANE_EXE COLVANE_GEN_EXE DEFINITION WORK_DIR
# With SHOT=FILE.png it also saves a picture of the screen after Cpp Gen.
set -euo pipefail

mode=$1
shift
if [ "$mode" = wine ]; then
    wine_run=$1 prefix=$2 app=$3 gen=$4 definition=$5 work=$6
else
    app=$1 gen=$2 definition=$3 work=$4
fi
rm -rf "$work"
mkdir -p "$work/window" "$work/reference"
cp "$definition" "$work/window/Config.csv"
cp "$definition" "$work/reference/Config.csv"
work=$(cd "$work" && pwd)

# The path as the window's dialogs take it: Wine's Z: drive is the Linux root.
dialog_path() {
    if [ "$mode" = wine ]; then printf 'Z:%s' "${1//\//\\}"; else printf '%s' "$1"; fi
}

pids=()
cleanup() {
    local status=$? pid
    # What the screen showed when something went wrong.
    [ $status -ne 0 ] && [ -n "${DISPLAY:-}" ] && import -window root "$work/failure.png" 2>/dev/null || true
    [ "$mode" = wine ] && stop_wine_server "$prefix"
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

# A display of its own, on the first free number (and under Wine a prefix of its own).
source "$(dirname "${BASH_SOURCE[0]}")/../xvfb-display.sh"
if [ "$mode" = wine ]; then
    start_wine_display "$prefix" 1024x768x24 "$work/xvfb.log"
else
    start_display 1024x768x24 "$work/xvfb.log"
fi

run_app() {
    if [ "$mode" = wine ]; then
        # The window keeps its template choice in the registry: start from the default one.
        "$wine_run" "$prefix" reg delete 'HKCU\Software\Colvane' /f >/dev/null 2>&1 || true
        "$wine_run" "$prefix" "$app" >"$work/app.log" 2>&1 &
    else
        # No runtime folder from the session: the window makes its own under TMPDIR, and takes it away.
        mkdir -p "$work/tmp"
        env -u XDG_RUNTIME_DIR TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$app" \
            >"$work/app.log" 2>&1 &
    fi
    app_pid=$!
    pids+=("$app_pid")
}

# Waits for a window whose title matches, prints its id.
wait_window() {
    local title=$1 id
    for _ in $(seq 300); do
        id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then printf '%s' "$id"; return 0; fi
        sleep 0.1
    done
    echo "no window named '$title' appeared" >&2
    return 1
}

wait_gone() {
    local id=$1
    for _ in $(seq 300); do
        xdotool getwindowname "$id" >/dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$id" || return 0
        sleep 0.1
    done
    echo "window $id did not close" >&2
    return 1
}

wait_file() {
    for _ in $(seq 600); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    echo "$1 was not written" >&2
    return 1
}

# Waits until the file is newer than the year 2000 it was dated back to.
wait_newer() {
    for _ in $(seq 600); do
        [ "$(stat -c %Y "$1")" -gt 946771200 ] && return 0
        sleep 0.1
    done
    echo "$1 was not written again" >&2
    return 1
}

# The files are in place a moment before the run's end gives the buttons back (and clicks
# made before it are dropped): time for that, also on a busy machine.
settle() { sleep 1.5; }

keys_to() {
    local id=$1
    shift
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
    sleep 0.2
    xdotool key --clearmodifiers "$@"
}

# Waits up to $2 tenths of a second for a visible window with a title that was not there before
# (the dialogs' titles follow the system's language) and prints its id: the largest one, since a
# dialog may bring small windows of its own (a completion list, a tooltip).
wait_new_window() {
    local before=$1 tries=$2 id found= size best=0
    for _ in $(seq "$tries"); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
            grep -qx "$id" <<<"$before" || found=1
        done
        [ -n "$found" ] && break
        sleep 0.1
    done
    [ -n "$found" ] || return 1
    sleep 0.5
    found=
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
        grep -qx "$id" <<<"$before" && continue
        size=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 * \2/p')
        size=$((${size:-0}))
        if [ "$size" -gt "$best" ]; then best=$size; found=$id; fi
    done
    echo "dialog $found ($(xdotool getwindowname "$found" 2>/dev/null), $best pixels)" >>"$work/dialogs.log"
    [ -n "$found" ] || return 1
    printf '%s' "$found"
}

# Opens a dialog with a shortcut, types the path into its name box, and presses Return.
through_dialog() {
    local shortcut=$1 path=$2 dialog= before attempt
    before=$(xdotool search --onlyvisible --name . 2>/dev/null || true)
    # A busy machine may take the keys before the window has the focus: the shortcut is sent again.
    for attempt in 1 2 3 4; do
        keys_to "$form" "$shortcut"
        dialog=$(wait_new_window "$before" 80) && break
        echo "no dialog after $shortcut (attempt $attempt)" >>"$work/dialogs.log"
    done
    [ -n "${dialog:-}" ] || { echo "no dialog appeared after $shortcut" >&2; return 1; }
    keys_to "$dialog" ctrl+a
    xdotool type --delay 5 "$(dialog_path "$path")"
    xdotool key Return
    wait_gone "$dialog"
}

run_app
form=$(wait_window '^Colvane Ver 1\.2\.0\.0$')
sleep 1
out="$work/window"
through_dialog ctrl+o "$out/Config.csv"
through_dialog ctrl+s "$out/Config"
# Cpp Gen from the focus File Load keeps across the dialogs: Tab, Tab, Return. Its button is
# disabled while it runs and has the focus back after it; Ini Gen is one Tab on, and Space.
keys_to "$form" Tab Tab Return
wait_file "$out/Config.cpp"
wait_file "$out/Config.h"
settle
if [ -n "${SHOT:-}" ]; then
    import -window "$form" "$SHOT"
fi
keys_to "$form" Tab space
wait_file "$out/Config.ini"
settle
# Return right after a run presses the button that ran, never Exit: Ini Gen writes again.
rm "$out/Config.ini"
keys_to "$form" Return
wait_file "$out/Config.ini"
settle
kill -0 "$app_pid" 2>/dev/null || { echo "Return after Ini Gen ended the window" >&2; exit 1; }
# Once more by Ctrl+G and Ctrl+I: the class is replaced with the same bytes, the INI file
# (which an unchanged merge leaves alone) made anew.
touch -d 2000-01-01 "$out/Config.h" "$out/Config.cpp"
rm "$out/Config.ini"
keys_to "$form" ctrl+g
wait_newer "$out/Config.cpp"
wait_newer "$out/Config.h"
settle
keys_to "$form" ctrl+i
wait_file "$out/Config.ini"
settle
# The choices by Tab and the arrow keys, in the order they stand on the screen; each choice is
# seen in the class Ctrl+G writes. From Ini Gen, which has the focus back: Exit, the tool group,
# the INI function group ("VCL Function Use"), the templates ("Mended").
choose() {
    local into=$1
    shift
    touch -d 2000-01-01 "$out/Config.h" "$out/Config.cpp"
    keys_to "$form" "$@"
    sleep 0.5
    keys_to "$form" ctrl+g
    wait_newer "$out/Config.cpp"
    wait_newer "$out/Config.h"
    settle
    mkdir -p "$work/$into"
    cp "$out/Config.h" "$out/Config.cpp" "$work/$into/"
}
mkdir -p "$work/default"
cp "$out/Config.h" "$out/Config.cpp" "$out/Config.ini" "$work/default/"
choose vcl-mended Tab Tab Tab Right Tab Right
# From Cpp Gen: MFC by an arrow key hides the INI function group; Tab still goes on, to the
# templates, and Left takes "Classic" again.
choose mfc-classic Tab Tab Tab Right Tab Left
keys_to "$form" ctrl+q
for _ in $(seq 300); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
    echo "the window did not end after Ctrl+Q" >&2
    exit 1
fi

# The window writes what the README lists and nothing else: its own settings, no file dialogs'
# history, no runtime folder left behind.
if [ "$mode" = native ]; then
    written=$(cd "$work/config" && find . -type f | sort | tr '\n' ' ')
    [ "$written" = "./Colvane/Colvane.conf " ] || { echo "the window wrote into its settings folder: $written" >&2; exit 1; }
    left=$(ls -A "$work/tmp")
    [ -z "$left" ] || { echo "the window left in TMPDIR: $left" >&2; exit 1; }
fi

ref="$work/reference"
if [ "$mode" = wine ]; then
    "$wine_run" "$prefix" "$gen" "$(dialog_path "$ref/Config.csv")" "$(dialog_path "$ref/Config")" >"$work/gen.log" 2>&1
else
    "$gen" "$ref/Config.csv" "$ref/Config" >"$work/gen.log" 2>&1
fi
status=0
for file in Config.h Config.cpp Config.ini; do
    if ! cmp "$ref/$file" "$work/default/$file"; then
        echo "$file differs from colvane-gen's" >&2
        status=1
    fi
done
for choice in "vcl-mended --tool vcl --ini-function vcl --templates mended" "mfc-classic --tool mfc --templates classic"; do
    set -- $choice
    into=$1
    shift
    mkdir -p "$ref/$into"
    if [ "$mode" = wine ]; then
        "$wine_run" "$prefix" "$gen" --cpp "$@" "$(dialog_path "$ref/Config.csv")" "$(dialog_path "$ref/$into/Config")" \
            >>"$work/gen.log" 2>&1
    else
        "$gen" --cpp "$@" "$ref/Config.csv" "$ref/$into/Config" >>"$work/gen.log" 2>&1
    fi
    for file in Config.h Config.cpp; do
        if ! cmp "$ref/$into/$file" "$work/$into/$file"; then
            echo "$file chosen by the keys ($*) differs from colvane-gen's" >&2
            status=1
        fi
    done
done
[ $status -eq 0 ] && echo "the window wrote what colvane-gen writes: Config.h, Config.cpp, Config.ini, and the classes the keys chose"
exit $status
