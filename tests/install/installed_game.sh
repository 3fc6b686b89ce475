#!/usr/bin/env bash
# Installs the build into a temporary prefix and plays the installed game from another folder, so
# the installed tree has to stand on its own (no source tree, no build tree).
# Usage: tests/install/installed_game.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/furrow share/furrow/levels share/furrow/fonts share/applications/furrow.desktop \
    share/icons/hicolor/64x64/apps/furrow.png share/icons/hicolor/128x128/apps/furrow.png \
    share/icons/hicolor/256x256/apps/furrow.png share/man/man6/furrow.6.gz \
    share/furrow/locale/de.mo share/furrow/locale/ru.mo share/furrow/packs/example/pack.json; do
  [[ -e $prefix/$f ]] || fail "the install lacks $f"
done
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[[ -f ${metainfo[0]} ]] || fail "the install lacks share/metainfo/*.metainfo.xml"
desktop-file-validate "$prefix/share/applications/furrow.desktop" || fail "desktop entry"
appstreamcli validate --no-net "${metainfo[0]}" >/dev/null || fail "metainfo"
zcat "$prefix/share/man/man6/furrow.6.gz" >"$tmp/furrow.6"
grep -qF '\fB\-\-assets\fR' "$tmp/furrow.6" || fail "the man page lacks the options"

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset FURROW_ASSETS
"$prefix/bin/furrow" --headless --level checkpoint:0 --autopilot --data-dir "$tmp/data" \
  --verbose 2>"$tmp/log" >/dev/null || { cat "$tmp/log" >&2; fail "the installed game failed"; }
grep -qx "content folder: $prefix/share/furrow" "$tmp/log" ||
  fail "content not read from the install: $(grep 'content folder' "$tmp/log")"
# The autopilot finished the level: the next one is unlocked in the saved game.
printf 'expect-pref checkpointUnlocked1 1\n' >"$tmp/check.txt"
"$prefix/bin/furrow" --headless --data-dir "$tmp/data" --script "$tmp/check.txt" >/dev/null ||
  fail "the level was not completed"

# The pack that comes with the game is found, and holds.
"$prefix/bin/furrow" --check-pack "$prefix/share/furrow/packs/example" --data-dir "$tmp/data" \
  >"$tmp/check" 2>&1 || { cat "$tmp/check" >&2; fail "the installed example pack failed its check"; }

# An incomplete install is one clear error, not a crash.
rm -r "$prefix/share/furrow/levels"
status=0
"$prefix/bin/furrow" --headless --frames 1 --data-dir "$tmp/data" 2>"$tmp/err" || status=$?
[[ $status == 1 ]] || fail "an incomplete install exited with $status"
grep -q "content folder $prefix/share/furrow (beside the executable) is incomplete: levels is missing" \
  "$tmp/err" || fail "unclear error: $(cat "$tmp/err")"
echo "installed game: ok"
