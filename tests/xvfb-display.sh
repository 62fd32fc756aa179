# Sourced by the scripts that drive real windows: start_display SCREEN LOG starts Xvfb on the
# first free display number and exports DISPLAY. The server's id joins the caller's `pids`,
# which the caller's cleanup ends.
start_display() {
    local screen=$1 log=$2 display=
    exec 3<> <(:)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        read -r -t 0.1 display <&3 || true
        [ -n "$display" ] && break
    done
    [ -n "$display" ] || { echo "Xvfb gave no display" >&2; exit 1; }
    export DISPLAY=":$display"
}

# For Wine: start_wine_display PREFIX SCREEN LOG. The prefix is this test's own; its wineserver
# (and the desktop process, which holds the X connection for every program of the prefix) is
# ended first, so that the next one starts on this display, not on a display of an earlier test
# that is gone. The caller's cleanup calls stop_wine_server PREFIX before it ends the display.
start_wine_display() {
    local prefix=$1
    stop_wine_server "$prefix"
    start_display "$2" "$3"
    export COLVANE_WINE_DISPLAY="$DISPLAY"
}

stop_wine_server() {
    [ -d "$1" ] || return 0
    WINEPREFIX=$1 wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w >/dev/null 2>&1 || true
}
