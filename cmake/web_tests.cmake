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
include(${CMAKE_SOURCE_DIR}/cmake/portable_tests.cmake)
korvela_portable_tests(KORVELA_WEB_TEST_SOURCES web/*_test.cpp)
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
