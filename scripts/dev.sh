#!/usr/bin/env bash
# The things a developer does: run the client, run all tests, run the benchmarks.
#   scripts/dev.sh run   [client arguments]  build, start the practice server and the client
#   scripts/dev.sh test                      build once with AddressSanitizer and UndefinedBehaviorSanitizer
#                                            (and the fuzz targets, with clang), run every test
#   scripts/dev.sh bench                     build the plain tree and run the benchmarks
# Each step prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
started=$SECONDS

step() {  # step NAME COMMAND...: run one step and say how long it took
  local name=$1; shift
  local t=$SECONDS
  echo "== $name" >&2
  "$@"
  local s=$((SECONDS - t))
  printf '== %s took %dm%02ds\n' "$name" $((s / 60)) $((s % 60)) >&2
}

configure() {  # configure DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

finish() {
  local s=$((SECONDS - started))
  printf '== all steps took %dm%02ds\n' $((s / 60)) $((s % 60)) >&2
}

case "${1:-}" in
  run)
    shift
    step setup bash scripts/setup.sh
    step configure configure build
    step build cmake --build build -j "$jobs"
    exec bash scripts/run-client.sh build "$@"
    ;;
  test)
    trap finish EXIT
    step setup bash scripts/setup.sh
    # One tree for all tests: sanitizers on, no benchmarks, no programs or
    # generators (the tests link the libraries). With clang it also builds the
    # fuzz targets, which run on their corpora as tests, and keeps line tables
    # only as debug information: enough for file and line in every sanitizer
    # report, at less processor time than full debug information.
    opts=(-DKV_SANITIZE=ON -DKV_BENCH=OFF -DKV_PROGRAMS=OFF)
    if command -v clang++ >/dev/null; then
      opts+=(-DCMAKE_CXX_COMPILER=clang++ -DKV_FUZZ=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG")
    fi
    step configure configure build-test "${opts[@]}"
    step build cmake --build build-test -j "$jobs"
    step tests bash -c "cd build-test && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
      UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $jobs --timeout 600"
    ;;
  bench)
    shift
    trap finish EXIT
    step setup bash scripts/setup.sh
    step configure configure build
    step build cmake --build build -j "$jobs"
    for b in build/bench/*_bench; do
      step "$(basename "$b")" env QT_QPA_PLATFORM=offscreen "$b" "$@"
    done
    ;;
  *)
    echo "usage: scripts/dev.sh run|test|bench" >&2
    exit 2
    ;;
esac
