#!/usr/bin/env bash
# Installs the missing packages, then configures and builds everything with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets, into build/test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDISCMENU_SANITIZE=ON -DDISCMENU_FUZZ=ON >/dev/null
cmake --build "$build"
