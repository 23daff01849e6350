#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the gallery need,
# asking apt only when something is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
  libicu-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3
  libpq-dev postgresql
  qt6-base-dev qt6-qpa-plugins fonts-noto-core fonts-farsiweb fontconfig
  xvfb xauth xdotool valgrind
  x11-xkb-utils xkb-data xclip
  fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
