#!/usr/bin/env bash
# Builds the API reference into a temporary folder: any Doxygen warning
# fails, and every README given as input becomes a page.
#   docs_test.sh DOXYFILE DOXYGEN
set -euo pipefail
doxyfile=$1 doxygen=$2
out=$(mktemp -d /tmp/lyr-docs-XXXXXX)
trap 'rm -rf "$out"' EXIT
fail() { echo "docs_test: $*" >&2; exit 1; }

{ cat "$doxyfile"; echo "OUTPUT_DIRECTORY = $out"; echo "WARN_LOGFILE = $out/warnings.txt"; } \
  | "$doxygen" - >/dev/null || { cat "$out/warnings.txt" >&2; fail "doxygen failed"; }
if [ -s "$out/warnings.txt" ]; then cat "$out/warnings.txt" >&2; fail "doxygen warned"; fi
[ -f "$out/html/index.html" ] || fail "no html/index.html"
grep -q "TQEVDbIntEdit" "$out/html/annotated.html" || fail "the class list misses TQEVDbIntEdit"
for page in lyrcore_README vcl_db_README datasets_sqlite_README datasets_postgresql_README; do
  [ -f "$out/html/md_$page.html" ] || fail "no page for ${page//_//}.md"
done
echo "docs_test: ok"
