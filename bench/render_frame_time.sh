#!/usr/bin/env bash
# Frame time of the game in a window on Mesa's software renderer, under a virtual X server:
# once with llvmpipe's default thread count and once with two threads. The two-thread run is
# held to four cores (the game's thread, two rasteriser threads and the X server), so the
# scheduler moving threads across a big machine does not swamp the figures.
# Set FURROW_PASS_TIMES=1 to add each pass's milliseconds (every pass is then waited for, so
# the frame itself gets slower).
# `pacing` as the filter plays three minutes each of farming level 10 and free mode at two
# threads instead, and prints the worst frames (FURROW_PACING_SECONDS shortens the run).
# Usage: bench/render_frame_time.sh [build-dir] [benchmark filter | pacing]
set -euo pipefail
# The build folder as given from where the script was started, else inside the project.
BUILD=${1:-build}
if [[ -d $BUILD ]]; then BUILD=$(cd "$BUILD" && pwd); fi
cd "$(dirname "$0")/.."
FILTER=${2:-'Showcase|GamePlay(Clear|Rain|Snow|Farming)|MainMenu'}
ARGS=(--benchmark_filter="$FILTER" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true)
SCREEN=(-a -s "-screen 0 1280x720x24")
# FURROW_BENCH_CPUS picks the cores the two-thread runs are held to (default 0-3).
PIN=()
if command -v taskset >/dev/null && [[ $(nproc) -ge 4 ]]; then PIN=(taskset -c "${FURROW_BENCH_CPUS:-0-3}"); fi

if [[ $FILTER == pacing ]]; then
  echo "== LP_NUM_THREADS=2, frame pacing"
  LP_NUM_THREADS=2 "${PIN[@]}" xvfb-run "${SCREEN[@]}" "$BUILD/furrow_bench" \
    --benchmark_filter=BM_FramePacing
  exit
fi

echo "== LP_NUM_THREADS=default"
env -u LP_NUM_THREADS xvfb-run "${SCREEN[@]}" "$BUILD/furrow_bench" "${ARGS[@]}"

echo "== LP_NUM_THREADS=2"
LP_NUM_THREADS=2 "${PIN[@]}" xvfb-run "${SCREEN[@]}" "$BUILD/furrow_bench" "${ARGS[@]}"
