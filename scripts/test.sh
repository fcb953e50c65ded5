#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: in a normal build, in a Clang build (whose
# own asset pack must match the same checked-in digest), and built with AddressSanitizer and
# UndefinedBehaviorSanitizer (and the host-callback tests under ThreadSanitizer), then the
# WebAssembly build: its runner under node against the native one, and the page in chromium.
# Warnings are errors in all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --web
# The WebAssembly libraries build (once; cached outside the tree) while the native suites run.
mkdir -p build
scripts/web/build_libs.sh >build/web-libs.log 2>&1 &
web_libs=$!

jobs=$(nproc)
run_suite() {  # build-dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}

echo "== normal build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDMOOR_WERROR=ON

echo "== Clang build (Release, without the JVM library) =="
run_suite build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELDMOOR_WERROR=ON -DVELDMOOR_BUILD_JNI=OFF -DVELDMOOR_BUILD_BENCH=OFF

echo "== ThreadSanitizer build of the tests whose work crosses threads =="
tsan_tests=(game_host_callbacks_test engine_director_test engine_dispatch_test engine_picture_preparation_test engine_jobs_test)
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDMOOR_SANITIZE=thread -DVELDMOOR_WERROR=ON \
  -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_BUILD_SDL=OFF -DVELDMOOR_BUILD_JNI=OFF \
  -DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets" >/dev/null
cmake --build build-tsan -j "$jobs" --target "${tsan_tests[@]}"
for t in "${tsan_tests[@]}"; do
  TSAN_OPTIONS=halt_on_error=1 "build-tsan/tests/$t" --gtest_brief=1
done

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDMOOR_SANITIZE=address,undefined -DVELDMOOR_WERROR=ON \
  -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets"

echo "== WebAssembly build: the runner under node, the page in chromium =="
web_start=$(date +%s)
wait "$web_libs" || { echo "the WebAssembly libraries did not build:"; tail -n 40 build/web-libs.log; exit 1; }
scripts/web.sh --build-only
scripts/web/compare_node.sh build/runner/veldmoor build-web/runner/veldmoor.js build/assets
(cd tests/web && npm ci --no-fund --no-audit >/dev/null && npm test)
echo "web part: $(( $(date +%s) - web_start )) s"
