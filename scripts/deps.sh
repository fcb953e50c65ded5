#!/usr/bin/env bash
# Installs the Debian packages that building and testing Veldmoor need, when any is missing.
# As root it installs them; otherwise it prints the exact command to run and fails.
#   scripts/deps.sh [--web]   --web adds what the browser build and its tests need
set -euo pipefail

VELDMOOR_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev zlib1g-dev libpng-dev libcairo2-dev libmp3lame-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-liberation fonts-dejavu-core
  openjdk-17-jdk-headless
  clang
  desktop-file-utils appstream dpkg-dev file
)
# The browser build: Debian's emscripten (and the JavaScript parser it runs), the tools that fetch
# and unpack Debian's source packages of the libraries, fonttools (the page's fonts are cut to the
# glyphs the game draws), and Debian's chromium for the browser tests.
WEB_PACKAGES=(emscripten node-acorn dpkg-dev python3 python3-fonttools chromium)
if [ "${1:-}" = "--web" ]; then
  VELDMOOR_PACKAGES+=("${WEB_PACKAGES[@]}")
  # npm runs the browser tests; a node without it gets Debian's.
  command -v npm >/dev/null 2>&1 || VELDMOOR_PACKAGES+=(npm)
fi

missing=()
for p in "${VELDMOOR_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
  exit 1
fi
