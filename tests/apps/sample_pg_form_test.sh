#!/usr/bin/env bash
# apps/sample/sample-pg.dfm is what scripts/sample-pg.sh makes of the current
# sample form, so the PostgreSQL copy never drifts from it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$root/scripts/sample-pg.sh" "$work"
if ! diff -u "$root/apps/sample/sample-pg.dfm" "$work/sample-pg.dfm"; then
  echo "FAIL: apps/sample/sample-pg.dfm is not the current sample form's copy:"
  echo "run bash scripts/sample-pg.sh and commit apps/sample/sample-pg.dfm"
  exit 1
fi
