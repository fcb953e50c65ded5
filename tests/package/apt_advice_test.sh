#!/usr/bin/env bash
# The scripts' advice about Debian packages, to a user who is not root: a package that is installed
# is not named; one unpacked or half-configured (an install cut short) is named as such, not as
# missing; one absent, or with its configuration files alone, is missing; and the command printed is
# root's own install command with sudo. dpkg's answers come from a table (a stand-in dpkg-query on
# PATH), so every state can be shown. Usage: apt_advice_test.sh SOURCE_DIR
set -u
top=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "apt advice: $*"; exit 1; }

mkdir "$d/bin"
cat >"$d/states" <<'STATES'
done-pkg installed
cut-pkg half-configured
unpacked-pkg unpacked
removed-pkg config-files
STATES
cat >"$d/bin/dpkg-query" <<STUB
#!/bin/sh
# dpkg-query -W -f=FORMAT NAME: the state from the table; an unknown name, dpkg's own failure.
for name; do :; done
state=\$(awk -v n="\$name" '\$1 == n { print \$2 }' "$d/states")
[ -n "\$state" ] || { echo "dpkg-query: no packages found matching \$name" >&2; exit 1; }
printf '%s' "\$state"
STUB
printf '#!/bin/sh\necho 1000\n' >"$d/bin/id"
chmod +x "$d/bin/dpkg-query" "$d/bin/id"

advice() {  # package... -> what apt_require says, and its exit status on the last line
  PATH="$d/bin:$PATH" bash -c '. "$1/scripts/lib/fail_loudly.sh"; . "$1/scripts/lib/apt_install.sh"; shift
                               apt_require "$@"' advice "$top" "$@" 2>&1
  echo "exit $?"
}

out=$(advice done-pkg)
[ "$out" = "exit 0" ] || fail "an installed package drew advice: $out"

out=$(advice done-pkg cut-pkg absent-pkg removed-pkg unpacked-pkg)
expected="Missing Debian packages: absent-pkg removed-pkg.
Debian packages installed but not configured (an install cut short): cut-pkg unpacked-pkg.
Run:
  sudo apt-get update && sudo apt-get install -y --no-install-recommends absent-pkg removed-pkg cut-pkg unpacked-pkg
exit 1"
[ "$out" = "$expected" ] || fail "for every state it said:
$out"

out=$(advice cut-pkg)
case $out in
  *Missing*) fail "a package cut short was called missing: $out" ;;
  *"install -y --no-install-recommends cut-pkg"*) ;;
  *) fail "no command for a package cut short: $out" ;;
esac

# Root's command is the one printed, with sudo in front.
root_command=$(sed -n 's/.*logged "$apt_log" apt-get "${apt_wait\[@\]}" \(install -y --no-install-recommends\) "$@".*/\1/p' \
  "$top/scripts/lib/apt_install.sh")
[ "$root_command" = "install -y --no-install-recommends" ] || fail "root's install command is not where it was: '$root_command'"
echo "apt advice: installed, cut short, missing and removed packages each told apart, root's command with sudo"
