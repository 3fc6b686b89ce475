#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the game in a window on Mesa's software renderer, under a
# virtual X server: the main menu and farming level 10 half way through the harvest, each in a
# process of its own so the peak is that scene's. With several build folders the rounds take
# turns, so every build meets the same machine; the median of the rounds is printed.
# Usage: bench/window_memory.sh [build-dir ...]   (default: build; ROUNDS=3)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILDS=()
for b in "${@:-build}"; do
    if [[ -d $b ]]; then BUILDS+=("$(cd "$b" && pwd)"); else BUILDS+=("$ROOT/$b"); fi
done
ROUNDS=${ROUNDS:-3}
SCENES=(MainMenuFrame GamePlayFarming)
SCREEN=(-a -s "-screen 0 1280x720x24")
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

for ((round = 1; round <= ROUNDS; ++round)); do
    for i in "${!BUILDS[@]}"; do
        for scene in "${SCENES[@]}"; do
            peak=$(xvfb-run "${SCREEN[@]}" "${BUILDS[$i]}/furrow_bench" \
                --benchmark_filter="^BM_${scene}/" --benchmark_format=json 2>/dev/null |
                sed -n 's/.*"peak_MiB": \([0-9.e+-]*\).*/\1/p' | head -n 1)
            echo "${peak:-0}" >>"$OUT/$i.$scene"
        done
    done
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-40s %16s %16s\n' "build" "menu MiB" "farming 10 MiB"
for i in "${!BUILDS[@]}"; do
    printf '%-40s %16.1f %16.1f\n' "${BUILDS[$i]}" "$(median "$OUT/$i.MainMenuFrame")" \
        "$(median "$OUT/$i.GamePlayFarming")"
done
