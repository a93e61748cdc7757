#!/usr/bin/env bash
# Starts the practice server on 127.0.0.1 in the background, waits until it
# says it listens, then starts the client pointed at it; the server stops when
# the client exits.
#   run-client.sh BUILD_DIR [client arguments]
# KV_PRACTICE_PORT (default 10000) is the server's port and
# KV_PRACTICE_PHOTO_PORT (default the next one) its photo site's. When either
# is taken by another program, or the server does not start for another
# reason, it says so and starts no client (exit status 1).
# KV_PRACTICE_ACCOUNTS may name an accounts file for the server
# (name<TAB>password per line); its log goes to BUILD_DIR/practice-server.log.
# The members registered with it (and passwords changed there) are kept in
# BUILD_DIR/practice-members.txt, or in the file KV_PRACTICE_MEMBERS names,
# and known again at the next run.
# KV_PRACTICE_PARTNERS (default 1) seats the member who logs in with two
# practice partners of the server; 0 leaves him in the lobby.
# KV_PRACTICE_TABLE=NAME1,NAME2,NAME3 seats three members at one table as
# soon as all three are logged in (three clients against this server).
set -euo pipefail
build=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
log=$build/practice-server.log

say() { echo "run-client: $*" >&2; }

port_number() {  # port_number VARIABLE VALUE: the value when it is a port number
  if [[ ! "$2" =~ ^[0-9]{1,5}$ ]] || ((10#$2 < 1 || 10#$2 > 65535)); then
    say "$1=$2 is not a port number (1 to 65535)"
    exit 1
  fi
  echo $((10#$2))
}
port=$(port_number KV_PRACTICE_PORT "${KV_PRACTICE_PORT:-10000}")
photo_port=$(port_number KV_PRACTICE_PHOTO_PORT "${KV_PRACTICE_PHOTO_PORT:-$((port + 1))}")
if ((photo_port == port)); then
  say "the practice server and its photo site need two ports; KV_PRACTICE_PORT and KV_PRACTICE_PHOTO_PORT are both $port"
  exit 1
fi

server_args=(--port "$port" --photo-port "$photo_port"
             --members "${KV_PRACTICE_MEMBERS:-$build/practice-members.txt}")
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
# the member's own line goes back first.
data=${KVIROL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Kvirol}
bash "$here/practice-site.sh" restore "$data/Pref.ini"

"$build/tools/practice-server/practice-server" "${server_args[@]}" >"$log" 2>&1 &
server=$!
lent=0
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true
      if ((lent)); then bash "$here/practice-site.sh" restore "$data/Pref.ini"; fi' EXIT

# Ready when the server itself says that it listens on both ports: a program
# that holds a port answers there too, so an answer on the port proves nothing.
# The log is this server's alone (written anew above).
listens() {
  grep -qxF "listening on 127.0.0.1:$port" "$log" &&
    grep -qxF "practice-server: photos at http://127.0.0.1:$photo_port" "$log"
}
not_started() {  # not_started [WHY]: says why and ends the run without a client
  if [[ -n "${1:-}" ]]; then say "$1"; fi
  say "the client was not started; the server's log is $log"
  exit 1
}
for ((waited = 0; ; waited++)); do
  if ! kill -0 "$server" 2>/dev/null; then
    status=0
    wait "$server" || status=$?
    for taken in "$port:the practice server:KV_PRACTICE_PORT" \
                 "$photo_port:the practice server's photo site:KV_PRACTICE_PHOTO_PORT"; do
      IFS=: read -r p what variable <<<"$taken"
      why=$(grep -m1 "cannot listen on 127\.0\.0\.1:$p\b" "$log" | sed 's/.*: //') || continue
      say "$what cannot listen on port $p: $why"
      if [[ "$why" == *"in use"* ]]; then
        say "another program holds port $p (ss -ltnp 'sport = :$p' names it)"
      fi
      not_started "end that program, or choose another port: $variable=$((p + 10)) bash scripts/dev.sh run"
    done
    say "the practice server did not start (exit status $status); its log ends:"
    tail -n 5 "$log" >&2
    not_started
  fi
  if listens && kill -0 "$server" 2>/dev/null; then break; fi
  if ((waited == 600)); then
    not_started "the practice server did not say that it listens within a minute"
  fi
  sleep 0.1
done

# The client's web site is the practice server's photo site while this run
# lasts; the settings file gets its own line back at the end.
# A data folder not made yet is made as the client's first start makes it.
if [[ ! -e "$data" ]]; then
  mkdir -p "$(dirname "$data")"
  mkdir -m 700 "$data"
  install -m 600 "$build/src/Pref.ini" "$data/Pref.ini"
fi
lent=1
bash "$here/practice-site.sh" lend "$data/Pref.ini" "WebSite=http://127.0.0.1:$photo_port"

"$build/src/kvirol" "--server=127.0.0.1:$port" "$@"
