#!/bin/sh
# Builds the web page with emscripten, for the desktop build's target "web":
#   build_page.sh CMAKE SOURCE BUILD OUT
# emcmake is looked for here, when the target is built, so that installing emscripten is all it
# takes (no configuring again); without it the target fails with one line saying so.
set -eu
cmake=$1 source=$2 build=$3 out=$4
if ! command -v emcmake >/dev/null 2>&1; then
    echo "sortsteps: the web page is built with emscripten: sudo apt-get install emscripten" >&2
    exit 1
fi
# Debian's emscripten finds its acorn through NODE_PATH only.
export NODE_PATH=/usr/share/nodejs
# emcmake announces the command it runs, and CMake what it found: shown only when configuring
# fails.
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! emcmake "$cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSORTSTEPS_WEB_OUT="$out" >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
"$cmake" --build "$build"
