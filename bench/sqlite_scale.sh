#!/usr/bin/env bash
# Whole-process figures of the suite on large SQLite tables, each against a
# peer run on the same file in the same run (medians of 5 runs, 3 for Python):
#   - lyr stats on 1,000,000 rows / sqlite3 "select sum(v)" on the same file;
#   - lyr stats / Python's sqlite3 + numpy + scipy computing the same figures;
#   - peak memory of lyr stats and of lyr form (first to last record) on
#     10,000,000 rows.
# Usage: bench/sqlite_scale.sh [BUILD_DIR] [SMALL_ROWS] [LARGE_ROWS]
#        (defaults build/release, 1000000, 10000000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}
small=${2:-1000000}
large=${3:-10000000}
lyr=$build/apps/lyr
[ -x "$lyr" ] || { echo "sqlite_scale: build $lyr first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_table() { # make_table FILE ROWS
  sqlite3 "$1" "CREATE TABLE m (id INTEGER PRIMARY KEY, v REAL, label TEXT);
    WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < $2)
    INSERT INTO m SELECT x, (x % 997) * 0.37, 'm' || (x % 1000) FROM c;"
}
# median_seconds RUNS COMMAND...: the median wall time of the command, in seconds.
median_seconds() {
  local runs=$1; shift
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    times+=("$(((end - start) / 1000))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "%.4f", a[int((NR + 1) / 2)] / 1e6}'
}
peak_mb() { # peak_mb COMMAND...: the command's peak resident memory in MB
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1 | awk '{printf "%.0f", $1 / 1024}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

make_table "$work/small.db" "$small"
make_table "$work/large.db" "$large"

ours=$(median_seconds 5 "$lyr" stats --db "$work/small.db" --table m --field v)
cli=$(median_seconds 5 sqlite3 "$work/small.db" "select sum(v) from m")
echo "lyr stats, $small rows: ${ours} s; sqlite3 sum: ${cli} s; ratio $(ratio "$ours" "$cli")x (goal: at most 2.0x)"

python=$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE \
  bash -c "$(declare -f median_seconds); median_seconds 3 /usr/bin/python3 '$here/stats_sqlite.py' '$work/small.db'")
echo "lyr stats / Python sqlite3 + numpy + scipy (${python} s): $(ratio "$ours" "$python")x (goal: at most 0.25x)"

echo "lyr stats, $large rows: peak $(peak_mb "$lyr" stats --db "$work/large.db" --table m --field v) MB (goal: under 400 MB)"

cat >"$work/scan.dfm" <<'FORM'
object ScanForm: TForm
  ClientWidth = 200
  ClientHeight = 40
  object Rows: TSQLiteDataSet
    TableName = 'm'
  end
  object RowSource: TDataSource
    DataSet = Rows
  end
  object ValueEdit: TQEVDbFloatEdit
    Left = 8
    Top = 8
    DataSource = RowSource
    DataField = 'v'
  end
end
FORM
printf 'first\nlast\n' >"$work/scan.keys"
echo "lyr form, first to last of $large rows: peak $(peak_mb "$lyr" form "$work/scan.dfm" --db "$work/large.db" --keys "$work/scan.keys") MB (goal: under 100 MB)"
