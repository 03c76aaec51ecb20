#!/usr/bin/env bash
# Sets up, builds and starts the window. Without a display it starts the window on a virtual X
# display, saves a screenshot after start-up and keeps the program running until interrupted.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root_dir/scripts/setup.sh"
program="$root_dir/build/sortsteps"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

echo "No display found: starting sortsteps on a virtual X display (Xvfb)."
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$program_pid" "$xvfb_pid" 2>/dev/null || true' EXIT INT TERM
export DISPLAY=":$number"
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" &
program_pid=$!

# Start-up runs two fills of 50 elements; give them time to finish before taking the picture.
sleep 4
mkdir -p "$root_dir/screenshots"
shot="$root_dir/screenshots/sortsteps-$(date +%Y%m%d-%H%M%S).png"
import -display ":$number" -window root "$shot"
echo "Screenshot of the window after start-up: $shot"
echo "sortsteps is running on display :$number; press Ctrl+C to stop it."
wait "$program_pid"
