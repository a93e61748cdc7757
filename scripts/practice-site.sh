#!/usr/bin/env bash
# Reads or changes the one line of the key WebSite in the first [Pref] section
# of a settings file (Pref.ini), leaving every other line as it was; the
# practice run points the client's photos at the practice server with it.
#   practice-site.sh line FILE        prints the key's line (nothing when absent)
#   practice-site.sh set FILE LINE    puts LINE in place of the key's line, or
#                                     adds it at the end of the section (the
#                                     section at the end of the file when
#                                     absent); an empty LINE removes the key
# Names match as the client reads them: without regard to case or blanks, the
# first [Pref] section and its first WebSite key. The file keeps its line ends
# and stays private to its owner (it is replaced by a rename).
set -euo pipefail
export LC_ALL=C

edit() {  # edit MODE FILE [LINE]
  awk -v mode="$1" -v newline="${3:-}" '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    function add() {
      if (newline != "") printf "%s%s", newline, eol
      done = 1
    }
    function flushBlanks() { if (mode == "set") printf "%s", blanks; blanks = "" }
    NR == 1 { eol = ($0 ~ /\r$/) ? "\r\n" : "\n" }
    {
      text = $0; sub(/\r$/, "", text)
      raw = $0 "\n"
    }
    text ~ /^[ \t]*\[/ {
      if (inPref && !done && mode == "set") add()
      flushBlanks()
      name = text; sub(/^[ \t]*\[/, "", name); sub(/\].*$/, "", name)
      inPref = 0
      if (tolower(trim(name)) == "pref" && !seenPref) { inPref = 1; seenPref = 1 }
      if (mode == "set") printf "%s", raw
      next
    }
    inPref && !done && text ~ /^[ \t]*$/ { blanks = blanks raw; next }
    inPref && !done && index(text, "=") > 0 && tolower(trim(substr(text, 1, index(text, "=") - 1))) == "website" {
      flushBlanks()
      if (mode == "line") { print text; exit }
      add()
      next
    }
    { flushBlanks(); if (mode == "set") printf "%s", raw }
    END {
      if (mode != "set" || done) exit
      if (inPref) { add(); flushBlanks(); exit }
      flushBlanks()
      if (newline == "") exit
      if (NR == 0) eol = "\n"
      printf "[Pref]%s%s%s", eol, newline, eol
    }
  ' "$2"
}

case "${1:-}" in
  line)
    [[ -f "$2" ]] || exit 0
    edit line "$2"
    ;;
  set)
    file=$2
    [[ -f "$file" ]] || : >"$file"
    tmp=$(mktemp "$(dirname "$file")/.Pref.XXXXXX")
    trap 'rm -f "$tmp"' EXIT
    edit set "$file" "${3:-}" >"$tmp"
    chmod 600 "$tmp"
    mv -f "$tmp" "$file"
    ;;
  *)
    echo "usage: practice-site.sh line FILE | set FILE LINE" >&2
    exit 2
    ;;
esac
