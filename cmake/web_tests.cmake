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
file(GLOB KORVELA_WEB_TEST_SOURCES CONFIGURE_DEPENDS ${T}/unit/*.cpp ${T}/screen/*.cpp
  ${T}/web/*_test.cpp)
# Left out, as under Wine: what tests the POSIX forms of the machine (lp and a fake of it, file
# modes, links, FIFOs, resource limits, environment changes, the time zone through TZ), known by
# its includes, and the help file's making, which is Linux's.
set(KORVELA_WEB_POSIX_ONLY_TESTS ${T}/unit/help_file_test.cpp)
foreach(source IN LISTS KORVELA_WEB_TEST_SOURCES)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  file(STRINGS ${source} posix_includes REGEX
    "#include [<\"](unistd\\.h|sys/|fcntl\\.h|support/fake_spooler\\.h|support/time_zone\\.h|support/soak_)")
  if(posix_includes)
    list(APPEND KORVELA_WEB_POSIX_ONLY_TESTS ${source})
  endif()
endforeach()
list(REMOVE_ITEM KORVELA_WEB_TEST_SOURCES ${KORVELA_WEB_POSIX_ONLY_TESTS})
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
