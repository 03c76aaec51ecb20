#!/usr/bin/env bash
# Builds the Debian package and checks it as a user's machine would meet it: its contents and
# metadata, the desktop entry, the AppStream metadata and lintian; then runs the installed
# programs from a temporary root on the offscreen platform and a sort to its end in the
# installed window on a virtual X display, and the window and the benchmark natively on Wayland
# under a headless Weston. Run from test.sh after the build; any failure fails the script.
set -euo pipefail
root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root_dir/build"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
# Everything this check runs, lintian and the programs included, keeps its files in a home, XDG
# folders and a temporary folder of its own, removed at the end.
mkdir -p "$work/home" "$work/tmp"
mkdir -m 0700 "$work/runtime"
export HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_DATA_HOME="$HOME/.local/share" XDG_STATE_HOME="$HOME/.local/state"

fail() {
    echo "package-check: $*" >&2
    exit 1
}

# Runs a build step with its output kept aside, shown only when it fails.
quietly() {
    "$@" >"$work/step.log" 2>&1 || fail "$* failed: $(cat "$work/step.log")"
}

# Starts a program in the background, gives it time to start up, runs an optional check while
# it is up, then sends SIGTERM, which closes the window the normal way; the program must still
# be running then and end with status 0.
start_and_close() {
    local label="$1" check="$2"
    shift 2
    "$@" &
    local pid=$!
    pids+=("$pid")
    sleep 3
    kill -0 "$pid" 2>/dev/null || fail "$label ended before it was closed"
    $check
    kill -TERM "$pid"
    # A close that never ends fails here within seconds instead of stalling the whole check.
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        fail "$label did not end within 10 s of SIGTERM"
    fi
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$label exited with $status after SIGTERM"
    echo "$label: started, closed, exit status 0"
}

# The window's own facts, from the built window on the offscreen platform (96 DPI, as the
# virtual displays below): the colour of the bars after a full redraw, and the centres of Simple
# and Finish in its client area.
facts="$(QT_QPA_PLATFORM=offscreen "$build/window_facts" cmd_Simple cmd_Finish)" ||
    fail "window_facts failed: $facts"
neutral="$(awk '$1 == "neutral" { print $2 }' <<<"$facts")"
centre() { awk -v name="$1" '$1 == name { print $2, $3 }' <<<"$facts"; }
read -r simple_x simple_y <<<"$(centre cmd_Simple)"
read -r finish_x finish_y <<<"$(centre cmd_Finish)"

# Pixels of one exact colour in a picture.
count_colour() {
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:int(mean*w*h)]' info:
}

# Whether the bars on a picture of the window, placed at the screen's top-left corner, stand in
# the neutral colour in ascending order: the columns of bar pixels, left to right, never shrink.
bars_sorted() {
    convert "$1" -crop 1010x440+0+0 +repage -fill black +opaque "$neutral" -fill white \
        -opaque "$neutral" -colorspace gray -scale 1010x1! -depth 16 txt:- |
        awk -F'[(),]' 'NR > 1 && $3 + 0 > 0 { n++; if ($3 + 0 < last) down++; last = $3 + 0 }
                       END { exit !(n > 100 && down == 0) }'
}

# What Weston shows: the maximized window reaches the output's bottom corners in the window's
# colour (inside the thin frame Qt draws around it), and the start-up bars are painted in the
# neutral bar colour.
check_wayland_screen() {
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && timeout 20 weston-screenshooter) || fail "weston-screenshooter failed"
    local shot
    shot="$(ls "$work"/wayland-screenshot-*.png)"
    local corners
    corners="$(convert "$shot" -format '%[pixel:p{20,1000}] %[pixel:p{1260,1000}]' info:)"
    [ "$corners" = "srgb(0,192,192) srgb(0,192,192)" ] ||
        fail "the window does not fill the Wayland output: near its bottom corners $corners"
    local bars
    bars="$(count_colour "$shot" "$neutral")"
    [ "$bars" -gt 10000 ] || fail "the start-up bars are not on the Wayland output ($bars pixels)"
    echo "Wayland output: the window fills it, $bars pixels of bars painted"
}

# ---- The package ----
# A package must hold the manual pages and PNG icons, which a build may otherwise leave out.
quietly cmake -S "$root_dir" -B "$build" -DSORTSTEPS_REQUIRE_PACKAGE_FILES=ON
quietly cmake --build "$build" --target package
version="$("$build/sortsteps" --version | awk '{print $2}')"
deb="$build/sortsteps_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb"
echo "Package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Reproducible: every file in the package carries the time of the last commit, and a second
# build of the same sources, copied to another folder and built there from scratch at another
# time, makes the same bytes. The copy has no git history, so it is given that time.
file_times="$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -tv --full-time | awk '{print $4, $5}' |
    sort -u)"
