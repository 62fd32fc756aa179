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
