#!/usr/bin/env bash
# Runs a screen-reader test inside with_screen_reader.sh, each run in a session of its own, up
# to three runs: now and then Orca in a fresh session speaks nothing after its first words (a
# session of an older checkout, which does not wait for its turn, ends this one's Orca), and a
# run that fails is made again. Every run's report stays in the output.
#
#   screen_reader_runs.sh [--needs PROGRAM]... TEST [ARGUMENT]...
#
# Where a program the test needs is missing, it says which and exits 77, which CTest reports as
# a skipped test (SKIP_RETURN_CODE), never as a pass.
set -uo pipefail

missing=()
for program in orca speech-dispatcher Xvfb openbox dbus-daemon xdotool; do
    command -v "$program" >/dev/null || missing+=("$program")
done
while [ "${1:-}" = --needs ]; do
    command -v "$2" >/dev/null || missing+=("$2")
    shift 2
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "screen_reader_runs.sh: skipped, not installed: ${missing[*]} (scripts/test.sh installs them)"
    exit 77
fi

session="$(dirname "${BASH_SOURCE[0]}")/with_screen_reader.sh"
for run in 1 2 3; do
    bash "$session" "$@" && exit 0
    [ "$run" = 3 ] || echo "Once more, in a new session:"
done
exit 1
