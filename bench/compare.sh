#!/usr/bin/env bash
# Builds colvane-gen, bench_floor and the rivals (the bench preset: Release) and runs
# bench/compare.py, which prints the ratios of bench/README.md. Installs what the comparisons
# alone need: Python 3, GNU time (peak memory), kconfig_compiler_kf5 (libkf5config-dev-bin),
# inih (libinih-dev) and SimpleIni (libsimpleini-dev). Extra arguments go to compare.py
# (--runs N, --rival-runs N, --rows N, --kcfg-rows N, --clean, --baseline PATH,
# --only cpp|ini|merge|check|validate|kconfig, repeatable, --gen PATH to measure another build).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/cmake/install-packages.sh"
colvane_install_packages window

missing=()
for p in python3 time libkf5config-dev-bin libinih-dev libsimpleini-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    apt=(apt-get)
    [ "$(id -u)" -ne 0 ] && apt=(sudo apt-get)
    "${apt[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake --preset bench >/dev/null
cmake --build --preset bench --target colvane-gen bench_floor rival_inih rival_simpleini >/dev/null
build="$root/build/bench"
exec /usr/bin/python3 "$root/bench/compare.py" --gen "$build/colvane-gen" --floor "$build/bench/bench_floor" \
    --rivals "$build/bench" "$@"
