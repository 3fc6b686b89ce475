#!/bin/sh
# Rewrites docs/CONTENT.md, the reference for content authors, from the loaders' own reads.
#   tools/content-docs.sh [BUILD_DIR]     (default: build)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
cmake --build "$build" --target furrow_docs
"$build/furrow_docs" content "$root/docs/CONTENT.md"
