#!/usr/bin/env bash
# Compiles every source of the game, its tests, benchmarks and tools with clang for syntax and
# warnings only (-fsyntax-only -Werror, with the project's warning flags), in parallel.
# Exit 1 when any file has a warning or an error.
#
# Usage: tools/clang-check.sh [--jobs J] [--skip-built DIR]
#   J: files at a time (default: every core). DIR: a clang build with -DFURROW_WERROR=ON that has
#   just succeeded (tools/fuzz.sh's build-fuzz in .ci/run); the files it compiled are clean already
#   and are not checked again.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc) built=""
while (($#)); do
  case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --skip-built) built=$2; shift 2 ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "clang-check: unknown argument $1" >&2; exit 2 ;;
  esac
done
command -v clang++ >/dev/null || { echo "clang-check: clang++ is missing (tools/setup.sh installs it)" >&2; exit 2; }
# Configuring writes the compile commands; only the precompiled headers are built, below.
CC=clang CXX=clang++ cmake -S . -B build-clang-check -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DFURROW_WERROR=ON -DFURROW_PCH=ON >/dev/null

# One NUL-separated shell command a source of the tree (generated files are left out).
if [[ -n $built ]] && ! grep -qx 'FURROW_WERROR:BOOL=ON' "$built/CMakeCache.txt" 2>/dev/null; then
  echo "clang-check: $built is not a build with warnings as errors; checking every file" >&2
  built=""
fi
python3 - "$PWD" build-clang-check/compile_commands.json "$built" \
  >build-clang-check/syntax-commands <<'EOF'
import json, os, shlex, sys
root, path, built = sys.argv[1], sys.argv[2], sys.argv[3]

def sources(path):
    """The sources a compiled file stands for: itself, or those a unity build's file includes."""
    if "/Unity/unity_" not in path:
        return [path]
    with open(path) as unity:
        return [line.split('"')[1] for line in unity if line.startswith("#include \"")]

def compiled(entries):
    """The sources whose object file the build wrote (it stops at the first warning)."""
    done = set()
    for entry in entries:
        args = shlex.split(entry["command"])
        if "-o" in args:
            obj = os.path.join(entry["directory"], args[args.index("-o") + 1])
            if os.path.exists(obj):
                done.update(sources(entry["file"]))
    return done

clean = compiled(json.load(open(built + "/compile_commands.json"))) if built else set()
for entry in json.load(open(path)):
    if not entry["file"].startswith(root + "/") or "/build" in entry["file"][len(root):]:
        continue
    if entry["file"] in clean:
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
# The precompiled headers of the targets left to check (the test headers are most of each file).
tr '\0' '\n' <build-clang-check/syntax-commands |
  grep -o 'CMakeFiles/[^ /]*\.dir/cmake_pch\.hxx\.pch' | sort -u |
  xargs -r -P "$jobs" -I{} sh -c 'make -s -C build-clang-check -f "$(dirname {})/build.make" {} >/dev/null' ||
  { echo "clang-check: a precompiled header did not build" >&2; exit 1; }
if xargs -0 -P "$jobs" -n 1 bash -c <build-clang-check/syntax-commands; then
  echo "clang-check: $count files clean${built:+ (the rest were built clean in $built)}"
else
  echo "clang-check: warnings or errors above" >&2
  exit 1
fi
