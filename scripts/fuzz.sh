#!/usr/bin/env bash
# Open-ended fuzzing: scripts/fuzz.sh [SECONDS] [TARGET...]
# Each target (default: all, e.g. fuzz_gif) searches for SECONDS (default 60), starting from its
# seed corpus and regressions. A finding (crash, timeout, memory) is minimised where libFuzzer can,
# and copied to fuzz/regressions/<name>/: fix it and commit it there, so the test command replays
# it from then on. Exits with 1 when anything was found.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
"$root/scripts/build-sanitized.sh"
build="$root/build/test"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
found=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work="$build/fuzz-work/$name"          # inputs the search adds; kept between runs
  findings="$build/fuzz-findings/$name"
  regressions="$root/fuzz/regressions/$name"
  mkdir -p "$work" "$findings"
  inputs=("$work" "$root/fuzz/corpus/$name")
  [ -d "$regressions" ] && inputs+=("$regressions")
  # A target may bring a dictionary (fuzz/<name>.dict) and take shorter inputs (whole pages are
  # read, laid out and painted: a few KB search far more of them). A page run reaches so many
  # edges that the rare-feature bookkeeping of the default schedule took about two thirds of the
  # time (perf); the plain schedule runs 3 to 5 times the pages a second.
  options=(-max_len=65536)
  [ -f "$root/fuzz/$name.dict" ] && options+=(-dict="$root/fuzz/$name.dict")
  [ "$name" = html_page ] && options=(-max_len=4096 -entropic=0 -dict="$root/fuzz/$name.dict")
  echo "== $target: $seconds s"
  if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      "${options[@]}" -artifact_prefix="$findings/" "${inputs[@]}" >"$findings/log.txt" 2>&1; then
    tail -n 1 "$findings/log.txt"
    continue
  fi
  found=1
  for artifact in "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-* "$findings"/leak-*; do
    [ -f "$artifact" ] || continue
    kind=$(basename "$artifact"); kind=${kind%%-*}
    small="$findings/minimised-$(basename "$artifact")"
    "$build/fuzz/$target" -minimize_crash=1 -max_total_time=60 -timeout=10 \
      -exact_artifact_path="$small" "$artifact" >/dev/null 2>&1 || true
    [ -s "$small" ] || small="$artifact"
    mkdir -p "$regressions"
    keep="$regressions/$kind-$(sha1sum "$small" | cut -c1-12)"
    cp "$small" "$keep"
    echo "FOUND ($kind): $keep  (log: $findings/log.txt)"
  done
  rm -f "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-* "$findings"/leak-*
done
exit $found
