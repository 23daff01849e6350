#!/usr/bin/env bash
# The layers only look down: painting knows no controls, the control tree
# knows no standard control, nothing below the data layer knows datasets,
# and no unit below the package includes it. Fails listing each include
# that points up.
set -euo pipefail
cd "$(dirname "$0")/.."
bad=0
check() {  # check <folder> <forbidden include prefix>...
  local dir=$1; shift
  for up in "$@"; do
    if grep -rn --include='*.h' --include='*.cpp' "#include \"$up/" "$dir"; then bad=1; fi
  done
}
check framework/rtl framework/classes framework/graphics framework/ui framework/stdctrls framework/data
check framework/classes framework/graphics framework/ui framework/stdctrls framework/data
check framework/graphics framework/ui framework/stdctrls framework/data
check framework/ui framework/stdctrls framework/data
check framework/stdctrls framework/data
# The units below the package reach their resources through ThisModule(),
# never through the package frame.
check framework package
check core package style controls
check style package controls
check controls package
if ((bad)); then
  echo "check-layers: the includes above point up the layers" >&2
  exit 1
fi
echo "check-layers: every include points down"
