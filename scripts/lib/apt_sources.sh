# Sourced by the scripts that read the machine's apt sources (in apt_etc: /etc/apt unless
# VELDMOOR_APT_ETC names another folder laid out the same way).
apt_etc=${VELDMOOR_APT_ETC:-/etc/apt}

# The binary-package entries of the apt sources (both the one-line and the deb822 form), one a line:
#   URIS|SUITES|COMPONENTS|SIGNED-BY
# Only entries of this Debian release (a suite named after its codename, or CODENAME-something).
apt_binary_entries() {
  local codename f
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  {
    # One-line form: "deb [options] URI suite components..."; of the options, the keyring is kept
    # (apt refuses a source entry whose keyring differs from its binary entry's).
    for f in "$apt_etc/sources.list" "$apt_etc"/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -nE 's/^[[:space:]]*deb[[:space:]]+(\[([^]]*)\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+)[[:space:]]+([^#]*[^#[:space:]]).*$/\3|\4|\5|\2/p' "$f" |
        awk -F'|' -v OFS='|' '{ k = ""; n = split($4, o, /[[:space:]]+/)
                                for (i = 1; i <= n; i++) if (o[i] ~ /^signed-by=/) k = substr(o[i], 11)
                                $4 = k; print }'
    done
    # deb822 form: stanzas of "Field: value" lines separated by blank lines.
    for f in "$apt_etc"/sources.list.d/*.sources; do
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
  } | awk -F'|' -v c="$codename" \
    'c != "" { n = split($2, s, " "); for (i = 1; i <= n; i++) if (s[i] == c || index(s[i], c "-") == 1) { print; next } }'
}

# The source entries matching binary-package entries (lines of apt_binary_entries on stdin), as
# deb822 stanzas with the same archive, suites, components and keyring.
deb_src_stanzas() {
  local uris suites comps keyring
  while IFS='|' read -r uris suites comps keyring; do
    echo "Types: deb-src"
    echo "URIs: $uris"
    echo "Suites: $suites"
    echo "Components: $comps"
    if [ -n "$keyring" ]; then echo "Signed-By: $keyring"; fi
    echo
  done
}

# Whether apt reads the sources in apt_etc without an error (nothing is fetched).
apt_reads_sources() {
  local lists
  lists=$(mktemp -d "${TMPDIR:-/tmp}/veldmoor-lists-XXXXXX")
  apt-get -o Dir::Etc="$apt_etc" -o Dir::State::Lists="$lists" -o Dir::Cache="$lists" \
    -o Debug::NoLocking=1 indextargets >/dev/null 2>"$lists/errors" || { cat "$lists/errors" >&2; rm -rf "$lists"; return 1; }
  rm -rf "$lists"
}
