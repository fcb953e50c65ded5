#!/usr/bin/env bash
# Makes Debian's source packages reachable: for every binary-package entry the machine's apt sources
# already list, adds the matching source entry (same archive, suites and components), then updates the
# lists. Nothing is added when source entries are already there.
set -euo pipefail

target=/etc/apt/sources.list.d/veldmoor-sources.sources
if [ -f "$target" ] || grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
  exit 0
fi

entries=$(
  {
    # One-line form: "deb [options] URI suite components..."
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+(.+)$/\2|\3|\4|/p' "$f"
    done
    # deb822 form: stanzas of "Field: value" lines separated by blank lines.
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'function out() { if (types ~ /(^| )deb( |$)/ && enabled != "no") print uris "|" suites "|" comps "|" keyring;
                            types = uris = suites = comps = keyring = enabled = "" }
           /^[[:space:]]*#/ { next }
           /^[[:space:]]*$/ { out(); next }
           { key = tolower($1); sub(/^[^:]*:[[:space:]]*/, "");
             if (key == "types:") types = $0; else if (key == "uris:") uris = $0;
             else if (key == "suites:") suites = $0; else if (key == "components:") comps = $0;
             else if (key == "signed-by:") keyring = $0; else if (key == "enabled:") enabled = tolower($0) }
           END { out() }' "$f"
    done
  }
)
# Only entries of this Debian release (suites named after its codename) carry the libraries' sources;
# third-party archives are left out.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
entries=$(printf '%s\n' "$entries" | awk -F'|' -v c="$codename" \
  'c != "" { n = split($2, s, " "); for (i = 1; i <= n; i++) if (s[i] == c || index(s[i], c "-") == 1) { print; next } }')
if [ -z "$entries" ]; then
  echo "web: no Debian archive found in the apt sources to derive a source entry from" >&2
  exit 1
fi

{
  printf '%s\n' "$entries" | while IFS='|' read -r uris suites comps keyring; do
    echo "Types: deb-src"
    echo "URIs: $uris"
    echo "Suites: $suites"
    echo "Components: $comps"
    [ -n "$keyring" ] && echo "Signed-By: $keyring"
    echo
  done
} > "$target.tmp"
mv "$target.tmp" "$target"
echo "web: added source entries in $target"
apt-get update -qq
