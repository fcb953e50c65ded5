#!/usr/bin/env bash
# Builds Debian's packages twice, in two folders of different names and depths
# (build-repro/one/ and build-repro/second/build/), the second at another time, in another time
# zone and with another umask, and compares the .debs byte for byte. When they differ it says which
# files of them differ. Usage: scripts/package_repro.sh
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh --package
dpkg-checkbuilddeps
first=build-repro/one
second=build-repro/second/build
rm -rf build-repro
scripts/package/build.sh "$first"
(umask 0002 && TZ=XYZ-5:45 scripts/package/build.sh "$second")
status=0
for deb in "$first"/*.deb; do
  name=$(basename "$deb")
  if cmp -s "$deb" "$second/$name"; then
    echo "same: $name ($(sha256sum <"$deb" | cut -c1-16))"
    continue
  fi
  status=1
  echo "DIFFERENT: $name"
  for side in "$first" "$second"; do
    mkdir -p "build-repro/unpacked/$side"
    dpkg-deb -R "$side/$name" "build-repro/unpacked/$side/${name%.deb}"
  done
  diff -rq "build-repro/unpacked/$first/${name%.deb}" "build-repro/unpacked/$second/${name%.deb}" | sed 's/^/  /' || true
done
[ "$status" -eq 0 ] && echo "the two builds made the same packages"
exit $status
