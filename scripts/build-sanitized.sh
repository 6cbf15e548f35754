#!/usr/bin/env bash
# Installs the missing packages, then configures and builds everything with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzz targets, into build/test.
# Sources are compiled a few at a time (unity build): most of a file's compile time goes into
# the same headers. The Release build compiles each file alone, which keeps every file's
# includes complete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDISCMENU_SANITIZE=ON -DDISCMENU_FUZZ=ON -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$build"
