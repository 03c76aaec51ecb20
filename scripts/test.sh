#!/usr/bin/env bash
# Sets up, builds and runs every test headless (Qt's offscreen platform).
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root_dir/scripts/setup.sh"
cd "$root_dir/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
