#!/usr/bin/env bash
# Fails when a C++ source of the project (src, tests, bench, tools, desktop) differs from what
# clang-format makes of it with the repository's .clang-format; prints the differences.
# Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' sources < <(find src tests bench tools desktop -type f \( -name '*.cpp' -o -name '*.h' \) \
    -print0 | sort -z)
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files as the repository formats them"
