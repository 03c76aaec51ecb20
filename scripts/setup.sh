#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks to build sortsteps and run its window, then
# configures the Release build in build/ and builds the window there:
#   setup.sh [--all] [PACKAGE...]
# Run by run.sh; test.sh runs it with --all, which builds every target (the tools and the tests),
# and the packages its tests need as arguments, installed along with these.
set -euo pipefail

targets=(--target sortsteps)
if [ "${1:-}" = --all ]; then
    targets=()
    shift
fi

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Building, and the libraries and font the window runs with.
packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev qt6-multimedia-dev libxcb1-dev libgif-dev
    fonts-dejavu-core)
# run.sh without a display: the virtual X display, xdotool to wait for the window, and its
# screenshot (ImageMagick's import). xauth is only recommended by xvfb, which is installed without
# recommends here, yet xvfb-run needs it: it is what the window suggests when it finds no display.
packages+=(xvfb xauth xdotool imagemagick)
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
if [ ${#targets[@]} -gt 0 ]; then
    echo "Building sortsteps in build/ ..."
else
    echo "Building sortsteps, its tools and its tests in build/ ..."
fi
if [ -t 1 ]; then
    # On a terminal Ninja keeps its progress on one line.
    cmake --build "$root_dir/build" -j "$(nproc)" "${targets[@]}"
elif grep -q "CMAKE_GENERATOR:INTERNAL=Ninja" "$root_dir/build/CMakeCache.txt"; then
    cmake --build "$root_dir/build" -j "$(nproc)" "${targets[@]}" -- --quiet
else
    cmake --build "$root_dir/build" -j "$(nproc)" "${targets[@]}" >/dev/null
fi
echo "Built."
