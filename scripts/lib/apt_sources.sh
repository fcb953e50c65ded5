# Sourced by the scripts that read the machine's apt sources.

# The binary-package entries of the apt sources (both the one-line and the deb822 form), one a line:
#   URIS|SUITES|COMPONENTS|SIGNED-BY
# Only entries of this Debian release (a suite named after its codename, or CODENAME-something).
apt_binary_entries() {
  local codename f
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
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
  } | awk -F'|' -v c="$codename" \
    'c != "" { n = split($2, s, " "); for (i = 1; i <= n; i++) if (s[i] == c || index(s[i], c "-") == 1) { print; next } }'
}
