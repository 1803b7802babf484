#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests use (`setup.sh fuzz`: also those
# of tools/fuzz.sh; `setup.sh plot`: also those tools/campaign.sh draws its pictures with). Safe to run again: it only calls apt-get when a package is missing, and
# `apt-get update` only when needed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libvorbis-dev
  libgles-dev libegl-dev libgl1-mesa-dri
  libglm-dev libbullet-dev librecast-dev nlohmann-json3-dev libssl-dev openssl
  libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fonts-ipafont-gothic fonttools
  xvfb xauth xdotool sox
)
# `setup.sh fuzz` adds what tools/fuzz.sh builds with: clang and its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = fuzz ]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev)
fi
# `setup.sh test` adds what only the tests use: clang with LLVM's C++ library (the phone toolchain's),
# the checkers of the desktop entry and the AppStream metainfo, and xprop (x11-utils).
if [ "${1:-}" = test ]; then
  PACKAGES+=(clang-14 libc++-14-dev libc++abi-14-dev desktop-file-utils appstream x11-utils)
fi
# `setup.sh plot` adds the plotting library tools/campaign.sh draws the progression with.
if [ "${1:-}" = plot ]; then
  PACKAGES+=(python3-matplotlib)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# A fresh image has no package lists; an old list may not know a package either.
if ! $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
