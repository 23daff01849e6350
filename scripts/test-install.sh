#!/usr/bin/env bash
# Installs a build tree into a temporary prefix, builds the invoice-entry
# example against the installed package as a program of one's own would,
# runs its scripted entry and reads the saved invoice back.
# Usage: test-install.sh BUILD_DIR [CXX_FLAGS]
set -euo pipefail
build=$1
flags=${2:-}
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
# Nothing test- or bench-only is installed.
if find "$work/prefix" -iname '*test*' -o -iname '*bench*' | grep -q .; then
  echo "test-install: test or bench files were installed" >&2
  exit 1
fi
cmake -S "$source/examples/invoice-entry" -B "$work/example" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_FLAGS="$flags" > "$work/configure.log"
cmake --build "$work/example" > "$work/build.log" || { cat "$work/build.log"; exit 1; }
"$work/example/invoice-entry" --script --db "$work/invoices.db"
# The saved invoice as SQLite itself reads it: the customer as stored (with
# the Arabic yeh and kaf), the amount worked out on the calculator, the date.
expected=$'\u0639\u0644\u064a \u0643\u0631\u064a\u0645\u064a|1500000|1404/12/29'
saved=$(sqlite3 "$work/invoices.db" "SELECT customer, amount, date FROM invoices")
if [[ $saved != "$expected" ]]; then
  echo "test-install: the invoices table holds [$saved], expected [$expected]" >&2
  exit 1
fi
