#!/usr/bin/env bash
# Builds the README's code example with the README's own build line against
# this build tree, runs it on a small shop.db and checks what it prints.
# Arguments: SOURCE_DIR BUILD_DIR.
set -euo pipefail
source_dir=$1 build_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first ```cpp block of the README is the program, the ```sh block that
# follows it the build line.
awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
  "$source_dir/README.md" >"$work/shop.cpp"
awk '/^```cpp$/ { seen = 1 } seen && /^```sh$/ { inside = 1; next } inside && /^```$/ { exit } inside' \
  "$source_dir/README.md" >"$work/build.sh"
[ -s "$work/shop.cpp" ] || { echo "no C++ example in README.md"; exit 1; }
[ -s "$work/build.sh" ] || { echo "no build line after the C++ example in README.md"; exit 1; }

# The line is written for the source root and build/release.
sed -i -e "s|^B=build/release$|B='$build_dir'|" -e "s| -I\. | -I'$source_dir' |" "$work/build.sh"
sqlite3 "$work/shop.db" \
  "CREATE TABLE products (id INTEGER PRIMARY KEY, name TEXT, stock INTEGER);
   INSERT INTO products (name, stock) VALUES ('tea', 1250), ('coffee', 40);"
cd "$work"
output=$(bash build.sh)
echo "$output"
[ "$output" = "stock: 1250" ] || { echo "unexpected output"; exit 1; }
