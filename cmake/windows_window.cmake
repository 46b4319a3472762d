# korvela-window.exe: the window backend on SDL2, built from Debian's source package by
# scripts/sdl2-windows (SDL2_DIR names its install), linked statically. Included from
# cmake/windows.cmake.
find_package(SDL2 2.26.5 EXACT CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "${SDL2_DIR} has no static SDL2: make it with scripts/sdl2-windows")
endif()
add_subdirectory(src/platform/raster)
add_subdirectory(src/platform/window)

# A GUI program: no console opens behind it. Its main is the program's own, not SDL's.
add_executable(korvela-window WIN32 src/window_main.cpp src/program_main.cpp
  src/command_line_answer_gui_win32.cpp)
target_link_libraries(korvela-window PRIVATE korvela_shell korvela_window)
korvela_windows_resources(korvela-window "КОРВЕЛА в собственном окне")
