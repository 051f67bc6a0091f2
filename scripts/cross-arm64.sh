#!/usr/bin/env bash
# Builds the game and its tests for 64-bit ARM (the phones' processor) on Debian 12 and runs the
# headless suite under the user-mode emulator:
#   scripts/cross-arm64.sh            install the missing tools, make the arm64 root, build, run the suite
#   scripts/cross-arm64.sh --no-test  the same without the suite
# The arm64 libraries of the stack live in a Debian root of their own (build/arm64-root, extracted by
# mmdebstrap from the host's package sources), which the cross compiler uses as its sysroot and the
# emulator as its library prefix; the host gets only the cross compiler, the emulator and mmdebstrap,
# and the script stops rather than upgrade or remove a host package. The build lands in build/arm64;
# scripts/compare-arm64.sh compares the autopilot's outcomes with the x86-64 build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/host-tools.sh

run_tests=1
[ "${1:-}" = "--no-test" ] && run_tests=0

started=$SECONDS
install_host_tools cross-arm64 g++-aarch64-linux-gnu qemu-user mmdebstrap cmake ninja-build pkg-config

# What the arm64 root holds: the stack's development packages with their dependencies (the C and C++
# run-time libraries among them), and the font the game reads at run time.
ROOT_PACKAGES=(
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libbullet-dev libglm-dev libsqlite3-dev libspdlog-dev
  libfmt-dev nlohmann-json3-dev libcurl4-openssl-dev libstb-dev libgtest-dev libgmock-dev
  fonts-dejavu-core
)
root=build/arm64-root
stamp="$root/.packages"
wanted="${ROOT_PACKAGES[*]}"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  echo "cross-arm64: making the arm64 root in $root"
  rm -rf "$root"
  mkdir -p "$(dirname "$root")"
  sources=(/etc/apt/sources.list.d/*.sources)
  [ -s /etc/apt/sources.list ] && sources+=(/etc/apt/sources.list)
  include=$(IFS=,; echo "${ROOT_PACKAGES[*]}")
  mmdebstrap --quiet --variant=extract --architectures=arm64 --include="$include" bookworm "$root" "${sources[@]}"
  # A sysroot is read from outside: links that point at an absolute path would land in the host's
  # folders, so each becomes the same link relative to its own place in the root.
  find "$root" -type l -lname '/*' ! -path "$root/dev/*" -print0 |
    while IFS= read -r -d '' link; do
      target=$(readlink "$link")
      ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
    done
  echo "$wanted" >"$stamp"
fi

jobs=${FARMSIM_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset arm64
cmake --build --preset arm64 -j "$jobs"
echo "cross-arm64: built in $((SECONDS - started)) s"
[ "$run_tests" = 1 ] || exit 0

# The window tests need a GL driver inside the emulator; the headless suite covers the game.
ctest --preset arm64 -j "$jobs"
echo "cross-arm64: done in $((SECONDS - started)) s"
