#!/usr/bin/env bash
# Plays driver scripts one after another headless, each in a new start of the game on the same
# fresh saved game (what one stores, the next finds); the exit status is the first failure's.
# Usage: tools/run-scripts.sh FURROW_BINARY SCRIPT...
set -u
bin=$1; shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$@"; do
    "$bin" --headless --data-dir "$data" --script "$script" || exit $?
done
