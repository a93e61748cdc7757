#!/usr/bin/env bash
# The run command as a member meets it, one case per call:
#   run-command-test.sh no-display
#       scripts/dev.sh run without a display stops before the setup and the
#       build, saying what is missing; a Qt platform the member chose passes.
#   run-command-test.sh port-held-before-build
#       scripts/dev.sh run with a port it cannot use (another program holds
#       it, or the variables leave none) stops before the setup and the
#       build, saying which port and what to set instead.
#   run-command-test.sh port-taken KVIROL PRACTICE_SERVER
#       another program holds the practice server's port, or its photo site's:
#       the start step says so, naming the port and its variable (keeping the
#       member's other one), ends with status 1, and no client ever connects
#       to that program.
#   run-command-test.sh earlier-run KVIROL PRACTICE_SERVER
#       a run whose script was killed outright leaves its server and its
#       client running; the next run names both by their PIDs, and leaves the
#       server's log as it was.
#   run-command-test.sh live-run KVIROL PRACTICE_SERVER
#       a second run beside one that still runs is told that another run uses
#       the port, and which ports to choose instead, never to end that run;
#       the first run goes on, with the web-site line it lent.
#   run-command-test.sh build-jobs
#       the builds run CMAKE_BUILD_PARALLEL_LEVEL jobs at once (one per
#       processor without it), the tests CTEST_PARALLEL_LEVEL (as many as
#       the build without it); a value that is no number of jobs stops the
#       command before the setup.
#   run-command-test.sh build-lock
#       a second command that builds in the same folder waits, saying so,
#       until the first one ends, and then goes on.
#   run-command-test.sh configure
#       a command configures its build folder only where it needs it: a new
#       folder, one whose configure was stopped, one configured with other
#       options (afresh: the test command's compiler, clang or not), and one
#       after the setup installed packages; not for other jobs. The setup
#       asks dpkg once for all packages, and installs only those missing.
#   run-command-test.sh killed-run KVIROL PRACTICE_SERVER
#       a run killed while the client runs leaves the practice photo site as the
#       client's web site; the next run puts the member's own line back.
#   run-command-test.sh game-numbers KVIROL PRACTICE_SERVER
#       a fresh build folder with a data folder that holds a saved game of an
#       earlier one (Part100001-...): the next game takes the next number,
#       and names that hold no number are passed over.
#   run-command-test.sh stored-member KVIROL PRACTICE_SERVER
#       a member registered in a run logs in with what his client remembers
#       at a run after the build folder was removed: the members and the last
#       game number live in the data folder, which outlives it.
#   run-command-test.sh old-members KVIROL PRACTICE_SERVER
#       the members an earlier run kept in the build folder (and its last game
#       number) are moved into the data folder, once; a move that fails
#       leaves no part of them there and starts no client; a build folder's
#       file beside the data folder's is named as not read.
#   run-command-test.sh members-unwritable KVIROL PRACTICE_SERVER
#       a members file whose folder cannot be written to (a read-only
#       Practice/, or KV_PRACTICE_MEMBERS in a folder that does not exist):
#       the run says so before the client starts, and the client starts; a
#       member registered then is told by the server that his account lasts
#       only until it stops.
#   run-command-test.sh full-disk KVIROL PRACTICE_SERVER
#       a file of the data folder the run cannot write (here a settings file
#       larger than a file-size limit): at the start (the practice photo site
#       lent, a killed run's line put back) the run names the file and the
#       reason and ends with status 1 without a client; at the end it names
#       the line it could not put back, which the next run puts back; a new
#       data folder that cannot take the settings template is removed again.
#       Nothing the run made is left, and every file stays as it was: the
#       members an earlier run kept in the build folder too, when the lend
#       is refused after they were copied into the data folder, or when
#       their move itself is refused (the run says to free space, and a new
#       data folder goes). A settings file the run cannot read is not written
#       over either. A data folder that is a link to nothing (or below one)
#       is named, and the link left. Words the run cannot write (a closed
#       terminal) leave the members moved whole in one place, never lost;
#       an end whose move of the server's log is refused still removes the
#       new data folder, and names the step and the file the log stays in.
#   run-command-test.sh failed-step
#       a setup that fails (a stand-in setup, or the checkout's with an
#       installer that fails, or with no sudo or one that refuses a member
#       who is not root, who is told the missing packages and what root
#       runs to install them) ends the run, test and bench commands with its
#       status after its words, nothing configured or built, and no time of
#       all steps is said after a step that failed; a build that
#       fails, and tests that fail, end the test command with their status.
#   run-command-test.sh data-folder KVIROL PRACTICE_SERVER
#       the data folder is made where KVIROL_DATA_DIR points, "." and ".."
#       removed as the path reads (below folders not made yet too), and a
#       relative one from the folder the command was typed in, not the
#       checkout; the client is given it so. A link to nothing on it is
#       named and left, never followed, given relative or before a "..". A
#       run ended by TERM, INT or HUP before its client starts leaves nothing
#       it made (a new data folder, the members' copies), and a data folder
#       it did not make as it was; an INT to its job ends it by INT whatever
#       it runs then, and a script that ran it stops too.
# KVIROL and PRACTICE_SERVER are the programs of the tree under test; a folder
# of links to them stands in for the build folder, so the server's log and
# members file are the test's own.
set -euo pipefail
export LC_ALL=C
case_name=$1
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
work=$(mktemp -d)
groups=()
holders=()
cleanup() {
  for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null || true; done
  for h in "${holders[@]}"; do kill "$h" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

ended() { ! kill -0 "$1" 2>/dev/null; }

# A process not the test's child: gone once it is no more than an entry for
# its new parent to reap.
gone() { [[ ! -e "/proc/$1" || "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null)" == Z* ]]; }

until_true() {  # until_true COMMAND...: waits until COMMAND succeeds
  for ((i = 0; i < 1200; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "waited in vain for: $*"
}

started() {  # started COMMAND...: COMMAND in a process group of its own, as a
             # terminal's job (ended with the test); $started is its number
  setsid "$@" &
  started=$!
  groups+=("$started")
}

# Runs COMMAND... to its end, its standard error in $work/err and its status
# in $status (a start step that started a client would not end: the wait for it
# fails the test).
run() {
  started "$@" 2>"$work/err"
  until_true ended "$started"
  status=0
  wait "$started" || status=$?
  echo "--- $* (status $status):" >&2
  cat "$work/err" >&2
}

said() {  # said TEXT: the last run's standard error holds TEXT
  grep -qF -- "$1" "$work/err" || fail "the message lacks: $1"
}

# A free port outside the kernel's range for ports of its own choice: the
# programs of other tests running beside this one (their servers, clients and
# holders bind port 0) cannot be given it between its choice and its use.
free_port() {
  python3 - <<'EOF'
import random, socket
with open("/proc/sys/net/ipv4/ip_local_port_range") as f:
    low, high = map(int, f.read().split())
ports = [p for p in range(10000, 65536) if not low <= p <= high]
random.shuffle(ports)
for p in ports:
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", p))
    except OSError:
        continue
    finally:
        s.close()
    print(p)
    break
else:
    raise SystemExit("no free port outside the range %d-%d" % (low, high))
EOF
}

# Another program on a port of the kernel's choice (the one below it free):
# it notes every connection in $work/connections and keeps it open, as a
# program that is not the practice server would. Sets $held to the port.
hold_a_port() {
  python3 - "$work/held" "$work/connections" >"$work/holder.out" 2>&1 <<'EOF' &
import os, socket, sys
parent = os.getppid()
while True:  # a port whose predecessor is free, for a run whose photo site it is
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    before = socket.socket()
    try:
        before.bind(("127.0.0.1", s.getsockname()[1] - 1))
        break
    except OSError:
        s.close()
    finally:
        before.close()
s.listen()
s.settimeout(0.5)
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write("%d\n" % s.getsockname()[1])
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
kept = []
while os.getppid() == parent:  # a test that ended leaves no holder behind
    try:
        c, _ = s.accept()
    except socket.timeout:
        continue
    kept.append(c)
    with open(sys.argv[2], "a") as f:
        f.write("connection\n")
EOF
  holders+=($!)
  until_true test -s "$work/held"
  held=$(cat "$work/held")
  : >"$work/connections"
}

build_links() {  # build_links KVIROL PRACTICE_SERVER: $work/build, links to the programs
  mkdir -p "$work/build/src" "$work/build/tools/practice-server"
  ln -s "$1" "$work/build/src/kvirol"
  ln -s "$(dirname "$1")/Pref.ini" "$work/build/src/Pref.ini"
  ln -s "$2" "$work/build/tools/practice-server/practice-server"
}

build_folder() {  # build_folder KVIROL PRACTICE_SERVER: the links, and the test's own members file
  build_links "$@"
  export KV_PRACTICE_MEMBERS=$work/members.txt
  export KVIROL_DATA_DIR=$work/data
  export QT_QPA_PLATFORM=offscreen
}

# The same with the run's own members file, in the data folder, as a member
# meets it (no KV_PRACTICE_MEMBERS); $members is that file.
build_folder_of_a_member() {  # build_folder_of_a_member KVIROL PRACTICE_SERVER
  build_links "$@"
  unset KV_PRACTICE_MEMBERS
  export KVIROL_DATA_DIR=$work/data
  export QT_QPA_PLATFORM=offscreen
  members=$work/data/Practice/members.txt
}

# ana_in_the_build_folder: the members an earlier run's server kept in the
# build folder ($old: Ana, and the last game number 100007), with copies of
# both ($work/old-members, $work/old-last-game) to compare them with.
ana_in_the_build_folder() {
  old=$work/build/practice-members.txt
  printf '# Members registered with the practice server\nAna\ttajna12\t0\t4242424242\t0\n' >"$old"
  echo 100007 >"$old.last-game"
  chmod 600 "$old"
  cp "$old" "$work/old-members"
  cp "$old.last-game" "$work/old-last-game"
}

# register NAME PASSWORD PORT: registers NAME with the practice server on
# 127.0.0.1:PORT as the client's first-login dialog does, and prints the
# server's answer ("01": registered).
register() {
  python3 - "$@" <<'EOF'
import socket, sys
name, password, port = sys.argv[1], sys.argv[2], int(sys.argv[3])
body = "0" + name.ljust(10) + password.ljust(10) + "4242424242" + "59" + "0" + "00000000"
check = chr((sum(body.encode("cp1250")) % 90 or 1) + 33)
with socket.create_connection(("127.0.0.1", port), timeout=60) as s:
    s.sendall(("{" + body + check).encode("cp1250") + b"\xff")
    answer = b""
    while b"\xff" not in answer:
        more = s.recv(4096)
        if not more:
            break
        answer += more
print(answer.split(b"\xff")[0].decode("cp1250"))
EOF
}

# Ana's client remembers her name and password ("tajna12", in the form the
# client stores it), as it does once she has registered.
remember_ana() {
  sed -i 's/^KorIme=.*/KorIme=Ana\r/; s/^Lozinka=.*/Lozinka=138144199219222220246\r/' "$work/data/Pref.ini"
}

# run_as_ana: a run whose start argument logs Ana in with what her client
# remembers. Waits until the practice server has answered her login (and,
# when it let her in, seated her with partners), then ends the client and so
# the run. Sets $answer to the log's line of the answer, and $game to the
# number of her game (empty without one).
run_as_ana() {
  local answers="logged in as Ana$|^#[0-9]+ -> [5C6a]$" log=$work/build/practice-server.log
  started env KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
    bash "$scripts/run-client.sh" "$work/build" Ana >"$work/run.out" 2>&1
  until_true grep -qsE "$answers" "$log"
  answer=$(grep -m1 -E "$answers" "$log")
  game=
  if [[ "$answer" == *"logged in as Ana" ]]; then
    until_true grep -qE "^table: game [0-9]{6} for Ana," "$log"
    game=$(grep -m1 -oE "^table: game [0-9]{6} for Ana," "$log" | grep -oE "[0-9]{6}")
  fi
  kill -TERM "$(pgrep -P "$started" -x kvirol)"
  wait "$started" || true
  cat "$work/run.out" >&2
}

# as_a_member: the prefix in $as_member that runs a command as a member does,
# whom a folder without write permission stops (root writes anyway): for a
# test run by root, an unprivileged user, who is then given the test's folder.
# The tree under test may lie in a folder he cannot enter (a clone under
# /root, or in a folder made by mktemp -d, mode 0700): what he runs is copied
# into the test's folder first, the scripts as stand_in_tools copies them,
# and the programs in place of the build folder's links, with the files the
# client loads from beside it.
as_a_member() {
  as_member=()
  if ((EUID == 0)); then
    if [[ "$scripts" != "$work/repo/scripts" ]]; then
      mkdir -p "$work/repo"
      cp -R "$scripts" "$work/repo/scripts"
      scripts=$work/repo/scripts
    fi
    local client server
    if [[ -L "$work/build/src/kvirol" ]]; then
      client=$(readlink "$work/build/src/kvirol")
      rm "$work/build/src/kvirol" "$work/build/src/Pref.ini"
      find "$(dirname "$client")" -maxdepth 1 -type f -exec cp -t "$work/build/src" {} +
    fi
    if [[ -L "$work/build/tools/practice-server/practice-server" ]]; then
      server=$(readlink "$work/build/tools/practice-server/practice-server")
      rm "$work/build/tools/practice-server/practice-server"
      cp "$server" "$work/build/tools/practice-server/practice-server"
    fi
    chown -R nobody "$work"
    as_member=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups env -u XDG_RUNTIME_DIR HOME="$work")
  fi
}

has_mode() {  # has_mode PATH MODE: PATH's permissions are MODE (octal)
  [[ "$(stat -c %a "$1")" == "$2" ]] || fail "$1 has mode $(stat -c %a "$1"), expected $2"
}

# Stand-ins for the build tools and the package installer in $work/bin: a
# run that gets past its checks reaches them and is stopped there, leaving a
# mark in $work/reached. The commands run from a copy of the scripts, so that
# their build folders (and the locks on them) are the test's own.
stand_in_tools() {
  mkdir "$work/bin"
  for tool in cmake apt-get sudo dpkg-query; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/reached" >"$work/bin/$tool"
    chmod +x "$work/bin/$tool"
  done
  mkdir "$work/repo"
  cp -R "$scripts" "$work/repo/scripts"
  scripts=$work/repo/scripts
}

# Stand-ins that let a command through the setup (every package installed but
# those STAND_IN_MISSING names, which the installer installs, through sudo
# for a member who is not root) and the
# configuration to the build, noting each call in $work/reached: a configure
# writes its build folder's cache and ninja file, and waits while
# $work/hold-configure exists; the build waits while $work/hold exists, then
# fails unless STAND_IN_BUILD=pass, and ctest passes.
through_to_the_build() {
  stand_in_tools
  cat >"$work/bin/dpkg-query" <<EOF
#!/bin/sh
echo "dpkg-query \$*" >>"$work/reached"
for p; do
  case "\$p" in -*) continue ;; esac
  case " \${STAND_IN_MISSING:-} " in
    *" \$p "*) echo "dpkg-query: no packages found matching \$p" >&2 ;;
    *) printf '%s\\tinstall ok installed\\n' "\$p" ;;
  esac
