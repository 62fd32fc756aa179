#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing.
# Sourced by run.sh (`colvane_install_packages window`: the window and colvane-gen only) and
# test.sh (`colvane_install_packages`: everything the three test builds need).
# apt-get runs only as root (or through sudo when present).
colvane_install_packages() {
    local packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-nanum)  # colvane and colvane-gen
    if [ "${1:-all}" != window ]; then
        packages+=(make libgtest-dev
            dpkg-dev desktop-file-utils lintian  # the Debian packages (dpkg-shlibdeps), the desktop
                                                 # entry check and Debian's package checks
            g++-mingw-w64-x86-64 googletest wine wine64 locales util-linux  # the Windows build, its tests
                                                                            # and the class proof under Wine
            clang libclang-rt-14-dev  # the sanitizer build and libFuzzer
            xvfb xdotool imagemagick  # the windows driven on a private X server, and their pictures
            icoutils nsis  # the Win32 window's icons and the Windows installer
            groff-base  # the man pages' check
            mono-xbuild python3  # the MSBuild targets built by xbuild as MSBuild builds them, and the
                                 # property page read against them
            acl attr)  # the tests that a replaced file keeps its access list and attributes
    fi
    local missing=()
    local p
    for p in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local apt=(apt-get)
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            apt=(sudo apt-get)
        else
            echo "Missing packages: ${missing[*]} (install them as root: apt-get install ${missing[*]})" >&2
            return 1
        fi
    fi
    echo "Installing: ${missing[*]}" >&2
    "${apt[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
