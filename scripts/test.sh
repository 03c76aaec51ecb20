#!/usr/bin/env bash
# Sets up, builds and runs every test: the regular suite headless (Qt's offscreen platform), the
# x11 tests (the real program on private Xvfb servers with openbox, each test starting its own
# on a free display), then the whole suite again in a sanitizer build.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# gifsicle only for the tests: the GIF encoder's output is measured against gifsicle -O3's.
"$root_dir/scripts/setup.sh" gifsicle

# Qt wants a private runtime folder; a CI shell or a root login often has none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

run_suite() {
    # The x11 tests run after the rest, two at a time, so that a loaded machine does not delay
    # the closes they time.
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE x11
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 -L x11
}

cd "$root_dir/build"
run_suite

# The benchmark, briefly, only to prove it works (no figure is checked): every sort with steps
# shown and with steps hidden, closed after 300 steps in run-to-end mode, then every sort run
# to its end on a short array, and sortsteps-render timed on a short run. Any failure fails the
# script.
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --max-steps 300
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --hide --max-steps 300
QT_QPA_PLATFORM=offscreen ./sortsteps-bench --count 30
./sortsteps-bench --render --sort merge --count 30

# AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on. The one leak accepted is
# inside Qt's D-Bus thread (tests/lsan.supp).
generator=()
[ -f "$root_dir/build-sanitize/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root_dir" -B "$root_dir/build-sanitize" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORTSTEPS_SANITIZE=ON >/dev/null
echo "Building the sanitizer build in build-sanitize/ ..."
cmake --build "$root_dir/build-sanitize" -j "$(nproc)" >/dev/null
cd "$root_dir/build-sanitize"
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$root_dir/tests/lsan.supp"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite

# The Debian package, installed into a temporary root and run there, and the Wayland run.
"$root_dir/scripts/package-check.sh"
