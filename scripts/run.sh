#!/usr/bin/env bash
# Installs what is missing, builds the programs and runs the gallery: a
# Persian invoice form with every control. Where there is a display (DISPLAY
# or WAYLAND_DISPLAY) it opens a window; otherwise it renders the form offscreen
# into build/release/gallery.png and prints that path. Any arguments go to the
# gallery (e.g. --screenshot FILE.png --size 1280x800, --palette).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELAN_TESTS=OFF -DZELAN_BENCH=OFF
cmake --build build/release -j "$(nproc)"

gallery=build/release/apps/gallery/gallery
if [ "$#" -gt 0 ]; then
  exec "$gallery" "$@"
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$gallery"
else
  echo "No display: writing a screenshot instead of opening a window."
  exec "$gallery" --screenshot build/release/gallery.png
fi
