#!/usr/bin/env bash
# Builds the menu, the author's tools (skintool, htmlshot) and the demo disc, and shows the
# disc's start menu. Without a display it runs in a virtual X server,
# saves a screenshot of the window, prints where it is, and ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDISCMENU_TESTS=OFF >/dev/null
cmake --build "$build" --target discmenu htmlshot demo_disc
disc="$build/demo-disc"
cd "$disc"
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/src/launcher/discmenu"
fi
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"$build/src/launcher/discmenu" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
sleep 1
shot="$build/demo-screenshot.png"
import -window "$window" "$shot"
echo "The demo disc's start menu: $shot"
