#!/usr/bin/env bash
# In a private mount namespace: this machine's apt lists, package caches and source entries hidden
# behind empty folders (its binary-package entries kept), the library cache an empty folder; then
# the headless runner's libraries must build and their prefix be printed. The cache's downloads
# folder is left world-writable with a planted .dsc of zlib's newest version in it, as another user
# could have made it: the build must close the folder and fetch zlib's real source.
#   build_without_apt_lists.sh SOURCE_DIR     exit 0 passed, 77 skipped (the reason printed), else failed
set -euo pipefail
top=$1
skip() { echo "SKIPPED: $*"; exit 77; }

if [ "${1:-}" != --inside ]; then
  command -v emcc >/dev/null || skip "emscripten is not installed (scripts/deps.sh --web installs it)"
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/veldmoor-apt-XXXXXX")
  trap 'rm -rf "$tmp"' EXIT
  chmod 755 "$tmp"
  # Read from this machine's lists, which the namespace hides.
  zlib_version=$(apt-cache showsrc --only-source zlib 2>/dev/null | sed -n 's/^Version: //p' | sort -urV | head -n 1)
  [ -n "$zlib_version" ] || skip "this machine's apt knows no source of zlib"
  mkdir -p "$tmp/cache/downloads"
  chmod 777 "$tmp/cache/downloads"
  printf 'Format: 3.0 (quilt)\nSource: zlib\nVersion: %s\nFiles:\n 0 0 planted.tar.xz\n' "$zlib_version" \
    >"$tmp/cache/downloads/zlib_${zlib_version#*:}.dsc"
  if [ "$(id -u)" -eq 0 ]; then
    unshare --mount true 2>/dev/null || skip "this machine does not allow a private mount namespace (unshare -m)"
    unshare --mount --propagation private -- "$0" --inside "$top" "$tmp"
  else
    # As root of a user namespace of its own; apt cannot switch to its own user there.
    unshare --map-root-user --mount true 2>/dev/null ||
      skip "this machine allows no private mount namespace to this user (unshare --map-root-user -m)"
    printf 'APT::Sandbox::User "root";\n' >"$tmp/apt.conf"
    APT_CONFIG=$tmp/apt.conf unshare --map-root-user --mount --propagation private -- "$0" --inside "$top" "$tmp"
  fi
  exit
fi
top=$2
tmp=$3

# The binary-package entries alone: files of source entries left out, deb-src lines and stanzas dropped.
mkdir -p "$tmp/sources.list.d" "$tmp/lists/partial" "$tmp/apt-cache/archives/partial" "$tmp/cache"
for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  case $f in
    *.list) sed '/^[[:space:]]*deb-src[[:space:]]/d' "$f" >"$tmp/sources.list.d/${f##*/}" ;;
    *.sources) awk 'BEGIN { RS = ""; ORS = "\n\n" } { if ($0 ~ /(^|\n)[Tt]ypes:[^\n]*(^|[ \t])deb([ \t]|\n|$)/) {
                     gsub(/deb-src/, ""); print } }' "$f" >"$tmp/sources.list.d/${f##*/}" ;;
  esac
done
rm -f "$tmp/sources.list.d/veldmoor-sources.sources"
mount --bind "$tmp/sources.list.d" /etc/apt/sources.list.d
if [ -f /etc/apt/sources.list ]; then
  sed '/^[[:space:]]*deb-src[[:space:]]/d' /etc/apt/sources.list >"$tmp/sources.list"
  mount --bind "$tmp/sources.list" /etc/apt/sources.list
fi
mount --bind "$tmp/lists" /var/lib/apt/lists
mount --bind "$tmp/apt-cache" /var/cache/apt

export VELDMOOR_WEB_CACHE=$tmp/cache VELDMOOR_APT_LOG=$tmp/apt.log VELDMOOR_JOBS=2
status=0
"$top/scripts/web/build_libs.sh" --headless-only >"$tmp/out" 2>&1 || status=$?
cat "$tmp/out"
if [ "$status" -ne 0 ]; then
  if grep -qsE 'Temporary failure resolving|Could not connect|Could not resolve|Network is unreachable' "$tmp/apt.log"; then
    skip "the Debian archive named in the apt sources cannot be reached"
  fi
  echo "FAILED: the library build ended with exit $status; apt's log:"
  tail -n 20 "$tmp/apt.log" 2>/dev/null || true
  exit 1
fi
prefix=$(tail -n 1 "$tmp/out")
problems=()
grep -qs '^Types: deb-src' /etc/apt/sources.list.d/veldmoor-sources.sources || problems+=("no source entry was added")
case $prefix in "$tmp/cache/"*) ;; *) problems+=("the last line is not a prefix in the empty cache: '$prefix'") ;; esac
[ "$(stat -c %a "$tmp/cache/downloads")" = 700 ] || problems+=("the downloads folder is $(stat -c %a "$tmp/cache/downloads"), not 700")
grep -qs planted "$tmp/cache/downloads"/zlib_*.dsc && problems+=("the planted .dsc was used")
for f in .complete lib/libz.a lib/libpugixml.a include/zlib.h include/pugixml.hpp; do
  [ -e "$prefix/$f" ] || problems+=("$f is missing from the prefix")
done
if [ ${#problems[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${problems[@]}"
  exit 1
fi
echo "passed: the source entry derived and added, the lists fetched, the libraries built into $prefix"
