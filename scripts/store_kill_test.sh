#!/usr/bin/env bash
# Kills a process that flushes the key-value store KILLS times (default 1000) at random moments and
# checks that nothing it had saved is lost. Usage: scripts/store_kill_test.sh [KILLS] [SEED]
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh
kills=${1:-1000}
seed=${2:-1}
dir=build-store-kill
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDMOOR_BUILD_SDL=OFF -DVELDMOOR_BUILD_JNI=OFF \
  -DVELDMOOR_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${VELDMOOR_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}" --target store_kill
"$dir/tests/store_kill/store_kill" --kills "$kills" --seed "$seed"
