#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds lyr in
# its own tree (build/main; the tests use build/release and build/asan), builds
# the sample database from apps/sample/sample.sql, runs the sample form with
# its key script (printing the dump and writing build/sample.png), shows the
# gallery of every component (in a window when there is a display, else as
# build/gallery.png), then the statistics of the sample measurements.
set -euo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
log=build/main-build.log
: > "$log"

# Runs a step with its output in the log; on failure shows the log's end.
logged() { # logged WHAT COMMAND...
  local what=$1; shift
  if ! "$@" >> "$log" 2>&1 < /dev/null; then
    echo
    tail -n 20 "$log"
    echo "== $what failed; the full log is $log" >&2
    exit 1
  fi
}

# Ninja's "[N/M] ..." lines as one progress line, rewritten in place on a
# terminal; elsewhere only the final line is printed.
progress() {
  local line
  while IFS= read -r line; do
    echo "$line" >> "$log"
    if [[ -t 1 && $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      printf '\r== building lyr: step %s of %s' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done
}

build_lyr() {
  cmake --build build/main --target lyr -j "$(nproc)" 2>&1 < /dev/null | progress
}

echo "== setting up and building lyr in build/main (full log: $log)"
logged "setup" bash scripts/setup.sh
logged "configuring" cmake -S . -B build/main -G Ninja -DCMAKE_BUILD_TYPE=Release -DLYR_BENCH=OFF
if ! build_lyr; then
  echo
  tail -n 20 "$log"
  echo "== the build failed; the full log is $log" >&2
  exit 1
fi
if [[ -t 1 ]]; then printf '\r%60s\r' ''; fi
echo "== built build/main/apps/lyr"

db=build/sample.db
rm -f "$db"
sqlite3 "$db" < apps/sample/sample.sql

echo "== lyr form apps/sample/sample.dfm (key script apps/sample/sample.keys)"
build/main/apps/lyr form apps/sample/sample.dfm --db "$db" --keys apps/sample/sample.keys \
  --dump --png build/sample.png --now "2024-06-01 12:00:00"
echo "== the form's picture: build/sample.png"
# The gallery of every component: in a window for a person at a display,
# otherwise its picture.
gallery=(build/main/apps/lyr form apps/sample/gallery.dfm --db "$db")
if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
  echo "== the gallery in a window: ${gallery[*]} --window"
  echo "   (Ctrl+S posts, Ctrl+Q or the close box ends; unposted changes are asked about)"
  "${gallery[@]}" --window
else
  "${gallery[@]}" --png build/gallery.png --now "2024-06-01 12:00:00"
  echo "== no display: the gallery's picture is build/gallery.png" \
    "(with a display, add --window to: ${gallery[*]})"
fi
echo "== lyr stats: measurements.length, mean 10 tested"
build/main/apps/lyr stats --db "$db" --table measurements --field length --mean-pop 10
