#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan/UBSan and runs each one
# for a bounded time (seconds per target: $1, default 5), as many at once as
# there are cores (FUZZ_JOBS). Each target starts from its checked-in seeds
# (fuzz/corpus/TARGET, read only) and keeps what it finds, its log and any
# crashing input under build/fuzz; nothing is written into the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
[ "$seconds" -gt 0 ] || { echo "fuzz: seconds must be positive"; exit 2; }
[ -n "$(ls fuzz/*.cpp 2>/dev/null)" ] || { echo "fuzz: no targets"; exit 0; }
jobs=${FUZZ_JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DLYR_SANITIZE=ON -DLYR_FUZZ=ON -DLYR_BENCH=OFF >/dev/null
targets=$(for f in fuzz/*.cpp; do echo "fuzz_$(basename "$f" .cpp)"; done)
# shellcheck disable=SC2086
cmake --build build/fuzz -j "$jobs" --target $targets

run_one() { # run_one TARGET SECONDS
  local t=$1 found=build/fuzz/corpus/$1 seeds=fuzz/corpus/${1#fuzz_}
  local artifacts=build/fuzz/artifacts/$1/ log=build/fuzz/$1.log
  mkdir -p "$found" "$artifacts"
  local corpora=("$found")
  [ -d "$seeds" ] && corpora+=("$seeds")
  if "build/fuzz/fuzz/$t" -max_total_time="$2" -timeout=5 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "${corpora[@]}" >"$log" 2>&1; then
    local rate
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    echo "fuzz: $t clean for $2s (${rate:-?} execs/s)"
  else
    tail -n 40 "$log"
    echo "fuzz: $t failed (input in $artifacts)"
    return 1
  fi
}
export -f run_one
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'run_one {} '"$seconds"
echo "fuzz: all targets clean"
