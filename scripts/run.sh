#!/usr/bin/env bash
# Sets up, builds and starts the window. Without a display it starts the window on a virtual X
# display, saves a screenshot after start-up and keeps the program running until interrupted.
# Arguments go to the program: ./scripts/run.sh --sort quick --zoom fit
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root_dir/scripts/setup.sh"
program="$root_dir/build/sortsteps"

# --help and --version are answered before any window exists: they need no display.
for argument in "$@"; do
    case "$argument" in --help | --version) exec "$program" "$@" ;; esac
done

runtime_dir=""
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    # Qt wants a private runtime folder; a root login or a bare shell often has none.
    runtime_dir="$(mktemp -d)"
    export XDG_RUNTIME_DIR="$runtime_dir"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    status=0
    "$program" "$@" || status=$?
    [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
    exit "$status"
fi

echo "No display found: starting sortsteps on a virtual X display (Xvfb)."
xvfb_pid=""
program_pid=""
display_file="$(mktemp)"
shot_dir="$(mktemp -d)"
# The program goes first and the display after it, so that the program never sees its display
# vanish; Ctrl+C then ends everything quietly.
stop() {
    trap - INT TERM EXIT
    if [ -n "$program_pid" ]; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -f "$display_file"
    rm -rf "$shot_dir"
    [ -z "$runtime_dir" ] || rm -rf "$runtime_dir"
}
trap 'stop; exit 0' INT TERM
trap 'stop' EXIT

# Both run in sessions of their own, so that Ctrl+C reaches only this script, which stops them
# in order. Xvfb picks a free display and writes its number to the file.
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" \
    >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
if ! [ -s "$display_file" ]; then
    echo "Xvfb did not start." >&2
    exit 1
fi
number="$(head -n 1 "$display_file")"
export DISPLAY=":$number"

QT_QPA_PLATFORM=xcb setsid "$program" "$@" &
program_pid=$!

# The picture waits for the window (its caption is "Next"), at most 10 s, and then for its
# start-up drawing to settle: two grabs a tenth of a second apart that show the same. A program
# that ends by itself (bad usage) is not waited for.
window=""
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    window="$(xdotool search --onlyvisible --name '^Next$' 2>/dev/null | head -n 1)" || true
    [ -z "$window" ] || break
    sleep 0.1
done
if [ -n "$window" ]; then
    import -display ":$number" -window root "$shot_dir/0.png"
    for k in $(seq 30); do
        sleep 0.1
        import -display ":$number" -window root "$shot_dir/$k.png"
        compare -metric AE "$shot_dir/$((k - 1)).png" "$shot_dir/$k.png" null: 2>/dev/null && break
    done
fi
if ! kill -0 "$program_pid" 2>/dev/null; then
    # It ended by itself (bad usage, --help): pass on its status.
    status=0
    wait "$program_pid" || status=$?
    program_pid=""
    exit "$status"
fi
if [ -z "$window" ]; then
    echo "The window did not appear within 10 s." >&2
    exit 1
fi
mkdir -p "$root_dir/screenshots"
shot="$root_dir/screenshots/latest.png"
mv "$shot_dir/$k.png" "$shot"
echo "Screenshot of the window after start-up: $shot"
echo "sortsteps is running on display :$number; press Ctrl+C to stop it."
status=0
wait "$program_pid" || status=$?
program_pid=""
exit "$status"
