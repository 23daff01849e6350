#!/usr/bin/env bash
# Installs what is missing, builds the programs and runs the demonstration:
# for now the zdate tool showing today in both calendars and in words.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELAN_TESTS=OFF -DZELAN_BENCH=OFF
cmake --build build/release -j "$(nproc)"
build/release/apps/zdate/zdate "$@"
