# Sourced by the browser-build scripts: Debian's emscripten finds its JavaScript parser through
# NODE_PATH, and its cache of system libraries is frozen (nothing is ever downloaded or built into it).
acorn_dir=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/nodejs/acorn$' || true)
export NODE_PATH="${acorn_dir%/acorn}${NODE_PATH:+:$NODE_PATH}"
unset acorn_dir
