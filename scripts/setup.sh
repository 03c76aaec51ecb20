#!/usr/bin/env bash
# Installs what a fresh Debian or Ubuntu machine lacks to build, run and test sortsteps, then
# configures and builds the Release build in build/. Sourced by run.sh and test.sh.
set -euo pipefail

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
packages=(cmake g++ make qt6-base-dev xvfb xauth imagemagick fonts-dejavu-core
    dbus-daemon dbus-bin at-spi2-core qt6-multimedia-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

cmake -S "$root_dir" -B "$root_dir/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root_dir/build" -j "$(nproc)"
