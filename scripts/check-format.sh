#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE (a commit) are laid out as .clang-format says, and prints the
# layout they should have where they are not. Only the changed lines count: a file's untouched lines keep
# their layout, so a change never has to reformat a whole file.
#   scripts/check-format.sh <base commit>
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:?usage: scripts/check-format.sh <base commit>}

mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.h' '*.cpp' '*.inc')
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ file changed since ${base:0:12}"
  exit 0
fi
# git clang-format prints the changes it would make to the lines changed since BASE, or a line saying there
# are none.
diff=$(git clang-format --binary "$(command -v clang-format)" --style file --diff "$base" -- "${files[@]}" || true)
if [ -z "$diff" ] || printf '%s\n' "$diff" | grep -q -E '^(no modified files to format|clang-format did not modify any files)$'; then
  echo "format: the ${#files[@]} C++ files changed since ${base:0:12} follow .clang-format"
  exit 0
fi
printf '%s\n' "$diff"
echo "format: the lines above, changed since ${base:0:12}, are not laid out as .clang-format says" \
     "(git clang-format $base lays them out)" >&2
exit 1
