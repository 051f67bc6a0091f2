#!/usr/bin/env bash
# Plays every level the autopilot knows with the x86-64 build and with the arm64 build (under the
# user-mode emulator) and prints the outcomes side by side: the same clear, coins and unlock are
# expected (the exit code says whether they were); the game time it took is shown for each, since
# floating point (Bullet and the maths library are built for each processor) takes other paths.
#   scripts/compare-arm64.sh [LEVEL ...]     (default: every level that has a scene)
# Needs build/release (cmake --preset release && cmake --build --preset release) and build/arm64 with
# its arm64 root (scripts/cross-arm64.sh --no-test).
set -euo pipefail
cd "$(dirname "$0")/.."

native=build/release/app/farmsim
arm=build/arm64/app/farmsim
for exe in "$native" "$arm"; do
  [ -x "$exe" ] || { echo "compare-arm64: $exe is missing (see the comment at the top)" >&2; exit 2; }
done

levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for n in 1 2 3 4 5 6 7 8 9 10; do [ -f "data/scenes/$n.json" ] && levels+=("$n"); done
fi

outcome() {  # EXE LEVEL -> the autopilot's last line
  local dir
  dir=$(mktemp -d)
  if [ "$1" = "$arm" ]; then
    qemu-aarch64 -L build/arm64-root "$1" --headless --data-root data --data-dir "$dir" --seed 1 --autoplay "$2" 2>/dev/null | tail -1
  else
    "$1" --headless --data-root data --data-dir "$dir" --seed 1 --autoplay "$2" 2>/dev/null | tail -1
  fi
  rm -rf "$dir"
}

# The outcome without its game-time figure: what must match; the time is compared apart.
outcome_only() { sed -E 's/ in [0-9.]+ s of game time//' <<<"$1"; }
game_time() { sed -nE 's/.* in ([0-9.]+) s of game time.*/\1/p' <<<"$1"; }

same=0
printf '%-6s | %-12s | %-22s | %s\n' level "same outcome" "game time x86-64/arm64" "outcome (x86-64)"
for level in "${levels[@]}"; do
  a=$(outcome "$native" "$level")
  b=$(outcome "$arm" "$level")
  if [ -n "$a" ] && [ "$(outcome_only "$a")" = "$(outcome_only "$b")" ]; then verdict=yes; same=$((same + 1)); else verdict=NO; fi
  printf '%-6s | %-12s | %-22s | %s\n' "$level" "$verdict" "$(game_time "$a") / $(game_time "$b") s" "$(outcome_only "$a")"
  [ "$verdict" = yes ] || printf '%-6s | %-12s | %-22s | %s\n' "" "" "" "arm64: $(outcome_only "$b")"
done
echo "compare-arm64: $same of ${#levels[@]} levels end with the same outcome, coins and unlock"
[ "$same" -eq ${#levels[@]} ]
