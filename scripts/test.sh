#!/usr/bin/env bash
# Sets up, builds and runs every test, in stages that also run alone:
#   scripts/test.sh [STAGE...]      (no stage: all of them, in this order)
#   unit      the regular suite, headless on Qt's offscreen platform
#   x11       the real program on private Xvfb servers with openbox, each test on its own display
#   web       the web page, built with emscripten and checked in headless Chromium
#   bench     the benchmark, briefly, only to prove that it runs
#   outside   the tests that care where the build folder is, built in a folder outside the checkout
#   sanitize  the regular and x11 suites again in a sanitizer build
#   package   the Debian package, installed into a temporary root and run there, and on Wayland
# Every stage first sets up and builds build/ (quick once done); each says when it has passed and
# how long it took, and a failure names its stage.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
all_stages=(unit x11 web bench outside sanitize package)

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    if ! printf '%s\n' "${all_stages[@]}" | grep -qxF -- "$stage"; then
        echo "test.sh: no stage '$stage'; the stages are ${all_stages[*]}" >&2
        exit 2
    fi
done

# What the tests and the package check need beyond building and running the window (setup.sh):
test_packages=(
    # the x11 tests: a window manager, synthetic input, xprop and xwininfo
    openbox xdotool x11-utils
    # the accessibility suite's session and accessibility buses
    dbus-daemon dbus-bin at-spi2-core
    # the package: its dependencies (dpkg-shlibdeps and file), manual pages and PNG icons
    dpkg-dev file help2man librsvg2-bin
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
    # the web page: built by emscripten and tested in headless Chromium, driven by a Node script
    emscripten nodejs chromium
)
# The page's test installs its own pinned packages (axe-core, tests/web/package.json) with npm
# from the npm registry. Node.js from another source brings its npm along; Debian's comes apart.
command -v npm >/dev/null || test_packages+=(npm)
"$root_dir/scripts/setup.sh" --all "${test_packages[@]}"

# What this script runs itself (the benchmark, the second build, the package check) gets a home,
# XDG folders and a temporary folder of its own, removed at the end; the tests get theirs from
# CTest.
scratch="$(mktemp -d)"
stage=""
finish() {
    local status=$?
    rm -rf "$scratch"
    if [ "$status" -ne 0 ] && [ -n "$stage" ]; then
        echo "test.sh: the $stage stage failed (exit status $status)" >&2
    fi
}
trap finish EXIT
mkdir -p "$scratch/home" "$scratch/tmp"
mkdir -m 0700 "$scratch/runtime"
export HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"

# The x11 tests run two at a time, so that a loaded machine does not delay the closes they time.
x11_tests() {
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2 -L x11 "$@"
}

stage_unit() {
    cd "$root_dir/build"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE 'x11|web'
}

# Among them the two screen-reader runs under the real Orca, the window's and the web page's in
# Chromium (which builds the page first, by its fixture); each runs alone.
stage_x11() {
    cd "$root_dir/build"
    x11_tests
}

stage_web() {
    cd "$root_dir/build"
    # Without emscripten, Node or Chromium (a build configured before they were installed) the
    # build has no web tests, and ctest would pass on none.
    if ! ctest -N -L web | grep -q 'Total Tests: [1-9]'; then
        echo "test.sh: build/ has no web tests; configure it again with emscripten, nodejs and chromium installed" >&2
        return 1
    fi
    ctest --output-on-failure -L web
}

# Every sort with steps shown and with steps hidden, closed after 300 steps in run-to-end mode,
# then every sort run to its end on a short array, and sortsteps-render timed on a short run. No
# figure is checked; any failure fails the stage. Its JSON lines are shown as one table.
stage_bench() {
    cd "$root_dir/build"
    cmake --build . --target web >"$scratch/web.log" 2>&1 || {
        cat "$scratch/web.log" >&2
        return 1
    }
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
}

# A user's build folder may be anywhere: the tests that depend on where it is (the window finds
# its source tree through it) are built and run once more in a folder outside the checkout. The
# rest of the suite does not look at the folder, and a second build of all of it would double
# the build's time.
stage_outside() {
    local outside="$scratch/outside-build"
    cmake -S "$root_dir" -B "$outside" -G Ninja -DCMAKE_BUILD_TYPE=Release >"$scratch/outside.log" ||
        { cat "$scratch/outside.log" >&2; return 1; }
    cmake --build "$outside" -j "$(nproc)" --target tst_no_display tst_source_tree -- --quiet
    cd "$outside"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^(tst_no_display|tst_source_tree)$'
    cd "$root_dir"
    rm -rf "$outside"
}

# AddressSanitizer and UndefinedBehaviorSanitizer, leak detection on; the build gives its tests
# the options and the accepted leaks (tests/lsan.supp) itself. The screen-reader test is left to
# the release pass: under the sanitizers it checks only Orca's timing again, the slowest way.
stage_sanitize() {
    local generator=()
    [ -f "$root_dir/build-sanitize/CMakeCache.txt" ] || generator=(-G Ninja)
    cmake -S "$root_dir" -B "$root_dir/build-sanitize" "${generator[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORTSTEPS_SANITIZE=ON >/dev/null
    echo "Building the sanitizer build in build-sanitize/ ..."
    cmake --build "$root_dir/build-sanitize" -j "$(nproc)" >/dev/null
    cd "$root_dir/build-sanitize"
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -LE x11
    x11_tests -E '^tst_x11_screen_reader$'
}

stage_package() {
    "$root_dir/scripts/package-check.sh"
}

for stage in "${stages[@]}"; do
    echo "== test.sh: $stage =="
    started=$SECONDS
    "stage_$stage"
    cd "$root_dir"
    echo "== test.sh: $stage passed in $((SECONDS - started)) s =="
done
stage=""
