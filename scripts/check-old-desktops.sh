#!/bin/bash
# Packs the demo disc and starts its autorun.sh on two desktops, each drawing on an Xvfb server of
# this machine: a Debian 11 root (glibc 2.31; made with debootstrap: minimal, plus the basic
# libraries (kBasicLibraries), the GL drivers and one font package, no Qt, no newer C++ runtime)
# run in bwrap, and
# this system itself. On each it checks that the menu's window appears, which runtime started it,
# and that its picture matches `skintool preview` (only text may differ: fonts differ); and that a
# basic library taken away is named in a dialog the user sees.
# Downloads Debian 11 on first use (kept in WORK/bullseye), so it is not part of scripts/test.sh.
# Needs root (debootstrap), debootstrap, bwrap, Xvfb, xdotool and ImageMagick.
# usage: scripts/check-old-desktops.sh [BUILD] [WORK]     (defaults: build/release, BUILD/old-desktops)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
work=${2:-$build/old-desktops}
mkdir -p "$work"
work=$(cd "$work" && pwd)
root=$work/bullseye
packages=libx11-6,libx11-xcb1,libxext6,libxcb1,libfontconfig1,libfreetype6,libexpat1,zlib1g,libgl1,libegl1
packages+=,libopengl0,libgl1-mesa-dri,fonts-dejavu-core,x11-utils

if [ ! -x "$root/bin/sh" ]; then
  rm -rf "$root.partial"
  debootstrap --variant=minbase --include="$packages" bullseye "$root.partial" http://deb.debian.org/debian
  mv "$root.partial" "$root"
fi
echo "Debian 11 root: $(chroot "$root" getconf GNU_LIBC_VERSION), $(ls "$root"/usr/lib/x86_64-linux-gnu/libstdc++.so.6.* | xargs -n1 basename)"

cmake --build "$build" --target skintool discmenu demo_disc >/dev/null
rm -rf "$work/disc"
"$build/tools/skintool/skintool" pack "$build/demo-disc" --folder "$work/disc" | tail -n 1
"$build/tools/skintool/skintool" preview "$build/demo-disc" -o "$work/preview.png" >/dev/null
convert "$work/preview.png" -background black -flatten "$work/preview-flat.png"
read -r width height < <(identify -format '%w %h\n' "$work/preview.png")
echo "needs: $(grep -o 'at_least "${glibc#glibc }" [0-9.]*' "$work/disc/autorun.sh" | awk '{print "glibc", $NF}'); $(grep -o 'defines [^ ]* [A-Z_0-9.]*' "$work/disc/autorun.sh" | awk '{printf "%s ", $3}')"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
children=()
finish() {
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
}
trap finish EXIT
socket=/tmp/.X11-unix/X${display#:}
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
export DISPLAY=$display

# The visible window of the given name (or of the menu's size, with no name), within 60 s.
window() {
  for _ in $(seq 600); do
    for id in $(xdotool search --onlyvisible --name "${1:-.*}" 2>/dev/null); do
      if [ -n "${1:-}" ]; then echo "$id"; return 0; fi
      eval "$(xdotool getwindowgeometry --shell "$id")"
      if [ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ]; then echo "$id"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Starts COMMAND..., checks the menu's window, its runtime (EXPECTED: the program's file name,
# or the loader's) and its picture, and ends it.
check_menu() {
  local name=$1 expected=$2
  shift 2
  "$@" >"$work/$name.log" 2>&1 &
  children+=($!)
  local id
  if ! id=$(window); then
    fail "$name: no window of ${width}x$height"; sed 's/^/  /' "$work/$name.log"; kill "${children[-1]}" 2>/dev/null; return
  fi
  local pid exe
  eval "$(xdotool getwindowgeometry --shell "$id")"
  pid=$(xdotool getwindowpid "$id")
  exe=$(basename "$(readlink "/proc/$pid/exe")")
  [ "$exe" = "$expected" ] || fail "$name: started as $exe, not $expected"
  sleep 2  # pages and pictures drawn
  import -window root -crop "${width}x${height}+$X+$Y" +repage "$work/$name.png"
  # Pixels that differ by more than a fifth of the range: text in other fonts (a root with one font
  # package shows the page's serif text in its sans font, and the text reflows) stays under 15%.
  local differ
  differ=$(compare -metric AE -fuzz 20% "$work/$name.png" "$work/preview-flat.png" "$work/$name-diff.png" 2>&1 || true)
  local limit=$((width * height * 15 / 100))
  if [ "${differ%%.*}" -le "$limit" ] 2>/dev/null; then
    echo "ok: $name: window ${width}x$height through $exe, $differ of $((width * height)) pixels differ from the preview (limit $limit)"
  else
    fail "$name: $differ pixels differ from the preview (limit $limit; see $work/$name-diff.png)"
  fi
  kill "$pid" 2>/dev/null || true
  wait "${children[-1]}" 2>/dev/null || true
}

# Starts COMMAND... with a library taken away; checks that a dialog names it.
check_missing() {
  local name=$1 library=$2
  shift 2
  "$@" >"$work/$name.log" 2>&1 &
  children+=($!)
  local id
  if id=$(window "Disc menu") && grep -q "lacks the libraries.*$library" "$work/$name.log"; then
    echo "ok: $name: a dialog says: $(head -n 1 "$work/$name.log")"
  else
    fail "$name: no dialog naming $library"; sed 's/^/  /' "$work/$name.log"
  fi
  [ -n "${id:-}" ] && xdotool windowkill "$id"  # the dialog ends with its display connection
  wait "${children[-1]}" 2>/dev/null || true
}

in_root() {
  bwrap --die-with-parent --bind "$root" / --dev /dev --proc /proc --tmpfs /tmp \
    --ro-bind "$socket" "$socket" --ro-bind "$work/disc" /media/disc --clearenv \
    --setenv DISPLAY "$display" --setenv HOME /root --setenv PATH /usr/bin:/bin "$@"
}
fontconfig=/usr/lib/x86_64-linux-gnu/libfontconfig.so.1

check_menu debian11 ld-linux-x86-64.so.2 in_root /media/disc/autorun.sh
check_missing debian11-without-fontconfig libfontconfig.so.1 \
  in_root --ro-bind /dev/null "$fontconfig" /media/disc/autorun.sh
check_menu debian12 discmenu "$work/disc/autorun.sh"
check_missing debian12-without-fontconfig libfontconfig.so.1 \
  bwrap --die-with-parent --dev-bind / / --ro-bind /dev/null "$fontconfig" "$work/disc/autorun.sh"

if [ "$failures" -ne 0 ]; then echo "$failures checks failed"; exit 1; fi
echo "all checks passed"
