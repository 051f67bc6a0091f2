#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Extra arguments go to
# farmsim (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
# A tree configured by another compiler (the release build used to be GCC's) starts afresh: CMake
# drops the preset's settings, the build type among them, when it swaps the compiler in an old cache.
fresh=()
cache=build/release/CMakeCache.txt
if [ -f "$cache" ] && ! { grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$cache" && grep -q '^CMAKE_BUILD_TYPE:.*=Release$' "$cache"; }; then
  fresh=(--fresh)
fi
cmake --preset release "${fresh[@]}" >/dev/null
cmake --build --preset release -j "$jobs" --target farmsim
exec build/release/app/farmsim "$@"