done
EOF
  printf '#!/bin/sh\necho "apt-get $*" >>"%s"\n' "$work/reached" >"$work/bin/apt-get"
  printf '#!/bin/sh\necho "sudo $*" >>"%s"\nexec "$@"\n' "$work/reached" >"$work/bin/sudo"
  cat >"$work/bin/cmake" <<EOF
#!/bin/sh
echo "cmake \$*" >>"$work/reached"
if [ "\$1" != --build ]; then
  while [ "\$1" != -B ]; do shift; done
  mkdir -p "\$2" && : >"\$2/CMakeCache.txt" && : >"\$2/build.ninja"
  while [ -e "$work/hold-configure" ]; do sleep 0.1; done
  exit 0
fi
while [ -e "$work/hold" ]; do sleep 0.1; done
[ "\${STAND_IN_BUILD:-}" = pass ]
EOF
  printf '#!/bin/sh\necho "ctest $*" >>"%s"\n' "$work/reached" >"$work/bin/ctest"
  chmod +x "$work/bin/ctest"
}

case "$case_name" in
  no-display)
    stand_in_tools
    # Free ports, so that a run with a display goes on to the setup.
    KV_PRACTICE_PORT=$(free_port)
    KV_PRACTICE_PHOTO_PORT=$(free_port)
    export KV_PRACTICE_PORT KV_PRACTICE_PHOTO_PORT
    # DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM; what is said; whether the
    # run goes on to the setup and the build.
    while IFS='|' read -r display wayland platform message goes_on; do
      rm -f "$work/reached"
      run env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" \
        ${display:+DISPLAY=$display} ${wayland:+WAYLAND_DISPLAY=$wayland} ${platform:+QT_QPA_PLATFORM=$platform} \
        bash "$scripts/dev.sh" run
      ((status != 0)) || fail "the run went on to its end with stand-in tools"
      if [[ -n "$message" ]]; then
        said "$message"
        said "nothing was built"
        ((status == 1)) || fail "status $status, expected 1"
      elif grep -qF "display" "$work/err"; then
        fail "a run with a display or a Qt platform was told of a missing display"
      fi
      if [[ "$goes_on" == yes ]]; then
        [[ -s "$work/reached" ]] || fail "the run with ${display:-no DISPLAY}, ${platform:-no platform} stopped before the build"
      else
        [[ ! -e "$work/reached" ]] || fail "the run without a display reached: $(cat "$work/reached")"
      fi
    done <<'EOF'
|||no display is set (neither DISPLAY nor WAYLAND_DISPLAY)|no
|wayland-0||WAYLAND_DISPLAY is set but DISPLAY is not|no
:0||||yes
|wayland-0|offscreen||yes
EOF
    ;;

  port-held-before-build)
    stand_in_tools
    hold_a_port
    # The variables of the run (KV_PRACTICE_PORT, KV_PRACTICE_PHOTO_PORT);
    # what is said of them.
    while IFS='|' read -r game photo message1 message2; do
      run env -u KV_PRACTICE_PORT -u KV_PRACTICE_PHOTO_PORT PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen \
        ${game:+KV_PRACTICE_PORT=$game} ${photo:+KV_PRACTICE_PHOTO_PORT=$photo} \
        bash "$scripts/dev.sh" run
      ((status == 1)) || fail "status $status, expected 1"
      said "$message1"
      said "$message2"
      said "nothing was built"
      ! grep -q "^== " "$work/err" || fail "a step ran: $(grep "^== " "$work/err")"
      [[ ! -e "$work/reached" ]] || fail "the run reached: $(cat "$work/reached")"
    done <<EOF
$held||another program holds port $held|choose another port: KV_PRACTICE_PORT=
$((held - 1))||another program holds port $held|choose another port: KV_PRACTICE_PORT=$((held - 1)) KV_PRACTICE_PHOTO_PORT=
65535||KV_PRACTICE_PORT=65535 leaves no next port for the photo site|choose a lower KV_PRACTICE_PORT
EOF
    [[ ! -s "$work/connections" ]] || fail "something connected to the other program's port"
    ;;

  port-taken)
    build_folder "$2" "$3"
    mkdir -m 700 "$work/data"
    printf '[Pref]\r\nWebSite=http://own.example\r\n' >"$work/data/Pref.ini"
    cp "$work/data/Pref.ini" "$work/own.ini"
    hold_a_port
    other=$(free_port)
    # Whose port is held; the variables of the run; the run the message
    # suggests instead.
    while IFS='|' read -r role game photo suggestion; do
      : >"$work/connections"
      run env KV_PRACTICE_PORT="$game" ${photo:+KV_PRACTICE_PHOTO_PORT=$photo} \
        bash "$scripts/run-client.sh" "$work/build"
      ((status == 1)) || fail "$role: status $status, expected 1"
      said "cannot listen on port $held: The bound address is already in use"
      said "another program holds port $held: PID ${holders[-1]} (python3)"
      said "choose another port: $suggestion"
      said "the client was not started"
      [[ ! -s "$work/connections" ]] || fail "$role: something connected to the other program's port"
      cmp -s "$work/data/Pref.ini" "$work/own.ini" || fail "$role: the settings file was changed"
      [[ ! -e "$work/data/Pref.ini.own-website" ]] || fail "$role: a kept line was left behind"
    done <<EOF
the practice server's port|$held||KV_PRACTICE_PORT=
the photo site's port|$other|$held|KV_PRACTICE_PORT=$other KV_PRACTICE_PHOTO_PORT=
EOF

    # A program that holds a port only by a connection from it, listening
    # nowhere there, is named too.
    python3 - "$work/connected" <<'EOF' &
