#!/usr/bin/env bash
# lyr end to end on PostgreSQL: the sample form's PostgreSQL copy
# (apps/sample/sample-pg.dfm) and its key script, and the statistics, on a
# database made from the sample's SQL give what they give
# on SQLite (a post names the key where SQLite names the rowid); a
# connection failure is one line, exit 2, and never shows the password.
# Usage: lyr_pg_test.sh LYR   (skipped, exit 77, without LYR_PG_URI)
set -euo pipefail
lyr=$1
[ -n "${LYR_PG_URI:-}" ] || { echo "LYR_PG_URI is not set"; exit 77; }
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
schema="lyr_sample_$$"
trap 'psql "$LYR_PG_URI" -q -c "DROP SCHEMA IF EXISTS $schema CASCADE" >/dev/null 2>&1; rm -rf "$work"' EXIT
sep='?'
[[ $LYR_PG_URI == *\?* ]] && sep='&'
uri="$LYR_PG_URI${sep}options=-csearch_path%3D$schema"

bash "$root/scripts/sample-pg.sh" "$work"
psql "$LYR_PG_URI" -q -v ON_ERROR_STOP=1 -c "CREATE SCHEMA $schema"
psql "$uri" -q -v ON_ERROR_STOP=1 -f "$work/sample-pg.sql" >/dev/null
sqlite3 "$work/sample.db" <"$root/apps/sample/sample.sql"

fail() { echo "FAIL: $*"; exit 1; }
keys=$root/apps/sample/sample.keys
# One clock for both runs: the sample's time status label shows it.
now=(--now "2026-06-24 14:45:30")
(cd "$root/apps/sample" &&
  "$lyr" form sample.dfm --db "$work/sample.db" --keys "$keys" --dump "${now[@]}") \
  >"$work/sqlite.dump" || fail "lyr form on SQLite exited $?"
"$lyr" form "$root/apps/sample/sample-pg.dfm" --db "$uri" --keys "$keys" --dump "${now[@]}" \
  >"$work/pg.dump" ||
  fail "lyr form on PostgreSQL exited $?"
sed -E 's/^(post|delete) ([a-z_]+) rowid /\1 \2 id /' "$work/sqlite.dump" >"$work/expected.dump"
diff "$work/expected.dump" "$work/pg.dump" || fail "the PostgreSQL dump differs"
grep -q '^post products id 1: name Bolt M6 -> Bolt M6 (steel)' "$work/pg.dump" ||
  fail "the first post is missing"
[ "$(psql "$uri" -At -c "SELECT name FROM products WHERE id = 1")" = "Bolt M6 (steel)" ] ||
  fail "the post did not reach the server"

"$lyr" stats --db "$work/sample.db" --table measurements --field length --mean-pop 10 \
  >"$work/sqlite.stats"
"$lyr" stats --db "$uri" --table measurements --field length --mean-pop 10 >"$work/pg.stats"
diff "$work/sqlite.stats" "$work/pg.stats" || fail "the PostgreSQL statistics differ"

set +e
"$lyr" stats --db "postgresql://lyr:s3cret@127.0.0.1:1/none" --table m --field v \
  >"$work/out" 2>"$work/err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a refused connection exited $status"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "the error is not one line: $(cat "$work/err")"
! grep -q s3cret "$work/err" || fail "the password reached the message"
echo "lyr on PostgreSQL: the sample form, its posts and the statistics match SQLite"
