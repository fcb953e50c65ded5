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

# Packages of the list that are not installed, one a line.
apt_missing() {  # package...
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
  return 0
}

# Installs what is missing as root; otherwise prints the command to run and fails.
apt_require() {  # package...
  local missing
  mapfile -t missing < <(apt_missing "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    apt_install "${missing[@]}"
  else
    echo "Missing Debian packages. Run:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
