#!/usr/bin/env bash
# Starts the practice server on 127.0.0.1 in the background, waits until it
# says it listens, then starts the client pointed at it; the server stops when
# the client exits.
#   run-client.sh BUILD_DIR [client arguments]
# KV_PRACTICE_PORT (default 10000) is the server's port and
# KV_PRACTICE_PHOTO_PORT (default the next one) its photo site's. When either
# is taken (by another run that still runs, by the server an earlier run left,
# named by its PID with its client, or by another program), or the server does
# not start for another reason, it says so and starts no client (exit
# status 1).
# KV_PRACTICE_ACCOUNTS may name an accounts file for the server
# (name<TAB>password per line); its log goes to BUILD_DIR/practice-server.log
# and its PID to BUILD_DIR/practice-server.pid once it listens (a server that
# does not start logs to BUILD_DIR/practice-server-failed.log instead, or
# keeps its log where the run names it when it cannot be moved there; a run
# beside another run's server from the same build folder names both files by
# its port, practice-server-PORT.log and .pid).
# The members registered with it (and passwords changed there) are kept in
# Practice/members.txt of the client's data folder, or in the file
# KV_PRACTICE_MEMBERS names, and known again at the next run; its games are
# numbered past the last one kept beside that file and past the saved games of
# the data folder. A run that finds no members there moves there those an
# earlier run kept in BUILD_DIR/practice-members.txt (a move that fails leaves
# them there, and ends the run; the build folder's file goes only as the
# client starts, so a run that ends before leaves it as it was and takes its
# copy back); one that finds both names the one it does not read. A members
# file whose folder cannot be written to is named before the client starts
# (what is registered or changed then lasts only until the server stops), and
# so are the lines of the members file the server cannot read, which stay in
# it as they are.
# KV_PRACTICE_PARTNERS (default 1) seats the member who logs in with two
# practice partners of the server; 0 leaves him in the lobby.
# KV_PRACTICE_TABLE=NAME1,NAME2,NAME3 seats three members at one table as
# soon as all three are logged in (three clients against this server).
# A file of the data folder the run cannot write before the client starts (a
# new data folder's settings, the member's own web-site line put back after a
# killed run, the practice photo site lent) is named with the system's reason,
# and the run ends without a client (exit status 1), every file as it was; one
# it cannot write at its end (the own line put back) is named, and the next
# run puts that line back first. A run that ends before its client starts (a
# write refused, the build folder's members not moved, a port taken, TERM,
# INT or HUP) removes the new data folder it made, the folders above it its
# own mkdir made too, and nothing else; where a write was refused it says to
# free space. INT, TERM and HUP end the run whatever it runs then (one sent
# to the run alone while its client runs, once the client ends), by the same
# signal once its end is done (status 128+n), so that a script that ran it
# stops too. Each step of the end is tried whatever an earlier one did; one
# that fails is named (a server's log that cannot be moved, by the file it
# stays in), and the run's status stays its failure's. A line the run cannot
# write (its terminal closed) changes nothing of what it does. A data folder
# whose path holds a link to nothing (a disk not mounted) is named, and left
# as it is: the run makes and removes no link.
# A KVIROL_DATA_DIR that is not absolute is taken from the folder this script
# runs in, and its "." and ".." are removed as the path reads, without
# following links (scripts/dev.sh passes it on absolute already); the client
# gets it so too.
set -euo pipefail
build=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
log=$build/practice-server.log
pidfile=$build/practice-server.pid
# A server that does not start logs here, so that a failed run leaves the log
# of a server that still runs (an earlier run's, say) as it was.
failed_log=$build/practice-server-failed.log

# A line to the member. One that cannot be written (a terminal closed, say)
# changes nothing of what the run does.
say() { echo "run-client: $*" >&2 || true; }

