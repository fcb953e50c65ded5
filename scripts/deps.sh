#!/usr/bin/env bash
# Installs the Debian packages that building and testing Veldmoor need, when any is missing.
# As root it installs them; otherwise it prints the exact command to run and fails.
#   scripts/deps.sh [--web|--package]   --web adds what the browser build and its tests need;
#   --package installs what building and inspecting Debian's packages needs alone: the Build-Depends
#   of debian/control and Debian's packaging tools (a new root of another release needs no more)
. "$(dirname "$0")/lib/fail_loudly.sh"
. "$(dirname "$0")/lib/apt_install.sh"

VELDMOOR_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev zlib1g-dev libpng-dev libcairo2-dev libmp3lame-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-liberation fonts-dejavu-core
  default-jdk-headless
  clang
  desktop-file-utils appstream dpkg-dev file
  locales
  xvfb x11-utils xfonts-base
)
# The browser build: Debian's emscripten (and the JavaScript parser it runs), the tools that fetch
# and unpack Debian's source packages of the libraries, fonttools (the page's fonts are cut to the
# glyphs the game draws), the three browser engines a phone has for the browser tests (chromium,
# firefox-esr, and WebKitGTK through its WebDriver, which runs on an X display: Xvfb's), node for the
# tests, and npm to fetch their pinned drivers.
WEB_PACKAGES=(emscripten node-acorn dpkg-dev python3 python3-fonttools chromium firefox-esr webkit2gtk-driver xvfb)
# Debian's packages: its packaging tools. (Xvfb, xprop and xwininfo, in the list above, look at
# windows and message boxes on an X server of a test's own; the X11 message box needs xfonts-base.)
PACKAGE_PACKAGES=(debhelper lintian devscripts fakeroot appstream desktop-file-utils)
if [ "${1:-}" = "--package" ]; then
  # debhelper-compat is a name debhelper provides: dpkg never lists it as installed.
  mapfile -t build_depends < <(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$(dirname "$0")/../debian/control" |
    sed '1s/^Build-Depends://; /^[A-Z]/d' | tr ',' '\n' | sed 's/(.*)//; s/^[[:space:]]*//; s/[[:space:]]*$//' |
    grep -v -e '^$' -e '^debhelper-compat$' | sort -u)
  apt_require build-essential dpkg-dev file "${build_depends[@]}" "${PACKAGE_PACKAGES[@]}" xvfb x11-utils xfonts-base
  exit 0
fi
if [ "${1:-}" = "--web" ]; then
  VELDMOOR_PACKAGES+=("${WEB_PACKAGES[@]}")
  command -v node >/dev/null 2>&1 || VELDMOOR_PACKAGES+=(nodejs)
  command -v npm >/dev/null 2>&1 || VELDMOOR_PACKAGES+=(npm)
fi
apt_require "${VELDMOOR_PACKAGES[@]}"

# The number tests read text under a locale whose decimal point is a comma.
test_locale=de_DE.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "locale: generating $test_locale (for the tests that the locale must not sway)" >&2
    grep -qx "$test_locale UTF-8" /etc/locale.gen || echo "$test_locale UTF-8" >>/etc/locale.gen
    logged "$apt_log" locale-gen
  else
    echo "The locale tests skip until $test_locale exists. Run:" >&2
    echo "  echo '$test_locale UTF-8' | sudo tee -a /etc/locale.gen && sudo locale-gen" >&2
  fi
fi
