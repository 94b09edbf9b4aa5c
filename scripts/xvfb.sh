#!/usr/bin/env bash
# A throw-away X display for the window tests, on a free display number.
#   scripts/xvfb.sh start DIR   starts Xvfb (its pid and log in DIR) and
#                               prints the display name (":N")
#   scripts/xvfb.sh stop DIR    stops it
set -euo pipefail
action=${1:?start or stop}
dir=${2:?a directory}
case $action in
  start)
    mkdir -p "$dir"
    # Xvfb writes the number it took to the descriptor given by -displayfd.
    exec 3> "$dir/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > "$dir/xvfb.log" 2>&1 &
    echo $! > "$dir/pid"
    exec 3>&-
    for _ in $(seq 100); do
      [[ -s $dir/display ]] && break
      kill -0 "$(cat "$dir/pid")" 2>/dev/null || { cat "$dir/xvfb.log" >&2; exit 1; }
      sleep 0.1
    done
    [[ -s $dir/display ]] || { cat "$dir/xvfb.log" >&2; exit 1; }
    echo ":$(head -n 1 "$dir/display")"
    ;;
  stop)
    if [[ -s $dir/pid ]]; then
      kill "$(cat "$dir/pid")" 2>/dev/null || true
      rm -f "$dir/pid"
    fi
    ;;
  *)
    echo "xvfb: start or stop, not '$action'" >&2
    exit 2
    ;;
esac
