#!/usr/bin/env bash
# Runs a Windows program under Wine in the build tree's own prefix: wine-run.sh PREFIX PROGRAM ARGS...
# The first call starts a wineserver that stays for ten minutes and boots the prefix, both detached
# from every output: later runs then start in a few hundredths of a second, and Wine's background
# services never hold a test's output pipe open.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-$1}"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
# A prefix's wineserver and its desktop process keep the X display they started on, for every
# later program in that prefix. So a program gets a display only when its caller made one for it
# (COLVANE_WINE_DISPLAY, see tests/xvfb-display.sh, with a prefix of its own): the shared test
# prefix runs no window, and a display from outside that goes away cannot take it down.
if [ -n "${COLVANE_WINE_DISPLAY:-}" ]; then
    export DISPLAY="$COLVANE_WINE_DISPLAY"
else
    unset DISPLAY
fi
# No offer to install Mono or Gecko when the prefix is made (the tests need neither), and no menu
# entries or file associations written to the home folder.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
# The Korean ANSI code page (949), for CP949 file names; the locale must exist on the Linux side.
export LANG="${COLVANE_WINE_LANG:-ko_KR.UTF-8}"
unset LC_ALL
mkdir -p "$WINEPREFIX"
# Without the system's ko_KR.UTF-8, the build tree gets its own (no root needed).
locales="$(dirname "$WINEPREFIX")/locale"
if ! locale -a 2>/dev/null | grep -qix 'ko_KR\.utf-\?8'; then
    export LOCPATH="$locales"
fi
(
    flock 9
    if [ -n "${LOCPATH:-}" ] && [ ! -e "$locales/ko_KR.UTF-8" ]; then
        mkdir -p "$locales"
        localedef -i ko_KR -f UTF-8 "$locales/ko_KR.UTF-8" </dev/null >/dev/null 2>&1 9>&- || true
    fi
    # Exit status 2: a server for this prefix is already running. It stays 10 minutes after its
    # last program: a server whose wait has run out shuts down, and a program that starts in that
    # moment cannot start one of its own. A test run leaves the shared prefix idle while the
    # window tests run in theirs, for longer than a short wait.
    if wineserver -p600 </dev/null >/dev/null 2>&1 9>&-; then
        wine wineboot --init </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX/../wineprefix.lock"
exec wine "$@"
