#!/usr/bin/env bash
# Sets up, builds and runs every test headless (Qt's offscreen platform).
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root_dir/scripts/setup.sh"

# Qt wants a private runtime folder; a CI shell or a root login often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

cd "$root_dir/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

# The benchmark, briefly, only to prove it works (no figure is checked): every sort with steps
# shown and with steps hidden, closed after 300 steps in run-to-end mode, then every sort run
# to its end on a short array. Any failure fails the script.
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --max-steps 300
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --hide --max-steps 300
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --count 30
