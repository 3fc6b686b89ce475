#!/usr/bin/env bash
# Plays driver scripts headless one after another against one fresh saved game, each in a game
# started anew (what the first sets, the next finds after a restart); stops at the first
# failure, whose exit status it returns.
# Usage: tools/run-scripts.sh FURROW_BINARY SCRIPT...
set -u
bin=$1; shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for script in "$@"; do
  "$bin" --headless --data-dir "$data" --script "$script" || exit $?
done
