#!/usr/bin/env bash
# Checks that every C++ source of the project is laid out as .clang-format says, and prints
# the files that are not (clang-format -i FILE lays one out).
#
#   tools/check-format.sh
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
# One clang-format for all: it names each file it would change in its complaints.
mapfile -t unformatted < <(clang-format --dry-run --Werror "${sources[@]}" 2>&1 |
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "check-format: not laid out as .clang-format says (clang-format -i FILE):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "check-format: ${#sources[@]} files laid out as .clang-format says."
