#!/bin/sh
# The window's settings are state: on a home where an earlier build left window.settings in the data
# folder, the game opens its window at the size that file remembers, and keeps the file from then on
# in $XDG_STATE_HOME/veldmoor (here ~/.local/state/veldmoor), whole, the old one gone.
# Skipped (77) without Xvfb and xwininfo. Usage: window_settings_moved.sh VELDMOOR
set -u
veldmoor=$1
command -v Xvfb > /dev/null && command -v xwininfo > /dev/null || { echo "no Xvfb or xwininfo: skipped"; exit 77; }
d=$(mktemp -d)
server=""
trap '[ -z "$server" ] || kill "$server" 2> /dev/null; rm -rf "$d"' EXIT
fail() { echo "window settings moved: $*"; exit 1; }

. "$(dirname "$0")/xvfb.sh"
start_xvfb "$d" 1280x800

home=$d/home
mkdir -p "$home/.local/share/veldmoor"
older="width 700
height 500
fullscreen 0
fit letterbox
relaxed 1"
printf '%s\n' "$older" > "$home/.local/share/veldmoor/window.settings"
env -u XDG_DATA_HOME -u XDG_STATE_HOME -u WAYLAND_DISPLAY -u VELDMOOR_ASSETS HOME="$home" DISPLAY="$display" \
    SDL_AUDIODRIVER=dummy "$veldmoor" > /dev/null 2> "$d/err" &
game=$!
size=""
tries=0
until [ -n "$size" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 200 ] || { kill "$game"; fail "no window; it said: $(head -c 300 "$d/err")"; }
    sleep 0.05
    size=$(DISPLAY="$display" xwininfo -root -tree 2> /dev/null | awk '/"Veldmoor( \(relaxed[^"]*\))?"/ { print $(NF - 1); exit }')
done
sleep 0.5
kill "$game"
wait "$game"
case $size in 700x500+*) ;; *) fail "the window opened at $size, not the remembered 700x500" ;; esac
moved=$home/.local/state/veldmoor/window.settings
[ -f "$moved" ] || fail "no $moved"
[ ! -e "$home/.local/share/veldmoor/window.settings" ] || fail "the old file is still in the data folder"
grep -qx "width 700" "$moved" && grep -qx "fit letterbox" "$moved" && grep -qx "relaxed 1" "$moved" || fail "the moved file holds: $(cat "$moved")"
[ -f "$home/.local/share/veldmoor/veldmoor.store" ] || fail "the store is not in the data folder"
echo "window settings moved: read from the data folder once, kept in the state folder"
