#!/usr/bin/env bash
# Plays one driver script headless against a fresh saved game; the exit status is the driver's.
# Usage: tools/run-script.sh FURROW_BINARY SCRIPT [more furrow options]
set -u
bin=$1; script=$2; shift 2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" --script "$script" "$@"
