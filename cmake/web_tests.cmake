# The unit and screen tests built by emscripten and run in Node.js (the page's own tests run in a
# browser from the Linux build: tests/web/). The files are the machine's own through Node.js
# (NODERAWFS), as the tests' temporary folders need.
find_program(KORVELA_NODE node REQUIRED)
# This emscripten's script fetches its WebAssembly where Node.js 18 and later have a fetch of their
# own, which cannot read a file: without it the script reads the file.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KORVELA_NODE} --no-experimental-fetch)

# GoogleTest from Debian's sources (libgtest-dev ships them), built by emscripten.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
include(GoogleTest)

set(T ${CMAKE_SOURCE_DIR}/tests)
# The tests that run in Node.js: every unit and screen test but those listed here, as under Wine,
# and the page's key map's. A test that needs the POSIX machinery is added here, with why.
set(KORVELA_NOT_IN_NODE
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
file(GLOB KORVELA_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${T}/unit/*.cpp ${T}/screen/*.cpp
  ${T}/web/*_test.cpp)
list(TRANSFORM KORVELA_NOT_IN_NODE PREPEND ${T}/)
list(REMOVE_ITEM KORVELA_WEB_TEST_SOURCES ${KORVELA_NOT_IN_NODE})
add_executable(korvela_tests ${KORVELA_WEB_TEST_SOURCES})
target_link_libraries(korvela_tests PRIVATE korvela_core korvela_web_keys gtest_main)
target_include_directories(korvela_tests PRIVATE ${T})
target_compile_definitions(korvela_tests PRIVATE
  KORVELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KORVELA_RUN_DIR="${KORVELA_RUN_DIR}")
target_link_options(korvela_tests PRIVATE -sNODERAWFS -sENVIRONMENT=node -sEXIT_RUNTIME
  -sALLOW_MEMORY_GROWTH)
add_dependencies(korvela_tests help_file)
gtest_discover_tests(korvela_tests TEST_PREFIX web. DISCOVERY_TIMEOUT 120
  DISCOVERY_MODE PRE_TEST)
