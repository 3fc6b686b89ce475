#!/usr/bin/env bash
# Formats every C++ source of the repository with clang-format (the root .clang-format).
# Usage: tools/format.sh           rewrite the files in place
#        tools/format.sh --check   change nothing; list the files that are not formatted, exit 1
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format: clang-format is missing (tools/setup.sh installs it)" >&2; exit 2; }
mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if [[ ${1:-} == --check ]]; then
  # Twenty files a clang-format, one a core; each names the files it would change in its report.
  report=$(mktemp)
  trap 'rm -f "$report"' EXIT
  status=0
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run -Werror \
    2>"$report" >/dev/null || status=$?
  mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    "$report" | sort -u)
  if ((status != 0 && ${#bad[@]} == 0)); then
    cat "$report" >&2
    echo "format: clang-format failed" >&2
    exit 2
  fi
  if ((${#bad[@]})); then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    echo "format: run tools/format.sh" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files formatted"
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
fi
