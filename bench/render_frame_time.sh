#!/usr/bin/env bash
# Frame time of the game in a window on Mesa's software renderer, under a virtual X server:
# once with llvmpipe's default thread count and once with two threads.
# Usage: bench/render_frame_time.sh [build-dir] [benchmark filter]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build}
FILTER=${2:-'Showcase|GamePlay(Clear|Rain|Snow)'}
for threads in default 2; do
  echo "== LP_NUM_THREADS=${threads}"
  if [[ $threads == default ]]; then
    env -u LP_NUM_THREADS xvfb-run -a -s "-screen 0 1280x720x24" \
      "$BUILD/furrow_bench" --benchmark_filter="$FILTER" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true
  else
    LP_NUM_THREADS=$threads xvfb-run -a -s "-screen 0 1280x720x24" \
      "$BUILD/furrow_bench" --benchmark_filter="$FILTER" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true
  fi
done
