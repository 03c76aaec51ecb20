#!/usr/bin/env bash
# Runs a test program inside a screen-reader session of its own, as a blind user's desktop has
# it: an X server (Xvfb) with openbox, a private D-Bus session bus, the accessibility bus, and
# the Orca screen reader speaking through speech-dispatcher. The synthesizer is a script that
# writes each text it is given, with the time it began and ended, to a log instead of playing it
# (SCREEN_READER_LOG, exported to the test), and takes as long as espeak-ng at its default rate of
# 175 words a minute would, so that an utterance that Orca cuts off has no end in the log. Home, configuration and runtime folders are
# private; everything started here is ended and removed on exit.
set -euo pipefail

# Orca started with --replace kills every other Orca of the same user, and one started without it
# will not run beside another: sessions on one machine (two builds, two checkouts) take turns.
# The lock is held on Orca's own program, so that nothing is left behind, by flock, which runs
# the session as its child and keeps the lock to itself.
if [ -z "${SORTSTEPS_SCREEN_READER_TURN:-}" ] && orca_program="$(command -v orca)"; then
    export SORTSTEPS_SCREEN_READER_TURN=1
    exec flock --close "$orca_program" bash "${BASH_SOURCE[0]}" "$@"
fi

base="$(mktemp -d)"
# A Unix socket's path holds at most 107 bytes, and speech-dispatcher's lies deepest in the
# runtime folder: where the temporary folder lies too deep for it (a long build path), the
# session's folders go under /tmp instead, removed on exit all the same.
socket_tail="/runtime/speech-dispatcher/speechd.sock"
if [ $((${#base} + ${#socket_tail})) -gt 107 ]; then
    rmdir "$base"
    base="$(mktemp -d /tmp/sortsteps-screen-reader.XXXXXX)"
fi
export HOME="$base/home" XDG_CONFIG_HOME="$base/config" XDG_DATA_HOME="$base/data" \
    XDG_CACHE_HOME="$base/cache" XDG_STATE_HOME="$base/state" XDG_RUNTIME_DIR="$base/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" \
    "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SCREEN_READER_LOG="$base/spoken.log"
: >"$SCREEN_READER_LOG"
# Every process of the session inherits this mark, also those that D-Bus starts on demand, so
# that the teardown finds each one of them by it.
export SORTSTEPS_SCREEN_READER_SESSION="$base"
unset WAYLAND_DISPLAY SESSION_MANAGER

pids=()
teardown() {
    local status=$? pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    # A moment to end on their own; whatever of the session is left after it is killed below.
    for ((t = 0; t < 20; t++)); do
        local alive=0
        for pid in "${pids[@]}"; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ "$alive" -eq 1 ] || break
        sleep 0.1
    done
    local mark="SORTSTEPS_SCREEN_READER_SESSION=$base" environ
    for environ in /proc/[0-9]*/environ; do
        pid="${environ#/proc/}"
        pid="${pid%/environ}"
        [ "$pid" != $$ ] || continue
        if tr '\0' '\n' 2>/dev/null <"$environ" | grep -qxF "$mark"; then
            kill -9 "$pid" 2>/dev/null || true
        fi
    done
    if [ "$status" -ne 0 ] && [ -n "${SCREEN_READER_KEEP_LOGS:-}" ]; then
        cp -r "$base" "$SCREEN_READER_KEEP_LOGS" 2>/dev/null || true
    fi
    rm -rf "$base"
    exit "$status"
}
trap teardown EXIT
trap 'exit 1' INT TERM

# Notes the job just started; bash then does not report it when the teardown ends it.
started() {
    pids+=($!)
    disown $!
}

wait_for() { # seconds, then a test command
    local tries=$(($1 * 10))
    shift
    for ((t = 0; t < tries; t++)); do
        "$@" && return 0
        sleep 0.1
    done
    echo "with_screen_reader.sh: gave up waiting for: $*" >&2
    return 1
}

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$base/display" 2>/dev/null &
started
wait_for 10 test -s "$base/display"
export DISPLAY=":$(cat "$base/display")"

dbus-daemon --session --nofork --print-address=6 6>"$base/bus" 2>/dev/null &
started
wait_for 10 test -s "$base/bus"
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$base/bus")"
# Settings live in memory: no dconf service, nothing written outside this session.
export GSETTINGS_BACKEND=memory

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
started
openbox >/dev/null 2>&1 &
started

# speech-dispatcher with one output module: the generic module running the logging script.
# Whole utterances go to the script (no splitting at punctuation); ALSA's null device stands in
# for the audio output that the module insists on opening.
speech_config="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speech_config/modules"
cat >"$base/synthesizer" <<'SCRIPT'
#!/bin/sh
# $1: the text; $2: the log. Speaks as long as espeak-ng at its default 175 words a minute:
# words x 60 / 175 seconds.
printf 'START %s %s\n' "$(date +%s.%3N)" "$1" >>"$2"
ms=$(($(printf %s "$1" | wc -w) * 60000 / 175))
sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
printf 'END %s\n' "$(date +%s.%3N)" >>"$2"
SCRIPT
chmod +x "$base/synthesizer"
cat >"$speech_config/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "default"
Timeout 0
LogLevel 3
LogDir "$base"
DefaultLanguage "en"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
CONF
cat >"$speech_config/modules/log.conf" <<CONF
GenericExecuteSynth "$base/synthesizer \'\$DATA\' $SCREEN_READER_LOG"
GenericMaxChunkLength 100000
GenericDelimiters "~"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "log"
CONF
speech-dispatcher --run-single --timeout 0 --config-dir "$speech_config" >/dev/null 2>&1 &
started
wait_for 10 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

# Orca with speech on and its defaults otherwise (key echo on, desktop layout); no first-start
# set-up. It says "Screen reader on." once it is ready.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'CONF'
{
    "general": {"enableSpeech": true, "firstStart": false,
                "activeProfile": ["Default", "default"],
                "startingProfile": ["Default", "default"]},
    "profiles": {"default": {"profile": ["Default", "default"],
                             "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {}
}
CONF
orca_debug=()
[ -z "${SCREEN_READER_KEEP_LOGS:-}" ] || orca_debug=(--debug-file="$base/orca-debug.txt")
orca --replace "${orca_debug[@]}" >"$base/orca.out" 2>&1 &
started
wait_for 30 grep -q "Screen reader on" "$SCREEN_READER_LOG"

"$@"
