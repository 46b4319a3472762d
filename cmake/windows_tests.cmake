# The unit and screen tests, cross-built and run under Wine (CMAKE_CROSSCOMPILING_EMULATOR), the
# console's key map and files tests, and korvela.exe end to end under Wine in tmux.
find_program(KORVELA_WINE wine REQUIRED)
set(KORVELA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# One Wine prefix for the whole run, made once by the fixture below: its first start takes
# seconds, every later one a fraction of that. No Wine debug channels, and no printer: Wine would
# take the machine's CUPS printers into the prefix (the print test has a prefix and a scheduler
# of its own).
set(KORVELA_WINE_ENVIRONMENT "WINEPREFIX=${KORVELA_WINE_PREFIX}" "WINEDEBUG=-all"
  "CUPS_SERVER=${CMAKE_BINARY_DIR}/no-printers.sock")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${KORVELA_WINE_ENVIRONMENT} ${KORVELA_WINE})

# GoogleTest from Debian's sources (libgtest-dev ships them), built with the cross compiler.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

add_test(NAME wine.prefix
  COMMAND ${CMAKE_COMMAND} -E env ${KORVELA_WINE_ENVIRONMENT}
    bash ${CMAKE_SOURCE_DIR}/tests/win32/make_prefix.sh ${KORVELA_WINE_PREFIX})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

set(T ${CMAKE_SOURCE_DIR}/tests)
# The tests that run under Wine: every unit and screen test but those listed here, and tests/win32's
# own (the Windows forms of what is left out). A test that needs the POSIX machinery is added here,
# with why.
set(KORVELA_NOT_UNDER_WINE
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
file(GLOB KORVELA_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${T}/unit/*.cpp ${T}/screen/*.cpp
  ${T}/win32/*_test.cpp)
list(TRANSFORM KORVELA_NOT_UNDER_WINE PREPEND ${T}/)
list(REMOVE_ITEM KORVELA_WINDOWS_TEST_SOURCES ${KORVELA_NOT_UNDER_WINE})
add_executable(korvela_tests ${KORVELA_WINDOWS_TEST_SOURCES})
target_link_libraries(korvela_tests PRIVATE korvela_core korvela_win32_console gtest_main)
target_include_directories(korvela_tests PRIVATE ${T})
target_compile_definitions(korvela_tests PRIVATE
  KORVELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KORVELA_RUN_DIR="${KORVELA_RUN_DIR}")
add_dependencies(korvela_tests help_file)
gtest_discover_tests(korvela_tests TEST_PREFIX win32. DISCOVERY_TIMEOUT 120
  DISCOVERY_MODE PRE_TEST
  PROPERTIES FIXTURES_REQUIRED wine_prefix LABELS wine)

# The reader of the console's cells, for the attribute bytes the end-to-end tests check.
add_executable(console_cells ${T}/win32/console_cells.cpp)
target_link_libraries(console_cells PRIVATE korvela_platform)
target_link_options(console_cells PRIVATE -municode)

# End to end: korvela.exe under Wine in tmux, every test with the prefix of the run.
file(GLOB KORVELA_WINDOWS_E2E_SCRIPTS CONFIGURE_DEPENDS ${T}/win32/e2e/*_test.sh)
foreach(script ${KORVELA_WINDOWS_E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.win32.${name} COMMAND ${CMAKE_COMMAND} -E env ${KORVELA_WINE_ENVIRONMENT}
    bash ${script} $<TARGET_FILE:korvela>
    ${KORVELA_RUN_DIR}/kor_help.dat $<TARGET_FILE:console_cells> ${KORVELA_WINE_PREFIX}
    $<TARGET_FILE:crash_probe>)
  set_tests_properties(e2e.win32.${name} PROPERTIES LABELS "e2e;wine" TIMEOUT 180
    RESOURCE_LOCK tmux SKIP_RETURN_CODE 77 FIXTURES_REQUIRED wine_prefix)
endforeach()

# Fails after taking the console, for the test that the console comes back on a crash.
add_executable(crash_probe ${T}/win32/crash_probe.cpp)
target_link_libraries(crash_probe PRIVATE korvela_win32_console)
