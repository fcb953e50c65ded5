#!/usr/bin/env bash
# Builds Debian's packages of the game (veldmoor and veldmoor-data) with dpkg-buildpackage from the
# files git tracks, into build-deb/, and inspects them (scripts/package/check.sh): lintian, the
# hardening flags, where each file is, no folder of the build in any file, a headless run of the
# unpacked program and its window's class. Usage: scripts/package.sh
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh --package
dpkg-checkbuilddeps
scripts/package/build.sh build-deb
scripts/package/check.sh build-deb
echo "packages:" build-deb/*.deb
