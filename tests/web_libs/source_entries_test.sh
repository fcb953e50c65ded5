#!/usr/bin/env bash
# The source entries derived from apt's binary entries, one-line and deb822 forms: each case's
# sources are laid out in a folder of its own, the derived entries must be the expected ones, and
# apt must read the sources with them added (a keyring differing from the binary entry's makes
# apt refuse every source). @C@ stands for this release's codename.
#   source_entries_test.sh SOURCE_DIR
set -euo pipefail
top=$1
. "$top/scripts/lib/apt_sources.sh"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "SKIPPED: /etc/os-release names no codename"; exit 77; }
command -v apt-get >/dev/null || { echo "SKIPPED: no apt-get here"; exit 77; }
key=/usr/share/keyrings/debian-archive-keyring.gpg

# name | sources.list | sources.list.d/debian.sources | the derived entries (URIS|SUITES|COMPONENTS|KEYRING)
cases=(
  "one-line, keyring among other options, comment after|deb [arch=amd64 signed-by=$key] http://deb.example/debian @C@ main contrib # local
||http://deb.example/debian|@C@|main contrib|$key"
  "one-line without options; a source line and another release left out|deb http://deb.example/debian @C@ main
deb-src http://deb.example/debian @C@ main
deb http://other.example/ stable main
deb http://deb.example/debian-security @C@-security main||http://deb.example/debian|@C@|main|
http://deb.example/debian-security|@C@-security|main|"
  "deb822, two stanzas, a comment and a disabled one||# the archive
Types: deb
URIs: http://deb.example/debian
Suites: @C@ @C@-updates
Components: main
Signed-By: $key

Types: deb
Enabled: no
URIs: http://off.example/debian
Suites: @C@
Components: main
|http://deb.example/debian|@C@ @C@-updates|main|$key"
  "deb822 source stanza only: nothing to derive||Types: deb-src
URIs: http://deb.example/debian
Suites: @C@
Components: main
|"
)

tmp=$(mktemp -d "${TMPDIR:-/tmp}/veldmoor-sources-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failed=0
for c in "${cases[@]}"; do
  c=${c//@C@/$codename}
  name=${c%%|*}; rest=${c#*|}
  list=${rest%%|*}; rest=${rest#*|}
  deb822=${rest%%|*}; expected=${rest#*|}
  dir=$tmp/${name//[^a-z0-9]/_}
  mkdir -p "$dir/sources.list.d"
  [ -z "$list" ] || printf '%s\n' "$list" >"$dir/sources.list"
  [ -z "$deb822" ] || printf '%s\n' "$deb822" >"$dir/sources.list.d/debian.sources"
  got=$(VELDMOOR_APT_ETC=$dir; apt_etc=$dir; apt_binary_entries)
  if [ "$got" != "$expected" ]; then
    printf 'FAILED %s: derived\n%s\nexpected\n%s\n' "$name" "$got" "$expected"
    failed=1
    continue
  fi
  [ -n "$got" ] || { echo "ok: $name"; continue; }
  printf '%s\n' "$got" | deb_src_stanzas >"$dir/sources.list.d/veldmoor-sources.sources"
  if ! (apt_etc=$dir; apt_reads_sources); then
    echo "FAILED $name: apt does not read the sources with the derived entries:"
    cat "$dir/sources.list.d/veldmoor-sources.sources"
    failed=1
    continue
  fi
  echo "ok: $name"
done
exit "$failed"
