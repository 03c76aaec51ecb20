#!/usr/bin/env bash
# Runs a test program the way a screen reader sees the window: on an X server of its own, with a
# session bus and the accessibility bus started on it. Qt hands accessibility events on only
# while such a bus is active, so the events cannot be tested on the offscreen platform.
set -euo pipefail

display_file="$(mktemp)"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$display_file" 2>/dev/null &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=":$(cat "$display_file")"

# The accessibility bus is started on demand; asking for its address starts it. Qt then sees it
# as active without waiting for a screen reader to enable it.
dbus-run-session -- bash -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@"' bash "$@"