import os, socket, sys, time
parent = os.getppid()
listener = socket.socket()
listener.bind(("127.0.0.1", 0))
listener.listen()
connection = socket.socket()
connection.bind(("127.0.0.1", 0))
connection.connect(listener.getsockname())
accepted, _ = listener.accept()
listener.close()
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write("%d\n" % connection.getsockname()[1])
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while os.getppid() == parent:
    time.sleep(0.5)
EOF
    holders+=($!)
    until_true test -s "$work/connected"
    connected=$(cat "$work/connected")
    run env KV_PRACTICE_PORT="$connected" KV_PRACTICE_PHOTO_PORT="$other" bash "$scripts/run-client.sh" "$work/build"
    ((status == 1)) || fail "a connection's port: status $status, expected 1"
    said "another program holds port $connected: PID ${holders[-1]} (python3)"
    ;;

  killed-run)
    build_folder "$2" "$3"
    mkdir -m 700 "$work/data"
    # The member's own line, as he wrote it, among other keys.
    printf '[Pref]\r\nServerPort=10551\r\n WebSite = http://own.example \r\nShareUrl=http://share.example\r\n' \
      >"$work/data/Pref.ini"
    cp "$work/data/Pref.ini" "$work/own.ini"
    port=$(free_port)
    photo=$(free_port)
    lent="WebSite=http://127.0.0.1:$photo"
    practice_line() { [[ "$(bash "$scripts/practice-site.sh" line "$work/data/Pref.ini")" == "$lent" ]]; }
    # Ports free again once a killed run's server is gone (a listening
    # port is let go as its process ends).
    port_free() {
      python3 -c 'import socket, sys
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))' "$1" 2>/dev/null
    }
    start_run() {
      started env KV_PRACTICE_PORT="$port" KV_PRACTICE_PHOTO_PORT="$photo" \
        bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
      until_true pgrep -P "$started" -x kvirol >/dev/null
      practice_line || fail "the running run has not lent the key"
    }
    kill_run() {  # kills the run, its server and its client outright
      kill -KILL -- "-$started"
      wait "$started" || true
      until_true port_free "$port"
      until_true port_free "$photo"
    }

    # A run killed outright: nothing of it could put the line back.
    start_run
    kill_run
    practice_line || fail "the killed run did not leave the practice line (nothing to test)"

    # The next run puts the member's own line back at its start, and lends
    # the key again while it runs; the client's end ends it and restores it.
    start_run
    [[ -e "$work/data/Pref.ini.own-website" ]] || fail "the running run keeps no own line"
    kill -TERM "$(pgrep -P "$started" -x kvirol)"
    wait "$started" || true
    cat "$work/run.out" >&2
    cmp "$work/data/Pref.ini" "$work/own.ini" || fail "the member's own settings file did not come back"
    [[ ! -e "$work/data/Pref.ini.own-website" ]] || fail "the kept line was left behind"

    # A killed run again, and then the member writes a line of his own before
    # the next run, which keeps it (here a run that stops at a taken port).
    start_run
    kill_run
    bash "$scripts/practice-site.sh" set "$work/data/Pref.ini" "WebSite=http://new.example"
    hold_a_port
    run env KV_PRACTICE_PORT="$held" bash "$scripts/run-client.sh" "$work/build"
    ((status == 1)) || fail "status $status, expected 1"
    [[ "$(bash "$scripts/practice-site.sh" line "$work/data/Pref.ini")" == "WebSite=http://new.example" ]] ||
      fail "the member's newer line was replaced"
    [[ ! -e "$work/data/Pref.ini.own-website" ]] || fail "the kept line was left behind"
    ;;

  earlier-run)
    build_folder "$2" "$3"
    port=$(free_port)
    photo=$(free_port)
    log=$work/build/practice-server.log
    # The terminal's job is killed outright: its script, not the server and
    # the client it started, which go on.
    started env KV_PRACTICE_PORT="$port" KV_PRACTICE_PHOTO_PORT="$photo" \
      bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
    until_true pgrep -P "$started" -x kvirol >/dev/null
    server=$(pgrep -P "$started" -x practice-server)
    client=$(pgrep -P "$started" -x kvirol)
    kill -KILL "$started"
    wait "$started" || true
    kill -0 "$server" || fail "the killed run's server ended with it (nothing to test)"
    kill -0 "$client" || fail "the killed run's client ended with it (nothing to test)"
    cp "$log" "$work/log-before"

    # The ports of the next run (the server's held, or only its photo
    # site's); the port named.
    other=$(free_port)
    while IFS='|' read -r game held; do
      run env KV_PRACTICE_PORT="$game" KV_PRACTICE_PHOTO_PORT="$photo" bash "$scripts/run-client.sh" "$work/build"
      ((status == 1)) || fail "status $status, expected 1"
      said "an earlier run's practice server (PID $server) still holds port $held, and its client is still open (PID $client); close that client with its \"Kraj\" first, then end the server with kill $server"
      said "the client was not started"
      ! grep -q "another program\|another run" "$work/err" || fail "the killed run's server was taken for another program or run"
    done <<EOF
$port|$port
$other|$photo
EOF
    # Without its client, the server alone.
    kill "$client"
    until_true gone "$client"
    run env KV_PRACTICE_PORT="$port" KV_PRACTICE_PHOTO_PORT="$photo" bash "$scripts/run-client.sh" "$work/build"
    said "an earlier run's practice server (PID $server) still holds port $port; end it with kill $server"
    # The earlier server's log is where it was, and whole: the file it writes to.
    [[ "$log" -ef "/proc/$server/fd/1" ]] || fail "the log is no longer the earlier server's"
    grep -qxF "listening on 127.0.0.1:$port" "$log" || fail "the earlier server's log lost its lines"
    cmp -s <(head -c "$(stat -c %s "$work/log-before")" "$log") "$work/log-before" ||
      fail "the earlier server's log was changed"
    [[ "$(cat "$work/build/practice-server.pid")" == "$server" ]] || fail "the kept PID is not the earlier server's"
    ;;

  live-run)
    build_folder "$2" "$3"
    stand_in_tools
    port=$(free_port)
    photo=$(free_port)
    started env KV_PRACTICE_PORT="$port" KV_PRACTICE_PHOTO_PORT="$photo" \
      bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
    first=$started
    until_true pgrep -P "$first" -x kvirol >/dev/null
    server=$(pgrep -P "$first" -x practice-server)
    client=$(pgrep -P "$first" -x kvirol)
    other=$(free_port)
    # The second run: its command, its ports, the port it is told is used
    # and the run it is offered instead (at the start step, and by dev.sh
    # before the setup and the build).
    while IFS='|' read -r command game photo_port held suggestion; do
      rm -f "$work/reached"
      if [[ $command == dev.sh ]]; then
        run env PATH="$work/bin:$PATH" KV_PRACTICE_PORT="$game" KV_PRACTICE_PHOTO_PORT="$photo_port" \
          bash "$scripts/dev.sh" run
        said "nothing was built"
        [[ ! -e "$work/reached" ]] || fail "the second run reached: $(cat "$work/reached")"
      else
        run env KV_PRACTICE_PORT="$game" KV_PRACTICE_PHOTO_PORT="$photo_port" bash "$scripts/run-client.sh" "$work/build"
        said "the client was not started"
      fi
      ((status == 1)) || fail "status $status, expected 1"
      said "another run of the command (PID $first) uses port $held for its practice server (PID $server), maybe in a game: leave it running, and start this run on other ports: $suggestion"
      said "(KV_PRACTICE_PORT chooses the practice server's port, KV_PRACTICE_PHOTO_PORT its photo site's"
      ! grep -q "kill\|earlier run\|another program" "$work/err" || fail "the live run was taken for an earlier run's or another program"
    done <<EOF
run-client.sh|$port|$photo|$port|KV_PRACTICE_PORT=
run-client.sh|$other|$photo|$photo|KV_PRACTICE_PORT=$other KV_PRACTICE_PHOTO_PORT=
dev.sh|$port|$photo|$port|KV_PRACTICE_PORT=
EOF
    # The first run goes on, its client still served, the web-site line it
    # lent (which its client reads at each table) still lent.
    kill -0 "$server" && kill -0 "$client" || fail "the first run did not go on"
    [[ "$(bash "$scripts/practice-site.sh" line "$work/data/Pref.ini")" == "WebSite=http://127.0.0.1:$photo" &&
       -e "$work/data/Pref.ini.own-website" ]] || fail "the second run took back the line the first one lent"
    [[ "$(cat "$work/build/practice-server.pid")" == "$server" ]] || fail "the kept PID is not the first run's server"
    # A second run on the other ports it was offered, from the same build
    # folder: its server logs and keeps its PID in files of its own, and its
    # end leaves the first run's as they were.
    second_port=$(free_port)
    started env KV_PRACTICE_PORT="$second_port" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      KVIROL_DATA_DIR="$work/data2" KV_PRACTICE_MEMBERS="$work/members2.txt" \
      bash "$scripts/run-client.sh" "$work/build" >"$work/run2.out" 2>&1
    second=$started
    until_true pgrep -P "$second" -x kvirol >/dev/null
    second_server=$(pgrep -P "$second" -x practice-server)
    grep -qF "this run's server logs to $work/build/practice-server-$second_port.log" "$work/run2.out" ||
      fail "the second run did not say where its server logs"
    grep -qxF "listening on 127.0.0.1:$port" "$work/build/practice-server.log" ||
      fail "the first run's log was replaced"
    grep -qxF "listening on 127.0.0.1:$second_port" "$work/build/practice-server-$second_port.log" ||
      fail "the second run's server did not log to its own file"
    [[ "$(cat "$work/build/practice-server-$second_port.pid")" == "$second_server" &&
       "$(cat "$work/build/practice-server.pid")" == "$server" ]] || fail "the PID files are not each run's own"
    kill -TERM "$(pgrep -P "$second" -x kvirol)"
    wait "$second" || true
    [[ ! -e "$work/build/practice-server-$second_port.pid" ]] || fail "the second run left its PID file"
    [[ "$(cat "$work/build/practice-server.pid")" == "$server" ]] && kill -0 "$server" ||
      fail "the second run's end took the first run's PID file or server"
    ;;

  build-jobs)
    through_to_the_build
    export KVIROL_DATA_DIR=$work/data
    KV_PRACTICE_PORT=$(free_port)
    KV_PRACTICE_PHOTO_PORT=$(free_port)
    export KV_PRACTICE_PORT KV_PRACTICE_PHOTO_PORT
    # The command, CMAKE_BUILD_PARALLEL_LEVEL, CTEST_PARALLEL_LEVEL; the
    # jobs of its build and of its tests (none: not reached).
    # (The test command's build passes, for its tests; the run's fails, so
    # that it starts nothing.)
    while IFS='|' read -r command build_jobs test_jobs expected_build expected_tests; do
      rm -f "$work/reached"
      run env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen \
        ${expected_tests:+STAND_IN_BUILD=pass} ${build_jobs:+CMAKE_BUILD_PARALLEL_LEVEL=$build_jobs} \
        ${test_jobs:+CTEST_PARALLEL_LEVEL=$test_jobs} bash "$scripts/dev.sh" "$command"
      built=$(grep "^cmake --build" "$work/reached") || fail "$command: no build"
      [[ "$built " == *" -j $expected_build "* ]] || fail "$command with ${build_jobs:-no} build jobs set built: $built"
      if [[ -n "$expected_tests" ]]; then
        tested=$(grep "^ctest" "$work/reached") || fail "$command: no tests"
        [[ "$tested " == *" -j $expected_tests "* ]] || fail "$command with ${test_jobs:-no} test jobs set ran: $tested"
      fi
    done <<EOF
