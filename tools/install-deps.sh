#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build, the tests and the screenshots need,
# only when one is missing; with package names, those instead.
set -euo pipefail
packages=(build-essential cmake qt6-base-dev libgl1-mesa-dev libgtest-dev googletest libbenchmark-dev clang
          libclang-rt-14-dev xvfb xdotool imagemagick pkg-config libspectrum-dev fuse-emulator-sdl opense-basic
          desktop-file-utils librsvg2-bin file lintian zlib1g-dev)
[ $# -gt 0 ] && packages=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
