#!/usr/bin/env bash
# Plays a newcomer on a new machine: makes a new root of this machine's Debian release (or of another,
# --release) from the archive its apt sources name (the minimal set, git and ca-certificates; no source entries, no caches of
# this machine), clones this checkout's committed state into it, and runs the README's commands there,
# one after the other, each timed, each with its own log. Takes long (the whole suite included); not
# run by the suite. As root (it mounts /proc, /sys and /dev in the new root, in a mount namespace of its
# own, and unmounts them after).
#
#   scripts/fresh_root_check.sh [--release CODENAME] [--root DIR] [--keep] [COMMAND...]
#     --release CODENAME  the Debian release of the new root (default: this machine's), from the same
#                  archives and components, its suites named as this machine's are (CODENAME,
#                  CODENAME-updates, CODENAME-security)
#     --root DIR   where the new root goes (default build-fresh-root/CODENAME/root); a root already there is reused
#     --keep       leave the root in place afterwards (it is removed otherwise)
#     COMMAND      what to run in the clone (default: scripts/play.sh, scripts/test.sh,
#                  "scripts/web.sh --build-only"). VELDMOOR_JOBS is passed on.
. "$(dirname "$0")/lib/fail_loudly.sh"
. "$(dirname "$0")/lib/apt_install.sh"
. "$(dirname "$0")/lib/apt_sources.sh"
cd "$(dirname "$0")/.."

out=$PWD/build-fresh-root
root=""
release=""
keep=no
commands=()
while [ $# -gt 0 ]; do
  case $1 in
    --release) release=$2; shift ;;
    --root) root=$(realpath -m "$2"); shift ;;
    --keep) keep=yes ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) commands+=("$1") ;;
  esac
  shift
done
[ ${#commands[@]} -gt 0 ] || commands=(scripts/play.sh scripts/test.sh "scripts/web.sh --build-only")
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh root: run as root (it makes a root file system and mounts /proc, /sys and /dev in it)" >&2
  exit 1
fi
apt_require mmdebstrap

machine_codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
codename=${release:-$machine_codename}
case $codename in
  ''|*[!a-z0-9]*) echo "fresh root: not a release's codename: '$codename'" >&2; exit 2 ;;
esac
# Each release's root and logs in a folder of its own: build-fresh-root/CODENAME/{root,logs}.
out=$out/$codename
[ -n "$root" ] || root=$out/root
mkdir -p "$out/logs"
# The archive of the release as the machine's apt sources name its own: one line per entry and
# suite, the machine's codename in each suite's name replaced by the release's.
mirrors=()
while IFS='|' read -r uris suites comps keyring; do
  for u in $uris; do
    for s in $suites; do mirrors+=("deb ${keyring:+[signed-by=$keyring] }$u $codename${s#"$machine_codename"} $comps"); done
  done
done < <(apt_binary_entries)
[ ${#mirrors[@]} -gt 0 ] || { echo "fresh root: no entry of $codename in the apt sources" >&2; exit 1; }

if [ ! -x "$root/bin/bash" ]; then
  echo "fresh root: making a new $codename root in $root (log: $out/logs/mmdebstrap.log)"
  rm -rf "$root"
  step_log=$out/logs/mmdebstrap.log
  logged "$step_log" mmdebstrap --variant=minbase --include=git,ca-certificates \
    "$codename" "$root" "${mirrors[@]}"
  step_log=""
fi
# The machine's own network trust goes in, as its resolv.conf does: certificates added locally (of a
# proxy that the machine reaches the outside through, say), which npm's fetch needs there too.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  logged "$out/logs/ca-certificates.log" chroot "$root" update-ca-certificates
fi

# A clone already there (of an earlier run, with its builds) moves to this commit, as a pull would.
if [ ! -d "$root/root/veldmoor/.git" ]; then
  git clone -q --no-local --no-hardlinks "$PWD" "$root/root/veldmoor"
fi
git -C "$root/root/veldmoor" fetch -q "$PWD" HEAD
git -C "$root/root/veldmoor" checkout -q --detach FETCH_HEAD

# The commands run in a mount namespace of this script's own: its mounts go with it, and are
# unmounted on the way out all the same.
run_in_root() {  # command line
  unshare --mount --propagation private -- bash -c '
    set -eu
    root=$1; shift
    trap "umount -R \"$root\" 2>/dev/null || true" EXIT
    # The root a mount of its own, as on a machine: a private mount namespace needs one at /.
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    # The kernel settings and sysfs seen read-only: a package script in the root changes nothing
    # of the machine.
    mount --bind "$root/proc/sys" "$root/proc/sys"
    mount -o remount,bind,ro "$root/proc/sys"
    mount -t sysfs -o ro sysfs "$root/sys"
    # A /dev of its own, with new device nodes: a package script that changes one (its owner, its
    # mode) changes the root'"'"'s copy, never the machine'"'"'s /dev/null.
    mount -t tmpfs -o mode=0755,nosuid,size=16m tmpfs "$root/dev"
    for node in null:1:3 zero:1:5 full:1:7 random:1:8 urandom:1:9 tty:5:0; do
      IFS=: read -r name major minor <<<"$node"
      mknod -m 666 "$root/dev/$name" c "$major" "$minor"
    done
    mkdir -m 755 "$root/dev/pts"
    mkdir -m 1777 "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    ln -s /proc/self/fd "$root/dev/fd"
    ln -s /proc/self/fd/0 "$root/dev/stdin"
    ln -s /proc/self/fd/1 "$root/dev/stdout"
    ln -s /proc/self/fd/2 "$root/dev/stderr"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      ${VELDMOOR_JOBS:+VELDMOOR_JOBS=$VELDMOOR_JOBS} /bin/bash -c "cd /root/veldmoor && $*"
  ' run_in_root "$root" "$@"
}

results=()
status=0
for c in "${commands[@]}"; do
  log=$out/logs/$(echo "$c" | tr -c 'a-zA-Z0-9.\n-' '_' | sed 's/^scripts_//').log
  echo "fresh root: $c (log: $log)"
  start=$(date +%s)
  rc=0
  run_in_root "$c" >"$log" 2>&1 || rc=$?
  took=$(( $(date +%s) - start ))
  verdict=passed
  [ "$rc" -eq 0 ] || { verdict="FAILED (exit $rc)"; status=1; tail -n 20 "$log" | sed 's/^/  | /'; }
  results+=("$(printf '%-32s %-18s %5d s  %s' "$c" "$verdict" "$took" "$log")")
done

echo "fresh root: $codename from ${mirrors[0]#deb }, commit $(git rev-parse --short HEAD)"
printf '  %s\n' "${results[@]}"
[ "$keep" = yes ] || rm -rf "$root"
exit "$status"
