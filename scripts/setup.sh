#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks to build sortsteps and run its window, then
# configures and builds the Release build in build/. Run by run.sh; test.sh runs it with the
# packages its tests need as arguments, installed along with these.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Building, and the libraries and font the window runs with.
packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev qt6-multimedia-dev libxcb1-dev libgif-dev
    fonts-dejavu-core)
# run.sh without a display: the virtual X display, xdotool to wait for the window, and its
# screenshot (ImageMagick's import).
packages+=(xvfb xdotool imagemagick)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}. Run this script as root, or install sudo." >&2
            exit 1
        fi
        # sudo resets the environment, so the setting goes on its command line.
        sudo_cmd=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    # apt and debconf talk on standard error even when all goes well; what they said is shown
    # only when they fail.
    apt_log="$(mktemp)"
    trap 'rm -f "$apt_log"' EXIT
    if ! { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}"; } >"$apt_log" 2>&1; then
        cat "$apt_log" >&2
        exit 1
    fi
    rm -f "$apt_log"
fi

# Ninja for a fresh build directory; one configured earlier keeps its generator.
generator=()
[ -f "$root_dir/build/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root_dir" -B "$root_dir/build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release >/dev/null
echo "Building sortsteps in build/ ..."
if [ -t 1 ]; then
    # On a terminal Ninja keeps its progress on one line.
    cmake --build "$root_dir/build" -j "$(nproc)"
elif grep -q "CMAKE_GENERATOR:INTERNAL=Ninja" "$root_dir/build/CMakeCache.txt"; then
    cmake --build "$root_dir/build" -j "$(nproc)" -- --quiet
else
    cmake --build "$root_dir/build" -j "$(nproc)" >/dev/null
fi
# The web page in build/web/, where emscripten is installed (test.sh installs it).
if command -v emcmake >/dev/null; then
    echo "Building the web page in build/web/ ..."
    cmake --build "$root_dir/build" --target web >/dev/null
fi
echo "Built."
