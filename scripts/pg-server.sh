#!/usr/bin/env bash
# A throw-away PostgreSQL server for the tests, on a free loopback port.
#   scripts/pg-server.sh start DIR   initialises DIR, starts the server and
#                                    prints its connection URI (database lyrtest)
#   scripts/pg-server.sh stop DIR    stops it (DIR may then be removed)
# As root the server runs as the unprivileged user postgres, which must be
# able to reach DIR (its parent must be traversable: chmod 755 a mktemp dir).
set -euo pipefail
action=${1:?start or stop}
dir=${2:?a directory}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case $action in
  start)
    mkdir -p "$dir"
    [ "$(id -u)" -ne 0 ] || chown postgres "$dir"
    as_server "$bin/initdb" -D "$dir/data" -U lyr --auth=trust -E UTF8 --locale=C.UTF-8 \
      >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    # A port free a moment ago may be taken before the server binds it (other
    # servers start on this machine too): then it tries another.
    for attempt in 1 2 3 4 5; do
      port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      log=$dir/server-$attempt.log
      if as_server "$bin/pg_ctl" -D "$dir/data" -l "$log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" \
        start >/dev/null 2>&1; then
        break
      fi
      grep -q 'could not bind\|could not create any TCP/IP sockets' "$log" && [ "$attempt" -lt 5 ] ||
        { cat "$log" >&2; exit 1; }
    done
    as_server "$bin/createdb" -h 127.0.0.1 -p "$port" -U lyr lyrtest
    echo "postgresql://lyr@127.0.0.1:$port/lyrtest"
    ;;
  stop)
    [ -d "$dir/data" ] && as_server "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    ;;
  *)
    echo "pg-server: start or stop, not '$action'" >&2
    exit 2
    ;;
esac
