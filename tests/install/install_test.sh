#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as another project
# would: the inventory example configured and built out of tree with only
# find_package(qevlyr), the same program built with pkg-config, and every
# installed header compiled on its own.
#   install_test.sh SOURCE_DIR BUILD_DIR CXX_COMPILER JOBS
set -euo pipefail
src=$1 build=$2 cxx=$3 jobs=$4
work=$(mktemp -d /tmp/lyr-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
libdir=$(dirname "$(find "$prefix" -name 'libqevlyr-vcl.so' -print -quit)")
[ -d "$libdir" ] || fail "no libqevlyr-vcl.so below $prefix"
for lib in vcl lyrcore lyrdata sqlite postgresql; do
  soname=$(objdump -p "$libdir/libqevlyr-$lib.so" | awk '/SONAME/ {print $2}')
  [ "$soname" = "libqevlyr-$lib.so.1" ] || fail "libqevlyr-$lib.so has SONAME '$soname'"
done
[ -x "$prefix/bin/lyr" ] || fail "lyr is not installed"
pages=$(XDG_CONFIG_HOME="$work/config" "$prefix/bin/lyr" design palette | wc -l) ||
  fail "the installed lyr cannot load the installed design package"
[ "$pages" = 6 ] || fail "the installed design package registers $pages palette pages"
[ -f "$prefix/share/qevlyr/sample/sample.dfm" ] || fail "the sample is not installed"
if find "$prefix/include" -path '*/detail/*' | grep -q .; then fail "a detail/ header was installed"; fi

flags="-Wall -Wextra -Werror -Wshadow -Wold-style-cast -Wconversion -Wsign-conversion"
configure() { # configure SOURCE BINARY
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
}
check_run() { # check_run PROGRAM: runs it on a fresh database, compares with expected.txt
  sqlite3 "$work/inventory.db" <"$src/examples/inventory/inventory.sql"
  "$1" "$work/inventory.db" >"$work/out.txt" || fail "$1 failed: $(cat "$work/out.txt")"
  diff -u "$src/examples/inventory/expected.txt" "$work/out.txt" || fail "$1 printed other output"
  stored=$(sqlite3 "$work/inventory.db" "SELECT stock || ' ' || price FROM items WHERE id = 1")
  [ "$stored" = "135 0.3" ] || fail "$1 stored '$stored'"
  rm -f "$work/inventory.db"
}

# 1. find_package(qevlyr), out of tree.
configure "$src/examples/inventory" "$work/example"
cmake --build "$work/example" >/dev/null
check_run "$work/example/inventory"

# 2. pkg-config.
export PKG_CONFIG_PATH=$libdir/pkgconfig
[ "$(pkg-config --modversion qevlyr)" = "1.5.0" ] || fail "qevlyr.pc has another version"
# shellcheck disable=SC2046,SC2086
"$cxx" -std=c++20 $flags "$src/examples/inventory/inventory.cpp" -o "$work/inventory-pc" \
  $(pkg-config --cflags --libs qevlyr) -Wl,-rpath,"$libdir"
check_run "$work/inventory-pc"

# 3. Every installed header on its own.
configure "$src/tests/install/headers" "$work/headers"
cmake --build "$work/headers" -j "$jobs" >/dev/null || {
  cmake --build "$work/headers" -j 1 2>&1 | grep -m 20 -E 'error|FAILED' >&2
  fail "an installed header does not compile on its own"
}
echo "install_test: ok"
