#!/usr/bin/env bash
# The page's scripts (web/page/*.js) through TypeScript's checker and ESLint, both pinned in
# tests/web's package.json and lock. Prints "page check: N passed, N failed" (one check each) and
# fails when either finds something.
set -uo pipefail
cd "$(dirname "$0")/../.."
tools=tests/web/node_modules/.bin
[ -x "$tools/tsc" ] && [ -x "$tools/eslint" ] || (cd tests/web && npm ci --no-fund --no-audit >/dev/null) || exit 1
passed=0 failed=0
check() {  # name, command...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "$name: clean"; else failed=$((failed + 1)); echo "$name: FAILED"; fi
}
check "type check (tsc --checkJs)" "$tools/tsc" -p tests/web/tsconfig.page.json
check "lint (eslint)" "$tools/eslint" -c tests/web/eslint.config.mjs 'web/page/*.js'
echo "page check: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