[ "$(wc -l <<<"$file_times")" -eq 1 ] || fail "the package's files carry different times"
package_time="$(date -u -d "$file_times" +%s)"
if commit_time="$(git -C "$root_dir" log -1 --format=%ct 2>/dev/null)"; then
    [ "$package_time" = "$commit_time" ] ||
        fail "the package's files are dated $file_times, not by the last commit"
    (cd "$root_dir" && git ls-files -z --cached --others --exclude-standard) >"$work/listed"
else
    (cd "$root_dir" && find . \( -path './build*' -o -path ./screenshots -o -path ./.git \) -prune \
        -o -type f -print0) >"$work/listed"
fi
# Tracked files deleted in the working tree are not part of these sources.
while IFS= read -r -d '' file; do
    [ ! -e "$root_dir/$file" ] || printf '%s\0' "$file"
done <"$work/listed" >"$work/sources"
mkdir "$work/source-copy"
tar -C "$root_dir" --null -T "$work/sources" -cf - | tar -C "$work/source-copy" -xf -
export SOURCE_DATE_EPOCH="$package_time"
quietly cmake -S "$work/source-copy" -B "$work/build-again" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DSORTSTEPS_REQUIRE_PACKAGE_FILES=ON
quietly cmake --build "$work/build-again" -j "$(nproc)" --target package
unset SOURCE_DATE_EPOCH
again="$work/build-again/$(basename "$deb")"
# On a difference, the files whose checksums differ, or else the listings.
differences() {
    diff <(dpkg-deb -I "$deb" md5sums) <(dpkg-deb -I "$again" md5sums) ||
        diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again") || true
}
cmp -s "$deb" "$again" ||
    fail "a second build of the same sources made a different package: $(differences | head -n 20)"
echo "Reproducible: a second build in another folder made the same $(stat -c %s "$deb") bytes"

info="$(dpkg-deb -I "$deb")"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sortsteps ] || fail "Package is not sortsteps"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version) is not $version"
field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries: $(field Depends)"
field Recommends | grep -qw 'qt6-wayland' || fail "qt6-wayland is not recommended"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
echo "$info" | grep -q '^ Description: ' || fail "no Description"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
# The commands the build installs and the id the desktop files are named by, from the
# packaging's own lists.
mapfile -t commands <"$build/packaging/commands.txt"
[ "${#commands[@]}" -ge 2 ] || fail "the build lists no installed commands"
app_id="$(cat "$build/packaging/app-id.txt")"
expected=(
    "${commands[@]/#//usr/bin/}"
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    "/usr/share/icons/hicolor/48x48/apps/$app_id.png"
    "/usr/share/icons/hicolor/128x128/apps/$app_id.png"
    "/usr/share/icons/hicolor/256x256/apps/$app_id.png"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/doc/sortsteps/copyright
    /usr/share/doc/sortsteps/changelog.gz
)
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
# Every command has its manual page.
for command in $(grep '^/usr/bin/.' "$work/contents"); do
    page="/usr/share/man/man1/$(basename "$command").1.gz"
    grep -qxF "$page" "$work/contents" || fail "the package lacks $page"
done

# Every tag down to the pedantic and informational ones is shown; an error fails, and so does
# any hardening tag (the build hardens every program).
lintian --fail-on error --display-info --pedantic "$deb" 2>/dev/null |
    tee "$work/lintian" || fail "lintian reports an error"
! grep -q ' hardening-' "$work/lintian" || fail "lintian reports a program built without hardening"
echo "lintian --pedantic: no error, no hardening tag ($(grep -c '^[WIP]:' "$work/lintian" || true) other tags)"

# ---- Installed into a temporary root ----
dest="$work/root"
dpkg -x "$deb" "$dest"
desktop-file-validate "$dest/usr/share/applications/$app_id.desktop"
echo "desktop-file-validate: no error"
# Any error, warning or info fails; the pedantic hints are shown by their tags.
metainfo="$dest/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --strict --pedantic "$metainfo" >"$work/appstream" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream")"
hints="$(awk '/^P: / { print $3 }' "$work/appstream" | sort -u | paste -sd ' ')"
echo "appstreamcli validate --no-net --strict: no issue (pedantic hints: ${hints:-none})"
for size in 48 128 256; do
    got="$(identify -format '%wx%h' "$dest/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")"
    [ "$got" = "${size}x${size}" ] || fail "the ${size} pixel icon is $got"
