#!/bin/sh
# A game started from a desktop's menu has no terminal: a refusal to start (a damaged pack, another
# copy on the data folder) says why in a message box as well as on standard error. The box is looked
# for on an X server of the test's own (a window titled "Veldmoor": the game's own window never
# opens on a refusal); a headless run shows none and ends at once with status 1.
# Skipped (77) without Xvfb and xwininfo. Usage: start_refused_box.sh VELDMOOR
set -u
veldmoor=$1
command -v Xvfb > /dev/null && command -v xwininfo > /dev/null || { echo "no Xvfb or xwininfo: skipped"; exit 77; }
d=$(mktemp -d)
server=""
holder=""
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2> /dev/null
    [ -z "$server" ] || kill "$server" 2> /dev/null
    rm -rf "$d"
}
trap cleanup EXIT
fail() { echo "start refused: $*"; exit 1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$d" 1024x768
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

said_once() { [ "$(wc -l < "$1")" -eq 1 ] && grep -q "^veldmoor: " "$1" && grep -qF "$said" "$1"; }
box_shown() { xwininfo -root -tree 2> /dev/null | grep -q '"Veldmoor"'; }

# refused NAME SAID ARGS...: the desktop run shows a box and says one line holding SAID; the same
# refusal headless shows none, says the same and exits 1.
refused() {
    name=$1 said=$2
    shift 2
    # In a process group of its own: SDL shows an X11 box from a child process, which goes with it.
    setsid "$veldmoor" "$@" > /dev/null 2> "$d/$name.err" &
    game=$!
    tries=0
    until box_shown; do
        tries=$((tries + 1))
        if [ "$tries" -ge 200 ] || ! kill -0 "$game" 2> /dev/null; then
            kill -- "-$game" 2> /dev/null
            fail "$name: no message box; it said: $(head -c 300 "$d/$name.err")"
        fi
        sleep 0.05
    done
    kill -- "-$game"
    wait "$game"
    said_once "$d/$name.err" || fail "$name: it said $(head -c 300 "$d/$name.err")"
    tries=0
    while box_shown; do  # the box went with its program
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || fail "$name: the box outlived its program"
        sleep 0.05
    done
    printf 'wait 1\n' | "$veldmoor" --headless --script - "$@" > /dev/null 2> "$d/$name.headless.err"
    status=$?
    [ "$status" -eq 1 ] || fail "$name: headless, it exited $status, expected 1"
    box_shown && fail "$name: headless, it showed a box"
    said_once "$d/$name.headless.err" || fail "$name: headless, it said $(head -c 300 "$d/$name.headless.err")"
}

mkdir "$d/empty-pack"
refused damaged_pack "$d/empty-pack has no manifest.tsv" --assets "$d/empty-pack" --data "$d/data"

# A copy that holds the data folder while it waits for its script on a pipe.
mkfifo "$d/feed"
"$veldmoor" --headless --script - --data "$d/held" < "$d/feed" > /dev/null 2>&1 &
holder=$!
exec 4> "$d/feed"
tries=0
until [ -e "$d/held/veldmoor.lock" ] && grep -q ":$(stat -c %i "$d/held/veldmoor.lock") " /proc/locks; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || fail "the first copy never took the lock"
    sleep 0.05
done
refused second_copy "Veldmoor is already running with this data folder" --data "$d/held"
exec 4>&-
wait "$holder"
holder=""
echo "start refused: a message box on the desktop, none headless, exit status 1"
