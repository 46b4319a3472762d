# Fails when a file of the source tree includes one of a floor above its own. The floors, bottom
# first: the platform; its systems (platform/posix, platform/win32, platform/web: the system's own
# calls behind the platform's interfaces, and the backend of the system's own console or page
# beside them) and its backends (every other folder under platform/); the console; the
# accessories; the modelling; the bedside panel; the shell; the mains at the top. A system or a
# backend sees only the platform and itself (the window and the page also the raster they draw
# with), and nothing but the mains sees a system or a backend.
# Fails too on an operating-system header (<unistd.h>, <windows.h> ...) included anywhere but in
# a system, a backend or a main: the platform's own files and everything above it are the same
# on every system.
#   cmake -DSOURCE_DIR=<the src folder> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)

set(may_include_platform platform)
set(may_include_system platform system)
set(may_include_backend platform backend)
set(may_include_console platform console)
set(may_include_accessories platform console accessories)
set(may_include_modelling platform console accessories modelling)
set(may_include_bedside platform console accessories modelling bedside)
set(may_include_shell platform console accessories modelling bedside shell)
set(may_include_main platform system backend console accessories modelling bedside shell main)
# The backends a system or a backend may include besides its own folder: what it draws with.
set(window_may_include raster)
set(web_may_include raster)
# The floors that may include an operating-system header.
set(system_headers_allowed system backend main)
# The operating-system headers: POSIX's and Windows' (a C or C++ standard header, such as
# <cerrno> or <ctime>, is the same everywhere and is none of them).
set(system_header_pattern "^(sys/.*|unistd|fcntl|spawn|signal|csignal|pthread|dirent|pwd|grp|\
termios|poll|dlfcn|syslog|sched|semaphore|windows|win[a-z0-9_]*|shlobj|shellapi|shlwapi|\
knownfolders|objbase|ole2|io|direct|process|mmsystem|tlhelp32|conio|commctrl|ws2tcpip)(\\.h)?$")

# The floor of a file, from its path under the source folder.
function(floor_of path out)
  get_filename_component(folder "${path}" DIRECTORY)
  if(folder STREQUAL "")
    set(floor main)
  elseif(folder STREQUAL "platform")
    set(floor platform)
  elseif(folder MATCHES "^platform/(posix|win32|web)$")
    set(floor system)
  elseif(folder MATCHES "^platform/[^/]+$")
    set(floor backend)
  elseif(folder MATCHES "^(console|accessories|modelling|bedside|shell)$")
    set(floor ${folder})
  else()
    set(floor "")
  endif()
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/source_includes.cmake)
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
source_files("${SOURCE_DIR}" sources)
set(faults 0)
set(system_header_faults 0)
foreach(source IN LISTS sources)
  floor_of("${source}" floor)
  if(floor STREQUAL "")
    message("${source} lies in a folder of no floor")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  project_includes("${SOURCE_DIR}" "${source}" includes)
  foreach(included IN LISTS includes)
    floor_of("${included}" included_floor)
    set(beside FALSE)
    if(floor MATCHES "^(system|backend)$" AND included_floor MATCHES "^(system|backend)$")
      string(REGEX REPLACE "^platform/([^/]+)/.*$" "\\1" own "${source}")
      string(REGEX REPLACE "^platform/([^/]+)/.*$" "\\1" other "${included}")
      set(beside TRUE)
    endif()
    if(beside AND (other STREQUAL own OR other IN_LIST ${own}_may_include))
      # Its own folder, or one it draws with.
    elseif(beside AND included_floor STREQUAL floor)
      message("${source} includes ${included}, a ${floor} beside its own")
      math(EXPR faults "${faults} + 1")
    elseif(NOT included_floor IN_LIST may_include_${floor})
      message("${source} includes ${included}, above its floor (${floor})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
  if(NOT floor IN_LIST system_headers_allowed)
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^<]*<([^>]*)>.*$" "\\1" included "${line}")
      if(included MATCHES "${system_header_pattern}")
        message("${source} includes <${included}>, an operating-system header")
        math(EXPR system_header_faults "${system_header_faults} + 1")
      endif()
    endforeach()
  endif()
endforeach()
if(system_header_faults GREATER 0)
  message("${system_header_faults} operating-system headers outside the systems, the backends "
    "and the mains")
endif()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes point up a floor")
elseif(system_header_faults GREATER 0)
  message(FATAL_ERROR "operating-system headers outside the systems, the backends and the mains")
endif()
list(LENGTH sources count)
message(STATUS "${count} files, every include at its own floor or below, every operating-system "
  "header in a system, a backend or a main")
