#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for a while. Not part of CI.
#
#   scripts/fuzz.sh                 build, then run every target for 180 s
#   scripts/fuzz.sh SECONDS         build, then run every target for SECONDS
#   scripts/fuzz.sh SECONDS TARGET  build, then run one target (scene_reader, console_line,
#                                  recording_reader, or console_executor: the whole console on a loaded scene)
#
# Needs Debian's clang-14 and libclang-rt-14-dev. New inputs go to build/fuzz/corpus/TARGET (the
# seeds under tests/fuzz/seeds/ stay as they are); a crash leaves its input in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-180}"
only="${2:-}"
jobs="${FARMSIM_JOBS:-6}"

if ! command -v clang++-14 >/dev/null; then
    echo "fuzz.sh: clang++-14 is missing (apt-get install clang-14 libclang-rt-14-dev)" >&2
    exit 2
fi

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B build/fuzz -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_C_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_CXX_FLAGS="$sanitizers -fsanitize=fuzzer-no-link" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DFARMSIM_BUILD_TESTS=OFF -DFARMSIM_BUILD_BENCH=OFF -DFARMSIM_BUILD_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target fuzz_scene_reader fuzz_console_line fuzz_recording_reader fuzz_console_executor

status=0
for target in scene_reader console_line recording_reader console_executor; do
    [[ -n "$only" && "$only" != "$target" ]] && continue
    corpus="build/fuzz/corpus/$target"
    mkdir -p "$corpus"
    echo "== fuzz_$target for ${seconds}s"
    # Nesting limits keep the reader's recursion bounded; a deep stack here is a finding, not noise.
    if ! (cd build/fuzz && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "./tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
        -print_final_stats=1 "corpus/$target" "../../tests/fuzz/seeds/$target"); then
        status=1
    fi
done
exit $status
