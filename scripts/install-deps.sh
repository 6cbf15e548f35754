#!/usr/bin/env bash
# Installs the Debian 12 packages discmenu needs that are missing (through sudo when not root).
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev zlib1g-dev libdeflate-dev libjpeg-dev libx11-dev libxext-dev
  fontconfig libfontconfig-dev fonts-liberation2 fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev libgif-dev libxml2-dev liblitehtml-dev
  xvfb xdotool x11-utils imagemagick weston qt6-wayland
  at-spi2-core dbus-x11 python3-pyatspi gir1.2-atspi-2.0
  patchelf xorriso bubblewrap universal-ctags
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
