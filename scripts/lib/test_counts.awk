# Reads a suite's output and prints "PASSED FAILED SKIPPED", whichever runner printed it: ctest's
# closing lines, GoogleTest's (a program run directly), node's test runner (TAP or its terminal
# reporter) and lines of our own in the form "NAME: N passed, N failed".
/^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/ {
  ctest_total += $NF; ctest_failed += $4; in_not_run = 0; next
}
/^The following tests did not run:/ { in_not_run = 1; next }
in_not_run && /\((Skipped|Disabled)\)[[:space:]]*$/ { ctest_skipped++; next }
in_not_run && !/^[[:space:]]+[0-9]+ - / { in_not_run = 0 }
/^\[  PASSED  \] [0-9]+ tests?\./ { passed += $4; next }
/^\[  FAILED  \] [0-9]+ tests?, listed below:/ { failed += $4; next }
/^\[  SKIPPED \] [0-9]+ tests?, listed below:/ { skipped += $4; next }
/^(# |ℹ )pass [0-9]+$/ { passed += $NF; next }
/^(# |ℹ )fail [0-9]+$/ { failed += $NF; next }
/^(# |ℹ )(skipped|todo) [0-9]+$/ { skipped += $NF; next }
/: [0-9]+ passed, [0-9]+ failed$/ { passed += $(NF - 3); failed += $(NF - 1); next }
END {
  # ctest counts a skipped test among those that did not fail.
  passed += ctest_total - ctest_failed - ctest_skipped; failed += ctest_failed; skipped += ctest_skipped
  print passed + 0, failed + 0, skipped + 0
}
