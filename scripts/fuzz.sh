#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan/UBSan and runs each one
# for a bounded time (seconds per target: $1, default 5).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
[ -n "$(ls fuzz/*.cpp 2>/dev/null)" ] || { echo "fuzz: no targets"; exit 0; }

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DLYR_SANITIZE=ON -DLYR_FUZZ=ON -DLYR_BENCH=OFF >/dev/null
targets=$(for f in fuzz/*.cpp; do echo "fuzz_$(basename "$f" .cpp)"; done)
cmake --build build/fuzz -j "$(nproc)" --target $targets

for t in $targets; do
  corpus=build/fuzz/corpus/$t
  mkdir -p "$corpus"
  echo "fuzz: $t for ${seconds}s"
  "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=5 "$corpus" >"build/fuzz/$t.log" 2>&1 ||
    { tail -n 40 "build/fuzz/$t.log"; echo "fuzz: $t failed"; exit 1; }
done
echo "fuzz: all targets clean"
