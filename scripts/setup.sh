#!/usr/bin/env bash
# Installs every Debian package the project needs, when it is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpng-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libicu-dev
  libfontconfig-dev libharfbuzz-dev fonts-wqy-microhei
  libboost-math-dev
  iso-codes
  libsqlite3-dev sqlite3
  libpq-dev postgresql
  doxygen
  python3 python3-numpy python3-scipy
  locales time
  xdg-utils tzdata
  libsdl2-dev xvfb xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
