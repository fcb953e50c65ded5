#!/usr/bin/env bash
# Builds the libraries the browser build links (zlib, pugixml, freetype, SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer) with emscripten from Debian's source packages, once, into a cache outside the source tree.
# The cache folder is keyed by the source versions, the compiler and the recipe below (bump
# recipe_version when a flag changes), so a second run only checks the key. Prints the prefix
# (include/ and lib/) on its last line. Two runs at once take turns.
#
#   scripts/web/build_libs.sh [--headless-only]   zlib and pugixml only (the headless runner's needs)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../lib/fail_loudly.sh"
. "$here/emscripten_env.sh"

only_headless=no
[ "${1:-}" = "--headless-only" ] && only_headless=yes

sources=(zlib pugixml)
[ "$only_headless" = yes ] || sources+=(freetype libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer)

cache_root=${VELDMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veldmoor-web}
downloads=$cache_root/downloads
mkdir -p "$downloads"
# What is compiled here may run as root: the sources' folder is the building user's alone (nobody
# else can plant a file there), and every source package is checked before use (below).
for folder in "$cache_root" "$downloads"; do
  if [ -L "$folder" ] || [ ! -O "$folder" ]; then
    echo "web: $folder is not a folder of this user's own; remove it, or set VELDMOOR_WEB_CACHE" >&2
    exit 1
  fi
done

# The source versions the archive offers (apt-cache only; nothing is downloaded to compute the key).
# None (an empty answer, not a failure) while apt has no source lists yet.
source_versions() {  # name -> its versions, newest first
  { apt-cache showsrc --only-source "$1" 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -urV
}
versions=""
for s in "${sources[@]}"; do
  v=$(source_versions "$s" | tr '\n' ' ')
  if [ -z "$v" ]; then
    "$here/add_source_entries.sh" >&2
    v=$(source_versions "$s" | tr '\n' ' ')
    [ -n "$v" ] || { echo "web: apt knows no source package $s" >&2; exit 1; }
  fi
  versions+="$s $v; "
done
recipe_version=3
key=$( { echo "$versions"; emcc --version | head -n1; echo "recipe $recipe_version"; } | sha256sum | cut -c1-16)
kind=full
[ "$only_headless" = yes ] && kind=headless
prefix="$cache_root/$kind-$key"
exec 9>"$cache_root/.lock"
flock 9
chmod go-w "$cache_root"
chmod 0700 "$downloads"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$kind-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
log="$work/build.log"
step_log=$log
echo "web: building ${sources[*]} for WebAssembly into $prefix (log: $log)" >&2

# The SHA-256 that apt's index of sources (signed by the archive, checked by apt) gives the .dsc of
# NAME VERSION. The .dsc in turn lists the digests of its tarballs, which dpkg-source -x checks.
dsc_digest() {  # name version
  { apt-cache showsrc --only-source "$1" 2>/dev/null || true; } |
    awk -v v="$2" -v f="${1}_${2#*:}.dsc" '
      /^Version: / { version = $2 } /^$/ { version = "" }
      /^[^ ]/ { sums = ($1 == "Checksums-Sha256:") } sums && version == v && $3 == f { print $1; exit }'
}
dsc_checked() {  # file digest: the file is the one the index describes
  [ -n "$2" ] && [ -f "$1" ] && [ ! -L "$1" ] && [ "$(sha256sum <"$1" | cut -d' ' -f1)" = "$2" ]
}

# Fetch (or take from the downloads, once checked) and unpack each source package (Debian's patches
# applied). A file that fails its check is removed and fetched again.
declare -A srcdir
built=""
for s in "${sources[@]}"; do
  dsc=""
  # The newest version first; an archive may list a version whose files it no longer serves.
  for v in $(source_versions "$s"); do
    f="$downloads/${s}_${v#*:}.dsc"
    want=$(dsc_digest "$s" "$v")
    [ -n "$want" ] || continue
    if ! dsc_checked "$f" "$want"; then
      rm -f "$f"
      (cd "$downloads" && apt-get source --download-only -qq "$s=$v" >>"$log" 2>&1) || true
    fi
    if dsc_checked "$f" "$want"; then dsc=$f; break; fi
  done
  [ -n "$dsc" ] || { echo "web: could not fetch the source of $s (or it failed its check); see $log" >&2; exit 1; }
  if ! dpkg-source -x "$dsc" "$work/$s" >>"$log" 2>&1; then
    # A tarball that differs from what the .dsc lists: removed, so the next run fetches it again.
    echo "web: the source package $dsc did not unpack (a file that fails its digest?); it is removed, see $log" >&2
    sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$dsc" | while read -r part; do
      case $part in */*|'') ;; *) rm -f "$downloads/$part" ;; esac
    done
    rm -f "$dsc"
    exit 1
  fi
  srcdir[$s]="$work/$s"
  built+="${dsc##*/} "
done

jobs=${VELDMOOR_JOBS:-$(nproc)}
export CFLAGS="-O2" CXXFLAGS="-O2"
cmake_lib() {  # name, cmake options...
  local name=$1; shift
  echo "web:   $name" >&2
  # Chained: the caller's `|| fail` turns off errexit in here.
  emcmake cmake -S "${srcdir[$name]}" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$log" 2>&1
}
fail() { echo "web: building $1 failed; the end of $log:" >&2; tail -n 30 "$log" >&2; exit 1; }

# zlib's CMake trips over the trimmed Debian tarball; its own configure works.
echo "web:   zlib" >&2
(cd "${srcdir[zlib]}" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a \
  && emmake make install) >>"$log" 2>&1 || fail zlib
cmake_lib pugixml -DPUGIXML_BUILD_TESTS=OFF || fail pugixml

if [ "$only_headless" = no ]; then
  # freetype links the zlib above (its own copy would clash with it). The game's fonts are TrueType:
  # only the modules they need are registered, so the other drivers stay out of the page's program.
  cat > "${srcdir[freetype]}/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
  cmake_lib freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON || fail freetype
  # Only what a page needs: emscripten video (WebGL renderer) and audio, events, timers; no threads.
  cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF \
    -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_ASSEMBLY=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON \
    -DSDL2_DISABLE_SDL2MAIN=ON || fail SDL2
  cmake_lib libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF || fail SDL2_image
  cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF || fail SDL2_ttf
  cmake_lib libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON || fail SDL2_mixer
fi

echo "$built" > "$prefix/.versions"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
