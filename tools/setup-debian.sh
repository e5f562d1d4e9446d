#!/usr/bin/env bash
# Installs every Debian 12 package that building and testing q734 needs,
# skipping those already present. Run as root.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang clang-format libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix
  wine wine64 xvfb xauth xdotool x11-utils imagemagick icoutils
  zip unzip
  locales-all fonts-ipafont-gothic
  # Wine's own Tahoma and Marlett: the window's font and the caption buttons.
  # Without them text is measured in a stand-in font and widths mean little.
  fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
