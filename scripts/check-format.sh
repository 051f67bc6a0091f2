#!/usr/bin/env bash
# Checks C++ files against .clang-format without changing them (clang-format 14).
#   scripts/check-format.sh                 every tracked .h/.cpp file
#   scripts/check-format.sh FILE...         the files given
#   scripts/check-format.sh --changed [REF] the .h/.cpp files changed since REF (default: main)
# Prints each file that would change and exits 1 if there is one; `clang-format-14 -i FILE` fixes it.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [[ -z "$formatter" ]]; then
    echo "check-format: clang-format 14 is not installed (apt-get install clang-format-14)" >&2
    exit 2
fi

files=()
if [[ $# -eq 0 ]]; then
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
elif [[ "$1" == "--changed" ]]; then
    mapfile -t files < <(git diff --name-only --diff-filter=ACMR "${2:-main}" -- '*.h' '*.cpp')
else
    files=("$@")
fi

bad=0
for file in "${files[@]}"; do
    if ! "$formatter" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "needs formatting: $file"
        bad=1
    fi
done
exit $bad
