#!/usr/bin/env bash
# The saved game against kills: a writer stores values as fast as it can, is killed with SIGKILL
# at a random moment, and the saved game is reopened as the game opens it and checked for every
# write that had returned. Repeats N times on one data folder. The writer also makes a last good
# copy every few writes, so kills land in the copies as well.
#
# --groups: the writer stores player actions of five values each as one group (as a purchase
# is); the check also counts actions half applied, and watches that the game stays the same game
# (no fresh start, no last good copy replaced by another game's).
#
# Usage: tools/kill-loop.sh [--groups] N [BUILD_DIR]
#        (exit 1 when any write was lost, an action half applied, or damage was seen)
set -euo pipefail
groups=0
if [[ ${1:-} == --groups ]]; then groups=1; shift; fi
n=${1:?usage: tools/kill-loop.sh [--groups] N [BUILD_DIR]}
build=${2:-build}
writer=$build/furrow_store_writer
[[ -x $writer ]] || { echo "kill-loop: $writer is missing; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
writes=0 keys=0 lost=0 damaged=0 failed=0 half=0 lines=0 kept=0 line=
for ((i = 1; i <= n; i++)); do
  if ((groups)); then "$writer" groups "$work/data" >"$work/log" 2>"$work/err" &
  else "$writer" write "$work/data" >"$work/log" 2>"$work/err" &
  fi
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 250 + 5)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ((groups)); then
    read -r _ w _ l _ h _ d _ f _ g _ k < <("$writer" check-groups "$work/data" "$work/log" \
      2>>"$work/check-errors" || true)
    writes=$((writes + w)) lost=$((lost + l)) half=$((half + h)) damaged=$((damaged + d))
    failed=$((failed + f)) kept=$k
    if [[ -n $line && $g != "$line" ]]; then lines=$((lines + 1)); fi
    line=$g
  else
    read -r _ w _ k _ l _ d _ f < <("$writer" check "$work/data" "$work/log" \
      2>>"$work/check-errors" || true)
    writes=$((writes + w)) keys=$((keys + k)) lost=$((lost + l)) damaged=$((damaged + d))
    failed=$((failed + f))
  fi
done
if ((groups)); then
  echo "kill-loop --groups: $n kills, $writes acknowledged actions, $lost lost, $half half applied, $damaged damage reports, $failed failed opens, $lines fresh starts, $kept copies kept aside"
else
  echo "kill-loop: $n kills, $writes acknowledged writes, $keys keys checked, $lost lost, $damaged damage reports, $failed failed opens"
fi
if [[ -s $work/check-errors ]]; then head -20 "$work/check-errors" >&2; fi
((lost == 0 && damaged == 0 && failed == 0 && half == 0 && lines == 0 && kept == 0))
