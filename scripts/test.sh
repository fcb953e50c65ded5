#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: in a normal build, then Debian's packages
# built and inspected, then in new roots of Debian 12 and 13 built, installed, played and purged (as
# root, where a private mount namespace is allowed), the page's scripts type-checked and linted, in a Clang build (whose own asset pack must match the same checked-in digest),
# and built with AddressSanitizer and UndefinedBehaviorSanitizer (and the host-callback tests under
# ThreadSanitizer), then the WebAssembly build: its runner under node against the native one, and
# the page in the three engines a phone has (chromium, firefox-esr, WebKitGTK), each a suite.
# Warnings are errors in all of them. Each suite's output goes to the terminal and to its log in
# build/test-logs; a failing suite does not stop the others. Ends with a summary of every suite and
# a verdict. VELDMOOR_JOBS sets how many jobs build and test at once (default: every core).
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."
scripts/deps.sh --web
jobs=${VELDMOOR_JOBS:-$(nproc)}
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"
started=$(date +%s)
# The WebAssembly libraries build (once; cached outside the tree) while the native suites run.
scripts/web/build_libs.sh >build/web-libs.log 2>&1 &
web_libs=$!

summary=()
failed_suites=()
last_status=0
total_passed=0 total_failed=0
# Runs a suite's function in a subshell that stops at its first failure, with its output on the
# terminal and in its log, and notes its counts for the summary.
suite() {  # title, short name (the summary's and the log's), function
  local title=$1 name=$2 log=$logs/$2.log fn=$3 start status counts p f s verdict
  echo "== $title =="
  start=$(date +%s)
  trap - ERR
  set +e
  (fail_loudly_on; "$fn") 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  fail_loudly_on
  counts=$(awk -f scripts/lib/test_counts.awk "$log")
  read -r p f s <<<"$counts"
  verdict=passed last_status=0
  if [ "$status" -ne 0 ]; then
    verdict="FAILED (log: $log)"
    failed_suites+=("$name")
    last_status=$status
    [ "$f" -gt 0 ] || f=1  # it stopped before its tests could say
  fi
  total_passed=$((total_passed + p)) total_failed=$((total_failed + f))
  summary+=("$(printf '%-16s %7d %7d %8d %6d s  %s' "$name" "$p" "$f" "$s" $(($(date +%s) - start)) "$verdict")")
  return 0
}
skipped_suite() {  # short name, why: a suite this machine cannot run, which fails nothing
  summary+=("$(printf '%-16s %7s %7s %8s %8s  %s' "$1" - - - - "skipped: $2")")
}
not_run() {  # short name, why
  summary+=("$(printf '%-16s %7s %7s %8s %8s  %s' "$1" - - - - "not run: $2")")
  failed_suites+=("$1")
  total_failed=$((total_failed + 1))
}

ctest_suite() {  # build-dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600)
}
normal() { ctest_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDMOOR_WERROR=ON; }
clang_build() {
  ctest_suite build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVELDMOOR_WERROR=ON -DVELDMOOR_BUILD_JNI=OFF -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_TEST_WEB_LIBS=OFF
}
tsan_tests=(game_host_callbacks_test engine_director_test engine_dispatch_test engine_picture_preparation_test engine_jobs_test)
tsan() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELDMOOR_SANITIZE=thread -DVELDMOOR_WERROR=ON \
    -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_BUILD_SDL=OFF -DVELDMOOR_BUILD_JNI=OFF \
    -DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets" >/dev/null
  cmake --build build-tsan -j "$jobs" --target "${tsan_tests[@]}"
  local t
  for t in "${tsan_tests[@]}"; do
    TSAN_OPTIONS=halt_on_error=1 "build-tsan/tests/$t" --gtest_brief=1
  done
}
asan() {
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DVELDMOOR_SANITIZE=address,undefined -DVELDMOOR_WERROR=ON \
    -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_TEST_WEB_LIBS=OFF -DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets"
}
web_build() {
  if [ "$web_libs_status" -ne 0 ]; then
    echo "the WebAssembly libraries did not build (exit $web_libs_status); the end of build/web-libs.log:"
    tail -n 40 build/web-libs.log
    exit 1
  fi
  VELDMOOR_JOBS=$jobs scripts/web.sh --build-only
}
debian_packages() { scripts/package.sh; }
releases() {
  VELDMOOR_JOBS=$jobs scripts/release_check.sh --release bookworm
  VELDMOOR_JOBS=$jobs scripts/release_check.sh --release trixie
}
node_runner() { scripts/web/compare_node.sh build/runner/veldmoor build-web/runner/veldmoor.js build/assets; }
# The page's tests in each engine a phone has (the first installs the pinned drivers for all three);
# chromium also runs those only Playwright can drive.
browser_chromium() { cd tests/web && npm ci --no-fund --no-audit >/dev/null && npm test; }
browser_firefox() { cd tests/web && npm run --silent test:firefox; }
browser_webkit() { cd tests/web && npm run --silent test:webkit; }
page_check() { scripts/web/check_page.sh; }

suite "normal build" normal normal
suite "Debian packages: built with dpkg-buildpackage, inspected, played" packages debian_packages
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  suite "Debian packages in new roots of Debian 12 and 13: built, lintian, installed, played, purged" releases releases
else
  skipped_suite releases "new roots need root and a private mount namespace (scripts/release_check.sh)"
fi
suite "the page's scripts: TypeScript's type check and ESLint" page-check page_check
suite "Clang build (Release, without the JVM library)" clang clang_build
suite "ThreadSanitizer build of the tests whose work crosses threads" tsan tsan
suite "AddressSanitizer + UndefinedBehaviorSanitizer build" asan-ubsan asan
web_libs_status=0
wait "$web_libs" || web_libs_status=$?
suite "WebAssembly build" web-build web_build
if [ "$last_status" -eq 0 ]; then
  suite "WebAssembly runner under node against the native one" node node_runner
  suite "the page in chromium (playwright-core)" browser-chromium browser_chromium
  suite "the page in firefox-esr (puppeteer-core over WebDriver BiDi)" browser-firefox browser_firefox
  suite "the page in WebKitGTK (WebKitWebDriver, on an Xvfb display)" browser-webkit browser_webkit
else
  not_run node "the WebAssembly build failed"
  for engine in chromium firefox webkit; do not_run "browser-$engine" "the WebAssembly build failed"; done
fi

echo
echo "== summary =="
printf '%-16s %7s %7s %8s %8s\n' suite passed failed skipped time
printf '%s\n' "${summary[@]}"
took=$(($(date +%s) - started))
if [ ${#failed_suites[@]} -eq 0 ]; then
  echo "verdict: every suite passed, in $((took / 60)) min $((took % 60)) s"
else
  echo "verdict: FAILED: $(printf '%s; ' "${failed_suites[@]}")in $((took / 60)) min $((took % 60)) s; each suite's log is in $logs"
fi
echo "$total_passed passed, $total_failed failed"
if [ ${#failed_suites[@]} -ne 0 ]; then exit 1; fi
