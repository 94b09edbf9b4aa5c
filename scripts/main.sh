#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds the
# release tree, builds the sample database from apps/sample/sample.sql, runs
# the sample form with its key script (printing the dump and writing
# build/sample.png), then the statistics of the sample measurements.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)"

db=build/sample.db
rm -f "$db"
sqlite3 "$db" < apps/sample/sample.sql

echo "== lyr form apps/sample/sample.dfm (key script apps/sample/sample.keys)"
build/release/apps/lyr form apps/sample/sample.dfm --db "$db" --keys apps/sample/sample.keys \
  --dump --png build/sample.png --now "2024-06-01 12:00:00"
echo "== the form's picture: build/sample.png"
echo "== lyr stats: measurements.length, mean 10 tested"
build/release/apps/lyr stats --db "$db" --table measurements --field length --mean-pop 10
