#!/usr/bin/env bash
# Builds the .deb from the build tree, checks its file list and its dependency line, unpacks it
# into a temporary root and plays the game from there.
# Usage: tests/install/debian_package.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack"; }
debs=("$tmp"/out/furrow_*.deb)
deb=${debs[0]}
[[ -f $deb ]] || fail "no .deb written"

dpkg-deb -I "$deb" >"$tmp/info"
depends=$(sed -n 's/^ Depends: //p' "$tmp/info")
[[ -n $depends ]] || fail "no Depends line"
[[ $depends != *-dev* ]] || fail "depends on a development package: $depends"
# Linked libraries (found by the scan) and the OpenGL stack opened at run time (listed by hand).
for pkg in libsdl2-2.0-0 libepoxy0 libsqlite3-0 libbullet libstdc++6 libgl1 libegl1 \
    libgl1-mesa-dri; do
  [[ ", $depends" == *", $pkg"* ]] || fail "Depends lacks $pkg: $depends"
done
for pkg in $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g'); do
  apt-cache show "$pkg" >/dev/null 2>&1 || fail "Depends names $pkg, which Debian does not know"
done
grep -q '^ Section: games' "$tmp/info" || fail "section"

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for f in ./usr/bin/furrow ./usr/share/furrow/levels/checkpoint.json \
    ./usr/share/furrow/world/map.json ./usr/share/applications/furrow.desktop \
    ./usr/share/icons/hicolor/256x256/apps/furrow.png ./usr/share/man/man6/furrow.6.gz \
    ./usr/share/furrow/packs/example/pack.json; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' "$tmp/files" || fail "no metainfo"
! grep -q 'furrow_tests\|furrow_bench\|furrow_docs\|furrow_icon' "$tmp/files" ||
  fail "the package holds a build tool"

dpkg-deb -x "$deb" "$tmp/root"
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset FURROW_ASSETS
"$tmp/root/usr/bin/furrow" --headless --level checkpoint:0 --autopilot --data-dir "$tmp/data" \
  --verbose 2>"$tmp/log" >/dev/null || { cat "$tmp/log" >&2; fail "the packaged game failed"; }
grep -qx "content folder: $tmp/root/usr/share/furrow" "$tmp/log" ||
  fail "content not read from the package: $(grep 'content folder' "$tmp/log")"
echo "debian package: ok"
