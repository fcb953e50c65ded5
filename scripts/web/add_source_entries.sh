#!/usr/bin/env bash
# Makes Debian's source packages reachable: for every binary-package entry the machine's apt sources
# already list, adds the matching source entry (same archive, suites and components), then updates the
# lists. Nothing is added when source entries are already there; the lists are updated all the same
# (the browser build calls this when apt knows no source package). As root only.
. "$(dirname "$0")/../lib/fail_loudly.sh"
. "$(dirname "$0")/../lib/apt_install.sh"
. "$(dirname "$0")/../lib/apt_sources.sh"

target=$apt_etc/sources.list.d/veldmoor-sources.sources
if [ "$(id -u)" -ne 0 ]; then
  echo "web: apt knows no source packages; the browser build needs Debian's. Run:" >&2
  echo "  sudo scripts/web/add_source_entries.sh" >&2
  exit 1
fi
if [ -f "$target" ] || grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' \
    "$apt_etc/sources.list" "$apt_etc"/sources.list.d/*.list "$apt_etc"/sources.list.d/*.sources; then
  apt_update
  exit 0
fi

# Only entries of this Debian release carry the libraries' sources; third-party archives are left out.
entries=$(apt_binary_entries)
if [ -z "$entries" ]; then
  echo "web: no Debian archive found in the apt sources to derive a source entry from" >&2
  exit 1
fi

printf '%s\n' "$entries" | deb_src_stanzas >"$target.tmp"
mv "$target.tmp" "$target"
# An entry apt refuses would stop every later apt command: it goes again at once.
if ! apt_reads_sources; then
  rm -f "$target"
  echo "web: apt refused the source entries derived from its sources; nothing was added" >&2
  exit 1
fi
echo "web: added source entries to apt's sources in $target" >&2
apt_update
