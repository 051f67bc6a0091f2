#!/usr/bin/env bash
# Records the sessions under tests/recordings/ again: each is played in the real window under a
# virtual display by taps, holds and keys as a person's finger and keyboard give them (through the
# window system and SDL), finding each control by its name in the list the window writes
# (FARMSIM_CONTROLS_FILE), so a moved button moves the tap with it. The window records the session
# (--record); ctest replays each headless and must reach the same state, check for check.
#
#   scripts/record-sessions.sh               record every session
#   scripts/record-sessions.sh level2 ...    record the named ones (level1, level2, level7)
#
# Needs a release build (cmake --preset release && cmake --build --preset release) and Debian's
# xvfb and xdotool. A session's steps are in tests/recordings/NAME.steps:
#   tap CONTROL            press and let go at the control's centre (a path, or its end: "Play")
#   hold CONTROL SECONDS   press, hold, let go
#   key KEY [SECONDS]      press a key (xdotool's names) and hold it, 0.1 s by default
#   wait SECONDS           let the game run
# The first line may be "args ARGS...": what the session starts with (stored keys, ad settings).
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/release/app/farmsim
[[ -x $game ]] || { echo "record-sessions: build the release preset first" >&2; exit 2; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "record-sessions: $tool is missing: apt-get install -y xvfb xdotool" >&2; exit 2; }
done

work=build/record-sessions
mkdir -p "$work"
size=1280x720
sessions=("$@")
[[ ${#sessions[@]} -eq 0 ]] && sessions=(level1 level2 level7)

display=":$(( 500 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display

controls=$work/controls.txt

# The window pixel of a control, waiting up to 20 s for it to be there to press.
find_control() {
    local name=$1 line
    for _ in $(seq 200); do
        if [[ -f $controls ]]; then
            line=$(awk -v n="$name" '{ x = $(NF-1); y = $NF; $NF = ""; $(NF-1) = ""; sub(/ +$/, ""); p = $0;
                                      if (p == n || substr(p, length(p) - length(n)) == "/" n) { print x, y; exit } }' "$controls")
            if [[ -n $line ]]; then echo "$line"; return 0; fi
        fi
        sleep 0.1
    done
    echo "record-sessions: no control '$name' to press; the window offers:" >&2
    cat "$controls" >&2 || true
    return 1
}

press() {  # press() CONTROL SECONDS
    local at before=
    # Where it stands still: a screen that slides in moves its buttons for a moment.
    for _ in $(seq 50); do
        at=$(find_control "$1") || return 1
        [[ $at == "$before" ]] && break
        before=$at
        sleep 0.4
    done
    # shellcheck disable=SC2086
    xdotool mousemove $at mousedown 1 sleep "$2" mouseup 1
}

record() {
    local name=$1 steps=tests/recordings/$1.steps args=()
    [[ -f $steps ]] || { echo "record-sessions: no $steps" >&2; return 2; }
    local first
    first=$(head -n1 "$steps")
    if [[ $first == args\ * ]]; then read -r -a args <<<"${first#args }"; fi
    rm -rf "$work/$name.data" "$controls"
    echo "== $name"
    FARMSIM_WINDOW_SIZE=$size FARMSIM_CONTROLS_FILE=$controls "$game" --data-dir "$work/$name.data" --seed 1 \
        --record "tests/recordings/$name.rec" "${args[@]}" >"$work/$name.log" 2>&1 &
    local pid=$!
    sleep 2
    while read -r verb a b; do
        case $verb in
        ''|'#'*|args) ;;
        tap) press "$a" 0.1 ;;
        hold) press "$a" "$b" ;;
        key) xdotool keydown "$a" sleep "${b:-0.1}" keyup "$a" ;;
        wait) sleep "$a" ;;
        *) echo "record-sessions: $steps: unknown step '$verb'" >&2; kill "$pid"; return 2 ;;
        esac
    done <"$steps"
    # Closing the window ends the recording with its end record.
    kill -TERM "$pid"
    wait "$pid" || true
    ls -l "tests/recordings/$name.rec"
    "$game" --headless --replay "tests/recordings/$name.rec" | tail -n1
}

for session in "${sessions[@]}"; do record "$session"; done
