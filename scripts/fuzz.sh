#!/usr/bin/env bash
# Fuzzes every entry of tests/fuzz with libFuzzer for SECONDS each (default 600): builds them with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/ (all code instrumented for
# coverage), runs several at once, each over a corpus that starts from its seeds and grows in
# build-fuzz/corpus/NAME, and prints one line per entry:
#   fuzz NAME: execs N cov C crashes K
# Inputs that crashed are kept in build-fuzz/crashes/NAME, the whole output in build-fuzz/logs.
# Exits 1 if any entry crashed. FUZZ_JOBS sets how many run at once (default: half the cores, at
# most 8). Usage: scripts/fuzz.sh [SECONDS]
. "$(dirname "$0")/lib/fail_loudly.sh"
. "$(dirname "$0")/lib/apt_install.sh"
cd "$(dirname "$0")/.."
seconds=${1:-600}
case $seconds in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

scripts/deps.sh >&2
fuzzer_runtime() { find /usr/lib/llvm-*/lib/clang -name 'libclang_rt.fuzzer-x86_64.a' 2>/dev/null | head -n 1; }
if ! command -v clang++ >/dev/null || [ -z "$(fuzzer_runtime)" ]; then
  echo "fuzzing needs clang with libFuzzer (libclang-rt-dev)" >&2
  apt_require clang libclang-rt-dev
fi

cores=${VELDMOOR_JOBS:-$(nproc)}
jobs=${FUZZ_JOBS:-$(( cores / 2 > 8 ? 8 : (cores / 2 < 1 ? 1 : cores / 2) ))}
dir=build-fuzz
assets=()
# The normal build's asset pack, when there is one, saves generating another under the sanitizers.
if [ -f build/assets/manifest.tsv ]; then assets=(-DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets"); fi
mkdir -p "$dir"
# The build says nothing unless it fails; then its last lines go to stderr.
step_log=$dir/build.log
if ! { CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDMOOR_FUZZ=ON \
         -DVELDMOOR_SANITIZE=address,undefined -DVELDMOOR_BUILD_BENCH=OFF -DVELDMOOR_BUILD_JNI=OFF "${assets[@]}" &&
       cmake --build "$dir" -j "$jobs" --target veldmoor_fuzz_entries veldmoor_assets; } >"$dir/build.log" 2>&1; then
  tail -n 30 "$dir/build.log" >&2
  echo "fuzz: the build failed (whole output in $dir/build.log)" >&2
  exit 2
fi
step_log=""

entries=()
for seeds in "$dir"/tests/fuzz/fuzz_*.seeds; do
  name=$(basename "$seeds" .seeds)
  entries+=("${name#fuzz_}")
done
mkdir -p "$dir/logs" "$dir/corpus" "$dir/crashes"

run_entry() {  # name
  local name=$1 corpus="$dir/corpus/$1" crashes="$dir/crashes/$1"
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes"
  while IFS= read -r seed; do
    if [ -n "$seed" ] && [ -f "$seed" ]; then cp -f "$seed" "$corpus/"; fi
  done <"$dir/tests/fuzz/fuzz_$name.seeds"
  # One process per entry; a crash, leak, timeout or out-of-memory input ends it and is kept.
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2560 \
    -print_final_stats=1 -close_fd_mask=1 -artifact_prefix="$crashes/" "$corpus" \
    >"$dir/logs/$name.log" 2>&1 || true
}

for name in "${entries[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  { fail_loudly_on; run_entry "$name"; } &  # a failure in there is named too
done
wait

crashed=0
for name in "${entries[@]}"; do
  log="$dir/logs/$name.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  # The last status line's coverage ("cov: N"), which the final stats do not repeat.
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
  crashes=$(find "$dir/crashes/$name" -type f | wc -l)
  if [ -z "$execs" ]; then crashes=$(( crashes > 0 ? crashes : 1 )); fi  # it died before its stats
  echo "fuzz $name: execs ${execs:-0} cov ${cov:-0} crashes $crashes"
  if [ "$crashes" -gt 0 ]; then crashed=1; fi
done
exit "$crashed"
