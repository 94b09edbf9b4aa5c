#!/usr/bin/env bash
# Starts a throw-away PostgreSQL server, makes a table of ROWS rows (default
# 1,000,000) and runs bench_pg_scan on it; stops the server afterwards.
# Usage: bench/pg_scan.sh [BUILD_DIR] [ROWS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
rows=${2:-1000000}
bench=$build/bench/bench_pg_scan
[ -x "$bench" ] || { echo "pg_scan: build $bench first"; exit 1; }
work=$(mktemp -d /tmp/lyr-pgbench-XXXXXX)
chmod 755 "$work"
trap 'bash "$here/../scripts/pg-server.sh" stop "$work/server"; rm -rf "$work"' EXIT
uri=$(bash "$here/../scripts/pg-server.sh" start "$work/server")
psql "$uri" -q -v ON_ERROR_STOP=1 -c "CREATE TABLE measurements (id integer PRIMARY KEY,
  value double precision, label varchar(12));
  INSERT INTO measurements SELECT g, g * 0.5, 'm' || (g % 1000) FROM generate_series(1, $rows) g"
psql "$uri" -q -c "VACUUM ANALYZE measurements"
# Repetitions of the two scans interleave, so that a machine getting busier
# weighs on both alike.
LYR_PG_URI=$uri "$bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true
