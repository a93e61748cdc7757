# The entries a test folder adds by hand (add_test) run a test program with a
# filter of GoogleTest's. A filter that selects no test (a test renamed, say)
# is answered "Running 0 tests" and success, which ctest would count as
# passed: such an entry fails instead. Each entry that needs the X server or
# openbox (named …xcb_…) shows as skipped, not passed, when its tests skip
# for want of them, which scripts/dev.sh test, whose setup installed both,
# counts as a failure too.
# Called at the end of the folder, after its last add_test.
function(kv_entries_must_test)
  get_property(entries DIRECTORY PROPERTY TESTS)
  foreach(entry IN LISTS entries)
    set_property(TEST ${entry} APPEND PROPERTY FAIL_REGULAR_EXPRESSION "\\[==========\\] Running 0 tests? from")
    if(entry MATCHES "\\.xcb_")
      set_property(TEST ${entry} PROPERTY SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endif()
  endforeach()
endfunction()