done

# Each installed manual page renders without a warning and names every option its command's
# --help lists.
for command in $(grep '^/usr/bin/.' "$work/contents"); do
    name="$(basename "$command")"
    page="$dest/usr/share/man/man1/$name.1.gz"
    text="$(MANWIDTH=80 man --warnings -l "$page" 2>"$work/man-warnings")"
    [ ! -s "$work/man-warnings" ] || fail "man $name: $(cat "$work/man-warnings")"
    for option in $("$dest$command" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "$option" <<<"$text" || fail "man $name lacks $option"
    done
    # Its SYNOPSIS holds every option of the list --help gives (but --help and --version).
    synopsis="$(awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on' <<<"$text")"
    for option in $("$dest$command" --help | grep -oE -- '^ +--[a-z][a-z-]*' | sort -u); do
        case "$option" in --help | --version) continue ;; esac
        grep -qF -- "$option" <<<"$synopsis" || fail "man $name: SYNOPSIS lacks $option: $synopsis"
    done
done
echo "Manual pages: $(grep -c '^/usr/share/man/man1/.*\.1\.gz$' "$work/contents") pages match their --help, every option in SYNOPSIS"

# The installed programs, on the offscreen platform. A whole sort run through the installed
# trace tool, checked for its end record and a sorted result; then the window's start-up and
# close.
export QT_QPA_PLATFORM=offscreen
for sort in simple quick merge; do
    last="$("$dest/usr/bin/sortsteps-trace" "$sort" | tail -n 1)"
    [[ "$last" == '{"call":"Done","steps":'* ]] || fail "installed sortsteps-trace $sort: $last"
    sed 's/.*"values":\[\(.*\)\]}/\1/' <<<"$last" | tr ',' '\n' | sort -n -c ||
        fail "installed sortsteps-trace $sort left the values unsorted"
done
echo "Installed sortsteps-trace: simple, quick and merge run to their end, sorted"
"$dest/usr/bin/sortsteps-render" bubble --values 5,3,8,1,9,2,7,4,6,10 --out "$work/bubble.gif" \
    2>/dev/null || fail "installed sortsteps-render did not make its GIF"
[ "$(identify "$work/bubble.gif" | wc -l)" -gt 1 ] ||
    fail "installed sortsteps-render made no animated GIF"
"$dest/usr/bin/sortsteps-chart" --counts 10..40/10 --out "$work/growth.csv" ||
    fail "installed sortsteps-chart did not make its table"
[ "$(wc -l <"$work/growth.csv")" -eq 33 ] || fail "installed sortsteps-chart: not 32 rows"
echo "Installed sortsteps-render and sortsteps-chart: a GIF of a Bubble Sort, a table of 32 rows"
# Without a runtime folder from the session (a root shell, cron) they print nothing of Qt's.
for run in "sortsteps-chart --counts 10,20 --out $work/quiet.svg" \
    "sortsteps-render merge --values 3,2,1 --out $work/quiet.gif"; do
    # shellcheck disable=SC2086 # the words of the command line
    env -u XDG_RUNTIME_DIR "$dest/usr/bin/"$run 2>"$work/quiet.err" ||
        fail "installed ${run%% *} without XDG_RUNTIME_DIR failed: $(cat "$work/quiet.err")"
    [ ! -s "$work/quiet.err" ] ||
        fail "installed ${run%% *} without XDG_RUNTIME_DIR printed: $(cat "$work/quiet.err")"
done
echo "Installed sortsteps-chart and sortsteps-render without XDG_RUNTIME_DIR: nothing on standard error"
start_and_close "Installed sortsteps (offscreen)" true "$dest/usr/bin/sortsteps"
unset QT_QPA_PLATFORM

# Without a display the installed window says what to do on an installed system, in one line:
# the source tree's run.sh is not there.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$dest/usr/bin/sortsteps" \
    >"$work/no-display.out" 2>"$work/no-display.err" || status=$?
[ "$status" -eq 1 ] || fail "installed sortsteps without a display exited with $status"
[ "$(wc -l <"$work/no-display.err")" -eq 1 ] && ! grep -q 'run\.sh' "$work/no-display.err" &&
    grep -q 'xvfb-run sortsteps' "$work/no-display.err" ||
    fail "installed sortsteps without a display says: $(cat "$work/no-display.err")"
