#!/usr/bin/env bash
# The things a developer does: run the client, run all tests, run the benchmarks.
#   scripts/dev.sh run   [client arguments]  build the client and the practice server (nothing
#                                            else), start the server and the client
#   scripts/dev.sh test                      build everything once with AddressSanitizer and
#                                            UndefinedBehaviorSanitizer (and the fuzz targets, with
#                                            clang), run every test and each benchmark once
#   scripts/dev.sh bench                     build the plain tree and run the benchmarks
# Each step prints how long it took. The builds run CMAKE_BUILD_PARALLEL_LEVEL
# jobs at once (default: one per processor), and the tests CTEST_PARALLEL_LEVEL
# (default: as many as the build). One command at a time builds in a build
# folder: another waits for it.
set -euo pipefail
# A data folder the member names in KVIROL_DATA_DIR is taken from the folder
# he typed the command in, not from the checkout this script works in: made
# absolute before the cd below, its "." and ".." removed as the path reads,
# without following links (a link on it is the member's, which the run names
# and leaves as it is, never the folder it points to), and passed on so to
# the run and its client. Unset or empty, it stays as it is.
if [[ -n "${KVIROL_DATA_DIR:-}" ]]; then
  if ! named=$(realpath -m -s -- "$KVIROL_DATA_DIR"); then
    echo "dev.sh: KVIROL_DATA_DIR=$KVIROL_DATA_DIR cannot be taken from the folder this command was typed in (see above); nothing was built" >&2
    exit 1
  fi
  export KVIROL_DATA_DIR=$named
fi
cd "$(dirname "$0")/.."
root=$(pwd)
started=$SECONDS

jobs_of() {  # jobs_of VARIABLE DEFAULT: the variable's number of jobs, else DEFAULT
  local value=${!1:-$2}
  if [[ ! "$value" =~ ^[1-9][0-9]{0,3}$ ]]; then
    echo "dev.sh: $1=$value is not a number of jobs (1 or more); nothing was built" >&2
    exit 1
  fi
  echo "$value"
}
jobs=$(jobs_of CMAKE_BUILD_PARALLEL_LEVEL "$(nproc)")
test_jobs=$(jobs_of CTEST_PARALLEL_LEVEL "$jobs")

# step NAME COMMAND...: runs one step and says how long it took. A step that
# fails passes its status on, with no time: where set -e holds, the script
# ends there with it; where it does not (the setup's step, inside $(...)),
# step returns it. COMMAND runs as a command of its own, not before an ||,
# for set -e holds in a function it names (configure) only so; a step whose
# COMMAND is a function runs where set -e holds.
step() {
  local name=$1; shift
  local t=$SECONDS status
  echo "== $name" >&2
  "$@"
  status=$?
  if ((status != 0)); then return "$status"; fi
  local s=$((SECONDS - t))
  printf '== %s took %dm%02ds\n' "$name" $((s / 60)) $((s % 60)) >&2
}

# lock_build DIR: waits until no other command of this script builds in the
# build folder DIR, saying so, and keeps it from them until unlock_build or
# this script's end. A helper process holds the lock while this script keeps
# its pipe open: no program the build or the tests start can hold it on.
lock_build() {
  local lock=$1/dev.sh.lock said
  mkdir -p "$1"
  coproc build_lock {
    flock -n -o -E 75 "$lock" sh -c 'echo held; read -r _' ||
      { [ $? = 75 ] && echo busy && flock -o "$lock" sh -c 'echo held; read -r _'; }
  }
  read -r said <&"${build_lock[0]}" || true
  if [[ "$said" == busy ]]; then
    echo "dev.sh: another command of dev.sh (PID $(cat "$lock")) builds in $1; this one waits until it ends" >&2
    read -r said <&"${build_lock[0]}" || true
    echo "dev.sh: $1 is free; going on" >&2
  fi
  if [[ "$said" != held ]]; then
    echo "dev.sh: cannot lock $lock" >&2
    exit 1
  fi
  echo $$ >"$lock"
}

unlock_build() {
  local in=${build_lock[1]} out=${build_lock[0]}
  exec {in}>&- {out}<&-
}

