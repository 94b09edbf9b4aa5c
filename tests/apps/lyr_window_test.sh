#!/usr/bin/env bash
# lyr form --window on a display (scripts/test.sh starts Xvfb): real X key
# and mouse events from xdotool reach the form; the window shows the form's
# picture; Ctrl+S posts; Ctrl+Q and the close box ask about unposted changes.
#   lyr_window_test.sh LYR
set -euo pipefail
lyr=$1
here=$(cd "$(dirname "$0")/window" && pwd)
if [[ -z ${DISPLAY:-} ]] || ! command -v xdotool >/dev/null; then
  echo "no display or no xdotool: skipped"
  exit 77
fi
work=$(mktemp -d)
pid=
cleanup() {
  [[ -z $pid ]] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.out "$work"/*.err; do [[ -s $f ]] && { echo "== $f"; cat "$f"; }; done >&2
  exit 1
}

# Polls a command for up to 20 s.
eventually() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
eventually_not() {
  for _ in $(seq 200); do "$@" >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}
focused_on() { [[ $(xdotool getwindowfocus) == "$1" ]]; }
# Whether the process runs (an ended child stays a zombie until waited for).
running() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

# Finds the window titled $1 and waits until it has the keyboard focus.
window_titled() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1) ||
    fail "no window titled '$1'"
  eventually focused_on "$id" || fail "window '$1' never got the focus"
  echo "$id"
}

# start NAME: the form in a window over a fresh database NAME.db.
start() {
  sqlite3 "$work/$1.db" < "$here/people.sql"
  "$lyr" form "$here/people.dfm" --db "$work/$1.db" --window --dump \
    > "$work/$1.out" 2> "$work/$1.err" &
  pid=$!
  win=$(window_titled People)
}

# ends STATUS: the program ends with that exit status.
ends() {
  eventually_not running "$pid" || fail "lyr did not end"
  local status=0
  wait "$pid" || status=$?
  pid=
  [[ $status == "$1" ]] || fail "exit status $status, expected $1"
}

row() { sqlite3 "$2" "SELECT name, city, age FROM people WHERE id = $1"; }

# Typing (UTF-8 through a remapped key), Tab, Ctrl+S: the database holds it and
# the window shows what the headless run of the same keys draws.
sqlite3 "$work/headless.db" < "$here/people.sql"
"$lyr" form "$here/people.dfm" --db "$work/headless.db" --keys "$here/people.keys" \
  --png "$work/headless.png" > "$work/headless.out" 2>&1 || fail "headless run"
start typed
# xdotool maps a key for ë only while it types it: a delay lets the form read
# the key before the map changes back.
xdotool type --delay 100 'Zoë'
xdotool key Tab
xdotool type Paris
xdotool key ctrl+s
if ! eventually python3 "$here/x11.py" same "$win" "$work/headless.png"; then
  kept=${TMPDIR:-/tmp}/lyr-window-test
  mkdir -p "$kept"
  python3 "$here/x11.py" shot "$win" "$kept/window.png"
  cp "$work/headless.png" "$kept/headless.png"
  fail "window and picture differ (both kept in $kept):" \
    "$(python3 "$here/x11.py" same "$win" "$work/headless.png")"
fi
xdotool key ctrl+q
ends 0
[[ $(row 1 "$work/typed.db") == "Zoë|Paris|36" ]] || fail "typed row: $(row 1 "$work/typed.db")"
grep -q '^post people rowid 1: name Ada -> Zoë, city London -> Paris$' "$work/typed.out" ||
  fail "no post line"

# Ctrl+Q with an unposted change asks; Esc (Cancel) keeps the window, Alt+N
# (No) cancels the change and ends.
start asked
xdotool type Eve
xdotool key ctrl+q
box=$(window_titled 'Unposted changes')
xdotool key Escape
eventually focused_on "$win" || fail "the form did not get the focus back"
running "$pid" || fail "Cancel ended the program"
xdotool key ctrl+q
box=$(window_titled 'Unposted changes')
xdotool key alt+n
ends 0
[[ $(row 1 "$work/asked.db") == "Ada|London|36" ]] || fail "No posted: $(row 1 "$work/asked.db")"

# The close box asks too; Enter (Yes, the default) posts.
start closed
xdotool type Eve
python3 "$here/x11.py" close "$win"
box=$(window_titled 'Unposted changes')
xdotool key Return
ends 0
[[ $(row 1 "$work/closed.db") == "Eve|London|36" ]] || fail "Yes did not post: $(row 1 "$work/closed.db")"

# Clicks move the focus and the keys follow; Ctrl+C and Ctrl+V go through the
# desktop's clipboard.
start clicked
xdotool key ctrl+c
xdotool mousemove --window "$win" 120 56 click 1
xdotool key End ctrl+v
xdotool mousemove --window "$win" 120 90 click 1
xdotool key End BackSpace BackSpace
xdotool type 52
xdotool key ctrl+s ctrl+q
ends 0
[[ $(row 1 "$work/clicked.db") == "Ada|LondonAda|52" ]] ||
  fail "clicked row: $(row 1 "$work/clicked.db")"

# The gallery by mouse: a combo box's list, the Post and Next buttons of the
# standard dataset actions.
sample=$(cd "$here/../../../apps/sample" && pwd)
sqlite3 "$work/gallery.db" < "$sample/sample.sql"
"$lyr" form "$sample/gallery.dfm" --db "$work/gallery.db" --window --dump \
  > "$work/gallery.out" 2> "$work/gallery.err" &
pid=$!
win=$(window_titled Gallery)
xdotool mousemove --window "$win" 222 166 click 1
xdotool mousemove --window "$win" 170 204 click 1
xdotool mousemove --window "$win" 378 424 click 1
xdotool mousemove --window "$win" 213 424 click 1
xdotool key ctrl+q
ends 0
[[ $(sqlite3 "$work/gallery.db" "SELECT category FROM products WHERE id = 1") == Fittings ]] ||
  fail "the chosen category was not posted"
grep -q '^control NameEdit TQEVLYRDbEdit text="Nut M6"' "$work/gallery.out" || fail "Next did not move"

# No display: one line, exit status 2; --window takes no key script.
for args in "--window" "--window --keys $here/people.keys"; do
  status=0
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY "$lyr" form "$here/people.dfm" --db "$work/typed.db" $args \
    > "$work/nodisplay.out" 2> "$work/nodisplay.err" || status=$?
  [[ $status == 2 && $(wc -l < "$work/nodisplay.err") == 1 && ! -s "$work/nodisplay.out" ]] ||
    fail "'$args' without a display: status $status"
done
echo "window tests passed"
