#!/usr/bin/env bash
# Walks a new player's first session in the real window, under a virtual display, with the console
# scripts of tests/first_session/ (every press a finger's, the ads as shipped, an empty store), and
# keeps what the window showed at each screen.
#
#   scripts/first-session.sh [WALK] [SIZE...]
#
# WALK is a walk of tests/first_session/CMakeLists.txt: startup, main_menu, level_select,
# vehicle_select, level1_tutorial (the default), level4_tutorial, or consent_refused. SIZE is the
# window's WIDTHxHEIGHT (default: 1280x720 and 2400x1080). The pictures go to
# build/first-session/WALK/SIZE/; the walk's output to walk.log beside them. Exits 1 at the first walk
# that fails. Needs a build of farmsim (release or debug; FARMSIM=path picks one) and Debian's xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

walk=${1:-level1_tutorial}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -eq 0 ]] && sizes=(1280x720 2400x1080)

# The release build's farmsim, else the debug one's; FARMSIM=path names another.
game=${FARMSIM:-}
for build in release debug; do
    [[ -z $game && -x build/$build/app/farmsim ]] && game=$PWD/build/$build/app/farmsim
done
[[ -z $game || $game == /* ]] || game=$PWD/$game
[[ -n $game ]] || { echo "first-session: build farmsim first (cmake --preset release && cmake --build --preset release)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "first-session: xvfb-run is missing: apt-get install -y xvfb xauth" >&2; exit 2; }

chapters=(01-startup 02-main-menu 03-level-select 04-vehicle-select 05-level1-tutorial 06-level4-tutorial)
walks=(startup main_menu level_select vehicle_select level1_tutorial level4_tutorial)
script=$(mktemp)
trap 'rm -f "$script"' EXIT
if [[ $walk == consent_refused ]]; then
    cat tests/first_session/01-startup-consent-refused.console >"$script"
else
    found=
    for i in "${!walks[@]}"; do
        cat "tests/first_session/${chapters[$i]}.console" >>"$script"
        [[ ${walks[$i]} == "$walk" ]] && { found=1; break; }
    done
    [[ -n $found ]] || { echo "first-session: no walk '$walk' (${walks[*]} consent_refused)" >&2; exit 2; }
fi

for size in "${sizes[@]}"; do
    out=build/first-session/$walk/$size
    rm -rf "$out"
    mkdir -p "$out/data"
    started=$(date +%s)
    if ! (cd "$out" && FARMSIM_WINDOW_SIZE=$size xvfb-run -a -s "-screen 0 ${size}x24" \
            "$game" --data-root "$OLDPWD/data" --data-dir data --script "$script" >walk.log 2>&1); then
        echo "first-session: $walk at $size FAILED ($out/walk.log):" >&2
        grep -E '^(FAIL|error)' "$out/walk.log" >&2 || tail -n 5 "$out/walk.log" >&2
        exit 1
    fi
    echo "first-session: $walk at $size passed in $(( $(date +%s) - started )) s; pictures in $out"
done
