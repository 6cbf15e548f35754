#!/bin/sh
# Writes the expected layout dump beside every page of tests/data/layout (NAME.htm -> NAME.txt),
# laid out 400 pixels wide as the layout tests do. Run after a deliberate layout change and
# review the diff before committing it.
#   scripts/update-layout-expectations.sh [BUILD_FOLDER]   (default build/dev)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/dev}
htmlshot=$build/tools/htmlshot/htmlshot
[ -x "$htmlshot" ] || { echo "build htmlshot first: ninja -C $build htmlshot" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
for page in "$root"/tests/data/layout/*.htm; do
  "$htmlshot" "$page" --width 400 --dump > "${page%.htm}.txt"
done
echo "updated $(ls "$root"/tests/data/layout/*.htm | wc -l) expectations; review: git diff tests/data/layout"
