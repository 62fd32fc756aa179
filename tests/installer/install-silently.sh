#!/usr/bin/env bash
# Makes the Windows installer, installs it silently under Wine (into Program Files\Colvane, and
# with /D= into another folder), runs the installed colvane-gen.exe --version, uninstalls it
# silently and checks that nothing is left: files, Start-menu entries, registry keys, PATH.
#   install-silently.sh WINE_RUN PREFIX CPACK CPACK_CONFIG INSTALLER VERSION
set -euo pipefail
wine_run=$1 prefix=$2 cpack=$3 config=$4 installer=$5 version=$6

"$cpack" --config "$config" >/dev/null
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() { echo "$*" >&2; exit 1; }

# What the pages would do, in the script CPack generated from our template: one language
# throughout (English or Korean, as the system's), every text of our own in both, the desktop
# icon made when its box is checked and taken by the uninstaller.
script="$(dirname "$installer")/_CPack_Packages/NSIS/project.nsi"
[ "$(grep -c '^ *!insertmacro MUI_LANGUAGE ' "$script")" = 2 ] || fail "the installer has other languages than English and Korean"
grep -q '^ *!insertmacro MUI_LANGUAGE "Korean"' "$script" || fail "the installer has no Korean pages"
for text in $(sed -n 's/^ *LangString \([A-Z_]*\) .*/\1/p' "$script" | sort -u); do
    [ "$(grep -c "^ *LangString $text \${LANG_\(ENGLISH\|KOREAN\)} " "$script")" = 2 ] || fail "$text is not in both languages"
done
if grep -E '^ *(MessageBox [^"]*"[A-Za-z]|!insertmacro MUI_HEADER_TEXT "[A-Za-z])' "$script" | grep -v 'Download failed'; then
    fail "a question or page title in one language only"
fi
grep -A1 'StrCmp "$INSTALL_DESKTOP" "1"' "$script" | grep -q 'CreateShortCut "$DESKTOP\\Colvane.lnk"' ||
    fail "the desktop icon box makes no icon"
grep -q 'Delete "$DESKTOP\\Colvane.lnk"' "$script" || fail "the uninstaller leaves the desktop icon"
# The installer's own version resource.
cmake -DEXE="$installer" -DVERSION="$version" -P "$here/../../cmake/CheckWindowsResources.cmake" >/dev/null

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
    # The programs, the MSBuild targets, and the CMake integration the zip has too.
    for file in bin/colvane.exe bin/colvane-gen.exe msbuild/Colvane.props msbuild/Colvane.targets msbuild/Colvane.xml \
        Uninstall.exe ColvaneGenerate.cmake lib/cmake/Colvane/ColvaneConfig.cmake \
        lib/cmake/Colvane/ColvaneConfigVersion.cmake lib/cmake/Colvane/ColvaneTargets.cmake \
        lib/cmake/Colvane/ColvaneGenerate.cmake; do
        [ -f "$linux/$file" ] || fail "$windows\\$file was not installed"
    done
    grep -q '/bin/colvane-gen.exe' "$linux"/lib/cmake/Colvane/ColvaneTargets-*.cmake ||
        fail "the CMake package does not name bin\\colvane-gen.exe"
    # Add/Remove offers neither Modify nor Repair: DWORD values, as it reads them.
    for value in NoModify NoRepair; do
        wine reg query "$uninstall_key" /v "$value" 2>/dev/null | tr -d '\r' | grep -Eq "$value +REG_DWORD +0x1$" ||
            fail "$value is not the DWORD 1"
    done
    # What a per-user PATH install writes (the PATH page cannot be shown silently): the uninstall
    # must leave the user's PATH as it was before, no emptied value where none was.
    local before
    before=$(wine reg query 'HKCU\Environment' /v PATH 2>/dev/null | tr -d '\r' | sed -n 's/^ *PATH *REG_[A-Z_]* *//p' || true)
    wine reg add 'HKCU\Environment' /v PATH /t REG_EXPAND_SZ /d "${before:+$before;}$windows\bin" /f >/dev/null 2>&1
    wine reg add "$uninstall_key" /v DoNotAddToPath /d 0 /f >/dev/null 2>&1
    wine reg add "$uninstall_key" /v AddToPathCurrentUser /d 1 /f >/dev/null 2>&1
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
    local after
    if [ -z "$before" ]; then
        if wine reg query 'HKCU\Environment' /v PATH >/dev/null 2>&1; then fail "the uninstall left a PATH value in HKCU\\Environment"; fi
    else
        after=$(wine reg query 'HKCU\Environment' /v PATH 2>/dev/null | tr -d '\r' | sed -n 's/^ *PATH *REG_[A-Z_]* *//p' || true)
        [ "$after" = "$before" ] || fail "the user's PATH was $before and is $after"
    fi
    echo "installed to $windows, ran colvane-gen.exe ($shown), uninstalled: nothing left"
}

round 'C:\Program Files\Colvane' "$prefix/drive_c/Program Files/Colvane" ''
round 'C:\ColvaneTest\Colvane' "$prefix/drive_c/ColvaneTest/Colvane" 'C:\ColvaneTest\Colvane'
rmdir "$prefix/drive_c/ColvaneTest" 2>/dev/null || true
