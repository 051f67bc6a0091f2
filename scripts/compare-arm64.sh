#!/usr/bin/env bash
# Plays every level the autopilot knows with the x86-64 build and with the arm64 build (under the
# user-mode emulator) and prints the outcomes side by side: the same clears, times and coins are
# expected; a difference in the game-time figure shows where floating point took another path.
#   scripts/compare-arm64.sh [LEVEL ...]     (default: every level that has a scene)
# Needs build/release (cmake --preset release && cmake --build --preset release) and build/arm64
# (scripts/cross-arm64.sh --no-test).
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
    qemu-aarch64 -L /usr/aarch64-linux-gnu "$1" --headless --data-root data --data-dir "$dir" --seed 1 --autoplay "$2" 2>/dev/null | tail -1
  else
    "$1" --headless --data-root data --data-dir "$dir" --seed 1 --autoplay "$2" 2>/dev/null | tail -1
  fi
  rm -rf "$dir"
}

same=0
printf '%-6s | %-7s | %s\n' level same "x86-64 / arm64"
for level in "${levels[@]}"; do
  a=$(outcome "$native" "$level")
  b=$(outcome "$arm" "$level")
  if [ "$a" = "$b" ]; then verdict=yes; same=$((same + 1)); else verdict=NO; fi
  printf '%-6s | %-7s | %s\n' "$level" "$verdict" "$a"
  [ "$a" = "$b" ] || printf '%-6s | %-7s | %s\n' "" "" "$b"
done
echo "compare-arm64: $same of ${#levels[@]} levels play out the same"
[ "$same" -eq ${#levels[@]} ]
