# Sourced first by every script of ours: stops at the first failing command and says which one it
# was, in which script and on which line, and where its output went. A step that sends its output to a
# log sets step_log to that file (or runs through `logged`), so the message can point at it.
step_log=""

veldmoor_failed() {  # status, command, file, line
  # Said once, by the shell that set the trap: a command substitution or subshell that fails is
  # named by the line that ran it.
  [ "$BASHPID" = "$veldmoor_reporter" ] || return 0
  local where=${3#"$PWD/"} text
  text=$(sed -n "$4{s/^[[:space:]]*//;p;q}" "$3" 2>/dev/null || true)
  echo "${where}:$4: failed (exit $1): ${text:-$2}${step_log:+ (log: $step_log)}" >&2
}
# Also for a subshell that must stop at its own first failure while its caller goes on.
fail_loudly_on() {
  set -eEuo pipefail
  veldmoor_reporter=$BASHPID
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
