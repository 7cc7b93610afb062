#!/usr/bin/env bash
# Checks that every C++ source and header of the tree follows .clang-format;
# lists the files that do not (clang-format -i <file> formats one).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh >/dev/null

if ! report="$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 16 clang-format --dry-run -Werror 2>&1)"; then
  echo "not formatted:" >&2
  grep -o '^[^: ]*\.\(cpp\|h\):' <<<"$report" | tr -d ':' | sort -u >&2
  exit 1
fi
echo "format: every source follows .clang-format"
