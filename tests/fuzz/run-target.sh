#!/usr/bin/env bash
# run-target.sh TARGET SCRATCH CORPUS SECONDS: every corpus input, then SECONDS of new ones.
set -euo pipefail
target=$1 scratch=$2 corpus=$3 seconds=$4
rm -rf "$scratch"
mkdir -p "$scratch"
"$target" -runs=0 "$corpus"
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$scratch/" "$scratch" "$corpus"