run|||$(nproc)|
run|2||2|
test|2||2|2
test|3|1|3|1
EOF
    # A value that is no number of jobs.
    for variable in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
      for value in 0 two; do
        rm -f "$work/reached"
        run env PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen "$variable=$value" bash "$scripts/dev.sh" run
        ((status == 1)) || fail "$variable=$value: status $status, expected 1"
        said "$variable=$value is not a number of jobs"
        [[ ! -e "$work/reached" ]] || fail "$variable=$value: the command reached $(cat "$work/reached")"
      done
    done
    ;;

  build-lock)
    through_to_the_build
    export KVIROL_DATA_DIR=$work/data
    KV_PRACTICE_PORT=$(free_port)
    KV_PRACTICE_PHOTO_PORT=$(free_port)
    export KV_PRACTICE_PORT KV_PRACTICE_PHOTO_PORT PATH="$work/bin:$PATH" QT_QPA_PLATFORM=offscreen
    # The first command builds until the hold is taken away.
    touch "$work/hold"
    started bash "$scripts/dev.sh" run 2>"$work/first.err"
    first=$started
    until_true grep -qs "^cmake --build" "$work/reached"
    # The second waits, before its setup, and says whom for.
    : >"$work/reached"
    started bash "$scripts/dev.sh" bench 2>"$work/second.err"
    second=$started
    until_true grep -qF "another command of dev.sh (PID $first) builds in build; this one waits until it ends" "$work/second.err"
    sleep 1
    [[ ! -s "$work/reached" ]] || fail "the second command went on while the first built: $(cat "$work/reached")"
    # The first ends (its build fails); the second goes on to its own build.
    rm "$work/hold"
    until_true ended "$first"
    until_true ended "$second"
    cat "$work/first.err" "$work/second.err" >&2
    grep -qF "build is free; going on" "$work/second.err" || fail "the second command did not say that it goes on"
    grep -q "^cmake --build build " "$work/reached" || fail "the second command did not build"
    ;;

  configure)
    through_to_the_build
    export KVIROL_DATA_DIR=$work/data
    KV_PRACTICE_PORT=$(free_port)
    KV_PRACTICE_PHOTO_PORT=$(free_port)
    export KV_PRACTICE_PORT KV_PRACTICE_PHOTO_PORT QT_QPA_PLATFORM=offscreen
    # A PATH without clang++: every other command of PATH's folders (the
    # first of each name), linked.
    mkdir "$work/no-clang"
    IFS=: read -ra folders <<<"$PATH"
    declare -A seen=([clang++]=1)
    for folder in "${folders[@]}"; do
      commands=()
      for command in "$folder"/*; do
        name=${command##*/}
        if [[ -z "${seen[$name]:-}" && -f "$command" && -x "$command" ]]; then
          seen[$name]=1
          commands+=("$command")
        fi
      done
      if ((${#commands[@]})); then ln -s -t "$work/no-clang" -- "${commands[@]}"; fi
    done
    # One after the other, on the same build folders: the command; whether
    # clang++ is on its PATH; the packages the setup finds missing;
    # CMAKE_BUILD_PARALLEL_LEVEL; how it configures (no: not at all, yes: as
    # the folder is, fresh: afresh, its options changed); whether it builds
    # with clang.
    rows=0
    while IFS='|' read -r command clang missing jobs configures with_clang; do
      rows=$((rows + 1))
      rm -f "$work/reached"
      path=$work/bin:$PATH
      if [[ "$clang" == no ]]; then path=$work/bin:$work/no-clang; fi
      row="row $rows ($command, clang $clang, ${missing:-nothing} missing, ${jobs:-default} jobs)"
      run env -u CMAKE_BUILD_PARALLEL_LEVEL PATH="$path" ${missing:+STAND_IN_MISSING="$missing"} \
        ${jobs:+CMAKE_BUILD_PARALLEL_LEVEL=$jobs} bash "$scripts/dev.sh" "$command"
      [[ "$(grep -c "^dpkg-query " "$work/reached")" == 1 ]] ||
        fail "$row: the setup asked dpkg $(grep -c "^dpkg-query " "$work/reached") times"
      installed=$(grep "^apt-get install " "$work/reached") || installed=
      [[ "$installed" == "${missing:+apt-get install -y -qq --no-install-recommends $missing}" ]] ||
        fail "$row: the setup installed: ${installed:-nothing}"
      # Root installs as himself, another member through sudo.
      if [[ -n "$missing" ]] && ((EUID != 0)); then
        grep -qxF "sudo $installed" "$work/reached" || fail "$row: the setup installed without sudo"
      elif grep -q "^sudo " "$work/reached"; then
        fail "$row: the setup used sudo: $(grep "^sudo " "$work/reached")"
      fi
      configured=$(grep "^cmake " "$work/reached" | grep -v "^cmake --build ") || configured=
      case "$configures" in
        no) [[ -z "$configured" ]] || fail "$row: configured again: $configured" ;;
        yes) [[ -n "$configured" && "$configured" != *--fresh* ]] || fail "$row: configured: ${configured:-not at all}" ;;
        fresh) [[ "$configured" == "cmake --fresh "* ]] || fail "$row: configured: ${configured:-not at all}" ;;
      esac
      if [[ -n "$configured" ]]; then
        clang_chosen=no
        if [[ "$configured" == *" -DCMAKE_CXX_COMPILER=clang++ "* ]]; then clang_chosen=yes; fi
        [[ "$clang_chosen" == "$with_clang" ]] || fail "$row: configured: $configured"
      fi
      built=$(grep "^cmake --build" "$work/reached") || fail "$row: no build"
      [[ "$built " == *" -j ${jobs:-$(nproc)} "* ]] || fail "$row: built: $built"
    done <<EOF
run|yes|||yes|no
run|yes|||no|
run|yes||2|no|
run|yes|xvfb openbox||yes|no
run|yes|||no|
test|yes|||yes|yes
test|yes|||no|
test|no|||fresh|no
test|no|||no|
test|yes|||fresh|yes
EOF
    # A configure that was stopped (here by closing its terminal, once the
    # cache and the ninja file are written) is made again by the next
    # command, afresh where it was made afresh: the command, clang++ on its
    # PATH, its build folder, and how both configure (a new folder; one
    # whose options changed, build-test's last made with clang).
    rm -rf "$work/repo/build"
    while IFS='|' read -r command clang folder configures; do
      path=$work/bin:$PATH
      if [[ "$clang" == no ]]; then path=$work/bin:$work/no-clang; fi
      rm -f "$work/reached" "$work/repo/$folder/build.ninja"
      touch "$work/hold-configure"
      started env PATH="$path" bash "$scripts/dev.sh" "$command" 2>"$work/err"
      until_true test -e "$work/repo/$folder/build.ninja"
      kill -HUP -- "-$started"
      until_true ended "$started"
      rm "$work/hold-configure"
      for when in stopped next; do
        configured=$(grep "^cmake " "$work/reached" | grep -v "^cmake --build ") || configured=
        case "$configures" in
          yes) [[ "$configured" == "cmake -S "* ]] || fail "$command, the $when configure: ${configured:-none}" ;;
          fresh) [[ "$configured" == "cmake --fresh "* ]] || fail "$command, the $when configure: ${configured:-none}" ;;
        esac
        rm -f "$work/reached"
        [[ "$when" == next ]] || run env PATH="$path" bash "$scripts/dev.sh" "$command"
      done
    done <<EOF
