#!/bin/sh
# Two copies of the game on one data folder. One waits on its script while the other starts: the
# other is refused at once with its reason and exit status 1. Then two start together, each granting
# 150 rewards: every run that ends normally keeps all its hints, whatever the order.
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
echo "one game per data folder: the second copy refused, no hint lost"
