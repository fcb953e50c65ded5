# Sourced by the render tests that need an X server of their own: start_xvfb FOLDER WxH starts Xvfb
# on a display it picks itself (-displayfd, so tests that run side by side never meet), sets `server`
# to its process and `display` to ":N", or calls the test's `fail` when it does not come up.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "$2x24" -nolisten tcp 3> "$1/display" 2> /dev/null &
    server=$!
    tries=0
    until [ -s "$1/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || fail "Xvfb did not start"
        sleep 0.05
    done
    display=":$(cat "$1/display")"
}
