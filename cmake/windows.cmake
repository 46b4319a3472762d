# korvela.exe on the Windows console, cross-built with MinGW-w64 (cmake/mingw-w64-x86_64.cmake)
# and tested under Wine. Included from the top CMakeLists.txt when building for Windows, once the
# floors are there; the Linux build never reads it.

# Everything linked in: korvela.exe needs no DLL but Windows' own.
add_link_options(-static -static-libgcc -static-libstdc++)
# Unicode Windows calls, and the headers without what is not used, on every floor.
target_compile_definitions(korvela_platform PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                                   _WIN32_WINNT=0x0601)

add_subdirectory(src/platform/win32)

add_executable(korvela src/windows_main.cpp src/program_main.cpp
  src/command_line_answer_console_win32.cpp)
target_link_libraries(korvela PRIVATE korvela_shell korvela_win32_console)
include(${CMAKE_CURRENT_LIST_DIR}/windows_resources.cmake)
korvela_windows_resources(korvela "КОРВЕЛА — план внутривенной инфузии")
include(${CMAKE_CURRENT_LIST_DIR}/windows_window.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/shipped_help_file.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/windows_package.cmake)

if(KORVELA_TESTS)
  enable_testing()
  include(${CMAKE_CURRENT_LIST_DIR}/windows_tests.cmake)
endif()
