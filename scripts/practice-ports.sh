# The run command's two ports, sourced by dev.sh (before the setup and the
# build) and by run-client.sh (when its server refuses a port): which ports
# they are, whether the practice server can listen on them, and who holds one:
# another run of the command, still running; the server an earlier run left,
# with its client; or another program.
# Needs nothing the setup installs (perl-base, findutils and /proc are in
# every Debian).
# The sourcing script defines say (one line to the member).
#
# KV_PRACTICE_PORT (default 10000) is the server's port; KV_PRACTICE_PHOTO_PORT
# (default the next one) its photo site's.

practice_port_number() {  # practice_port_number VARIABLE VALUE: the value when it is a port number
  if [[ ! "$2" =~ ^[0-9]{1,5}$ ]] || ((10#$2 < 1 || 10#$2 > 65535)); then
    say "$1=$2 is not a port number (1 to 65535)"
    return 1
  fi
  echo $((10#$2))
}

# Sets port and photo_port from the variables, or says what is wrong with them.
practice_ports() {
  port=$(practice_port_number KV_PRACTICE_PORT "${KV_PRACTICE_PORT:-10000}") || return 1
  if [[ -n "${KV_PRACTICE_PHOTO_PORT:-}" ]]; then
    photo_port=$(practice_port_number KV_PRACTICE_PHOTO_PORT "$KV_PRACTICE_PHOTO_PORT") || return 1
  elif ((port == 65535)); then
    say "KV_PRACTICE_PORT=$port leaves no next port for the photo site: choose a lower KV_PRACTICE_PORT, or the photo site's port in KV_PRACTICE_PHOTO_PORT"
    return 1
  else
    photo_port=$((port + 1))
  fi
  if ((photo_port == port)); then
    say "the practice server and its photo site need two ports; KV_PRACTICE_PORT and KV_PRACTICE_PHOTO_PORT are both $port"
    return 1
  fi
}

# listen_refusal PORT: prints why a server cannot listen on 127.0.0.1:PORT
# now, and fails when it can. It listens as the practice server does (with
# SO_REUSEADDR, so a port an ended run left in TIME_WAIT counts as free).
listen_refusal() {
  perl -MSocket -e '
    socket(my $s, PF_INET, SOCK_STREAM, 0) or do { print "$!\n"; exit 0 };
    setsockopt($s, SOL_SOCKET, SO_REUSEADDR, 1);
    bind($s, pack_sockaddr_in($ARGV[0], inet_aton("127.0.0.1"))) && listen($s, 1) and exit 1;
    print "$!\n";' "$1"
}

# port_holders PORT: the processes holding a TCP socket on the local port
# PORT, listening or only connected, on any address (IPv4 or IPv6), one PID a
# line; only those whose files this user may read (root: every one).
port_holders() {
  local inode names=()
  # Column 2 is the local "ADDRESS:PORT" in hexadecimal, column 10 the
  # socket's inode (0 for one that no process holds any more).
  for inode in $(awk -v at=":$(printf '%04X' "$1")" \
      'FNR > 1 && substr($2, length($2) - 4) == at && $10 != 0 { print $10 }' /proc/net/tcp /proc/net/tcp6 2>/dev/null); do
    names+=(${names[0]+-o} -lname "socket:\\[$inode\\]")
  done
  ((${#names[@]})) || return 0
  find /proc/[0-9]*/fd -mindepth 1 -maxdepth 1 \( "${names[@]}" \) -printf '%h\n' 2>/dev/null |
    sed 's|^/proc/||; s|/fd$||' | sort -nu
}

process_name() {  # process_name PID: the program's name, as the kernel keeps it
  local name
  { read -r name <"/proc/$1/comm"; } 2>/dev/null && echo "$name"
}

# run_of PID: the PID of the run of the command (run-client.sh) that started
# the process PID, while that run still runs: a run killed outright leaves its
# server to another parent.
run_of() {
  local stat parent
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }      # after the program's name, the state and the parent
  parent=${stat#* }
  parent=${parent%% *}
  [[ "$parent" =~ ^[0-9]+$ ]] && tr '\0' '\n' <"/proc/$parent/cmdline" 2>/dev/null | grep -q '\(^\|/\)run-client\.sh$' ||
    return 1
  echo "$parent"
}

# clients_of PORT: the clients started against the practice server on
# 127.0.0.1:PORT (as a run starts its own), one PID a line.
clients_of() {
  local dir name
  for dir in /proc/[0-9]*; do
    { read -r name <"$dir/comm"; } 2>/dev/null && [[ "$name" == kvirol ]] || continue
    tr '\0' '\n' <"$dir/cmdline" 2>/dev/null | grep -qxF -- "--server=127.0.0.1:$1" && echo "${dir#/proc/}"
  done
}

# lent_to_a_live_run SETTINGS: succeeds when the web-site line lent in the
# settings file SETTINGS (kept beside it in SETTINGS.own-website) is the photo
# site of a practice server whose run still runs.
lent_to_a_live_run() {
  local photo pid
  photo=$(sed -n '2s|^[^=]*=[[:space:]]*http://127\.0\.0\.1:\([0-9]\{1,5\}\).*|\1|p' "$1.own-website" 2>/dev/null)
  [[ -n "$photo" ]] || return 1
  for pid in $(port_holders "$photo"); do
    [[ "$(process_name "$pid")" == practice-server ]] && run_of "$pid" >/dev/null && return 0
  done
  return 1
}

server_port() {  # server_port PID: the port the practice server PID was started on
  local p
  p=$(tr '\0' '\n' <"/proc/$1/cmdline" 2>/dev/null | sed -n '/^--port$/{n;p;q}')
  echo "${p:-10000}"
}

listed() {  # listed WORDS...: the words, ", " between them
  local IFS=$'\n'
  echo "$*" | sed ':a; N; s/\n/, /; ba'
}

# another_port VARIABLE HELD: the member's run again, with a free port in
# place of HELD for VARIABLE (the next free one of ten steps of 10 up, else
# down); the other variable stays as he set it.
another_port() {
  local variable=$1 held=$2 i c next
  for ((i = 1; i <= 20; i++)); do
    c=$((i <= 10 ? held + 10 * i : held - 10 * (i - 10)))
    ((c >= 1 && c <= 65535)) || continue
    if listen_refusal "$c" >/dev/null; then continue; fi
    if [[ $variable == KV_PRACTICE_PHOTO_PORT ]]; then
      ((c != port)) || continue
      echo "${KV_PRACTICE_PORT:+KV_PRACTICE_PORT=$port }KV_PRACTICE_PHOTO_PORT=$c bash scripts/dev.sh run"
      return
    fi
    if [[ -n "${KV_PRACTICE_PHOTO_PORT:-}" ]]; then
      ((c != photo_port)) || continue
      echo "KV_PRACTICE_PORT=$c KV_PRACTICE_PHOTO_PORT=$photo_port bash scripts/dev.sh run"
      return
    fi
    next=$((c + 1))  # the photo site's, which must be free too
    ((next <= 65535)) || continue
    if listen_refusal "$next" >/dev/null; then continue; fi
    echo "KV_PRACTICE_PORT=$c bash scripts/dev.sh run"
    return
  done
  echo "$variable=<a free port> bash scripts/dev.sh run"
}

# port_taken PORT WHY: says that the port PORT (the server's or its photo
# site's) cannot be listened on, who holds it, and what the member can do.
port_taken() {
  local p=$1 why=$2 what="the practice server" variable=KV_PRACTICE_PORT pid run holders=() clients=() named=()
  if ((p == photo_port)); then
    what="the practice server's photo site" variable=KV_PRACTICE_PHOTO_PORT
  fi
  say "$what cannot listen on port $p: $why"
  if [[ "$why" != *"in use"* ]]; then
    say "choose another port: $(another_port "$variable" "$p")"
    return
  fi
  mapfile -t holders < <(port_holders "$p")
  for pid in "${holders[@]}"; do
    [[ "$(process_name "$pid")" == practice-server ]] || continue
    if run=$(run_of "$pid"); then
      # Its run goes on, and its member may be in a game that ending the
      # server would end.
      say "another run of the command (PID $run) uses port $p for its practice server (PID $pid), maybe in a game: leave it running, and start this run on other ports: $(another_port "$variable" "$p")"
      say "(KV_PRACTICE_PORT chooses the practice server's port, KV_PRACTICE_PHOTO_PORT its photo site's; KVIROL_DATA_DIR=<a new folder> keeps the second client's settings and saved games apart from the first's)"
      return
    fi
    # A run killed outright leaves its server, and its client on the
    # screen: that client is named with it, to be closed with its "Kraj"
    # before the server ends (the client killed outright would not store
    # what its "Kraj" stores, and the server ended first would leave it to
    # a lost connection).
    mapfile -t clients < <(clients_of "$(server_port "$pid")")
    case ${#clients[@]} in
      0) say "an earlier run's practice server (PID $pid) still holds port $p; end it with kill $pid" ;;
      1) say "an earlier run's practice server (PID $pid) still holds port $p, and its client is still open (PID ${clients[0]}); close that client with its \"Kraj\" first, then end the server with kill $pid" ;;
      *) say "an earlier run's practice server (PID $pid) still holds port $p, and clients of it are still open (PIDs $(listed "${clients[@]}")); close them with their \"Kraj\" first, then end the server with kill $pid" ;;
    esac
    return
  done
  for pid in "${holders[@]}"; do
    named+=("PID $pid ($(process_name "$pid"))")
  done
  if ((${#named[@]})); then
    say "another program holds port $p: $(listed "${named[@]}")"
  else
    # One of another user's, whose files are not ours to read.
    say "another program holds port $p (ss -tanp 'sport = :$p' names it, listening or connected)"
  fi
  say "end that program, or choose another port: $(another_port "$variable" "$p")"
}

# ports_free: succeeds when the server can listen on both ports now, else
# says why (for the first one it cannot).
ports_free() {
  local p why
  for p in "$port" "$photo_port"; do
    if why=$(listen_refusal "$p"); then
      port_taken "$p" "$why"
      return 1
    fi
  done
}
