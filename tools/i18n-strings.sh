#!/usr/bin/env bash
# Extracts the texts the player sees into po/furrow.pot (xgettext over the sources, plus the
# captions and objectives of the content files) and reports, per language, the entries its
# po/LANG.po leaves untranslated. The catalogues are not rewritten: translate into them by hand.
# Usage: tools/i18n-strings.sh        exit status 1 when a language misses an entry
set -euo pipefail
cd "$(dirname "$0")/.."
command -v xgettext >/dev/null || { echo "needs gettext (apt-get install gettext)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The functions that take a shown text, and where it stands among their arguments.
keywords=(MakeLabel:4 LeftLabel:4 PackLabel:4 MakeButton:4 Screen:4 BackButton:3 LockableButton:4 SetText:1 Phrase:1
  SetPopUpDetails:2 SetPopUpDetails:3 SetPopUpDetails:4 SetPopUpDetails:5 Show:2 ShownText:1
  RewardRow:3 StatBar:4 FullScreenPanel:4)
args=()
for k in "${keywords[@]}"; do args+=("--keyword=$k"); done
find app game scenes platform -name '*.cpp' -o -name '*.h' | sort >"$work/files"
xgettext --language=C++ --from-code=UTF-8 --no-wrap --sort-by-file "${args[@]}" \
  --files-from="$work/files" --output="$work/code.pot" --package-name=furrow 2>"$work/xgettext" ||
  { cat "$work/xgettext" >&2; exit 2; }

# Content texts: mode and weather captions, level objectives.
python3 - "$work/content.pot" <<'PY'
import glob, json, sys
seen = {}
def walk(node, key, where):
    if isinstance(node, dict):
        for k, v in node.items(): walk(v, k, where)
    elif isinstance(node, list):
        for v in node: walk(v, key, where)
    elif isinstance(node, str) and key in ("caption", "objectiveText"):
        seen.setdefault(node, where)
for path in sorted(glob.glob("assets/**/*.json", recursive=True)):
    with open(path, encoding="utf-8") as f:
        walk(json.load(f), None, path)
def quote(s): return s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for text, where in seen.items():
        out.write(f'#: {where}\nmsgid "{quote(text)}"\nmsgstr ""\n\n')
PY
msgcat --use-first --no-wrap --sort-by-file "$work/code.pot" "$work/content.pot" -o po/furrow.pot
echo "po/furrow.pot: $(grep -c '^msgid "[^"]' po/furrow.pot) texts"

status=0
for po in po/*.po; do
  lang=$(basename "$po" .po)
  # The pot's entries with no translation in the catalogue (new ones or empty ones).
  msgmerge --quiet --no-fuzzy-matching --no-wrap "$po" po/furrow.pot -o "$work/$lang.po"
  # Texts without a letter (counters such as "0/0") read the same in every language.
  missing=$(msgattrib --untranslated --no-obsolete --no-wrap "$work/$lang.po" |
    grep '^msgid "' | grep -Pv '^msgid "(\\.|[^\\\p{L}])*"$' || true)
  count=$(printf '%s' "$missing" | grep -c . || true)
  echo "$lang: $count untranslated"
  [[ -n $missing ]] && printf '%s\n' "$missing" | sed 's/^/  /' && status=1
done
exit $status
