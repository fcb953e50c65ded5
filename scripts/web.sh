#!/usr/bin/env bash
# Builds Veldmoor for the browser and serves it on this machine: installs what is missing, builds the
# libraries once from Debian's source packages with emscripten (cached outside the source tree, see
# scripts/web/build_libs.sh), builds the game into build-web/, then serves build-web/web on 127.0.0.1
# and prints the address.
#
#   scripts/web.sh [--build-only] [--port N]   (N 0: any free port)
. "$(dirname "$0")/lib/fail_loudly.sh"
cd "$(dirname "$0")/.."

build_only=no
port=${VELDMOOR_WEB_PORT:-8080}
while [ $# -gt 0 ]; do
  case $1 in
    --build-only) build_only=yes ;;
    --port) port=$2; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/deps.sh --web
. scripts/web/emscripten_env.sh
jobs=${VELDMOOR_JOBS:-$(nproc)}

# The asset pack is made by the native generator.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target veldmoor_assets veldmoor

prefix=$(VELDMOOR_JOBS=$jobs scripts/web/build_libs.sh | tail -n1)
# Libraries found in an older cache folder are looked for again in the new one.
if [ -f build-web/CMakeCache.txt ] && ! grep -qx "CMAKE_FIND_ROOT_PATH:[A-Z]*=$prefix" build-web/CMakeCache.txt; then
  rm -f build-web/CMakeCache.txt
fi
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  -DVELDMOOR_PREBUILT_ASSETS="$PWD/build/assets" >/dev/null
cmake --build build-web -j "$jobs"
echo "web: the page is in build-web/web (the runner for node: build-web/runner/veldmoor.js)"
[ "$build_only" = yes ] && exit 0

# Port 0: a free one, chosen here so that the address printed below is the one served.
if [ "$port" = 0 ]; then
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
fi
if ! python3 -c 'import socket, sys; socket.socket().bind(("127.0.0.1", int(sys.argv[1])))' "$port" 2>/dev/null; then
  echo "web: port $port on 127.0.0.1 is taken; --port N (or VELDMOOR_WEB_PORT) serves on another" >&2
  exit 1
fi
echo "web: serving on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/web "$port"
