#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game. Extra arguments go to
# farmsim (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target farmsim
exec build/release/app/farmsim "$@"