# configure DIR [cmake options...]: configures the build folder DIR with the
# options where it needs it: a folder never configured, or whose last
# configure did not end (stopped, or failed), or was made with other options
# (the compiler the test command chose, say, before clang was installed or
# after it was removed), or before the setup installed packages (CMake then
# looks again for what it did not find). Otherwise the build re-runs CMake
# itself where it must (a CMakeLists.txt changed, a source file was added).
# $dir/dev.sh.configured keeps the source folder and the options of a
# configure that ended; a folder configured with other options is configured
# afresh, so that nothing of the old options' cache is left.
configure() {
  local dir=$1; shift
  local options=(-S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@")
  local stamp=$dir/dev.sh.configured used wanted fresh=()
  wanted=$(printf '%s\n' "${options[@]}")
  used=$(cat "$stamp" 2>/dev/null) || used=
  if [[ -z "$installed" && -f "$dir/CMakeCache.txt" && -f "$dir/build.ninja" && "$used" == "$wanted" ]]; then
    echo "dev.sh: $dir is configured with these options already" >&2
    return 0
  fi
  if [[ -n "$used" && "$used" != "$wanted" ]]; then
    # Until it ends, the stamp names no options: a configure afresh that
    # was stopped is made afresh again.
    fresh=(--fresh)
    echo "(being configured afresh)" >"$stamp"
  else
    rm -f "$stamp"
  fi
  cmake "${fresh[@]}" "${options[@]}" >/dev/null
  echo "$wanted" >"$stamp"
}

# The setup: installs what is missing, and sets $installed to what it
# installed. A setup that fails (apt-get or sudo refused, no network) ends
# the command with its status, after its own words: nothing is configured or
# built.
installed=
setup() {
  local status=0
  installed=$(step setup bash scripts/setup.sh) || status=$?
  if ((status != 0)); then
    echo "dev.sh: the setup failed (exit status $status; its words are above): nothing was configured or built" >&2
    exit "$status"
  fi
}

# finish: at the command's end, how long all its steps took, once they all
# passed: after a step that failed (the command's status not 0) it would
# read as a finished run.
finish() {
  local status=$? s=$((SECONDS - started))
  ((status == 0)) || return 0
  printf '== all steps took %dm%02ds\n' $((s / 60)) $((s % 60)) >&2
}

case "${1:-}" in
  run)
    shift
    # The client's windows need a desktop's X display (under Wayland the one
    # the session offers beside it, XWayland): without one the client stops at
    # its start, so say so before the setup and the build, not after them. A
    # Qt platform the member chose (QT_QPA_PLATFORM) is his to answer for.
    if [[ -z "${QT_QPA_PLATFORM:-}" && -z "${DISPLAY:-}" ]]; then
      if [[ -n "${WAYLAND_DISPLAY:-}" ]]; then
        echo "dev.sh run: the client needs the X display of a graphical desktop; WAYLAND_DISPLAY is set but DISPLAY is not (a Wayland session offers one through XWayland)." >&2
      else
        echo "dev.sh run: the client needs a graphical desktop, and no display is set (neither DISPLAY nor WAYLAND_DISPLAY)." >&2
      fi
      echo "dev.sh run: run it in a terminal of the desktop, or name the Qt platform to use in QT_QPA_PLATFORM; nothing was built." >&2
      exit 1
    fi
    # The practice server's two ports must be free, or the run would end at
    # its start, after the setup and the build: say so now (run-client.sh
    # says it again if the server is refused them after all).
    say() { echo "dev.sh run: $*" >&2; }
    . scripts/practice-ports.sh
    if ! practice_ports || ! ports_free; then
      say "nothing was built"
      exit 1
    fi
    lock_build build
    setup
    step configure configure build
    # Only what the run starts: the client program (with its sound module and
    # the assets and settings template copied beside it) and the practice
    # server's program. The tests, benchmarks and generators are built by the
    # test and bench commands.
    step build cmake --build build -j "$jobs" --target kvirol practice-server
    # The next run may build while this one plays.
    unlock_build
    exec bash scripts/run-client.sh build "$@"
    ;;
  test)
    trap finish EXIT
    lock_build build-test
    setup
    # One tree for all tests, with the sanitizers on: every target is built
    # (the client program, the practice server's program, the generators of
    # assets and hand records, the benchmarks), so that none breaks unseen,
    # and each benchmark runs once, briefly, as a test. With clang it also
    # builds the fuzz targets, which run on their corpora as tests, and keeps
    # line tables only as debug information: enough for file and line in
    # every sanitizer report, at less processor time than full debug
    # information.
    opts=(-DKV_SANITIZE=ON -DKV_BENCH=ON -DKV_PROGRAMS=ON)
    if command -v clang++ >/dev/null; then
      opts+=(-DCMAKE_CXX_COMPILER=clang++ -DKV_FUZZ=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG")
    fi
    step configure configure build-test "${opts[@]}"
    step build cmake --build build-test -j "$jobs"
    # The leak checker is on: every test and fuzz target ends with a leak
    # check (the suppressions in tests/lsan.supp, set for every test, cover
    # the system libraries' own).
    step tests bash -c "set -o pipefail; cd build-test && QT_QPA_PLATFORM=offscreen \
      UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $test_jobs --timeout 600 | tee ctest.log"
    # The entries that run under the X server (named .xcb_…) show as skipped
    # without it or without openbox (tests/CMakeLists.txt); the setup
    # installed both, so a skip of one of them is a test that tested nothing
    # (or hid a failure: a skip outranks it). Other tests skip by design
    # offscreen (the screenshots without their folder, say). An entry whose
    # filter selects no test has already failed in ctest
    # (cmake/TestEntries.cmake).
    if skipped=$(grep -E '\.xcb_[^ ]* \(Skipped\)$' build-test/ctest.log); then
      echo "dev.sh test: these tests skipped, although the setup installed the X server and openbox they need" \
        "(their output is in build-test/Testing/Temporary/LastTest.log):" >&2
      echo "$skipped" >&2
      exit 1
    fi
    ;;
  bench)
    shift
    trap finish EXIT
    lock_build build
    setup
    step configure configure build
    step build cmake --build build -j "$jobs"
    for b in build/bench/*_bench; do
      step "$(basename "$b")" env QT_QPA_PLATFORM=offscreen "$b" "$@"
    done
    # The start to the start window's pixels on an X screen.
    if command -v xvfb-run >/dev/null; then
      step startup_pixels xvfb-run -a -s "-screen 0 1280x800x24" \
        python3 bench/startup/pixels_under_x.py build/src/kvirol build/bench/bare_window
    fi
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|bench" >&2
    exit 2
    ;;
esac
