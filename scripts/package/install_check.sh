#!/usr/bin/env bash
# Installs the Debian packages that scripts/package/build.sh left in FOLDER with apt (their
# dependencies from the archive), plays the installed program headless as a player would (from
# its menu entry's command, on a new home) to a screenshot of the main menu, then purges both and
# checks that nothing of theirs is left. As root, on a machine of its own (a new root of
# scripts/fresh_root_check.sh): it installs and removes packages. Usage: scripts/package/install_check.sh FOLDER
. "$(dirname "$0")/../lib/fail_loudly.sh"
. "$(dirname "$0")/../lib/apt_install.sh"
[ $# -eq 1 ] || { echo "usage: scripts/package/install_check.sh FOLDER" >&2; exit 2; }
cd "$(dirname "$0")/../.."
[ "$(id -u)" -eq 0 ] || { echo "install check: run as root (it installs and purges the packages)" >&2; exit 1; }
folder=$(realpath "$1")
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
debs=("$folder/veldmoor_${version}_${arch}.deb" "$folder/veldmoor-data_${version}_all.deb")
failed=0 passes=0 failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAILED: $*"; failed=1; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

export DEBIAN_FRONTEND=noninteractive
logged "$apt_log" apt-get "${apt_wait[@]}" install -y --no-install-recommends "${debs[@]}"
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -qx "install ok installed"; }
check "veldmoor and veldmoor-data are installed" eval 'installed veldmoor && installed veldmoor-data'

# A player's first start: a home of its own, no variable of ours, the command of the menu entry.
home=$(mktemp -d "${TMPDIR:-/tmp}/veldmoor-player-XXXXXX")
trap 'rm -rf "$home"' EXIT
# A user's PATH on Debian (/etc/profile's, which has the games' folders; root's has not).
player_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' /usr/share/applications/org.veldmoor.Veldmoor.desktop)
on_player_path() { PATH=$player_path command -v "$1" >/dev/null; }
check "the menu entry starts $command, which is on a user's PATH" on_player_path "$command"
printf 'wait 3\ndump\nscreenshot main_menu.png\n' >"$home/menu.script"
(cd "$home" && env -i HOME="$home" PATH="$player_path" \
   "$command" --headless --script menu.script --window 800x600 >"$home/out.log" 2>"$home/err.log") && played=yes || played=no
check "the installed program plays headless" [ "$played" = yes ]
check "it shows the main menu" grep -q '"type":"MainScreen"' "$home/out.log"
# A flat picture of 800 x 600 packs into a few kilobytes; the main menu's art into far more.
drawn() { file "$home/main_menu.png" | grep -qF "PNG image data, 800 x 600" && [ "$(stat -c %s "$home/main_menu.png")" -gt 100000 ]; }
check "its screenshot is the drawn main menu (800 x 600)" drawn
# The game's own log lines ("veldmoor: android[...]") aside, nothing: no missing font, no complaint.
complaints=$(grep -v '^veldmoor: android\[' "$home/err.log" || true)
check "it complains of nothing on standard error" [ -z "$complaints" ]
[ -z "$complaints" ] || echo "$complaints" | sed 's/^/  stderr: /'
check "its store is in the player's data folder" [ -d "$home/.local/share/veldmoor" ]

logged "$apt_log" apt-get "${apt_wait[@]}" purge -y veldmoor veldmoor-data
gone() { ! dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "installed"; }
check "both are purged" eval 'gone veldmoor && gone veldmoor-data'
left=$(ls -d /usr/games/veldmoor /usr/share/games/veldmoor /usr/share/doc/veldmoor /usr/share/doc/veldmoor-data \
  /usr/share/applications/org.veldmoor.Veldmoor.desktop /usr/share/metainfo/org.veldmoor.Veldmoor.metainfo.xml \
  /usr/share/man/man6/veldmoor.6.gz 2>/dev/null || true)
check "nothing of theirs is left" [ -z "$left" ]
[ -z "$left" ] || echo "$left" | sed 's/^/  left: /'
echo "install checks ($(. /etc/os-release && echo "$PRETTY_NAME")): $passes passed, $failures failed"
exit $failed
