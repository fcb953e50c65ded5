# Sourced by the scripts that install Debian packages. apt's own output goes to a log; the terminal
# gets one line per step. Our scripts take turns through one lock file, and apt and dpkg wait for a
# lock that any other installer holds instead of failing at once.
apt_log=${VELDMOOR_APT_LOG:-${TMPDIR:-/tmp}/veldmoor-apt.log}
apt_wait=(-o DPkg::Lock::Timeout=600)

# Updates the package lists. DPkg::Lock::Timeout covers dpkg's lock; the lists' own lock is waited
# for here, for as long (another apt-get update may hold it).
apt_update() {
  local tries=0 status
  echo "apt: updating the package lists (log: $apt_log)" >&2
  step_log=$apt_log
  while :; do
    status=0
    apt-get "${apt_wait[@]}" update >>"$apt_log" 2>&1 || status=$?
    [ "$status" -ne 0 ] && tail -n 3 "$apt_log" | grep -q 'Could not get lock' && [ $((tries += 1)) -lt 60 ] || break
    sleep 10
  done
  if [ "$status" -ne 0 ]; then
    echo "apt-get update failed (exit $status); the end of $apt_log:" >&2
    tail -n 30 "$apt_log" | sed 's/^/  | /' >&2
  fi
  return "$status"
}

# Updates the package lists, then installs PACKAGE... (without recommends). As root only.
apt_install() {  # package...
  export DEBIAN_FRONTEND=noninteractive
  step_log=$apt_log
  mkdir -p /run/lock
  (
    flock -w 1200 8 || { echo "apt: another of our installs held /run/lock/veldmoor-apt.lock for 20 min" >&2; exit 1; }
    apt_update
    echo "apt: installing $# package$([ $# -eq 1 ] || echo s): $* (log: $apt_log)" >&2
    logged "$apt_log" apt-get "${apt_wait[@]}" install -y --no-install-recommends "$@"
  ) 8>/run/lock/veldmoor-apt.lock
  step_log=""
}

# dpkg's state of a package: installed, unpacked, half-configured, ..., or not-installed (also for
# a name dpkg has never seen).
apt_state() {  # package
  local state
  state=$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null || true)
  echo "${state:-not-installed}"
}

# Packages of the list that are not installed, one a line: none of their files there, or their
# configuration files alone. One unpacked, half-installed or half-configured is there: it is
# finished (apt_unfinished), not installed again.
apt_missing() {  # package...
  local p
  for p in "$@"; do
    case $(apt_state "$p") in not-installed|config-files) echo "$p" ;; esac
  done
  return 0
}

# Packages of the list that are there but not configured (an install that was cut short).
apt_unfinished() {  # package...
  local p
  for p in "$@"; do
    case $(apt_state "$p") in installed|not-installed|config-files) ;; *) echo "$p" ;; esac
  done
  return 0
}

# Installs what is missing and finishes what was cut short (apt configures a package that is there
# but unconfigured as it installs) as root; otherwise prints root's command, with sudo, and fails.
apt_require() {  # package...
  local missing unfinished
  mapfile -t missing < <(apt_missing "$@")
  mapfile -t unfinished < <(apt_unfinished "$@")
  [ ${#missing[@]} -eq 0 ] && [ ${#unfinished[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt_install "${missing[@]}" "${unfinished[@]}"
    return 0
  fi
  [ ${#missing[@]} -eq 0 ] || echo "Missing Debian packages: ${missing[*]}." >&2
  [ ${#unfinished[@]} -eq 0 ] || echo "Debian packages installed but not configured (an install cut short): ${unfinished[*]}." >&2
  echo "Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}${missing[*]:+${unfinished[*]:+ }}${unfinished[*]}" >&2
  exit 1
}
