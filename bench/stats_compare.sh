#!/usr/bin/env bash
# Times the statistics components' recomputation against numpy/scipy on the
# same values in one run and prints the ratio.
# Usage: bench/stats_compare.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
bench=$build/bench/bench_stats_refresh
[ -x "$bench" ] || { echo "stats_compare: build $bench first"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

LYR_STATS_VALUES_DIR=$work "$bench" --benchmark_out="$work/ours.json" \
  --benchmark_out_format=json --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true
# Debian's python3 carries numpy and scipy; OpenBLAS tuning from the
# environment must not skew the comparison.
env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE \
  /usr/bin/python3 "$here/stats_compare.py" "$work/ours.json" "$work"
