#!/usr/bin/env bash
# cmake/fuzz.sh [SECONDS] [TARGET...]: builds the sanitizer preset and runs each fuzz target
# (all of them by default) for SECONDS (default 600) over its corpus. New inputs that add
# coverage are kept in build/sanitize/fuzz-runs/TARGET; a crash leaves its input there too.
set -euo pipefail
cd "$(dirname "$0")/.."
. cmake/install-packages.sh
colvane_install_packages
seconds=${1:-600}
shift || true
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
status=0
for target in "${targets[@]}"; do
    runs=build/sanitize/fuzz-runs/$target
    mkdir -p "$runs"
    echo "== $target for $seconds s"
    build/sanitize/tests/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$runs/" "$runs" "tests/fuzz/corpus/$target" || status=1
done
exit $status
