#!/usr/bin/env bash
# Sets up, builds and runs every test: the regular suite headless (Qt's offscreen platform), the
# x11 tests (the real program on private Xvfb servers with openbox, each test starting its own
# on a free display), then the whole suite again in a sanitizer build.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What the tests and the package check need beyond building and running the window (setup.sh):
test_packages=(
    # the x11 tests: a window manager, synthetic input, xprop and xwininfo
    openbox xdotool x11-utils
    # the accessibility suite's session and accessibility buses
    dbus-daemon dbus-bin at-spi2-core
    # the package: its dependencies, manual pages and PNG icons
    dpkg-dev help2man librsvg2-bin
    # the package's checks: manual pages, lintian, the desktop entry and AppStream validators
    man-db lintian desktop-file-utils appstream
    # the window on Wayland under a headless Weston
    weston qt6-wayland
    # the screen-reader test (tests/x11/with_screen_reader.sh): the real Orca, which speaks
    # through speech-dispatcher (its generic module runs the test's logging script in place of
    # a synthesizer; the audio plugins it insists on come with it)
    orca speech-dispatcher
    # the GIF encoder's output is measured against gifsicle -O3's
    gifsicle
    # the web page: built by emscripten (setup.sh builds it when emcmake is there) and tested
    # in headless Chromium, driven by a Node script
    emscripten nodejs chromium
)
"$root_dir/scripts/setup.sh" "${test_packages[@]}"

# What this script runs itself (the benchmark, the package check) gets a home, XDG folders and a
# temporary folder of its own, removed at the end; the tests get theirs from CTest.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/tmp"
mkdir -m 0700 "$scratch/runtime"
export HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"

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
# script. Its JSON lines are shown as one table.
echo "Benchmark, only to prove that it runs (figures: docs/performance.md):"
{
    QT_QPA_PLATFORM=offscreen ./sortsteps-bench --max-steps 300
    QT_QPA_PLATFORM=offscreen ./sortsteps-bench --hide --max-steps 300
    QT_QPA_PLATFORM=offscreen ./sortsteps-bench --count 30
    ./sortsteps-bench --render --sort merge --count 30
    # the web page's size and its time to first picture in headless Chromium
    node "$root_dir/tests/web/page_test.mjs" --bench --page web --tools .
} >"$scratch/bench.jsonl"
"$root_dir/scripts/bench-table.sh" <"$scratch/bench.jsonl"

# AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on; the build gives its tests
# the options and the accepted leaks (tests/lsan.supp) itself.
generator=()
[ -f "$root_dir/build-sanitize/CMakeCache.txt" ] || generator=(-G Ninja)
cmake -S "$root_dir" -B "$root_dir/build-sanitize" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORTSTEPS_SANITIZE=ON >/dev/null
echo "Building the sanitizer build in build-sanitize/ ..."
cmake --build "$root_dir/build-sanitize" -j "$(nproc)" >/dev/null
cd "$root_dir/build-sanitize"
run_suite

# The Debian package, installed into a temporary root and run there, and the Wayland run.
"$root_dir/scripts/package-check.sh"