run|yes|build|yes
test|no|build-test|fresh
EOF
    ;;

  game-numbers)
    build_folder "$2" "$3"
    mkdir -m 700 "$work/data" "$work/data/Partije"
    # The saved game, and names that are no saved game's: seven digits, a
    # seventh character that is no "-", a letter or a sign among the six.
    for name in Part100001 Part9999999 Part999999x Part99999x Part-99999; do
      : >"$work/data/Partije/$name-Ana       -Partner1  -Partner2  -100-1"
    done
    # Ana's client remembers her name and password ("tajna12", in the form
    # the client stores it), so the start argument logs her in at once, and
    # the server seats her with partners.
    printf '[Pref]\r\nKorIme=Ana\r\nLozinka=138144199219222220246\r\n' >"$work/data/Pref.ini"
    printf 'Ana\ttajna12\n' >"$work/accounts.txt"
    started env KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      KV_PRACTICE_ACCOUNTS="$work/accounts.txt" bash "$scripts/run-client.sh" "$work/build" Ana >"$work/run.out" 2>&1
    seated() { grep -qE "^table: game [0-9]{6} for Ana," "$work/build/practice-server.log" 2>/dev/null; }
    until_true seated
    game=$(grep -m1 -oE "^table: game [0-9]{6} for Ana," "$work/build/practice-server.log" | grep -oE "[0-9]{6}")
    kill -TERM "$(pgrep -P "$started" -x kvirol)"
    wait "$started" || true
    cat "$work/run.out" >&2
    [[ "$game" == 100002 ]] || fail "the game after the saved game 100001 is numbered $game"
    [[ "$(cat "$work/members.txt.last-game")" == 100002 ]] || fail "the last number was not kept beside the members file"
    [[ ! -e "$work/data/Practice" ]] || fail "a run with KV_PRACTICE_MEMBERS made the data folder's members folder"
    ;;

  stored-member)
    build_folder_of_a_member "$2" "$3"
    # The first run, on a data folder not made yet: Ana registers (as her
    # client's first-login dialog does it) and is seated with partners.
    port=$(free_port)
    started env KV_PRACTICE_PORT="$port" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
    until_true pgrep -P "$started" -x kvirol >/dev/null
    registered=$(register Ana tajna12 "$port")
    [[ "$registered" == 01 ]] || fail "the registration was answered: $registered"
    until_true grep -qE "^table: game [0-9]{6} for Ana," "$work/build/practice-server.log"
    first_game=$(grep -m1 -oE "^table: game [0-9]{6} for Ana," "$work/build/practice-server.log" | grep -oE "[0-9]{6}")
    kill -TERM "$(pgrep -P "$started" -x kvirol)"
    wait "$started" || true
    cat "$work/run.out" >&2
    remember_ana

    # The build folder is removed and made again: the next run's server knows
    # Ana, and numbers her game past the first run's. The lines of the
    # members file it cannot read (a hand edit, a name typed in an editor of
    # another encoding) are named on the run's terminal.
    rm -rf "$work/build"
    build_links "$2" "$3"
    printf 'Bora lozinka\nMil\xe8o\tlozinka\n' >>"$members"
    lines=$(wc -l <"$members")
    run_as_ana
    [[ "$answer" == *"logged in as Ana" ]] || fail "Ana's stored login was answered: $answer"
    grep -qF "run-client: the practice server: $members: line $((lines - 1)) cannot be read (" "$work/run.out" ||
      fail "the run did not name the line of $members its server cannot read"
    grep -qF "run-client: the practice server: $members: line $lines cannot be read (not UTF-8 text)" "$work/run.out" ||
      fail "the run did not name the line of $members that is not UTF-8"
    grep -qxF "Bora lozinka" "$members" || fail "the line the server cannot read is gone"
    ((10#$game > 10#$first_game)) || fail "the game after game $first_game is numbered $game"
    # The members and the last number are the member's own, as the data
    # folder is, and the members file holds her password.
    grep -qP "^Ana\ttajna12\t" "$members" || fail "Ana is not in $members"
    has_mode "$work/data" 700
    has_mode "$work/data/Practice" 700
    has_mode "$members" 600
    ;;

  old-members)
    build_folder_of_a_member "$2" "$3"
    # A build folder where an earlier run's server kept Ana, and its last
    # game number; her data folder holds no members of its own yet.
    ana_in_the_build_folder
    mkdir -m 700 "$work/data"
    install -m 600 "$work/build/src/Pref.ini" "$work/data/Pref.ini"
    remember_ana
    run_as_ana
    [[ "$answer" == *"logged in as Ana" ]] || fail "Ana's stored login was answered: $answer"
    [[ "$game" == 100008 ]] || fail "the game after the build folder's last one, 100007, is numbered $game"
    grep -qP "^Ana\ttajna12\t" "$members" || fail "Ana was not taken over into $members"
    has_mode "$members" 600
    [[ ! -e "$old" && ! -e "$old.last-game" ]] || fail "the build folder's members were left there"
    grep -qF "run-client: the practice members of $old were moved to $members" "$work/run.out" ||
      fail "the run did not say where the members went"
    # Taken over once: with members in the data folder (Bora registered
    # since), a members file in the build folder (as scripts of an earlier
    # checkout write it) is not read.
    printf 'Bora\tlozinka\t0\t4242424242\t0\n' >>"$members"
    printf 'Ceca\tlozinka\t0\t4242424242\t0\n' >"$old"
    rm -f "$work/build/practice-server.log"
    run_as_ana
    [[ "$answer" == *"logged in as Ana" ]] || fail "Ana's stored login was answered at the second run: $answer"
    ! grep -qF "the practice members of" "$work/run.out" || fail "the second run took the members over again"
    grep -qP "^Bora\tlozinka\t" "$members" || fail "a member registered since was lost"
    ! grep -q "^Ceca" "$members" || fail "the build folder's file was read again"
    grep -qF "run-client: $old is not read: the practice server keeps its members in $members; remove $old" "$work/run.out" ||
      fail "the run did not name the build folder's file it does not read"

    # A move stopped half-way (the terminal closed while the members file is
    # copied, here by a stand-in cp that stops there) leaves no part of the
    # members in Practice/, and all of them in the build folder.
    rm -f "$members" "$members.last-game"
    echo 100007 >"$old.last-game"
    mkdir -p "$work/bin"
    cat >"$work/bin/cp" <<EOF
#!/bin/sh
if [ "\$1" = "$old" ]; then
  head -c 10 "\$1" >"\$2"
  : >"$work/copying"
  exec sleep 600
fi
exec $(command -v cp) "\$@"
EOF
    chmod +x "$work/bin/cp"
    started env PATH="$work/bin:$PATH" KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
    until_true test -e "$work/copying"
    part_copies() { find "$work/data/Practice" -name 'members.txt.*' ! -name members.txt.last-game; }
    [[ -n "$(part_copies)" ]] || fail "the stand-in cp made no part copy (nothing to test)"
    kill -HUP -- "-$started"
    until_true ended "$started"
    wait "$started" || true
    cat "$work/run.out" >&2
    rm -f "$work/bin/cp" "$work/copying"
    [[ -z "$(part_copies)" ]] || fail "a move stopped half-way left a part copy: $(part_copies)"
    [[ ! -e "$members" ]] || fail "a move stopped half-way left a members file in the data folder"
    grep -qxP "Ceca\tlozinka\t0\t4242424242\t0" "$old" || fail "a move stopped half-way took the build folder's members away"

    # A move that fails (here a file its member cannot read, which stands
    # for a copy cut short) leaves the members where they were and no part of
    # them in Practice/, and starts no client.
    rm -f "$members" "$members.last-game"
    echo 100007 >"$old.last-game"
    chmod 000 "$old"
    as_a_member
    run "${as_member[@]}" env KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      bash "$scripts/run-client.sh" "$work/build"
    ((status == 1)) || fail "a failed move: status $status, expected 1"
    said "run-client: the practice members of $old could not be moved to $members (see above); they stay in $old, and no part of them is left in $work/data/Practice"
    said "the client was not started"
    [[ -e "$old" && -e "$old.last-game" ]] || fail "a failed move took the build folder's members away"
    [[ ! -e "$members" ]] || fail "a failed move left a members file in the data folder"
    leftover=$(find "$work/data/Practice" -name 'members.txt.*' ! -name members.txt.last-game)
    [[ -z "$leftover" ]] || fail "a failed move left a part copy: $leftover"
    ! grep -qF "free space" "$work/err" || fail "a members file that cannot be read was taken for a write the disk refused"
    ;;

  members-unwritable)
    build_folder_of_a_member "$2" "$3"
    mkdir -m 700 "$work/data" "$work/data/Practice"
    install -m 600 "$work/build/src/Pref.ini" "$work/data/Pref.ini"
    chmod 500 "$work/data/Practice"
    as_a_member
    log=$work/build/practice-server.log
    # KV_PRACTICE_MEMBERS (empty: the data folder's Practice/members.txt); the
    # folder named, and why it cannot be written to.
    while IFS='|' read -r chosen folder why; do
      rm -f "$log"
      port=$(free_port)
      started "${as_member[@]}" env KV_PRACTICE_MEMBERS="$chosen" KV_PRACTICE_PORT="$port" \
        KV_PRACTICE_PHOTO_PORT="$(free_port)" bash "$scripts/run-client.sh" "$work/build" >"$work/run.out" 2>&1
      until_true pgrep -P "$started" -x kvirol >/dev/null
      file=${chosen:-$members}
      grep -qF "run-client: the practice server cannot keep its members in $file: the folder $folder $why. A member registered in this run, and a password or self-rating changed in it, lasts only until the server stops" "$work/run.out" ||
        fail "the run did not say why it cannot keep members in $file: $(cat "$work/run.out")"
      registered=$(register Ana tajna12 "$port")
      [[ "$registered" == 01 ]] || fail "the registration was answered: $registered"
      until_true grep -qE -- "-> 81Server za vežbu ne može da upiše datoteku svojih članova: Vaš nalog važi samo dok se server ne zaustavi\.$" "$log"
      kill -TERM "$(pgrep -P "$started" -x kvirol)"
      wait "$started" || true
      cat "$work/run.out" >&2
      [[ ! -e "$file" ]] || fail "$file was written"
    done <<EOF
