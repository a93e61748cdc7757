#!/usr/bin/env bash
# Reads or changes the one line of the key WebSite in the first [Pref] section
# of a settings file (Pref.ini), leaving every other line as it was; the
# practice run points the client's photos at the practice server with it.
#   practice-site.sh line FILE        prints the key's line (nothing when absent)
#   practice-site.sh set FILE LINE    puts LINE in place of the key's line, or
#                                     adds it at the end of the section (the
#                                     section at the end of the file when
#                                     absent); an empty LINE removes the key
#   practice-site.sh lend FILE LINE   sets LINE after keeping the member's own
#                                     line (and LINE) in FILE.own-website
#   practice-site.sh restore FILE     puts the kept own line back and removes
#                                     FILE.own-website (nothing when absent)
# The kept line outlives a run that was killed before it could restore it: the
# next lend restores it first, so a practice address is never taken for the
# member's own. A line the member changed after the lend stays.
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

line() {  # line FILE
  [[ -f "$1" ]] || return 0
  edit line "$1"
}

replace() {  # replace FILE: puts the standard input in FILE's place, private
  local tmp
  tmp=$(mktemp "$(dirname "$1")/.Pref.XXXXXX")
  trap 'rm -f "$tmp"' EXIT
  cat >"$tmp"
  chmod 600 "$tmp"
  mv -f "$tmp" "$1"
  trap - EXIT
}

set_line() {  # set_line FILE LINE
  [[ -f "$1" ]] || : >"$1"
  edit set "$1" "$2" | replace "$1"
}

restore() {  # restore FILE
  local kept=$1.own-website own lent
  [[ -f "$kept" ]] || return 0
  { IFS= read -r own || true; IFS= read -r lent || true; } <"$kept"
  if [[ -n "$lent" && "$(line "$1")" == "$lent" ]]; then
    set_line "$1" "$own"
  fi
  rm -f "$kept"
}

case "${1:-}" in
  line)
    line "$2"
    ;;
  set)
    set_line "$2" "${3:-}"
    ;;
  lend)
    restore "$2"
    printf '%s\n%s\n' "$(line "$2")" "$3" | replace "$2.own-website"
    set_line "$2" "$3"
    ;;
  restore)
    restore "$2"
    ;;
  *)
    echo "usage: practice-site.sh line FILE | set FILE LINE | lend FILE LINE | restore FILE" >&2
    exit 2
    ;;
esac
