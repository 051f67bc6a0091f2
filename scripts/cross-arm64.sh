#!/usr/bin/env bash
# Builds the game and its tests for 64-bit ARM (the phones' processor) on Debian 12 and runs the
# headless suite under the user-mode emulator. Slow (emulation), so not part of CI:
#   scripts/cross-arm64.sh            install what is missing, build, run the headless suite
#   scripts/cross-arm64.sh --no-test  install and build only
# The build lands in build/arm64; the autopilot comparison with the x86-64 build is
# scripts/compare-arm64.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=1
[ "${1:-}" = "--no-test" ] && run_tests=0

ARCH=arm64
PACKAGES=(
  g++-aarch64-linux-gnu qemu-user cmake ninja-build pkg-config
  libsdl2-dev:$ARCH libsdl2-mixer-dev:$ARCH libjack-jackd2-dev:$ARCH libepoxy-dev:$ARCH libbullet-dev:$ARCH
  libglm-dev libsqlite3-dev:$ARCH libspdlog-dev:$ARCH libfmt-dev:$ARCH nlohmann-json3-dev
  libcurl4-openssl-dev:$ARCH libstb-dev:$ARCH libgtest-dev:$ARCH libgmock-dev:$ARCH libbenchmark-dev:$ARCH
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "cross-arm64: run as root to install: ${missing[*]}" >&2
    exit 1
  fi
  echo "cross-arm64: installing ${#missing[@]} packages (arm64 multiarch, cross compiler, emulator)"
  dpkg --print-foreign-architectures | grep -qx "$ARCH" || dpkg --add-architecture "$ARCH"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset arm64
cmake --build --preset arm64 -j "$jobs"
[ "$run_tests" = 1 ] || exit 0

# The window tests need a GL driver inside the emulator; the headless suite covers the game.
ctest --preset arm64 -j "$jobs"
