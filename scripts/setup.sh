#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks to build, run and test sortsteps, then
# configures and builds the Release build in build/. Sourced by run.sh and test.sh.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake g++ ninja-build qt6-base-dev qt6-svg-dev libxcb1-dev xvfb xauth openbox xdotool
    x11-utils imagemagick fonts-dejavu-core libgif-dev)
# The sound and the accessibility bus its tests use.
packages+=(qt6-multimedia-dev dbus-daemon dbus-bin at-spi2-core)
# The package, its manual pages and icons, its checks, and the headless Wayland run.
packages+=(dpkg-dev help2man librsvg2-bin man-db lintian desktop-file-utils appstream weston
    qt6-wayland)
# What the caller needs besides (test.sh: its test-only tools).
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
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}" >/dev/null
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
echo "Built."