# The files of the data folder this run's move of the build folder's members
# put there, each a copy of the build folder's file of the same name, until
# the move is finished (finish_move).
moved=()
# undo_move: a run that ends before its client takes back the copies its
# move made, unless the server has written one since; the build folder keeps
# the members. A copy it cannot remove is named, and undo_move fails.
undo_move() {
  local i undone=0
  for ((i = ${#moved[@]} - 1; i >= 0; i--)); do
    if cmp -s -- "${moved[i]}" "$old${moved[i]#"$members"}" && ! rm -f -- "${moved[i]}"; then
      say "the copy ${moved[i]} of $old${moved[i]#"$members"} could not be removed (see above): remove it, for the members stay in $old"
      undone=1
    fi
  done
  moved=()
  return "$undone"
}
# finish_move: just before the client starts, once the data folder is the
# client's ($made empty), the build folder's members (and their last game
# number) go, and the member is told where they are. Until they go, a run
# that ends keeps the copies too: the members are never only in a folder the
# run removes.
finish_move() {
  ((${#moved[@]})) || return 0
  moved=()
  if rm -f -- "$old" "$old.last-game"; then
    say "the practice members of $old were moved to $members, where they are kept from now on"
  else
    say "the practice members of $old were copied to $members, where they are kept from now on; $old could not be removed (see above): remove it, for it holds their passwords"
  fi
}

# The outermost folder of the data folder's path that this run's mkdir made
# (empty when the data folder was there already, and again once the client
# starts): what is in it is the run's own, and goes with it when the run ends
# before its client.
made=

# unmake: removes the folder this run made for a new data folder, with all
# that is in it, and sets $unmade to a sentence that says so (empty when the
# run made none). A link, or a folder the run did not make, it never removes.
unmake() {
  unmade=
  [[ -n "$made" ]] || return 0
  if rm -rf -- "$made"; then
    unmade=" $made, which this run made, was removed again."
  else
    unmade=" $made, which this run made, could not be removed again (see above)."
  fi
  made=
}

# free_space [THEN]: what the member does when a write of the data folder was
# refused (THEN: what the next run does first).
free_space() {
  say "free space on the disk that holds $data (or mend what keeps the file from being written), then run the command again${1:-}; the client was not started"
}

# unwritable SENTENCE [THEN]: a file of the data folder could not be written
# (SENTENCE names it and the system's reason); ends the run before its client,
# removing a data folder this run made, so that the next run makes it afresh
# (THEN: what that run does first).
unwritable() {
  unmake
  say "$1.$unmade"
  free_space "${2:-}"
  exit 1
}

# wrote COMMAND...: runs COMMAND, which writes a file of the data folder; when
# it fails, sets $why to the system's reason, the end of its message.
wrote() {
  local said
  if said=$("$@" 2>&1 >/dev/null); then return 0; fi
  why=${said##*: }
  why=${why:-"no reason given"}
  return 1
}

# site MODE: lends or restores the client's web-site line in the data folder's
# settings file (practice-site.sh). When a file could not be written, sets
# $unwritten to it and $why to the system's reason, and fails.
site() {
  local said
  if said=$(bash "$here/practice-site.sh" "$@" 2>&1 >/dev/null); then
    if [[ -n "$said" ]]; then echo "$said" >&2 || true; fi
    return 0
  fi
  if [[ "$said" == "practice-site.sh: cannot write "*": "* && "$said" != *$'\n'* ]]; then
    unwritten=${said#practice-site.sh: cannot write }
    why=${unwritten##*: }
    unwritten=${unwritten%: *}
  else
    # Not a write of its own (a settings file it cannot read, say): its words.
    unwritten=$2
    why=${said//$'\n'/; }
    why=${why:-"no reason given"}
  fi
  return 1
}

# The run's end, however it comes (the client's end, a failure, TERM, INT or
# HUP): the server stops, the copies of the members' move go back, a data
# folder the run made goes when the client never started, and the member's
# own web-site line goes back. Each step is tried whatever an earlier one
# did, and one that fails is named; the run ends with its own failure's
# status (1 when only a step of its end failed), or by its signal.
server=
starting=
# Set when the server did not start: the end names its log, where it is.
unstarted=
copies=()
lent=0
# The signal that ends the run, once one came.
ending=
end_run() {
  local status=${1:-$?} failed=0 copy kept_log
  set +e
  trap - EXIT
  # A signal during the end waits for it; the run then ends by the first.
  trap 'ending=${ending:-INT}' INT
  trap 'ending=${ending:-TERM}' TERM
  trap 'ending=${ending:-HUP}' HUP
  if [[ -n "$server" ]]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    if [[ "$(cat "$pidfile" 2>/dev/null)" == "$server" ]] && ! rm -f "$pidfile"; then
      say "the practice server's PID file $pidfile could not be removed (see above): remove it, for its server has ended"
      failed=1
    fi
  fi
  for copy in "${copies[@]}"; do
    if ! rm -f -- "$copy"; then
      say "the part copy $copy of the practice members could not be removed (see above): remove it, for it may hold their passwords"
      failed=1
    fi
  done
  undo_move || failed=1
  if [[ -n "$starting" && -e "$starting" ]]; then
    if mv -f "$starting" "$failed_log"; then
      kept_log=$failed_log
    else
      say "the practice server's starting log could not be moved (see above); it stays in $starting"
      kept_log=$starting
      failed=1
    fi
    if [[ -n "$unstarted" ]]; then say "the client was not started; the server's log is $kept_log"; fi
  elif [[ -n "$unstarted" ]]; then
    say "the client was not started"
  fi
  if [[ -n "$made" ]]; then
    # The lent line goes with the folder.
    lent=0
    unmake
    say "${unmade# }"
    if [[ "$unmade" == *"could not be removed"* ]]; then failed=1; fi
  fi
  if ((lent)) && ! site restore "$data/Pref.ini"; then
    say "the member's own web-site line could not be put back in $unwritten: $why. The practice photo site stays the client's web site there, and the next run puts the line back first: free space on the disk that holds $data (or mend what keeps the file from being written) before it"
    failed=1
  fi
  if [[ -n "$ending" ]]; then
    # Ended by the signal itself, so that a script that ran this one stops
    # too (bash goes on after a command that INT did not end).
    trap - "$ending"
    kill -s "$ending" $$
  fi
  exit $((status ? status : failed))
}
# INT (Ctrl-C), TERM and HUP (a closed terminal) end the run whatever it
# runs then: bash alone takes an INT that comes while a program runs as
# handled when that program then ends normally, and goes on.
on_signal() {
  ending=$1
  end_run $((128 + $(kill -l "$1")))
}
trap 'on_signal INT' INT
trap 'on_signal TERM' TERM
trap 'on_signal HUP' HUP
trap end_run EXIT

. "$here/practice-ports.sh"
practice_ports || exit 1

if [[ -n "${KVIROL_DATA_DIR:-}" ]]; then
  if ! named=$(realpath -m -s -- "$KVIROL_DATA_DIR"); then
    say "KVIROL_DATA_DIR=$KVIROL_DATA_DIR cannot be taken from the folder the run was started in (see above); the client was not started"
    exit 1
  fi
  export KVIROL_DATA_DIR=$named
fi
data=${KVIROL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Kvirol}
# A data folder not made yet is made as the client's first start makes it,
# one folder at a time from the outermost one missing. A link on its path to
# nothing (the data folder on a disk not mounted, say) is the member's: it is
# named, and neither made into a folder nor removed.
if [[ ! -e "$data" ]]; then
  missing=()
  path=$data
  while [[ "$path" == */ && "$path" != / ]]; do path=${path%/}; done
  folder=$path
  while [[ ! -e "$path" ]]; do
    if [[ -L "$path" ]]; then
      if [[ "$path" == "$folder" ]]; then where="the data folder"; else where="the data folder $data"; fi
      say "$path is a link to $(readlink -- "$path"), which does not exist: $where cannot be made there, and the link is left as it is"
      say "mount the disk it points to, or remove the link or name another folder in KVIROL_DATA_DIR, then run the command again; the client was not started"
      exit 1
    fi
    missing=("$path" "${missing[@]}")
    path=$(dirname -- "$path")
  done
  for path in "${missing[@]}"; do
    # The data folder is the member's own; the folders above it as mkdir -p
    # makes them.
    if [[ "$path" == "${missing[-1]}" ]]; then mode=(-m 700); else mode=(); fi
    wrote mkdir "${mode[@]}" -- "$path" || unwritable "the data folder $data could not be made: $why"
    made=${made:-$path}
  done
  wrote install -m 600 "$build/src/Pref.ini" "$data/Pref.ini" ||
    unwritable "the new data folder's settings file $data/Pref.ini could not be written: $why"
fi

# The practice members live in the data folder, beside the stored member's
# name and password: the data folder outlives the build folder (and every
# clone shares it), so a member the client remembers always finds his
# account. The folder is the member's own, as the data folder is: the server
# writes the members file (which holds passwords) for its owner alone.
members=${KV_PRACTICE_MEMBERS:-}
if [[ -z "$members" ]]; then
  practice=$data/Practice
  members=$practice/members.txt
  [[ -d "$practice" ]] || wrote mkdir -m 700 "$practice" ||
    unwritable "the practice members' folder $practice could not be made: $why"
  # The members an earlier run kept in the build folder are moved here, not
  # copied: nothing reads that file again, and left behind it would keep a
  # second copy of the passwords, which the next run would take over again
  # once the member removed this folder to start afresh. Its last game
  # number comes first, and each file is whole before it takes its name here
  # (the data folder may be on another file system): the members file here
  # marks the members as taken over. The build folder's files go only once
  # everything else the start writes is written, just before the client
  # starts: a run that ends before takes its copies back (a new data folder
  # goes with them), and the build folder's files are the members' only copy
  # again.
  old=$build/practice-members.txt
  if [[ ! -e "$members" && -f "$old" ]]; then
    # A copy that fails, or a run stopped while it copies, leaves no part of
    # the members (passwords and all) in the data folder (end_run).
    # move_to FILE TO: copies FILE whole to TO through a new file beside it;
    # when a write of the data folder is refused (not a read of FILE), sets
    # $refused. The copy runs as a command of its own, not inside $(...),
    # where a TERM or HUP may end bash without its EXIT trap.
    move_to() {
      local copy
      copy=$(mktemp "$2.XXXXXX") || { refused=1; return 1; }  # made for its owner alone
      copies+=("$copy")
      if ! cp "$1" "$copy"; then
        # A file that reads whole was refused where it was written.
        if cat "$1" >/dev/null 2>&1; then refused=1; fi
        return 1
      fi
      mv -f "$copy" "$2" || { refused=1; return 1; }
      moved+=("$2")
    }
    move_old_members() {
      if [[ -f "$old.last-game" && ! -e "$members.last-game" ]]; then
        move_to "$old.last-game" "$members.last-game" || return 1
      fi
      move_to "$old" "$members"
    }
    refused=
    if ! move_old_members; then
      rm -f -- "${copies[@]}"
      copies=()
      undo_move || true  # a copy it cannot remove it names
      unmake
      say "the practice members of $old could not be moved to $members (see above); they stay in $old, and no part of them is left in $practice.$unmade"
      if [[ -n "$refused" ]]; then free_space; else say "the client was not started"; fi
      exit 1
    fi
    copies=()
  elif [[ -e "$members" && -e "$old" ]]; then
    # A run killed outright between the move and its client's start, or an
    # older checkout's run, left it: nothing reads it, and it may hold
    # passwords.
    also=
    if [[ -e "$old.last-game" ]]; then also=" (and $old.last-game)"; fi
    say "$old is not read: the practice server keeps its members in $members; remove $old$also unless it holds a member you still need, who then registers again"
  fi
fi

# The server writes its members file whole through a new file beside it, so
# it needs a folder it can write to; without one, every account registered
# in this run (and every change of a password or a self-rating) lasts only
# until the server stops. The server tells the member so too, at the time.
members_folder=$(dirname "$members")
if [[ ! -d "$members_folder" ]]; then
  unkept="the folder $members_folder does not exist"
elif [[ ! -w "$members_folder" || ! -x "$members_folder" ]]; then
  unkept="the folder $members_folder cannot be written to"
else
  unkept=
fi
if [[ -n "$unkept" ]]; then
  say "the practice server cannot keep its members in $members: $unkept. A member registered in this run, and a password or self-rating changed in it, lasts only until the server stops; make the folder writable to keep them, or name another members file in KV_PRACTICE_MEMBERS"
fi

server_args=(--port "$port" --photo-port "$photo_port" --members "$members")
if [[ -n "${KV_PRACTICE_ACCOUNTS:-}" ]]; then
  server_args+=(--accounts "$KV_PRACTICE_ACCOUNTS")
fi
if [[ -n "${KV_PRACTICE_TABLE:-}" ]]; then
  server_args+=(--table "$KV_PRACTICE_TABLE")
fi
if [[ "${KV_PRACTICE_PARTNERS:-1}" != 0 ]]; then
  server_args+=(--partners)
fi

# A run that was killed left the practice photo site as the client's web site:
# the member's own line goes back first; not a line another run that still
# runs on this data folder has lent, whose client reads it at each table.
if ! lent_to_a_live_run "$data/Pref.ini" && ! site restore "$data/Pref.ini"; then
  unwritable "the member's own web-site line could not be put back in $unwritten: $why. The practice photo site an earlier run lent stays the client's web site there until then" ": it puts the line back first"
fi

# A saved game's file is named by its game's number (Part<six digits>-...),
# and the last number the server keeps beside its members file may be behind
# the saved games (a members file of KV_PRACTICE_MEMBERS, or one new to the
# data folder): the server numbers its games past the saved ones too.
games_after=0
for saved in "$data"/Partije/Part??????-*; do
  number=${saved##*/Part}
  number=${number:0:6}
  # Only six digits make a number.
  if [[ -f "$saved" && "$number" != *[!0123456789]* ]] && ((10#$number > games_after)); then
    games_after=$((10#$number))
  fi
done
server_args+=(--games-after "$games_after")

# The server logs into a file of its own until it listens; then that file
# becomes the log, and its PID is kept beside it.
starting=$(mktemp "$build/practice-server.log.XXXXXX")
"$build/tools/practice-server/practice-server" "${server_args[@]}" >"$starting" 2>&1 &
server=$!

# Ready when the server itself says that it listens on both ports: a program
# that holds a port answers there too, so an answer on the port proves nothing.
listens() {
  grep -qxF "listening on 127.0.0.1:$port" "$starting" &&
    grep -qxF "practice-server: photos at http://127.0.0.1:$photo_port" "$starting"
}
not_started() {  # not_started [WHY]: says why and ends the run without a client
  if [[ -n "${1:-}" ]]; then say "$1"; fi
  unstarted=1
  exit 1
}
for ((waited = 0; ; waited++)); do
  if ! kill -0 "$server" 2>/dev/null; then
    status=0
    wait "$server" || status=$?
    for p in "$port" "$photo_port"; do
      why=$(grep -m1 "cannot listen on 127\.0\.0\.1:$p\b" "$starting" | sed 's/.*: //') || continue
      port_taken "$p" "$why"
      not_started
    done
    say "the practice server did not start (exit status $status); its log ends:"
    tail -n 5 "$starting" >&2 || true
    not_started
  fi
  if listens && kill -0 "$server" 2>/dev/null; then break; fi
  if ((waited == 600)); then
    not_started "the practice server did not say that it listens within a minute"
  fi
  sleep 0.1
done
# What the server could not read of its members file stays in it as it is,
# for the member to mend: the terminal names it.
while IFS= read -r line; do
  if [[ "$line" == "practice-server: $members"* ]]; then say "the practice server: ${line#practice-server: }"; fi
done <"$starting"
# A second run from this build folder, on other ports while the first still
# runs (as the port check suggests): its server keeps a log and a PID file
# named by its port, so that the first run's stay whole.
if other=$(cat "$pidfile" 2>/dev/null) && [[ "$other" =~ ^[0-9]+$ ]] &&
   [[ "$(process_name "$other")" == practice-server ]]; then
  log=$build/practice-server-$port.log
  pidfile=$build/practice-server-$port.pid
  say "a practice server started earlier from this build folder (PID $other) still runs and keeps its log in $build/practice-server.log; this run's server logs to $log"
fi
mv -f "$starting" "$log"
echo "$server" >"$pidfile.$$"
mv -f "$pidfile.$$" "$pidfile"

# The client's web site is the practice server's photo site while this run
# lasts; the settings file gets its own line back at the end.
lent=1
if ! site lend "$data/Pref.ini" "WebSite=http://127.0.0.1:$photo_port"; then
  lent=0
  unwritable "$unwritten could not be written: $why, so the practice photo site could not be lent as the client's web site; $data/Pref.ini is as it was"
fi
# From here the data folder is the client's: a new one stays, and the build
# folder's members may go.
made=
finish_move

"$build/src/kvirol" "--server=127.0.0.1:$port" "$@"
