# The Windows tests' executables, cross-built with MinGW-w64: the unit and screen tests (all but
# those listed below), the console's key map and files tests, console_cells and crash_probe. The
# Linux build's ctest runs them under Wine (tests/win32/wine_tests.cmake); scripts/windows-tests
# builds them.

# GoogleTest from Debian's sources (libgtest-dev ships them), built with the cross compiler.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(T ${CMAKE_SOURCE_DIR}/tests)
include(${CMAKE_SOURCE_DIR}/cmake/portable_tests.cmake)
korvela_portable_tests(KORVELA_WINDOWS_TEST_SOURCES win32/*_test.cpp)
add_executable(korvela_tests ${KORVELA_WINDOWS_TEST_SOURCES})
target_link_libraries(korvela_tests PRIVATE korvela_core korvela_win32_console gtest_main)
target_include_directories(korvela_tests PRIVATE ${T})
target_compile_definitions(korvela_tests PRIVATE
  KORVELA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KORVELA_RUN_DIR="${KORVELA_RUN_DIR}")
add_dependencies(korvela_tests help_file)

# The reader of the console's cells, for the attribute bytes the end-to-end tests check.
add_executable(console_cells ${T}/win32/console_cells.cpp)
target_link_libraries(console_cells PRIVATE korvela_platform)
target_link_options(console_cells PRIVATE -municode)

# Fails after taking the console, for the test that the console comes back on a crash.
add_executable(crash_probe ${T}/win32/crash_probe.cpp)
target_link_libraries(crash_probe PRIVATE korvela_win32_console)
