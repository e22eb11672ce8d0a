#!/usr/bin/env bash
# The interface-language catalogues (resources/translations/selvane_*.ts) against the sources.
#   scripts/translations.sh update   extract every translatable text of the program into the catalogues
#                                    (texts no longer in the sources are dropped; translations are kept)
#   scripts/translations.sh check    fail when a catalogue is not current with the sources: a text of
#                                    the code without its entry, an entry whose text is gone, or a
#                                    message left unfinished; and a text that reaches tr() or
#                                    translate() through a variable (tr(row.tip)) without its
#                                    catalogue entry (tools/i18n/unmarked_texts.py)
# Texts are taken from the program's sources and forms only: tests and tools are not translated.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
[ -x "$lupdate" ] || lupdate=$(command -v lupdate6 || command -v lupdate)
cd "$root"

sources() {
  find analysis app camera docks explorer foundation imaging libraries maintenance media metadata panels \
       playback resources review save view widgets \
       \( -name '*.cpp' -o -name '*.h' -o -name '*.ui' \) -not -path '*/tests/*' | LC_ALL=C sort
}

extract() { # extract <folder holding selvane_*.ts>
  local list
  list=$(mktemp)
  sources >"$list"
  "$lupdate" -silent -locations none -no-obsolete -no-ui-lines @"$list" -ts "$1"/selvane_*.ts
  rm -f "$list"
}

case "${1:-}" in
  update)
    extract resources/translations
    python3 tools/i18n/ts_tool.py stats resources/translations/selvane_*.ts
    ;;
  check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cp resources/translations/selvane_*.ts "$work"/
    extract "$work"
    status=0
    python3 tools/i18n/ts_tool.py compare resources/translations "$work" || status=1
    sources >"$work/sources"
    python3 tools/i18n/unmarked_texts.py "$work/selvane_de.ts" @"$work/sources" || status=1
    exit $status
    ;;
  *)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
