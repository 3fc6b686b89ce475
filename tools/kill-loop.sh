#!/usr/bin/env bash
# The saved game against kills: a writer stores values as fast as it can, is killed with SIGKILL
# at a random moment, and the saved game is reopened as the game opens it and checked for every
# write that had returned. Repeats N times on one data folder.
# Usage: tools/kill-loop.sh N [BUILD_DIR]   (exit 1 when any write was lost or damage was seen)
set -euo pipefail
n=${1:?usage: tools/kill-loop.sh N [BUILD_DIR]}
build=${2:-build}
writer=$build/furrow_store_writer
[[ -x $writer ]] || { echo "kill-loop: $writer is missing; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
writes=0 keys=0 lost=0 damaged=0 failed=0
for ((i = 1; i <= n; i++)); do
  "$writer" write "$work/data" >"$work/log" 2>"$work/err" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 250 + 5)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r _ w _ k _ l _ d _ f < <("$writer" check "$work/data" "$work/log" 2>>"$work/check-errors" || true)
  writes=$((writes + w)) keys=$((keys + k)) lost=$((lost + l)) damaged=$((damaged + d))
  failed=$((failed + f))
done
echo "kill-loop: $n kills, $writes acknowledged writes, $keys keys checked, $lost lost, $damaged damage reports, $failed failed opens"
if [[ -s $work/check-errors ]]; then head -20 "$work/check-errors" >&2; fi
((lost == 0 && damaged == 0 && failed == 0))
