#!/bin/sh
# The X server goes away under a running game: the game ends at once with exit status 3 and one line
# saying so (not 1, which means no folder for the saved settings). Skipped (77) without Xvfb.
# Usage: display_lost.sh VELDMOOR
set -u
veldmoor=$1
command -v Xvfb > /dev/null || { echo "no Xvfb: skipped"; exit 77; }
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
server=""
fail() { [ -z "$server" ] || kill "$server" 2> /dev/null; echo "display lost: $*"; exit 1; }
. "$(dirname "$0")/xvfb.sh"
start_xvfb "$d" 1280x800
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$veldmoor" --data "$d/data" > /dev/null 2> "$d/err" &
game=$!
# Killed once the game has its window: by then it has saved its first settings.
tries=0
until [ -s "$d/data/veldmoor.store" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { kill "$game" "$server"; fail "the game did not start"; }
    sleep 0.05
done
sleep 0.5
kill "$server"
wait "$server"
wait "$game"
status=$?
[ "$status" -eq 3 ] || fail "the game exited $status, expected 3; it said: $(head -c 300 "$d/err")"
grep -q "^veldmoor: the display was lost" "$d/err" || fail "it did not say why: $(head -c 300 "$d/err")"
echo "display lost: exit status 3"
