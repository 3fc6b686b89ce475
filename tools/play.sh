#!/usr/bin/env bash
# Sets up, builds and starts the game in a window. Extra arguments go to the game; with none, the
# game opens the first checkpoint level (the menu scenes are still to come).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh Release
if (($# == 0)); then set -- --level checkpoint:0; fi
exec build/furrow "$@"
