# Sourced first by every script of ours: stops at the first failing command and says which one it
# was, in which script and on which line, and where its output went. A step that sends its output to a
# log sets step_log to that file (or runs through `logged`), so the message can point at it.
step_log=""

veldmoor_failed() {  # status, command, file, line
  local where=${3#"$PWD/"}
  echo "${where}:$4: '$2' failed (exit $1)${step_log:+; its log: $step_log}" >&2
}
# Also for a subshell that must stop at its own first failure while its caller goes on.
fail_loudly_on() {
  set -eEuo pipefail
  trap 'veldmoor_failed "$?" "$BASH_COMMAND" "${BASH_SOURCE[0]}" "$LINENO"' ERR
}
fail_loudly_on

# Runs a command with its output appended to LOG; when it fails, prints the end of the log.
logged() {  # log, command...
  local log=$1 status=0
  shift
  "$@" >>"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "'$*' failed (exit $status); the end of $log:" >&2
    tail -n 30 "$log" | sed 's/^/  | /' >&2
  fi
  return "$status"
}
