#!/usr/bin/env bash
# Sets up a fresh machine, checks the formatting, builds the release and the
# sanitizer configurations, runs every test in both (with a PostgreSQL server
# and an X display of their own), then runs each fuzz target for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=${JOBS:-$(nproc)}

# Every C++ source is formatted as .clang-format says.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

build() { # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build/release -DCMAKE_BUILD_TYPE=Release
build build/asan -DCMAKE_BUILD_TYPE=Debug -DLYR_SANITIZE=ON -DLYR_BENCH=OFF

# A throw-away PostgreSQL server for the PostgreSQL dataset's tests and an X
# display of their own for the window tests, stopped however the run ends.
pg_dir=$(mktemp -d /tmp/lyr-pg-XXXXXX)
chmod 755 "$pg_dir"
x_dir=$(mktemp -d /tmp/lyr-x-XXXXXX)
trap 'bash scripts/pg-server.sh stop "$pg_dir/server"; rm -rf "$pg_dir";
      bash scripts/xvfb.sh stop "$x_dir"; rm -rf "$x_dir"' EXIT
LYR_PG_URI=$(bash scripts/pg-server.sh start "$pg_dir/server")
export LYR_PG_URI
DISPLAY=$(bash scripts/xvfb.sh start "$x_dir")
export DISPLAY
unset WAYLAND_DISPLAY

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/release -j "$jobs" --output-on-failure
ctest --test-dir build/asan -j "$jobs" --output-on-failure

bash scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
