#!/usr/bin/env bash
# Every C++ file of the repository in its clang-format style, so formatting
# drift shows up here rather than in the next unrelated change.
#   tests/check_format.sh CLANG_FORMAT SOURCE_DIR
set -euo pipefail
clang_format=$1
cd "$2"
mapfile -t files < <(find core platform engine records game input app tools assets server \
  tests bench fuzz packaging -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found in $2"; exit 1; }
"$clang_format" --dry-run --Werror "${files[@]}"
