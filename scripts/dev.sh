#!/usr/bin/env bash
# The two things a developer does: run the client, and run all tests.
#   scripts/dev.sh run   [client arguments]  build, start the practice server and the client
#   scripts/dev.sh test                      build and run every test, plain and with sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  run)
    shift
    bash scripts/setup.sh
    build build
    exec bash scripts/run-client.sh build "$@"
    ;;
  test)
    bash scripts/setup.sh
    build build
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout 300)
    build build-asan -DKV_SANITIZE=ON -DKV_BENCH=OFF
    (cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
       UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs" --timeout 600)
    ;;
  *)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac
