#!/usr/bin/env bash
# Installs what is missing, builds the game (the program and its asset pack, nothing of the tests),
# and starts Veldmoor in a window, the game's log lines in build/play.log (a refusal to start says
# why in a message box too). Without a display it runs the bundled demo script headless: the run's
# output goes to a log, and the script says where the screenshots and the log are.
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${VELDMOOR_JOBS:-$(nproc)}
step_log=$PWD/build/play-build.log
mkdir -p build
echo "Building the game (log: $step_log)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$step_log" 2>&1 ||
  { tail -n 30 "$step_log" >&2; false; }
cmake --build build -j "$jobs" --target veldmoor >>"$step_log" 2>&1 || { tail -n 30 "$step_log" >&2; false; }
step_log=""

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting Veldmoor (its log: $PWD/build/play.log)"
  exec build/runner/veldmoor "$@" >build/play.log 2>&1
fi
shots="$PWD/build/demo-screenshots"
log="$shots/demo.log"
rm -rf "$shots"
mkdir -p "$shots"
echo "No display found: playing the demo script headless"
status=0
(cd "$shots" && "$OLDPWD/build/runner/veldmoor" --headless --script "$OLDPWD/runner/demo.script" --data "$shots/data" "$@") \
  >"$log" 2>&1 || status=$?
echo "The demo's screenshots are in $shots: $(cd "$shots" && ls ./*.png 2>/dev/null | sed 's|^\./||' | tr '\n' ' ')"
echo "Its log: $log"
[ "$status" -eq 0 ] || { echo "The demo ended with exit status $status; the end of its log:" >&2; tail -n 5 "$log" >&2; }
exit "$status"
