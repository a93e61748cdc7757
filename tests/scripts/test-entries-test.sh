#!/usr/bin/env bash
# The rule of the test folders' own entries (cmake/TestEntries.cmake) as
# ctest applies it, on a test program of this tree:
#   test-entries-test.sh GTEST_PROGRAM
# An entry whose filter selects no test fails, of X or not; one that runs a
# test passes; one of X whose test skips shows as skipped.
set -euo pipefail
export LC_ALL=C
program=$1
rules=$(cd "$(dirname "$0")/../../cmake" && pwd)/TestEntries.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

# A test the program has: the first it lists.
one=$("$program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1; exit }')
[[ -n "$one" ]] || fail "$program lists no test"

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(entries LANGUAGES NONE)
enable_testing()
add_test(NAME Probe.xcb_selecting_nothing COMMAND "$program" --gtest_filter=NoSuchSuite.NoSuchTest)
add_test(NAME Probe.selecting_nothing COMMAND "$program" --gtest_filter=NoSuchSuite.*)
add_test(NAME Probe.xcb_selecting_one COMMAND "$program" --gtest_filter=$one)
add_test(NAME Probe.xcb_skipping COMMAND sh -c "\\"$program\\" --gtest_filter=$one && echo '[  SKIPPED ] 1 test, listed below:'")
include("$rules")
kv_entries_must_test()
EOF
cmake -S "$work/project" -B "$work/build" >/dev/null
status=0
(cd "$work/build" && ctest >"$work/ctest.out" 2>&1) || status=$?
# ctest's lines of each entry (the regular expression named in a failure's
# line would match itself in this test's own output).
sed -n 's/Regex=.*//; /Test *#/p' "$work/ctest.out" >&2
((status != 0)) || fail "ctest passed with entries that select no test"
# Each entry; how ctest must count it.
while read -r entry outcome; do
  grep -qE "Test +#[0-9]+: $entry \.+ *\**$outcome" "$work/ctest.out" || fail "$entry was not counted as $outcome"
done <<EOF
Probe.xcb_selecting_nothing Failed
Probe.selecting_nothing Failed
Probe.xcb_selecting_one Passed
Probe.xcb_skipping Skipped
EOF
echo "passed: test entries"
