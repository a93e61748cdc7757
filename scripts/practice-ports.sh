# The run command's two ports, sourced by dev.sh (before the setup and the
# build) and by run-client.sh (when its server refuses a port): which ports
# they are, whether the practice server can listen on them, and who holds one.
# Needs nothing the setup installs (perl-base and /proc are in every Debian).
# The sourcing script defines say (one line to the member).
#
# KV_PRACTICE_PORT (default 10000) is the server's port; KV_PRACTICE_PHOTO_PORT
# (default the next one) its photo site's. A run whose server listens keeps
# the server's PID in practice-server.pid beside its log.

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

# earlier_server PIDFILE PORT: prints the PID kept in PIDFILE when that process
# is still the practice server and listens on 127.0.0.1:PORT.
earlier_server() {
  local pid inode
  pid=$(cat "$1" 2>/dev/null) || return 1
  [[ "$pid" =~ ^[0-9]+$ && "$(cat "/proc/$pid/comm" 2>/dev/null)" == practice-server ]] || return 1
  # The listening socket of 127.0.0.1:PORT, by its inode, among the process's files.
  inode=$(awk -v at="$(printf '0100007F:%04X' "$2")" '$2 == at && $4 == "0A" { print $10; exit }' /proc/net/tcp)
  [[ -n "$inode" ]] || return 1
  readlink "/proc/$pid/fd/"* 2>/dev/null | grep -qxF "socket:[$inode]" || return 1
  echo "$pid"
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

# port_taken PIDFILE PORT WHY: says that the port PORT (the server's or its
# photo site's) cannot be listened on, and what the member can do.
port_taken() {
  local pidfile=$1 p=$2 why=$3 what="the practice server" variable=KV_PRACTICE_PORT pid
  if ((p == photo_port)); then
    what="the practice server's photo site" variable=KV_PRACTICE_PHOTO_PORT
  fi
  say "$what cannot listen on port $p: $why"
  if pid=$(earlier_server "$pidfile" "$p"); then
    say "an earlier run's practice server (PID $pid) still holds port $p; end it with kill $pid"
    return
  fi
  if [[ "$why" == *"in use"* ]]; then
    say "another program holds port $p (ss -ltnp 'sport = :$p' names it)"
    say "end that program, or choose another port: $(another_port "$variable" "$p")"
  else
    say "choose another port: $(another_port "$variable" "$p")"
  fi
}

# ports_free PIDFILE: succeeds when the server can listen on both ports now,
# else says why (for the first one it cannot).
ports_free() {
  local p why
  for p in "$port" "$photo_port"; do
    if why=$(listen_refusal "$p"); then
      port_taken "$1" "$p" "$why"
      return 1
    fi
  done
}
