#!/usr/bin/env bash
# Starts the practice server on 127.0.0.1:10000 in the background, then the
# client pointed at it; the server stops when the client exits.
#   run-client.sh BUILD_DIR [client arguments]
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
port=10000
here=$(cd "$(dirname "$0")" && pwd)

server_args=(--port "$port" --members "${KV_PRACTICE_MEMBERS:-$build/practice-members.txt}")
if [[ -n "${KV_PRACTICE_ACCOUNTS:-}" ]]; then
  server_args+=(--accounts "$KV_PRACTICE_ACCOUNTS")
fi
if [[ -n "${KV_PRACTICE_TABLE:-}" ]]; then
  server_args+=(--table "$KV_PRACTICE_TABLE")
fi
if [[ "${KV_PRACTICE_PARTNERS:-1}" != 0 ]]; then
  server_args+=(--partners)
fi
# The client's web site is the practice server's photo site (the next port)
# while this run lasts; the settings file gets its own line back at the end.
# A data folder not made yet is made as the client's first start makes it.
data=${KVIROL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/Kvirol}
if [[ ! -e "$data" ]]; then
  mkdir -p "$(dirname "$data")"
  mkdir -m 700 "$data"
  install -m 600 "$build/src/Pref.ini" "$data/Pref.ini"
fi
site_line=$(bash "$here/practice-site.sh" line "$data/Pref.ini")
bash "$here/practice-site.sh" set "$data/Pref.ini" "WebSite=http://127.0.0.1:$((port + 1))"

"$build/tools/practice-server/practice-server" "${server_args[@]}" >"$build/practice-server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true
      bash "$here/practice-site.sh" set "$data/Pref.ini" "$site_line"' EXIT

# Give the server a moment to listen (the client makes one attempt).
for _ in $(seq 1 30); do
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run-client: the practice server did not start; see $build/practice-server.log" >&2
    break
  fi
  sleep 0.1
done

"$build/src/kvirol" "--server=127.0.0.1:$port" "$@"
