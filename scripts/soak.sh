#!/usr/bin/env bash
# The random soak: the game played headless under AddressSanitizer and UndefinedBehaviorSanitizer by
# random presses on what a finger can reach now (the console's `print pressable`), across every
# scene. Not part of CI.
#
#   scripts/soak.sh                   build the asan preset's farmsim, then play for 3600 s
#   scripts/soak.sh SECONDS           ... for SECONDS
#   FARMSIM=BINARY scripts/soak.sh    play that binary instead (no build)
#
# Each run starts on the start-up scene with an empty store in which every level is unlocked and
# there are coins to buy vehicles with; it accepts nothing by itself: the privacy notice, the menus,
# the vehicle selection, the levels and their screens are all pressed through. A press is a click,
# a button held for a few frames, a toggle switched or a slider moved, with up to two seconds of
# frames after it; now and then the back key. A run ends after a random number of presses or when
# the game quits, and the next begins. The soak stops at the first finding: a sanitizer report, a
# crash, a press the console refused, a line it did not understand, or a game that stops answering.
# The run's commands stay in build/soak/ as a console script that replays it, with its output. A
# screen with nothing to press for a minute of frames (a stuck screen) ends its run without
# stopping the soak; its script is kept too (build/soak/stuck-N/) and the summary counts them.
set -uo pipefail
cd "$(dirname "$0")/.."
trap '' PIPE  # a game that has gone shows as its exit code, not as a write that ends the soak

seconds="${1:-3600}"
binary="${FARMSIM:-build/asan/app/farmsim}"
if [[ -z "${FARMSIM:-}" ]]; then
    cmake --preset asan >/dev/null && cmake --build --preset asan -j "${FARMSIM_JOBS:-6}" --target farmsim >/dev/null || exit 2
fi
[[ -x "$binary" ]] || { echo "soak: no farmsim at $binary" >&2; exit 2; }

out="build/soak"
rm -rf "$out"
mkdir -p "$out"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:exitcode=86"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
export SDL_AUDIODRIVER=dummy

runs=0 presses=0 frames=0 stuck=0
declare -A scenes=()
finding=""
started=$SECONDS

# One run of the game; sets `finding` when something went wrong.
play() {
    local run="$1" dir="$out/run-$1" line="" idle=0
    mkdir -p "$dir"
    local seed=$((RANDOM * 32768 + RANDOM + 1))
    echo "# soak run $run, seed $seed" >"$dir/script.console"
    coproc GAME { exec "$binary" --headless --seed "$seed" --data-dir "$dir/prefs" --script - 2>"$dir/stderr"; }
    local to="${GAME[1]}" from="${GAME[0]}" pid="$GAME_PID"
    send() { printf '%s\n' "$1" >&"$to" 2>/dev/null; printf '%s\n' "$1" >>"$dir/script.console"; }
    # The next line of the game's output, or a finding when it has none within a minute.
    receive() {
        if ! IFS= read -r -t 60 line <&"$from"; then
            line=""
            return 1
        fi
        printf '%s\n' "$line" >>"$dir/stdout"
    }
    send "setpref clear 11"
    send "setpref coins 20000"
    local left=$((100 + RANDOM % 1400))
    local -a controls
    while ((left > 0 && SECONDS - started < seconds)); do
        send "print pressable"
        receive || break
        if [[ "$line" != pressable\ * ]]; then
            finding="run $run: the game said '$line'"
            break
        fi
        controls=()
        local count="${line#pressable }" i
        for ((i = 0; i < count; ++i)); do
            receive || break 2
            controls+=("$line")
        done
        if ((count > 0)); then
            idle=0
        elif ((idle > 3600)); then
            stuck=$((stuck + 1))
            send "print ads"
            receive && echo "soak: run $run: nothing to press for $idle frames ($line); kept in $out/stuck-$run" >&2
            mv "$dir" "$out/stuck-$run"
            dir="$out/stuck-$run"
            break
        fi
        if ((count > 0)); then
            local pick="${controls[RANDOM % count]}"
            local kind="${pick%% *}" path="${pick#* }"
            case "$kind" in
            button)
                if ((RANDOM % 4 == 0)); then
                    send "down \"$path\""
                    send "frames $((5 + RANDOM % 90))"
                    send "up \"$path\""
                else
                    send "click \"$path\""
                fi
                ;;
            toggle) send "toggle \"$path\" $( ((RANDOM % 2)) && echo on || echo off)" ;;
            slider) send "slider \"$path\" $((RANDOM % 2)).$((RANDOM % 100))" ;;
            esac
            presses=$((presses + 1))
            left=$((left - 1))
        fi
        ((RANDOM % 40 == 0)) && send "key escape down" && send "key escape up"
        local wait=$((1 + RANDOM % 120))
        send "frames $wait"
        frames=$((frames + wait))
        ((count == 0)) && idle=$((idle + wait))
        if ((RANDOM % 10 == 0)); then
            send "print scene"
            receive || break
            scenes["${line#scene }"]=1
        fi
    done
    send "frames 1"
    exec {to}>&-
    # Anything the game still writes (a FAIL line) goes with the run.
    while IFS= read -r -t 60 line <&"$from"; do printf '%s\n' "$line" >>"$dir/stdout"; done
    local code=0
    wait "$pid" || code=$?
    if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$dir/stderr"; then
        finding="run $run: a sanitizer report (see $dir/stderr)"
    elif [[ -z "$finding" ]] && ((code != 0)); then
        finding="run $run: farmsim exited with $code (see $dir/stdout and $dir/stderr)"
    fi
    [[ -z "$finding" && "$dir" != "$out/stuck-$run" ]] && rm -rf "$dir"
}

while ((SECONDS - started < seconds)) && [[ -z "$finding" ]]; do
    runs=$((runs + 1))
    play "$runs"
done

echo "soak: $runs runs, $presses presses, $frames frames between them, $stuck stuck screens, $((SECONDS - started)) s"
echo "soak: scenes seen: ${!scenes[*]}"
if [[ -n "$finding" ]]; then
    echo "soak: $finding; build/soak/ holds the run's console script" >&2
    exit 1
fi
echo "soak: no finding"
