#!/usr/bin/env bash
# Start-up time of the game in a window on Mesa's software renderer (under a virtual X server
# when no display is set): from the launch to the first drawn frame of the consent step (a
# fresh saved game), and to the first drawn frame of the main menu (loaded at once by a script).
# A script prints each line as it starts it, and the line after `frames 1` starts once that
# frame is drawn and shown: the time its text comes out is the time of the first frame. Each run
# is a process of its own; the menu's second frame (the first with its 3D showroom, where the
# first frame shows the panels alone) and the whole run (with the shut-down) are printed too.
# With several build folders the rounds take turns; medians are printed.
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
printf 'frames 1\nexpect-scene Consent\n' >"$OUT/consent.txt"
printf 'scene MainMenu\nframes 1\nexpect-scene MainMenu\nframes 1\nexpect-scene MainMenu\n' \
    >"$OUT/menu.txt"
export FURROW_NO_ERROR_BOX=1

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Appends to $OUT/$2.first the milliseconds from the launch to the first frame of the script
# $1, to $OUT/$2.second those to its second frame (where it has one), and to $OUT/$2.run those
# to the end of the process.
timed() {
    local script=$1 to=$2 build=$3 data start marks=()
    data=$(mktemp -d "$OUT/data.XXXXXX")
    start=$(now_ms)
    while IFS= read -r line; do
        [[ $line == *expect-scene* ]] && marks+=($(($(now_ms) - start)))
    done < <("$build/furrow" --script "$OUT/$script.txt" --data-dir "$data" 2>/dev/null || true)
    echo "${marks[0]:-0}" >>"$OUT/$to.first"
    echo "${marks[1]:-0}" >>"$OUT/$to.second"
    echo $(($(now_ms) - start)) >>"$OUT/$to.run"
}

for ((round = 1; round <= ROUNDS; ++round)); do
    for i in "${!BUILDS[@]}"; do
        timed consent "$i.consent" "${BUILDS[$i]}"
        timed menu "$i.menu" "${BUILDS[$i]}"
    done
done

median() { sort -g "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
printf '%-36s %11s %9s %12s %12s %9s\n' "build" "consent ms" "menu ms" "menu 2nd ms" \
    "consent run" "menu run"
for i in "${!BUILDS[@]}"; do
    printf '%-36s %11s %9s %12s %12s %9s\n' "${BUILDS[$i]}" "$(median "$OUT/$i.consent.first")" \
        "$(median "$OUT/$i.menu.first")" "$(median "$OUT/$i.menu.second")" \
        "$(median "$OUT/$i.consent.run")" "$(median "$OUT/$i.menu.run")"
done