|$work/data/Practice|cannot be written to
$work/no-such-folder/members.txt|$work/no-such-folder|does not exist
EOF
    ;;

  full-disk)
    build_folder_of_a_member "$2" "$3"
    # A stand-in for the client marks its start, then is the client.
    rm "$work/build/src/kvirol"
    printf '#!/bin/sh\n: >"%s"\nexec "%s" "$@"\n' "$work/client-started" "$2" >"$work/build/src/kvirol"
    chmod +x "$work/build/src/kvirol"
    # "${limited[@]}" KIB COMMAND...: COMMAND under a file-size limit of KIB
    # KiB, with SIGXFSZ ignored: a write past the limit fails as one on a
    # full disk does (its reason "File too large"), where the signal would
    # end the writer. The limit binds every file the run writes, this test's
    # records of it too: they stay far below it.
    limited=(bash -c 'ulimit -f "$1" && trap "" XFSZ && shift && exec "$@"' limited)
    limit=16
    # The member's settings, larger than the limit: the template, his own
    # web-site line and notes of his beside them.
    mkdir -m 700 "$work/data" "$work/data/Practice"
    install -m 600 "$(dirname "$2")/Pref.ini" "$work/data/Pref.ini"
    bash "$scripts/practice-site.sh" set "$work/data/Pref.ini" "WebSite=http://own.example"
    { printf '[Notes]\r\n'; for ((i = 0; i < 400; i++)); do printf 'Note%03d=%070d\r\n' "$i" "$i"; done; } \
      >>"$work/data/Pref.ini"
    (($(stat -c %s "$work/data/Pref.ini") > (limit + 4) * 1024)) || fail "the settings file fits under the limit"
    cp "$work/data/Pref.ini" "$work/own.ini"
    printf '# Members registered with the practice server\nAna\ttajna12\t0\t4242424242\t0\n' >"$members"
    chmod 600 "$members"
    cp "$members" "$work/members-before"
    contents() { (cd "$work/data" && find . | sort); }
    parts() { find "$work/data" -name '.Pref.*'; }
    as_it_was() {  # as_it_was WHEN: the settings and members files as before, no part of a file beside them
      cmp -s "$work/data/Pref.ini" "$work/own.ini" || fail "$1: the settings file was changed"
      cmp -s "$members" "$work/members-before" || fail "$1: the members file was changed"
      [[ -z "$(parts)" ]] || fail "$1: a part of a settings file was left: $(parts)"
      ! grep -q "unbound variable\|^cat:\|^install:" "$work/err" || fail "$1: the run failed in a command's words"
    }
    # no_client WHEN PREFIX...: a run (PREFIX... before it: a limit, a
    # member, variables) on free ports that ends with status 1 without a client.
    no_client() {
      local when=$1
      shift
      rm -f "$work/client-started"
      run "$@" env KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
        bash "$scripts/run-client.sh" "$work/build"
      ((status == 1)) || fail "$when: status $status, expected 1"
      [[ ! -e "$work/client-started" ]] || fail "$when: the client was started"
    }
    # own_line_back: a run without the limit puts the member's own line back
    # at its start (here one that stops at a port another program holds).
    own_line_back() {
      run env KV_PRACTICE_PORT="$held" bash "$scripts/run-client.sh" "$work/build"
      ((status == 1)) || fail "status $status, expected 1"
      [[ "$(bash "$scripts/practice-site.sh" line "$work/data/Pref.ini")" == "WebSite=http://own.example" &&
         ! -e "$work/data/Pref.ini.own-website" ]] || fail "the next run did not put the member's own line back"
    }
    hold_a_port
    todo="free space on the disk that holds $work/data (or mend what keeps the file from being written), then run the command again"

    # At the start. What the run finds (the member's own line; a killed run's
    # lent line, and his own kept beside it); what it says.
    lent="WebSite=http://127.0.0.1:$(free_port)"
    while IFS='|' read -r found message after; do
      if [[ "$found" == killed ]]; then
        bash "$scripts/practice-site.sh" lend "$work/data/Pref.ini" "$lent"
        cp "$work/data/Pref.ini" "$work/own.ini"
        cp "$work/data/Pref.ini.own-website" "$work/kept"
      fi
      before=$(contents)
      no_client "$found" "${limited[@]}" "$limit"
      said "run-client: $message"
      said "run-client: $todo$after; the client was not started"
      as_it_was "$found"
      [[ "$(contents)" == "$before" ]] || fail "$found: the run left: $(diff <(echo "$before") <(contents))"
      if [[ "$found" == killed ]]; then
        cmp -s "$work/data/Pref.ini.own-website" "$work/kept" || fail "the killed run's kept line was changed"
      fi
    done <<EOF
own|$work/data/Pref.ini could not be written: File too large, so the practice photo site could not be lent as the client's web site; $work/data/Pref.ini is as it was.|
killed|the member's own web-site line could not be put back in $work/data/Pref.ini: File too large. The practice photo site an earlier run lent stays the client's web site there until then.|: it puts the line back first
EOF
    own_line_back

    # At the end: the limit comes once the client runs, then the client ends.
    started "${limited[@]}" unlimited env KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      bash "$scripts/run-client.sh" "$work/build" 2>"$work/err"
    until_true pgrep -P "$started" -x kvirol >/dev/null
    [[ -e "$work/data/Pref.ini.own-website" ]] || fail "the running run keeps no own line"
    cp "$work/data/Pref.ini" "$work/own.ini"
    prlimit --pid "$started" --fsize=$((limit * 1024))
    kill -TERM "$(pgrep -P "$started" -x kvirol)"
    until_true ended "$started"
    status=0
    wait "$started" || status=$?
    cat "$work/err" >&2
    ((status != 0)) || fail "the run that could not put the line back ended with status 0"
    said "run-client: the member's own web-site line could not be put back in $work/data/Pref.ini: File too large. The practice photo site stays the client's web site there, and the next run puts the line back first"
    as_it_was "the end"
    [[ -e "$work/data/Pref.ini.own-website" ]] || fail "the end lost the member's own line"
    own_line_back

    # A new data folder (and the folders above it) that cannot take the
    # settings template, here one larger than the limit.
    rm "$work/build/src/Pref.ini"
    cp "$work/data/Pref.ini" "$work/build/src/Pref.ini"
    new=$work/home/share/Kvirol
    no_client "a new data folder" "${limited[@]}" "$limit" env KVIROL_DATA_DIR="$new"
    said "run-client: the new data folder's settings file $new/Pref.ini could not be written: File too large. $work/home, which this run made, was removed again."
    said "run-client: free space on the disk that holds $new (or mend what keeps the file from being written), then run the command again; the client was not started"
    [[ ! -e "$work/home" ]] || fail "the data folder the run made was left: $(find "$work/home")"

    # A data folder on a disk not mounted: a link to nothing, as the data
    # folder or as a folder above it. The link is named and left as it is,
    # and nothing is made where it points.
    ln -s "$work/no-disk/Kvirol" "$work/unmounted"
    ln -s "$work/no-disk" "$work/share"
    while IFS='|' read -r folder link target; do
      no_client "$folder, a link to nothing" env KVIROL_DATA_DIR="$folder"
      said "run-client: $link is a link to $target, which does not exist: "
      said "run-client: mount the disk it points to, or remove the link or name another folder in KVIROL_DATA_DIR, then run the command again; the client was not started"
      [[ -L "$link" && "$(readlink "$link")" == "$target" ]] || fail "$folder: the link $link was not left as it was"
      [[ ! -e "$work/no-disk" ]] || fail "$folder: the run made the folder the link points to"
    done <<EOF
$work/unmounted|$work/unmounted|$work/no-disk/Kvirol
$work/share/Kvirol|$work/share|$work/no-disk
EOF

    # The members an earlier run kept in the build folder, and a data folder
    # without members (a new one, or one of the member's) on a disk that
    # takes them and the settings template but refuses the lend: here a
    # template just below the limit, which the lent line takes past it. The
    # build folder's members stay, byte for byte, the members' only copy;
    # none is said moved, and none is left in the data folder.
    ana_in_the_build_folder
    rm "$work/build/src/Pref.ini"
    { printf '[Pref]\r\n[Notes]\r\nNote='; head -c $((limit * 1024 - 25)) /dev/zero | tr '\0' 0; printf '\r\n'; } \
      >"$work/build/src/Pref.ini"
    # nothing_moved_or_left FOLDER MADE_HERE: after a run that ended before
    # its client, the members are said moved nowhere and stay in the build
    # folder byte for byte; the data folder the run made (MADE_HERE) is gone,
    # or the member's own FOLDER holds no members and its settings unchanged.
    nothing_moved_or_left() {
      local folder=$1 made_here=$2
      ! grep -qF "were moved" "$work/err" || fail "$folder: the members were said to be moved"
      cmp -s "$old" "$work/old-members" && cmp -s "$old.last-game" "$work/old-last-game" ||
        fail "$folder: the build folder's members were not left as they were"
      if [[ -n "$made_here" ]]; then
        [[ ! -e "$made_here" ]] || fail "the data folder the run made was left: $(find "$made_here")"
      else
        [[ -z "$(ls -A "$folder/Practice")" ]] || fail "$folder: members were left in the data folder: $(ls -A "$folder/Practice")"
        cmp -s "$folder/Pref.ini" "$work/data/Pref.ini" || fail "$folder: the settings file was changed"
      fi
    }
    mkdir -m 700 "$work/own-data"
    cp "$work/data/Pref.ini" "$work/own-data/Pref.ini"
    while IFS='|' read -r folder made_here; do
      no_client "the lend refused in $folder" "${limited[@]}" "$limit" env KVIROL_DATA_DIR="$folder"
      said "run-client: $folder/Pref.ini could not be written: File too large, so the practice photo site could not be lent"
      nothing_moved_or_left "$folder" "$made_here"
    done <<EOF
$work/home/share/Kvirol|$work/home
$work/own-data|
EOF

    # The same members, more of them than the disk takes (here a members
    # file larger than the limit), with the settings template it does take:
    # the move is refused. The run says so and to free space, and leaves
    # nothing it made: no new data folder (with its template and Practice/),
    # no part of the members in the member's own one; the build folder's
    # members stay, byte for byte.
    { cat "$work/old-members"; for ((i = 0; i < 1000; i++)); do printf 'Clan%04d\tlozinka\t0\t4242424242\t0\n' "$i"; done; } >"$old"
    (($(stat -c %s "$old") > (limit + 4) * 1024)) || fail "the members file fits under the limit"
    cp "$old" "$work/old-members"
    rm "$work/build/src/Pref.ini"
    ln -s "$(dirname "$2")/Pref.ini" "$work/build/src/Pref.ini"
    while IFS='|' read -r folder made_here; do
      no_client "the members' move refused in $folder" "${limited[@]}" "$limit" env KVIROL_DATA_DIR="$folder"
      said "run-client: the practice members of $old could not be moved to $folder/Practice/members.txt (see above); they stay in $old, and no part of them is left in $folder/Practice.${made_here:+ $made_here, which this run made, was removed again.}"
      said "run-client: free space on the disk that holds $folder (or mend what keeps the file from being written), then run the command again; the client was not started"
      nothing_moved_or_left "$folder" "$made_here"
    done <<EOF
