#!/usr/bin/env bash
# Start-up time of the game in a window on Mesa's software renderer (under a virtual X server
# when no display is set): from the launch to the first drawn frame of the consent step (a
# fresh saved game), and to the first drawn frame of the main menu (loaded at once by a
# one-line script). Each run is a process of its own and ends right after that frame, so the
# figure is the launch, the first frame and the shutdown. With several build folders the rounds take turns; medians are printed.
# Usage: bench/startup_time.sh [build-dir ...]   (default: build; ROUNDS=5)
set -euo pipefail
if [[ -z ${DISPLAY:-} ]]; then exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILDS=()
for b in "${@:-build}"; do
    if [[ -d $b ]]; then BUILDS+=("$(cd "$b" && pwd)"); else BUILDS+=("$ROOT/$b"); fi
done
ROUNDS=${ROUNDS:-5}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
printf 'scene MainMenu\nframes 1\n' >"$OUT/menu.txt"
export FURROW_NO_ERROR_BOX=1

# Seconds from the launch to the end of a run of the game with these options.
timed() {
    local data
    data=$(mktemp -d "$OUT/data.XXXXXX")
    local start end
    start=$(date +%s.%N)
    "$@" --data-dir "$data" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}

run() {
    local build=$1 i=$2
    timed "$build/furrow" --frames 1 >>"$OUT/$i.consent"
    timed "$build/furrow" --script "$OUT/menu.txt" >>"$OUT/$i.menu"
}
for ((round = 1; round <= ROUNDS; ++round)); do
    for i in "${!BUILDS[@]}"; do run "${BUILDS[$i]}" "$i"; done
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-40s %14s %14s\n' "build" "consent ms" "main menu ms"
for i in "${!BUILDS[@]}"; do
    printf '%-40s %14.0f %14.0f\n' "${BUILDS[$i]}" "$(echo "$(median "$OUT/$i.consent") * 1000" | bc)" \
        "$(echo "$(median "$OUT/$i.menu") * 1000" | bc)"
done
