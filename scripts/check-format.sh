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
# The changed lines, with renames followed (a moved file's carried lines are not changed lines), go to
# clang-format-diff, which prints the layout they should have, or nothing (the moved files' old names are
# in the diff so that git pairs them with their new ones).
diff=$(git diff -U0 -M --no-color "$base" -- '*.h' '*.cpp' '*.inc' |
  "$(command -v clang-format-diff || command -v clang-format-diff-14)" -p1 -style file || true)
if [ -z "$diff" ]; then
  echo "format: the ${#files[@]} C++ files changed since ${base:0:12} follow .clang-format"
  exit 0
fi
printf '%s\n' "$diff"
echo "format: the lines above, changed since ${base:0:12}, are not laid out as .clang-format says" \
     "(git clang-format $base lays them out)" >&2
exit 1
