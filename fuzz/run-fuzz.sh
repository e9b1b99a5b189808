#!/usr/bin/env bash
# Runs one fuzz target for a while: starts from the kept corpus, writes what it
# finds to a working corpus in the build folder, and fails on the first crash.
set -euo pipefail
target=$1 corpus=$2 work=$3 seconds=$4
mkdir -p "$corpus" "$work"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" -print_final_stats=1 "$work" "$corpus"
