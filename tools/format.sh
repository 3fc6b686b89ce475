#!/usr/bin/env bash
# Formats every C++ source of the repository with clang-format (the root .clang-format).
# Usage: tools/format.sh           rewrite the files in place
#        tools/format.sh --check   change nothing; list the files that are not formatted, exit 1
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (tools/setup.sh installs it)" >&2; exit 2; }
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if ((${#bad[@]})); then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "format: run tools/format.sh" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
fi
