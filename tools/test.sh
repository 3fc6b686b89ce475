#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh Release
cd build
# The in-process window tests need a display; without one, give them a virtual one so they run
# instead of skipping.
run=()
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
"${run[@]}" ctest --output-on-failure -j"$(nproc)"
