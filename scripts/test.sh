#!/usr/bin/env bash
# Installs what is missing, builds the debug preset with warnings as errors and runs every test.
# With --asan it does the same under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=debug
[ "${1:-}" = "--asan" ] && preset=asan

bash scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" -DFARMSIM_WERROR=ON
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
