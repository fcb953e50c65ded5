#!/usr/bin/env bash
# Installs what is missing, builds, and starts Veldmoor in a window. Without a display it runs the
# bundled demo script headless and writes its screenshots to a folder that it names.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/runner/veldmoor "$@"
fi
shots="$PWD/build/demo-screenshots"
mkdir -p "$shots"
echo "No display found: running the demo script headless, screenshots in $shots"
cd "$shots"
exec "$OLDPWD/build/runner/veldmoor" --headless --script "$OLDPWD/runner/demo.script" --data "$shots/data" "$@"
