#!/usr/bin/env bash
# The WebAssembly build of the headless runner, run under node, must print byte for byte what the
# native runner prints: for runner/demo.script and for every scenario script (with its .args and its
# follow-up runs on the same data folder). Both runs use the same data folder path, asset pack and
# working folder, one after the other. The frames trace's times are measured on the wall clock, so
# its lines are compared without their numbers.
#
#   scripts/web/compare_node.sh NATIVE_VELDMOOR WASM_VELDMOOR_JS ASSET_DIR
. "$(dirname "$0")/../lib/fail_loudly.sh"
cd "$(dirname "$0")/../.."
native=$(realpath "$1")
wasm=$(realpath "$2")
assets=$(realpath "$3")

tmp=$(mktemp -d "${TMPDIR:-/tmp}/veldmoor-node-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

args_of() {  # NAME.script -> the words of NAME.args ('#' starts a comment)
  local f=${1%.script}.args
  [ -f "$f" ] && sed 's/#.*//' "$f" | tr -s ' \t\n' ' '
  return 0
}

# Runs a chain of scripts (a scenario and its follow-ups) with one program; writes all output to $3.
run_chain() {  # which(native|wasm), out-file, script...
  local which=$1 out=$2; shift 2
  rm -rf "$tmp/data" "$tmp/cwd"
  mkdir -p "$tmp/data" "$tmp/cwd"
  : >"$out"
  local s status
  for s in "$@"; do
    local extra
    read -r -a extra <<<"$(args_of "$s")"
    # A scenario may end with a failing exit status on purpose: it is compared, not judged.
    status=0
    if [ "$which" = native ]; then
      (cd "$tmp/cwd" && "$native" --headless --script "$s" --data "$tmp/data" --assets "$assets" "${extra[@]}" \
        >"$out.stdout" 2>"$out.stderr") || status=$?
    else
      (cd "$tmp/cwd" && node --no-experimental-fetch "$wasm" --headless --script "$s" --data "$tmp/data" \
        --assets "$assets" "${extra[@]}" >"$out.stdout" 2>"$out.stderr") || status=$?
    fi
    { echo "== $s: exit $status"; echo "-- stdout"; sed -E 's/^(frame: [0-9]+) .*/\1 (times)/' "$out.stdout"
      echo "-- stderr"; cat "$out.stderr"; } >>"$out"
  done
}

scripts=("$PWD/runner/demo.script")
while IFS= read -r s; do scripts+=("$s"); done < <(find "$PWD/tests/scenarios" -name '*.script' ! -name '*.then*.script' | sort)

passed=0 failed=0
for s in "${scripts[@]}"; do
  chain=("$s")
  n=1
  while :; do
    if [ $n -eq 1 ]; then f=${s%.script}.then.script; else f=${s%.script}.then$n.script; fi
    [ -f "$f" ] || break
    chain+=("$f"); n=$((n + 1))
  done
  run_chain native "$tmp/native.txt" "${chain[@]}"
  run_chain wasm "$tmp/wasm.txt" "${chain[@]}"
  name=${s#"$PWD/"}
  if cmp -s "$tmp/native.txt" "$tmp/wasm.txt"; then
    echo "same bytes: $name"
    passed=$((passed + 1))
  else
    echo "DIFFERENT: $name (native < > WebAssembly)"
    diff "$tmp/native.txt" "$tmp/wasm.txt" | cut -c1-200 | head -n 20 || true
    failed=$((failed + 1))
  fi
done
echo "node comparison: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
