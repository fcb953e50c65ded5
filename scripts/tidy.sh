#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy (bugprone-*, performance-*) over the game's and the
# engine's own sources: app/, playarea/, menus/, runner/, engine/ (its core, the headless and SDL
# backends and the test kit). Configures build-tidy/ for its compile commands (nothing is compiled
# but the generated headers), prints every finding and exits 1 if there is any.
# VELDMOOR_JOBS sets how many files run at once (default: half the cores).
# Usage: scripts/tidy.sh
. "$(dirname "$0")/lib/fail_loudly.sh"
. "$(dirname "$0")/lib/apt_install.sh"
cd "$(dirname "$0")/.."

command -v run-clang-tidy >/dev/null || apt_require clang-tidy

jobs=${VELDMOOR_JOBS:-$(( ($(nproc) + 1) / 2 ))}
cmake -S . -B build-tidy -DVELDMOOR_BUILD_TESTS=OFF -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_BUILD_JNI=OFF >/dev/null

log=build-tidy/tidy.log
status=0
run-clang-tidy -p build-tidy -j "$jobs" -quiet '/(app|playarea|menus|runner|engine)/' >"$log" 2>&1 || status=$?
# One line per finding, without the compiler's colours and the repeats of a header's findings.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '(warning|error): ' | sort -u || true)
if [ -n "$findings" ] || [ "$status" -ne 0 ]; then
  [ -n "$findings" ] && echo "$findings"
  echo "tidy: $(printf '%s' "$findings" | grep -c . || true) findings (the whole output: $log)"
  exit 1
fi
echo "tidy: no findings"
