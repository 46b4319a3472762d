# The unit and screen tests that run where the program runs on another system than Linux (under
# Wine, in Node.js): all of them but those that need the POSIX machinery, listed here with why.
set(KORVELA_POSIX_ONLY_TESTS
  unit/bedside_reading_test.cpp     # time zones through TZ (support/time_zone.h)
  unit/bedside_sheet_test.cpp       # time zones through TZ
  unit/bedside_start_test.cpp       # time zones through TZ
  unit/files_test.cpp               # file modes, links, FIFOs, devices, resource limits
  unit/help_file_test.cpp           # the help file's making, which is Linux's
  unit/help_source_test.cpp         # the open file's mode read from /proc
  unit/report_test.cpp              # a stand-in lp, resource limits
  screen/bedside_panel_test.cpp     # a stand-in lp
  screen/bedside_sheet_failures_test.cpp  # a stand-in lp, file modes, FIFOs, resource limits
  screen/bedside_start_test.cpp     # time zones through TZ
  screen/error_trap_test.cpp        # a FIFO as the crash log
  screen/help_test.cpp              # its folder made by mkdtemp
  screen/printing_wait_test.cpp     # a stand-in lp, processes read from /proc
  screen/result_screen_test.cpp     # a stand-in lp
  screen/soak_test.cpp              # a stand-in lp on PATH
)

# In `out`: those tests, and the system's own that `own` (a glob under tests/) finds.
function(korvela_portable_tests out own)
  set(T ${CMAKE_SOURCE_DIR}/tests)
  file(GLOB sources CONFIGURE_DEPENDS ${T}/unit/*.cpp ${T}/screen/*.cpp ${T}/${own})
  set(left_out ${KORVELA_POSIX_ONLY_TESTS})
  list(TRANSFORM left_out PREPEND ${T}/)
  list(REMOVE_ITEM sources ${left_out})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
