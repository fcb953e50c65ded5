#!/usr/bin/env bash
# Builds Debian's packages of the game the way Debian does, from the files git tracks (as they are
# in the working tree) copied into FOLDER/veldmoor-VERSION, dated now as in a fresh clone, and
# leaves the .debs and the build's log in FOLDER. Usage: scripts/package/build.sh FOLDER
# VELDMOOR_JOBS sets the build's parallel jobs (default: the cores, at most 6).
. "$(dirname "$0")/../lib/fail_loudly.sh"
[ $# -eq 1 ] || { echo "usage: scripts/package/build.sh FOLDER" >&2; exit 2; }
cd "$(dirname "$0")/../.."
version=$(dpkg-parsechangelog -SVersion)
folder=$(realpath -m "$1")
source="$folder/veldmoor-$version"
rm -rf "$folder"
mkdir -p "$source"
git ls-files -z | tar --null -T - -cf - | tar -xmf - -C "$source"
cores=$(nproc)
jobs=${VELDMOOR_JOBS:-$(( cores < 6 ? cores : 6 ))}
if ! (cd "$source" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc) >"$folder/build.log" 2>&1; then
  tail -n 40 "$folder/build.log" >&2
  echo "the package build failed; its log: $folder/build.log" >&2
  exit 1
fi
