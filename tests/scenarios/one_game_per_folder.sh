#!/bin/sh
# Two copies of the game on one data folder. One waits on its script while the other starts: the
# other is refused at once with its reason and exit status 1. Then two start together, each granting
# 150 rewards: every run that ends normally keeps all its hints, whatever the order. The same for five
# copies on a lock file they may only read; a folder or a link at its name refuses the start.
# Usage: one_game_per_folder.sh VELDMOOR
set -u
veldmoor=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
fail() { echo "one game per folder: $*"; exit 1; }

rewards() {  # a script granting $1 rewarded videos (2 hints each)
    echo "wait 3"
    i=0
    while [ "$i" -lt "$1" ]; do echo "host successVideo"; echo "frames 1"; i=$((i + 1)); done
}
hints() { sed -n 's/^totalHint=//p' "$1/veldmoor.store"; }
rewards 150 > "$d/rewards.script"

# A copy that holds the folder while it waits for its script on a pipe.
mkfifo "$d/feed"
"$veldmoor" --headless --script - --data "$d/held" < "$d/feed" > /dev/null 2> "$d/held.err" &
held=$!
exec 3> "$d/feed"
# Looked for in the kernel's table of locks: trying the lock here could make the first copy find it taken.
locked() {
    [ -e "$1" ] || return 1
    grep -q ":$(stat -c %i "$1") " /proc/locks
}
tries=0
while ! locked "$d/held/veldmoor.lock"; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the first copy never took the lock"
    sleep 0.05
done
"$veldmoor" --headless --script "$d/rewards.script" --data "$d/held" > "$d/second.out" 2> "$d/second.err"
status=$?
[ "$status" -eq 1 ] || fail "the second copy exited $status, expected 1"
grep -qx "veldmoor: Veldmoor is already running with this data folder" "$d/second.err" ||
    fail "the second copy said: $(head -c 200 "$d/second.err")"
[ ! -s "$d/second.out" ] || fail "the second copy played"
cat "$d/rewards.script" >&3
exec 3>&-
wait "$held" || fail "the first copy failed"
[ "$(hints "$d/held")" = 303 ] || fail "the first copy kept $(hints "$d/held") hints, expected 303"

# Two started together: each that ran kept its 300 hints.
"$veldmoor" --headless --script "$d/rewards.script" --data "$d/race" > /dev/null 2> "$d/a.err" &
a=$!
"$veldmoor" --headless --script "$d/rewards.script" --data "$d/race" > /dev/null 2> "$d/b.err" &
b=$!
ran=0
for pid in $a $b; do
    wait "$pid"
    case $? in
        0) ran=$((ran + 1)) ;;
        1) ;;
        *) fail "a racing copy failed" ;;
    esac
done
expected=$((3 + 300 * ran))
[ "$(hints "$d/race")" = "$expected" ] || fail "$ran copies ran and kept $(hints "$d/race") hints, expected $expected"

# A lock file this account may only read (what a run as root leaves; when this runs as root, the
# copies run as nobody): five started together still take turns, and every one that ran kept its
# hints. Then a folder and a link at the lock file's name: the start is refused, nothing played.
as=""
mode=0444
if [ "$(id -u)" = 0 ]; then
    as="setpriv --reuid=65534 --regid=65534 --clear-groups"
    mode=0644
fi
chmod 755 "$d"
mkdir -m 777 "$d/shared"
: > "$d/shared/veldmoor.lock"
chmod "$mode" "$d/shared/veldmoor.lock"
pids=""
for i in 1 2 3 4 5; do
    $as "$veldmoor" --headless --script "$d/rewards.script" --data "$d/shared" > /dev/null 2> "$d/shared.$i.err" &
    pids="$pids $!"
done
ran=0
for pid in $pids; do
    wait "$pid"
    case $? in
        0) ran=$((ran + 1)) ;;
        1) ;;
        *) fail "a copy on the read-only lock file failed" ;;
    esac
done
[ "$ran" -ge 1 ] || fail "no copy ran on the read-only lock file"
expected=$((3 + 300 * ran))
[ "$(hints "$d/shared")" = "$expected" ] ||
    fail "on a read-only lock file $ran copies ran and kept $(hints "$d/shared") hints, expected $expected"
! grep -q "without it" "$d"/shared.*.err || fail "a copy played on without the lock"

mkdir -p "$d/folder/veldmoor.lock" "$d/link"
ln -s "$d/nowhere" "$d/link/veldmoor.lock"
for data in folder link; do
    "$veldmoor" --headless --script "$d/rewards.script" --data "$d/$data" > "$d/$data.out" 2> "$d/$data.err"
    status=$?
    [ "$status" -eq 1 ] || fail "a $data at the lock file's name: exit $status, expected 1"
    grep -q "veldmoor.lock is not a lock file" "$d/$data.err" || fail "a $data at the lock file's name: $(head -c 200 "$d/$data.err")"
    [ ! -s "$d/$data.out" ] || fail "a $data at the lock file's name: the game played"
done
[ ! -e "$d/nowhere" ] || fail "the link's target was made"
echo "one game per data folder: the second copy refused, no hint lost"
