#!/usr/bin/env bash
# Debian's packages on a new machine of a Debian release: makes a new root of RELEASE (default: this
# machine's) with scripts/fresh_root_check.sh, and there builds the packages with dpkg-buildpackage
# and inspects them with that release's lintian (scripts/package.sh), then installs them, plays the
# installed program to the main menu and purges them (scripts/package/install_check.sh). As root.
# Each step's log is in build-fresh-root/RELEASE/logs/.
#   scripts/release_check.sh [--release CODENAME] [--keep]
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ]; do
  case $1 in
    --release) options+=(--release "$2"); shift ;;
    --keep) options+=(--keep) ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "usage: scripts/release_check.sh [--release CODENAME] [--keep]" >&2; exit 2 ;;
  esac
  shift
done
status=0
scripts/fresh_root_check.sh "${options[@]}" scripts/package.sh "scripts/package/install_check.sh build-deb" || status=$?
# The checks' own counts, for the suite's summary.
release=build-fresh-root/$(for ((i = 0; i < ${#options[@]}; i++)); do
  [ "${options[i]}" = --release ] && echo "${options[i + 1]}"; done; true)
[ "$release" != build-fresh-root/ ] || release=build-fresh-root/$(. /etc/os-release && echo "$VERSION_CODENAME")
grep -h -E '^(package|install) checks.*: [0-9]+ passed, [0-9]+ failed$' "$release"/logs/*.log 2>/dev/null || true
exit "$status"
