#!/usr/bin/env bash
# Installs the Debian packages the build needs and configures + builds Furrow.
# Usage: tools/setup.sh [Release|Debug]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake pkg-config git
  libsdl2-dev libepoxy-dev libimgui-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libglx-mesa0 fonts-dejavu-core
  clang libclang-rt-14-dev clang-format python3 desktop-file-utils appstream gettext)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -eq 0 ]]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
  else
    echo "Furrow needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

BUILD_TYPE=${1:-Release}
BUILD_DIR=build
[[ $BUILD_TYPE == Debug ]] && BUILD_DIR=build-debug
# FURROW_CMAKE_ARGS adds configure options (CI: -DFURROW_WERROR=ON).
read -r -a extra <<<"${FURROW_CMAKE_ARGS:-}"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "${extra[@]}" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)"
