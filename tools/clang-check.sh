#!/usr/bin/env bash
# Compiles every source of the game, its tests, benchmarks and tools with clang for syntax and
# warnings only (-fsyntax-only -Werror, with the project's warning flags), in parallel.
# Exit 1 when any file has a warning or an error.
#
# Usage: tools/clang-check.sh [--jobs J]   (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
while (($#)); do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,6p' "$0"; exit 0 ;;
    *) echo "clang-check: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v clang++ >/dev/null || { echo "clang-check: clang++ is missing (tools/setup.sh installs it)" >&2; exit 2; }
# Configuring alone writes the compile commands; nothing is built.
CC=clang CXX=clang++ cmake -S . -B build-clang-check -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFURROW_WERROR=ON >/dev/null

# One NUL-separated shell command a source of the tree (generated files are left out).
python3 - "$PWD" build-clang-check/compile_commands.json >build-clang-check/syntax-commands <<'EOF'
import json, shlex, sys
root, path = sys.argv[1], sys.argv[2]
for entry in json.load(open(path)):
    if not entry["file"].startswith(root + "/") or "/build" in entry["file"][len(root):]:
        continue
    args = shlex.split(entry["command"])
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif a not in ("-c", "-MD", "-MMD"):
            out.append(a)
    out += ["-fsyntax-only", "-Werror"]
    cmd = "cd " + shlex.quote(entry["directory"]) + " && " + shlex.join(out)
    sys.stdout.write(cmd + "\0")
EOF
count=$(tr -cd '\0' <build-clang-check/syntax-commands | wc -c)
if xargs -0 -P "$jobs" -n 1 bash -c <build-clang-check/syntax-commands; then
  echo "clang-check: $count files clean"
else
  echo "clang-check: warnings or errors above" >&2
  exit 1
fi
