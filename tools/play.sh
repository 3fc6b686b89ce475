#!/usr/bin/env bash
# Sets up, builds and starts the game in a window, from the consent step through the menu.
# Extra arguments go to the game (for example --level checkpoint:0 to start a level directly).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh Release
exec build/furrow "$@"
