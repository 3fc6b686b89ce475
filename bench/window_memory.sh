#!/usr/bin/env bash
# Peak resident memory (VmHWM) of the game in a window on Mesa's software renderer, under a
# virtual X server, scene by scene: each scene is a process of its own, so the peak is that
# scene's. The game itself plays a short script per scene (the main menu, the garage, the first
# checkpoint, farming and transport levels driven by the autopilot, free mode driven from the
# keyboard); the harvest of farming level 10 half way through is the frame benchmark's scene.
# With several build folders the rounds take turns, so every build meets the same machine; the
# median of the rounds is printed, in MiB.
# Usage: bench/window_memory.sh [build-dir ...]   (default: build; ROUNDS=3, SECONDS_PER_SCENE=8)
set -euo pipefail
if [[ -z ${DISPLAY:-} ]]; then exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"; fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILDS=()
for b in "${@:-build}"; do
    if [[ -d $b ]]; then BUILDS+=("$(cd "$b" && pwd)"); else BUILDS+=("$ROOT/$b"); fi
done
ROUNDS=${ROUNDS:-3}
PLAY=${SECONDS_PER_SCENE:-8}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
export FURROW_NO_ERROR_BOX=1

level() {  # mode, level index: a level played by the autopilot
    printf 'pref FirstTimePlayed text True\npref SelectedMode text %s\npref SelectedLevel int %s\n' "$1" "$2"
    printf 'scene GamePlay\nautopilot on\nwait %s\n' "$PLAY"
}
printf 'scene MainMenu\nwait %s\n' "$PLAY" >"$OUT/menu.txt"
printf 'pref FirstTimePlayed text True\nscene MainMenu\nframes 2\npress PlayBtn\npress WeatherBtn.sunny
press ModeBtn.checkpoint\nframes 10\npress LevelBtn.1\nwait %s\n' "$PLAY" >"$OUT/garage.txt"
level checkpoint 0 >"$OUT/checkpoint1.txt"
level farming 0 >"$OUT/farming1.txt"
level transport 0 >"$OUT/transport1.txt"
printf 'pref FirstTimePlayed text True\npref SelectedMode text freemode\nscene GamePlay\nframes 60
hold Up Left\nwait %s\n' "$PLAY" >"$OUT/freemode.txt"
SCENES=(menu garage checkpoint1 farming1 harvest10 transport1 freemode)

# The VmHWM (kB) of a command, read while it runs; the peak only grows, so the last reading
# before the process ends stands for its end within a tenth of a second.
peak_of() {
    "$@" >/dev/null 2>&1 &
    local pid=$! peak=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n $now ]] && ((now > peak)) && peak=$now
        sleep 0.1
    done
    wait "$pid" || true
    echo "$peak"
}

scene_peak() {  # build, scene -> MiB
    local build=$1 scene=$2 kb
    if [[ $scene == harvest10 ]]; then
        # The frame benchmark's harvest reports its own peak (audio off, as it times frames).
        "$build/furrow_bench" --benchmark_filter='^BM_GamePlayFarming/' \
            --benchmark_min_time=1 --benchmark_format=json 2>/dev/null |
            sed -n 's/.*"peak_MiB": \([0-9.e+-]*\).*/\1/p' | head -n 1
        return
    fi
    kb=$(peak_of "$build/furrow" --script "$OUT/$scene.txt" --data-dir "$(mktemp -d "$OUT/data.XXXXXX")")
    echo "$kb / 1024" | bc -l
}

for ((round = 1; round <= ROUNDS; ++round)); do
    for i in "${!BUILDS[@]}"; do
        for scene in "${SCENES[@]}"; do
            peak=$(scene_peak "${BUILDS[$i]}" "$scene")
            echo "${peak:-0}" >>"$OUT/$i.$scene"
        done
    done
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-12s' "MiB"
for i in "${!BUILDS[@]}"; do printf ' %12s' "build $((i + 1))"; done
printf '\n'
for scene in "${SCENES[@]}"; do
    printf '%-12s' "$scene"
    for i in "${!BUILDS[@]}"; do printf ' %12.1f' "$(median "$OUT/$i.$scene")"; done
    printf '\n'
done
for i in "${!BUILDS[@]}"; do echo "build $((i + 1)): ${BUILDS[$i]}"; done
