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
# A file that cannot be written (a full disk, say) stays as it was, and so do
# the others: the command says so in one line, "practice-site.sh: cannot write
# FILE: REASON" (REASON the system's), and ends with status 1. A lend that
# fails keeps no line; a restore that fails keeps it for the next one.
set -euo pipefail
export LC_ALL=C

# The new file being written in a file's place: gone with the script, however
# it ends, so that no part of a file is left beside it.
replacing=
trap 'if [[ -n "$replacing" ]]; then rm -f -- "$replacing"; fi' EXIT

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

cannot_write() {  # cannot_write FILE MESSAGE: FILE could not be written, for the
                  # system's reason that ends MESSAGE (a command's own message)
  echo "practice-site.sh: cannot write $1: ${2##*: }" >&2
  return 1
}

# replace FILE COMMAND...: puts COMMAND's output in FILE's place, private.
# COMMAND writes a new file beside it, which takes FILE's name only once it
# is whole: a COMMAND that fails (it says why) or a write that fails leaves
# FILE as it was, and no new file.
replace() {
  local file=$1 why
  shift
  if ! why=$(mktemp "$(dirname "$file")/.Pref.XXXXXX" 2>&1); then
    cannot_write "$file" "$why"
    return
  fi
  replacing=$why
  if why=$("$@" | cat 2>&1 >"$replacing") && why=$(chmod 600 "$replacing" 2>&1 && mv -f "$replacing" "$file" 2>&1)
  then
    replacing=
    return 0
  fi
  rm -f -- "$replacing"
  replacing=
  if [[ -n "$why" ]]; then cannot_write "$file" "$why"; fi
  return 1
}

set_line() {  # set_line FILE LINE
  local from=$1
  [[ -f "$from" ]] || from=/dev/null
  replace "$1" edit set "$from" "$2"
}

restore() {  # restore FILE
  local kept=$1.own-website own lent
  [[ -f "$kept" ]] || return 0
  { IFS= read -r own || true; IFS= read -r lent || true; } <"$kept"
  if [[ -n "$lent" && "$(line "$1")" == "$lent" ]]; then
    set_line "$1" "$own" || return 1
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
    restore "$2" || exit 1
    own=$(line "$2") || exit 1
    replace "$2.own-website" printf '%s\n%s\n' "$own" "$3" || exit 1
    # A lend that did not take place keeps no line: nothing of it is left.
    if ! set_line "$2" "$3"; then
      rm -f "$2.own-website"
      exit 1
    fi
    ;;
  restore)
    restore "$2" || exit 1
    ;;
  *)
    echo "usage: practice-site.sh line FILE | set FILE LINE | lend FILE LINE | restore FILE" >&2
    exit 2
    ;;
esac
