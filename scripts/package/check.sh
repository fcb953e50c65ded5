#!/usr/bin/env bash
# Inspects the Debian packages that scripts/package/build.sh left in FOLDER: lintian shows no error
# or warning, hardening-check passes, each file is where Debian keeps it, no folder of the build is
# named in any file, and the unpacked program plays to a screenshot of the main menu (and, with
# Xvfb and xprop, opens a window whose class is the desktop entry's StartupWMClass).
# Prints one line per check and exits 1 if any failed. Usage: scripts/package/check.sh FOLDER
. "$(dirname "$0")/../lib/fail_loudly.sh"
[ $# -eq 1 ] || { echo "usage: scripts/package/check.sh FOLDER" >&2; exit 2; }
cd "$(dirname "$0")/../.."
folder=$(realpath "$1")
version=$(dpkg-parsechangelog -SVersion)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
program_deb="$folder/veldmoor_${version}_${arch}.deb"
data_deb="$folder/veldmoor-data_${version}_all.deb"
app_id=org.veldmoor.Veldmoor
failed=0 passes=0 failures=0
pass() { echo "ok: $*"; passes=$((passes + 1)); }
fail() { echo "FAILED: $*"; failed=1; failures=$((failures + 1)); }
check() { # check WHAT COMMAND...: passes when COMMAND succeeds
  local what=$1; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

for deb in "$program_deb" "$data_deb"; do
  [ -f "$deb" ] || { echo "FAILED: no $deb (build it with scripts/package/build.sh)"; exit 1; }
done

# The version the build says is the changelog's.
project_version=$(sed -n 's/^project(Veldmoor VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
check "the changelog's version $version is the project's" [ "$version" = "$project_version" ]
release_date=$(sed -n 's/^set(VELDMOOR_RELEASE_DATE "\([0-9-]*\)".*/\1/p' cmake/Install.cmake)
changelog_date=$(date -u -d "$(dpkg-parsechangelog -SDate)" +%F)
check "the changelog's date $changelog_date is the metainfo's release date" [ "$changelog_date" = "$release_date" ]

tags=$(lintian --info --pedantic --tag-display-limit 0 "$folder"/*.deb 2>&1 || true)
echo "$tags" | grep -E '^[EWIPX]: ' | sed 's/^/  lintian: /' || true
no_error_or_warning() { ! grep -qE "^[EW]: " <<<"$tags"; }
check "lintian: no error, no warning" no_error_or_warning

root=$(mktemp -d "$folder/root.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$program_deb" "$root"
dpkg-deb -x "$data_deb" "$root"
# PIE, stack protector, fortify, RELRO and BIND_NOW must be there. Control-flow integrity is not
# asked: bookworm's C start files carry no CET mark, so no program linked with them has it; nor is
# the branch protection that trixie's hardening-check also looks for (on amd64 the same CET mark,
# which one object linked without it takes from the whole program).
ignored=(--nocfprotection)
help=$(hardening-check --help 2>&1 || true)
if grep -q -- --nobranchprotection <<<"$help"; then ignored+=(--nobranchprotection); fi
hardening=$(hardening-check "${ignored[@]}" "$root/usr/games/veldmoor" 2>&1) && hardened=yes || hardened=no
echo "$hardening" | sed '1d; s/^ */  hardening-check: /'
check "hardening-check passes" [ "$hardened" = yes ]

field() { dpkg-deb -f "$1" "$2"; }
check "veldmoor-data is Architecture: all, Multi-Arch: foreign" \
  [ "$(field "$data_deb" Architecture)/$(field "$data_deb" Multi-Arch)" = "all/foreign" ]
depends=$(field "$program_deb" Depends)
for needed in "veldmoor-data (= $version)" libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
    libsdl2-ttf-2.0-0; do
  check "veldmoor depends on $needed" grep -qF "$needed" <<<"$depends"
done
check "veldmoor-data depends on fonts-liberation" grep -q "fonts-liberation" <<<"$(field "$data_deb" Depends)"

for file in usr/games/veldmoor usr/share/games/veldmoor/manifest.tsv usr/share/man/man6/veldmoor.6.gz \
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
    "usr/share/icons/hicolor/256x256/apps/$app_id.png" usr/share/doc/veldmoor/copyright \
    usr/share/doc/veldmoor-data/copyright; do
  check "$file is there" [ -f "$root/$file" ]
done
lists() { dpkg-deb -c "$1" | grep -F "$2" >/dev/null; }
pack_in_data_alone() { ! lists "$program_deb" usr/share/games/veldmoor/ && lists "$data_deb" manifest.tsv; }
check "the pack is in veldmoor-data alone" pack_in_data_alone
links_to() { [ -L "$1" ] && [ "$(realpath -m "$(dirname "$1")/$(readlink "$1")")" = "$root$2" ]; }
for font in arial.ttf:LiberationSans-Regular.ttf default.ttf:LiberationSans-Bold.ttf; do
  target=/usr/share/fonts/truetype/liberation/${font#*:}
  check "${font%%:*} links to $target" links_to "$root/usr/share/games/veldmoor/${font%%:*}" "$target"
done
no_font_file() { [ -z "$(find "$root" -type f -name '*.ttf')" ]; }
check "no font file in the packages" no_font_file
# This release's AppStream validator over the packages' tree (lintian runs it too; its report is
# overridden in debian/veldmoor.lintian-overrides for the missing homepage alone, checked here).
appstream=$(appstreamcli validate-tree --no-net "$root" 2>&1 || true)
unexpected=$(grep -E '^[[:space:]]*[EW]: ' <<<"$appstream" | grep -v ': url-homepage-missing$' || true)
[ -z "$unexpected" ] || echo "$unexpected" | sed 's/^/  appstreamcli: /'
check "appstreamcli validate-tree: no error or warning but the homepage's absence" [ -z "$unexpected" ]
check "desktop-file-validate passes" desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
check "the desktop entry's StartupWMClass is $app_id" \
  grep -qx "StartupWMClass=$app_id" "$root/usr/share/applications/$app_id.desktop"

# The folder the packages were built in is named by no file of theirs (the debug symbols too).
named=$(for deb in "$folder"/*.deb; do
  d=$(mktemp -d "$folder/scan.XXXXXX"); dpkg-deb -x "$deb" "$d"; grep -rlaF "$folder" "$d" | sed "s|^$d/||"; rm -rf "$d"
done)
check "no file names the folder it was built in" [ -z "$named" ]
[ -z "$named" ] || echo "$named" | sed 's/^/  names it: /'

# The unpacked program plays on its own pack, with the system's fonts where fonts-liberation puts them.
mkdir -p "$root/usr/share/fonts/truetype/liberation"
cp /usr/share/fonts/truetype/liberation/LiberationSans-{Regular,Bold}.ttf "$root/usr/share/fonts/truetype/liberation/"
play=$(mktemp -d "$folder/play.XXXXXX")
printf 'wait 3\nscreenshot main_menu.png\n' >"$play/menu.script"
(cd "$play" && env -u VELDMOOR_ASSETS "$root/usr/games/veldmoor" --headless --script menu.script --data "$play/data" \
   --window 800x600 >"$play/out.log" 2>"$play/err.log") && played=yes || played=no
screenshot_taken() { [ "$played" = yes ] && file "$play/main_menu.png" | grep -F "PNG image data, 800 x 600" >/dev/null; }
check "the unpacked program plays to the main menu" screenshot_taken
no_font_complaint() { ! grep -q "ttf" "$play/err.log"; }
check "it says nothing of a font" no_font_complaint

if command -v Xvfb >/dev/null && command -v xprop >/dev/null && command -v xwininfo >/dev/null; then
  exec 3< <(Xvfb -displayfd 4 -screen 0 1024x768x24 4>&1 2>/dev/null & echo "pid $!"; wait)
  read -r _ xvfb <&3; read -r display <&3
  (cd "$play" && DISPLAY=":$display" SDL_AUDIODRIVER=dummy env -u VELDMOOR_ASSETS -u WAYLAND_DISPLAY \
     "$root/usr/games/veldmoor" --data "$play/data" >/dev/null 2>&1 & echo $! >"$play/game.pid"; wait) &
  class=""
  for _ in $(seq 50); do
    window=$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | awk '/"Veldmoor"/ { print $1; exit }')
    [ -n "$window" ] && class=$(DISPLAY=":$display" xprop -id "$window" WM_CLASS 2>/dev/null) && break
    sleep 0.2
  done
  kill "$(cat "$play/game.pid")" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  check "the window's class is $app_id" grep -qF "\"$app_id\", \"$app_id\"" <<<"$class"
else
  echo "skipped: the window's class (needs Xvfb, xprop and xwininfo: xvfb, x11-utils)"
fi
rm -rf "$play"
echo "package checks: $passes passed, $failures failed"
exit $failed
