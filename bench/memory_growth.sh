#!/usr/bin/env bash
# Does the game's memory grow over a long session? Free mode, farmed by the autopilot, for
# MINUTES of game time (default 30), in a window on Mesa's software renderer (under a virtual X
# server when no display is set; one game frame per drawn frame, so about as long in real time),
# or with HEADLESS=1 the same frames as fast as they run. The resident memory (VmRSS) is read at
# 1 minute and at the end, and the peak (VmHWM) at the end; the growth is end minus 1 minute.
# A script prints each line as it starts it: the lines after each `wait` mark those moments.
# With EVERY=N the resident memory is also read every N game minutes between, printed as it
# goes: the curve of a run too long to wait for.
# Usage: bench/memory_growth.sh [build-dir]   (default: build; MINUTES=30, HEADLESS=0, EVERY=0)
set -euo pipefail
HEADLESS=${HEADLESS:-0}
if [[ $HEADLESS == 0 && -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build}
[[ -d $BUILD ]] && BUILD=$(cd "$BUILD" && pwd) || BUILD="$ROOT/$BUILD"
MINUTES=${MINUTES:-30}
EVERY=${EVERY:-0}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export FURROW_NO_ERROR_BOX=1
cat >"$OUT/soak.txt" <<EOF
pref FirstTimePlayed text True
pref SelectedMode text freemode
scene GamePlay
autopilot on
wait 60
expect-scene GamePlay
EOF
at=1
while ((EVERY > 0 && at + EVERY < MINUTES)); do
    printf 'wait %d\nexpect-scene GamePlay\n' $((EVERY * 60)) >>"$OUT/soak.txt"
    at=$((at + EVERY))
done
printf 'wait %d\nexpect-scene GamePlay\n' $(((MINUTES - at) * 60)) >>"$OUT/soak.txt"
args=(--script "$OUT/soak.txt" --data-dir "$OUT/data")
[[ $HEADLESS != 0 ]] && args=(--headless "${args[@]}")

field() { awk -v k="$1:" '$1 == k {print $2}' "/proc/$2/status" 2>/dev/null || true; }
readings=()
start=$(date +%s)
coproc GAME { exec "$BUILD/furrow" "${args[@]}" 2>/dev/null; }
pid=$GAME_PID
while IFS= read -r line <&"${GAME[0]}"; do
    if [[ $line == *expect-scene* ]]; then
        readings+=("$(field VmRSS "$pid")")
        peak=$(field VmHWM "$pid")
        minute=$((${#readings[@]} == 1 ? 1 : 1 + EVERY * (${#readings[@]} - 1)))
        ((minute > MINUTES || EVERY == 0 && ${#readings[@]} > 1)) && minute=$MINUTES
        echo "$(($(date +%s) - start)) s: game minute $minute, VmRSS ${readings[-1]} kB" >&2
    fi
done
wait "$pid" || true
if ((${#readings[@]} < 2)); then
    echo "the run ended before its second reading" >&2
    exit 1
fi
printf '%-28s %10s\n' "$([[ $HEADLESS != 0 ]] && echo headless || echo window), MiB" ""
printf '%-28s %10.1f\n' "RSS at 1 min" "$(echo "${readings[0]} / 1024" | bc -l)"
printf '%-28s %10.1f\n' "RSS at $MINUTES min" "$(echo "${readings[-1]} / 1024" | bc -l)"
printf '%-28s %10.1f\n' "growth" "$(echo "(${readings[-1]} - ${readings[0]}) / 1024" | bc -l)"
printf '%-28s %10.1f\n' "peak (VmHWM)" "$(echo "$peak / 1024" | bc -l)"
printf '%-28s %10d\n' "real seconds" "$(($(date +%s) - start))"