$work/home/share/Kvirol|$work/home
$work/own-data|
EOF
    rm "$old" "$old.last-game"

    # The run's words to a stderr that cannot be written (as a closed
    # terminal's), with the members an earlier run kept in the build folder
    # and a new data folder: whatever the run does then (it starts its
    # client, which the test ends, or ends before it), the members are whole
    # in exactly one of the two places, and no part of them is left.
    ana_in_the_build_folder
    new=$work/closed/Kvirol
    rm -f "$work/client-started"
    started env KVIROL_DATA_DIR="$new" KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" \
      bash "$scripts/run-client.sh" "$work/build" 2>/dev/full
    client_or_end() { [[ -e "$work/client-started" ]] || ended "$started"; }
    until_true client_or_end
    if [[ -e "$work/client-started" ]]; then
      until_true pgrep -P "$started" -x kvirol >/dev/null
      kill -TERM "$(pgrep -P "$started" -x kvirol)"
    fi
    until_true ended "$started"
    status=0
    wait "$started" || status=$?
    echo "--- the run with its words to /dev/full (status $status)" >&2
    found=()
    for file in "$old" "$new/Practice/members.txt"; do
      [[ -e "$file" ]] || continue
      cmp -s "$file" "$work/old-members" && cmp -s "$file.last-game" "$work/old-last-game" ||
        fail "words to /dev/full: the members in $file (or their last game) were changed"
      found+=("$file")
    done
    ((${#found[@]} == 1)) || fail "words to /dev/full: the members are in ${#found[@]} places: ${found[*]:-none}"
    leftover=$(find "$work/build" "$work/closed" -name '*members.txt?*' ! -name '*.last-game' 2>/dev/null) || true
    [[ -z "$leftover" ]] || fail "words to /dev/full: a part copy was left: $leftover"
    rm -rf "$work/closed" "$old" "$old.last-game"

    # A server that does not start, with a new data folder, at an end whose
    # move of the server's log is refused (a build folder gone read-only;
    # here a stand-in mv, with a status of its own to tell it from the
    # run's): the end goes on and removes the new data folder, names the
    # step that failed and the file the log stays in, and the run ends with
    # its own failure's status. Its words name no log that is not there.
    server_program=$(readlink "$work/build/tools/practice-server/practice-server")
    rm "$work/build/tools/practice-server/practice-server"
    printf '#!/bin/sh\necho "stand-in: the server stops at its start" >&2\nexit 3\n' \
      >"$work/build/tools/practice-server/practice-server"
    chmod +x "$work/build/tools/practice-server/practice-server"
    mkdir "$work/refusing"
    cat >"$work/refusing/mv" <<EOF
#!/bin/sh
case "\$*" in
  *"$work/build/practice-server.log."*) echo "mv: cannot move the log: Read-only file system" >&2; exit 4 ;;
esac
exec $(command -v mv) "\$@"
EOF
    chmod +x "$work/refusing/mv"
    no_client "the server's log not moved" env PATH="$work/refusing:$PATH" KVIROL_DATA_DIR="$work/refused/Kvirol"
    said "run-client: the practice server did not start (exit status 3)"
    [[ ! -e "$work/refused" ]] || fail "the server's log not moved: the data folder the run made was left: $(find "$work/refused")"
    said "run-client: $work/refused, which this run made, was removed again."
    grep -qE "^run-client: .*could not be moved .*; it stays in $work/build/practice-server\.log\.[A-Za-z0-9]{6}" "$work/err" ||
      fail "the server's log not moved: the failed step and the file the log stays in were not named"
    named=$(grep "^run-client: " "$work/err" | grep -oE "$work/build/practice-server[^ ;:,()]*\.log(\.[A-Za-z0-9]{6})?") || true
    for file in $named; do
      [[ -e "$file" ]] || fail "the server's log not moved: the words name $file, which is not there"
    done
    rm -f "$work/build"/practice-server.log.*
    rm "$work/build/tools/practice-server/practice-server"
    ln -s "$server_program" "$work/build/tools/practice-server/practice-server"

    # A settings file the run cannot read is not written over (here one its
    # member may not read).
    cp "$work/data/Pref.ini" "$work/own.ini"
    chmod 000 "$work/data/Pref.ini"
    as_a_member
    no_client "an unreadable settings file" "${as_member[@]}"
    said "run-client: $work/data/Pref.ini could not be written: awk: "
    said "Permission denied"
    said ", so the practice photo site could not be lent as the client's web site; $work/data/Pref.ini is as it was."
    # Its mode as it was; then its bytes, which at mode 000 only root reads.
    has_mode "$work/data/Pref.ini" 0
    chmod 600 "$work/data/Pref.ini"
    as_it_was "an unreadable settings file"
    ;;

  failed-step)
    through_to_the_build
    export KVIROL_DATA_DIR=$work/data QT_QPA_PLATFORM=offscreen
    KV_PRACTICE_PORT=$(free_port)
    KV_PRACTICE_PHOTO_PORT=$(free_port)
    export KV_PRACTICE_PORT KV_PRACTICE_PHOTO_PORT
    # A package installer that fails as apt-get does without a network, and
    # tests that fail with STAND_IN_TESTS when it is set.
    cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$work/reached"
echo "E: stand-in apt-get: could not resolve deb.debian.org" >&2
exit 100
EOF
    cat >"$work/bin/ctest" <<EOF
#!/bin/sh
echo "ctest \$*" >>"$work/reached"
exit \${STAND_IN_TESTS:-0}
EOF
    cp "$scripts/setup.sh" "$work/setup.sh"
    # A setup that fails (a stand-in for the checkout's, which fails with
    # status 3, or the checkout's, whose installer fails with status 100):
    # the command ends with its status after its words, nothing configured
    # or built. The command; the setup; the packages missing; the status and
    # the words.
    while IFS='|' read -r command setup missing expected words; do
      if [[ "$setup" == stand-in ]]; then
        printf '#!/bin/sh\necho "stand-in setup: sudo refused the installer" >&2\nexit 3\n' >"$scripts/setup.sh"
      else
        cp "$work/setup.sh" "$scripts/setup.sh"
      fi
      rm -f "$work/reached"
      run env PATH="$work/bin:$PATH" ${missing:+STAND_IN_MISSING="$missing"} bash "$scripts/dev.sh" "$command"
      row="$command with the $setup setup"
      ((status == expected)) || fail "$row: status $status, expected $expected"
      said "$words"
      said "dev.sh: the setup failed (exit status $expected; its words are above): nothing was configured or built"
      ! grep -q "^cmake\|^ctest" "$work/reached" 2>/dev/null || fail "$row: the command went on: $(grep "^cmake\|^ctest" "$work/reached")"
      ! grep -q "^== setup took\|^== configure\|^== build" "$work/err" || fail "$row: the command went on"
      ! grep -q "^== all steps took" "$work/err" || fail "$row: the failed command was timed as finished"
    done <<EOF
run|stand-in||3|stand-in setup: sudo refused the installer
test|stand-in||3|stand-in setup: sudo refused the installer
bench|stand-in||3|stand-in setup: sudo refused the installer
run|checkout's|openbox|100|E: stand-in apt-get: could not resolve deb.debian.org
test|checkout's|openbox|100|E: stand-in apt-get: could not resolve deb.debian.org
EOF
    # A member who is not root ("id -u" answers 1000) with packages missing,
    # and a sudo that refuses (a stand-in that says so and exits 1) or none
    # at all (the test's PATH without it): the setup names the packages
    # before it turns to sudo, and the command ends with sudo's status (127:
    # no sudo), naming the command root runs to install them; nothing is
    # installed, configured or built. The command; sudo; the packages
    # missing; the status.
    cp "$work/setup.sh" "$scripts/setup.sh"
    mkdir "$work/plain" "$work/no-sudo"
    printf '#!/bin/sh\nif [ "$1" = -u ]; then echo 1000; else exec %s "$@"; fi\n' "$(command -v id)" >"$work/plain/id"
    chmod +x "$work/plain/id"
    # The test's PATH but sudo: one folder of links to its programs, the
    # first of each name.
    IFS=: read -ra path_folders <<<"$PATH"
    for folder in "${path_folders[@]}"; do
      if [[ -d "$folder" ]]; then
        find "$folder/" -maxdepth 1 -mindepth 1 ! -type d ! -name sudo -exec ln -s -t "$work/no-sudo" {} + 2>/dev/null || true
      fi
    done
    [[ ! -e "$work/no-sudo/sudo" && -e "$work/no-sudo/bash" ]] || fail "no PATH without sudo"
    while IFS='|' read -r command sudo missing expected; do
      rm -f "$work/reached" "$work/bin/sudo"
      if [[ "$sudo" == refusing ]]; then
        printf '#!/bin/sh\necho "sudo $*" >>"%s"\necho "sudo: a password is required" >&2\nexit 1\n' \
          "$work/reached" >"$work/bin/sudo"
        chmod +x "$work/bin/sudo"
      fi
      run env PATH="$work/plain:$work/bin:$work/no-sudo" STAND_IN_MISSING="$missing" bash "$scripts/dev.sh" "$command"
      row="$command as a member who is not root, sudo $sudo"
      ((status == expected)) || fail "$row: status $status, expected $expected"
      said "$missing"
      said "apt-get update && apt-get install --no-install-recommends $missing"
      said "run your command again"
      said "dev.sh: the setup failed (exit status $expected; its words are above): nothing was configured or built"
      if [[ "$sudo" == refusing ]]; then
        named=$(grep -n -m1 -F -- "$missing" "$work/err" | cut -d: -f1) || true
        refused=$(grep -n -m1 -F -- "sudo: a password is required" "$work/err" | cut -d: -f1) || true
        [[ -n "$refused" ]] || fail "$row: sudo was not asked"
        ((named < refused)) || fail "$row: the packages were named only after sudo's words"
      fi
      ! grep -q "^apt-get\|^cmake\|^ctest" "$work/reached" 2>/dev/null || fail "$row: the command went on: $(cat "$work/reached")"
      ! grep -q "^== setup took\|^== configure\|^== build\|^== all steps took" "$work/err" || fail "$row: the command went on"
    done <<EOF
run|refusing|xvfb openbox|1
test|refusing|openbox|1
test|missing|xvfb openbox|127
bench|missing|openbox|127
EOF
    # The steps after a setup that passes pass their status on too: a build
    # that fails ends the test command with its status, before the tests;
    # tests that fail end it with theirs; tests that pass, with 0. The
    # build's result (pass: it passes); the tests' status; the command's.
    cp "$work/setup.sh" "$scripts/setup.sh"
    while IFS='|' read -r build tests expected; do
      rm -f "$work/reached"
      run env PATH="$work/bin:$PATH" ${build:+STAND_IN_BUILD=$build} ${tests:+STAND_IN_TESTS=$tests} \
        bash "$scripts/dev.sh" test
      row="the build ${build:-failing}, the tests ${tests:-passing}"
      ((status == expected)) || fail "$row: status $status, expected $expected"
      said "== setup took"
      if ((expected == 0)); then
        said "== all steps took"
      else
        ! grep -q "^== all steps took" "$work/err" || fail "$row: the failed command was timed as finished"
      fi
      if [[ -z "$build" ]]; then
        ! grep -q "^ctest" "$work/reached" || fail "$row: the tests ran"
      elif [[ -n "$tests" ]]; then
        ! grep -q "^== tests took" "$work/err" || fail "$row: the tests that failed were timed as passed"
      else
        said "== tests took"
      fi
    done <<EOF
||1
pass|8|8
pass||0
EOF
    ;;

  data-folder)
    build_folder_of_a_member "$2" "$3"
    through_to_the_build
    # The run command's build folder is the test's.
    ln -s "$work/build" "$work/repo/build"
    checkout() { (cd "$work/repo" && ls -A); }
    in_checkout=$(checkout)
    # start_typed_in FOLDER DATA_DIR: the run command (its setup and build
    # stand-ins) typed in FOLDER with KVIROL_DATA_DIR=DATA_DIR, until its
    # client starts or it ends. Sets $client to the client's PID (empty
    # without one).
    start_typed_in() {
      started env -C "$1" PATH="$work/bin:$PATH" STAND_IN_BUILD=pass KVIROL_DATA_DIR="$2" \
        KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" bash "$scripts/dev.sh" run 2>"$work/err"
      client_or_end() { pgrep -P "$started" -x kvirol >/dev/null || ended "$started"; }
      until_true client_or_end
      client=$(pgrep -P "$started" -x kvirol) || client=
    }
    end_run() {  # ends the run (its client first, when it has one); $status its status
      if [[ -n "$client" ]]; then kill -TERM "$client"; fi
      until_true ended "$started"
      status=0
      wait "$started" || status=$?
      echo "--- the run typed in $typed_in with KVIROL_DATA_DIR=$given (status $status):" >&2
      cat "$work/err" >&2
    }
    # The data folder as the member names it: with "." and ".." below
    # folders not made yet, or from another folder than the checkout. The
    # folder the command is typed in; KVIROL_DATA_DIR; the data folder made
    # (and given to the client); a folder that is not made.
    mkdir -p "$work/elsewhere/deeper"
    while IFS='|' read -r typed_in given expected not_made; do
      start_typed_in "$typed_in" "$given"
      [[ -n "$client" ]] || { end_run; fail "$given typed in $typed_in: the run ended without a client"; }
      tr '\0' '\n' <"/proc/$client/environ" | grep -qxF "KVIROL_DATA_DIR=$expected" ||
        fail "$given typed in $typed_in: the client was given $(tr '\0' '\n' <"/proc/$client/environ" | grep ^KVIROL_DATA_DIR=)"
      end_run
      [[ -f "$expected/Pref.ini" ]] || fail "$given typed in $typed_in: no data folder $expected"
      has_mode "$expected" 700
      [[ -z "$not_made" || ! -e "$not_made" ]] || fail "$given typed in $typed_in: $not_made was made"
      [[ "$(checkout)" == "$in_checkout" ]] || fail "$given typed in $typed_in: the run made $(checkout) in the checkout"
    done <<EOF
