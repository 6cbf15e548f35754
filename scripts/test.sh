#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang, with the fuzz
# targets) and runs every test through CTest: unit tests, end-to-end tests in Xvfb, the layer rule,
# and a replay of each fuzz target's corpus and regressions. One group alone: pass a label,
# e.g. scripts/test.sh -L unit (or e2e, fuzz-replay).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build-sanitized.sh"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
cd "$root/build/test"
ctest --output-on-failure -j2 --timeout 600 "$@"
