#!/usr/bin/env bash
# Installs what is missing, builds, and starts Veldmoor in a window. Without a display it runs the
# bundled demo script headless and writes its screenshots to a folder that it names.
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=${VELDMOOR_JOBS:-$(nproc)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/runner/veldmoor "$@"
fi
shots="$PWD/build/demo-screenshots"
mkdir -p "$shots"
echo "No display found: running the demo script headless, screenshots in $shots"
(cd "$shots" && "$OLDPWD/build/runner/veldmoor" --headless --script "$OLDPWD/runner/demo.script" --data "$shots/data" "$@")
# Last, so that it is not lost above the demo's log lines.
echo "The demo's screenshots are in $shots: $(cd "$shots" && ls ./*.png 2>/dev/null | sed 's|^\./||' | tr '\n' ' ')"