$work|$work/new/../Kvirol|$work/Kvirol|$work/new
$work|$work/a b/../c d/Kvirol|$work/c d/Kvirol|$work/a b
$work|$work/./dot/./Kvirol/.|$work/dot/Kvirol|
$work/elsewhere|trial/Kvirol|$work/elsewhere/trial/Kvirol|$work/repo/trial
$work/elsewhere/deeper|../new/../trial2/./Kvirol|$work/elsewhere/trial2/Kvirol|$work/trial2
EOF

    # A link to nothing on the path, given from another folder too, or
    # before a "..": the link is named and left, never followed. The folder
    # the command is typed in; KVIROL_DATA_DIR; the link; where it points.
    ln -s "$work/no-disk/Kvirol" "$work/unmounted"
    ln -s "$work/no-disk" "$work/share"
    while IFS='|' read -r typed_in given link target; do
      start_typed_in "$typed_in" "$given"
      [[ -z "$client" ]] || { end_run; fail "$given typed in $typed_in: a client was started"; }
      end_run
      ((status == 1)) || fail "$given typed in $typed_in: status $status, expected 1"
      said "run-client: $link is a link to $target, which does not exist: "
      [[ -L "$link" && "$(readlink "$link")" == "$target" ]] || fail "$given: the link $link was not left as it was"
      [[ ! -e "$work/no-disk" ]] || fail "$given: the run made the folder the link points to"
      [[ "$(checkout)" == "$in_checkout" ]] || fail "$given typed in $typed_in: the run made $(checkout) in the checkout"
    done <<EOF
$work|unmounted|$work/unmounted|$work/no-disk/Kvirol
$work|share/./Kvirol|$work/share|$work/no-disk
$work/elsewhere|../share/x/../Kvirol|$work/share|$work/no-disk
EOF

    # A run that ends before its client starts, by TERM (to the run, as kill
    # sends it), INT or HUP (to its terminal's job, as Ctrl-C and a closed
    # terminal send them), here while its server starts (a stand-in that
    # never says it listens), with the members an earlier run kept in the
    # build folder copied into the data folder: nothing the run made is left
    # (a new data folder, the copies), the build folder's members stay, and
    # a data folder it did not make stays too.
    rm "$work/build/tools/practice-server/practice-server"
    printf '#!/bin/sh\n: >"%s"\nexec sleep 600\n' "$work/server-started" >"$work/build/tools/practice-server/practice-server"
    chmod +x "$work/build/tools/practice-server/practice-server"
    ana_in_the_build_folder
    mkdir -m 700 "$work/own"
    install -m 600 "$work/build/src/Pref.ini" "$work/own/Pref.ini"
    cp "$work/own/Pref.ini" "$work/own.ini"
    # The signal; to whom (the run, or its job); the data folder; the folder
    # the run makes for it (none: the member's own).
    while IFS='|' read -r signal whom folder made_here; do
      rm -f "$work/server-started"
      started env --default-signal=INT KVIROL_DATA_DIR="$folder" KV_PRACTICE_PORT="$(free_port)" \
        KV_PRACTICE_PHOTO_PORT="$(free_port)" bash "$scripts/run-client.sh" "$work/build" 2>"$work/err"
      until_true test -e "$work/server-started"
      [[ -f "$folder/Practice/members.txt" ]] || fail "$signal: the members were not copied (nothing to test)"
      if [[ "$whom" == run ]]; then kill "-$signal" "$started"; else kill "-$signal" -- "-$started"; fi
      until_true ended "$started"
      status=0
      wait "$started" || status=$?
      echo "--- $signal to the $whom with KVIROL_DATA_DIR=$folder (status $status):" >&2
      cat "$work/err" >&2
      ((status == 128 + $(kill -l "$signal"))) || fail "$signal to the $whom: status $status"
      cmp -s "$old" "$work/old-members" && cmp -s "$old.last-game" "$work/old-last-game" ||
        fail "$signal to the $whom: the build folder's members were not left as they were"
      if [[ -n "$made_here" ]]; then
        [[ ! -e "$made_here" ]] || fail "$signal to the $whom: the data folder the run made was left: $(find "$made_here")"
        said "run-client: $made_here, which this run made, was removed again."
      else
        cmp -s "$folder/Pref.ini" "$work/own.ini" || fail "$signal to the $whom: the settings file was changed"
        [[ -z "$(ls -A "$folder/Practice")" ]] || fail "$signal to the $whom: the run left $(ls -A "$folder/Practice")"
        ! grep -qF "removed again" "$work/err" || fail "$signal to the $whom: a folder the run did not make was said removed"
      fi
    done <<EOF
TERM|run|$work/signalled/Kvirol|$work/signalled
INT|job|$work/signalled/Kvirol|$work/signalled
HUP|job|$work/signalled/Kvirol|$work/signalled
TERM|run|$work/own|
EOF

    # Ctrl-C while the server starts, whatever the run waits on then: here a
    # sleep that takes the INT as handled (as a program does that catches it
    # and then ends normally), after which bash alone would go on. The run
    # ends by INT, leaving nothing it made, and a script that ran it stops
    # too. Who runs it (the member, or a script that goes on after it).
    mkdir "$work/ignoring"
    printf '#!/bin/sh\ntrap "" INT\nexec %s "$@"\n' "$(command -v sleep)" >"$work/ignoring/sleep"
    chmod +x "$work/ignoring/sleep"
    while IFS='|' read -r who; do
      rm -f "$work/server-started"
      command=(bash "$scripts/run-client.sh" "$work/build")
      if [[ "$who" == script ]]; then
        command=(bash -c 'bash "$@"; echo went-on' script "${command[@]:1}")
      fi
      started env --default-signal=INT PATH="$work/ignoring:$PATH" KVIROL_DATA_DIR="$work/signalled/Kvirol" \
        KV_PRACTICE_PORT="$(free_port)" KV_PRACTICE_PHOTO_PORT="$(free_port)" "${command[@]}" >"$work/out" 2>"$work/err"
      until_true test -e "$work/server-started"
      [[ -f "$work/signalled/Kvirol/Practice/members.txt" ]] || fail "INT, run by the $who: the members were not copied (nothing to test)"
      kill -INT -- "-$started"
      until_true ended "$started"
      status=0
      wait "$started" || status=$?
      echo "--- INT to the job of the run by the $who, its sleep ignoring it (status $status):" >&2
      cat "$work/out" "$work/err" >&2
      ((status == 130)) || fail "INT, run by the $who: status $status, expected 130"
      [[ ! -e "$work/signalled" ]] || fail "INT, run by the $who: the data folder the run made was left: $(find "$work/signalled")"
      cmp -s "$old" "$work/old-members" && cmp -s "$old.last-game" "$work/old-last-game" ||
        fail "INT, run by the $who: the build folder's members were not left as they were"
      ! grep -q went-on "$work/out" || fail "INT, run by the $who: the script went on after the run"
    done <<EOF
member
script
EOF
    ;;

  *)
    echo "usage: run-command-test.sh no-display | port-held-before-build | port-taken KVIROL PRACTICE_SERVER | killed-run KVIROL PRACTICE_SERVER | earlier-run KVIROL PRACTICE_SERVER | live-run KVIROL PRACTICE_SERVER | build-jobs | build-lock | configure | game-numbers KVIROL PRACTICE_SERVER | stored-member KVIROL PRACTICE_SERVER | old-members KVIROL PRACTICE_SERVER | members-unwritable KVIROL PRACTICE_SERVER | full-disk KVIROL PRACTICE_SERVER | failed-step | data-folder KVIROL PRACTICE_SERVER" >&2
    exit 2
    ;;
esac
echo "passed: $case_name"