echo "Installed sortsteps without a display: exit status 1 and one line that suggests xvfb-run, as it should"
# What that line suggests works on a machine set up by the scripts: the installed window starts
# under xvfb-run -a and ends with status 0 on SIGTERM.
xvfb-run -a sh -c 'QT_QPA_PLATFORM=xcb "$1" & pid=$!; sleep 3; kill -0 "$pid" && kill -TERM "$pid" && wait "$pid"' \
    sh "$dest/usr/bin/sortsteps" >"$work/xvfb-run.log" 2>&1 ||
    fail "xvfb-run -a sortsteps did not run the installed window: $(cat "$work/xvfb-run.log")"
echo "xvfb-run -a sortsteps: the installed window started, closed, exit status 0"

# One sort run to its end in the installed window, on a virtual X display without a window
# manager (the window then takes the whole screen at the top-left corner): click Simple, then
# Finish at the centres the built window gives (at 96 DPI, as this display), and wait for the
# bars to stand sorted in the neutral colour of the idle window.
exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
sort_to_the_end() {
    local shot="$work/x-window.png"
    import -window root "$shot"
    ! bars_sorted "$shot" || fail "the start-up bars already stand sorted"
    xdotool mousemove "$simple_x" "$simple_y" click 1
    sleep 0.5
    xdotool mousemove "$finish_x" "$finish_y" click 1
    for _ in $(seq 40); do
        sleep 0.5
        import -window root "$shot"
        if bars_sorted "$shot"; then
            echo "Installed sortsteps on X: Simple Sort ran to its end, the bars stand sorted"
            return
        fi
    done
    fail "the installed window did not end Simple Sort with sorted bars"
}
start_and_close "Installed sortsteps (X)" sort_to_the_end env QT_QPA_PLATFORM=xcb "$dest/usr/bin/sortsteps"
unset DISPLAY

# ---- Wayland, natively, under a headless Weston ----
# Its own socket in the check's runtime folder; --debug lets weston-screenshooter read the
# output. What Weston and its shell print (the warning that --debug is on, cursor themes the
# headless session lacks) goes to a file of its own, shown if it fails to start.
export WAYLAND_DISPLAY="wayland-sortsteps-$$"
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width=1280 --height=1024 --idle-time=0 --debug --log="$work/weston.log" \
    >"$work/weston-output.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] ||
    fail "weston did not start: $(cat "$work/weston.log" "$work/weston-output.log")"
export QT_QPA_PLATFORM=wayland
"$build/sortsteps-bench" --count 30 >/dev/null
echo "sortsteps-bench --count 30 on Wayland: every sort ran to its end"
# WAYLAND_DEBUG shows the requests: the app id is what desktops match with the desktop entry.
with_wayland_requests() { WAYLAND_DEBUG=client exec "$@" 2>"$work/wayland-requests.log"; }
start_and_close "sortsteps on Wayland" check_wayland_screen with_wayland_requests "$build/sortsteps"
grep -qF "set_app_id(\"$app_id\")" "$work/wayland-requests.log" ||
    fail "the window did not give the app id $app_id of its desktop entry"
echo "sortsteps on Wayland: app id $app_id, as its desktop entry"
# The window's suites on the Wayland platform (the run-control suite skips what Wayland does not
# offer a client: reading the screen back, learning that it was minimized). Left out: the random
# clicks, which resize the maximized window from inside, a protocol error under xdg-shell, where
# only the compositor sizes a maximized window.
# Qt 6.4's Wayland client now and then hangs in its display's destructor after the last test has
# passed, waiting for its event thread; such a hang is ended after 30 s and the suite run again,
# at most twice more. A failed test, or a hang before the totals, fails at once.
run_wayland_suite() {
    local suite="$1" status=0 attempt
    for attempt in 1 2 3; do
        status=0
        timeout 30 "$build/$suite" >"$work/$suite.log" 2>&1 || status=$?
        if [ "$status" -ne 124 ] || ! grep -qE '^Totals: [0-9]+ passed, 0 failed' "$work/$suite.log"; then
            break
        fi
        echo "$suite on Wayland: hung on exit after passing (run $attempt)"
    done
    [ "$status" -eq 0 ] ||
        fail "$suite on Wayland (exit $status): $(grep -E 'FAIL|Totals' "$work/$suite.log" || tail -n 3 "$work/$suite.log")"
}
for suite in tst_window tst_run_control tst_sorts_in_window tst_closing tst_close_on_signal; do
    run_wayland_suite "$suite"
done
echo "Window suites on Wayland: passed"
